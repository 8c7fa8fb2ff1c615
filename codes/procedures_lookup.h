#pragma once

// Registers the lookup procedures sR_Serch_Agent, sR_Serch_Admin and
// sR_Serch_Bank, and the institution table that sR_Serch_Bank reads.
void RegisterLookupProcedures();
