/*
 * Builds the monthly collection summary as a ListScreen of its own: one page from
 * sR_Payment_Status, no page bar, and a two-row header grouping counts and amounts. The from-date
 * moves the to-date to the end of its month. FillSpread sums the fourteen numeric columns with
 * PaymentStatusTotals, shows them on the seven counter panels through kLabelCols, and appends a
 * total row. OpenPage zeroes the counters when the procedure fails, and Excel exports directly,
 * subject to the print right.
 */
#include "frmContract_Payment_Status.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "ExcelExport.h"
#include "Format.h"
#include "ContractRowList.h"
#include "PaymentArgs.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "dlgContract_Etc_Serch.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

namespace {
const QString kContractPaymentStatusName = QStringLiteral("frmContract_Payment_Status");
const QString kTotalText = QStringLiteral("   - 합계 - ");
using StatusCol = frmContract_Payment_Status::Col;
// The grid's last column, also used as its column count.
constexpr int kCols = StatusCol::ArrearsTotal;
// The first numeric column. Total i belongs to grid column kFirstSumCol + i, both in the total row
// and in setTotals.
constexpr int kFirstSumCol = StatusCol::PaidCount;
// The channel columns the total's caption covers; the totals start after them.
constexpr int kTotalSpan = StatusCol::Branch;

const QString kContractPaymentStatusSumTail = QStringLiteral(" :               건                      원");
// The grid column of each label, panel by panel (count, amount).
constexpr int kLabelCols[14] = {
    StatusCol::PaidCount,    StatusCol::PaidAmount,     StatusCol::OutsideCount, StatusCol::OutsideAmount, StatusCol::DepositCount,
    StatusCol::DepositTotal, StatusCol::InsideCount,    StatusCol::InsideAmount, StatusCol::ArrearsCount,  StatusCol::ArrearsTotal,
    StatusCol::SuppliesCount, StatusCol::SuppliesAmount, StatusCol::OtherCount,  StatusCol::OtherAmount};
// One colour per panel; label i takes colour i / 2.
const QColor kLabelColours[7] = {QColor(64, 64, 64), QColor(0, 0, 128), QColor(0, 0, 128), QColor(0, 0, 128),
                                 QColor(128, 0, 0),  QColor(0, 64, 64), QColor(64, 64, 64)};
} // namespace

frmContract_Payment_Status::frmContract_Payment_Status(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
    SBarPanel1->hide();
    // A from-date sets the to-date to the last day of its month.
    connect(DtpDt[DateBox::From], &QDateEdit::dateChanged, this, [this](const QDate &date) {
        // Skipped while BusyFlag is set, so a busy screen keeps its to-date.
        if (!BusyFlag)
            DtpDt[DateBox::To]->setDate(MonthEnd(date));
    });
}

int frmContract_Payment_Status::LabelColumn(int label)
{
    // A label outside 0 to 13 gives column 0.
    return label >= 0 && label < 14 ? kLabelCols[label] : 0;
}

ListScreenParams frmContract_Payment_Status::Parameters()
{
    ListScreenParams p;
    p.name = kContractPaymentStatusName;
    p.title = QStringLiteral("수납현황");
    p.screenCode = QStringLiteral("D0002");
    p.pageProcedure = QStringLiteral("sR_Payment_Status");
    p.totalColumn.clear();
    p.tabs = {{QStringLiteral("     납부현황      "), QVariant()}};
    p.codeCombos = {{QStringLiteral("   -  결제방식  -"), {}}};
    p.dateFields = {{QStringLiteral("납부일시 기준"), 1}};
    p.searchPanel = kEtcSearchPanel;
    const char *titles[] = {" 납부현황", " 외부세차", " 입금현황", " 내부세차", " 연체현황", " 소모품비", " 기타비용"};
    for (int i = 0; i < 7; ++i)
        p.sumPanels.push_back({QString::fromUtf8(titles[i]) + kContractPaymentStatusSumTail,
                               {QStringLiteral("C%1").arg(kLabelCols[2 * i]), QStringLiteral("C%1").arg(kLabelCols[2 * i + 1])}});
    // Only Excel, print and close, at indexes 3 to 5, with no contract button.
    p.buttons = {{3, QStringLiteral("엑셀(F6)")}, {4, QStringLiteral("인쇄(F7)")}, {5, QStringLiteral("닫기(E)")}};
    p.pageBar = false;
    p.streamChunk = 0;
    p.doubleClickButton = -1;
    return p;
}

void frmContract_Payment_Status::LoadControls()
{
    // The date basis is the one item; no "no date" choice.
    CbDays->removeItem(0);
    CbDays->setCurrentIndex(0);
    // Set here as well, because the dateChanged handler runs only when the from-date changes.
    DtpDt[DateBox::To]->setDate(MonthEnd(DtpDt[DateBox::From]->date()));
    QComboBox *method = CbCombo[Combo::Method];
    method->clear();
    // The heading holds 0, and PaymentStatusArguments sends PaidType only from index 1.
    method->addItem(QStringLiteral("   -  결제방식  -"), 0);
    const char *methods[] = {"자동이체", "신용카드", "현금결제", "일시납부", "계좌이체", "지로수금"};
    for (int i = 0; i < 6; ++i)
        method->addItem(QString::fromUtf8(methods[i]), i + 1);
    method->setCurrentIndex(0);
    for (size_t i = 0; i < lblCnt.size(); ++i) {
        QPalette pal = lblCnt[i]->palette();
        pal.setColor(QPalette::WindowText, kLabelColours[i / 2]);
        lblCnt[i]->setPalette(pal);
    }
    // An empty brace list gives fourteen zeros, so every counter starts at 0.
    setTotals({});
}

