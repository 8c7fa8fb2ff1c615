#include "Office.h"
#include "Organisation.h"
#include "Settings.h"
#include "Shell.h"
#include "Staff.h"

void RegisterForTests()
{
    RegisterOrganisation();
    RegisterStaff();
    RegisterSettings();
    RegisterOffice();
    RegisterShell();
}
