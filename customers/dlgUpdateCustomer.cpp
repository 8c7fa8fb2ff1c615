/*
 * Builds and runs the customer edit dialog: the record on the left, three stacked pages on the
 * right, contact persons below and a save bar at the foot. The constructor builds the widgets,
 * connects them and then fills the combo boxes in Form_Load. Sp_GetCustomer fills the boxes from
 * the sGet_Customer record. Codes go into box tags, and values that a combo or check box cannot
 * show are kept in the m_stored members. SaveRecord validates the form and calls Sp_SaveCustomer,
 * which sends sI_Customer or sU_Customer depending on pboolAdd. Enter in a box goes to onEnter,
 * which moves focus or opens the box's picker.
 */
#include "dlgUpdateCustomer.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "PickerDialog.h"
#include "Rights.h"
#include "SmsHandoff.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "ProcSupport.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kUpdateCustomerCaption = QStringLiteral("고객 등록");
const QString kList = QStringLiteral("frmCustomer");
using Pick = dlgUpdateCustomer::Pick;
// The six Pick values that have buttons. Pick numbers 3 and 4 are skipped, so BtnSelect and
// BtnCancel slots 3 and 4 stay null; loops over the pickers go through this list, not 0 to 7.
constexpr int kPicks[] = {Pick::CustomerType, Pick::JoinRoute, Pick::Manager,
                          Pick::SalesGroup,   Pick::Apartment, Pick::Car};

// Checkable so that markTab can show which page or tab is the current one.
QPushButton *tabButton(const QString &text, QWidget *parent)
{
    QPushButton *b = MakeLookupButton(text, parent);
    b->setCheckable(true);
    return b;
}

// Checks, bolds and colours only the chosen button of the three and resets the others to the
// default style sheet. With chosen 1, buttons 0 and 2 become plain; with an index outside 0 to 2,
// all three become plain.
void markTab(const std::array<QPushButton *, 3> &buttons, int chosen)
{
    for (int j = 0; j < 3; ++j) {
        QPushButton *b = buttons[size_t(j)];
        b->setChecked(j == chosen);
        QFont f = b->font();
        f.setBold(j == chosen);
        b->setFont(f);
        b->setStyleSheet(j == chosen ? QStringLiteral("QPushButton { color: rgb(87, 87, 0); }") : QString());
    }
}
} // namespace

// The order is needed: buildLayout creates the widgets that connectControls connects and Form_Load
// fills. The arrays start as null, so running either of those first would dereference null
// pointers.
dlgUpdateCustomer::dlgUpdateCustomer(QWidget *parent)
    : ContactRecordDialog(parent)
{
    setWindowTitle(kUpdateCustomerCaption);
    buildLayout();
    connectControls();
    InstallFormKeys();
    Form_Load();
    resize(1040, 720);
}

// MakeBox is handed the two slots of index i. The box is then reached through box(i), and the rows
// place its frame, PLtxtBack[i].
QWidget *dlgUpdateCustomer::makeBox(int i, bool multiLine)
{
    return MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], multiLine, 100);
}

QLabel *dlgUpdateCustomer::fieldTitle(const char *text)
{
    return MakeTitleLabel(QString::fromUtf8(text), this);
}

// The record on the left, the three upper pages on the right, the contact
// persons below, the save bar at the foot.
void dlgUpdateCustomer::buildLayout()
{
    // The top part takes stretch 3 against the contacts' 2 in buildLowerSection, and its two
    // columns share the width equally.
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    root->addLayout(top, 3);
    auto *left = new QVBoxLayout;
    top->addLayout(left, 1);
    buildRecordSection(left);
    auto *right = new QVBoxLayout;
    top->addLayout(right, 1);
    buildUpperPages(right);
    buildLowerSection(root);
    AddSaveBar(root);

    // The key box and the three picker boxes are set up after every section exists, because box(i)
    // is null until makeBox has run for i.
    MakeKeyBox(box(Box::Number));
    for (int i : {Box::CustomerType, Box::Apartment, Box::CarClass})
        MakePickerBox(box(i));
    // Narrow as a whole: a narrow box alone left its panel wide and empty.
    PLtxtBack[Box::Zip]->setMaximumWidth(96);
    // Each entry gives a calendar's DatePick index, its date box and the widget that follows it on
    // the page: the Anniversary box after Birthday, and the SMS check after Anniversary.
    SetCalendarFields({{DatePick::Birthday, box(Box::Birthday), box(Box::Anniversary)},
                       {DatePick::Anniversary, box(Box::Anniversary), ChkService[Service::Sms]}});
    // Focus starts on the name, because the number is a key box.
    box(Box::Name)->setFocus();
}

