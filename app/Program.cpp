/*
 * Calls every subsystem's registration once, in a fixed sequence: codes and their windows first,
 * then customers, contracts, washing, payments and lists, then organisation, staff, settings and
 * tax with their windows, then office, messaging and statistics, and the shell and its windows
 * last.
 */
#include "Program.h"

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
#include "Shell.h"
#include "ShellWindows.h"
#include "Staff.h"
#include "StaffWindows.h"
#include "Statistics.h"
#include "Tax.h"
#include "Wash.h"

void RegisterProgram()
{
    RegisterCodes();
    RegisterCodeWindows();
    RegisterCustomers();
    RegisterContractsRecord();
    RegisterWash();
    RegisterPayments();
    RegisterContractsLists();
    RegisterOrganisation();
    RegisterOrganisationWindows();
    RegisterStaff();
    RegisterStaffWindows();
    RegisterSettings();
    RegisterSettingsWindows();
    RegisterTax();
    RegisterTaxWindows();
    RegisterOffice();
    RegisterMessaging();
    RegisterStatistics();
    RegisterShell();
    RegisterShellWindows();
}
