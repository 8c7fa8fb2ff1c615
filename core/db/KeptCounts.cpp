#include "KeptCounts.h"

#include "Db.h"
#include "DbKeys.h"
#include "SaveGuards.h"

#include <algorithm>
#include <vector>

namespace {
// The check's own tables, private to its connection.
const QString kRealTable = QStringLiteral("KeptCountReal");
const QString kDiffTable = QStringLiteral("KeptCountDiff");
const QString kOwnedTable = QStringLiteral("KeptCountOwned");

QString tempTable(const DbSession &s, const QString &name)
{
    return (s.dialect().isPostgres() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.")) + name;
}

// Also one left by a check that failed midway.
void dropTempTable(DbSession &s, const QString &name)
{
    // The server's DROP … IF EXISTS would tell (a notice) of a temporary
    // schema this connection has not made yet.
    if (s.dialect().isPostgres()
        && !s.scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {tempTable(s, name).toLower()}).toBool())
        return;
    s.exec(QStringLiteral("DROP TABLE %1%2")
               .arg(s.dialect().isPostgres() ? QString() : QStringLiteral("IF EXISTS "), tempTable(s, name)));
}

// A table of the kept table's columns (of its types), unique by its key.
void createLike(DbSession &s, const KeptCounts &kept, const QString &name)
{
    dropTempTable(s, name);
    s.exec(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM %3 WHERE 1 = 0")
               .arg(name, kept.columns.join(QStringLiteral(", ")), kept.table));
    s.exec(QStringLiteral("CREATE UNIQUE INDEX %1_Key ON %1 (%2)")
               .arg(name, kept.columns.mid(0, kept.keyColumns).join(QStringLiteral(", "))));
}

// A kept table filled by the check from the few rows its statistics counted
// looks cheaper to read whole than by its keys: a statement that deletes its
// rows of a range reads it by its key's index whatever they say. byKey
// names the table so on SQLite; deleteByKey runs the statement so on the
// server (told to read no table whole where an index serves).
QString byKey(DbSession &s, const QString &table)
{
    if (s.dialect().isPostgres())
        return table;
    const QVariant index =
        s.scalar(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin = 'pk'"), {table});
    return index.isNull() ? table : table + QStringLiteral(" INDEXED BY ") + index.toString();
}

void deleteByKey(DbSession &s, const QString &sql, const QVariantList &binds)
{
    const bool pg = s.dialect().isPostgres();
    if (pg)
        s.exec(QStringLiteral("SET LOCAL enable_seqscan = off"));
    s.exec(sql, binds);
    if (pg)
        s.exec(QStringLiteral("SET LOCAL enable_seqscan = on"));
}

QString rowOf(const QStringList &columns)
{
    return QLatin1Char('(') + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString placesOf(qsizetype n)
{
    return QLatin1Char('(') + QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The key of the row of table at offset rows - 1 past after (from the
// first row without after), in key order; empty where there is none.
QVariantList keyAt(DbSession &s, const QString &table, const QStringList &key, const QVariantList &after, qint64 rows)
{
    const QString past = after.isEmpty() ? QStringLiteral("1 = 1")
                                         : rowOf(key) + QStringLiteral(" > ") + placesOf(key.size());
    const Recordset r = s.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1 OFFSET ?")
                                    .arg(key.join(QStringLiteral(", ")), table, past),
                                after + QVariantList{rows - 1});
    QVariantList out;
    if (!r.Eof())
        for (int i = 0; i < key.size(); ++i)
            out << r.Value(i);
    return out;
}

// Runs fn over the key ranges that split both tables (keyed alike) into
// ranges of up to rows rows each: its condition on the key and its binds.
void forEachRangeOfBoth(DbSession &s, const QString &one, const QString &other, const QStringList &key, qint64 rows,
                        const std::function<void(const QString &condition, const QVariantList &binds)> &fn)
{
    const QString row = rowOf(key), places = placesOf(key.size());
    QVariantList after;
    for (;;) {
        const QVariantList a = keyAt(s, one, key, after, rows);
        const QVariantList b = other == one ? a : keyAt(s, other, key, after, rows);
        QString condition = after.isEmpty() ? QStringLiteral("1 = 1") : row + QStringLiteral(" > ") + places;
        if (a.isEmpty() && b.isEmpty()) {
            fn(condition, after);
            return;
        }
        // The nearer of the two ends: other's where more than rows of its
        // rows come before one's.
        QVariantList last = a.isEmpty() ? b : a;
        if (other != one && !a.isEmpty() && !b.isEmpty()
            && s.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 AND %3 <= %4 LIMIT ?) X")
                            .arg(other, condition, row, places),
                        after + a + QVariantList{rows + 1})
                       .toLongLong()
                   > rows)
            last = b;
        fn(condition + QStringLiteral(" AND ") + row + QStringLiteral(" <= ") + places, after + last);
        after = last;
    }
}

// The kept rows' errors (the real counts less the kept ones) at one moment,
// into KeptCountDiff, and the check's stamp then; the stamp moves with each
// repair, so that a check finds out that another repaired since its moment.
qint64 findErrors(DbSession &s, const KeptCounts &kept, const KeptCheck &how, const QString &stampName)
{
    const QStringList keys = kept.columns.mid(0, kept.keyColumns);
    const QStringList counts = kept.columns.mid(kept.keyColumns);
    const QString keyList = keys.join(QStringLiteral(", ")), columns = kept.columns.join(QStringLiteral(", "));
    // The recount of a large table is larger than SQLite's cache of the
    // temporary tables (2 MB): a cache as large as the catalog's.
    if (!s.dialect().isPostgres())
        s.exec(QStringLiteral("PRAGMA temp.cache_size = -65536"));
    createLike(s, kept, kRealTable);
    createLike(s, kept, kDiffTable);
    DbTransaction snapshot(s, DbTransaction::Kind::Snapshot);
    const qint64 stamp =
        s.scalar(QStringLiteral("SELECT LastValue FROM KeyCounter WHERE KeyName = ?"), {stampName}).toLongLong();
    QStringList added;
    for (const QString &c : counts)
        added << QStringLiteral("%1 = T.%1 + excluded.%1").arg(c);
    // (The recount's columns come in the kept table's order, not by name.)
    const QString addReal = QStringLiteral("INSERT INTO %1 AS T (%2) SELECT * FROM (%3) R WHERE 1 = 1 ON CONFLICT "
                                           "(%4) DO UPDATE SET %5")
                                .arg(kRealTable, columns, QStringLiteral("%1"), keyList, added.join(QStringLiteral(", ")));
    if (!kept.rangedRows) {
        s.exec(addReal.arg(kept.realRows));
        if (how.afterRange)
            how.afterRange(kept.table);
    } else {
        ForEachKeyRange(s, kept.rangeTable, kept.rangeKey, how.rowsPerRange,
                        [&](const QVariant &first, const QVariant &last) {
                            QVariantList binds;
                            const QString rows = kept.rangedRows([&](const QString &column) {
                                binds << first << last;
                                return column + QStringLiteral(" BETWEEN ? AND ?");
                            });
                            s.exec(addReal.arg(rows), binds);
                            if (how.afterRange)
                                how.afterRange(kept.table);
                        });
    }
    s.exec(QStringLiteral("ANALYZE ") + tempTable(s, kRealTable));
    QStringList sums, differ, negated;
    for (const QString &c : counts) {
        sums << QStringLiteral("sum(%1)").arg(c);
        differ << QStringLiteral("sum(%1) <> 0").arg(c);
        negated << QStringLiteral("-%1").arg(c);
    }
    // One grouped pass over both, a range of keys at a time.
    forEachRangeOfBoth(s, kRealTable, kept.table, keys, how.rowsPerRange,
                       [&](const QString &condition, const QVariantList &binds) {
                           s.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3, %4 FROM (SELECT %2 FROM %5 WHERE %6 "
                                                 "UNION ALL SELECT %3, %7 FROM %8 WHERE %6) X GROUP BY %3 HAVING %9")
                                      .arg(kDiffTable, columns, keyList, sums.join(QStringLiteral(", ")), kRealTable,
                                           condition, negated.join(QStringLiteral(", ")), kept.table,
                                           differ.join(QStringLiteral(" OR "))),
                                  binds + binds);
                       });
    s.exec(QStringLiteral("ANALYZE ") + tempTable(s, kDiffTable));
    snapshot.commit();
    dropTempTable(s, kRealTable);
    return stamp;
}

// Adds the errors found to the kept rows, a range of them at a time; false
// where another check repaired them since they were found.
bool addErrors(DbSession &s, const KeptCounts &kept, const KeptCheck &how, const QString &stampName, qint64 stamp)
{
    const QStringList keys = kept.columns.mid(0, kept.keyColumns);
    const QString keyList = keys.join(QStringLiteral(", ")), columns = kept.columns.join(QStringLiteral(", "));
    QStringList added;
    for (const QString &c : kept.columns.mid(kept.keyColumns))
        added << QStringLiteral("%1 = K.%1 + excluded.%1").arg(c);
    bool theirs = false;
    const QString target = byKey(s, kept.table);
    forEachRangeOfBoth(s, kDiffTable, kDiffTable, keys, how.rowsPerRepair,
                       [&](const QString &condition, const QVariantList &binds) {
                           if (theirs)
                               return;
                           DbTransaction tx(s, DbTransaction::Kind::Repair);
                           if (const QString lock = s.dialect().lockTable(kept.table, Dialect::TableLock::Writers);
                               !lock.isEmpty())
                               s.exec(lock);
                           if (DbNextNumber(s, stampName, [] { return qint64(0); }) != ++stamp) {
                               theirs = true;
                               return;
                           }
                           s.exec(QStringLiteral("INSERT INTO %1 AS K (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY %5 ON "
                                                 "CONFLICT (%5) DO UPDATE SET %6")
                                      .arg(kept.table, columns, kDiffTable, condition, keyList,
                                           added.join(QStringLiteral(", "))),
                                  binds);
                           // A row brought down to nothing is no row, as the recount has it.
                           deleteByKey(s,
                                       QStringLiteral("DELETE FROM %1 WHERE %2 AND %3 = 0")
                                           .arg(target, condition,
                                                kept.columns.mid(kept.keyColumns).join(QStringLiteral(" = 0 AND "))),
                                       binds);
                           tx.commit();
                       });
    return !theirs;
}

// The wrong rows of a table with an owner recounted from its rows, a range
// of them at a time, in the saves' lock order: the owners' rows, then the
// kept table and those its triggers write. A save of an owner's rows waits
// for the range, and the range for it, so the recount is exact however the
// rows changed since they were found wrong. On the server, where the tables
// the triggers write are checked after this one, the triggers are switched
// off inside each range's transaction (its lock keeps every other writer of
// the table out until they are on again, and others never see them off): a
// row trigger's statements cost the repair of many rows many times the
// recount's, as they would cost the upgrade's refill.
void recountOwnedRows(DbSession &s, const KeptCounts &kept, const KeptCheck &how)
{
    if (kept.keyColumns != 1 || !kept.rangedRows)
        throw DbException(DbErr::Command, QStringLiteral("%1: an owned kept table is keyed by its owner").arg(kept.table));
    // Only the table's owner may switch its triggers.
    const bool quiet = s.dialect().isPostgres() && kept.alongCheckedAfter
                       && s.scalar(QStringLiteral("SELECT pg_has_role(relowner, 'USAGE') FROM pg_class WHERE oid = "
                                                  "to_regclass(?)"),
                                   {kept.table.toLower()})
                              .toBool();
    // The server's locks of the tables there are, taken by every range.
    QStringList locks;
    for (const QString &table : quiet ? QStringList{kept.table} : QStringList{kept.table} + kept.writtenAlong)
        if (const QString lock = s.dialect().lockTable(table, Dialect::TableLock::Writers);
            !lock.isEmpty() && s.scalar(s.dialect().tableExistsSql(), {table}).toBool())
            locks << lock;
    const QString key = kept.columns.first(), columns = kept.columns.join(QStringLiteral(", "));
    const QStringList counts = kept.columns.mid(1);
    // A range's recount, made once for both its deletes and its writes.
    createLike(s, kept, kOwnedTable);
    const QString target = byKey(s, kept.table);
    QStringList set, changed, nonZero;
    for (const QString &c : counts) {
        set << QStringLiteral("%1 = excluded.%1").arg(c);
        changed << QStringLiteral("K.%1 <> excluded.%1").arg(c);
        nonZero << QStringLiteral("R.%1 <> 0").arg(c);
    }
    forEachRangeOfBoth(s, kDiffTable, kDiffTable, {key}, how.rowsPerRepair,
                       [&](const QString &condition, const QVariantList &binds) {
                           const QString wrong = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(key, kDiffTable, condition);
                           QVariantList realBinds;
                           // The server seeks each key of the list (a semi-join
                           // could scan the whole table for each range).
                           const QString real = kept.rangedRows([&](const QString &column) {
                               realBinds << binds;
                               return s.dialect().keyAmong(column, wrong);
                           });
                           // (The recount's columns come in the kept table's order, not by name.)
                           const QString realRows = QStringLiteral("WITH R (%2) AS (%1) SELECT %2 FROM R WHERE %3")
                                                        .arg(real, columns, nonZero.join(QStringLiteral(" OR ")));
                           DbTransaction tx(s, DbTransaction::Kind::Repair);
                           s.exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 ORDER BY %3")
                                          .arg(kept.owner, s.dialect().keyAmong(key, wrong), key)
                                      + ForNoKeyUpdate(s),
                                  binds);
                           for (const QString &lock : locks)
                               s.exec(lock);
                           if (quiet)
                               s.exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(kept.table));
                           s.exec(QStringLiteral("DELETE FROM ") + tempTable(s, kOwnedTable));
                           s.exec(QStringLiteral("INSERT INTO %1 (%2) %3").arg(kOwnedTable, columns, realRows),
                                  realBinds);
                           deleteByKey(s,
                                       QStringLiteral("DELETE FROM %1 WHERE %2 AND %3 NOT IN (SELECT %3 FROM %4)")
                                           .arg(target, s.dialect().keyAmong(key, wrong), key, kOwnedTable),
                                       binds);
                           s.exec(QStringLiteral("INSERT INTO %1 AS K (%2) SELECT %2 FROM %3 WHERE 1 = 1 ORDER BY %4 "
                                                 "ON CONFLICT (%4) DO UPDATE SET %5 WHERE %6")
                                      .arg(kept.table, columns, kOwnedTable, key, set.join(QStringLiteral(", ")),
                                           changed.join(QStringLiteral(" OR "))));
                           if (quiet)
                               s.exec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(kept.table));
                           tx.commit();
                       });
    dropTempTable(s, kOwnedTable);
}


