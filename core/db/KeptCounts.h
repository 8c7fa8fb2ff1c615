#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class DbSession;

// A table of kept counts: its columns (the key's first, then the counts) and
// the SELECT that counts the same columns from the rows themselves.
struct KeptCounts {
    QString table;
    QStringList columns;
    int keyColumns = 0;
    QString realRows;
    // Set where each kept row belongs to one row of this table, keyed alike
    // (a contract's payment figures), which every writer of the kept row
    // locks first (its triggers lock it too).
    QString owner = QString();
    // Where set, the check counts the rows a range of rangeTable's rows at a
    // time, in the order of its key column rangeKey: rangedRows gives the
    // SELECT of realRows over the rows whose key inRange(column) accepts,
    // column naming that key wherever the statement reads the rows. Every
    // count adds up over the ranges.
    QString rangeTable = QString();
    QString rangeKey = QString();
    std::function<QString(const std::function<QString(const QString &column)> &inRange)> rangedRows = {};
    // Tables the kept table's own triggers write, in the order they take
    // them: a repair of an owned table locks those there are after it.
    QStringList writtenAlong = {};
    // Where those tables are compared by the same check after this one, the
    // server's repair of an owned table runs with its triggers off (where
    // the connection's user owns it) and leaves them to be set right there.
    bool alongCheckedAfter = false;
};

// A kept table counted by ranges of rangeTable's rows: rows gives the SELECT
// over the rows that inRange keeps (every row for realRows).
KeptCounts RangedKeptCounts(const QString &table, const QStringList &columns, int keyColumns, const QString &rangeTable,
                            const QString &rangeKey, const decltype(KeptCounts::rangedRows) &rows,
                            const QString &owner = QString());

// Rows of the counted table read by one statement of a check.
inline constexpr qint64 kKeptRowsPerRange = 50000;
// Wrong kept rows written again in one transaction: what a save beside the
// repair may have to wait for.
inline constexpr qint64 kKeptRowsPerRepair = 10000;

// Runs fn for each range of up to rows rows of table in the order of its
// key column key (unique, never Null), with the range's first and last key.
void ForEachKeyRange(DbSession &s, const QString &table, const QString &key, qint64 rows,
                     const std::function<void(const QVariant &first, const QVariant &last)> &fn);

// Compares the kept counts with a count of the rows and repairs the rows
// that differ. Gives the number of kept rows that were wrong or missing (0:
// they were exact). The count and the comparison read one moment of the
// catalog (a snapshot: nothing waits for them, nor they for a save), each
// statement over one range of rows; what they find wrong is the kept row's
// error at that moment, which saves since have left as it was (they add to
// the kept rows what they change), so it is added to the row as it is now,
// a range of wrong rows at a time, each in a short transaction holding the
// kept table. A kept table with an owner is recounted instead, for the wrong
// rows alone, a range of them at a time, in a transaction that locks their
// owners' rows first, as its saves do. A repair that rewrote more than a
// tenth of the table refreshes its statistics, which the statements after
// it are planned on. afterRange, when given, runs after each range of the
// count, with the kept table's name.
struct KeptCheck {
    qint64 rowsPerRange = kKeptRowsPerRange;
    std::function<void(const QString &table)> afterRange = {};
    qint64 rowsPerRepair = kKeptRowsPerRepair;
};
qint64 CheckKeptCounts(DbSession &s, const KeptCounts &kept, const KeptCheck &how = {});

// After a check wrote rowsWritten rows of table, more than a tenth of them:
// its statistics are of another table by then, and the statements after
// (the next checks, the lists) would be planned on them.
void AnalyzeRewrittenTable(DbSession &s, const QString &table, qint64 rowsWritten);

// Every write of a kept table's counts from its rows (a recount, an
// upgrade's refill) moves its check's stamp in the same transaction: a check
// under way, whose errors are of a moment before, then counts again instead
// of adding them to the fresh counts.
void KeptCountsRewritten(DbSession &s, const QString &table);
// Counts kept anew from its rows (all of them), in one transaction.
void RefillKeptCounts(DbSession &s, const KeptCounts &kept);

// A subsystem's own kept table checked by another's check procedure (the
// washes' weekday counts by the contracts' check): added at registration
// (again: replaced) under the table's name, run in the order added, each
// given the procedure's KeptCheck.
using AddedKeptCheck = std::function<qint64(DbSession &, const KeptCheck &)>;
void AddKeptCountCheck(const QString &procedure, const QString &table, const AddedKeptCheck &check);
qint64 RunAddedKeptCountChecks(DbSession &s, const QString &procedure, const KeptCheck &how = {});

// A row trigger's statement that adds step (1 or -1) to the CNT of table's
// row of the key (keyColumns, given as keyValues), making the row when it is
// missing: a change is never lost, also while a check is about to write a
// row it found missing (it adds its error to the row as it is by then).
QString KeptCountStep(const QString &table, const QString &keyColumns, const QString &keyValues, int step);

// On the server: triggers <prefix>_I, _D and _U on table that add to
// kept.table, once per statement, what the statement's rows change. delta
// gives a SELECT of the key columns and a change (sign: 1 or -1) for each row
// of a transition table. The changes are summed per key and written in key
// order, so that writers of many rows at once take the kept rows in one order
// and never wait for each other in a circle.
void CreateStatementCountTriggers(DbSession &s, const QString &prefix, const QString &table, const KeptCounts &kept,
                                  const std::function<QString(const QString &rows, int sign)> &delta);
