/*
 * Runs the staff list on top of ListScreen. Parameters names the counting and listing procedures,
 * the tabs, the counters and the buttons. Search gathers the search bar into a StaffListSearch
 * that QueryArguments turns into the list query's arguments, and FillSpread colours the work-state
 * and role cells from two hidden code columns. An added work-state combo and a channel filter,
 * whose id lives in PlAgent's "Tag" property, both rerun the search. The logged-in user's level
 * and id gate editing, deleting and the rights matrix.
 */
#include "frmAdmin.h"

#include "AppState.h"
#include "ComboFill.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Format.h"
#include "Input.h"
#include "ListMessaging.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "PickerDialog.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "StaffLogic.h"
#include "StaffWindows.h"
#include "WindowRegistry.h"
#include "dlgUpdateAdmin.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

namespace {
const char *const kTag = "Tag";
} // namespace

frmAdmin::frmAdmin(QWidget *parent)
    : ListScreen(Parameters(), parent)
{
    setObjectName(kStaffListName);
    // Choosing a department or position waits for the next search.
    for (QComboBox *combo : CbCombo)
        disconnect(combo, &QComboBox::activated, this, nullptr);

    // Index 0 is the "all" entry. The list opens on index 1, 근무중, and Search passes the raw index
    // as useType.
    CbAdminUse = new QComboBox(PlMoveSerchBar);
    CbAdminUse->setObjectName(QStringLiteral("CbAdminUse"));
    CbAdminUse->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CbAdminUse->addItems({QStringLiteral(" - 근무여부 -"), QStringLiteral("근무중"), QStringLiteral("퇴사")});
    CbAdminUse->setCurrentIndex(1);
    // The combo joins the search bar only when that bar's layout is a QHBoxLayout; position 1 puts
    // it after the bar's first item.
    if (auto *bar = qobject_cast<QHBoxLayout *>(PlMoveSerchBar->layout()))
        bar->insertWidget(1, CbAdminUse);
    // Unlike the department and position boxes, choosing a work state reruns the search at once,
    // unless BusyFlag is set.
    connect(CbAdminUse, &QComboBox::activated, this, [this] {
        if (!BusyFlag)
            BtnSerch_Click();
    });

    auto *agentBar = new QFrame(SBar);
    agentBar->setObjectName(QStringLiteral("PanelPageBar"));
    auto *l = new QHBoxLayout(agentBar);
    l->setContentsMargins(4, 0, 4, 0);
    l->setSpacing(4);
    l->addWidget(new QLabel(QStringLiteral("소속채널 :  "), agentBar));
    PlAgent = new QLabel(agentBar);
    PlAgent->setObjectName(QStringLiteral("PlAgent"));
    PlAgent->setFrameShape(QFrame::StyledPanel);
    PlAgent->setMinimumWidth(140);
    l->addWidget(PlAgent);
    BtnAgentSerch[ChannelButton::Search] = MakeListButton(QStringLiteral("찾기"));
    BtnAgentSerch[ChannelButton::Clear] = MakeListButton(QStringLiteral("지우기"));
    for (QPushButton *b : BtnAgentSerch)
        l->addWidget(b);
    // After the count and the (hidden) page bar, before the user line.
    SBar->insertWidget(2, agentBar);
    connect(BtnAgentSerch[ChannelButton::Search], &QPushButton::clicked, this, &frmAdmin::ShowAgentSearch);
    connect(BtnAgentSerch[ChannelButton::Clear], &QPushButton::clicked, this, &frmAdmin::ClearAgent);

    if (QPushButton *rights = BtnFunc[Button::Rights])
        rights->setToolTip(QStringLiteral("메뉴별 사용자 권한 설정"));
}