struct AddedCheck {
    QString procedure, table;
    AddedKeptCheck check;
};
using AddedChecks = std::vector<AddedCheck>;
AddedChecks &addedChecks()
{
    static AddedChecks checks;
    return checks;
}
} // namespace

KeptCounts RangedKeptCounts(const QString &table, const QStringList &columns, int keyColumns, const QString &rangeTable,
                            const QString &rangeKey, const decltype(KeptCounts::rangedRows) &rows, const QString &owner)
{
    return KeptCounts{table,    columns,  keyColumns, rows([](const QString &) { return QStringLiteral("1 = 1"); }),
                      owner,    rangeTable, rangeKey, rows};
}

void ForEachKeyRange(DbSession &s, const QString &table, const QString &key, qint64 rows,
                     const std::function<void(const QVariant &first, const QVariant &last)> &fn)
{
    QVariant first = s.scalar(QStringLiteral("SELECT min(%1) FROM %2").arg(key, table));
    while (!first.isNull()) {
        QVariant last = s.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? ORDER BY %1 LIMIT 1 OFFSET ?")
                                     .arg(key, table),
                                 {first, rows - 1});
        if (last.isNull())
            last = s.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(key, table));
        fn(first, last);
        first = s.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ? ORDER BY %1 LIMIT 1").arg(key, table), {last});
    }
}

