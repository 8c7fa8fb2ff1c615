/*
 * Runs the car-model picker: the dialog lays out its class and wash-cycle filters, name box and
 * result grid, fills both combos once on load, and on each search turns the filters into the
 * positional arguments of sR_Serch_CAR_QV and binds the result to spCAR. Choose, Close and
 * Register all pass through BtnFunc_Click, which ignores clicks while BusyFlag is set. Register
 * hides the picker, opens a fresh model editor, and chooses the saved model's row, or cancels the
 * picker when nothing was saved. The first show puts focus in the name box and from then on lets a
 * search move focus to the grid.
 */
#include "dlgSerchCAR.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "ComboFill.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "SpreadGrid.h"
#include "dlgUpdateCAR.h"
#include "ListScreen.h"
#include "CodeProcedures.h"
#include "PositionalArgs.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSerchCARCaption = QStringLiteral("차종검색");
const QString kSerchCAREditor = QStringLiteral("dlgUpdateCAR");
const QString kSerchCARCarClassType = QStringLiteral("09");
// Background of the model-name column, passed through ColorFromNumber.
constexpr long kSerchCARNameBack = 0xD6FFFF;
} // namespace

// Builds the list from the combo indexes and item data; only the filters in use are set. For
// example, index 2 with cycle data 7 gives "07", and data 123 gives "123" cut to "23". The agent
// is trimmed, but the text goes as typed.
QVariantList CarPickerArgs(int classIndex, int classData, int cycleIndex, int cycleData, const QString &agentId,
                           const QString &text)
{
    using namespace CarSearchArg;
    PositionalArgs<Index> args;
    const QString klass = classIndex < 1 ? QString() : BasicCodeOfItemData(classData);
    const QString agent = agentId.trimmed();
    if (!klass.isEmpty())
        args[Class] = klass;
    if (cycleIndex >= 1)
        args[WashCycle] = QString::number(cycleData).rightJustified(2, QLatin1Char('0')).right(2);
    if (!agent.isEmpty())
        args[Agent] = agent;
    if (!text.isEmpty())
        args[Text] = text;
    return args.list();
}

dlgSerchCAR::dlgSerchCAR(QWidget *parent)
    : PickerDialog(parent)
{
    setWindowTitle(kSerchCARCaption);
    // Form_Load fills the combos and the grid, so the widgets must exist before it runs.
    buildLayout();
    Form_Load();
    resize(820, 520);
}

void dlgSerchCAR::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    PLSerchType = MakeBanner(QStringLiteral(" 검색조건"), this);
    root->addWidget(PLSerchType);

    auto *filters = new QHBoxLayout;
    LblTitle[Title::Class] = MakeTitleLabel(QStringLiteral("차종분류"), this);
    cbSerchCd = new QComboBox(this);
    LblTitle[Title::Cycle] = MakeTitleLabel(QStringLiteral("세차주기"), this);
    CB_WASH_TYPE = new QComboBox(this);
    filters->addWidget(LblTitle[Title::Class]);
    filters->addWidget(cbSerchCd, 1);
    filters->addWidget(LblTitle[Title::Cycle]);
    filters->addWidget(CB_WASH_TYPE, 1);
    root->addLayout(filters);

    AddLookupSearchRow(root, QStringLiteral("차량명칭"), LblTitle[Title::Search], txtSerch, PLtxtBack18, BtnSerch, this);

    Panel1 = MakeBanner(QStringLiteral(" 검색결과"), this);
    root->addWidget(Panel1);
    Label2 = new QLabel(kLookupHint, this);
    root->addWidget(Label2);

    PLtxtBack11 = new QFrame(this);
    PLtxtBack11->setFrameShape(QFrame::StyledPanel);
    spCAR = new SpreadGrid(PLtxtBack11);
    // fpSpread points at the same grid as spCAR.
    fpSpread = spCAR;
    auto *gridBox = new QVBoxLayout(PLtxtBack11);
    gridBox->setContentsMargins(1, 1, 1, 1);
    gridBox->addWidget(spCAR);
    root->addWidget(PLtxtBack11, 1);

    Panel18 = new QFrame(this);
    auto *bar = new QHBoxLayout(Panel18);
    bar->setContentsMargins(0, 0, 0, 0);
    BtnFunc[Func::Register] = MakeLookupButton(QStringLiteral("차종등록(F3)"), Panel18);
    BtnFunc[Func::Choose] = MakeLookupButton(QStringLiteral("선택(F2)"), Panel18);
    BtnFunc[Func::Close] = MakeLookupButton(QStringLiteral("닫기(E)"), Panel18);
    bar->addWidget(BtnFunc[Func::Register]);
    bar->addStretch();
    bar->addWidget(BtnFunc[Func::Choose]);
    bar->addWidget(BtnFunc[Func::Close]);
    root->addWidget(Panel18);

    // Enter in the search box and the search button both run the same search.
    SetupSearchBox(txtSerch, PLtxtBack18, [this] { BtnSerch_Click(); });
    connect(BtnSerch, &QPushButton::clicked, this, Guarded(this, [this] { BtnSerch_Click(); }));
    // Each button passes its Func index. Guarded wraps each handler.
    for (int i : {Func::Choose, Func::Close, Func::Register})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));
    // Acting on a grid row is the same as pressing Choose.
    ChooseOnGrid(spCAR, [this] { BtnFunc_Click(Func::Choose); });
}