// " 기본정보": the customer's own fields, number to remark.
void dlgUpdateCustomer::buildRecordSection(QVBoxLayout *left)
{
    PlRentKey = AddBannerHead(left, QStringLiteral(" 기본정보"));

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    left->addLayout(grid, 1);
    // The boxes must exist before AddFieldRow places their frames. Only the remark is multi-line.
    for (int i : {Box::Number, Box::Name, Box::CustomerType, Box::Phone, Box::Mobile, Box::Apartment, Box::Building,
                  Box::Unit, Box::CarClass, Box::CarName, Box::Plate, Box::Zip, Box::Address, Box::Detail, Box::Email})
        makeBox(i);
    makeBox(Box::Remark, true);
    CbStatus = new QComboBox(this);
    CbCorpType = new QComboBox(this);
    // All six pickers get their buttons here, including JoinRoute, Manager and SalesGroup, which
    // the upper pages place later, so those pages find them already made.
    for (int b : kPicks) {
        BtnSelect[size_t(b)] = MakeSearchButton(this);
        BtnCancel[size_t(b)] = ClearButton(this);
    }
    BtnSerchJuSo = MakeLookupButton(QStringLiteral("주소찾기"), this);
    BtnSMS = MakeLookupButton(QStringLiteral("SMS"), this);
    BtnSMS->setToolTip(QStringLiteral("문자메시지"));
    auto *kindHint = new QLabel(QStringLiteral("(사업자만 선택)"), this);
    // Rows are numbered in the order they are added. The last call does not advance row, so
    // setRowStretch gives the remark row all the spare height.
    int row = 0;
    AddFieldRow(grid, row++, 0, fieldTitle("고객번호"), PLtxtBack[Box::Number], true);
    AddFieldRow(grid, row++, 0, fieldTitle("고객성명"), PLtxtBack[Box::Name], true);
    AddFieldRow(grid, row++, 0, fieldTitle("상    태"), CbStatus, false);
    AddFieldRow(grid, row++, 0, fieldTitle("구    분"), CbCorpType, false, {kindHint});
    AddFieldRow(grid, row++, 0, fieldTitle("고객타입"), PLtxtBack[Box::CustomerType], false,
                {BtnSelect[Pick::CustomerType], BtnCancel[Pick::CustomerType]});
    AddFieldRow(grid, row++, 0, fieldTitle("전화번호"), PLtxtBack[Box::Phone], false);
    AddFieldRow(grid, row++, 0, fieldTitle("휴대번호"), PLtxtBack[Box::Mobile], true, {BtnSMS});
    AddFieldRow(grid, row++, 0, fieldTitle("아파트명"), PLtxtBack[Box::Apartment], false,
                {BtnSelect[Pick::Apartment], BtnCancel[Pick::Apartment]});
    AddFieldRow(grid, row++, 0, fieldTitle("동"), PLtxtBack[Box::Building], false);
    AddFieldRow(grid, row++, 0, fieldTitle("호    수"), PLtxtBack[Box::Unit], false);
    AddFieldRow(grid, row++, 0, fieldTitle("차종선택"), PLtxtBack[Box::CarClass], false,
                {BtnSelect[Pick::Car], BtnCancel[Pick::Car]});
    AddFieldRow(grid, row++, 0, fieldTitle("차 량 명"), PLtxtBack[Box::CarName], false);
    AddFieldRow(grid, row++, 0, fieldTitle("차량번호"), PLtxtBack[Box::Plate], false);
    auto *zipRest = new QWidget(this); // the narrow box and its button keep to the left
    zipRest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    AddFieldRow(grid, row++, 0, fieldTitle("우편번호"), PLtxtBack[Box::Zip], false, {BtnSerchJuSo, zipRest});
    AddFieldRow(grid, row++, 0, fieldTitle("주    소"), PLtxtBack[Box::Address], false);
    AddFieldRow(grid, row++, 0, fieldTitle("상세주소"), PLtxtBack[Box::Detail], false);
    AddFieldRow(grid, row++, 0, fieldTitle("이 메 일"), PLtxtBack[Box::Email], false);
    AddFieldRow(grid, row, 0, fieldTitle("비고사항"), PLtxtBack[Box::Remark], false);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
}

