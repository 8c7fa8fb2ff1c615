#include "KeptCounts.h"

#include "Db.h"
#include "SaveGuards.h"

#include <QHash>

#include <algorithm>

namespace {
// A kept row with an owner made right again, in the saves' lock order: the
// owner's row, then the kept row (whose triggers then find the owner held).
void rewriteOwnedRow(DbSession &s, const KeptCounts &kept, const QStringList &key)
{
    const QStringList keys = kept.columns.mid(0, kept.keyColumns);
    const QStringList counts = kept.columns.mid(kept.keyColumns);
    const QString match = keys.join(QStringLiteral(" = ? AND ")) + QStringLiteral(" = ?");
    const QVariantList at(key.begin(), key.end());
    // A row of nothing but zeros counts as no row.
    const auto countsIn = [&](const Recordset &r) {
        QVariantList out;
        if (r.RecordCount() > 0)
            for (int i = 0; i < counts.size(); ++i)
                out << r.Value(i).toLongLong();
        if (std::all_of(out.begin(), out.end(), [](const QVariant &n) { return n.toLongLong() == 0; }))
            out.clear();
        return out;
    };
    DbTransaction tx(s);
    s.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(kept.owner, match) + ForNoKeyUpdate(s), at);
    const QString countList = counts.join(QStringLiteral(", "));
    const Recordset storedRow = s.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(countList, kept.table, match), at);
    const bool present = storedRow.RecordCount() > 0;
    const QVariantList stored = countsIn(storedRow);
    const QVariantList real = countsIn(s.query(QStringLiteral("WITH R (%1) AS (%2) SELECT %3 FROM R WHERE %4")
                                                   .arg(kept.columns.join(QStringLiteral(", ")), kept.realRows,
                                                        countList, match),
                                               at));
    if (real.isEmpty() && present)
        s.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(kept.table, match), at);
    else if (!real.isEmpty() && present && real != stored)
        s.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                   .arg(kept.table, counts.join(QStringLiteral(" = ?, ")), match),
               real + at);
    else if (!real.isEmpty() && !present)
        s.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(kept.table, kept.columns.join(QStringLiteral(", ")),
                        QStringList(kept.columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
               at + real);
    tx.commit();
}
} // namespace

qint64 CheckKeptCounts(DbSession &s, const KeptCounts &kept)
{
    DbTransaction tx(s);
    // Writers add to the kept rows in their own transactions: the lock waits
    // for those under way and holds back new ones until the recount is in.
    if (const QString lock = s.dialect().lockTable(kept.table, Dialect::TableLock::Writers); !lock.isEmpty())
        s.exec(lock);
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
    QList<QStringList> wrong;
    for (auto it = real.begin(); it != real.end(); ++it)
        if (stored.value(it.key()) != it.value())
            wrong << it.key();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (!real.contains(it.key()))
            wrong << it.key();
    if (!wrong.isEmpty() && kept.owner.isEmpty()) {
        s.exec(QStringLiteral("DELETE FROM %1").arg(kept.table));
        s.exec(QStringLiteral("INSERT INTO %1 (%2) ").arg(kept.table, columns) + kept.realRows);
    }
    tx.commit();
    if (!kept.owner.isEmpty()) {
        // The owners in key order, each after the lock on the kept table is
        // gone: its saves take the owner first.
        std::sort(wrong.begin(), wrong.end());
        for (const QStringList &key : wrong)
            rewriteOwnedRow(s, kept, key);
    }
    return wrong.size();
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
