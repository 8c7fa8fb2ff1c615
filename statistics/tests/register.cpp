/*
 * Registers codes, organisation, staff, customers, contract records and statistics, in that order,
 * for the tests.
 */
#include "Codes.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Organisation.h"
#include "Staff.h"
#include "Statistics.h"

void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterCustomers();
    RegisterContractsRecord();
    RegisterStatistics();
}
