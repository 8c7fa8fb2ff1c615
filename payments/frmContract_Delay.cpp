/*
 * Configures the arrears list on top of ContractRowList. Its parameters reuse the contract list's
 * count and page procedures and its search panel. Its grid lays out 58 columns with both weekly
 * wash-day blocks hidden, and each filled page marks cancelled contracts. QueryArguments passes
 * the bar, the loaded contract panel and the user's scope to DelayListArguments, and 계약정보 goes
 * through OpenContractDialog.
 */
#include "frmContract_Delay.h"

#include "ContractLink.h"
#include "PaymentArgs.h"
#include "SpreadGrid.h"
#include "dlgContract_Mst_Serch.h"

namespace {
const QString kContractDelayName = QStringLiteral("frmContract_Delay");
constexpr long kContractDelayYellow = 0xD6FFFF;
constexpr long kMagenta = 0xFF00FF;
// Contract, customer, mobile and the customer's e-mail (hidden) of each row.
using DelayCol = frmContract_Delay::Col;
// Built from Col, so the grid layout and the messaging read the same columns, and renumbering Col
// moves both together.
const ListMessagingColumns kContractDelayMessaging{DelayCol::Contract, DelayCol::Customer, DelayCol::Phone, DelayCol::Mail, 0};
} // namespace

frmContract_Delay::frmContract_Delay(QWidget *parent)
    : ContractRowList(Parameters(), kContractDelayMessaging, parent)
{
}

ListScreenParams frmContract_Delay::Parameters()
{
    // ListButton::Edit is both the contract button's slot and the double-click button that
    // RowListParameters sets.
    ListScreenParams p = RowListParameters(kContractDelayName, QStringLiteral("연체내역"), QStringLiteral("D0001"),
                                           QStringLiteral("sGet_WContract_MST_CTE"),
                                           QStringLiteral("sR_WContract_MST_CTE"), ListButton::Edit);
    // Next and previous pages seek on the contract id, the list's order.
    p.seekColumns = {QStringLiteral("CONTRACTID")};
    // Each tab's data is the missed-payment count that DelayListArguments sends. The [전체] tab's 9
    // becomes Null.
    p.tabs = {{QStringLiteral("       1회 연체       "), 1}, {QStringLiteral("       2회 연체       "), 2},
              {QStringLiteral("       3회 연체       "), 3}, {QStringLiteral("       4회 연체       "), 4},
              {QStringLiteral("       4회 이상       "), 5}, {QStringLiteral("       [전  체]       "), 9}};
    p.searchFields = {QStringLiteral("계약번호"), QStringLiteral("고객성명"), QStringLiteral("휴대번호"),
                      QStringLiteral("차량번호"), QStringLiteral("동"),       QStringLiteral("호수"),
                      QStringLiteral("위치설명"), QStringLiteral("상담내용"), QStringLiteral("메모사항")};
    // Starts the search field on 고객성명, index 1.
    p.searchFieldDefault = 1;
    // The item values of these combos reach DelayListArguments as apartmentNumber and joinNumber.
    p.codeCombos = {{QStringLiteral("           -  아파트명  -"), QStringLiteral("88")},
                    {QStringLiteral("   -  가입경로  -"), QStringLiteral("07")}};
    p.dateFields = {{QStringLiteral("접수일시"), 1}, {QStringLiteral("등록일시"), 2},
                    {QStringLiteral("수정일시"), 3}, {QStringLiteral("취소일시"), 4}};
    p.searchPanel = kContractPanel;
    p.sumPanels = {{QStringLiteral(" 연체현황 :               건                      원"),
                    {QStringLiteral("T_DelayCnt"), QStringLiteral("T_DelayAmt")}}};
    p.editTitle = p.title;
    return p;
}

