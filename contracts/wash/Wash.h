#pragma once

// Registers the wash work: its indexes, its procedures, the wash dialog
// dlgUpdateContract_Sub, the wash list frmContract_Setp3, the wash schedule
// frmContract_Setp4, their search panel dlgContract_Sub_Serch and the demo
// washes; call once at start, after the contract record.
void RegisterWash();
