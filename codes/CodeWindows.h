#pragma once

// Registers the lookup dialogs dlgSerchAddress, dlgSerchAgent, dlgSerchAdmin
// and dlgBankCode in the window registry, their procedures, and the demo
// workstation's public address catalog; call once at start.
void RegisterCodeWindows();
