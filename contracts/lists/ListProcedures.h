#pragma once

#include "CurrentUser.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Registers the contract lists' procedures: sGet_/sR_WContract_MST_CTE (41
// positional arguments; the page procedure then takes the first and last
// row, a seek mode "N"/"P"/"L" and the CONTRACTID of the page shown),
// sGet_/sR_RContract_Report_CTE (13), sGet_/sR_RContract_Log_CTE (9) and the
// contract delete sD_WContract_MST.
void RegisterContractListProcedures();

// An id typed or held without its leading zeros, as stored: "123", "W123"
// and "w000000000123" are "W000000000123" for prefix "W" and 12 digits.
// Anything else comes back trimmed, unchanged; blank gives Null.
QVariant PaddedId(const QVariant &value, QChar prefix, int digits);

// The names of the change types "01" to "18" (계약상태 … 관리담당).
const QStringList &ChangeTypeCaptions();
