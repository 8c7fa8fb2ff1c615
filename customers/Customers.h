#pragma once

// Registers the customer and company tables, their procedures, the windows
// frmCustomer, frmCompany, dlgSerchCustom, dlgUpdateCustomer,
// dlgUpdateCompany and dlgUpdateCustomerSub, and the demo customers and
// companies; call once at start.
void RegisterCustomers();
