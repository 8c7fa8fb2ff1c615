/*
 * The sales-channel picker: the level radio buttons switch spAgent between a 4-column group layout
 * and a 10-column channel layout. The group level locks the search box and searches at once; the
 * other levels unlock it and wait for a search. Each search is numbered through m_searches, so a
 * result that a newer search has overtaken is dropped. The first show queues an opening search if
 * none has run yet. The register button opens the dlgUpdateAgent editor from WindowRegistry and,
 * after a save, searches again and chooses the new channel's row.
 */
#include "dlgSerchAgent.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "EditDialog.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupArgs.h"
#include "LookupParts.h"
#include "SpreadGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
const QString kSerchAgentCaption = QStringLiteral("영업채널 찾기");
const QString kEditor = QStringLiteral("dlgUpdateAgent");
const QColor kNameTint(232, 236, 243);
const QColor kStoppedText(100, 100, 100);
const QColor kHeaderShade(246, 246, 246);
const QColor kLockedBox(224, 224, 224);

struct Column {
    const char *title;
    double width;
    bool centred;
};

// hiddenFrom 0 hides no column; otherwise every column from hiddenFrom onward is hidden, e.g.
// columns 7 to 10 of the channel layout. SetMaxRows(0) at the end also drops any rows from the
// previous layout.
void layOut(SpreadGrid *grid, std::initializer_list<Column> columns, int frozen, int hiddenFrom)
{
    InitSpreadStyle(grid);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = grid->horizontalHeader()->palette();
    pal.setColor(QPalette::Button, kHeaderShade);
    grid->horizontalHeader()->setPalette(pal);
    grid->SetMaxCols(int(columns.size()));
    int c = 0;
    for (const Column &col : columns) {
        ++c;
        grid->SetColHeader(c, QString::fromUtf8(col.title));
        grid->SetColWidth(c, col.width);
        if (col.centred)
            SetSpreadColAlign(grid, c, 2);
        if (hiddenFrom > 0 && c >= hiddenFrom)
            grid->SetColHidden(c, true);
    }
    grid->SetFrozenCols(frozen);
    grid->SetMaxRows(0);
}
} // namespace

dlgSerchAgent::dlgSerchAgent(QWidget *parent)
    : PickerDialog(parent)
{
    setWindowTitle(kSerchAgentCaption);
    buildLayout();
    // Loading: group layout, level 0; the search runs once the dialog shows.
    SetHeadSpreadTitle();
    SetRowHeaderWidth(spAgent, 4);
    // Matches the default radio button, so the grid layout and the level agree before the first
    // search.
    m_level = Level::Group;
    resize(760, 520);
}

void dlgSerchAgent::buildLayout()
{
    auto *root = new QVBoxLayout(this);

    AddChannelLevelRow(root, LblTitle[Title::Level], optLevel,
                       {" 영업그룹", " 지사", " 지점", " 대리점", " 채널전체"}, Level::Group, this,
                       [this](int i) { optLevel_Click(i); });

    AddLookupSearchRow(root, QStringLiteral("채널명칭"), LblTitle[Title::Search], txtSerch, PLtxtBack18, BtnSerch, this);

    Label2 = new QLabel(kLookupHint, this);
    root->addWidget(Label2);
    spAgent = new SpreadGrid(this);
    fpSpread = spAgent;
    root->addWidget(spAgent, 1);

    auto *bar = new QHBoxLayout;
    BtnFunc[Func::Register] = MakeLookupButton(QStringLiteral("채널등록(F3)"), this);
    BtnFunc[Func::Choose] = MakeLookupButton(QStringLiteral("선택(F2)"), this);
    BtnFunc[Func::Close] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    bar->addWidget(BtnFunc[Func::Register]);
    bar->addStretch();
    bar->addWidget(BtnFunc[Func::Choose]);
    bar->addWidget(BtnFunc[Func::Close]);
    root->addLayout(bar);

    SetupSearchBox(txtSerch, PLtxtBack18, [this] { BtnSerch_Click(); });
    connect(BtnSerch, &QPushButton::clicked, this, Guarded(this, [this] { BtnSerch_Click(); }));
    // Each button is wired by its Func value, not by position, so BtnFunc_Click's switch receives
    // the same constants.
    for (int i : {Func::Choose, Func::Close, Func::Register})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));
    ChooseOnGrid(spAgent, [this] { BtnFunc_Click(Func::Choose); });
}

void dlgSerchAgent::SetHeadSpreadTitle()
{
    layOut(spAgent,
           {{"그룹코드", 8, true}, {"그룹명칭", 40, false}, {"대표자명", 8, true}, {"운영상태", 8, true}}, 2, 0);
}

void dlgSerchAgent::SetAgentSpreadTitle()
{
    layOut(spAgent,
           {{"채널코드", 8, true},
            {"채널명칭", 13, false},
            {"사업자번호", 12, true},
            {"대표자명", 8, true},
            {"채널레벨", 8, true},
            {"운영상태", 8, true},
            {"", 8, false},
            {"", 8, false},
            {"", 8, false},
            {"", 8, false}},
           5, 7);
}

// Unlocking sets an empty style sheet on both the box and its frame, which removes the grey.
void dlgSerchAgent::setSearchLocked(bool locked)
{
    txtSerch->setReadOnly(locked);
    const QString sheet = locked ? QStringLiteral("background-color: %1;").arg(kLockedBox.name()) : QString();
    txtSerch->setStyleSheet(sheet);
    PLtxtBack18->setStyleSheet(sheet);
}

