/*
 * Converts procedure arguments and values into the forms the SQL helpers use: trimmed text or
 * Null, checked integers and dates, ISO date text, the server's current time, an admin-name
 * subquery and a Recordset under new field names. Blank input becomes Null throughout, and text
 * that fails conversion throws DbException with CantConvert.
 */
#include "ProcValues.h"

#include "Db.h"

QString NowText(const DbSession &s)
{
    return s.scalar(QStringLiteral("SELECT ") + s.dialect().nowText()).toString();
}

QString IsoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString AdminNameOf(const QString &column)
{
    return QStringLiteral("(SELECT AdminNm FROM Admin WHERE AdminID = %1)").arg(column);
}

QVariant ArgText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString t = value.toString().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant ArgInt(const QVariant &value, const QString &what)
{
    const QVariant t = ArgText(value);
    if (t.isNull())
        return {};
    bool ok = false;
    const qlonglong n = t.toString().toLongLong(&ok);
    if (!ok)
        throw DbException(DbErr::CantConvert,
                          QStringLiteral("Conversion failed when converting the value '%1' of %2 to int.")
                              .arg(t.toString(), what));
    return n;
}

// Dashes are removed first, so yyyy-MM-dd and yyyyMMdd both parse. Any other length, or an
// impossible date, throws.
std::optional<QDate> ArgDate(const ProcArgs &args, int index)
{
    const QVariant v = ArgText(args.at(index));
    if (v.isNull())
        return std::nullopt;
    QString t = v.toString();
    t.remove(QLatin1Char('-'));
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (t.size() != 8 || !d.isValid())
        throw DbException(DbErr::CantConvert,
                          QStringLiteral("Conversion failed when converting date and/or time from character "
                                         "string '%1'.")
                              .arg(v.toString()));
    return d;
}

// Only the field names change: the rows are passed on as they are, and the counts must match.
Recordset WithFields(const Recordset &rows, const QStringList &fields)
{
    Q_ASSERT(rows.FieldCount() == fields.size());
    return Recordset(fields, rows.Rows());
}
