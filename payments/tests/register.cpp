#include "CodeWindows.h"
#include "Codes.h"
#include "ContractsLists.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Messaging.h"
#include "Organisation.h"
#include "Payments.h"
#include "Staff.h"

// Payments read contracts, customers, codes, staff and the sales
// organisation; the arrears list reads through the contract lists'
// procedures and panel; the windows open the contract dialog, the lookups
// and the mail window.
void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterCodeWindows();
    RegisterCustomers();
    RegisterContractsRecord();
    RegisterPayments();
    RegisterContractsLists();
    RegisterMessaging();
}
