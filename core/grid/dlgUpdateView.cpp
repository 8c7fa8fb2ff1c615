/*
 * Lets the user choose which columns of a list window's grid are shown, and keeps that choice per
 * workstation as a string of '0'/'1' characters in ZerAvav.ini. Each mode number nType indexes
 * kModes, which gives the window to find or load through WindowRegistry, the ini key, and whether
 * a save re-applies the view at once. On first activation the dialog labels its boxes from the
 * grid's row-0 texts and ticks them from the saved string. Save writes ViewString and asks the
 * window to ReloadColumnView. ApplyColumnView turns that string back into hidden columns.
 */
#include "dlgUpdateView.h"

#include "AppState.h"
#include "Db.h"
#include "Ini.h"
#include "MsgBox.h"
#include "Paths.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
// Indexed by nType: each entry gives the window to look up, its key in the column view section,
// and whether a save re-applies the view to that window at once.
const ColumnViewModeInfo kModes[] = {
    {"frmContract_Setp1", "Contract1", false},
    {"frmContract_Setp2", "Contract2", true},
    {"frmContract_Setp4", "Contract3", false},
    {"frmContract_DayReport", "Contract4", true},
    {"frmCustomer", "Cust", true},
    {"frmCompany", "Corp", true},
};

// The run-time failure number of a file that cannot be written.
constexpr int kBoxRows = 21;

// The same file in the program directory is both read and written for every mode.
QString zerAvavPath()
{
    return ProgramPath(QStringLiteral("ZerAvav.ini"));
}

// With loadIt the registry loads the window if it is absent; otherwise only an already loaded
// window is found. Returns null for an unknown mode or for a window that is not a
// ColumnViewTarget.
ColumnViewTarget *modeTarget(int nType, bool loadIt)
{
    const ColumnViewModeInfo *mode = ColumnViewModeOf(nType);
    if (!mode)
        return nullptr;
    auto &registry = WindowRegistry::instance();
    const QString name = QString::fromLatin1(mode->window);
    return dynamic_cast<ColumnViewTarget *>(loadIt ? registry.load(name) : registry.find(name));
}
} // namespace

// Negative or too large numbers give null, so callers check the result before using it.
const ColumnViewModeInfo *ColumnViewModeOf(int nType)
{
    return nType >= 0 && nType < int(std::size(kModes)) ? &kModes[nType] : nullptr;
}

// Returns empty when the file is missing, so a missing file reads the same as a key with no saved
// view.
QString ReadColumnView(const QString &key)
{
    const QString path = zerAvavPath();
    if (!QFileInfo(path).isFile())
        return {};
    return ReadIniValue(kColumnViewSection, key, path).trimmed();
}

// Drops the cached string so that UseColView reads the file again and picks up a view just saved.
void ColumnViewTarget::ReloadColumnView()
{
    m_columnView.reset();
    UseColView();
}

// Reads once per target; later calls return the cached string, even an empty one, until
// ReloadColumnView resets it.
const QString &ColumnViewTarget::KeptColumnView(const QString &key)
{
    if (!m_columnView)
        m_columnView = ReadColumnView(key);
    return *m_columnView;
}

// Character c-1 belongs to 1-based column c. "0" hides the column; any other character, or a
// position past the string's end, shows it. Columns in keep are untouched. For view "101", column
// 2 is hidden, and columns 1, 3 and every column from 4 on are shown.
void ApplyColumnView(SpreadGrid *grid, const QString &view, const QList<int> &keep)
{
    if (!grid || view.isEmpty())
        return;
    for (int c = 1; c <= grid->MaxCols(); ++c) {
        if (keep.contains(c))
            continue;
        grid->SetColHidden(c, view.mid(c - 1, 1).trimmed() == QLatin1String("0"));
    }
}

// The dialog deletes itself on close, so each ShowColumnView builds a fresh one.
dlgUpdateView::dlgUpdateView(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(kColumnViewWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kColumnViewTitle);
    buildLayout();
    Form_Load();
}

