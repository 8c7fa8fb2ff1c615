#include "CodeWindows.h"
#include "Codes.h"
#include "Office.h"
#include "Organisation.h"
#include "Settings.h"
#include "Shell.h"
#include "Staff.h"
#include "StaffWindows.h"

// The staff windows open the code pickers; the login runs through the shell.
void RegisterForTests()
{
    RegisterCodes();
    RegisterCodeWindows();
    RegisterOrganisation();
    RegisterStaff();
    RegisterStaffWindows();
    RegisterSettings();
    RegisterOffice();
    RegisterShell();
}
