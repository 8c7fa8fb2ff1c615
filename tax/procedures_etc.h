#pragma once

#include "Db.h" // DbParam

#include <QString>

#include <initializer_list>
#include <utility>

inline const QString kCashNotFoundText = QStringLiteral("현금출납정보가 존재하지 않습니다. 확인하여 주십시오.");
inline const QString kCashSubjectText = QStringLiteral("계정과목이 올바르지 않습니다. 다시 선택하여 주십시오.");
inline const QString kCashKeysExhaustedText = QStringLiteral("현금출납 번호를 더 이상 만들 수 없습니다.");

// Positions of the issue log's arguments, shared by the issue that fills
// them and the procedures that read them.
// sGet_TaxETaxPending: the invoice date (yyyy-mm-dd), the book number, the serial.
namespace ETaxPendingArg {
enum Index : int { MakeDate, BookNo, IndexNo, Count };
} // namespace ETaxPendingArg
// sU_TaxETaxStatus: the document number and its state (the first character is kept).
namespace ETaxStatusArg {
enum Index : int { Number, State, Count };
} // namespace ETaxStatusArg

// Named procedure arguments ("@Name", value) in the given order.
QVector<DbParam> NamedArgs(std::initializer_list<std::pair<const char *, QVariant>> args);

// Registers the issue log of the electronic tax invoices (sI_TaxETaxIssue,
// sGet_TaxETaxPending, sU_TaxETaxStatus) and the cash book (sGet_CashPayment,
// sI_CashPayment, sU_CashPayment, sR_CashCodeSub) with their tables.
void RegisterTaxEtc();
