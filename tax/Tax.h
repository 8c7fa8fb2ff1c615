#pragma once

class DbSession;

// Registers the tax invoice tables and procedures; call once at start.
void RegisterTax();
// Registers the tax invoice dialog and the demo invoices.
void RegisterTaxWindows();
void SeedDemoTax(DbSession &s);
