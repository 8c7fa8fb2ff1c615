/*
 * Registers the organisation, staff and office modules, in that order.
 */
#include "Office.h"
#include "Organisation.h"
#include "Staff.h"

void RegisterForTests()
{
    RegisterOrganisation();
    RegisterStaff();
    RegisterOffice();
}
