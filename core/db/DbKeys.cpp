/*
 * Hands out numbers from KeyCounter rows inside a transaction, makes zero-padded text keys from
 * them, and seeds a counter from the highest key already in a table. The same-name check passes
 * between procedure and editor through kSameNameParam.
 */
#include "DbKeys.h"

#include "Db.h"

qint64 DbNextNumber(DbSession &s, const QString &counter, const std::function<qint64()> &highestUsed)
{
    DbTransaction tx(s);
    // highestUsed is called only when the row is missing. If another session inserts first, ON
    // CONFLICT DO NOTHING keeps its seed.
    if (!s.scalar(QStringLiteral("SELECT LastValue FROM KeyCounter WHERE KeyName = ?"), {counter}).isValid())
        s.exec(QStringLiteral("INSERT INTO KeyCounter (KeyName, LastValue) VALUES (?, ?) "
                              "ON CONFLICT (KeyName) DO NOTHING"),
               {counter, highestUsed()});
    // The update takes the row's lock until the save commits, so two sessions
    // never read the same value.
    const QVariant next = s.scalar(
        QStringLiteral("UPDATE KeyCounter SET LastValue = LastValue + 1 WHERE KeyName = ? RETURNING LastValue"),
        {counter});
    // No row was updated, so the counter is missing; the commit below is never reached.
    if (!next.isValid())
        throw DbException(DbErr::Command, QStringLiteral("%1 : 번호 카운터를 찾을 수 없습니다.").arg(counter));
    tx.commit();
    return next.toLongLong();
}

bool NameTakenMeanwhile(ProcArgs &args, const std::function<bool()> &taken)
{
    // Checks only when the parameter is present and reads "0" after trimming.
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

QString DbNextKey(DbSession &s, const QString &counter, const QString &prefix, int digits,
                  const std::function<qint64()> &highestUsed, const QString &exhaustedText)
{
    const qint64 n = DbNextNumber(s, counter, highestUsed);
    const QString number = QString::number(n);
    // With prefix "A" and digits 3, n = 7 gives "A007", while n = 1000 has four characters and
    // raises exhaustedText.
    if (number.size() > digits)
        RaiseError(exhaustedText);
    return prefix + number.rightJustified(digits, QLatin1Char('0'));
}

qint64 HighestKeyNumber(DbSession &s, const QString &table, const QString &column, const QString &prefix,
                        int digits)
{
    // For "A" and 3 digits the range is "A000" to "A999". The length filter also drops keys such
    // as "A12", which compares inside that range.
    const QString low = prefix + QString(digits, QLatin1Char('0'));
    const QString high = prefix + QString(digits, QLatin1Char('9'));
    const QVariant last = s.scalar(QStringLiteral("SELECT max(%2) FROM %1 WHERE %2 >= ? AND %2 <= ? AND length(%2) = ?")
                                       .arg(table, column),
                                   {low, high, int(prefix.size() + digits)});
    if (!last.isValid() || last.isNull())
        return 0;
    bool ok = false;
    // Strips the prefix: "A042" gives 42.
    const qint64 n = last.toString().mid(prefix.size()).toLongLong(&ok);
    if (!ok)
        throw DbException(DbErr::Command, QStringLiteral("Key '%1' of %2 is not numbered.").arg(last.toString(), table));
    return n;
}
