/*
 * Configures the payment list on ContractRowList. Its parameters name the payment procedures,
 * three seek columns, three status tabs and four counter panels. LoadControls fills its two filter
 * combos with fixed items instead of code groups. Query gathers the bar, the user's scope and
 * dlgContract_Etc_Serch's codes into a PaymentListQuery for PaymentListArguments. The contract
 * button opens the selected row's contract and reruns the search when the dialog saved it.
 */
#include "frmContract_Payment.h"

#include "AppState.h"
#include "ContractLink.h"
#include "MsgBox.h"
#include "PaymentArgs.h"
#include "SpreadGrid.h"
#include "dlgContract_Etc_Serch.h"

#include <QComboBox>
#include <QLabel>

namespace {
const QString kName = QStringLiteral("frmContract_Payment");
constexpr long kYellow = 0xD6FFFF;
constexpr long kBlue = 0xFF0000;
// Contract, customer, mobile and e-mail (hidden) of each row.
using PaymentCol = frmContract_Payment::Col;
const ListMessagingColumns kMessaging{PaymentCol::Contract, PaymentCol::Customer, PaymentCol::Phone, PaymentCol::Mail, 0};

// The tail shared by every counter caption, appended to the panel's title.
const QString kSumTail = QStringLiteral(" :               건                      원");

// The heading item carries firstData, and each listed item carries its position from 1, so 신용카드 in
// the pay-method list holds 2. Index 0, the heading, is left selected.
void fillFixedCombo(QComboBox *combo, const QString &first, int firstData, const QStringList &items)
{
    combo->clear();
    combo->addItem(first, firstData);
    for (int i = 0; i < items.size(); ++i)
        combo->addItem(items.at(i), i + 1);
    combo->setCurrentIndex(0);
}
} // namespace

frmContract_Payment::frmContract_Payment(QWidget *parent)
    : ContractRowList(Parameters(), kMessaging, parent)
{
}

ListScreenParams frmContract_Payment::Parameters()
{
    // 계약정보 takes the ListButton::New slot, so its click and double-click reach OpenNewDialog.
    ListScreenParams p = RowListParameters(kName, QStringLiteral("수납내역"), QStringLiteral("D0000"),
                                           QStringLiteral("sGet_Payment_CTE"), QStringLiteral("sR_Payment_CTE"),
                                           ListButton::New);
    // Next and previous pages seek on these three columns together. PAYMENT_SEQ separates payments
    // of one contract that share a date.
    p.seekColumns = {QStringLiteral("SORT_DATE"), QStringLiteral("CONTRACTID"), QStringLiteral("PAYMENT_SEQ")};
    // Tab data becomes the Status argument: 1 and 0 filter, and 9 leaves Status unset.
    p.tabs = {{QStringLiteral("       수  납       "), 1},
              {QStringLiteral("       연  체       "), 0},
              {QStringLiteral("       [전  체]       "), 9}};
    p.searchFields = {QStringLiteral("계약번호"), QStringLiteral("고객성명"), QStringLiteral("휴대번호"),
                      QStringLiteral("차량번호"), QStringLiteral("비고사항")};
    // No code group, because LoadControls fills both combos with fixed items.
    p.codeCombos = {{QStringLiteral("   -  납부타입  -"), {}}, {QStringLiteral("   -  결제방식  -"), {}}};
    p.dateFields = {{QStringLiteral("입금일시"), 1}, {QStringLiteral("등록일시"), 2}, {QStringLiteral("수정일시"), 3}};
    // Starts the date field on 입금일시.
    p.dateFieldDefault = 1;
    p.searchPanel = kEtcSearchPanel;
    p.sumPanels = {{QStringLiteral(" 전체현황") + kSumTail, {QStringLiteral("TCnt"), QStringLiteral("TAmt")}},
                   {QStringLiteral(" 당월수납") + kSumTail,
                    {QStringLiteral("MONTH_PAID_STATUS1"), QStringLiteral("MONTH_PAID_AMT_1")}},
                   {QStringLiteral(" 수납현황") + kSumTail, {QStringLiteral("PAID_STATUS1"), QStringLiteral("PAID_AMT_1")}},
                   {QStringLiteral(" 연체현황") + kSumTail, {QStringLiteral("PAID_STATUS0"), QStringLiteral("PAID_AMT_0")}}};
    p.editTitle = QStringLiteral("계약 수정");
    return p;
}

