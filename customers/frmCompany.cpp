/*
 * Configures and drives the trading-partner (company) list on top of ListScreen. Parameters
 * describes the screen declaratively: count, page and delete procedure names, tabs, search fields,
 * filter combos, date fields, summary panels and delete texts. The base class then calls back the
 * overrides to lay the grid, fill combos and kind tabs, build query arguments and open the editor.
 * Search gathers the bar's controls into a CompanySearch, and CompanyListArgs turns it into the
 * positional arguments of sGet_Company_CTE and sR_Company_CTE. Grid column order follows the page
 * fields those procedures return.
 */
#include "frmCompany.h"

#include "ComboFill.h"
#include "ListParts.h"
#include "SpreadGrid.h"
#include "dlgUpdateCompany.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>

#include <algorithm>

namespace {
const QString kCompanyEditor = QStringLiteral("dlgUpdateCompany");
// The padded caption is the single initial tab, and FillBasicCodeTabs receives it again to keep
// that tab first.
const QString kAllTab = QStringLiteral("     전 체     ");
// Basic-code type whose codes become the kind tabs after the "all" tab.
const QString kCompanyKindType = QStringLiteral("08");
constexpr long kCompanyYellow = 0xD6FFFF;
} // namespace

frmCompany::frmCompany(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
}