// The page buttons above the stacked pages, in Page order.
void dlgUpdateCustomer::buildUpperPages(QVBoxLayout *right)
{
    // Pages are added in Page order, so one index serves both the button array and TabPage in
    // BtnTabControl_Click.
    auto *tabs = new QHBoxLayout;
    const char *tabTexts[] = {"결제현황", "관리채널", "부가정보"};
    for (int i = 0; i < 3; ++i) {
        BtnTabControl[size_t(i)] = tabButton(QString::fromUtf8(tabTexts[i]), this);
        tabs->addWidget(BtnTabControl[size_t(i)]);
    }
    tabs->addStretch();
    right->addLayout(tabs);
    TabPage = new QStackedWidget(this);
    right->addWidget(TabPage, 1);
    TabPage->addWidget(buildBillingPage());
    TabPage->addWidget(buildChannelPage());
    TabPage->addWidget(buildMoreInfoPage());
}

// "결제현황": the tax invoice kind, the points and the billed, paid and
// unpaid sums.
QWidget *dlgUpdateCustomer::buildBillingPage()
{
    // The page has no parent at first; adding it to TabPage gives it one.
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    CbTaxType = new QComboBox(page);
    txtPoint = new QLineEdit(page);
    makeBox(Box::PointsUsed);
    for (int i = Box::BilledCount; i <= Box::UnpaidAmount; ++i)
        makeBox(i);
    // These casts rely on a single-line makeBox producing a QLineEdit; txtPoint is one by
    // construction.
    for (QLineEdit *b : {txtPoint, static_cast<QLineEdit *>(box(Box::PointsUsed))})
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakePickerBox(txtPoint);
    for (int i : {Box::PointsUsed, Box::BilledCount, Box::BilledAmount, Box::PaidCount, Box::PaidAmount,
                  Box::UnpaidCount, Box::UnpaidAmount})
        MakePickerBox(box(i));
    AddFieldRow(g, 0, 0, fieldTitle("세금계산서"), CbTaxType, false);
    {
        auto *points = new QWidget(page);
        auto *l = new QHBoxLayout(points);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(txtPoint, 1);
        l->addWidget(new QLabel(QStringLiteral("점 누적  / "), points));
        l->addWidget(PLtxtBack[Box::PointsUsed], 1);
        l->addWidget(new QLabel(QStringLiteral("점 사용"), points));
        AddFieldRow(g, 1, 0, fieldTitle("포 인 트"), points, false);
    }
    const char *sums[] = {"청구현황", "입금현황", "미수현황"};
    for (int k = 0; k < 3; ++k) {
        auto *cell = new QWidget(page);
        auto *l = new QHBoxLayout(cell);
        l->setContentsMargins(0, 0, 0, 0);
        // Each sum row pairs a count with the amount after it: for k = 1 these are boxes 26 and 27
        // (paid), and for k = 2 boxes 28 and 29 (unpaid). The amount's frame gets twice the
        // count's stretch.
        static_cast<QLineEdit *>(box(Box::BilledCount + 2 * k))->setAlignment(Qt::AlignCenter);
        static_cast<QLineEdit *>(box(Box::BilledAmount + 2 * k))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->addWidget(PLtxtBack[size_t(Box::BilledCount + 2 * k)], 1);
        l->addWidget(new QLabel(QStringLiteral("건  /"), cell));
        l->addWidget(PLtxtBack[size_t(Box::BilledAmount + 2 * k)], 2);
        l->addWidget(new QLabel(QStringLiteral("원"), cell));
        AddFieldRow(g, 2 + k, 0, fieldTitle(sums[k]), cell, false);
    }
    // Rows 0 to 4 are filled, so row 5 takes the leftover height.
    g->setRowStretch(5, 1);
    return page;
}

// "관리채널": the sales group, the office and branch above it, the manager.
QWidget *dlgUpdateCustomer::buildChannelPage()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    // Boxes 30 to 33 include the office and branch, which have no buttons; the agent picker fills
    // them.
    for (int i = Box::SalesGroup; i <= Box::Manager; ++i) {
        makeBox(i);
        MakePickerBox(box(i));
    }
    AddFieldRow(g, 0, 0, fieldTitle("영업그룹"), PLtxtBack[Box::SalesGroup], false,
                {BtnSelect[Pick::SalesGroup], BtnCancel[Pick::SalesGroup]});
    AddFieldRow(g, 1, 0, fieldTitle("관리 FC"), PLtxtBack[Box::BranchOffice], false);
    AddFieldRow(g, 2, 0, fieldTitle("관리 SC"), PLtxtBack[Box::Branch], false);
    AddFieldRow(g, 3, 0, fieldTitle("관리직원"), PLtxtBack[Box::Manager], false,
                {BtnSelect[Pick::Manager], BtnCancel[Pick::Manager]});
    g->setRowStretch(4, 1);
    return page;
}

