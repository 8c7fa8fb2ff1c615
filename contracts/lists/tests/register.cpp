/*
 * Calls each module's registration in one fixed order, from codes and organisation through
 * customers and the contract windows, so every window the contract-list tests open is registered.
 */
#include "CodeWindows.h"
#include "Codes.h"
#include "ContractsLists.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Organisation.h"
#include "Shell.h"
#include "Staff.h"

void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterCodeWindows();
    RegisterCustomers();
    RegisterContractsRecord();
    RegisterContractsLists();
    RegisterShell(); // the dashboard counts the lists
}
