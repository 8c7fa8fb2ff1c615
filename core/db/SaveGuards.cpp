/*
 * Helpers for saves that run while other workstations write. They build a row-version condition
 * from @ROW_VERSION, tell a changed row from a missing one after an edit matched nothing, turn a
 * unique-index refusal into the procedure's message, and return the session dialect's lock
 * clauses.
 */
#include "SaveGuards.h"

#include "Db.h"
#include "ProcValues.h"

RowVersionCheck RowVersionCondition(const ProcArgs &args)
{
    // Without @ROW_VERSION, or with it Null or blank, the condition is empty and the edit matches
    // on its key alone; a non-number makes ArgInt throw CantConvert.
    if (!args.has(QStringLiteral("@ROW_VERSION")))
        return {};
    const QVariant v = ArgInt(args.value(QStringLiteral("@ROW_VERSION")), QStringLiteral("@ROW_VERSION"));
    if (v.isNull())
        return {};
    return {QStringLiteral(" AND ROW_VERSION = ?"), {v}};
}

void RaiseNotUpdated(DbSession &s, const QString &table, const QString &keyColumn, const QVariant &key,
                     const QString &missingText)
{
    // Runs after an edit matched no row: any row still having the key means only the version
    // differed.
    if (s.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}).isValid())
        RaiseError(kRowChangedText);
    RaiseError(missingText);
}

int ExecUnique(DbSession &s, const QString &sql, const QVariantList &binds, const QString &index,
               const QString &message)
{
    try {
        return s.exec(sql, binds);
    } catch (const DbException &e) {
        // Both engines name the index: PostgreSQL in lower case.
        if (e.error().number == DbErr::Integrity && e.error().detail.contains(index, Qt::CaseInsensitive))
            RaiseError(message);
        // Any other failure, including an integrity error that names a different index, is
        // rethrown unchanged.
        throw;
    }
}

QString ForUpdate(const DbSession &s)
{
    return s.dialect().forUpdate();
}

QString ForKeyShare(const DbSession &s)
{
    return s.dialect().forKeyShare();
}

QString ForNoKeyUpdate(const DbSession &s)
{
    return s.dialect().forNoKeyUpdate();
}

QString ForShare(const DbSession &s)
{
    return s.dialect().forShare();
}
