#include "CodeWindows.h"
#include "Codes.h"
#include "Customers.h"
#include "Organisation.h"
#include "Staff.h"

// Customers name staff, sales groups, codes and car models, whose tables
// those own; the edit dialogs open the lookups.
void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterCodeWindows();
    RegisterCustomers();
}
