#pragma once

#include <QString>
#include <QStringList>

// sGet_Payment_CTE, sR_Payment_CTE, sR_Payment_Status and the demo seed's
// sI_Payment_Demo.
void RegisterPaymentProcedures();

// Names of the payment page's result fields, in grid order (25 shown or
// hidden columns, then the sort date the seek uses).
const QStringList &PaymentPageFields();