void dlgUpdateView::buildLayout()
{
    Label6 = new QLabel(kColumnViewTitle);
    QFont titleFont = Label6->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    Label6->setFont(titleFont);
    Label5 = new QLabel(QStringLiteral("(사용 PC별 보기설정이 저장됩니다.)"));
    Label5->setStyleSheet(QStringLiteral("color: #1f4e9c;"));
    auto *head = new QHBoxLayout;
    head->addWidget(Label6);
    head->addSpacing(12);
    head->addWidget(Label5, 0, Qt::AlignBottom);
    head->addStretch(1);

    auto *boxes = new QWidget;
    boxes->setObjectName(QStringLiteral("PLView"));
    boxes->setAutoFillBackground(true);
    auto *grid = new QGridLayout(boxes);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(2);
    // Boxes fill kBoxRows rows top to bottom before starting the next column. Box 21 lands at row
    // 0 of the second column, and box 45 at row 3 of the third.
    for (int i = 0; i < kColumnViewBoxes; ++i) {
        auto *box = new QCheckBox;
        box->setObjectName(QStringLiteral("ChkView%1").arg(i));
        ChkView[size_t(i)] = box;
        grid->addWidget(box, i % kBoxRows, i / kBoxRows);
    }
    grid->setRowStretch(kBoxRows, 1);

    Check1 = new QCheckBox(QStringLiteral("전체 설정"));
    BtnFunc[Func::Save] = new QPushButton(QStringLiteral("저장(F2)"));
    BtnFunc[Func::Close] = new QPushButton(QStringLiteral("닫기(E)"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch(1);
    for (QPushButton *b : BtnFunc) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(boxes, 1);
    layout->addLayout(buttons);

    connect(Check1, &QCheckBox::clicked, this, &dlgUpdateView::Check1_Click);
    connect(BtnFunc[Func::Save], &QPushButton::clicked, this, [this] { BtnFunc_Click(Func::Save); });
    connect(BtnFunc[Func::Close], &QPushButton::clicked, this, [this] { BtnFunc_Click(Func::Close); });
}

// BusyFlag is -1 while the boxes are reset so that the click handlers ignore events. Each box gets
// an empty text and a filled background.
void dlgUpdateView::Form_Load()
{
    BusyFlag = -1;
    for (QCheckBox *box : ChkView) {
        box->setText(QString());
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, ColorFromNumber(16777215));
        box->setPalette(pal);
        box->setAutoFillBackground(true);
    }
    // A zero count makes the next Form_Activate label and tick the boxes.
    m_activateCount = 0;
    BusyFlag = 0;
}

SpreadGrid *dlgUpdateView::modeGrid() const
{
    ColumnViewTarget *target = modeTarget(nType, true);
    return target ? target->ViewGrid() : nullptr;
}

void dlgUpdateView::Form_Activate()
{
    // The body runs on the first show only. changeEvent counts later activations, so reactivating
    // the dialog keeps the user's unsaved ticks.
    if (m_activateCount++ > 0)
        return;
    SpreadGrid *grid = modeGrid();
    if (grid) {
        // Labels at most as many columns as there are boxes. A database error is shown and stops
        // the labelling, and boxes left without text are hidden below.
        const int cols = std::min(grid->MaxCols(), kColumnViewBoxes);
        for (int c = 1; c <= cols; ++c) {
            try {
                ColumnBox(c)->setText(QStringLiteral("  ") + GetSpreadCellTrim(grid, c, 0));
            } catch (const DbException &e) {
                DbShowError(e.error());
                break;
            }
        }
    }
    const ColumnViewModeInfo *mode = ColumnViewModeOf(nType);
    const QString saved = mode ? ReadColumnView(QString::fromLatin1(mode->key)) : QString();
    for (int i = 0; i < kColumnViewBoxes; ++i) {
        QCheckBox *box = ChkView[size_t(i)];
        // A saved string decides every box, character i for box i. Without one, each labelled,
        // enabled box starts ticked.
        if (!saved.isEmpty())
            box->setChecked(saved.mid(i, 1).trimmed() != QLatin1String("0")); // box 0 as stored too
        else if (!box->text().isEmpty() && box->isEnabled())
            box->setChecked(true);
        box->setVisible(!box->text().trimmed().isEmpty());
    }
    // Without the list's grid there is nothing to choose from, and saving
    // would hide every column of the list.
    BtnFunc[Func::Save]->setEnabled(grid != nullptr);
}

// Sets every enabled box to the toggle's state and swaps its caption between set-all and
// clear-all.
void dlgUpdateView::Check1_Click()
{
    if (BusyFlag)
        return;
    const bool on = Check1->isChecked();
    for (QCheckBox *box : ChkView)
        if (box->isEnabled())
            box->setChecked(on);
    Check1->setText(on ? QStringLiteral("전체 해제") : QStringLiteral("전체 설정"));
}

// One character per box in box order, the same layout that ReadColumnView returns and
// ApplyColumnView reads.
QString dlgUpdateView::ViewString() const
{
    QString s;
    s.reserve(kColumnViewBoxes);
    for (const QCheckBox *box : ChkView)
        s += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void dlgUpdateView::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == Func::Close) {
        close();
        return;
    }
    // Saving needs a known mode and an enabled save button, which means a grid was found on
    // activation.
    const int mode = nType;
    const ColumnViewModeInfo *info = ColumnViewModeOf(mode);
    if (!info || !BtnFunc[Func::Save]->isEnabled())
        return;
    SetMousePointer(MousePointer::Hourglass);
    BusyFlag = -1;
    const QString path = zerAvavPath();
    // A workstation without ZerAvav.ini gets one: the choice is never lost
    // behind a success message.
    const bool written = WriteIniValue(kColumnViewSection, QString::fromLatin1(info->key), ViewString(), path);
    BusyFlag = 0;
    SetMousePointer(MousePointer::Default);
    // On a failed write the dialog stays open, so the ticks remain to try again.
    if (!written) {
        DbShowError(DbError{DbErr::FileAccess, QStringLiteral("ZerAvav.ini : %1").arg(path),
                            QStringLiteral("BtnFunc_Click")});
        return;
    }
    close(); // deleted later; nothing below touches the dialog
    // Only modes with the apply flag re-read the view into their window now.
    if (info->apply)
        if (ColumnViewTarget *target = modeTarget(mode, true))
            target->ReloadColumnView();
    MsgBox(kColumnViewSavedText, MsgIcon::Information, MsgButtons::OK, kColumnViewTitle);
}

