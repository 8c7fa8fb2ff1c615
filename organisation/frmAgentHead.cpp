/*
 * Builds the sales group list on top of ListScreen. It has no page bar and it shows the user line.
 * QueryArguments turns the selected status tab into the status filter. FillSpread lets the base
 * class fill the page, then colours each row's visible state cell according to the status code
 * kept in a hidden column. New and edit open the group editor by its registry name, and the SMS
 * and mail buttons pass the group's columns.
 */
#include "frmAgentHead.h"

#include "Db.h"
#include "ListMessaging.h"
#include "OrganisationRules.h"
#include "OrganisationWindows.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateAgentHead.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// The state cell's background, plus its text colours for stopped and active groups.
constexpr long kStatusBack = 0xE3F1FD; // RGB(253, 241, 227)
constexpr long kStoppedText = 0x0000FF;
constexpr long kActiveText = 0xFF0000;

} // namespace

frmAgentHead::frmAgentHead(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
}

ListScreenParams frmAgentHead::Parameters()
{
    ListScreenParams p;
    p.name = kAgentHeadListName;
    p.title = QStringLiteral("영업그룹");
    p.screenCode = kAgentHeadScreen;
    p.countProcedure = QStringLiteral("sGet_AgentHead_SUM");
    p.pageProcedure = QStringLiteral("sR_AgentHead_List");
    p.deleteProcedure = QStringLiteral("sD_AgentHead");
    // Tab tags are the status codes: 1 for operating, 0 for stopped. 99 means all and becomes an
    // empty status.
    p.tabs = {{QStringLiteral("      영 업 중      "), 1},
              {QStringLiteral("      영업중지      "), 0},
              {QStringLiteral("       전  체       "), 99}};
    p.searchFields = {QStringLiteral("그룹명"),   QStringLiteral("그룹번호"), QStringLiteral("그룹장"),
                      QStringLiteral("전화번호"), QStringLiteral("주소"),     QStringLiteral("이메일"),
                      QStringLiteral("비고사항")};
    p.dateFields = {{QStringLiteral("등록일시"), 1}, {QStringLiteral("수정일시"), 2}};
    p.dateFrom = QDate::currentDate();
    p.dateTo = QDate::currentDate();
    p.sumPanels = {{QStringLiteral(" 영 업 중 :               점"), {QStringLiteral("AgStatus1")}},
                   {QStringLiteral(" 영업중지 :               점"), {QStringLiteral("AgStatus0")}}};
    p.buttons = StandardListButtons();
    p.buttons[Button::Sms] = QStringLiteral("문자발송");
    p.buttons[Button::Mail] = QStringLiteral("메일발송");
    // No page bar is requested.
    p.pageBar = false;
    p.userLine = true;
    p.editTitle = QStringLiteral("영업그룹 수정");
    p.deleteTexts.title = QStringLiteral("영업그룹 삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오.");
    p.deleteTexts.nameCol = Col::Name;
    p.deleteTexts.questionEnding = QStringLiteral("을(를) 삭제하시겠습니까.?");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 해당 영업그룹을 삭제 하였습니다.");
    return p;
}

QVariantList frmAgentHead::QueryArguments()
{
    AgentHeadListFilter f;
    f.searchField = CbSerch->currentIndex();
    f.searchText = txtSerch->text();
    f.dateField = CbDays->currentIndex();
    f.from = DtpDt[DateBox::From]->date();
    f.to = DtpDt[DateBox::To]->date();
    // For example, the 영업중지 tab's tag 0 gives status "0", and 전체's tag 99 gives an empty status,
    // meaning no filter.
    const int tag = TabTag().isValid() ? TabTag().toInt() : 99;
    f.status = tag == 99 ? QString() : QString::number(tag);
    return AgentHeadListArguments(f);
}

void frmAgentHead::SetSpreadTitle()
{
    ListSpreadLayout layout;
    layout.rowHeight = 18;
    layout.columns = {
        {QStringLiteral("그룹번호"), 10, true},
        {QStringLiteral("상태"), 8, true, false, 0xFAF3F1},
        {QString(), 4},
        {QStringLiteral("그룹명"), 15, false, false, 0xD6FFFF},
        {QStringLiteral("그룹장"), 10, true},
        {QStringLiteral("전화번호"), 11},
        {QStringLiteral("휴대전화"), 11},
        {QStringLiteral("팩스번호"), 11},
        {QStringLiteral("소속채널"), 10, true},
        {QStringLiteral("주소"), 40},
        {QStringLiteral("이메일"), 25},
        {QStringLiteral("비고사항"), 50},
        {QStringLiteral("등록자"), 8, true},
        {QStringLiteral("등록일시"), 18},
        {QStringLiteral("수정자"), 8, true},
        {QStringLiteral("수정일시"), 18},
        {QString(), 4},
    };
    // Col::Status (17) is the trailing blank column; it holds the raw status code that FillSpread
    // reads. The blank Spacer column (3) is hidden as well.
    layout.hiddenCols = {Col::Spacer, Col::Status};
    LaySpread(layout);
}

void frmAgentHead::FillSpread(const Recordset &page)
{
    // The base class fills the page first, so the loop colours rows that already hold their text.
    ListScreen::FillSpread(page);
    // A row whose hidden status trims to "0" gets kStoppedText; any other value, including an
    // empty one, gets kActiveText.
    for (int r = 1; r <= fpSpread->MaxRows(); ++r)
        PaintSpreadCell(fpSpread, Col::State, r, kStatusBack,
                        fpSpread->Text(Col::Status, r).trimmed() == QLatin1String("0") ? kStoppedText : kActiveText);
}

void frmAgentHead::OpenNewDialog()
{
    OpenNewRecord(kAgentHeadEditorName);
}

void frmAgentHead::OpenEditDialog(const QString &key)
{
    // A record that cannot be read is not opened.
    OpenRecordEditor<dlgUpdateAgentHead>(kAgentHeadEditorName, QStringLiteral("영업그룹 수정"), key);
}

// 문자발송, 메일발송: the group's name, mobile and e-mail.
void frmAgentHead::OtherButton_Click(int index)
{
    // The group number column stands in as the number column here.
    const ListMessagingColumns columns{Col::Id, Col::Name, Col::Mobile, Col::Mail};
    if (index == Button::Sms)
        ListSendSms(fpSpread, params().screenCode, columns);
    else if (index == Button::Mail)
        ListSendMail(fpSpread, params().screenCode, columns);
}
