/*
 * Base for modal lookup dialogs that list search results in fpSpread and end with a choice code
 * the caller reads. Subclasses wire a search box, buttons and grid through WireLookup,
 * SetupSearchBox and ChooseOnGrid. Each ending path (Choose, ChooseSaved, Cancel, reject) sets
 * m_choice before closing, and DoModal returns it. BindSpread fills the grid from a Recordset up
 * to kPickerRowLimit and shows LimitLine when rows were cut. RunPicker loads a registered picker,
 * runs it, hands the chosen row to a callback and unloads the dialog.
 */
#include "PickerDialog.h"
#include "ActionGuard.h"

#include "AppState.h"
#include "Db.h"
#include "Input.h"
#include "ListPaging.h"
#include "MsgBox.h"
#include "ProcSupport.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {
// Caret to the end on entry, trimmed text on leaving.
class SearchBoxFilter : public QObject {
public:
    // Parented to the box, so the filter is destroyed together with the box it watches.
    explicit SearchBoxFilter(QLineEdit *box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The caret move is queued so it runs after the line edit's own focus-in handling; run
        // directly, a selection made there would survive it.
        if (event->type() == QEvent::FocusIn) {
            // After the box's own focus handling, which may select the text.
            QMetaObject::invokeMethod(
                m_box,
                [box = m_box] {
                    box->deselect();
                    box->end(false);
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // Popup focus changes, such as a context menu opening, are skipped, so the text is not
            // rewritten while the box only loses focus briefly.
            const QString trimmed = m_box->text().trimmed();
            // The text is set back only when trimming changed it, so an already trimmed value
            // emits no text change.
            if (trimmed != m_box->text())
                m_box->setText(trimmed);
        }
        // The event is never consumed: the box still handles every focus change itself.
        return false;
    }

private:
    QLineEdit *m_box;
};
} // namespace

PickerDialog::PickerDialog(QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
}

int PickerDialog::DoModal()
{
    // Starts as cancelled, so a close that bypasses Choose, ChooseSaved and Cancel still returns
    // 1.
    m_choice = 1;
    // The caller reads the grid after DoModal and unloads the dialog itself;
    // exec() would delete a registry-loaded instance on its way out.
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    exec();
    // The caller's delete-on-close setting comes back for the unload that follows.
    setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    return m_choice;
}

void PickerDialog::ChooseOnGrid(SpreadGrid *grid, std::function<void()> choose, std::function<bool(int)> skipCol)
{
    connect(grid, &SpreadGrid::cellDoubleClicked, this, Guarded(this, [grid, choose, skipCol](int col, int row) {
                // Row 0 is the header, so only data rows choose; an empty grid or a skipped column
                // leaves the double-click to other handlers.
                if (row > 0 && grid->MaxRows() > 0 && !(skipCol && skipCol(col)))
                    choose();
            }));
    OnKeyPress(grid, [this, grid, choose](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter)
            return;
        keyAscii = 0;
        const ActionGuard guard(this);
        // Enter does nothing when no row is active (ActiveRow 0) or when the guard refuses.
        if (guard && grid->ActiveRow() >= 1)
            RunAction(choose);
    });
}

void PickerDialog::FocusOnOpening(QWidget *searchBox)
{
    if (fpSpread->MaxRows() > 0)
        fpSpread->setFocus();
    else
        searchBox->setFocus();
}

void PickerDialog::Choose()
{
    // Example: 5 rows with row 2 active give 0 and the dialog is accepted; an empty grid or no
    // active row gives 1 and it is rejected.
    m_choice = (fpSpread && fpSpread->MaxRows() > 0 && fpSpread->ActiveRow() > 0) ? 0 : 1;
    hide();
    done(m_choice == 0 ? Accepted : Rejected);
}

void PickerDialog::ChooseSaved()
{
    m_choice = 0;
    hide();
    done(Accepted);
}

void PickerDialog::Cancel()
{
    m_choice = 1;
    hide();
    done(Rejected);
}

void PickerDialog::reject()
{
    m_choice = 1;
    QDialog::reject();
}

void PickerDialog::keyPressEvent(QKeyEvent *event)
{
    // While BusyFlag is set, F2 and Esc are eaten here; passed on, Esc would reach QDialog and
    // close the dialog mid-operation.
    if (BusyFlag != 0 && (event->key() == Qt::Key_F2 || event->key() == Qt::Key_Escape)) {
        event->accept();
        return;
    }
    // Every other key, Enter included, keeps QDialog's handling.
    if (event->key() != Qt::Key_F2 && event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    const ActionGuard guard(this);
    if (!guard)
        return;
    RunAction([this, key = event->key()] {
        if (key == Qt::Key_F2)
            Choose();
        else
            Cancel();
    });
}

void PickerDialog::SetupSearchBox(QLineEdit *box, QWidget *panel, std::function<void()> search)
{
    InstallFocusColour(box, panel);
    // Owned by the box through its QObject parent; no other pointer to it is kept.
    new SearchBoxFilter(box);
    OnKeyPress(box, [box, search = std::move(search)](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter)
            return;
        keyAscii = 0;
        // The guard is taken on the box's window, since this static method has no dialog of its
        // own.
        const ActionGuard guard(box->window());
        if (guard && search)
            RunAction(search);
    });
}

