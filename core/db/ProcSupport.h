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
// The staff member's name for the id in `column`, as a subquery.
QString AdminNameOf(const QString &column);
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

// The value a scope level filters by: the user's own when it has one, else
// what the window sent (trimmed; blank is none).
QVariant ScopedArgument(const QString &own, const QVariant &sent);

// Keeps a list within the logged-in user's scope (CurrentListScope) on the
// sales group and the two channel columns of a contract; at a level the user
// has none, the value the window sent (Null for none) narrows the list.
void ScopeContracts(SqlFilter &f, const QStringList &columns, const QVariantList &sent = {});

// Keeps rows whose owner column lies within the user's scope. A column of
// sales-group ids (Group) matches the user's group; one of group or channel
// ids (GroupOrChannel) the group itself, for a group user, and the group's
// channels (a channel user: those under the user's parent channels). Rows of
// no owner stay when unownedShared is true; head office sees every row.
// GroupAndOwnChannel matches the user's group and the user's own channel
// (what a user registers under: the sales group's rows and the channel's own).
enum class OwnerColumn { Group, GroupOrChannel, GroupAndOwnChannel };
void ScopeOwners(SqlFilter &f, const QString &column, OwnerColumn kind, bool unownedShared);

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

// A new row whose name its editor found free (the editor asked nothing) is
// saved only while the name still is free: the editor passes kSameNameParam
// as "0"; the insert checks again after it took its key, whose counter row
// stays locked until the save ends, so two inserts check one after the other.
// Finding the name taken meanwhile, it saves nothing and sets the parameter
// to "1"; the editor then asks its question. Absent (or after a Yes) the
// name is not checked: duplicate names are allowed.
inline const QString kSameNameParam = QStringLiteral("@SameName");
// Procedure side: true when the caller asked for the check and taken() finds
// the name; the caller then returns without saving.
bool NameTakenMeanwhile(ProcArgs &args, const std::function<bool()> &taken);
// Editor side, after DbCommand.Execute: the insert found the name taken.
bool DbCommandFoundSameName();

// A text key: prefix and the next number of `counter`, zero-padded to digits
// ("A" + 9 digits for staff). highestUsed reads the highest number in use.
// Raises `exhaustedText` when the number no longer fits in digits.
QString DbNextKey(DbSession &s, const QString &counter, const QString &prefix, int digits,
                  const std::function<qint64()> &highestUsed, const QString &exhaustedText);

// The highest number behind prefix in column of table among keys of exactly
// prefix + digits characters; 0 when none. Table and column come from code.
qint64 HighestKeyNumber(DbSession &s, const QString &table, const QString &column, const QString &prefix,
                        int digits);

// " FOR UPDATE" on PostgreSQL, which locks the rows a SELECT reads until the
// transaction ends; "" on SQLite, whose write transaction holds the whole
// catalog from its start. A read-then-write of one row appends it.
QString ForUpdate(const DbSession &s);

// " FOR KEY SHARE" on PostgreSQL: a parent row that the transaction adds
// child rows to stays until it ends (a delete waits, edits of other columns
// do not); "" on SQLite, as ForUpdate.
QString ForKeyShare(const DbSession &s);

// " FOR NO KEY UPDATE" on PostgreSQL: the lock an edit of a row's other
// columns takes (it waits for another edit, not for key-share locks of rows
// added under it); "" on SQLite, as ForUpdate.
QString ForNoKeyUpdate(const DbSession &s);

// " FOR SHARE" on PostgreSQL: a row read by a save stays as read (an edit
// of it waits, another share does not); "" on SQLite, as ForUpdate.
QString ForShare(const DbSession &s);

// The server's one lock order for writers of customers, contracts and what
// hangs under them: a customer, then its contracts in id order, then their
// payments and washes, then the kept-count and index rows in key order. A
// procedure takes the rows it will write or rely on in that order at its
// start (ForShare, ForNoKeyUpdate, ForUpdate); a trigger that asks for an
// earlier row then finds it held by its own transaction and never waits.

// Runs a write that a unique index guards behind a procedure's own check:
// when the index refuses it (another workstation saved the same value after
// this one checked), the procedure's message is raised instead of the
// database's text. Gives the rows affected.
int ExecUnique(DbSession &s, const QString &sql, const QVariantList &binds, const QString &index,
               const QString &message);

// Records edited in a dialog carry ROW_VERSION, raised by every save of the
// record, so a save can tell that the row changed since it was loaded.
inline const QString kRowChangedText =
    QStringLiteral("다른 사용자가 먼저 수정하였습니다. 다시 불러온 후 저장하여 주십시오.");
// " , ROW_VERSION = ROW_VERSION + 1": the end of an edit's SET list.
inline const QString kNextRowVersion = QStringLiteral(", ROW_VERSION = ROW_VERSION + 1");
// " AND ROW_VERSION = ?" and its value when the caller passed the version
// it loaded (@ROW_VERSION), else nothing (saves that load no row first).
struct RowVersionCheck {
    QString condition;
    QVariantList binds;
};
RowVersionCheck RowVersionCondition(const ProcArgs &args);
// After an edit that matched no row: raises kRowChangedText when the row is
// there (another save changed it first), else missingText.
[[noreturn]] void RaiseNotUpdated(DbSession &s, const QString &table, const QString &keyColumn, const QVariant &key,
                                  const QString &missingText);

// A table of kept counts: its columns (the key's first, then the counts) and
// the SELECT that counts the same columns from the rows themselves.
struct KeptCounts {
    QString table;
    QStringList columns;
    int keyColumns = 0;
    QString realRows;
};

// Compares the kept counts with a count of the rows and, when they differ,
// replaces them with the real ones. Gives the number of kept rows that were
// wrong or missing (0: they were exact). Writers wait while it runs, so the
// recount and the kept rows describe the same moment.
qint64 CheckKeptCounts(DbSession &s, const KeptCounts &kept);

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
