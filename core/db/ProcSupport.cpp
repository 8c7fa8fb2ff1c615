/*
 * Implements the helpers the database procedures share. These cover argument conversion to
 * value-or-Null, LIKE patterns, WHERE clauses gathered in SqlFilter, row scoping by the user's
 * ListScope, and key numbering through the KeyCounter table. They also cover save guards,
 * engine-specific lock clauses, recounts of kept count tables, and process-wide registries of use
 * checks and dashboard figures. SqlFilter keeps conditions and binds in parallel, so each helper
 * must append values in the same order as its placeholders, and where() joins the conditions with
 * AND. DbNextNumber and CheckKeptCounts each run inside their own DbTransaction and commit only
 * after every step succeeds.
 */
#include "ProcSupport.h"

#include "CurrentUser.h"
#include "Db.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

#include <map>

// The time text comes from the server through the dialect's own expression, not from the client
// clock.
QString NowText(const DbSession &s)
{
    return s.scalar(QStringLiteral("SELECT ") + s.dialect().nowText()).toString();
}

QString IsoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The column is spliced into the subquery text, not bound, so it must be a column expression of
// the outer query.
QString AdminNameOf(const QString &column)
{
    return QStringLiteral("(SELECT AdminNm FROM Admin WHERE AdminID = %1)").arg(column);
}

// Invalid, Null and blank-after-trim all come back as Null, so callers need test only isNull.
QVariant ArgText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString t = value.toString().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// " 42 " gives 42 and blank gives Null, while "4x" throws CantConvert naming what.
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

// Dashes are removed before parsing, so yyyy-MM-dd and yyyyMMdd both parse. Any other length, or a
// date that does not exist, throws CantConvert quoting the text as sent.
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