void PickerDialog::BindSpread(const Recordset &rows)
{
    if (!fpSpread)
        return;
    // Example: with a limit of 100 and 150 records, more is true, the grid gets 100 rows and
    // LimitLine shows; with 80 records it gets 80 rows and LimitLine is hidden.
    const bool more = rows.RecordCount() > kPickerRowLimit;
    showLimitLine(more);
    fpSpread->SetMaxRows(0);
    fpSpread->SetRedraw(false);
    fpSpread->SetMaxRows(std::min(rows.RecordCount(), kPickerRowLimit));
    // Fields beyond the grid's columns are dropped, and columns beyond the fields are not written.
    const int cols = std::min(fpSpread->MaxCols(), rows.FieldCount());
    int r = 0;
    for (const QVariantList &record : rows.Rows()) {
        if (r == kPickerRowLimit)
            break;
        ++r;
        for (int c = 1; c <= cols; ++c) {
            const QVariant &v = record.at(c - 1);
            // Grid columns and rows count from 1, record fields from 0, hence c - 1.
            fpSpread->SetText(c, r, v.isValid() ? v.toString() : QString());
        }
    }
    fpSpread->SetRedraw(true);
    // The first row becomes active only when something was filled, so an empty result leaves no
    // active row.
    if (r > 0)
        fpSpread->SetActiveRow(1);
}

void PickerDialog::showLimitLine(bool on)
{
    // Hiding a line that was never made creates nothing; the label is built on the first call that
    // shows it.
    if (!on && !LimitLine)
        return;
    if (!LimitLine) {
        LimitLine = new QLabel(kPickerLimitText.arg(kPickerRowLimit), this);
        LimitLine->setObjectName(QStringLiteral("LimitLine"));
        LimitLine->setStyleSheet(QStringLiteral("QLabel { color: rgb(192, 0, 0); padding: 2px; }"));
        // Under the grid, in whatever box holds it.
        QWidget *holder = fpSpread->parentWidget();
        // Needs fpSpread set. When the grid sits in a box layout, the label goes right after it;
        // otherwise it is appended to the dialog's own box layout, and with neither it stays an
        // unplaced child.
        auto *box = holder ? qobject_cast<QBoxLayout *>(holder->layout()) : nullptr;
        if (box && box->indexOf(fpSpread) >= 0)
            box->insertWidget(box->indexOf(fpSpread) + 1, LimitLine);
        else if (auto *own = qobject_cast<QBoxLayout *>(layout()))
            own->addWidget(LimitLine);
    }
    LimitLine->setVisible(on);
}

void PickerDialog::WireLookup(QLineEdit *box, QWidget *panel, QPushButton *searchButton, QPushButton *choose,
                              QPushButton *close, SpreadGrid *grid, const std::function<void()> &search)
{
    SetupSearchBox(box, panel, search);
    connect(searchButton, &QPushButton::clicked, this, Guarded(this, search));
    // The choose and close buttons go through ChooseOrCancel, like the grid, so BusyFlag blocks
    // them too.
    connect(choose, &QPushButton::clicked, this, Guarded(this, [this] { ChooseOrCancel(0); }));
    connect(close, &QPushButton::clicked, this, Guarded(this, [this] { ChooseOrCancel(1); }));
    ChooseOnGrid(grid, [this] { ChooseOrCancel(0); });
}

void PickerDialog::ChooseOrCancel(int index)
{
    if (BusyFlag != 0)
        return;
    if (index == 0)
        Choose();
    else
        Cancel();
}

void PickerDialog::RunLookupSearch(const std::function<bool()> &search)
{
    SetMousePointer(MousePointer::Hourglass);
    // DbClose follows only a search that returned true; the pointer is reset either way.
    if (DbOpen() && search())
        DbClose();
    SetMousePointer(MousePointer::Default);
}

void PickerDialog::SetRowHeaderWidth(SpreadGrid *grid, double chars)
{
    if (!grid)
        return;
    // Example: 3.5 characters at a '0' advance of 7.0 px give qRound(24.5) = 25 px; the max keeps
    // the width at 1 px or more.
    const double charWidth = QFontMetricsF(grid->font()).horizontalAdvance(QLatin1Char('0'));
    grid->verticalHeader()->setFixedWidth(std::max(1, qRound(chars * charWidth)));
}

void RunPicker(QWidget *host, const QString &name, const std::function<void(PickerDialog *)> &prepare,
               const std::function<void(SpreadGrid *, int)> &done)
{
    if (host)
        host->setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    // The QPointer turns null if the picker is destroyed while it is open, which the grid lookup
    // below relies on.
    if (QPointer<PickerDialog> picker = qobject_cast<PickerDialog *>(registry.load(name))) {
        if (prepare)
            prepare(picker);
        const int result = picker->DoModal();
        SpreadGrid *grid = picker ? picker->fpSpread : nullptr;
        // Traced: result 0 with rows and row 4 active gives (grid, 4); result 0 with no rows gives
        // (nullptr, -1); result 1 gives (nullptr, 0).
        const bool rows = result == 0 && grid && grid->MaxRows() > 0;
        done(rows ? grid : nullptr, rows ? grid->ActiveRow() : result == 0 ? -1 : 0);
    }
    if (host)
        host->unsetCursor();
    // Unloaded even when the load produced no picker, and only after the cursor is restored.
    registry.unload(name);
}
