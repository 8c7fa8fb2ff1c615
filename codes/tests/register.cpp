#include "Codes.h"
#include "Organisation.h"
#include "Staff.h"

// The code procedures name staff and sales channels, whose tables these own.
void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
}
