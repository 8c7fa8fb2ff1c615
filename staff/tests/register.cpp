/*
 * Test setup that registers only the organisation and staff subsystems.
 */
#include "Organisation.h"
#include "Staff.h"

void RegisterForTests()
{
    RegisterOrganisation();
    RegisterStaff();
}
