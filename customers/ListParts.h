#pragma once

#include "ListMessaging.h"

#include <QString>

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