ListScreenParams frmAdmin::Parameters()
{
    ListScreenParams p;
    p.name = kStaffListName;
    p.title = QStringLiteral("직원관리");
    p.screenCode = kStaffScreen;
    p.countProcedure = QStringLiteral("sGet_Admin_CTE");
    p.pageProcedure = QStringLiteral("sR_Admin_CTE");
    p.totalColumn.clear(); // the counters describe the whole table, not the search
    p.deleteProcedure = QStringLiteral("sD_Admin");
    // Search sends TabControl's index as the role, so the tabs must stay in this order; here each
    // value equals its index.
    p.tabs = {{QStringLiteral("       전 체       "), 0},
              {QStringLiteral("       관리자       "), 1},
              {QStringLiteral("       사용자       "), 2},
              {QStringLiteral("       담당자       "), 3}};
    p.searchFields = {QStringLiteral("직원성명"), QStringLiteral("직원번호"), QStringLiteral("생년월일"),
                      QStringLiteral("전화번호"), QStringLiteral("주소"),     QStringLiteral("이메일"),
                      QStringLiteral("비고사항")};
    p.codeCombos = {{QStringLiteral("   -  부 서  -"), QStringLiteral("16")},
                    {QStringLiteral("   -  직 위  -"), QStringLiteral("17")}};
    p.dateFields = {{QStringLiteral("등록일시"), 1}, {QStringLiteral("수정일시"), 2}};
    p.noDateData = 0;
    p.dateFrom = QDate::currentDate();
    p.dateTo = QDate::currentDate();
    // Each panel's key is a field name of countAdmins' result, and the panels follow Count's
    // order: all, the three roles, then working and retired.
    p.sumPanels = {{QStringLiteral(" 전체현황 :               명"), {QStringLiteral("TCnt")}},
                   {QStringLiteral(" 관 리 자 :               명"), {QStringLiteral("Approve0")}},
                   {QStringLiteral(" 사 용 자 :               명"), {QStringLiteral("Approve1")}},
                   {QStringLiteral(" 담 당 자 :               명"), {QStringLiteral("Approve2")}},
                   {QStringLiteral(" 근무직원 :               명"), {QStringLiteral("UseType0")}},
                   {QStringLiteral(" 퇴사직원 :               명"), {QStringLiteral("UseType1")}}};
    p.buttons[Button::Rights] = QStringLiteral("권한설정");
    p.buttons[Button::Sms] = QStringLiteral("문자발송");
    p.buttons[Button::Mail] = QStringLiteral("메일발송");
    p.pageBar = false;
    p.userLine = true;
    p.editTitle = QStringLiteral("직원 수정");
    p.deleteTexts.title = QStringLiteral("직원 삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("삭제 : 삭제하실 직원을 선택하여 선택하여 주십시오.");
    // The delete question takes the person's name from Col::Name of the chosen row.
    p.deleteTexts.nameCol = Col::Name;
    p.deleteTexts.questionEnding = QStringLiteral("을(를) 삭제하시겠습니까.?");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다.");
    p.deleteTexts.refreshAfterAnyAnswer = true;
    return p;
}

void frmAdmin::SetSpreadTitle()
{
    ListSpreadLayout layout;
    layout.rowHeight = 18;
    // Eighteen columns in listAdmins' field order. The two unnamed ones at the end are
    // Col::UseTypeCode and Col::ApproveCode; they receive the raw UseType and Approve codes and
    // are hidden below.
    layout.columns = {
        {QStringLiteral("번호"), 10, true},
        {QStringLiteral("소속"), 12, true, false, 0xFAF3F1},
        {QStringLiteral("직원성명"), 12, false, false, 0xD6FFFF},
        {QStringLiteral("생년월일"), 13},
        {QStringLiteral("로그인ID"), 10},
        {QStringLiteral("근무여부"), 8, true, false, 0xE0E0E0},
        {QStringLiteral("권한상태"), 9, true},
        {QStringLiteral("전화번호"), 12},
        {QStringLiteral("휴대번호"), 12},
        {QStringLiteral("부서"), 10, true},
        {QStringLiteral("직위"), 10, true},
        {QStringLiteral("주소"), 40},
        {QStringLiteral("이메일"), 18},
        {QStringLiteral("비고사항"), 40},
        {QStringLiteral("등록일시"), 18},
        {QStringLiteral("수정일시"), 18},
        {QString(), 4},
        {QString(), 4},
    };
    layout.hiddenCols = {Col::UseTypeCode, Col::ApproveCode};
    LaySpread(layout);
}

StaffListSearch frmAdmin::Search() const
{
    StaffListSearch s;
    s.field = CbSerch->currentIndex();
    s.text = txtSerch->text();
    s.useType = CbAdminUse->currentIndex();
    s.role = TabControl->currentIndex();
    const QComboBox *department = CbCombo[Combo::Department];
    const QComboBox *position = CbCombo[Combo::Position];
    // Index 0 of each code combo is its "- 부서 -" or "- 직위 -" heading, which gives an empty code.
    s.buseo = department->currentIndex() > 0 ? BasicCodeOfItemData(department->currentData().toInt()) : QString();
    s.jikwi = position->currentIndex() > 0 ? BasicCodeOfItemData(position->currentData().toInt()) : QString();
    // Read from the Tag, not from the caption; ClearAgent leaves it empty.
    s.agentId = PlAgent->property(kTag).toString().trimmed();
    s.dateKind = CbDays->currentIndex();
    s.from = DtpDt[DateBox::From]->date();
    s.to = DtpDt[DateBox::To]->date();
    // The logged-in user's level and channel go into every search along with the bar's fields.
    s.userLevel = CurrentUserLevel;
    s.userAgentId = CurrentAgentId;
    return s;
}

QVariantList frmAdmin::QueryArguments()
{
    return StaffListArguments(Search());
}

void frmAdmin::FillSpread(const Recordset &page)
{
    ListScreen::FillSpread(page);
    for (int r = 1; r <= fpSpread->MaxRows(); ++r) {
        // UseTypeCode "1" is 퇴사 in listAdmins and is shown in red on a light background. Any other
        // code is shown as blue text with no background colour.
        if (fpSpread->Text(Col::UseTypeCode, r).trimmed() == QLatin1String("1"))
            fpSpread->SetCellColor(Col::UseType, r, QColor(253, 241, 227), QColor(255, 0, 0));
        else
            fpSpread->SetCellColor(Col::UseType, r, QColor(), QColor(0, 0, 255));
        // ApproveCode "0" is 관리자 in listAdmins and is shown as blue text on grey. Every other role
        // gets no background colour.
        if (fpSpread->Text(Col::ApproveCode, r).trimmed() == QLatin1String("0"))
            fpSpread->SetCellColor(Col::Approve, r, QColor(247, 247, 247), QColor(0, 0, 255));
        else
            fpSpread->SetCellColor(Col::Approve, r, QColor(), QColor(0, 0, 1));
    }
    // The counters are the whole table's; they show whatever the summary right.
    for (QLabel *count : lblCnt)
        count->setVisible(true);
}

void frmAdmin::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    // Excel and print act on rows only.
    if (index == ListButton::Excel || index == ListButton::Print) {
        // Without the print right on the staff screen, or with an empty grid, Excel and print do
        // nothing and show no message.
        if (!CanPrint(kStaffScreen) || fpSpread->MaxRows() < 1)
            return;
    }
    ListScreen::BtnFunc_Click(index);
}