void frmContract_Delay::SetSpreadTitle()
{
    // Makes one column: heading, width, centred unless told otherwise, not numeric, and back
    // colour 0 unless given.
    const auto c = [](const char *heading, double width, bool centred = true, bool number = false, long back = 0) {
        return ListColumn{QString::fromUtf8(heading), width, centred, number, back};
    };
    ListSpreadLayout layout;
    layout.headerHeight = 16;
    layout.rowHeight = 17;
    // Titled columns 1 to 17; 계약상태 is column 3 (Col::Status) and 고객성명 is column 10
    // (Col::Customer).
    layout.columns = {c("계약번호", 12), c("계약일시", 10), c("계약상태", 10, true, false, kContractDelayYellow),
                      c("시도", 10), c("구군", 10), c("동면", 10, false), c("아파트명", 18, false), c("동", 7),
                      c("호수", 7), c("고객성명", 10, false, false, kContractDelayYellow), c("전화번호", 12, false),
                      c("차종", 8), c("차량명", 10, false), c("차량번호", 10, false), c("계약시작일", 10),
                      c("계약종료일", 10), c("외부세차", 10, true, false, kContractDelayYellow)};
    const char *days[] = {"일", "월", "화", "수", "목", "금", "토"};
    // Outer wash days take columns 18 to 24, starting at Col::OuterSunday.
    for (const char *d : days)
        layout.columns.push_back(c(d, 4));
    layout.columns.push_back(c("최근세차일", 10));
    layout.columns.push_back(c("내부세차", 10, true, false, kContractDelayYellow));
    // After 최근세차일 (25) and 내부세차 (26), the inner days take columns 27 to 33, starting at
    // Col::InnerSunday.
    for (const char *d : days)
        layout.columns.push_back(c(d, 4));
    // Columns 34 to 56 follow: 기본요금 at 35 (Col::BaseFee), 연체횟수 at 41 and 취소일시 at 56
    // (Col::CancelledAt).
    for (const ListColumn &col :
         {c("최근세차일", 10), c("기본요금", 8, false, true), c("할인요금", 8, false, true),
          c("전체요금", 9, false, true, kContractDelayYellow), c("최근입금일", 10), c("납입횟수", 7, false, true),
          c("납입금액", 8, false, true), c("연체횟수", 7, false, true), c("연체금액", 8, false, true),
          c("가입경로", 10, false), c("위치설명", 20, false), c("상담내용", 30, false), c("메모사항", 30, false),
          c("관리담당", 10), c("영업그룹", 10), c("영업지사", 12), c("영업지점", 12), c("등록자", 8),
          c("등록일시", 18, false), c("수정자", 8), c("수정일시", 18, false), c("취소자", 8),
          c("취소일시", 18, false)})
        layout.columns.push_back(col);
    // 56 titled columns, so 57 (StatusCode) and 58 (Mail) come untitled and are hidden below.
    layout.maxCols = 58;
    layout.hiddenCols = {DelayCol::Province, DelayCol::District, DelayCol::Town};
    // Each week hides seven columns from its Sunday: 18 to 24 and 27 to 33.
    for (int sunday : {DelayCol::OuterSunday, DelayCol::InnerSunday})
        for (int day = 0; day < 7; ++day)
            layout.hiddenCols.push_back(sunday + day);
    for (int col : {DelayCol::BaseFee, DelayCol::Discount, DelayCol::StatusCode, DelayCol::Mail})
        layout.hiddenCols.push_back(col);
    LaySpread(layout);
}

void frmContract_Delay::FillSpread(const Recordset &page)
{
    // The base fill runs first, so the painting below applies to the rows just loaded.
    ListScreen::FillSpread(page);
    // A page narrower than StatusCode has no status code to test.
    if (fpSpread->MaxCols() < DelayCol::StatusCode)
        return;
    // Cancelled contracts show their status in magenta.
    for (int row = 1; row <= fpSpread->MaxRows(); ++row)
        if (fpSpread->Text(DelayCol::StatusCode, row).trimmed() == QLatin1String("3"))
            PaintSpreadCell(fpSpread, DelayCol::Status, row, 0, kMagenta);
}

QVariantList frmContract_Delay::QueryArguments()
{
    // The contract panel's values come as an optional, so DelayListArguments also receives a panel
    // that is not loaded.
    return DelayListArguments(ReadSearchBar(*this), LoadedContractPanelValues(), CurrentListScope());
}

void frmContract_Delay::OpenEditDialog(const QString &key)
{
    // The dialog refreshes this list itself after a save.
    OpenContractDialog(key, kContractDelayName);
}