ListScreenParams frmCompany::Parameters()
{
    ListScreenParams p;
    p.name = QStringLiteral("frmCompany");
    p.title = QStringLiteral("거래처관리");
    p.screenCode = kCompanyScreen;
    p.countProcedure = QStringLiteral("sGet_Company_CTE");
    p.pageProcedure = QStringLiteral("sR_Company_CTE");
    p.deleteProcedure = QStringLiteral("sD_Company");
    // The kind tabs follow at the first activation.
    p.tabs = {{kAllTab, QVariant()}};
    const char *fields[] = {"업체명", "업체번호", "사업자번호", "전화번호", "팩스번호", "업태",       "종목",
                            "주소",   "계좌번호", "예금주명",   "이메일",   "담당자명", "사용자정의", "비고사항"};
    for (const char *f : fields)
        p.searchFields << QString::fromUtf8(f);
    p.codeCombos = {{QStringLiteral(" - 업체상태 -"), {}},
                    {QStringLiteral(" - 결제은행 -"), QStringLiteral("62")},
                    {QStringLiteral(" - 결 제 일 -"), QStringLiteral("63")}};
    p.dateFields = {{QStringLiteral("등록일시"), 1},
                    {QStringLiteral("수정일시"), 2},
                    {QStringLiteral("사용자정의1"), 3},
                    {QStringLiteral("사용자정의2"), 4}};
    p.noDateData = 99;
    p.dateFrom = QDate::currentDate();
    p.dateTo = QDate::currentDate();
    // The panel fields are the four columns countCompanies returns. ToMonthCnt counts companies
    // registered today, per statusCounts.
    p.sumPanels = {{QStringLiteral(" 전체현황 :               건"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당일등록 :               건"), {QStringLiteral("ToMonthCnt")}},
                   {QStringLiteral(" 운 영 중 :               건"), {QStringLiteral("CorpStatus1")}},
                   {QStringLiteral(" 운영종료 :               건"), {QStringLiteral("CorpStatus0")}}};
    p.buttons[ListExtraButton::Sms] = QStringLiteral("문자발송");
    p.buttons[ListExtraButton::Mail] = QStringLiteral("메일발송");
    p.buttons[ListExtraButton::View] = QStringLiteral("보기설정");
    p.editTitle = QStringLiteral("업체 수정");
    p.deleteTexts.title = QStringLiteral("업체 삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("업체삭제 : 삭제하실 대상을 선택하여 주십시오.");
    p.deleteTexts.nameCol = Col::Name;
    p.deleteTexts.questionEnding = QStringLiteral("님을 삭제하시겠습니까.?");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 해당 업체가 삭제 되었습니다.");
    p.deleteTexts.refreshAfterAnyAnswer = true;
    return p;
}

void frmCompany::SetSpreadTitle()
{
    ListSpreadLayout layout;
    // The first four columns stay in view while scrolling sideways.
    layout.frozenCols = 4;
    layout.rowHeight = 18;
    // Thirty visible columns in the order of the page procedure's fields. Column numbers are
    // 1-based, so Col::Name = 4 is the company name and Col::Mail = 14 is the e-mail.
    layout.columns = {
        {QStringLiteral("업체번호"), 10, true},      {QStringLiteral("상태"), 8, true, false, kCompanyYellow},
        {QStringLiteral("구분"), 11, true},          {QStringLiteral("업체명"), 13},
        {QStringLiteral("사업자번호"), 11.5, true},  {QStringLiteral("대표자명"), 9},
        {QStringLiteral("대표번호"), 11},            {QStringLiteral("전화번호"), 11},
        {QStringLiteral("휴대전화"), 11},            {QStringLiteral("팩스번호"), 11},
        {QStringLiteral("업태"), 10},                {QStringLiteral("종목"), 10},
        {QStringLiteral("주소"), 20},                {QStringLiteral("이메일"), 20},
        {QStringLiteral("홈페이지"), 20},            {QStringLiteral("결제은행"), 10, true},
        {QStringLiteral("결제일"), 8, true},         {QStringLiteral("계좌번호"), 15},
        {QStringLiteral("예금주주민"), 11},          {QStringLiteral("예금주명"), 10},
        {QStringLiteral("메모사항"), 25},            {QStringLiteral("사용자정의"), 10, true},
        {QStringLiteral("사용자정의"), 10, true},    {QStringLiteral("사용자정의"), 25},
        {QStringLiteral("사용자정의"), 25},          {QStringLiteral("비고사항"), 40},
        {QStringLiteral("등록자"), 8, true},         {QStringLiteral("등록일시"), 18},
        {QStringLiteral("수정자"), 8, true},         {QStringLiteral("수정일시"), 18},
    };
    // The 31st column receives RowNum, the last page field, and is hidden as Col::Spare.
    layout.maxCols = 31;
    layout.hiddenCols = {Col::Spare};
    LaySpread(layout);
    UseColView();
}

void frmCompany::LoadControls()
{
    // Status data 1 and 0 are the values companyStatusName shows as normal and stopped. 99 stands
    // for no status filter.
    SetComboItems(CbCombo[Combo::Status],
                  {{QStringLiteral(" - 업체상태 -"), 99}, {QStringLiteral("정상"), 1}, {QStringLiteral("중지"), 0}}, 1);
}

void frmCompany::FillCodeCombos()
{
    FillBasicCodeTabs(TabControl, kAllTab, kCompanyKindType);
}

CompanySearch frmCompany::Search() const
{
    CompanySearch s;
    s.field = CbSerch->currentIndex();
    s.text = txtSerch->text();
    // An unchosen date field (index -1) is sent as 0.
    s.dateField = std::max(0, CbDays->currentIndex());
    s.from = DtpDt[DateBox::From]->date();
    s.to = DtpDt[DateBox::To]->date();
    s.statusIndex = CbCombo[Combo::Status]->currentIndex();
    s.statusData = CbCombo[Combo::Status]->currentData().toInt();
    const int tab = TabControl->currentIndex();
    // Only tabs after the "all" tab carry a kind code in their data.
    s.kindTag = tab > 0 ? TabControl->tabData(tab).toString() : QString();
    s.bankIndex = CbCombo[Combo::Bank]->currentIndex();
    s.bankData = CbCombo[Combo::Bank]->currentData().toInt();
    s.payDayIndex = CbCombo[Combo::PayDay]->currentIndex();
    s.payDayData = CbCombo[Combo::PayDay]->currentData().toInt();
    return s;
}

QVariantList frmCompany::QueryArguments()
{
    return CompanyListArgs(Search());
}

SpreadGrid *frmCompany::ViewGrid()
{
    return fpSpread;
}

void frmCompany::UseColView()
{
    ApplyColumnView(fpSpread, KeptColumnView(QStringLiteral("Corp")));
}

void frmCompany::FillSpread(const Recordset &page)
{
    ListScreen::FillSpread(page);
    // Column 2 is the status column, filled with names from companyStatusName.
    ColourStatusColumn(fpSpread, 2, QStringLiteral("중지"), QStringLiteral("일시보류"));
}

void frmCompany::OpenNewDialog()
{
    OpenNewRecord(kCompanyEditor);
}

void frmCompany::OpenEditDialog(const QString &key)
{
    // The cast holds because kCompanyEditor names the dlgUpdateCompany window. The callback then
    // loads the chosen key into it.
    OpenRecord(kCompanyEditor, QStringLiteral("업체 수정"), key, [](EditDialog *d, const QString &k) {
        static_cast<dlgUpdateCompany *>(d)->Sp_GetCompany(k);
    });
}

void frmCompany::OtherButton_Click(int index)
{
    // SMS, mail and view buttons read the number, name, mobile and mail columns of the selected
    // rows.
    HandleListExtraButton(this, index, kCompanyScreen, ColumnViewMode::Company,
                          {Col::Number, Col::Name, Col::Mobile, Col::Mail});
}