void frmContract_Payment::LoadControls()
{
    // The pay-type heading holds 99 and the pay-method heading holds 0. PaymentListArguments
    // filters only from index 1, so neither heading value is ever sent.
    fillFixedCombo(CbCombo[Combo::PayType], QStringLiteral("   -  납부타입  -"), 99,
                   {QStringLiteral("외부세차비"), QStringLiteral("내부세차비"), QStringLiteral("소모품비"),
                    QStringLiteral("기타비용")});
    fillFixedCombo(CbCombo[Combo::PayMethod], QStringLiteral("   -  결제방식  -"), 0,
                   {QStringLiteral("자동이체"), QStringLiteral("신용카드"), QStringLiteral("현금결제"),
                    QStringLiteral("일시납부"), QStringLiteral("계좌이체"), QStringLiteral("지로수금")});
    cbViewCount->setCurrentIndex(1); // 60건
    // Counters 0 to 5 (전체, 당월수납, 수납) take one colour and counters 6 and 7 (연체) take the other.
    for (size_t i = 0; i < lblCnt.size(); ++i) {
        lblCnt[i]->setText(QStringLiteral("0"));
        QPalette pal = lblCnt[i]->palette();
        pal.setColor(QPalette::WindowText, i < 6 ? QColor(0, 0, 128) : QColor(128, 0, 0));
        lblCnt[i]->setPalette(pal);
    }
}

void frmContract_Payment::SetSpreadTitle()
{
    ListSpreadLayout layout;
    layout.headerHeight = 16;
    layout.rowHeight = 17;
    // 25 columns. Column 2 (Seq) and column 25 (Mail) have no title and are hidden below.
    layout.columns = {
        {QStringLiteral("계약번호"), 12, true},
        {QString(), 8},
        {QStringLiteral("상태"), 10, true, false, kYellow},
        {QStringLiteral("납부일시"), 10, true},
        {QStringLiteral("납부타입"), 10, true},
        {QStringLiteral("결제방식"), 10, true},
        {QStringLiteral("납부금액"), 10, false, true},
        {QStringLiteral("아파트명"), 18},
        {QStringLiteral("동"), 7, true},
        {QStringLiteral("호수"), 7, true},
        {QStringLiteral("고객성명"), 10, false, false, kYellow},
        {QStringLiteral("전화번호"), 12},
        {QStringLiteral("차종"), 8, true},
        {QStringLiteral("차량명"), 10},
        {QStringLiteral("차량번호"), 10},
        {QStringLiteral("관리담당"), 10, true},
        {QStringLiteral("영업그룹"), 10, true},
        {QStringLiteral("영업지사"), 12, true},
        {QStringLiteral("영업지점"), 12, true},
        {QStringLiteral("납부비고사항"), 40},
        {QStringLiteral("등록자"), 8, true},
        {QStringLiteral("등록일시"), 18},
        {QStringLiteral("수정자"), 8, true},
        {QStringLiteral("수정일시"), 18},
        {QString(), 8},
    };
    layout.hiddenCols = {PaymentCol::Seq, PaymentCol::Mail};
    LaySpread(layout);
}

void frmContract_Payment::FillSpread(const Recordset &page)
{
    ListScreen::FillSpread(page);
    // Painted after the base fill, once with row -1 instead of row by row.
    PaintSpreadCell(fpSpread, PaymentCol::Amount, -1, 0, kBlue);
}

PaymentListQuery frmContract_Payment::Query() const
{
    return {ReadSearchBar(*this), CurrentListScope(), PanelValues::read(kEtcSearchPanel)};
}

QVariantList frmContract_Payment::QueryArguments()
{
    return PaymentListArguments(Query());
}

void frmContract_Payment::OpenNewDialog()
{
    // An empty grid has nothing to open, so no message is shown.
    if (fpSpread->MaxRows() < 1)
        return;
    const int row = fpSpread->ActiveRow();
    // A row without a status is no payment.
    if (row < 1 || GetSpreadCellText(fpSpread, PaymentCol::Status, row).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Exclamation, MsgButtons::OK,
               QStringLiteral("계약 수정"));
        return;
    }
    // EditRow holds the edited row before the dialog opens.
    EditRow = row;
    const bool saved = OpenContractDialog(GetSpreadCellText(fpSpread, PaymentCol::Contract, row).trimmed(), kName);
    // Cleared whether or not the contract was saved.
    BusyFlag = 0;
    // The rows show the contract's customer, car and channel: a saved
    // contract is shown as it now is.
    if (saved)
        BtnSerch_Click();
}
