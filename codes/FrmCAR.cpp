/*
 * The car-model list screen, built on ListScreen from the parameters in Parameters(). The base
 * calls the overrides here to lay out the grid, fill the status and wash-cycle combos and the
 * class tabs, and build the arguments of the count and page procedures. Delete with no row
 * selected gets its own box; new and changed models open dlgUpdateCAR.
 */
#include "FrmCAR.h"

#include "AppState.h"
#include "ComboFill.h"
#include "CurrentUser.h"
#include "Db.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateCAR.h"
#include "ProcSupport.h"
#include "CodeProcedures.h"
#include "PositionalArgs.h"

#include <QComboBox>
#include <QTabBar>

namespace {
// Used both as the screen code in the parameters and for the delete right checked in
// BtnFunc_Click.
const QString kScreenCode = QStringLiteral("B0005");
const QString kCAREditor = QStringLiteral("dlgUpdateCAR");
const QString kAllTab = QStringLiteral("     전 체     ");
// The basic-code type whose codes become the class tabs in FillCodeCombos.
const QString kCarClassType = QStringLiteral("09");
constexpr long kCARNameBack = 0xD6FFFF;

} // namespace

FrmCAR::FrmCAR(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
}

// The count and page procedures both take QueryArguments(); the seek columns give the sort number
// and id that the page procedure reads as its seek key.
ListScreenParams FrmCAR::Parameters()
{
    ListScreenParams p;
    p.name = QStringLiteral("FrmCAR");
    p.title = QStringLiteral("차종관리");
    p.screenCode = kScreenCode;
    p.countProcedure = QStringLiteral("sGet_CAR_MST_CTE");
    p.pageProcedure = QStringLiteral("sR_CAR_MST_CTE");
    p.deleteProcedure = QStringLiteral("sD_CAR_MST");
    p.seekColumns = {QStringLiteral("ORDER_BY_SEQ"), QStringLiteral("CAR_TYPE_ID")};
    // The class tabs follow at the first activation.
    p.tabs = {{kAllTab, QVariant()}};
    p.searchFields = {QStringLiteral("차량명"), QStringLiteral("비고사항")};
    // Their items are filled later by LoadControls.
    p.codeCombos = {{QStringLiteral("   -  차종상태  -"), {}}, {QStringLiteral("   -  세차주기  -"), {}}};
    p.dateFields = {{QStringLiteral("등록일시"), DateField::Registered},
                    {QStringLiteral("수정일시"), DateField::Modified}};
    p.noDateData = kListHeadingItemData;
    // In the order of Count: each panel shows one field of the count procedure's result.
    p.sumPanels = {{QStringLiteral(" 전체현황 :               건"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당월등록 :               건"), {QStringLiteral("ToMonthCnt")}},
                   {QStringLiteral(" 사 용 중 :               건"), {QStringLiteral("CAR_STATUS1")}},
                   {QStringLiteral(" 사용중지 :               건"), {QStringLiteral("CAR_STATUS0")}}};
    p.editTitle = QStringLiteral("차종 수정");
    p.deleteTexts.title = QStringLiteral("차량 삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("차종삭제 : 삭제하실 대상을 선택하여 주십시오.");
    p.deleteTexts.nameCol = Col::Name;
    p.deleteTexts.questionEnding = QStringLiteral(" 삭제하시겠습니까.?");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 해당 차량이 삭제 되었습니다.");
    // The list is read again after the question whatever the answer.
    p.deleteTexts.refreshAfterAnyAnswer = true;
    return p;
}

// Thirteen captioned columns in the order of Col (Id 1 to RegisteredBy 10, then the rest), the
// name column with its own background.
void FrmCAR::SetSpreadTitle()
{
    ListSpreadLayout layout;
    layout.rowHeight = 18;
    layout.columns = {
        {QStringLiteral("번호"), 8, true},
        {QStringLiteral("상태"), 8, true},
        {QStringLiteral("주기"), 10, true},
        {QStringLiteral("차종"), 10, true},
        {QStringLiteral("차량명"), 20, false, false, kCARNameBack},
        {QStringLiteral("기본요금"), 10, false, true},
        {QStringLiteral("정렬순서"), 10, true},
        {QStringLiteral("비고사항"), 40},
        {QStringLiteral("등록지점"), 10},
        {QStringLiteral("등록자"), 8, true},
        {QStringLiteral("등록일시"), 18, true},
        {QStringLiteral("수정자"), 8, true},
        {QStringLiteral("수정일시"), 18, true},
    };
    // One column past the thirteen captioned ones: the hidden Spare column 14.
    layout.maxCols = 14;
    layout.hiddenCols = {Col::Spare};
    LaySpread(layout);
}

void FrmCAR::LoadControls()
{
    // The heading item carries kListHeadingItemData; the data 1 and 0 become the status arguments
    // '1' and '0' in QueryArguments.
    SetComboItems(CbCombo[Combo::Status],
                  {{QStringLiteral("   -  차종상태  -"), kListHeadingItemData},
                   {QStringLiteral("사용중"), 1},
                   {QStringLiteral("사용중지"), 0}},
                  1);
    FillWashCycleCombo(CbCombo[Combo::WashCycle], QStringLiteral("   -  세차주기  -"));
}

void FrmCAR::FillCodeCombos()
{
    FillBasicCodeTabs(TabControl, kAllTab, kCarClassType);
}

// Positions that no branch below sets stay Null, so each filter is only sent when the bar holds
// one.
QVariantList FrmCAR::QueryArguments()
{
    using namespace CarListArg;
    PositionalArgs<Index> args;
    args.setRun(Name, Remark, SearchTextArguments());
    // Tab 0 is the all tab with a Null tag, so only a class tab adds a class filter.
    const int tab = TabControl->currentIndex();
    if (tab > 0)
        args[Class] = ArgText(TabControl->tabData(tab).toString());
    QComboBox *status = CbCombo[Combo::Status];
    // Index 0 is the heading; for 사용중 the data 1 is sent as the text '1'.
    if (status->currentIndex() > 0)
        args[Status] = QString::number(status->currentData().toInt());
    if (CbCombo[Combo::WashCycle]->currentIndex() > 0)
        args[WashCycle] = ArgText(WashCycleCode(CbCombo[Combo::WashCycle]));
    // The agent is always passed, unlike the other filters.
    args[Agent] = ArgText(CurrentAgentId);
    args.setRun(RegDateFrom, RegDateTo, DateRangeArguments(DateField::Registered));
    args.setRun(EditDateFrom, EditDateTo, DateRangeArguments(DateField::Modified));
    return args.list();
}

// For example, with five rows listed and none selected, Delete shows the box titled "차종 삭제" if the
// user may delete and nothing otherwise; either way the common delete is not run. With a row
// selected, or while busy, the base handles it.
void FrmCAR::BtnFunc_Click(int index)
{
    // The no-selection box of 삭제 has its own title ("차종 삭제", the question
    // "차량 삭제"); the rest of the delete is the common one.
    if (index == ListButton::Delete && !BusyFlag && fpSpread->MaxRows() > 0 && ActiveKey().isEmpty()) {
        if (CanDelete(kScreenCode))
            MsgBox(params().deleteTexts.noSelectionText, MsgIcon::Critical, MsgButtons::OK,
                   QStringLiteral("차종 삭제"));
        return;
    }
    ListScreen::BtnFunc_Click(index);
}

void FrmCAR::OpenNewDialog()
{
    OpenNewRecord(kCAREditor);
}

void FrmCAR::OpenEditDialog(const QString &key)
{
    // The loader casts to dlgUpdateCAR, so kCAREditor must be registered with that class, and
    // loads the model of key k into it.
    OpenRecord(kCAREditor, QStringLiteral("차량 수정"), key, [](EditDialog *d, const QString &k) {
        static_cast<dlgUpdateCAR *>(d)->Sp_GetCAR(k);
    });
}
