#include "CodeWindows.h"
#include "Codes.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Organisation.h"
#include "Settings.h"
#include "Staff.h"

// Contracts name customers, staff, sales groups, codes and car models, whose
// tables those own; the dialog opens their lookups.
void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterSettings(); // the file server's settings
    RegisterCodeWindows();
    RegisterCustomers();
    RegisterContractsRecord();
}
