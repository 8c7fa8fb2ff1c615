/*
 * Builds the paged sales channel list on top of ListScreen. Parameters supplies the procedure
 * names, the level tabs, the search and date fields, the combos, the counters and the button
 * captions. The constructor adds a channel picker to the page bar. Filter gathers the search bar's
 * state into an AgentListFilter, and QueryArguments turns it into the procedures' arguments. The
 * picked id is kept in PlAgent's "Tag" property, and every pick or clear reruns the search through
 * BtnSerch_Click.
 */
#include "frmAgent.h"

#include "AppState.h"
#include "ComboFill.h"
#include "Db.h"
#include "LookupParts.h"
#include "OrganisationRules.h"
#include "OrganisationWindows.h"
#include "PickerDialog.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateAgent.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include "ListMessaging.h"

#include <QPointer>
#include <QPushButton>

namespace {
// Property name on PlAgent that holds the picked id. Filter reads it only while the visible name
// is not blank, so the text and the property are set and cleared together.
const char *const kAgentTag = "Tag";
// Column background colours used by SetSpreadTitle. The status and level columns share
// kAgentStatusBack.
constexpr long kAgentStatusBack = 0xFAF3F1;
constexpr long kNameBack = 0xD6FFFF;
constexpr long kBossBack = 0xF4EAE4;

} // namespace

frmAgent::frmAgent(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
    PlAgent = new QLineEdit;
    PlAgent->setReadOnly(true);
    // Narrow enough that the page bar fits the smallest work area; wider when there is room.
    PlAgent->setMinimumWidth(80);
    PlAgent->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(247, 247, 247); }"));
    // Both buttons are created with PanelPageBar as their parent.
    BtnAgentSerch[ChannelButton::Search] = MakeSearchButton(PanelPageBar);
    BtnAgentSerch[ChannelButton::Clear] = MakeClearButton(PanelPageBar);
    // The picker is placed only when the page bar's layout is a QHBoxLayout. Positions 0 to 3 put
    // the label, the field and the two buttons ahead of the bar's existing contents, followed by 8
    // pixels of spacing.
    if (auto *bar = qobject_cast<QHBoxLayout *>(PanelPageBar->layout())) {
        bar->insertWidget(0, new QLabel(QStringLiteral("소속채널 :")));
        bar->insertWidget(1, PlAgent);
        bar->insertWidget(2, BtnAgentSerch[ChannelButton::Search]);
        bar->insertWidget(3, BtnAgentSerch[ChannelButton::Clear]);
        bar->insertSpacing(4, 8);
    }
    // Each lambda captures its own index, so one handler serves both buttons.
    for (int i : {ChannelButton::Search, ChannelButton::Clear})
        connect(BtnAgentSerch[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnAgentSerch_Click(i); });
}

