/*
 * Builds the modal print preview window for a spreadsheet grid and ties it to the print setup
 * dialog and the printer. Stored margins and print options are copied into the grid's print
 * settings when a grid is set. The preview widget then lays out pages from those settings, and
 * this window keeps the "page x of y" line up to date as the user moves through pages. The print
 * setup dialog calls back into SetPreviewPrintSetup to replace the settings, and printing goes
 * through a replaceable dialog runner. A busy flag blocks the buttons and the zoom menu while work
 * is running.
 */
#include "frmSpreadPrint.h"

#include "AppState.h"
#include "Db.h"
#include "Input.h"
#include "SpreadGrid.h"
#include "SpreadPreview.h"
#include "SpreadPrinter.h"
#include "WindowRegistry.h"
#include "dlgPrintSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// The run-time failure number of a printer that cannot print.
constexpr quint32 kPrinterError = 482;

// One entry of the zoom menu: its caption, the preview's view kind, a percentage used only by
// Percentage, and pages across and down used only by MultiplePages.
struct ZoomChoice {
    const char *caption;
    SpreadPreview::ViewKind kind;
    int percent;
    int across;
    int down;
};

// The order here is the Zoom enum's order, so an enum value, a menu action's slot in mnuPopupItem
// and an index into this table all name the same choice.
const std::array<ZoomChoice, 14> kZoomChoices{{
    {"200%", SpreadPreview::Percentage, 200, 0, 0},
    {"150%", SpreadPreview::Percentage, 150, 0, 0},
    {"100%", SpreadPreview::Percentage, 100, 0, 0},
    {"75%", SpreadPreview::Percentage, 75, 0, 0},
    {"50%", SpreadPreview::Percentage, 50, 0, 0},
    {"25%", SpreadPreview::Percentage, 25, 0, 0},
    {"10%", SpreadPreview::Percentage, 10, 0, 0},
    {"폭 맞춤", SpreadPreview::PageWidth, 0, 0, 0},
    {"쪽 맞춤", SpreadPreview::PageHeight, 0, 0, 0},
    {"전체 보기", SpreadPreview::WholePage, 0, 0, 0},
    {"두쪽 보기", SpreadPreview::MultiplePages, 0, 2, 1},
    {"세쪽 보기", SpreadPreview::MultiplePages, 0, 3, 1},
    {"네쪽 보기", SpreadPreview::MultiplePages, 0, 2, 2},
    {"여섯쪽 보기", SpreadPreview::MultiplePages, 0, 3, 2},
}};

// Default runner: the platform print dialog, allowed to offer a page range from 1 to the preview's
// page count.
bool runSystemPrintDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    // An empty preview reports zero pages, and 1 is kept as the upper bound so the range stays
    // valid.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

// A function-local static starts as an empty function; BtnPrint_Click treats empty as "use the
// system dialog".
PrintDialogRunner &printDialogRunner()
{
    static PrintDialogRunner runner;
    return runner;
}

// A page number as the 16-bit conversion takes it: rounded half to even.
bool pageNumber(const QString &text, int &page)
{
    bool ok = false;
    // Text that does not parse gives ok false and is rejected. " 7 " parses as 7, "2.5" rounds to
    // 2, and "3.5" rounds to 4.
    const double value = std::nearbyint(text.trimmed().toDouble(&ok));
    // Values outside -32768..32767, such as "40000", are refused, so the caller leaves the range
    // settings unchanged.
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return false;
    page = int(value);
    return true;
}

} // namespace

void RegisterPrintWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerWindow(kSpreadPrintName, WindowKind::Modal, [] { return new frmSpreadPrint; });
    r.registerWindow(kPrintSetupName, WindowKind::Modal, [] { return new dlgPrintSetup; });
}

// If the registry's window is not a frmSpreadPrint, nothing is shown.
void ShowSpreadPrintPreview(SpreadGrid *grid)
{
    auto *preview = qobject_cast<frmSpreadPrint *>(WindowRegistry::instance().load(kSpreadPrintName));
    if (!preview)
        return;
    // Month 0 selects portrait at 100 %, and exec blocks until the preview is closed.
    preview->SetPreviewPrint(grid, 0);
    preview->exec();
}

QString PreviewPageText(int pageCount, int currentPage)
{
    return QStringLiteral("미리보기 : %1 페이지 중 %2 페이지 ").arg(pageCount).arg(currentPage);
}

void SetPrintDialogRunner(PrintDialogRunner runner)
{
    printDialogRunner() = std::move(runner);
}