void dlgUpdateView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base show, once nType has been set by ShowColumnView.
    Form_Activate();
}

void dlgUpdateView::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Counts only after the first activation, so Form_Activate still runs its body once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activateCount > 0)
        ++m_activateCount;
}

void dlgUpdateView::keyPressEvent(QKeyEvent *event)
{
    // Both keys go through BtnFunc_Click, so BusyFlag is honoured.
    switch (event->key()) {
    case Qt::Key_F12:
        BtnFunc_Click(Func::Save);
        return;
    case Qt::Key_Escape:
        BtnFunc_Click(Func::Close);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

dlgUpdateView *ShowColumnView(int nType)
{
    auto &registry = WindowRegistry::instance();
    // Unloading any open copy gives a dialog with unlabelled boxes. nType must be set before
    // show(), because show() triggers Form_Activate.
    registry.unload(kColumnViewWindow);
    auto *dialog = qobject_cast<dlgUpdateView *>(registry.load(kColumnViewWindow));
    if (!dialog)
        return nullptr;
    dialog->nType = nType;
    dialog->show();
    dialog->raise();
    return dialog;
}

void RegisterColumnViewWindow()
{
    // Registers the dialog as modeless; the registry calls the factory on each load.
    WindowRegistry::instance().registerWindow(kColumnViewWindow, WindowKind::Modeless,
                                              [] { return new dlgUpdateView; });
}