ListScreenParams frmAgent::Parameters()
{
    ListScreenParams p;
    p.name = kAgentListName;
    p.title = QStringLiteral("영업채널");
    p.screenCode = kAgentScreen;
    p.countProcedure = QStringLiteral("sGet_Agent_CTE");
    p.pageProcedure = QStringLiteral("sR_Agent_CTE");
    p.deleteProcedure = QStringLiteral("sD_Agent");
    // Each tab carries a tag. Filter turns tag 99 (전체) into level 0, which applies no level
    // filter. Tags 1 to 3 are passed on as the level itself.
    p.tabs = {{QStringLiteral("       전  체       "), 99},
              {QStringLiteral("       지사       "), 1},
              {QStringLiteral("       지점       "), 2},
              {QStringLiteral("       대리점       "), 3}};
    p.searchFields = {QStringLiteral("채널명칭"),    QStringLiteral("채널번호"),    QStringLiteral("사업자번호"),
                      QStringLiteral("대표자명"),    QStringLiteral("전화번호"),    QStringLiteral("주소"),
                      QStringLiteral("생년월일(대)"), QStringLiteral("전화번호(대)"), QStringLiteral("주소(대)"),
                      QStringLiteral("계좌번호"),    QStringLiteral("결제비고"),    QStringLiteral("비고사항")};
    // Only the kind and area combos name a code group ("04", "05"). LoadControls fills the status
    // combo and FillCodeCombos fills the manager combo.
    p.codeCombos = {{QStringLiteral(" - 상태 -"), {}},
                    {QStringLiteral(" -  구 분  -"), QStringLiteral("04")},
                    {QStringLiteral(" -  지 역  -"), QStringLiteral("05")},
                    {QStringLiteral(" -  관리자  -"), {}}};
    p.dateFields = {{QStringLiteral("영업시작일"), 1}, {QStringLiteral("등록일시"), 2}, {QStringLiteral("수정일시"), 3}};
    p.dateFrom = QDate::currentDate();
    p.dateTo = QDate::currentDate();
    // Each counter caption is paired with the recordset field whose value it shows. The order
    // matches frmAgent::Count: all, today, operating, closed, then the three levels.
    p.sumPanels = {{QStringLiteral(" 전체현황 :               점"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 당일등록 :               점"), {QStringLiteral("MonthCnt")}},
                   {QStringLiteral(" 운 영 중 :               점"), {QStringLiteral("AgStatus1")}},
                   {QStringLiteral(" 운영종료 :               점"), {QStringLiteral("AgStatus0")}},
                   {QStringLiteral(" 영업지사 :               점"), {QStringLiteral("AgLevel1")}},
                   {QStringLiteral(" 영업지점 :               점"), {QStringLiteral("AgLevel2")}},
                   {QStringLiteral(" 대 리 점 :               점"), {QStringLiteral("AgLevel3")}}};
    p.buttons = StandardListButtons();
    // Indexes 6 and 7 sit above the shared buttons and are handled in OtherButton_Click.
    p.buttons[Button::Sms] = QStringLiteral("문자발송");
    p.buttons[Button::Mail] = QStringLiteral("메일발송");
    p.editTitle = QStringLiteral("지점 수정");
    p.deleteTexts.title = QStringLiteral("영업채널 삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오.");
    // The delete question names the record by the text in the channel name column.
    p.deleteTexts.nameCol = Col::Name;
    p.deleteTexts.questionEnding = QStringLiteral("을(를) 삭제하시겠습니까.?");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 해당 영업채널을 삭제 하였습니다.");
    p.deleteTexts.refreshAfterAnyAnswer = true;
    return p;
}

void frmAgent::LoadControls()
{
    // The first item is a heading marked with kHeadingItemData. The others carry 1 (운영중) and 0
    // (중지), which Filter sends as the status text "1" or "0".
    SetComboItems(CbCombo[Combo::Status],
                  {{QStringLiteral(" - 상태 -"), kHeadingItemData}, {QStringLiteral("운영중"), 1}, {QStringLiteral("중지"), 0}},
                  1);
}

void frmAgent::FillCodeCombos()
{
    FillStaffCombo(CbCombo[Combo::Manager], QString(), QStringLiteral(" -  관리자  -"), QString(), QStringLiteral("0"));
}

AgentListFilter frmAgent::Filter() const
{
    AgentListFilter f;
    f.searchField = CbSerch->currentIndex();
    f.searchText = txtSerch->text();
    f.dateField = CbDays->currentIndex();
    f.from = DtpDt[DateBox::From]->date();
    f.to = DtpDt[DateBox::To]->date();
    // Index 0 is the heading item, so with it selected f.status stays empty and no status filter
    // is applied.
    if (CbCombo[Combo::Status]->currentIndex() > 0)
        f.status = QString::number(CbCombo[Combo::Status]->currentData().toInt());
    // If no tab tag is valid, the tag is treated as 99. For example, the 지점 tab gives tag 2 and so
    // level 2, while 전체 gives 99 and so level 0.
    const int tag = TabTag().isValid() ? TabTag().toInt() : 99;
    f.level = tag == 99 ? 0 : tag;
    if (CbCombo[Combo::Kind]->currentIndex() > 0)
        f.typeCd = BasicCodeOfItemData(CbCombo[Combo::Kind]->currentData().toInt());
    if (CbCombo[Combo::Area]->currentIndex() > 0)
        f.areaCd = BasicCodeOfItemData(CbCombo[Combo::Area]->currentData().toInt());
    // The id is taken only while a name is shown. A cleared picker therefore sends no scope,
    // whatever the property still holds.
    if (!PlAgent->text().trimmed().isEmpty())
        f.scopeId = PlAgent->property(kAgentTag).toString().trimmed();
    if (CbCombo[Combo::Manager]->currentIndex() > 0)
        f.managerId = StaffIdOfItemData(CbCombo[Combo::Manager]->currentData().toInt());
    return f;
}

QVariantList frmAgent::QueryArguments()
{
    return AgentListArguments(Filter());
}

void frmAgent::SetSpreadTitle()
{
    ListSpreadLayout layout;
    // Six frozen columns keep 번호 through 채널명칭 (Col::Name is 6) in view while scrolling sideways.
    layout.frozenCols = 6;
    layout.rowHeight = 18;
    // Entries are numbered from 1 in this order, so they must stay in step with frmAgent::Col. For
    // example, 휴대번호 is entry 13, 이메일 is 16 and the trailing blank entry is 28, which is
    // Col::Spare.
    layout.columns = {
        {QStringLiteral("번호"), 10, true},
        {QStringLiteral("상태"), 8, true, false, kAgentStatusBack},
        {QStringLiteral("영업그룹"), 10},
        {QStringLiteral("관리지사"), 12},
        {QStringLiteral("관리지점"), 12},
        {QStringLiteral("채널명칭"), 15, false, false, kNameBack},
        {QStringLiteral("사업자번호"), 11},
        {QStringLiteral("채널레벨"), 8, true, false, kAgentStatusBack},
        {QStringLiteral("구분"), 10, true},
        {QStringLiteral("지역"), 10, true},
        {QStringLiteral("대표자명"), 9, false, false, kBossBack},
        {QStringLiteral("전화번호"), 11},
        {QStringLiteral("휴대번호"), 11},
        {QStringLiteral("팩스번호"), 11},
        {QStringLiteral("주소"), 30},
        {QStringLiteral("이메일"), 20},
        {QStringLiteral("결제일"), 10, true},
        {QStringLiteral("결제은행"), 10, true},
        {QStringLiteral("계좌번호"), 12},
        {QStringLiteral("예금주주민"), 11},
        {QStringLiteral("예금주명"), 11},
        {QStringLiteral("결제비고사항"), 15},
        {QStringLiteral("비고사항"), 50},
        {QStringLiteral("등록자"), 8, true},
        {QStringLiteral("등록일시"), 18},
        {QStringLiteral("수정자"), 8, true},
        {QStringLiteral("수정일시"), 18},
        {QString(), 4},
    };
    layout.hiddenCols = {Col::Spare};
    LaySpread(layout);
}

void frmAgent::OpenNewDialog()
{
    OpenNewRecord(kAgentEditorName);
}

void frmAgent::OpenEditDialog(const QString &key)
{
    // A record that cannot be read is not opened.
    OpenRecordEditor<dlgUpdateAgent>(kAgentEditorName, QStringLiteral("영업채널 수정"), key);
}

void frmAgent::BtnAgentSerch_Click(int index)
{
    // Clicks are ignored while a load is in progress.
    if (BusyFlag)
        return;
    if (index == ChannelButton::Search) {
        ShowAgentSearch();
    } else {
        PlAgent->clear();
        PlAgent->setProperty(kAgentTag, QString());
    }
    // Both branches rerun the search so the list follows the new scope. This also happens when the
    // picker was closed without a pick.
    BtnSerch_Click();
}

void frmAgent::ShowAgentSearch()
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    // A QPointer is used so that a picker destroyed during DoModal reads as null afterwards; the
    // grid is then not touched.
    if (QPointer<PickerDialog> picker = qobject_cast<PickerDialog *>(registry.load(kAgentPickerName))) {
        const int result = picker->DoModal();
        SpreadGrid *grid = picker ? picker->fpSpread : nullptr;
        // The active row's name and id are taken only for a result of 0 and a grid with at least
        // one row.
        if (result == 0 && grid && grid->MaxRows() > 0) {
            const int row = grid->ActiveRow();
            PlAgent->setText(GetSpreadCellText(grid, AgentPickCol::Name, row).trimmed());
            PlAgent->setProperty(kAgentTag, GetSpreadCellText(grid, AgentPickCol::Id, row).trimmed());
        }
    }
    unsetCursor();
    // The picker is unloaded whether or not a row was taken, and only after its grid has been
    // read.
    registry.unload(kAgentPickerName);
}

// 문자발송, 메일발송: the channel's name, mobile and e-mail.
void frmAgent::OtherButton_Click(int index)
{
    // Order is number, name, mobile, e-mail. These are the indexes ListSendSms and ListSendMail
    // read from each row.
    const ListMessagingColumns columns{Col::Number, Col::Name, Col::Mobile, Col::Mail};
    if (index == Button::Sms)
        ListSendSms(fpSpread, params().screenCode, columns);
    else if (index == Button::Mail)
        ListSendMail(fpSpread, params().screenCode, columns);
}
