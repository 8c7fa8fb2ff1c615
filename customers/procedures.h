#pragma once

// Registers the customer, company and contact-person procedures.
void RegisterCustomerProcedures();
