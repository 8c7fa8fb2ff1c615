#pragma once

#include <QString>
#include <QVariant>

class Recordset;

// The ROW_VERSION a record had when its edit dialog loaded it (Null when
// the row has none).
QVariant LoadedRowVersion(const Recordset &row);

// Before the save of an edited record: when the row's ROW_VERSION is no
// longer the one loaded (another workstation saved it meanwhile), asks
// "다른 사용자가 먼저 수정하였습니다. 저장하시겠습니까?" titled title. False
// when the user answers No or the row could not be read (its failure has
// been reported): nothing is saved, the dialog stays. On Yes version
// becomes the stored one, so the save overwrites that change.
// Table and key column come from code.
bool ConfirmOverwrite(const QString &table, const QString &keyColumn, const QString &key, QVariant &version,
                      const QString &title);
