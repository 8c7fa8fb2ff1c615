#include "Codes.h"
#include "Organisation.h"
#include "Settings.h"
#include "Staff.h"

// The settings read basic codes (grades), staff rights and the sales
// hierarchy (the settings loader).
void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterSettings();
    RegisterSettingsWindows();
}
