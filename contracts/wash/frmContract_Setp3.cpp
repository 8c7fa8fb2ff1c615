/*
 * Builds the wash list screen on top of ListScreen. Parameters supplies the procedures, tabs,
 * filters, counters and buttons, and SetSpreadTitle lays out the grid. ReadQuery collects the
 * controls, the search panel if it is open, and the user's scope into a WashListQuery, which
 * QueryArguments turns into procedure arguments. SetStatusFilters is the one virtual step a
 * derived screen replaces to read a different tab and combo. FillSpread marks rows after the base
 * fill. BtnFunc_Click handles the messaging buttons itself, passes the shared buttons to
 * ListScreen, and opens the wash dialog on 세차처리.
 */
#include "frmContract_Setp3.h"

#include "ListMessaging.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "MsgBox.h"
#include "SpreadGrid.h"
#include "WashProcedures.h"
#include "WindowRegistry.h"
#include "dlgContract_Sub_Serch.h"
#include "dlgUpdateContract_Sub.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr long kPaleYellow = 0xD6FFFF;
constexpr long kMagenta = 0xFF00FF;
const QString kNoSelectionText = QStringLiteral("세차처리 : 세차처리를 하실 대상을 선택하여 주십시오.");
} // namespace

// Delegates with this screen's own Parameters; the protected constructor lets a derived screen
// such as the schedule pass different ones.
frmContract_Setp3::frmContract_Setp3(QWidget *parent)
    : frmContract_Setp3(Parameters(), parent)
{
}

frmContract_Setp3::frmContract_Setp3(ListScreenParams params, QWidget *parent)
    : ListScreen(std::move(params), parent)
{
}

