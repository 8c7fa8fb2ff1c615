/*
 * The change-log list sets up ListScreen through Parameters: procedures, tabs, filters, sum panels
 * and buttons. Its hooks lay out the grid, fill the change-type and changer filters, set the dates
 * for each tab and build the query arguments. OpenContractFromList, also used by the progress-note
 * list, loads the contract dialog for one contract key. It sets the dialog's list name and edit
 * mode, fetches the contract, then unloads the dialog if it still exists.
 */
#include "frmContract_Change.h"

#include "AppState.h"
#include "ComboFill.h"
#include "ContractListArgs.h"
#include "ContractMstList.h"
#include "CurrentUser.h"
#include "WindowRegistry.h"
#include "dlgUpdateContract.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

namespace {
constexpr long kContractChangeYellow = 0xD6FFFF;
}

void OpenContractFromList(const QString &list, const QString &key)
{
    WindowRegistry &registry = WindowRegistry::instance();
    // The dialog is unloaded first, so each open starts from a new one with no state left from
    // before.
    registry.unload(kContractDialog);
    QPointer<dlgUpdateContract> d = qobject_cast<dlgUpdateContract *>(registry.load(kContractDialog));
    if (!d)
        return;
    d->pFrm = list;
    d->pboolAdd = false;
    d->Sp_GetContract(key);
    // The QPointer becomes null if the dialog is destroyed during Sp_GetContract. The final unload
    // therefore runs only on a dialog that still exists.
    if (d)
        registry.unload(kContractDialog);
}

frmContract_Change::frmContract_Change(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
}

ListScreenParams frmContract_Change::Parameters()
{
    ListScreenParams p;
    p.name = QStringLiteral("frmContract_Change");
    p.title = QStringLiteral("변경내역");
    p.screenCode = QStringLiteral("A0009");
    p.countProcedure = QStringLiteral("sGet_RContract_Log_CTE");
    p.pageProcedure = QStringLiteral("sR_RContract_Log_CTE");
    // Every tab carries 99; the tabs differ only in the dates TabControl_Click sets.
    p.tabs = {{QStringLiteral("       전  체       "), 99},
              {QStringLiteral("       당  일       "), 99},
              {QStringLiteral("       당  월       "), 99},
              {QStringLiteral("       기간별       "), 99}};
    p.searchFields = {QStringLiteral("계약번호")};
    p.codeCombos = {{QStringLiteral("  - 변경타입 -"), {}}, {QStringLiteral(" - 변 경 자 -"), {}}};
    p.dateFields = {{QStringLiteral("변경일시"), 0}};
    p.noDateData = 99;
    p.dateFieldDefault = 1;
    p.dateFrom = QDate::currentDate();
    p.dateTo = QDate::currentDate();
    p.sumPanels = {{QStringLiteral(" 전체현황 :               건"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당월변경 :               건"), {QStringLiteral("ToMonthCnt")}},
                   {QStringLiteral(" 당일변경 :               건"), {QStringLiteral("ToDayCnt")}}};
    p.buttons = {{ListButton::Edit, QStringLiteral("계약정보")},
                 {ListButton::Excel, QStringLiteral("엑셀(F6)")},
                 {ListButton::Print, QStringLiteral("인쇄(F7)")},
                 {ListButton::Close, QStringLiteral("닫기(E)")}};
    p.allKeys = false;
    p.updateRightBeforeEdit = true;
    p.editTitle = QStringLiteral("계약 수정");
    p.keyCol = Col::Contract;
    return p;
}

void frmContract_Change::SetSpreadTitle()
{
    ListSpreadLayout layout;
    // The seven headings fill columns 1 to 7 and maxCols adds an eighth. Column 1 (the change's
    // key) and column 8 are hidden, and 변경타입 is column 4, matching Col::Type.
    layout.frozenCols = 4;
    layout.columns = {{QStringLiteral("변경"), 10, true},
                      {QStringLiteral("변경일시"), 20},
                      {QStringLiteral("계약번호"), 12, true},
                      {QStringLiteral("변경타입"), 10, true, false, kContractChangeYellow},
                      {QStringLiteral("이전값"), 30},
                      {QStringLiteral("변경값"), 30},
                      {QStringLiteral("변경자"), 8, true}};
    layout.maxCols = 8;
    layout.hiddenCols = {Col::Change, Col::Spare};
    LaySpread(layout);
}

void frmContract_Change::LoadControls()
{
    QComboBox *types = CbCombo[Combo::Type];
    types->clear();
    // The heading carries 99 and the captions carry 1 to 18 (i + 1), so the first caption is type
    // 1.
    types->addItem(QStringLiteral("  - 변경타입 -"), 99);
    const QStringList &captions = ChangeTypeCaptions();
    for (int i = 0; i < captions.size(); ++i)
        types->addItem(captions[i], i + 1);
    types->setCurrentIndex(0);
    CbCombo[Combo::Staff]->clear();
    CbCombo[Combo::Staff]->addItem(QStringLiteral(" - 변 경 자 -"), 0);
    // The list opens on 당일 with the date-field choice locked.
    TabControl->setCurrentIndex(Tab::Today);
    CbDays->setEnabled(false);
}

void frmContract_Change::FillCodeCombos()
{
    // The changer list is limited to CurrentAgentId's staff.
    FillStaffCombo(CbCombo[Combo::Staff], QString(), QStringLiteral(" - 변 경 자 -"), CurrentAgentId,
                   QStringLiteral("0"));
    CbCombo[Combo::Staff]->setCurrentIndex(0);
}

void frmContract_Change::TabControl_Click()
{
    // 전체 unlocks the date field and sets it to index 0, so no date condition is sent. 당일 and 당월
    // lock it at index 1. 당월 starts on the 1st: on the 17th, addDays(1 - 17) goes back 16 days.
    // 기간별 only unlocks it.
    RunDateTab(this, [this](const QDate &today) {
        switch (TabControl->currentIndex()) {
        case Tab::All:
            // 전체: no date condition (the user may choose one again).
            CbDays->setEnabled(true);
            CbDays->setCurrentIndex(0);
            break;
        case Tab::Today:
        case Tab::Month:
            CbDays->setCurrentIndex(1);
            CbDays->setEnabled(false);
            DtpDt[DateBox::From]->setDate(TabControl->currentIndex() == Tab::Today ? today
                                                                                   : today.addDays(1 - today.day()));
            DtpDt[DateBox::To]->setDate(today);
            break;
        default: CbDays->setEnabled(true); break;
        }
    });
}

QVariantList frmContract_Change::QueryArguments()
{
    // A filter left on its heading (index 0) sends 0, not the 99 the type heading carries; the
    // third change type sends 3.
    const int type = CbCombo[Combo::Type]->currentIndex() > 0 ? CbCombo[Combo::Type]->currentData().toInt() : 0;
    const int staff = CbCombo[Combo::Staff]->currentIndex() > 0 ? CbCombo[Combo::Staff]->currentData().toInt() : 0;
    // The text is sent only while the search field is 계약번호 (index 0), and dates count only while
    // the date field is at index 1.
    return ChangeLogArguments(CbSerch->currentIndex() == 0 ? txtSerch->text() : QString(), type, staff,
                              CbDays->currentIndex() == 1, DtpDt[DateBox::From]->date(), DtpDt[DateBox::To]->date(),
                              CurrentListScope());
}

void frmContract_Change::OpenEditDialog(const QString &key)
{
    // The key is the contract number from Col::Contract, the list's keyCol.
    OpenContractFromList(objectName(), key);
}
