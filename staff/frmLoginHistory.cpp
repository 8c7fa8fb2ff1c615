/*
 * Shows the login history as a read-only ListScreen. Parameters names the counting and paging
 * procedures, three type tabs, four counters and only the Excel, print and close buttons. Search
 * collects the search bar and the current tab's tag for LoginHistoryArguments, and FillSpread
 * marks the logout rows.
 */
#include "frmLoginHistory.h"

#include "SpreadGrid.h"
#include "StaffLogic.h"
#include "StaffWindows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>

namespace {
// The type label's column; it must equal Col::Type. Its text is compared with kLogout, the same
// text historyPage produces for OUT rows.
constexpr int kTypeCol = 3;
const QString kLogout = QStringLiteral("로그아웃");
} // namespace

frmLoginHistory::frmLoginHistory(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
    setObjectName(kLoginHistoryName);
}

ListScreenParams frmLoginHistory::Parameters()
{
    ListScreenParams p;
    p.name = kLoginHistoryName;
    p.title = QStringLiteral("접속내역");
    p.screenCode = kLoginHistoryScreen;
    p.countProcedure = QStringLiteral("sGet_LoginHistory_CTE");
    p.pageProcedure = QStringLiteral("sR_LoginHistory_CTE");
    // Each tab carries a text tag, "99", "1" or "0", which Search passes on as typeTag.
    p.tabs = {{QStringLiteral("     전  체     "), QStringLiteral("99")},
              {QStringLiteral("     로그인     "), QStringLiteral("1")},
              {QStringLiteral("    로그아웃    "), QStringLiteral("0")}};
    p.searchFields = {QStringLiteral("직원성명"), QStringLiteral("직원번호"), QStringLiteral("호스트명")};
    p.dateFields = {{QStringLiteral("접속일시"), 0}};
    p.noDateData = 99;
    p.dateFieldDefault = 1; // today's logins and logouts
    p.dateFrom = QDate::currentDate();
    p.dateTo = QDate::currentDate();
    // The counter keys are countHistory's field names, in Count's order.
    p.sumPanels = {{QStringLiteral(" 전체현황 :               건"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당월건수 :               건"), {QStringLiteral("ToMonthCnt")}},
                   {QStringLiteral(" 로 그 인 :               건"), {QStringLiteral("LTypeIn")}},
                   {QStringLiteral(" 로그아웃 :               건"), {QStringLiteral("LTypeOut")}}};
    p.buttons = {{ListButton::Excel, QStringLiteral("엑셀(F6)")},
                 {ListButton::Print, QStringLiteral("인쇄(F7)")},
                 {ListButton::Close, QStringLiteral("닫기(E)")}};
    p.allKeys = false;
    p.doubleClickButton = -1;
    return p;
}

void frmLoginHistory::SetSpreadTitle()
{
    ListSpreadLayout layout;
    layout.rowHeight = 18;
    layout.columns = {
        {QStringLiteral("번호"), 10, true},
        {QStringLiteral("접속일시"), 20, true},
        {QStringLiteral("타입"), 9, true, false, 0xD6FFFF},
        {QStringLiteral("직원성명"), 10, true},
        {QStringLiteral("Version"), 13, true},
        {QStringLiteral("IP주소"), 11.5, true},
        {QStringLiteral("호스트명"), 20},
        {QString(), 10},
    };
    // The row number and the spare last column are laid out but hidden.
    layout.hiddenCols = {Col::Number, Col::Spare};
    LaySpread(layout);
}

LoginHistorySearch frmLoginHistory::Search() const
{
    LoginHistorySearch s;
    s.field = CbSerch->currentIndex();
    s.text = txtSerch->text();
    // Dates filter only when CbDays sits at index 1.
    s.datesOn = CbDays->currentIndex() == 1;
    s.from = DtpDt[DateBox::From]->date();
    s.to = DtpDt[DateBox::To]->date();
    s.typeTag = TabTag().toString();
    return s;
}

QVariantList frmLoginHistory::QueryArguments()
{
    return LoginHistoryArguments(Search());
}

void frmLoginHistory::FillSpread(const Recordset &page)
{
    ListScreen::FillSpread(page);
    // Only logout rows are recoloured, with green text and no background colour; login rows keep
    // the layout's colours.
    for (int r = 1; r <= fpSpread->MaxRows(); ++r)
        if (fpSpread->Text(kTypeCol, r).trimmed() == kLogout)
            fpSpread->SetCellColor(kTypeCol, r, QColor(), QColor(56, 145, 58));
}
