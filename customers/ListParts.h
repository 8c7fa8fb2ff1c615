#pragma once

#include "ListMessaging.h"

#include <QString>

#include <functional>

class EditDialog;
class ListScreen;
class SpreadGrid;

// What the customer and company lists share.

// Buttons 6 문자발송 and 7 메일발송 (right E, then the list's rows to the SMS
// sender or the mail window) and 9 보기설정 (right U, then the column view of
// mode viewMode).
void HandleListExtraButton(ListScreen *list, int index, const QString &screenCode, int viewMode,
                           const ListMessagingColumns &columns);
// Colours column col of every row whose trimmed text is magentaText
// (0xFF00FF) or greenText (0x00FF00).
void ColourStatusColumn(SpreadGrid *grid, int col, const QString &magentaText, const QString &greenText);

// A fresh instance of the edit dialog `name` for a new record, shown modally.
void OpenNewRecord(const QString &name);
// A fresh instance titled `title` for the record key: load runs its loader,
// which shows it; a dialog left unshown is unloaded.
void OpenRecord(const QString &name, const QString &title, const QString &key,
                const std::function<void(EditDialog *, const QString &)> &load);
