#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The contract record's rules that need no window.

// "상담", "계약", "종료", "취소", "중지" for "0" to "4"; "" otherwise.
QString ContractStatusName(const QString &code);

// The box text when the checked weekdays do not fit a wash cycle: cycles 1 to
// 7 want that many days, 8 to 13 exactly one; 0 (임의세차), the heading (99)
// and anything else want nothing. "" when they fit.
QString WashDaysProblem(int cycle, const QString &cycleText, int checkedDays);

// An amount box as the save sends it: "" is none (Null), "-" and "0" are 0,
// separators are dropped. Throws DbException (a run-time error) for a text
// that is no number or one too large for a whole number.
std::optional<qint64> AmountOfText(const QString &text);
// Base fee plus discount, "#,###,##0"; throws as AmountOfText does.
QString TotalAmountText(const QString &base, const QString &discount);

// A contract as the change log compares it: its fields by the names of
// sGet_WContract_MST, trimmed texts.
struct ContractLogRow {
    QHash<QString, QString> values;
    QString value(const QString &field) const { return values.value(field); }
};

// One changed tracked field: its change type ("01" 계약상태 to "18"
// 관리담당) and the values before and after as a reader sees them.
struct ContractChange {
    QString type;
    QString before;
    QString after;
};

// The tracked fields whose stored value differs, in change-type order.
std::vector<ContractChange> ContractChanges(const ContractLogRow &before, const ContractLogRow &after);

// Names of the change types "01" 계약상태 to "18" 관리담당; "" otherwise.
QString ContractChangeTypeName(const QString &code);

// Payment codes: PAY_TYPE "01" 외부세차비 to "04" 기타비용, PAID_TYPE "1"
// 자동이체 to "6" 지로수금; "" for any other code.
QString PayTypeName(const QString &code);
QString PaidTypeName(const QString &code);
inline constexpr int kPayTypeCount = 4;
inline constexpr int kPaidTypeCount = 6;

// The date one calendar month later (the month's last day when it is
// shorter), as yyyy-mm-dd; "" when date is no ISO date.
QString OneMonthLater(const QString &isoDate);

// A file name as it may be written into a local folder: its base name only
// (no folder, no "..", no separators or control characters); "" when nothing
// usable remains.
QString LocalFileName(const QString &storedName);
