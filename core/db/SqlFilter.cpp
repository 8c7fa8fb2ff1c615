/*
 * Builds a WHERE clause as two parallel lists, conditions and their bound values, appended in the
 * order their ? marks appear. It also makes the LIKE patterns that match a text literally.
 */
#include "SqlFilter.h"

#include "Db.h"
#include "ProcValues.h"

QString LikeEscape(const QString &text)
{
    QString t = text;
    // The backslash is doubled first, because escaping it after % and _ would double the
    // backslashes those steps add; "50%" becomes "50\%".
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('%'), QLatin1String("\\%"));
    t.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return t;
}

QString LikeContains(const QString &text)
{
    return QLatin1Char('%') + LikeEscape(text) + QLatin1Char('%');
}

QString LikePrefix(const QString &text)
{
    return LikeEscape(text) + QLatin1Char('%');
}

void SqlFilter::equal(const QString &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return;
    conditions << column + QStringLiteral(" = ?");
    binds << value;
}

void SqlFilter::contains(const DbSession &s, const QString &column, const QVariant &text)
{
    // An empty text is skipped too, so a blank search box adds no condition instead of a "%%"
    // pattern.
    if (!text.isValid() || text.isNull() || text.toString().isEmpty())
        return;
    conditions << s.dialect().likeClause(column);
    binds << LikeContains(text.toString());
}

void SqlFilter::dateRange(const QString &column, const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    // A missing end adds nothing; both missing leave the filter unchanged.
    if (from) {
        conditions << column + QStringLiteral(" >= ?");
        binds << IsoDate(*from);
    }
    if (to) {
        // The upper bound is the next day, exclusive, so a stamp late on the last day still
        // matches: to = day D binds D + 1, and "D 17:30:00" sorts below it as text.
        conditions << column + QStringLiteral(" < ?");
        binds << IsoDate(to->addDays(1));
    }
}

void SqlFilter::add(const QString &condition, const QVariantList &values)
{
    conditions << condition;
    // Appending a list adds each element as its own bind, in order.
    binds << values;
}

QString SqlFilter::where() const
{
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}
