/*
 * The progress-note list sets up ListScreen through Parameters and overrides its hooks. It lays
 * out a 17-column grid, applies the kept column view, fills the registrant filter and sets the
 * dates for the 주간, 당월 and 기간별 tabs. 상세보기, and a double-click outside the contract column, open
 * the selected note in the report dialog. 계약정보 and the contract column open the contract through
 * OpenContractFromList. 문자발송 and 메일발송 send to the rows' customers, and 보기설정 edits which columns
 * show.
 */
#include "frmContract_DayReport.h"

#include "AppState.h"
#include "ComboFill.h"
#include "ContractListArgs.h"
#include "ContractMstList.h"
#include "ListMessaging.h"
#include "CurrentUser.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateContract_Report.h"
#include "dlgUpdateView.h"
#include "frmContract_Change.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace {
const QString kContractDayReportScreen = QStringLiteral("A0008");
constexpr long kContractDayReportYellow = 0xD6FFFF;
constexpr long kGreen = 0xF1FCF7; // RGB(247, 252, 241)
} // namespace

frmContract_DayReport::frmContract_DayReport(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
    // The contract's column opens the contract, any other cell the note.
    connect(fpSpread, &SpreadGrid::cellDoubleClicked, this, [this](int col, int) {
        if (!BusyFlag)
            BtnFunc_Click(col == Col::Contract ? Button::Contract : Button::Details);
    });
}