// Backslash is escaped first, so the backslashes added before % and _ are not doubled again; the
// pattern treats backslash as its escape character.
QString LikeEscape(const QString &text)
{
    QString t = text;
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

// A Null or invalid value adds nothing, so an unset argument means no filter on that column.
void SqlFilter::equal(const QString &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return;
    conditions << column + QStringLiteral(" = ?");
    binds << value;
}

// The user's own scope value overrides what was sent; only an empty level lets the caller's
// trimmed argument through.
QVariant ScopedArgument(const QString &own, const QVariant &sent)
{
    return own.isEmpty() ? ArgText(sent) : QVariant(own);
}

// Up to three columns pair with head, agent1 and agent2 in that order. A missing sent value
// becomes Null, which equal skips when the user has no own level.
void ScopeContracts(SqlFilter &f, const QStringList &columns, const QVariantList &sent)
{
    const ListScope own = CurrentListScope();
    const QString levels[3] = {own.head, own.agent1, own.agent2};
    for (int i = 0; i < 3 && i < columns.size(); ++i)
        f.equal(columns.at(i), ScopedArgument(levels[i], i < sent.size() ? sent.at(i) : QVariant()));
}

// Head office users get no condition. For others, unownedShared also admits rows whose owner
// column is NULL.
void ScopeOwners(SqlFilter &f, const QString &column, OwnerColumn kind, bool unownedShared)
{
    const ListScope own = CurrentListScope();
    if (own.headOffice())
        return;
    const QString shared = unownedShared ? column + QStringLiteral(" IS NULL OR ") : QString();
    if (kind == OwnerColumn::Group) {
        f.add(QLatin1Char('(') + shared + column + QStringLiteral(" = ?)"), {own.head});
        return;
    }
    if (kind == OwnerColumn::GroupAndOwnChannel) {
        f.add(QLatin1Char('(') + shared + column + QStringLiteral(" = ? OR ") + column + QStringLiteral(" = ?)"),
              {own.head, CurrentAgentId.trimmed()});
        return;
    }
    // For other owner kinds, the owners are the head's agents, narrowed to agent1's and agent2's
    // own chains when those levels are set.
    QString channels = QStringLiteral("SELECT AgentID FROM Agent WHERE HeadID = ?");
    QVariantList binds{own.head};
    if (!own.agent1.isEmpty()) {
        channels += QStringLiteral(" AND (AgentID = ? OR PreAgentID1 = ?)");
        binds << own.agent1 << own.agent1;
    }
    if (!own.agent2.isEmpty()) {
        channels += QStringLiteral(" AND (AgentID = ? OR PreAgentID2 = ?)");
        binds << own.agent2 << own.agent2;
    }
    QString condition = column + QStringLiteral(" IN (") + channels + QLatin1Char(')');
    // The group's own rows belong to a group user, not to its channels.
    if (own.agent1.isEmpty() && own.agent2.isEmpty()) {
        condition = column + QStringLiteral(" = ? OR ") + condition;
        // Prepended because the head's placeholder now comes first in the condition text.
        binds.prepend(own.head);
    }
    // The outer parentheses keep the ORs inside one term of the AND join.
    f.add(QLatin1Char('(') + shared + condition + QLatin1Char(')'), binds);
}

void SqlFilter::contains(const DbSession &s, const QString &column, const QVariant &text)
{
    if (!text.isValid() || text.isNull() || text.toString().isEmpty())
        return;
    conditions << s.dialect().likeClause(column);
    binds << LikeContains(text.toString());
}

// to includes its whole day: the bound is "< next day", so rows with a time on the last day still
// match.
void SqlFilter::dateRange(const QString &column, const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    if (from) {
        conditions << column + QStringLiteral(" >= ?");
        binds << IsoDate(*from);
    }
    if (to) {
        conditions << column + QStringLiteral(" < ?");
        binds << IsoDate(to->addDays(1));
    }
}

void SqlFilter::add(const QString &condition, const QVariantList &values)
{
    conditions << condition;
    binds << values;
}

QString SqlFilter::where() const
{
    // The leading space lets the result follow a FROM clause directly, and with no conditions it
    // adds nothing.
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// Only digits are kept, and the first six are shown, e.g. "123456-7890123" gives "123456-*******".
// Six or fewer digits show without the mask, text with no digits becomes "******", and blank text
// becomes empty.
QString MaskResidentNo(const QString &number)
{
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty())
        return number.trimmed().isEmpty() ? QString() : QStringLiteral("******");
    return digits.left(6) + (digits.size() > 6 ? QStringLiteral("-*******") : QString());
}

Recordset WithFields(const Recordset &rows, const QStringList &fields)
{
    Q_ASSERT(rows.FieldCount() == fields.size());
    return Recordset(fields, rows.Rows());
}

// The counter row is seeded from highestUsed() only when missing, and ON CONFLICT lets a session
// seeding it at the same time go ahead without error. The increment then returns the new value,
// and a missing row throws Command.
qint64 DbNextNumber(DbSession &s, const QString &counter, const std::function<qint64()> &highestUsed)
{
    DbTransaction tx(s);
    if (!s.scalar(QStringLiteral("SELECT LastValue FROM KeyCounter WHERE KeyName = ?"), {counter}).isValid())
        s.exec(QStringLiteral("INSERT INTO KeyCounter (KeyName, LastValue) VALUES (?, ?) "
                              "ON CONFLICT (KeyName) DO NOTHING"),
               {counter, highestUsed()});
    // The update takes the row's lock until the save commits, so two sessions
    // never read the same value.
    const QVariant next = s.scalar(
        QStringLiteral("UPDATE KeyCounter SET LastValue = LastValue + 1 WHERE KeyName = ? RETURNING LastValue"),
        {counter});
    if (!next.isValid())
        throw DbException(DbErr::Command, QStringLiteral("%1 : 번호 카운터를 찾을 수 없습니다.").arg(counter));
    tx.commit();
    return next.toLongLong();
}

// The check runs only when the same-name parameter is present and sent as "0". Its answer goes
// back through that parameter as "1" or "0", and otherwise false is returned without checking.
bool NameTakenMeanwhile(ProcArgs &args, const std::function<bool()> &taken)
{
    if (!args.has(kSameNameParam) || args.text(kSameNameParam).trimmed() != QLatin1String("0"))
        return false;
    const bool found = taken();
    args.setOutput(kSameNameParam, found ? QStringLiteral("1") : QStringLiteral("0"));
    return found;
}

bool DbCommandFoundSameName()
{
    return DbCommand.Parameter(kSameNameParam).toString().trimmed() == QLatin1String("1");
}

// The number is zero-padded to digits, e.g. prefix "C", 5 digits and n 42 give "C00042". An n of
// 100000 has six digits and raises exhaustedText.
QString DbNextKey(DbSession &s, const QString &counter, const QString &prefix, int digits,
                  const std::function<qint64()> &highestUsed, const QString &exhaustedText)
{
    const qint64 n = DbNextNumber(s, counter, highestUsed);
    const QString number = QString::number(n);
    if (number.size() > digits)
        RaiseError(exhaustedText);
    return prefix + number.rightJustified(digits, QLatin1Char('0'));
}

// The text range and exact length keep only keys of this shape, e.g. prefix "C" with 5 digits
// gives "C00000".."C99999" of length 6. No match returns 0, and a suffix that is not a number
// throws Command.
qint64 HighestKeyNumber(DbSession &s, const QString &table, const QString &column, const QString &prefix,
                        int digits)
{
    const QString low = prefix + QString(digits, QLatin1Char('0'));
    const QString high = prefix + QString(digits, QLatin1Char('9'));
    const QVariant last = s.scalar(QStringLiteral("SELECT max(%2) FROM %1 WHERE %2 >= ? AND %2 <= ? AND length(%2) = ?")
                                       .arg(table, column),
                                   {low, high, int(prefix.size() + digits)});
    if (!last.isValid() || last.isNull())
        return 0;
    bool ok = false;
    const qint64 n = last.toString().mid(prefix.size()).toLongLong(&ok);
    if (!ok)
        throw DbException(DbErr::Command, QStringLiteral("Key '%1' of %2 is not numbered.").arg(last.toString(), table));
    return n;
}

// An absent or blank @ROW_VERSION gives an empty check, so the statement carries no version guard.
// Otherwise it appends " AND ROW_VERSION = ?" with the parsed value.
RowVersionCheck RowVersionCondition(const ProcArgs &args)
{
    if (!args.has(QStringLiteral("@ROW_VERSION")))
        return {};
    const QVariant v = ArgInt(args.value(QStringLiteral("@ROW_VERSION")), QStringLiteral("@ROW_VERSION"));
    if (v.isNull())
        return {};
    return {QStringLiteral(" AND ROW_VERSION = ?"), {v}};
}

// If a row with that key exists, kRowChangedText is raised; otherwise missingText is.
void RaiseNotUpdated(DbSession &s, const QString &table, const QString &keyColumn, const QVariant &key,
                     const QString &missingText)
{
    if (s.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}).isValid())
        RaiseError(kRowChangedText);
    RaiseError(missingText);
}

