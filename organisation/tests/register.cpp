#include "CodeWindows.h"
#include "Codes.h"
#include "Organisation.h"
#include "Staff.h"

// The channel editor picks codes, staff and parents, whose tables and
// pickers those subsystems own.
void RegisterForTests()
{
    RegisterCodes();
    RegisterCodeWindows();
    RegisterOrganisation();
    RegisterOrganisationWindows();
    RegisterStaff();
}