void dlgSerchAgent::optLevel_Click(int index)
{
    if (index < 0 || index >= int(optLevel.size()))
        return;
    // m_level is stored before the checked test, so the call made from code also records the
    // level.
    m_level = index;
    if (!optLevel[size_t(index)]->isChecked()) {
        // Selected from code: the toggle runs this handler again.
        optLevel[size_t(index)]->setChecked(true);
        return;
    }
    // Only the group level searches at once, with the text cleared and locked; other levels show
    // an empty grid in their layout until the user searches.
    if (index == Level::Group) {
        SetHeadSpreadTitle();
        txtSerch->clear();
        setSearchLocked(true);
        BtnSerch_Click();
    } else {
        SetAgentSpreadTitle();
        setSearchLocked(false);
    }
}

void dlgSerchAgent::BtnSerch_Click()
{
    // Each search takes the next number, which Sp_SerchAgent compares with m_searches once its
    // statement returns.
    const int search = ++m_searches;
    SetMousePointer(MousePointer::Hourglass);
    // DbClose runs only when the open succeeds and Sp_SerchAgent returns true.
    if (DbOpen() && Sp_SerchAgent(search))
        DbClose();
    SetMousePointer(MousePointer::Default);
}

bool dlgSerchAgent::Sp_SerchAgent(int search)
{
    if (!DbOpenProc(QStringLiteral("sR_Serch_Agent"),
                    AgentSearchArgs(m_level, txtSerch->text(), CurrentAgentId)))
        return false;
    // A search the user started while this one's statement ran (its wait
    // lets events run) has shown its rows; these are stale.
    if (search != m_searches)
        return true;
    BindSpread(DbRecordset);
    const int rows = spAgent->MaxRows();
    for (int r = 1; r <= rows; ++r)
        spAgent->SetCellColor(Col::Name, r, kNameTint, QColor());
    // With no rows, Choose is disabled rather than hidden, and focus goes back to the search box.
    if (rows == 0) {
        BtnFunc[Func::Choose]->setEnabled(false);
        ShowNothingFound(windowTitle());
        txtSerch->setFocus();
        return true;
    }
    BtnFunc[Func::Choose]->setEnabled(true);
    // In the channel layouts, every cell of a row whose state is not "운영중" is drawn in grey text;
    // the group layout is left as bound.
    if (m_level != Level::Group) {
        for (int r = 1; r <= rows; ++r)
            if (spAgent->Text(Col::State, r).trimmed() != QStringLiteral("운영중"))
                for (int c = 1; c <= spAgent->MaxCols(); ++c)
                    spAgent->SetCellColor(c, r, QColor(), kStoppedText);
    }
    // During the opening search the focus stays in the search box that showEvent set.
    if (!m_firstActivation)
        spAgent->setFocus();
    return true;
}

void dlgSerchAgent::showEvent(QShowEvent *event)
{
    PickerDialog::showEvent(event);
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // Rows already present on first show mean a search ran before the dialog appeared, so the grid
    // gets the focus and no opening search is queued.
    if (spAgent->MaxRows() > 0) {
        spAgent->setFocus();
        return;
    }
    // The dialog opens in its search box, so typing goes there at once. The
    // opening search lists the level shown and leaves the focus there. It
    // lets events run, so it is queued into the dialog's own loop: a caller
    // that closes the dialog first is not held by it.
    txtSerch->setFocus();
    if (m_searches == 0)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // These checks run again when the queued call fires, because the dialog may have
                // closed, or the user may have searched, in the meantime.
                if (isVisible() && m_searches == 0) {
                    BtnSerch_Click();
                    // The search lets events run, so the dialog may have closed before it returns.
                    if (isVisible())
                        txtSerch->setFocus();
                }
            },
            Qt::QueuedConnection);
}

void dlgSerchAgent::BtnFunc_Click(int index)
{
    // While BusyFlag is non-zero all three buttons are ignored, and an unknown index does nothing.
    if (BusyFlag != 0)
        return;
    switch (index) {
    case Func::Choose: Choose(); break;
    case Func::Close: Cancel(); break;
    case Func::Register: registerChannel(); break;
    default: break;
    }
}

void dlgSerchAgent::registerChannel()
{
    // The picker stays hidden from here on; it ends either by choosing the new row or by Cancel.
    hide();
    QSet<QString> before;
    for (int r = 1; r <= spAgent->MaxRows(); ++r)
        before.insert(spAgent->Text(Col::Id, r));

    WindowRegistry &registry = WindowRegistry::instance();
    // An editor already loaded is unloaded first, so the add flags below go to a fresh instance.
    if (registry.find(kEditor))
        registry.unload(kEditor);
    bool saved = false;
    if (QPointer<EditDialog> editor = qobject_cast<EditDialog *>(registry.load(kEditor))) {
        editor->pboolAdd = true;
        editor->pFrm = QStringLiteral("Serch");
        const int searches = m_searches;
        // Kept alive past exec() to ask whether it saved; unloaded below.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->exec();
        // The QPointer becomes null if the editor is deleted during exec, and then saved stays
        // false.
        saved = editor && editor->saved();
        // If a search ran while the editor was open, the grid is already refreshed and no second
        // search is made.
        if (saved && m_searches == searches)
            BtnSerch_Click();
    }
    registry.unload(kEditor);

    // Only a saved channel is a choice, and the choice is that channel.
    int newRow = 0;
    // The first row whose id was not listed before the editor opened is taken; e.g. ids A, B
    // before and A, B, C after choose C's row. A saved channel that is not among the listed rows
    // ends in Cancel.
    if (saved)
        for (int r = 1; r <= spAgent->MaxRows() && newRow == 0; ++r)
            if (!before.contains(spAgent->Text(Col::Id, r)))
                newRow = r;
    if (newRow > 0) {
        spAgent->SetActiveRow(newRow);
        ChooseSaved();
    } else {
        Cancel();
    }
}
