#pragma once

// sGet_Payment_CTE, sR_Payment_CTE, sR_Payment_Status and the demo seed's
// sI_Payment_Demo.
void RegisterPaymentProcedures();
