#include "KeptCounts.h"

#include "Db.h"

#include <QHash>

#include <algorithm>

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