// Only an integrity error whose detail names this index becomes the user message; every other
// error is rethrown unchanged.
int ExecUnique(DbSession &s, const QString &sql, const QVariantList &binds, const QString &index,
               const QString &message)
{
    try {
        return s.exec(sql, binds);
    } catch (const DbException &e) {
        // Both engines name the index: PostgreSQL in lower case.
        if (e.error().number == DbErr::Integrity && e.error().detail.contains(index, Qt::CaseInsensitive))
            RaiseError(message);
        throw;
    }
}

// These lock clauses are added only on PostgreSQL; other dialects get empty text.
QString ForUpdate(const DbSession &s)
{
    return s.dialect().isPostgres() ? QStringLiteral(" FOR UPDATE") : QString();
}

QString ForKeyShare(const DbSession &s)
{
    return s.dialect().isPostgres() ? QStringLiteral(" FOR KEY SHARE") : QString();
}

QString ForNoKeyUpdate(const DbSession &s)
{
    return s.dialect().isPostgres() ? QStringLiteral(" FOR NO KEY UPDATE") : QString();
}

QString ForShare(const DbSession &s)
{
    return s.dialect().isPostgres() ? QStringLiteral(" FOR SHARE") : QString();
}

// Rows are keyed by the first keyColumns columns, trimmed, and the rest are counts, read by
// position. realRows must therefore yield kept.columns in the same order, which the INSERT also
// relies on. A key counts as wrong when its counts differ or it exists on one side only. Any wrong
// key replaces the whole table from realRows, and the number of wrong keys is returned.
qint64 CheckKeptCounts(DbSession &s, const KeptCounts &kept)
{
    DbTransaction tx(s);
    // Writers add to the kept rows in their own transactions: the lock waits
    // for those under way and holds back new ones until the recount is in.
    if (s.dialect().isPostgres())
        s.exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(kept.table));
    const auto rowsOf = [&](const QString &sql) {
        QHash<QStringList, QList<qlonglong>> out;
        for (Recordset r = s.query(sql); !r.Eof(); r.MoveNext()) {
            QStringList key;
            QList<qlonglong> counts;
            for (int i = 0; i < kept.columns.size(); ++i) {
                if (i < kept.keyColumns)
                    key << r.Text(i).trimmed();
                else
                    counts << r.Value(i).toLongLong();
            }
            // A kept row brought down to nothing counts as no row.
            if (std::any_of(counts.begin(), counts.end(), [](qlonglong n) { return n != 0; }))
                out.insert(key, counts);
        }
        return out;
    };
    const QString columns = kept.columns.join(QStringLiteral(", "));
    const auto stored = rowsOf(QStringLiteral("SELECT %1 FROM %2").arg(columns, kept.table));
    const auto real = rowsOf(kept.realRows);
    qint64 wrong = 0;
    for (auto it = real.begin(); it != real.end(); ++it)
        if (stored.value(it.key()) != it.value())
            ++wrong;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (!real.contains(it.key()))
            ++wrong;
    if (wrong > 0) {
        s.exec(QStringLiteral("DELETE FROM %1").arg(kept.table));
        s.exec(QStringLiteral("INSERT INTO %1 (%2) ").arg(kept.table, columns) + kept.realRows);
    }
    tx.commit();
    return wrong;
}