// Order matters: buildLayout creates the widgets that connectControls wires, and Form_Load fills
// the rest of the zoom menu that the menu handler searches.
frmSpreadPrint::frmSpreadPrint(QWidget *parent)
    : QDialog(parent, Qt::Window)
{
    setObjectName(kSpreadPrintName);
    // The window deletes itself when closed, so each preview is used for one exec.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("인쇄미리보기"));
    setModal(true);
    buildLayout();
    connectControls();
    Form_Load();
}

frmSpreadPrint::~frmSpreadPrint() = default;

void frmSpreadPrint::buildLayout()
{
    Panel1 = new QFrame;
    Panel1->setFrameShape(QFrame::StyledPanel);
    BtnMovePage[PageMove::Next] = new QPushButton(QStringLiteral("다음(&N)"));
    BtnMovePage[PageMove::Previous] = new QPushButton(QStringLiteral("이전(&P)"));
    BtnZoom = new QToolButton;
    BtnZoom->setText(QStringLiteral("확대/축소"));
    BtnZoom->setPopupMode(QToolButton::InstantPopup);
    BtnZoom->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mnuPopup = new QMenu(this);
    // Only the first zoom action is made here; Form_Load adds the other thirteen in table order,
    // which keeps action slot and table index equal.
    mnuPopupItem[Zoom::Percent200] = mnuPopup->addAction(QString::fromUtf8(kZoomChoices[Zoom::Percent200].caption));
    BtnZoom->setMenu(mnuPopup);
    BtnPrint = new QPushButton(QStringLiteral("인쇄(&T)"));
    BtnSetup = new QPushButton(QStringLiteral("설정(&S)"));
    BtnExit = new QPushButton(QStringLiteral("종료(&C)"));
    // With auto-default off, pressing Enter does not click whichever of these buttons has focus.
    for (QPushButton *b : {BtnMovePage[PageMove::Next], BtnMovePage[PageMove::Previous], BtnPrint, BtnSetup, BtnExit})
        b->setAutoDefault(false);

    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(BtnMovePage[PageMove::Previous]);
    bar->addWidget(BtnMovePage[PageMove::Next]);
    bar->addWidget(BtnZoom);
    bar->addWidget(BtnPrint);
    bar->addWidget(BtnSetup);
    bar->addStretch(1);
    bar->addWidget(BtnExit);

    PLPageView = new QLabel;
    PLPageView->setFrameShape(QFrame::StyledPanel);
    PLPageView->setContentsMargins(6, 2, 6, 2);

    fpSpreadPreview = new SpreadPreview;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);
    outer->addWidget(Panel1);
    outer->addWidget(PLPageView);
    outer->addWidget(fpSpreadPreview, 1);
    resize(960, 720);
}

void frmSpreadPrint::connectControls()
{
    connect(BtnMovePage[PageMove::Next], &QPushButton::clicked, this, [this] { BtnMovePage_Click(PageMove::Next); });
    connect(BtnMovePage[PageMove::Previous], &QPushButton::clicked, this,
            [this] { BtnMovePage_Click(PageMove::Previous); });
    connect(BtnPrint, &QPushButton::clicked, this, &frmSpreadPrint::BtnPrint_Click);
    connect(BtnSetup, &QPushButton::clicked, this, &frmSpreadPrint::BtnSetup_Click);
    connect(BtnExit, &QPushButton::clicked, this, &frmSpreadPrint::BtnExit_Click);
    // Zoom picks are ignored while busy. The chosen action's slot in mnuPopupItem is its table
    // index; an action not in the array changes nothing.
    connect(mnuPopup, &QMenu::triggered, this, [this](QAction *action) {
        if (BusyFlag)
            return;
        const auto it = std::find(mnuPopupItem.begin(), mnuPopupItem.end(), action);
        if (it != mnuPopupItem.end())
            SetZoomChoice(int(it - mnuPopupItem.begin()));
    });
}

void frmSpreadPrint::Form_Load()
{
    SetBusyCursor(-1, this);
    // Starts at 1 because slot 0 was filled in buildLayout, and runs to the table's last entry,
    // 13.
    for (size_t i = Zoom::Percent200 + 1; i < kZoomChoices.size(); ++i)
        mnuPopupItem[i] = mnuPopup->addAction(QString::fromUtf8(kZoomChoices[i].caption));
    SetBusyCursor(0, this);
}