qint64 CheckKeptCounts(DbSession &s, const KeptCounts &kept, const KeptCheck &how)
{
    const QString stampName = QStringLiteral("KeptCountCheck ") + kept.table;
    for (;;) {
        const qint64 stamp = findErrors(s, kept, how, stampName);
        const qint64 wrong = s.scalar(QStringLiteral("SELECT count(*) FROM ") + kDiffTable).toLongLong();
        if (wrong > 0 && !kept.owner.isEmpty())
            recountOwnedRows(s, kept, how);
        else if (wrong > 0 && !addErrors(s, kept, how, stampName, stamp))
            continue; // found again from a moment after the other check's repair
        dropTempTable(s, kDiffTable);
        AnalyzeRewrittenTable(s, kept.table, wrong);
        return wrong;
    }
}

void AnalyzeRewrittenTable(DbSession &s, const QString &table, qint64 rowsWritten)
{
    if (rowsWritten <= 1000)
        return;
    if (rowsWritten * 10 > s.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong()) {
        DbTransaction tx(s, DbTransaction::Kind::Repair); // SQLite writes its statistics under the write lock
        s.exec(QStringLiteral("ANALYZE ") + table);
        tx.commit();
    }
}

QString KeptCountStep(const QString &table, const QString &keyColumns, const QString &keyValues, int step)
{
    return QStringLiteral("INSERT INTO %1 (%2, CNT) VALUES (%3, %4) ON CONFLICT (%2) DO UPDATE SET CNT = CNT + %4")
        .arg(table, keyColumns, keyValues, QString::number(step));
}