namespace {
// A function-local static is constructed on first use, so registration from any other static
// initialiser finds it ready.
std::vector<std::pair<QString, UseCheck>> &useChecks()
{
    static std::vector<std::pair<QString, UseCheck>> checks;
    return checks;
}
} // namespace

// Duplicates are kept, and a kind's checks run in registration order.
void RegisterUseCheck(const QString &kind, UseCheck check)
{
    useChecks().emplace_back(kind, std::move(check));
}

// The registered checks for kind run first, then extra. Each positive count becomes "what n unit",
// and the result is empty text when nothing uses id.
QString UsesOf(DbSession &s, const QString &kind, const QString &id, const std::vector<UseCheck> &extra)
{
    std::vector<const UseCheck *> checks;
    for (const auto &[k, c] : useChecks())
        if (k == kind)
            checks.push_back(&c);
    for (const UseCheck &c : extra)
        checks.push_back(&c);
    QStringList parts;
    for (const UseCheck *c : checks)
        if (const qint64 n = c->count(s, id); n > 0)
            parts << QStringLiteral("%1 %2%3").arg(c->what).arg(n).arg(c->unit);
    return parts.join(QStringLiteral(", "));
}

namespace {
std::map<int, std::function<qint64(DbSession &)>> &dashboardFigures()
{
    static std::map<int, std::function<qint64(DbSession &)>> figures;
    return figures;
}
} // namespace

void RegisterDashboardFigure(int panel, std::function<qint64(DbSession &)> count)
{
    // One figure per panel: registering a panel again replaces its count.
    dashboardFigures()[panel] = std::move(count);
}

// An unregistered panel gives nullopt rather than a zero figure.
std::optional<qint64> DashboardFigure(DbSession &s, int panel)
{
    const auto it = dashboardFigures().find(panel);
    if (it == dashboardFigures().end())
        return std::nullopt;
    return it->second(s);
}
