/*
 * Registers the staff, settings and messaging modules for the tests.
 */
#include "Messaging.h"
#include "Settings.h"
#include "Staff.h"

void RegisterForTests()
{
    RegisterStaff();
    RegisterSettings();
    RegisterMessaging();
}
