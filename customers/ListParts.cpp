#include "ListParts.h"

#include "AppState.h"
#include "ListScreen.h"
#include "PickerDialog.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateView.h"

#include <QPointer>
#include <QPushButton>

namespace {
constexpr int kSmsButton = 6;
constexpr int kMailButton = 7;
constexpr int kViewButton = 9;

EditDialog *loadFresh(const QString &name)
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.unload(name);
    return qobject_cast<EditDialog *>(registry.load(name));
}
} // namespace

void HandleListExtraButton(int index, const QString &screenCode, int viewMode)
{
    switch (index) {
    case kSmsButton:
    case kMailButton:
        // The hand-offs arrive with messaging; until then the right check is all.
        CanUseEtcService(screenCode);
        break;
    case kViewButton:
        if (CanUpdate(screenCode))
            ShowColumnView(viewMode);
        break;
    default: break;
    }
}

void DisableMessagingButtons(ListScreen *list)
{
    for (int i : {kSmsButton, kMailButton})
        if (QPushButton *b = list->BtnFunc[size_t(i)]) {
            b->setEnabled(false);
            b->setToolTip(QStringLiteral("문자/메일 발송은 아직 사용할 수 없습니다."));
        }
}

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

void OpenNewRecord(const QString &name)
{
    if (EditDialog *d = loadFresh(name)) {
        d->pboolAdd = true;
        d->exec(); // unloads itself: the registry's instances delete on close
    }
}

void OpenRecord(const QString &name, const QString &title, const QString &key,
                const std::function<void(EditDialog *, const QString &)> &load)
{
    QPointer<EditDialog> d = loadFresh(name);
    if (!d)
        return;
    d->setWindowTitle(title);
    d->pboolAdd = false;
    load(d, key);
    if (d)
        WindowRegistry::instance().unload(name);
}