// "부가정보": the home-page login, the join route, the dates and what the
// customer receives.
QWidget *dlgUpdateCustomer::buildMoreInfoPage()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    for (int i = Box::LoginId; i <= Box::Anniversary; ++i)
        makeBox(i);
    // The home-page password is typed blind and never saved.
    auto *password = static_cast<QLineEdit *>(box(Box::Password));
    password->setEchoMode(QLineEdit::Password);
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    for (int i : {Box::JoinRoute, Box::Birthday, Box::Anniversary})
        MakePickerBox(box(i));
    for (int i : {Box::Birthday, Box::Anniversary})
        static_cast<QLineEdit *>(box(i))->setAlignment(Qt::AlignCenter);
    // Each date gets a calendar button and a clear button, indexed by DatePick.
    for (int k = 0; k < 2; ++k) {
        BtnRentDt[size_t(k)] = MakeLookupButton(QStringLiteral("..."), this);
        BtnRentDt[size_t(k)]->setToolTip(QStringLiteral("달력"));
        BtnRentDtCancel[size_t(k)] = ClearButton(this);
    }
    // A new label is made on each call because one widget can sit in only one place; both login
    // rows need their own note.
    const auto note = [page] { return new QLabel(QStringLiteral("(홈페이지 연동형)"), page); };
    AddFieldRow(g, 0, 0, fieldTitle("로그인ID"), PLtxtBack[Box::LoginId], false, {note()});
    AddFieldRow(g, 1, 0, fieldTitle("비밀번호"), PLtxtBack[Box::Password], false, {note()});
    AddFieldRow(g, 2, 0, fieldTitle("가입경로"), PLtxtBack[Box::JoinRoute], false,
                {BtnSelect[Pick::JoinRoute], BtnCancel[Pick::JoinRoute]});
    AddFieldRow(g, 3, 0, fieldTitle("생    일"), PLtxtBack[Box::Birthday], false,
                {BtnRentDt[DatePick::Birthday], BtnRentDtCancel[DatePick::Birthday]});
    AddFieldRow(g, 4, 0, fieldTitle("기 념 일"), PLtxtBack[Box::Anniversary], false,
                {BtnRentDt[DatePick::Anniversary], BtnRentDtCancel[DatePick::Anniversary]});
    {
        auto *checks = new QWidget(page);
        auto *l = new QVBoxLayout(checks);
        l->setContentsMargins(0, 0, 0, 0);
        const char *texts[] = {" 문자메시지 수신", " 이메일 수신", " 포인트 적립"};
        for (int k = 0; k < 3; ++k) {
            ChkService[size_t(k)] = new QCheckBox(QString::fromUtf8(texts[k]), checks);
            l->addWidget(ChkService[size_t(k)]);
        }
        AddFieldRow(g, 5, 0, fieldTitle("정보수신"), checks, false);
    }
    g->setRowStretch(6, 1);
    return page;
}

// The lower tab buttons over the contact persons.
void dlgUpdateCustomer::buildLowerSection(QVBoxLayout *root)
{
    // Three tab buttons over a single contact grid.
    auto *lowerTabs = new QHBoxLayout;
    const char *lowerTexts[] = {"담당자", "계약내역", "결제내역"};
    for (int i = 0; i < 3; ++i) {
        BtnTabControl1[size_t(i)] = tabButton(QString::fromUtf8(lowerTexts[i]), this);
        lowerTabs->addWidget(BtnTabControl1[size_t(i)]);
    }
    lowerTabs->addStretch();
    root->addLayout(lowerTabs);
    // The contact list is bound to the number box, so it follows the customer being shown.
    root->addWidget(MakeContacts(kCustomerOwnerKind, box(Box::Number)), 2);
}

