#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>
#include <optional>

class DbSession;
class ProcArgs;
class Recordset;

// Helpers shared by the database procedures of every subsystem.

// "yyyy-mm-dd hh:mm:ss" and "yyyy-mm-dd" as the schema stores them; the stamp
// is the database's clock, the same for every workstation on one server.
QString NowText(const DbSession &s);
QString IsoDate(const QDate &date);

// An argument as stored: trimmed text, a blank text as Null.
QVariant ArgText(const QVariant &value);
// A whole number as stored: Null and blank stay Null, 0 stays 0; anything
// else that is not a number throws CantConvert naming `what`.
QVariant ArgInt(const QVariant &value, const QString &what);
// A date argument given as yyyymmdd (hyphens tolerated); Null or blank is none;
// an invalid date throws CantConvert.
std::optional<QDate> ArgDate(const ProcArgs &args, int index);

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

// A resident number as lists, exports and prints show it: its first six
// digits and "-*******" when more digits follow (separators dropped, so none
// of the hidden digits shows); "" for a blank value, "******" for one
// without digits.
QString MaskResidentNo(const QString &number);

// Field names as the callers read them, whatever case the engine reports.
Recordset WithFields(const Recordset &rows, const QStringList &fields);

// The next number of a named counter, taken atomically: concurrent sessions on
// one server always get distinct numbers. The first call for a counter starts
// it at highestUsed() (the highest number already in the table). Call inside
// the saving transaction, so a rolled-back save gives its number back.
qint64 DbNextNumber(DbSession &s, const QString &counter, const std::function<qint64()> &highestUsed);

// A text key: prefix and the next number of `counter`, zero-padded to digits
// ("A" + 9 digits for staff). highestUsed reads the highest number in use.
// Raises `exhaustedText` when the number no longer fits in digits.
QString DbNextKey(DbSession &s, const QString &counter, const QString &prefix, int digits,
                  const std::function<qint64()> &highestUsed, const QString &exhaustedText);

// The highest number behind prefix in column of table among keys of exactly
// prefix + digits characters; 0 when none. Table and column come from code.
qint64 HighestKeyNumber(DbSession &s, const QString &table, const QString &column, const QString &prefix,
                        int digits);

// What else refers to a record of another subsystem, added by the subsystem
// that owns those records (contracts naming a customer or a sales channel): a
// record is deleted only while every check of its kind counts 0. `what` and
// `unit` name the records in the refusal ("계약", "건").
struct UseCheck {
    QString what;
    QString unit;
    std::function<qint64(DbSession &, const QString &id)> count;
};
void RegisterUseCheck(const QString &kind, UseCheck check);
// "계약 2건, 소속직원 1명" for what still refers to id (the checks registered
// for kind, then extra); "" when nothing does.
QString UsesOf(DbSession &s, const QString &kind, const QString &id, const std::vector<UseCheck> &extra = {});

// The dashboard's figures (panel 4 계약현황, 5 세차현황), each added by the
// subsystem that owns the list it counts: the count of that list's tab, as
// the list's own counting procedure gives it for the logged-in user.
void RegisterDashboardFigure(int panel, std::function<qint64(DbSession &)> count);
// The figure of panel; nothing when no subsystem added one.
std::optional<qint64> DashboardFigure(DbSession &s, int panel);
