#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class DbSession;

// One column of the Setup row as the settings dialog writes it.
struct SetupValue {
    QString column;
    QVariant value; // an invalid QVariant is NULL
    // Written by the first save only; later saves keep what is stored.
    bool insertOnly = false;
    // A password or key: the dialog never shows the stored value, so an empty
    // box (NULL) means "keep what is stored".
    bool secret = false;
};

// One of the six other charges: the name as typed (blanks kept, empty text
// rather than NULL) and the default amount (NULL when blank).
struct OtherCharge {
    QString name;
    QVariant amount;
};
constexpr int kOtherChargeCount = 6;
constexpr int kFirstOtherPayType = 3; // charge i is PayType / CashSubCd i + 3

struct SettingsSave {
    std::vector<SetupValue> setup;
    std::array<OtherCharge, kOtherChargeCount> charges;
    // The transfer row's columns; empty when the institution id is blank (the
    // row is then left alone).
    std::vector<std::pair<QString, QVariant>> cms;
};

// Writes Setup (an insert when the table is empty, else every row), the six
// other charges each into its own BasicPayCode and CashCodeSub row (created
// when missing) and the CMS_SETUP row (created when missing), all in one
// transaction. Returns true when Setup was inserted. Throws DbException; the
// transaction is then rolled back.
bool SaveSettings(DbSession &s, const SettingsSave &save);

// ---- value forms of the save

// Trimmed text; a blank text is NULL.
QVariant SetupText(const QString &text);
// A whole amount typed with or without separators; NULL when blank; "-" is 0.
// Anything else throws DbException (TypeMismatch) naming the field.
QVariant SetupAmount(const QString &text);
// A list position as stored in a text column ("-1" for no choice).
QString SetupPosition(int position);

// ---- reading stored values back (a NULL or odd value gives the fallback)

// A whole number in 0..count-1.
int StoredPosition(const QVariant &value, int count, int fallback);
// "0" or "1" (blanks around allowed).
bool StoredFlag(const QVariant &value, bool fallback);
// A stored amount as "#,###,##0"; "" for NULL or a value that is no number.
QString StoredAmount(const QVariant &value);
// A whole number; nullopt for NULL or a value that is no whole number.
std::optional<qint64> StoredNumber(const QVariant &value);