void dlgUpdateCustomer::connectControls()
{
    for (int i = 0; i < 3; ++i) {
        // i is captured by value, so each button reports its own index.
        connect(BtnTabControl[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnTabControl_Click(i); });
        connect(BtnTabControl1[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnTabControl1_Click(i); });
    }
    // Does nothing while BusyFlag is nonzero. For the three basic-code pickers, the string is the
    // code group handed on, and the third argument is the box that follows on the form.
    const auto select = [this](int b) {
        if (BusyFlag)
            return;
        switch (b) {
        case Pick::CustomerType:
            ShowBasicCodeSelect(QStringLiteral("06"), box(Box::CustomerType), box(Box::Phone));
            break;
        case Pick::Apartment: ShowBasicCodeSelect(QStringLiteral("88"), box(Box::Apartment), box(Box::Building)); break;
        case Pick::JoinRoute: ShowBasicCodeSelect(QStringLiteral("20"), box(Box::JoinRoute), box(Box::Birthday)); break;
        case Pick::SalesGroup: ShowAgentSearch(); break;
        case Pick::Manager: ShowAdminSearch(); break;
        case Pick::Car: ShowCarSearch(); break;
        default: break;
        }
    };
    for (int b : kPicks) {
        // select is copied into each connection; it carries this, so it stays valid as long as the
        // dialog does.
        connect(BtnSelect[size_t(b)], &QPushButton::clicked, this, [select, b] { select(b); });
        connect(BtnCancel[size_t(b)], &QPushButton::clicked, this, [this, b] { clearField(b); });
    }
    connect(BtnSerchJuSo, &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAddressSearch(box(Box::Zip), box(Box::Address), box(Box::Detail), box(Box::Email));
    });
    for (int k : {DatePick::Birthday, DatePick::Anniversary})
        ConnectDateButtons(BtnRentDt[size_t(k)], BtnRentDtCancel[size_t(k)], k, true);
    // Indexes 2 and 3 have no Box value and were never created, so the null check skips them.
    // Enter is acted on only while BusyFlag is zero.
    for (int i = Box::Number; i <= Box::Manager; ++i) {
        if (!box(i))
            continue;
        OnTextBoxKeys(box(i), i == Box::Phone || i == Box::Mobile, [this, i] {
            if (!BusyFlag)
                onEnter(i);
        });
    }
    OnKeyPress(txtPoint, [](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter)
            keyAscii = 0; // no field follows the points
    });
    // Enter in the combos chains status to kind to customer type, which keeps them in the form's
    // Enter order.
    EnterMovesTo(CbStatus, CbCorpType);
    EnterMovesTo(CbCorpType, box(Box::CustomerType));
    EnterMovesTo(CbTaxType, box(Box::Email));
    // Colours the frame on focus for Name to Remark. The number and the three picker boxes are
    // excluded, as are the upper pages' boxes, which lie beyond Remark.
    for (int i = Box::Name; i <= Box::Remark; ++i)
        if (box(i) && i != Box::CustomerType && i != Box::Apartment && i != Box::CarClass)
            InstallFocusColour(box(i), PLtxtBack[size_t(i)]);
    for (int i : {Box::Phone, Box::Mobile})
        FormatPhoneAsTyped(box(i));
    // Byte limits per box. Most match the sizes checked in SaveRecord and declared in
    // Sp_SaveCustomer, so a change to one should be made in all three.
    const std::pair<int, int> limits[] = {
        {Box::Name, 80},     {Box::Phone, 15}, {Box::Mobile, 15}, {Box::Building, 50}, {Box::Unit, 50},
        {Box::CarName, 100}, {Box::Plate, 20}, {Box::Zip, 7},     {Box::Address, 80},  {Box::Detail, 80},
        {Box::Email, 80},    {Box::Remark, 1000}};
    for (const auto &[i, bytes] : limits)
        InstallByteLimit(box(i), bytes);
    ConnectSmsButton(BtnSMS, kCustomerScreen, box(Box::Number), box(Box::Name), box(Box::Mobile));
}

// Picker boxes click their button instead of moving; other boxes move to the next index. For
// example, Enter in Phone (5) goes to Mobile (6), in Remark (17) to PointsUsed (18), and in
// Manager (33) goes nowhere.
void dlgUpdateCustomer::onEnter(int i)
{
    QWidget *next = nullptr;
    switch (i) {
    case Box::Name: CbStatus->setFocus(); return;
    case Box::CustomerType: BtnSelect[Pick::CustomerType]->click(); return;
    case Box::Apartment: BtnSelect[Pick::Apartment]->click(); return;
    case Box::CarClass: BtnSelect[Pick::Car]->click(); return;
    case Box::Zip: BtnSerchJuSo->click(); return;
    case Box::PointsUsed: next = box(Box::BilledCount); break;
    case Box::JoinRoute: BtnSelect[Pick::JoinRoute]->click(); return;
    case Box::Birthday: BtnRentDt[DatePick::Birthday]->click(); return;
    case Box::Anniversary: BtnRentDt[DatePick::Anniversary]->click(); return;
    case Box::UnpaidAmount:
        // The channel page is shown first so that SalesGroup is visible when it takes focus.
        BtnTabControl_Click(Page::Channel);
        next = box(Box::SalesGroup);
        break;
    case Box::SalesGroup: BtnSelect[Pick::SalesGroup]->click(); return;
    case Box::Manager: BtnSelect[Pick::Manager]->click(); return;
    default: next = i + 1 <= Box::Manager ? box(i + 1) : nullptr; break;
    }
    if (next) {
        next->setFocus();
        SelectAllText(next);
    }
}

