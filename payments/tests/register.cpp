#include "CodeWindows.h"
#include "Codes.h"
#include "ContractsLists.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Messaging.h"
#include "Office.h"
#include "Organisation.h"
#include "Payments.h"
#include "Settings.h"
#include "Staff.h"
#include "Tax.h"
#include "Wash.h"

// Payments read contracts, customers, codes, staff and the sales
// organisation; the arrears list reads through the contract lists'
// procedures and panel; the windows open the contract dialog, the lookups
// and the mail window. Washes, tax invoices and the schedule are saved
// beside the payments by workstations at once.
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
    RegisterWash();
    RegisterSettings();
    RegisterTax();
    RegisterOffice();
}
