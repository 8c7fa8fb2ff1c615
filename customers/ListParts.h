#pragma once

#include "ListMessaging.h"

#include <QString>

class ListScreen;
class SpreadGrid;

// What the customer and company lists share.

// BtnFunc above the shared ones, in both lists.
struct ListExtraButton {
    enum : int { Sms = 6, Mail = 7, View = 9 };
};

// Buttons 문자발송 and 메일발송 (right E, then the list's rows to the SMS
// sender or the mail window) and 보기설정 (right U, then the column view of
// mode viewMode).
void HandleListExtraButton(ListScreen *list, int index, const QString &screenCode, int viewMode,
                           const ListMessagingColumns &columns);
// Colours column col of every row whose trimmed text is magentaText
// (0xFF00FF) or greenText (0x00FF00).
void ColourStatusColumn(SpreadGrid *grid, int col, const QString &magentaText, const QString &greenText);
