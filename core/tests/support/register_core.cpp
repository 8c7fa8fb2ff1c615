/*
 * Runs the organisation, staff, settings and office registrations, in that order.
 */
#include "Office.h"
#include "Organisation.h"
#include "Settings.h"
#include "Staff.h"

void RegisterForTests()
{
    RegisterOrganisation();
    RegisterStaff();
    RegisterSettings();
    RegisterOffice();
}