void KeptCountsRewritten(DbSession &s, const QString &table)
{
    DbNextNumber(s, QStringLiteral("KeptCountCheck ") + table, [] { return qint64(0); });
}

void RefillKeptCounts(DbSession &s, const KeptCounts &kept)
{
    DbTransaction tx(s);
    s.exec(QStringLiteral("DELETE FROM ") + kept.table);
    s.exec(QStringLiteral("INSERT INTO %1 (%2) ").arg(kept.table, kept.columns.join(QStringLiteral(", ")))
           + kept.realRows);
    KeptCountsRewritten(s, kept.table);
    tx.commit();
}

void AddKeptCountCheck(const QString &procedure, const QString &table, const AddedKeptCheck &check)
{
    AddedChecks &checks = addedChecks();
    const auto same = std::find_if(checks.begin(), checks.end(),
                                   [&](const AddedCheck &c) { return c.procedure == procedure && c.table == table; });
    if (same != checks.end())
        same->check = check;
    else
        checks.push_back({procedure, table, check});
}

qint64 RunAddedKeptCountChecks(DbSession &s, const QString &procedure, const KeptCheck &how)
{
    qint64 wrong = 0;
    for (const AddedCheck &c : addedChecks())
        if (c.procedure == procedure)
            wrong += c.check(s, how);
    return wrong;
}