void dlgUpdateCustomer::Form_Load()
{
    // The old BusyFlag is restored afterwards, so a load inside an already busy state stays busy.
    // Guarded handlers return while the flag is -1.
    const int busy = BusyFlag;
    BusyFlag = -1;
    // Item data is what Sp_SaveCustomer sends. Status is 0 or 1; kind and tax type run 0 to 4,
    // matching each item's position.
    CbStatus->addItem(QStringLiteral("정상"), 0);
    CbStatus->addItem(QStringLiteral("탈퇴"), 1);
    const char *kinds[] = {"개인", "영세", "일반", "법인", "기타"};
    for (int k = 0; k < 5; ++k)
        CbCorpType->addItem(QString::fromUtf8(kinds[k]), k);
    const char *taxes[] = {"  --   세금계산서   --", "별도", "포함", "면세", "영세"};
    for (int k = 0; k < 5; ++k)
        CbTaxType->addItem(QString::fromUtf8(taxes[k]), k);
    for (QComboBox *c : {CbStatus, CbCorpType, CbTaxType})
        c->setCurrentIndex(0);
    MonthView->setSelectedDate(QDate::currentDate());
    // The dialog opens on the billing page with the contacts tab marked.
    BtnTabControl_Click(Page::Billing);
    BtnTabControl1_Click(LowerTab::Contacts);
    Contacts->SetSubSpreadTitle();
    BusyFlag = busy;
}

void dlgUpdateCustomer::BtnTabControl_Click(int index)
{
    markTab(BtnTabControl, index);
    TabPage->setCurrentIndex(index);
}

void dlgUpdateCustomer::BtnTabControl1_Click(int index)
{
    // The contact grid stays whichever lower tab is chosen.
    markTab(BtnTabControl1, index);
}

void dlgUpdateCustomer::clearField(int button)
{
    // Ignored while busy. A button value with no case returns without touching any box.
    if (BusyFlag)
        return;
    int target = -1;
    switch (button) {
    case Pick::CustomerType: target = Box::CustomerType; break;
    case Pick::Apartment: target = Box::Apartment; break;
    case Pick::Car: target = Box::CarClass; break;
    case Pick::JoinRoute: target = Box::JoinRoute; break;
    case Pick::Manager: target = Box::Manager; break;
    // The office and branch are filled together with the group by the agent picker, so clearing
    // the group clears them too.
    case Pick::SalesGroup:
        ClearBox(box(Box::BranchOffice));
        ClearBox(box(Box::Branch));
        target = Box::SalesGroup;
        break;
    default: return;
    }
    ClearBox(box(target));
    box(target)->setFocus();
}

void dlgUpdateCustomer::ShowAgentSearch()
{
    // The boxes are filled only for a grid and a row above 0. Any row of 0 or more moves focus to
    // Manager, so a negative row leaves focus where it was.
    RunPicker(this, QStringLiteral("dlgSerchAgent"), {}, [this](SpreadGrid *grid, int row) {
        if (grid && row > 0)
            PutAgentLevels(grid, row, box(Box::SalesGroup), box(Box::BranchOffice), box(Box::Branch), false);
        if (row >= 0)
            box(Box::Manager)->setFocus();
    });
}

void dlgUpdateCustomer::ShowAdminSearch()
{
    // The name goes into the box's text and the id into its tag, which is what CodeOrNull sends as
    // code.
    RunPicker(this, QStringLiteral("dlgSerchAdmin"), {}, [this](SpreadGrid *grid, int row) {
        if (grid && row > 0) {
            SetBoxText(box(Box::Manager), GetSpreadCellText(grid, AdminPickCol::Name, row).trimmed());
            SetBoxTag(box(Box::Manager), GetSpreadCellText(grid, AdminPickCol::Id, row).trimmed());
        }
    });
}

void dlgUpdateCustomer::ShowCarSearch()
{
    // The first lambda retitles the picker before it shows; the second copies the class, its id
    // and the model.
    RunPicker(
        this, QStringLiteral("dlgSerchCAR"), [](PickerDialog *p) { p->setWindowTitle(QStringLiteral("차량찾기")); },
        [this](SpreadGrid *grid, int row) {
            if (grid && row > 0) {
                SetBoxText(box(Box::CarClass), GetSpreadCellText(grid, CarPickCol::Class, row).trimmed());
                SetBoxTag(box(Box::CarClass), GetSpreadCellText(grid, CarPickCol::Id, row).trimmed());
                SetBoxText(box(Box::CarName), GetSpreadCellText(grid, CarPickCol::Model, row).trimmed());
            }
        });
}

