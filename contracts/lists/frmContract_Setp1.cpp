/*
 * The intake list is the contract-list screen in its intake form; true goes to both
 * ContractMstParameters and the base. It has its own name, tabs, date fields, sum panels, message
 * buttons and delete texts. Its hooks give three intake headings, hide the contract-period through
 * arrears columns plus the status code and e-mail, and relabel the dialog used for a new intake.
 */
#include "frmContract_Setp1.h"

#include "AppState.h"
#include "ListMessaging.h"
#include "Rights.h"
#include "dlgUpdateContract.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString kScreen = QStringLiteral("A0000");
// These button indexes put 문자발송 and 메일발송 in Parameters' button list and pick them out in
// OtherButton_Click.
constexpr int kSms = 6;
constexpr int kMail = 7;
} // namespace

frmContract_Setp1::frmContract_Setp1(QWidget *parent)
    : ContractMstList(Parameters(), true, parent)
{
}

ListScreenParams frmContract_Setp1::Parameters()
{
    ListScreenParams p = ContractMstParameters(true);
    p.name = QStringLiteral("frmContract_Setp1");
    p.title = QStringLiteral("접수관리");
    p.screenCode = kScreen;
    // The tabs carry 0, 3 and 8. 상담 and 취소 share their numbers with the sum keys CON_STATUS0 and
    // CON_STATUS3.
    p.tabs = {{QStringLiteral("       상  담       "), 0},
              {QStringLiteral("       취  소       "), 3},
              {QStringLiteral("       [전  체]       "), 8}};
    p.dateFields = {{QStringLiteral("접수일시"), 1}, {QStringLiteral("등록일시"), 2}, {QStringLiteral("수정일시"), 3},
                    {QStringLiteral("취소일시"), 4}};
    p.dateFieldDefault = 1;
    p.sumPanels = {{QStringLiteral(" 전체현황 :               건"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당월등록 :               건"), {QStringLiteral("ToMonthCnt")}},
                   {QStringLiteral(" 상담현황 :               건"), {QStringLiteral("CON_STATUS0")}},
                   {QStringLiteral(" 취소현황 :               건"), {QStringLiteral("CON_STATUS3")}}};
    p.buttons[kSms] = QStringLiteral("문자발송");
    p.buttons[kMail] = QStringLiteral("메일발송");
    p.editTitle = QStringLiteral("접수수정");
    p.deleteTexts.title = QStringLiteral("접수삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("접수삭제 : 삭제하실 대상을 선택하여 주십시오.");
    p.deleteTexts.questionEnding = QStringLiteral("님에 대한 접수내역을 삭제하시겠습니까.?");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 해당 접수내역을 삭제 되었습니다.");
    p.deleteTexts.refreshAfterAnyAnswer = true;
    return p;
}

void frmContract_Setp1::TabControl_Click()
{
    // Tab clicks are ignored while the list is busy.
    if (!BusyFlag)
        ContractMstList::TabControl_Click();
}

void frmContract_Setp1::OtherButton_Click(int index)
{
    // Intake, customer, mobile and the customer's e-mail of each row.
    const ListMessagingColumns columns{Col::Key, Col::Name, Col::Phone, Col::Mail, 0};
    if (index == kSms)
        ListSendSms(fpSpread, kScreen, columns);
    else if (index == kMail)
        ListSendMail(fpSpread, kScreen, columns);
}

QStringList frmContract_Setp1::OwnHeadings() const
{
    return {QStringLiteral("접수번호"), QStringLiteral("접수일시"), QStringLiteral("상담내용")};
}

QList<int> frmContract_Setp1::FixedHiddenColumns() const
{
    QList<int> hidden;
    // Both ends count, so StartDate and ArrearsAmount are hidden along with every column between
    // them.
    for (int c = Col::StartDate; c <= Col::ArrearsAmount; ++c)
        hidden << c;
    return hidden << Col::StatusCode << Col::Mail;
}

void frmContract_Setp1::PrepareNewDialog(dlgUpdateContract *dialog)
{
    // The new-entry dialog's title and three labels are renamed so it reads as an intake, not a
    // contract.
    dialog->setWindowTitle(QStringLiteral("접수등록"));
    dialog->LblTitle[dlgUpdateContract::Title::Number]->setText(QStringLiteral("접수번호"));
    dialog->LblTitle[dlgUpdateContract::Title::ContractDate]->setText(QStringLiteral("접수일시"));
    dialog->LblTitle[dlgUpdateContract::Title::Requests]->setText(QStringLiteral("상담내용"));
}
