/*
 * Button handling and status-column colouring shared by the customer and company lists, both
 * working on a ListScreen's SpreadGrid.
 */
#include "ListParts.h"

#include "AppState.h"
#include "ListScreen.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "dlgUpdateView.h"

#include <QPushButton>

void HandleListExtraButton(ListScreen *list, int index, const QString &screenCode, int viewMode,
                           const ListMessagingColumns &columns)
{
    switch (index) {
    case ListExtraButton::Sms: ListSendSms(list->fpSpread, screenCode, columns); break;
    case ListExtraButton::Mail: ListSendMail(list->fpSpread, screenCode, columns); break;
    // The column view opens only with update rights; any index not in the switch does nothing
    // here.
    case ListExtraButton::View:
        if (CanUpdate(screenCode))
            ShowColumnView(viewMode);
        break;
    default: break;
    }
}

// A col past MaxCols does nothing. Rows run 1..MaxRows, magenta is tested first, and rows matching
// neither text keep their colour.
void ColourStatusColumn(SpreadGrid *grid, int col, const QString &magentaText, const QString &greenText)
{
    if (col > grid->MaxCols())
        return;
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        const QString t = grid->Text(col, r).trimmed();
        if (t == magentaText)
            SetSpreadCellColor(grid, col, r, 0, 0xFF00FF);
        else if (t == greenText)
            SetSpreadCellColor(grid, col, r, 0, 0x00FF00);
    }
}