void dlgUpdateCustomer::Sp_GetCustomer(const QString &nCustCd)
{
    Recordset r;
    // When no record is found, LoadKeyRecord reports it and this returns with the boxes unchanged.
    if (!LoadKeyRecord(QStringLiteral("sGet_Customer"), nCustCd,
                       QStringLiteral("고객 수정 : 해당 고객 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
                       QStringLiteral("고객 수정"), r))
        return;
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    // The number doubles as the tag, the key the contacts and the update use.
    SetBoxText(box(Box::Number), text("CUSTID"));
    SetBoxTag(box(Box::Number), text("CUSTID"));
    SetBoxText(box(Box::Name), text("CUSTNM"));
    // The type's name shows, its code goes back with the save.
    SetBoxText(box(Box::CustomerType), text("CUST_TYPE_NM"));
    SetBoxTag(box(Box::CustomerType), text("CUST_LEVEL"));
    // A kind or state that no item has shows empty and is saved as stored.
    m_storedKind = text("CUST_TYPE");
    // A stored "3" selects the item with data 3. A stored "7" matches no item, so findData gives
    // -1, the box shows empty, and the save sends "7" back.
    CbCorpType->setCurrentIndex(m_storedKind.isEmpty() ? -1 : CbCorpType->findData(m_storedKind.toInt()));
    SetBoxText(box(Box::Phone), text("TELNO"));
    SetBoxText(box(Box::Mobile), text("HTELNO"));
    SetBoxText(box(Box::Apartment), text("TARGET_NM_NM"));
    SetBoxTag(box(Box::Apartment), text("TARGET_NM"));
    SetBoxText(box(Box::Building), text("TARGET_NO1"));
    SetBoxText(box(Box::Unit), text("TARGET_NO2"));
    SetBoxText(box(Box::CarClass), text("CAR_TYPE_NM"));
    SetBoxTag(box(Box::CarClass), text("CAR_TYPE_ID"));
    SetBoxText(box(Box::CarName), text("CAR_MST_TYPE_NM"));
    SetBoxText(box(Box::Plate), text("CAR_NO"));
    SetBoxText(box(Box::Zip), text("ZIPCODE"));
    SetBoxText(box(Box::Address), text("ADDRESS1"));
    SetBoxText(box(Box::Detail), text("ADDRESS2"));
    SetBoxText(box(Box::Email), text("EMAIL"));
    SetBoxText(box(Box::Remark), text("REMARK"));
    m_storedStatus = text("CUST_STATUS");
    CbStatus->setCurrentIndex(m_storedStatus.isEmpty() ? -1 : CbStatus->findData(m_storedStatus.toInt()));
    // Null counts as wanted; it stays Null until the box is changed.
    const char *services[] = {"REV_SMS", "REV_EMAIL"};
    for (size_t k = 0; k < 2; ++k) {
        const QString field = QString::fromLatin1(services[k]);
        // A Null flag is kept as an invalid QVariant and shows as checked. For example, "0" shows
        // unchecked and "1" checked; a Null that is still checked at save goes back as Null.
        m_storedService[k] = r.IsNull(field) ? QVariant() : QVariant(text(services[k]));
        ChkService[k]->setChecked(r.IsNull(field) || text(services[k]) == QLatin1String("1"));
    }
    ShowStamps(r, "REG_DATE", "REG_ADMIN_NM", "EDIT_DATE", "EDIT_ADMIN");
    // Runs after the number box is filled, since the contact list is bound to that box.
    Contacts->Sp_ShowCust_Sub();
    ShowLoaded();
}

void dlgUpdateCustomer::CloseRecord()
{
    reject();
    DbShowError();
}

void dlgUpdateCustomer::SaveRecord()
{
    // Only edits need update rights; a new record skips that check.
    if (!pboolAdd && !CanUpdate(kCustomerScreen))
        return;
    if (!CheckRequiredText(box(Box::Name), QStringLiteral("고객성명"))
        || !CheckRequiredText(box(Box::Mobile), QStringLiteral("휴대번호")))
        return;
    // The trimmed text is measured, so leading and trailing spaces do not count against the byte
    // limit.
    const auto field = [this](int i, const char *name, int bytes) {
        return FieldLimit{box(i), QString::fromUtf8(name), bytes, BoxText(box(i)).trimmed()};
    };
    if (!TextsFit({field(Box::Name, "고객성명", 80), field(Box::Phone, "전화번호", 15),
                   field(Box::Mobile, "휴대번호", 15), field(Box::Building, "동", 50), field(Box::Unit, "호수", 50),
                   field(Box::Plate, "차량번호", 20), field(Box::Zip, "우편번호", 7), field(Box::Address, "주소", 80),
                   field(Box::Detail, "상세주소", 80), field(Box::Email, "이메일", 80),
                   field(Box::Remark, "비고사항", 1000)}))
        return;
    // The row is identified by CUSTID from the number box.
    if (!ConfirmEditedRow(QStringLiteral("Customer"), QStringLiteral("CUSTID"), BoxText(box(Box::Number))))
        return;
    if (!DbOpen())
        DbOpen();
    // The name is read before the save so that both the success and the failure messages can use
    // it.
    const QString name = BoxText(box(Box::Name)).trimmed();
    // The database layer has shown its box; the dialog keeps what was typed.
    if (!Sp_SaveCustomer()) {
        DbClose();
        const QString verb = SaveVerb();
        MsgBox(QStringLiteral("저장실패 : ") + name + QStringLiteral("님의 고객정보를 ") + verb
                   + QStringLiteral("에 실패 하였습니다. 해당 정보를 다시 확인하여 주십시오."),
               MsgIcon::Information, MsgButtons::OK, QStringLiteral("고객 ") + verb + QStringLiteral("실패"));
        return;
    }
    DbClose();
    ReportSaved(QStringLiteral("정상처리 : 정상적으로 ") + name + QStringLiteral("님의 고객정보를 "), QStringLiteral("고객"));
    // kList names the list form handed to FinishSave.
    FinishSave(kList, {});
}

bool dlgUpdateCustomer::Sp_SaveCustomer()
{
    // NewSaveCommand picks the insert or the update procedure by pboolAdd; the key and the row
    // version are added only for an update.
    NewSaveCommand(QStringLiteral("sI_Customer"), QStringLiteral("sU_Customer"));
    const auto add = AddInput;
    const auto text = [this](int i) { return BoxValue(box(i)); };
    if (!pboolAdd)
        add("@CUSTID", DbType::Char, 13, text(Box::Number));
    add("@CUSTNM", DbType::VarChar, 80, text(Box::Name));
    // With no item selected, the stored text goes back through ArgText; otherwise the item's data
    // is sent as a digit, for example index 2 becomes "2".
    const auto chosen = [](const QComboBox *c, const QString &stored) {
        return c->currentIndex() < 0 ? ArgText(stored) : QVariant(QString::number(c->currentData().toInt()));
    };
    add("@CUST_STATUS", DbType::Char, 1, chosen(CbStatus, m_storedStatus));
    add("@CUST_TYPE", DbType::Char, 1, chosen(CbCorpType, m_storedKind));
    // The code fields send their box tag, or Null, through CodeOrNull, not the name shown.
    add("@CUST_LEVEL", DbType::Char, 10, CodeOrNull(box(Box::CustomerType)));
    add("@TELNO", DbType::VarChar, 15, text(Box::Phone));
    add("@HTELNO", DbType::VarChar, 15, text(Box::Mobile));
    add("@TARGET_NM", DbType::Char, 10, CodeOrNull(box(Box::Apartment)));
    add("@TARGET_NO1", DbType::VarChar, 50, text(Box::Building));
    add("@TARGET_NO2", DbType::VarChar, 50, text(Box::Unit));
    add("@ZIPCODE", DbType::Char, 7, text(Box::Zip));
    add("@ADDRESS1", DbType::VarChar, 80, text(Box::Address));
    add("@ADDRESS2", DbType::VarChar, 80, text(Box::Detail));
    add("@EMAIL", DbType::VarChar, 80, text(Box::Email));
    add("@CAR_TYPE_ID", DbType::Char, 5, CodeOrNull(box(Box::CarClass)));
    add("@CAR_NO", DbType::VarChar, 20, text(Box::Plate));
    // On an edit, a flag that was Null and is still checked goes back as Null. Otherwise the check
    // is sent as "1" or "0", which covers every flag of a new customer.
    const auto service = [this](size_t k) {
        if (!pboolAdd && m_storedService[k].isNull() && ChkService[k]->isChecked())
            return QVariant();
        return QVariant(ChkService[k]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    };
    add("@REV_SMS", DbType::Char, 1, service(Service::Sms));
    add("@REV_EMAIL", DbType::Char, 1, service(Service::Email));
    add("@REMARK", DbType::VarChar, 1000, text(Box::Remark));
    // A blank admin id is sent as Null.
    add("@REG_ADMIN", DbType::Char, 10, CurrentAdminId.trimmed().isEmpty() ? QVariant() : QVariant(CurrentAdminId));
    if (!pboolAdd)
        add("@ROW_VERSION", DbType::Integer, 0, LoadedVersion);
    // The caller closes the database and reports a failure from this result.
    return DbCommand.Execute();
}
