#pragma once

// WHERE clauses built from bound conditions, and the LIKE patterns they use.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class DbSession;

// LIKE patterns that match the text literally: '%', '_' and '\' are escaped
// for the clause that Dialect::likeClause writes.
QString LikeEscape(const QString &text);
QString LikeContains(const QString &text); // anywhere in the value
QString LikePrefix(const QString &text);   // at the start of the value

// Conditions of a WHERE clause with their bound values, in text order.
struct SqlFilter {
    QStringList conditions;
    QVariantList binds;

    // column = value, skipped for Null.
    void equal(const QString &column, const QVariant &value);
    // column contains text literally, case-insensitive; skipped for Null or "".
    void contains(const DbSession &s, const QString &column, const QVariant &text);
    // Stamps or dates stored as ISO text; both ends count whole days.
    void dateRange(const QString &column, const std::optional<QDate> &from, const std::optional<QDate> &to);
    // Any other condition with its values.
    void add(const QString &condition, const QVariantList &values = {});
    // " WHERE a AND b", or "" without conditions.
    QString where() const;
};
