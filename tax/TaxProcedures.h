#pragma once

#include <QString>

inline const QString kTaxNumberTakenText =
    QStringLiteral("이미 등록된 책번호 또는 일련번호가 있습니다. 확인하여 주십시오.!");
inline const QString kTaxNotFoundText = QStringLiteral("세금계산서가 존재하지 않습니다. 확인하여 주십시오.");
inline const QString kTaxItemDateText = QStringLiteral("품목의 일자가 올바르지 않습니다. 확인하여 주십시오.");

// Registers sGet_TaxMst, sR_TaxSub, sI_TaxMst, sU_TaxMst, sD_TaxSub,
// sI_TaxSub and sD_TAX.
void RegisterTaxProcedures();
