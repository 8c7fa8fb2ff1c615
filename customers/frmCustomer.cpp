/*
 * Configures and drives the customer list on top of ListScreen. Parameters names the count, page
 * and delete procedures, the status tabs, search fields, filter combos, date fields, summary
 * panels and delete texts. The base class calls the overrides to lay out the grid, fill the kind
 * combo, build query arguments and open the customer editor. Search gathers the controls into a
 * CustomerSearch, and CustomerListArgs turns it into the arguments of sGet_Customer_CTE_QV and
 * sR_Customer_CTE_QV.
 */
#include "frmCustomer.h"

#include "ListParts.h"
#include "SpreadGrid.h"
#include "dlgUpdateCustomer.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>

#include <algorithm>

namespace {
const QString kEditor = QStringLiteral("dlgUpdateCustomer");
constexpr long kYellow = 0xD6FFFF;
} // namespace

frmCustomer::frmCustomer(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
}

ListScreenParams frmCustomer::Parameters()
{
    ListScreenParams p;
    p.name = QStringLiteral("frmCustomer");
    p.title = QStringLiteral("고객관리");
    p.screenCode = kCustomerScreen;
    p.countProcedure = QStringLiteral("sGet_Customer_CTE_QV");
    p.pageProcedure = QStringLiteral("sR_Customer_CTE_QV");
    p.deleteProcedure = QStringLiteral("sD_Customer_QV");
    // Tab data 0 and 1 are the stored status values that customerStatusName shows as normal and
    // withdrawn. 99 means all statuses.
    p.tabs = {{QStringLiteral("       전  체       "), 99},
              {QStringLiteral("       정  상       "), 0},
              {QStringLiteral("       탈  퇴       "), 1}};
    p.searchFields = {QStringLiteral("고객성명"), QStringLiteral("고객번호"), QStringLiteral("전화번호"),
                      QStringLiteral("휴대번호"), QStringLiteral("주소"),     QStringLiteral("이메일"),
                      QStringLiteral("차량번호"), QStringLiteral("비고사항")};
    // Only the type combo is filled from basic codes (type "06"). The kind combo gets fixed items
    // in LoadControls.
    p.codeCombos = {{QStringLiteral(" - 고객구분 -"), {}}, {QStringLiteral(" - 고객타입 -"), QStringLiteral("06")}};
    p.dateFields = {{QStringLiteral("등록일시"), 0}, {QStringLiteral("수정일시"), 1}};
    p.noDateData = 99;
    p.dateFrom = QDate::currentDate();
    p.dateTo = QDate::currentDate();
    // Field names match the four columns countCustomers returns.
    p.sumPanels = {{QStringLiteral(" 전체현황 :               명"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당일등록 :               명"), {QStringLiteral("ToMonthCnt")}},
                   {QStringLiteral(" 정상고객 :               명"), {QStringLiteral("CUST_STATUS0")}},
                   {QStringLiteral(" 탈퇴고객 :               명"), {QStringLiteral("CUST_STATUS1")}}};
    p.buttons[ListExtraButton::Sms] = QStringLiteral("문자발송");
    p.buttons[ListExtraButton::Mail] = QStringLiteral("메일발송");
    p.buttons[ListExtraButton::View] = QStringLiteral("보기설정");
    // The list is not queried when the screen first opens.
    p.searchOnFirstActivation = false;
    p.editTitle = QStringLiteral("고객 수정");
    p.deleteTexts.title = QStringLiteral("고객 삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("고객삭제 : 삭제하실 대상을 선택하여 주십시오.");
    p.deleteTexts.nameCol = Col::Name;
    p.deleteTexts.questionEnding = QStringLiteral("님을 삭제하시겠습니까.?");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 해당고객이 삭제 되었습니다.");
    p.deleteTexts.refreshAfterAnyAnswer = true;
    return p;
}

void frmCustomer::SetSpreadTitle()
{
    ListSpreadLayout layout;
    layout.frozenCols = 4;
    layout.rowHeight = 18;
    // Nineteen visible columns in the order of kCustomerPageFields. With RowNum that makes the 20
    // of maxCols, and column 20 is the hidden Col::Spare.
    layout.columns = {
        {QStringLiteral("고객번호"), 13, true},
        {QStringLiteral("상태"), 8, true, false, kYellow},
        {QStringLiteral("구분"), 8, true},
        {QStringLiteral("고객타입"), 10},
        {QStringLiteral("고객성명"), 13},
        {QStringLiteral("전화번호"), 11},
        {QStringLiteral("휴대번호"), 11},
        {QStringLiteral("아파트명"), 13},
        {QStringLiteral("동/호수"), 12},
        {QStringLiteral("차종"), 11},
        {QStringLiteral("차량명"), 11, true, false, kYellow},
        {QStringLiteral("차량번호"), 11},
        {QStringLiteral("주소"), 25},
        {QStringLiteral("이메일"), 25},
        {QStringLiteral("비고사항"), 40},
        {QStringLiteral("등록자"), 8},
        {QStringLiteral("등록일시"), 18},
        {QStringLiteral("수정자"), 8},
        {QStringLiteral("수정일시"), 18},
    };
    layout.maxCols = 20;
    layout.hiddenCols = {Col::Spare};
    LaySpread(layout);
    UseColView();
}

void frmCustomer::LoadControls()
{
    // Kind data 0 to 4 are the positions in kCustomerKinds that customerKindName decodes. 99 means
    // no kind filter.
    SetComboItems(CbCombo[Combo::Kind],
                  {{QStringLiteral(" - 고객구분 -"), 99},
                   {QStringLiteral("개인"), 0},
                   {QStringLiteral("영세"), 1},
                   {QStringLiteral("일반"), 2},
                   {QStringLiteral("법인"), 3},
                   {QStringLiteral("기타"), 4}},
                  0);
}

CustomerSearch frmCustomer::Search() const
{
    CustomerSearch s;
    s.field = CbSerch->currentIndex();
    s.text = txtSerch->text();
    s.statusTag = TabTag();
    s.kindIndex = CbCombo[Combo::Kind]->currentIndex();
    s.kindData = CbCombo[Combo::Kind]->currentData().toInt();
    s.typeIndex = CbCombo[Combo::Type]->currentIndex();
    s.typeData = CbCombo[Combo::Type]->currentData().toInt();
    // An unchosen date field (index -1) is sent as 0.
    s.dateField = std::max(0, CbDays->currentIndex());
    s.from = DtpDt[DateBox::From]->date();
    s.to = DtpDt[DateBox::To]->date();
    return s;
}

QVariantList frmCustomer::QueryArguments()
{
    return CustomerListArgs(Search());
}

SpreadGrid *frmCustomer::ViewGrid()
{
    return fpSpread;
}

void frmCustomer::UseColView()
{
    ApplyColumnView(fpSpread, KeptColumnView(QStringLiteral("Cust")));
}

void frmCustomer::FillSpread(const Recordset &page)
{
    ListScreen::FillSpread(page);
    // Column 2 is the status column, filled with names from customerStatusName.
    ColourStatusColumn(fpSpread, 2, QStringLiteral("해지"), QStringLiteral("보류"));
}

void frmCustomer::OpenNewDialog()
{
    OpenNewRecord(kEditor);
}

void frmCustomer::OpenEditDialog(const QString &key)
{
    OpenRecord(kEditor, QStringLiteral("고객 수정"), key, [](EditDialog *d, const QString &k) {
        // The cast holds because kEditor names the dlgUpdateCustomer window.
        static_cast<dlgUpdateCustomer *>(d)->Sp_GetCustomer(k);
    });
}

void frmCustomer::OtherButton_Click(int index)
{
    HandleListExtraButton(this, index, kCustomerScreen, ColumnViewMode::Customer,
                          {Col::Number, Col::Name, Col::Mobile, Col::Mail});
}
