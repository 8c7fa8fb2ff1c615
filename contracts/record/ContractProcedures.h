#pragma once

#include <QString>

// Registers the contract master procedures: sGet_WContract_MST,
// sI_WContract_MST, sU_WContract_MST (which writes the change log), and the
// contract's customer pair sI_WCONTRACT__CUSTOMER, sU_WCONTRACT__CUSTOMER.
// Also sU_WContract_MST_EXTENSION (ends a running contract for its renewal)
// and the history procedures below.
void RegisterContractRecordProcedures();

// The history tabs sGet_WContract_TAB_LIST/_TAB_SUM, the wash and payment
// deletes sD_WContract_SUB/sD_Payment, the payment pair sI_Payment/
// sU_Payment (@runflag "T" or "F" with @retVal) with sGet_PAYMENT, and the
// progress notes sI_RContract_Report/sGet_RContract_Report.
void RegisterContractHistoryProcedures();

inline const QString kNoContractText = QStringLiteral("해당 계약 정보가 없습니다.");
inline const QString kRenewRunningOnlyText =
    QStringLiteral("재계약 : 계약상태인 내역에 대해서만 재계약 처리를 하실수가 있습니다.");