void dlgSerchCAR::prepareGrid()
{
    InitSpreadStyle(spCAR);
    spCAR->SetMaxCols(8);
    const char *titles[] = {"번호", "주기", "차종", "차량명", "기본요금", "정렬순서", "비고사항", ""};
    const double widths[] = {8, 10, 10, 20, 10, 10, 40, 0};
    // Headers and widths are paired by column. A width of 0 keeps the grid's default, which
    // applies only to the hidden eighth column.
    for (int c = 1; c <= 8; ++c) {
        spCAR->SetColHeader(c, QString::fromUtf8(titles[c - 1]));
        if (widths[c - 1] > 0)
            spCAR->SetColWidth(c, widths[c - 1]);
    }
    for (int c : {Col::Id, Col::Cycle, Col::Class, Col::Order})
        SetSpreadColAlign(spCAR, c, 2);
    SetSpreadNumberCol(spCAR, Col::BaseFee);
    SetSpreadColHidden(spCAR, Col::DefaultCycle, true);
    spCAR->SetColBackColor(Col::Model, ColorFromNumber(kSerchCARNameBack));
    SetRowHeaderWidth(spCAR, 4);
    // The grid stays empty until the first search.
    spCAR->SetMaxRows(0);
}

void dlgSerchCAR::Form_Load()
{
    // BusyFlag is set to -1 while the combos fill, so button handlers ignore events raised
    // meanwhile. Its earlier value is then restored rather than zero.
    const int busy = BusyFlag;
    BusyFlag = -1;
    if (!DbOpen())
        DbOpen();
    prepareGrid();
    // The heading item sits at index 0, which CarPickerArgs reads as "all classes"; the cycle
    // combo works the same way.
    FillBasicCodeCombo(cbSerchCd, kSerchCARCarClassType, QString(),
                       QStringLiteral("              --   차종분류 전체   --"), QStringLiteral("1"));
    FillWashCycleCombo(CB_WASH_TYPE, QStringLiteral("              --   세차주기 전체   --"));
    BusyFlag = busy;
    DbClose();
}

void dlgSerchCAR::BtnSerch_Click()
{
    SetMousePointer(MousePointer::Hourglass);
    if (DbOpen() && search())
        DbClose();
    SetMousePointer(MousePointer::Default);
}

bool dlgSerchCAR::search()
{
    const QVariantList args =
        CarPickerArgs(cbSerchCd->currentIndex(), cbSerchCd->currentData().toInt(), CB_WASH_TYPE->currentIndex(),
                      CB_WASH_TYPE->currentData().toInt(), CurrentAgentId, txtSerch->text());
    // On a failed procedure call it returns false, and the grid keeps its old rows.
    if (!DbOpenProc(QStringLiteral("sR_Serch_CAR_QV"), args))
        return false;
    BindSpread(DbRecordset);
    const int rows = spCAR->MaxRows();
    if (rows > 0) {
        BtnFunc[Func::Choose]->setEnabled(true);
        // Before the first show, focus is left to showEvent, which puts it in the name box.
        if (!m_firstActivation && spCAR->isVisible())
            spCAR->setFocus();
    } else {
        // No rows: Choose is disabled so an empty row cannot be returned.
        BtnFunc[Func::Choose]->setEnabled(false);
        ShowNothingFound(windowTitle());
        txtSerch->setFocus();
    }
    return true;
}

void dlgSerchCAR::showEvent(QShowEvent *event)
{
    PickerDialog::showEvent(event);
    // Focus goes to the name box only on the first show; later shows keep whatever focus the last
    // search set.
    if (!m_firstActivation)
        return;
    FocusOnOpening(txtSerch);
    m_firstActivation = false;
}

void dlgSerchCAR::BtnFunc_Click(int index)
{
    if (BusyFlag != 0)
        return;
    switch (index) {
    case Func::Choose: Choose(); break;
    case Func::Close: Cancel(); break;
    case Func::Register: registerModel(); break;
    default: break;
    }
}

void dlgSerchCAR::registerModel()
{
    // The picker is hidden while the editor runs modally.
    hide();
    WindowRegistry &registry = WindowRegistry::instance();
    // Any loaded editor instance is dropped first, so the one shown starts fresh in add mode.
    registry.unload(kSerchCAREditor);
    QString savedId;
    // The QPointer becomes null if the editor is destroyed during exec(), and the check after
    // exec() relies on that.
    if (QPointer<dlgUpdateCAR> editor = qobject_cast<dlgUpdateCAR *>(registry.load(kSerchCAREditor))) {
        editor->pboolAdd = true;
        editor->pFrm = QStringLiteral("Serch");
        // Kept past exec() to ask what it saved; unloaded below.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->exec();
        if (editor && editor->saved())
            savedId = editor->savedId();
        registry.unload(kSerchCAREditor);
    }

    // Only a saved model is a choice, and the choice is that model (the
    // editor's save has searched again).
    int newRow = 0;
    if (!savedId.isEmpty())
        for (int r = 1; r <= spCAR->MaxRows() && newRow == 0; ++r)
            if (spCAR->Text(Col::Id, r).trimmed() == savedId)
                newRow = r;
    if (newRow > 0) {
        spCAR->SetActiveRow(newRow);
        ChooseSaved();
    } else {
        Cancel();
    }
}