// The grid is kept through a QPointer, so a grid deleted later reads as null; a null grid leaves
// the settings, the zoom and the page line untouched.
void frmSpreadPrint::SetPreviewPrint(SpreadGrid *spd, int nMonth)
{
    PrintSpread = spd;
    if (!spd)
        return;
    // Settings that are missing or unusable take their defaults.
    SpreadPrintSettings s = SpreadPrintSettingsOf(spd);
    // Stored margins are in centimetres and the settings hold twips, so each one is scaled by
    // kTwipsPerCm.
    s.marginLeft = StoredMarginCm(PrintMargin::Left) * kTwipsPerCm;
    s.marginRight = StoredMarginCm(PrintMargin::Right) * kTwipsPerCm;
    s.marginTop = StoredMarginCm(PrintMargin::Top) * kTwipsPerCm;
    s.marginBottom = StoredMarginCm(PrintMargin::Bottom) * kTwipsPerCm;
    // Orientation 1 is portrait and 2 is landscape, which is how BtnPrint_Click maps it onto the
    // printer.
    s.orientation = 1;
    s.colHeaders = StoredOptionOn(PrintOption::ColHeaders);
    s.rowHeaders = StoredOptionOn(PrintOption::RowHeaders);
    s.border = StoredOptionOn(PrintOption::Border);
    s.dataOnly = StoredOptionOn(PrintOption::DataOnly);
    s.colour = StoredOptionOn(PrintOption::Colour);
    s.shadows = StoredOptionOn(PrintOption::Shadows);
    // Any non-zero month gives a landscape page fitted to the preview's width; zero gives portrait
    // at 100 %.
    if (nMonth != 0) {
        SetZoomChoice(Zoom::PageWidth);
        s.orientation = 2;
    } else {
        SetZoomChoice(Zoom::Percent100);
    }
    SetSpreadPrintSettings(spd, s);
    // The grid is handed to the preview only after the settings are stored, so the pages are laid
    // out with them, and the page line is written from that layout.
    fpSpreadPreview->setGrid(spd);
    writePageLine();
}

void frmSpreadPrint::SetPreviewPrintSetup()
{
    // Uses find, not load, so only a setup dialog already open is read; without one nothing
    // changes.
    auto *dlg = qobject_cast<dlgPrintSetup *>(WindowRegistry::instance().find(kPrintSetupName));
    if (!dlg)
        return;
    SetBusyCursor(-1, this);
    const auto finish = [this] { SetBusyCursor(0, this); };
    SpreadPrintSettings s = SpreadPrintSettingsOf(PrintSpread);
    std::array<double, 4> margins{};
    for (size_t i = 0; i < margins.size(); ++i) {
        bool ok = false;
        // Margins are read in the dialog's box order. One box that is not a number leaves every
        // setting as it was, clears the busy cursor and keeps the dialog open.
        margins[i] = dlg->Text1[i]->text().trimmed().toDouble(&ok) * kTwipsPerCm;
        if (!ok) {
            finish();
            return;
        }
    }
    s.marginLeft = margins[PrintMargin::Left];
    s.marginRight = margins[PrintMargin::Right];
    s.marginTop = margins[PrintMargin::Top];
    s.marginBottom = margins[PrintMargin::Bottom];
    // Orientation 1 when portrait is checked, otherwise 2 (landscape).
    s.orientation = dlg->porientation[dlgPrintSetup::Orientation::Portrait]->isChecked() ? 1 : 2;
    const auto on = [dlg](int check) { return dlg->Check1[size_t(check)]->checkState() != Qt::Unchecked; };
    s.colHeaders = on(PrintCheck::ColHeaders);
    s.rowHeaders = on(PrintCheck::RowHeaders);
    s.border = on(PrintCheck::Border);
    s.colour = on(PrintCheck::Colour);
    // Grid lines are switched on whatever the dialog shows.
    s.gridLines = true;
    s.shadows = on(PrintCheck::Shadows);
    s.dataOnly = on(PrintCheck::DataOnly);
    // Margins and options are stored before the range is read. If the page numbers then fail to
    // parse, these stay applied while the range keeps its old value.
    SetSpreadPrintSettings(PrintSpread, s);

    // Exactly one range button is expected to be checked; anything other than all, block or
    // current page is treated as a page range.
    if (dlg->Option1[dlgPrintSetup::Range::All]->isChecked()) {
        s.range = SpreadPrintRange::All;
    } else if (dlg->Option1[dlgPrintSetup::Range::Block]->isChecked()) {
        // Fills the block bounds in s from the grid's current selection before the range kind is
        // set to Block.
        TakeSelectedBlock(PrintSpread, s);
        s.range = SpreadPrintRange::Block;
    } else if (dlg->Option1[dlgPrintSetup::Range::CurrentPage]->isChecked()) {
        s.range = SpreadPrintRange::CurrentPage;
    } else {
        // Both page boxes must pass pageNumber, for example "1" and "3"; otherwise the early
        // return keeps the dialog open with the range unchanged.
        if (!pageNumber(dlg->TxtRange[dlgPrintSetup::PageBox::From]->text(), s.pageFrom) ||
            !pageNumber(dlg->TxtRange[dlgPrintSetup::PageBox::To]->text(), s.pageTo)) {
            finish();
            return;
        }
        s.range = SpreadPrintRange::Pages;
    }
    SetSpreadPrintSettings(PrintSpread, s);
    // Setting the grid again makes the preview lay its pages out anew from the new settings. The
    // dialog is closed only after a full success.
    fpSpreadPreview->setGrid(PrintSpread);
    dlg->close();
    finish();
    // The count changes with the settings; a stale line would misstate it.
    writePageLine();
}

