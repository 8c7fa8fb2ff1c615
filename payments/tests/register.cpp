#include "CodeWindows.h"
#include "Codes.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Organisation.h"
#include "Payments.h"
#include "Staff.h"

// Payments read contracts, customers, codes, staff and the sales
// organisation; the windows open the contract dialog and the lookups.
void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterCodeWindows();
    RegisterCustomers();
    RegisterContractsRecord();
    RegisterPayments();
}