ListScreenParams frmContract_DayReport::Parameters()
{
    ListScreenParams p;
    p.name = QStringLiteral("frmContract_DayReport");
    p.title = QStringLiteral("진행내역");
    p.screenCode = kContractDayReportScreen;
    p.countProcedure = QStringLiteral("sGet_RContract_Report_CTE");
    p.pageProcedure = QStringLiteral("sR_RContract_Report_CTE");
    // The tabs carry 0, 1 and 2, the same as their indexes.
    p.tabs = {{QStringLiteral("       주  간       "), 0},
              {QStringLiteral("       당  월       "), 1},
              {QStringLiteral("       기간별       "), 2}};
    p.searchFields = {QStringLiteral("고객명"), QStringLiteral("계약번호"), QStringLiteral("진행내용")};
    p.codeCombos = {{QStringLiteral(" - 보고타입 -"), QStringLiteral("26")}, {QStringLiteral(" - 등 록 자 -"), {}}};
    p.dateFields = {{QStringLiteral("진행일시"), 0}};
    // The opening range is the 주간 one TabControl_Click sets: seven days back through today.
    p.dateFrom = QDate::currentDate().addDays(-7);
    p.dateTo = QDate::currentDate();
    p.sumPanels = {{QStringLiteral(" 전체현황 :               건"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당일건수 :               건"), {QStringLiteral("ToDayCnt")}},
                   {QStringLiteral(" 당월건수 :               건"), {QStringLiteral("ToMonthCnt")}}};
    p.buttons = {{Button::Details, QStringLiteral("상세보기")},   {Button::Contract, QStringLiteral("계약정보")},
                 {ListButton::Excel, QStringLiteral("엑셀(F6)")}, {ListButton::Print, QStringLiteral("인쇄(F7)")},
                 {ListButton::Close, QStringLiteral("닫기(E)")},  {Button::Sms, QStringLiteral("문자발송")},
                 {Button::Mail, QStringLiteral("메일발송")},      {Button::View, QStringLiteral("보기설정")}};
    p.allKeys = false;
    p.updateRightBeforeEdit = true;
    p.editTitle = QStringLiteral("계약 수정");
    p.keyCol = Col::Contract;
    p.doubleClickButton = -1;
    return p;
}

void frmContract_DayReport::SetSpreadTitle()
{
    ListSpreadLayout layout;
    layout.frozenCols = 5;
    // Sixteen headings fill columns 1 to 16. The hidden column 1 holds the note's key and the
    // unnamed column 17 the customer's e-mail. That puts 계약번호 at 2, 영업담당 at 11, 고객성명 at 14 and
    // 휴대번호 at 15, matching Col.
    layout.columns = {{QString(), 8},
                      {QStringLiteral("계약번호"), 12, true},
                      {QStringLiteral("진행일시"), 10, true},
                      {QStringLiteral("계약상태"), 8, true, false, kGreen},
                      {QStringLiteral("진행타입"), 10, true, false, kContractDayReportYellow},
                      {QStringLiteral("등록자"), 8, true},
                      {QStringLiteral("진행내용"), 80},
                      {QStringLiteral("첨부파일"), 20},
                      {QStringLiteral("다운경로"), 0},
                      {QStringLiteral("영업그룹"), 10, true},
                      {QStringLiteral("영업담당"), 10, true},
                      {QStringLiteral("영업채널1"), 12, true},
                      {QStringLiteral("영업채널2"), 12, true},
                      {QStringLiteral("고객성명"), 11.5, false, false, kContractDayReportYellow},
                      {QStringLiteral("휴대번호"), 11},
                      {QStringLiteral("등록일시"), 18}};
    layout.maxCols = 17;
    layout.hiddenCols = {Col::Report, Col::Mail};
    LaySpread(layout);
    // The kept view is applied after each layout, so a fresh layout still shows the user's column
    // choice.
    UseColView();
}

SpreadGrid *frmContract_DayReport::ViewGrid()
{
    return fpSpread;
}

void frmContract_DayReport::UseColView()
{
    // The column choice is kept under "Contract4". Report, SalesStaff and Mail are passed to
    // ApplyColumnView apart from that view.
    ApplyColumnView(fpSpread, KeptColumnView(QStringLiteral("Contract4")), {Col::Report, Col::SalesStaff, Col::Mail});
}

void frmContract_DayReport::LoadControls()
{
    // The only date field: no " - 일시검색 -" item here.
    if (CbDays->count() > 1)
        CbDays->removeItem(0);
    // The count check leaves at least one item. Index 0 is then 진행일시, locked so it is always the
    // date condition.
    CbDays->setCurrentIndex(0);
    CbDays->setEnabled(false);
    CbCombo[Combo::Staff]->clear();
    CbCombo[Combo::Staff]->addItem(QStringLiteral(" - 등 록 자 -"), 0);
}

void frmContract_DayReport::FillCodeCombos()
{
    // Unlike the change log, the registrant list is not limited to one agent.
    FillStaffCombo(CbCombo[Combo::Staff], QString(), QStringLiteral(" - 등 록 자 -"), QString(), QStringLiteral("0"));
    CbCombo[Combo::Staff]->setCurrentIndex(0);
}

void frmContract_DayReport::TabControl_Click()
{
    RunDateTab(this, [this](const QDate &today) {
        const int tab = TabControl->currentIndex();
        // Only 기간별 unlocks the date field, and it keeps the dates already set. 주간 on the 10th runs
        // from the 3rd to the 10th; 당월 on the 17th runs from the 1st.
        CbDays->setEnabled(tab == Tab::Period);
        if (tab == Tab::Week || tab == Tab::Month) {
            // 주간 is the seven days before today and today; 당월 runs to today.
            DtpDt[DateBox::From]->setDate(tab == Tab::Week ? today.addDays(-7) : today.addDays(1 - today.day()));
            DtpDt[DateBox::To]->setDate(today);
        }
    });
}

QVariantList frmContract_DayReport::QueryArguments()
{
    const int type = CbCombo[Combo::Type]->currentIndex() > 0 ? CbCombo[Combo::Type]->currentData().toInt() : 0;
    const int staff = CbCombo[Combo::Staff]->currentIndex() > 0 ? CbCombo[Combo::Staff]->currentData().toInt() : 0;
    // The search field's index and text and both dates are always sent. There is no date-field
    // switch as in the change log.
    return DayReportArguments(CbSerch->currentIndex(), txtSerch->text(), type, staff, DtpDt[DateBox::From]->date(),
                              DtpDt[DateBox::To]->date(), CurrentListScope());
}

void frmContract_DayReport::BtnFunc_Click(int index)
{
    // Every other button, and 상세보기 while busy, goes to ListScreen.
    if (index == Button::Details && !BusyFlag) {
        ShowReport();
        return;
    }
    ListScreen::BtnFunc_Click(index);
}

void frmContract_DayReport::ShowReport()
{
    // This returns silently without the update right on A0008 or with an empty grid.
    if (!CanUpdate(kContractDayReportScreen) || fpSpread->MaxRows() < 1)
        return;
    const int row = fpSpread->ActiveRow();
    // The active row must hold a contract number; otherwise the user is told to pick one.
    if (row < 1 || fpSpread->Text(Col::Contract, row).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("상세보기 : 상세보기를 대상을 선택하여 주십시오."), MsgIcon::Exclamation, MsgButtons::OK,
               QStringLiteral("진행내역"));
        return;
    }
    EditRow = row;
    WindowRegistry &registry = WindowRegistry::instance();
    // The dialog is unloaded first so the note loads into a new one. The QPointer guards against
    // the dialog being destroyed inside Sp_GetContract_Report.
    registry.unload(kReportDialog);
    QPointer<dlgUpdateContract_Report> dialog = qobject_cast<dlgUpdateContract_Report *>(registry.load(kReportDialog));
    if (dialog)
        dialog->Sp_GetContract_Report(fpSpread->Text(Col::Report, row).trimmed());
    // A note that was not found left the dialog loaded and unshown.
    if (dialog)
        registry.unload(kReportDialog);
    // BusyFlag is cleared whatever the dialog did.
    BusyFlag = 0;
}

void frmContract_DayReport::OpenEditDialog(const QString &key)
{
    OpenContractFromList(objectName(), key);
}

void frmContract_DayReport::OtherButton_Click(int index)
{
    // Contract, customer, mobile and the customer's e-mail of each note.
    const ListMessagingColumns columns{Col::Contract, Col::Customer, Col::Mobile, Col::Mail, 0};
    if (index == Button::Sms)
        ListSendSms(fpSpread, kContractDayReportScreen, columns);
    else if (index == Button::Mail)
        ListSendMail(fpSpread, kContractDayReportScreen, columns);
    else if (index == Button::View)
        ShowColumnView(ColumnViewMode::ProgressNote);
}