void CreateStatementCountTriggers(DbSession &s, const QString &prefix, const QString &table, const KeptCounts &kept,
                                  const std::function<QString(const QString &rows, int sign)> &delta)
{
    const QString keys = kept.columns.mid(0, kept.keyColumns).join(QStringLiteral(", "));
    const QString count = kept.columns.at(kept.keyColumns);
    QStringList named;
    for (int i = 0; i < kept.keyColumns; ++i)
        named << QStringLiteral("K%1").arg(i);
    const QString aliases = named.join(QStringLiteral(", "));
    struct Event {
        const char *suffix, *event, *tables;
        QStringList deltas;
    };
    const Event events[] = {
        {"I", "INSERT", "NEW TABLE AS NewRows", {delta(QStringLiteral("NewRows"), 1)}},
        {"D", "DELETE", "OLD TABLE AS OldRows", {delta(QStringLiteral("OldRows"), -1)}},
        {"U", "UPDATE", "OLD TABLE AS OldRows NEW TABLE AS NewRows",
         {delta(QStringLiteral("OldRows"), -1), delta(QStringLiteral("NewRows"), 1)}},
    };
    for (const Event &e : events) {
        const QString name = prefix + QLatin1Char('_') + QLatin1String(e.suffix);
        s.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1_Fn() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                              "INSERT INTO %2 AS K (%3, %4) SELECT %5, sum(N) FROM (%6) X (%5, N) GROUP BY %5 "
                              "HAVING sum(N) <> 0 ORDER BY %5 ON CONFLICT (%3) DO UPDATE SET %4 = K.%4 + EXCLUDED.%4; "
                              "RETURN NULL; END $body$")
                   .arg(name, kept.table, keys, count, aliases, e.deltas.join(QStringLiteral(" UNION ALL "))));
        s.exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 REFERENCING %4 FOR EACH STATEMENT EXECUTE FUNCTION %1_Fn()")
                   .arg(name, QLatin1String(e.event), table, QLatin1String(e.tables)));
    }
}
