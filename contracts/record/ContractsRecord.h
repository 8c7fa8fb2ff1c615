#pragma once

// Registers the contract master and change-log tables, their procedures, the
// contract dialog dlgUpdateContract and the demo contracts; call once at
// start, after the customers.
void RegisterContractsRecord();