void frmAdmin::OpenNewDialog()
{
    OpenNewRecord(kStaffEditorName);
}

void frmAdmin::OpenEditDialog(const QString &key)
{
    // Anyone may open their own record. Another person's record needs user level "0"; otherwise a
    // message naming the current user appears and nothing opens.
    if (key != CurrentAdminId && CurrentUserLevel != QLatin1String("0")) {
        MsgBox(QStringLiteral("현재 접속하신 사용자 : ") + CurrentAdminName
                   + QStringLiteral("님은 사용자권한 상태입니다. 사용하실 권한이 없습니다."),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("사용자권한"));
        return;
    }
    // The loader treats the opened editor as dlgUpdateAdmin and fills it through Sp_GetAdmin with
    // this key.
    OpenRecord(kStaffEditorName, QString(), key, [](EditDialog *d, const QString &k) {
        static_cast<dlgUpdateAdmin *>(d)->Sp_GetAdmin(k);
    });
}

bool frmAdmin::DeleteRecord(const QString &key)
{
    // Ids are compared trimmed, and with no CurrentAdminId the check is skipped. The last-manager
    // rule is enforced later, by deleteAdmin on the database side.
    if (!CurrentAdminId.isEmpty() && key.trimmed() == CurrentAdminId.trimmed()) {
        MsgBox(QStringLiteral("삭제불가 : 현재 접속하신 본인의 직원정보는 삭제할 수 없습니다."), MsgIcon::Critical,
               MsgButtons::OK, QStringLiteral("직원 삭제"));
        return false;
    }
    return ListScreen::DeleteRecord(key);
}

void frmAdmin::OtherButton_Click(int index)
{
    // 문자발송, 메일발송: the staff member's name, mobile and e-mail.
    const ListMessagingColumns columns{Col::Number, Col::Name, Col::Mobile, Col::Mail};
    // Sms and Mail go through ListSendSms or ListSendMail with these four columns, then return
    // below, since only Rights goes further.
    if (index == Button::Sms)
        ListSendSms(fpSpread, kStaffScreen, columns);
    else if (index == Button::Mail)
        ListSendMail(fpSpread, kStaffScreen, columns);
    if (index != Button::Rights)
        return;
    // Rights needs, in order, the update right on the staff screen, at least one row with an
    // active key, and level "0". Only the last of these shows a message when it fails.
    if (!CanUpdate(kStaffScreen))
        return;
    const QString id = ActiveKey();
    if (fpSpread->MaxRows() < 1 || id.isEmpty())
        return;
    if (CurrentUserLevel != QLatin1String("0")) {
        MsgBox(kAdminOnlyRightsText, MsgIcon::Critical, MsgButtons::OK, QStringLiteral("권한설정"));
        return;
    }
    // The matrix opens with the active row's key and its trimmed name.
    OpenRightsMatrix(id, fpSpread->Text(Col::Name, fpSpread->ActiveRow()).trimmed());
}

void frmAdmin::ShowAgentSearch()
{
    if (BusyFlag)
        return;
    // The picker returns the name column first and the id second; they become the caption and the
    // Tag.
    const LookupChoice choice = PickFromLookup(this, QStringLiteral("dlgSerchAgent"), {}, {AgentPickCol::Name, AgentPickCol::Id});
    if (choice.chosen) {
        PlAgent->setText(choice.texts[0]);
        PlAgent->setProperty(kTag, choice.texts[1]);
    }
    // The search reruns even when the picker was cancelled.
    BtnSerch_Click();
}

void frmAdmin::ClearAgent()
{
    if (BusyFlag)
        return;
    PlAgent->clear();
    // The Tag is reset to an empty string along with the caption, so the next Search sends an
    // empty agentId.
    PlAgent->setProperty(kTag, QString());
    BtnSerch_Click();
}
