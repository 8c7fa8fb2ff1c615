#pragma once

#include <QString>

// Registers the contract master procedures: sGet_WContract_MST,
// sI_WContract_MST, sU_WContract_MST (which writes the change log), and the
// contract's customer pair sI_WCONTRACT__CUSTOMER, sU_WCONTRACT__CUSTOMER.
void RegisterContractRecordProcedures();

inline const QString kNoContractText = QStringLiteral("해당 계약 정보가 없습니다.");
