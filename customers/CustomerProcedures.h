#pragma once

// Registers the customer, company and contact-person procedures.
void RegisterCustomerProcedures();

class DbSession;
// The unique index on the digits of a company's registration number (a
// schema step's work).
void AddCompanyRegNoIndex(DbSession &s);