void frmContract_Payment_Status::SetSpreadTitle()
{
    InitSpreadStyle(fpSpread);
    fpSpread->clearSpans();
    fpSpread->SetMaxCols(kCols);
    // Two header rows: single columns span both rows, and each pair spans two columns in row 1
    // with 건수 and 금액 in row 2.
    fpSpread->SetColHeaderRows(2);
    fpSpread->SetRowHeight(0, 16);
    fpSpread->SetRowHeight(-1, 20);
    // With a non-empty CurrentAgentId, the group, office and branch columns are hidden below.
    const bool channelUser = !CurrentAgentId.isEmpty();
    const char *single[] = {"납부일시", "영업그룹", "영업지사", "영업지점"};
    for (int c = StatusCol::Date; c <= StatusCol::Branch; ++c) {
        fpSpread->SetHeaderText(c, 1, QString::fromUtf8(single[c - StatusCol::Date]));
        fpSpread->SetHeaderSpan(c, 1, 1, 2);
        fpSpread->SetColWidth(c, 12);
        SetSpreadColAlign(fpSpread, c, 2);
    }
    const char *pairs[] = {"총납부현황", "외부세차", "내부세차", "소모품비", "기타비용"};
    const double amountWidths[] = {11, 11, 10, 10, 10};
    for (int i = 0; i < 5; ++i) {
        // Pair i starts at PaidCount + 2i, count then amount; pair 2 (내부세차) therefore starts at
        // PaidCount + 4.
        const int c = StatusCol::PaidCount + 2 * i;
        fpSpread->SetHeaderText(c, 1, QString::fromUtf8(pairs[i]));
        fpSpread->SetHeaderSpan(c, 1, 2, 1);
        fpSpread->SetHeaderText(c, 2, QStringLiteral("건수"));
        fpSpread->SetHeaderText(c + 1, 2, QStringLiteral("금액"));
        fpSpread->SetColWidth(c, 8);
        fpSpread->SetColWidth(c + 1, amountWidths[i]);
    }
    const char *tail[] = {"입금건수", "총입금금액", "연체건수", "총연체금액"};
    // Four single columns from DepositCount to ArrearsTotal, each header spanning both rows.
    for (int c = StatusCol::DepositCount; c <= StatusCol::ArrearsTotal; ++c) {
        fpSpread->SetHeaderText(c, 1, QString::fromUtf8(tail[c - StatusCol::DepositCount]));
        fpSpread->SetHeaderSpan(c, 1, 1, 2);
    }
    fpSpread->SetColWidth(StatusCol::DepositTotal, 12);
    fpSpread->SetColWidth(StatusCol::ArrearsTotal, 12);
    for (int c = kFirstSumCol; c <= kCols; ++c)
        SetSpreadNumberCol(fpSpread, c);
    fpSpread->SetColBackColor(StatusCol::Date, QColor(255, 255, 214));
    fpSpread->SetColBackColor(StatusCol::DepositTotal, QColor(228, 234, 244));
    fpSpread->SetColBackColor(StatusCol::ArrearsTotal, QColor(253, 241, 227));
    for (int c = StatusCol::Group; c <= StatusCol::Branch; ++c)
        SetSpreadColHidden(fpSpread, c, channelUser);
    // These two count columns are hidden, but their totals still reach their counter panels.
    SetSpreadColHidden(fpSpread, StatusCol::DepositCount, true);
    SetSpreadColHidden(fpSpread, StatusCol::ArrearsCount, true);
    fpSpread->SetMaxRows(0);
}

PaymentStatusQuery frmContract_Payment_Status::Query() const
{
    return {ReadSearchBar(*this), CurrentListScope(), PanelValues::read(kEtcSearchPanel)};
}

QVariantList frmContract_Payment_Status::QueryArguments()
{
    return PaymentStatusArguments(Query());
}

void frmContract_Payment_Status::BtnFunc_Click(int index)
{
    if (index != ListButton::Excel || BusyFlag) {
        ListScreen::BtnFunc_Click(index);
        return;
    }
    if (CanPrint(params().screenCode))
        ExportSpreadToExcel(fpSpread, this, windowTitle(), 1, QString());
}

bool frmContract_Payment_Status::OpenPage(const QVariantList &args, qint64, qint64)
{
    // The start and size arguments are not used here: the whole result is one page.
    if (DbOpenProc(params().pageProcedure, args))
        return true;
    setTotals({});
    return false;
}

void frmContract_Payment_Status::FillSpread(const Recordset &page)
{
    ListScreen::FillSpread(page);
    // Summed before the total row is added, so the totals count only result rows.
    const std::array<qint64, 14> totals = PaymentStatusTotals(page.Rows());
    setTotals(totals);
    const int n = fpSpread->MaxRows();
    // With no rows, no total row is added and the counters are already zero.
    if (n < 1)
        return;
    const int row = fpSpread->AddRow();
    PaintSpreadCell(fpSpread, -1, row, 0xCCFFCC, 0);
    fpSpread->SetText(StatusCol::Date, row, kTotalText);
    // The caption covers the channel columns only, so every total shows.
    fpSpread->setSpan(row - 1, 0, 1, kTotalSpan);
    // Total i goes under grid column kFirstSumCol + i, the column it was summed from.
    for (int i = 0; i < 14; ++i)
        fpSpread->SetText(kFirstSumCol + i, row, QString::number(totals[size_t(i)]));
}

void frmContract_Payment_Status::setTotals(const std::array<qint64, 14> &totals)
{
    for (size_t i = 0; i < lblCnt.size() && i < 14; ++i)
        lblCnt[i]->setText(NumberText(QString::number(totals[size_t(kLabelCols[i] - kFirstSumCol)])));
}