// Steps by the number of pages the view shows. For example, with 6 pages, one page per view and
// page 5 shown, Next goes to 6; since 6 ≥ 6 − 1 + 1, Next is disabled and Previous enabled. Going
// Previous from page 2 reaches 1 and disables Previous.
void frmSpreadPrint::BtnMovePage_Click(int index)
{
    if (BusyFlag)
        return;
    const int step = fpSpreadPreview->pagesShown();
    const int count = fpSpreadPreview->pageCount();
    if (index == PageMove::Previous) {
        if (fpSpreadPreview->currentPage() >= 2)
            fpSpreadPreview->setCurrentPage(fpSpreadPreview->currentPage() - step);
        // Each direction only re-enables the opposite button when it reaches its own end.
        if (fpSpreadPreview->currentPage() == 1) {
            BtnMovePage[PageMove::Previous]->setEnabled(false);
            BtnMovePage[PageMove::Next]->setEnabled(true);
        }
    } else {
        if (fpSpreadPreview->currentPage() < count)
            fpSpreadPreview->setCurrentPage(fpSpreadPreview->currentPage() + step);
        if (fpSpreadPreview->currentPage() >= count - step + 1) {
            BtnMovePage[PageMove::Next]->setEnabled(false);
            BtnMovePage[PageMove::Previous]->setEnabled(true);
        }
    }
    writePageLine();
}

void frmSpreadPrint::BtnPrint_Click()
{
    // With no grid, or a deleted one, printing does nothing.
    if (BusyFlag || !PrintSpread)
        return;
    SetBusyCursor(-1, this);
    const SpreadPrintSettings s = SpreadPrintSettingsOf(PrintSpread);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(SpreadPaperSize());
    // Paper size comes from the shared setting and orientation from the grid's settings (2 means
    // landscape), so the printer matches the preview.
    printer.setPageOrientation(s.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(windowTitle());
    const PrintDialogRunner &runner = printDialogRunner();
    const int count = fpSpreadPreview->pageCount();
    // A test's runner, when set, stands in for the system dialog and gets the same page count.
    const bool accepted = runner ? runner(printer, count, this) : runSystemPrintDialog(printer, count, this);
    // A cancelled dialog counts as printed, so only an accepted dialog whose print fails shows the
    // printer error box.
    const bool printed = !accepted || PrintSpreadGrid(*PrintSpread, printer);
    // The busy cursor is cleared before the error box, so the box is not shown under a wait
    // cursor.
    SetBusyCursor(0, this);
    if (!printed)
        DbShowError(DbError{kPrinterError, QStringLiteral("프린터 오류"), QStringLiteral("BtnPrint_Click")});
}

void frmSpreadPrint::BtnSetup_Click()
{
    if (BusyFlag)
        return;
    if (auto *dlg = qobject_cast<QDialog *>(WindowRegistry::instance().load(kPrintSetupName)))
        dlg->exec();
}

void frmSpreadPrint::BtnExit_Click()
{
    if (BusyFlag)
        return;
    close();
}

// An index outside the table is ignored. A percentage applies only to Percentage views, and
// across/down only to MultiplePages; "네쪽 보기", for example, sets 2 across and 2 down.
void frmSpreadPrint::SetZoomChoice(int index)
{
    if (index < 0 || index >= int(kZoomChoices.size()))
        return;
    const ZoomChoice &z = kZoomChoices[size_t(index)];
    fpSpreadPreview->setViewKind(z.kind);
    if (z.kind == SpreadPreview::Percentage)
        fpSpreadPreview->setZoomPercent(z.percent);
    if (z.kind == SpreadPreview::MultiplePages) {
        fpSpreadPreview->setPagesAcross(z.across);
        fpSpreadPreview->setPagesDown(z.down);
    }
}

// With 3 pages on page 1 the line reads "미리보기 : 3 페이지 중 1 페이지 ".
void frmSpreadPrint::writePageLine()
{
    PLPageView->setText(PreviewPageText(fpSpreadPreview->pageCount(), fpSpreadPreview->currentPage()));
}