ListScreenParams frmContract_Setp3::Parameters()
{
    ListScreenParams p;
    p.name = kWashList;
    p.title = QStringLiteral("세차관리");
    p.screenCode = kWashScreenCode;
    p.countProcedure = QStringLiteral("sGet_WContract_SUB_CTE");
    p.pageProcedure = QStringLiteral("sR_WContract_SUB_CTE");
    p.seekColumns = {QStringLiteral("WASH_DATE"), QStringLiteral("CONTRACTID"), QStringLiteral("WASH_SEQ")};
    // The first two tags are the status texts "0" and "1", while [전체] carries the number 8;
    // WashTabCode receives whichever tag is active.
    p.tabs = {{QStringLiteral("       미  결       "), QStringLiteral("0")},
              {QStringLiteral("       완  료       "), QStringLiteral("1")},
              {QStringLiteral("       [전  체]       "), 8}};
    p.searchFields = {QStringLiteral("계약번호"), QStringLiteral("고객성명"), QStringLiteral("휴대번호"),
                      QStringLiteral("차량번호"), QStringLiteral("동"),       QStringLiteral("호수"),
                      QStringLiteral("위치설명"), QStringLiteral("상담내용"), QStringLiteral("메모사항")};
    p.searchFieldDefault = 1;
    p.codeCombos = {{QStringLiteral("           -  아파트명  -"), QStringLiteral("88")},
                    {QStringLiteral("   -  세차타입  -"), {}}};
    p.dateFields = {{QStringLiteral("세차예정일"), WashDateField::WashDate},
                    {QStringLiteral("세차완료일"), WashDateField::DoneDate},
                    {QStringLiteral("등록일시"), WashDateField::RegDate}};
    p.noDateData = WashDateField::None;
    p.dateFieldDefault = 1;
    // The default range runs from WeekSunday to WeekSaturday of today, so it follows the day the
    // screen is opened.
    const QDate today = QDate::currentDate();
    p.dateFrom = WeekSunday(today);
    p.dateTo = WeekSaturday(today);
    p.searchPanel = kWashSearchPanel;
    // Each label's field name is one that countWashes returns in its single row: TCnt, ToDayCnt,
    // and the four WASH_STATUS<type>_<status> counts.
    p.sumPanels = {{QStringLiteral(" 전체현황 :               건"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당일완료 :               건"), {QStringLiteral("ToDayCnt")}},
                   {QStringLiteral(" 외부미결 :               건"), {QStringLiteral("WASH_STATUS0_0")}},
                   {QStringLiteral(" 외부완료 :               건"), {QStringLiteral("WASH_STATUS0_1")}},
                   {QStringLiteral(" 내부미결 :               건"), {QStringLiteral("WASH_STATUS1_0")}},
                   {QStringLiteral(" 내부완료 :               건"), {QStringLiteral("WASH_STATUS1_1")}}};
    // Sms and Mail use BtnFunc indexes 6 and 7, above the shared ListButton indexes, and
    // BtnFunc_Click handles them here.
    p.buttons = {{ListButton::Edit, QStringLiteral("세차처리")},  {ListButton::Excel, QStringLiteral("엑셀(F6)")},
                 {ListButton::Print, QStringLiteral("인쇄(F7)")}, {ListButton::Close, QStringLiteral("닫기(E)")},
                 {Button::Sms, QStringLiteral("문자발송")},       {Button::Mail, QStringLiteral("메일발송")}};
    p.editTitle = p.title;
    return p;
}

// The 19 visible columns take positions 1 to 19 of maxCols 22. Positions 20 to 22 are Seq, Mark
// and Mail, which line up with WashPageFields' last three fields: WASH_SEQ, CON_STATUS and EMAIL.
void frmContract_Setp3::SetSpreadTitle()
{
    ListSpreadLayout layout;
    layout.rowHeight = 17;
    layout.columns = {
        {QStringLiteral("계약번호"), 12, true},
        {QStringLiteral("세차예정일"), 10, true},
        {QStringLiteral("요일"), 8, true},
        {QStringLiteral("상태"), 8, true, false, kPaleYellow},
        {QStringLiteral("구분"), 8, true},
        {QStringLiteral("시도"), 10, true},
        {QStringLiteral("구군"), 10, true},
        {QStringLiteral("동면"), 10},
        {QStringLiteral("아파트명"), 18},
        {QStringLiteral("동"), 7, true},
        {QStringLiteral("호수"), 7, true},
        {QStringLiteral("차종"), 8, true},
        {QStringLiteral("차량명"), 10},
        {QStringLiteral("차량번호"), 10},
        {QStringLiteral("고객성명"), 10, false, false, kPaleYellow},
        {QStringLiteral("전화번호"), 12},
        {QStringLiteral("메모사항"), 30},
        {QStringLiteral("세차자"), 8, true},
        {QStringLiteral("세차완료일"), 18},
    };
    layout.maxCols = 22;
    layout.hiddenCols = {Col::Seq, Col::Mark, Col::Mail};
    LaySpread(layout);
}

void frmContract_Setp3::LoadControls()
{
    // The heading item carries 9, and the two types carry their WASH_TYPE codes 0 and 1, which
    // WashComboCode receives along with the index.
    SetComboItems(
        CbCombo[Combo::WashType],
        {{QStringLiteral("   -  세차타입  -"), 9}, {QStringLiteral("외부세차"), 0}, {QStringLiteral("내부세차"), 1}},
        0);
}

void frmContract_Setp3::SetStatusFilters(WashListQuery &q) const
{
    // The active tab decides the status and the combo decides the wash type; frmContract_Setp4
    // overrides this step to send the tab as a weekday instead.
    q.status = WashTabCode(TabTag());
    q.washType =
        WashComboCode(CbCombo[Combo::WashType]->currentIndex(), CbCombo[Combo::WashType]->currentData().toInt());
}

WashListQuery frmContract_Setp3::ReadQuery() const
{
    WashListQuery q;
    q.searchField = CbSerch->currentIndex();
    q.searchText = txtSerch->text();
    SetStatusFilters(q);
    q.apartmentIndex = CbCombo[Combo::Apartment]->currentIndex();
    q.apartmentData = CbCombo[Combo::Apartment]->currentData().toInt();
    // The panel's extra filters are read only when dlgContract_Sub_Serch is already registered;
    // otherwise panelLoaded stays false and those fields keep their defaults.
    if (auto *panel = qobject_cast<dlgContract_Sub_Serch *>(WindowRegistry::instance().find(kWashSearchPanel))) {
        q.panelLoaded = true;
        panel->ReadInto(q);
    }
    const ListScope own = CurrentListScope();
    q.currentHeadId = own.head;
    q.currentPreAgentId1 = own.agent1;
    q.currentPreAgentId2 = own.agent2;
    // A date combo with no selection gives WashDateField::None, so no date field is chosen rather
    // than reading the data of a missing item.
    q.dateField = CbDays->currentIndex() < 0 ? WashDateField::None : CbDays->currentData().toInt();
    q.from = DtpDt[DateBox::From]->date();
    q.to = DtpDt[DateBox::To]->date();
    return q;
}

QVariantList frmContract_Setp3::QueryArguments()
{
    // The same arguments feed both the count and the page procedure; washFilter reads them back by
    // WashArg index.
    return WashListArguments(ReadQuery());
}

void frmContract_Setp3::FillSpread(const Recordset &page)
{
    // The base fill runs first, then each row whose hidden Mark column trims to "3" has its
    // weekday cell painted.
    ListScreen::FillSpread(page);
    for (int r = 1; r <= fpSpread->MaxRows(); ++r)
        if (fpSpread->Text(Col::Mark, r).trimmed() == QLatin1String("3"))
            PaintSpreadCell(fpSpread, Col::Weekday, r, 0, kMagenta);
}

void frmContract_Setp3::BtnFunc_Click(int index)
{
    // Contract, customer, mobile and the customer's e-mail of each row.
    const ListMessagingColumns columns{Col::Contract, Col::Customer, Col::Phone, Col::Mail, 0};
    // The messaging buttons receive the whole grid and its columns rather than a single row, and
    // do nothing while BusyFlag is set.
    if (index == Button::Sms || index == Button::Mail) {
        if (!BusyFlag)
            (index == Button::Sms ? ListSendSms : ListSendMail)(fpSpread, params().screenCode, columns);
        return;
    }
    // Every shared button other than Edit goes to ListScreen unchanged.
    if (index != ListButton::Edit) {
        ListScreen::BtnFunc_Click(index);
        return;
    }
    if (BusyFlag || fpSpread->MaxRows() < 1)
        return;
    const int row = fpSpread->ActiveRow();
    const QString id = ActiveKey();
    bool ok = false;
    // With no active row (row 0), seq is 0 and ok stays false, so the check below stops. Example:
    // a Seq cell " 12 " trims to 12 and passes, while an empty cell leaves ok false.
    const int seq = row > 0 ? fpSpread->Text(Col::Seq, row).trimmed().toInt(&ok) : 0;
    // Without a wash number the row names no wash (0 would open a new one).
    if (id.isEmpty() || !ok || seq < 1) {
        MsgBox(kNoSelectionText, MsgIcon::Exclamation, MsgButtons::OK, windowTitle());
        return;
    }
    EditRow = row;
    // add is false with seq at least 1, so the dialog loads an existing wash rather than starting
    // a new one, and refreshes this list by name after a save.
    OpenWashDialog(params().name, false, id, seq);
    // Cleared once OpenWashDialog returns, whatever state the dialog left it in.
    BusyFlag = 0;
}
