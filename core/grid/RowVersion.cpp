/*
 * Optimistic check of a row's ROW_VERSION around an edit: LoadedRowVersion captures the value at
 * load, and ConfirmOverwrite rereads it just before the save.
 */
#include "RowVersion.h"

#include "Db.h"
#include "MsgBox.h"

QVariant LoadedRowVersion(const Recordset &row)
{
    return row.HasField(QStringLiteral("ROW_VERSION")) && !row.Eof() ? row.Value(QStringLiteral("ROW_VERSION"))
                                                                      : QVariant();
}

bool ConfirmOverwrite(const QString &table, const QString &keyColumn, const QString &key, QVariant &version,
                      const QString &title)
{
    // A row without a version, invalid or Null, is saved unchecked.
    if (!version.isValid() || version.isNull())
        return true;
    // A failure here has shown its box and ends the save: one box per save.
    if (!DbOpen() && !DbOpen())
        return false;
    // The key is trimmed before it is bound, so padded keys still match.
    const bool read = DbOpenRecordset(QStringLiteral("SELECT ROW_VERSION FROM %1 WHERE %2 = ?").arg(table, keyColumn),
                                      {key.trimmed()});
    const QVariant stored = read && DbRecordset.RecordCount() > 0 ? DbRecordset.Value(0) : QVariant();
    DbClose();
    if (!read)
        return false;
    // Versions compare as 64-bit integers; a key that matches no row reads as invalid and passes.
    if (!stored.isValid() || stored.toLongLong() == version.toLongLong())
        return true; // unchanged, or gone (the save says so)
    if (MsgBox(QStringLiteral("다른 사용자가 먼저 수정하였습니다. 저장하시겠습니까?"), MsgIcon::Question, MsgButtons::YesNo,
               title)
        != MsgAnswer::Yes)
        return false;
    version = stored;
    return true;
}
