#pragma once

// Registers the payment indexes, the payment procedures, the payment list,
// the arrears list, the monthly collection summary, the criteria panel
// dlgContract_Etc_Serch and the demo payments; call once at start, after the
// contract record.
void RegisterPayments();
