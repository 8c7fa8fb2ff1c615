#include "CodeWindows.h"
#include "Codes.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Organisation.h"
#include "Shell.h"
#include "Staff.h"
#include "Wash.h"

// Washes belong to contracts, which name customers, staff, sales groups,
// codes and car models; the panel opens their lookups.
void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterCodeWindows();
    RegisterCustomers();
    RegisterContractsRecord();
    RegisterWash();
    RegisterShell(); // the dashboard counts the lists
}
