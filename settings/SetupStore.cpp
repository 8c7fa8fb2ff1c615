/*
 * Writes the settings dialog's values to the database and converts values between boxes and stored
 * columns. SaveSettings works inside one DbTransaction. It locks Setup and counts its rows to
 * choose between insert and update. It then upserts the six other charges into BasicPayCode and
 * CashCodeSub, and writes CMS_SETUP by the same count-then-insert-or-update rule. SetupText,
 * SetupAmount and SetupPosition turn typed text into saved values. The Stored* functions read
 * stored values back through StoredNumber, falling back on NULL or on text that is no whole
 * number.
 */
#include "SetupStore.h"

#include "Db.h"
#include "Format.h"
#include "ProcSupport.h"

#include <QStringList>

namespace {
// Another workstation saving the settings at the same moment waits here
// until this save ends, so the one-row tables (Setup, CMS_SETUP) are read,
// found empty and filled by one save only. SQLite's write transaction holds
// the catalog already.
void lockOneRowTable(DbSession &s, const char *table)
{
    // When the dialect gives an empty statement, nothing is run.
    const QString lock = s.dialect().lockTable(QLatin1String(table), Dialect::TableLock::OneWriter);
    if (!lock.isEmpty())
        s.exec(lock);
}

void saveSetupRow(DbSession &s, const std::vector<SetupValue> &values, bool isNew, const QString &now)
{
    QStringList columns;
    QVariantList binds;
    for (const SetupValue &v : values) {
        // On an update, insert-only columns and secrets left NULL are dropped so the stored value
        // stays; an insert writes every column.
        if (!isNew && (v.insertOnly || (v.secret && v.value.isNull())))
            continue;
        columns << v.column;
        binds << v.value;
    }
    if (isNew) {
        columns << QStringLiteral("RegDt");
        binds << now;
        s.exec(QStringLiteral("INSERT INTO Setup (%1) VALUES (%2)")
                   .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
               binds);
        return;
    }
    columns << QStringLiteral("UpdateDt");
    binds << now;
    // Every row alike: the table is meant to hold one.
    s.exec(QStringLiteral("UPDATE Setup SET ") + columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?"),
           binds);
}

void saveCharges(DbSession &s, const std::array<OtherCharge, kOtherChargeCount> &charges)
{
    for (int i = 0; i < kOtherChargeCount; ++i) {
        const OtherCharge &c = charges[size_t(i)];
        // With kFirstOtherPayType 3, charges 0..5 become PayType 3..8.
        const int type = i + kFirstOtherPayType;
        // An empty name is stored as empty text, never NULL.
        const QString name = c.name.isNull() ? QStringLiteral("") : c.name;
        // The upsert creates the row when the PayType is missing and otherwise replaces name and
        // amount; it needs a unique key on PayType.
        s.exec(QStringLiteral("INSERT INTO BasicPayCode (PayType, PayTypeNm, PayAmt) VALUES (?, ?, ?) "
                              "ON CONFLICT (PayType) DO UPDATE SET PayTypeNm = excluded.PayTypeNm, "
                              "PayAmt = excluded.PayAmt"),
               {type, name, c.amount});
    }
    for (int i = 0; i < kOtherChargeCount; ++i) {
        const int sub = i + kFirstOtherPayType;
        const QString name = charges[size_t(i)].name.isNull() ? QStringLiteral("") : charges[size_t(i)].name;
        // The names are also kept under CashMstCd 1, with CashSubCd equal to the PayType used
        // above.
        s.exec(QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubCd, CashSubNm) VALUES (1, ?, ?) "
                              "ON CONFLICT (CashMstCd, CashSubCd) DO UPDATE SET CashSubNm = excluded.CashSubNm"),
               {sub, name});
    }
}

void saveCms(DbSession &s, const std::vector<std::pair<QString, QVariant>> &cms)
{
    if (cms.empty())
        return;
    QStringList columns;
    QVariantList binds;
    for (const auto &[column, value] : cms) {
        columns << column;
        binds << value;
    }
    lockOneRowTable(s, "CMS_SETUP");
    // The count comes after the lock, so two concurrent saves cannot both see zero and both
    // insert.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM CMS_SETUP")).toLongLong() == 0)
        s.exec(QStringLiteral("INSERT INTO CMS_SETUP (%1) VALUES (%2)")
                   .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
               binds);
    else
        s.exec(QStringLiteral("UPDATE CMS_SETUP SET ") + columns.join(QStringLiteral(" = ?, "))
                   + QStringLiteral(" = ?"),
               binds);
}
} // namespace

bool SaveSettings(DbSession &s, const SettingsSave &save)
{
    DbTransaction tx(s);
    // The lock comes before the count so that only one save sees the table empty and inserts.
    lockOneRowTable(s, "Setup");
    const bool isNew = s.scalar(QStringLiteral("SELECT COUNT(*) nCount FROM Setup")).toLongLong() == 0;
    saveSetupRow(s, save.setup, isNew, NowText(s));
    saveCharges(s, save.charges);
    saveCms(s, save.cms);
    // An exception from any step never reaches commit, and the transaction is rolled back.
    tx.commit();
    return isNew;
}

QVariant SetupText(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant SetupAmount(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QString digits = FormatAmountText(text.trimmed(), QString());
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    // Text that still does not read as a whole number stops collect, and so the whole save, with
    // the trimmed text in the message.
    if (!ok)
        throw DbException(RunErr::TypeMismatch, QStringLiteral("형식이 일치하지 않습니다. : ") + text.trimmed());
    return n;
}

QString SetupPosition(int position)
{
    return QString::number(position);
}

std::optional<qint64> StoredNumber(const QVariant &value)
{
    // Invalid and NULL both mean nothing is stored.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    // Reading through text treats numeric and text columns alike: " 12 " gives 12, while "1.5" or
    // "abc" give nullopt.
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

int StoredPosition(const QVariant &value, int count, int fallback)
{
    const std::optional<qint64> n = StoredNumber(value);
    // With count 3, "2" gives 2, while "3" or "-1" (SetupPosition's no choice) give the fallback.
    return n && *n >= 0 && *n < count ? int(*n) : fallback;
}

bool StoredFlag(const QVariant &value, bool fallback)
{
    const std::optional<qint64> n = StoredNumber(value);
    // "1" gives true and "0" gives false; "2" or NULL give the fallback.
    return n && (*n == 0 || *n == 1) ? *n == 1 : fallback;
}

QString StoredAmount(const QVariant &value)
{
    const std::optional<qint64> n = StoredNumber(value);
    return n ? FormatThousands(*n) : QString();
}
