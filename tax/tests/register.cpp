#include "Codes.h"
#include "Customers.h"
#include "Organisation.h"
#include "Settings.h"
#include "Staff.h"
#include "Tax.h"

// The invoices read the business's Setup row, customers and companies,
// channels, staff and codes, whose tables those subsystems own; the form
// opens the customer picker.
void RegisterForTests()
{
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterCustomers();
    RegisterSettings();
    RegisterTax();
    RegisterTaxWindows();
}
