#include "Codes.h"
#include "Organisation.h"
#include "Settings.h"
#include "Staff.h"
#include "Tax.h"

void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterSettings();
    RegisterTax();
    RegisterTaxWindows();
}
