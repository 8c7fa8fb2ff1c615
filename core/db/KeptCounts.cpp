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
