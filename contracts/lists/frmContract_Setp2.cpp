/*
 * Configures and drives the contract list screen on top of ContractMstList. Parameters() builds
 * the screen's tabs, date fields, counter panels, button captions and delete texts from the shared
 * contract defaults. The constructor hands those to the base class. SetSpreadTitle re-applies the
 * saved column view after the base titles the grid. The extra buttons open the sort dialog, send
 * SMS or mail for the selected rows, or edit the column view; Double_OrderBy later reads the open
 * sort dialog's keys and sorts the grid.
 */
#include "frmContract_Setp2.h"

#include "AppState.h"
#include "ListMessaging.h"
#include "Db.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgContract_Sub_OrderBy.h"
#include "dlgUpdateView.h"

#include <QPushButton>

namespace {
// The same screen code is passed to the SMS and mail senders, so both are logged under this list.
const QString kContractSetp2Screen = QStringLiteral("A0001");
}

frmContract_Setp2::frmContract_Setp2(QWidget *parent)
    : ContractMstList(Parameters(), false, parent)
{
}

ListScreenParams frmContract_Setp2::Parameters()
{
    // Passes false, the same flag the constructor gives the base class, so the defaults and the
    // base agree.
    ListScreenParams p = ContractMstParameters(false);
    p.name = QStringLiteral("frmContract_Setp2");
    p.title = QStringLiteral("계약관리");
    p.screenCode = kContractSetp2Screen;
    p.tabs = {{QStringLiteral("       계  약       "), 1},
              {QStringLiteral("       완  료       "), 2},
              {QStringLiteral("       중  지       "), 4},
              {QStringLiteral("       [전  체]       "), 8}};
    p.dateFields = {{QStringLiteral("계약일시"), 1}, {QStringLiteral("등록일시"), 2}, {QStringLiteral("수정일시"), 3},
                    {QStringLiteral("취소일시"), 4}, {QStringLiteral("외부세차일"), 5},
                    {QStringLiteral("내부세차일"), 6}, {QStringLiteral("입금일시"), 7}};
    // Each panel's field names match the columns the contract count recordset returns. A caption
    // with two blanks takes two fields in order: count, then amount.
    p.sumPanels = {{QStringLiteral(" 전체현황 :               건"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당월등록 :               건"), {QStringLiteral("ToMonthCnt")}},
                   {QStringLiteral(" 계약현황 :               건"), {QStringLiteral("CON_STATUS0")}},
                   {QStringLiteral(" 완료현황 :               건"), {QStringLiteral("CON_STATUS3")}},
                   {QStringLiteral(" 수납현황 :               건                      원"),
                    {QStringLiteral("T_PaidCnt"), QStringLiteral("T_PaidAmt")}},
                   {QStringLiteral(" 연체현황 :               건                      원"),
                    {QStringLiteral("T_DelayCnt"), QStringLiteral("T_DelayAmt")}}};
    p.buttons[ContractListButton::Sort] = QStringLiteral("다중정렬");
    p.buttons[ContractListButton::Sms] = QStringLiteral("문자발송");
    p.buttons[ContractListButton::Mail] = QStringLiteral("메일발송");
    p.buttons[ContractListButton::View] = QStringLiteral("보기설정");
    p.editTitle = QStringLiteral("계약 수정");
    p.deleteTexts.title = QStringLiteral("계약 삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("계약삭제 : 삭제하실 대상을 선택하여 주십시오.");
    p.deleteTexts.questionEnding = QStringLiteral("님에 대한 계약건을 삭제하시겠습니까.?");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 해당 계약내역이 삭제 완료 되었습니다.");
    p.printOrientation = 1;
    return p;
}

QStringList frmContract_Setp2::OwnHeadings() const
{
    return {QStringLiteral("계약번호"), QStringLiteral("계약일시"), QStringLiteral("요청사항")};
}

void frmContract_Setp2::SetSpreadTitle()
{
    // Runs after the base titles the columns, so the saved view's hiding is not undone by the
    // default titling.
    ContractMstList::SetSpreadTitle();
    UseColView();
}

SpreadGrid *frmContract_Setp2::ViewGrid()
{
    return fpSpread;
}

void frmContract_Setp2::UseColView()
{
    // The two hidden last columns stay hidden whatever the view says.
    ApplyColumnView(fpSpread, KeptColumnView(QStringLiteral("Contract2")), {Col::StatusCode, Col::Mail});
}

namespace {
// Contract, customer, mobile and the customer's e-mail of each row.
const ListMessagingColumns kMessagingColumns{ContractMstList::Col::Key, ContractMstList::Col::Name,
                                             ContractMstList::Col::Phone, ContractMstList::Col::Mail, 0};
} // namespace

void frmContract_Setp2::OtherButton_Click(int index)
{
    // Any index not listed falls through and does nothing, leaving the base buttons untouched.
    switch (index) {
    case ContractListButton::Sort:
        WindowRegistry::instance().showOrRaise(kSortDialog);
        break;
    case ContractListButton::Sms:
        ListSendSms(fpSpread, kContractSetp2Screen, kMessagingColumns);
        break;
    case ContractListButton::Mail:
        ListSendMail(fpSpread, kContractSetp2Screen, kMessagingColumns);
        break;
    case ContractListButton::View:
        ShowColumnView(ColumnViewMode::Contract);
        break;
    default: break;
    }
}

void frmContract_Setp2::Double_OrderBy()
{
    // Skipped while the list is busy, so a sort cannot reorder rows that are still being filled.
    if (BusyFlag)
        return;
    auto *dialog = qobject_cast<dlgContract_Sub_OrderBy *>(WindowRegistry::instance().find(kSortDialog));
    // Without a visible sort dialog there are no keys to apply.
    if (!dialog || !dialog->isVisible())
        return;
    // Stable sorts from the last key to the first: the first key decides first.
    const std::vector<SortKey> keys = dialog->SortKeys();
    // Example: keys on column 3 and then column 5 sort by 5 first, then by 3. Rows tied on column
    // 3 keep their column-5 order. Keys outside 1..MaxCols are skipped.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        if (it->column >= 1 && it->column <= fpSpread->MaxCols())
            fpSpread->SortByColumn(it->column, it->descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}
