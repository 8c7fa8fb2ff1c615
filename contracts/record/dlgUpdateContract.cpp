/*
 * Edits one wash contract: the constructor builds a field page and a history page of five tabs,
 * connects every control and loads defaults, then a caller either fills a new contract or calls
 * Sp_GetContract to load a stored one. BusyFlag is shared state that every handler checks, so
 * clicks and edits made by code during a load do nothing. The history tabs run
 * BtnTabControl_Click, then SetTabSpreadTitle to shape the grid, then Sp_ShowReportList to fill
 * it; BtnPAY_FUNC_Click then routes each action by the family tag the layout left on the Open
 * button. A save runs checkFields, then the row and customer version checks, then writes the
 * contract and the customer in one transaction built from valuesToSave. A renewal marks the loaded
 * contract and turns the dialog into a new one, which the next save inserts.
 */
#include "dlgUpdateContract.h"

#include "AppState.h"
#include "Calendar.h"
#include "CalendarPanel.h"
#include "ComboFill.h"
#include "ContractHistory.h"
#include "ContractLogic.h"
#include "ContractProcedures.h"
#include "ExcelExport.h"
#include "CurrentUser.h"
#include "CustomerLogic.h"
#include "Db.h"
#include "Format.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "EditDialog.h"
#include "PickerDialog.h"
#include "Rights.h"
#include "RowVersion.h"
#include "SmsHandoff.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateContract_Report.h"
#include "dlgUpdatePayment.h"
#include "ProcSupport.h"
#include "PositionalArgs.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
using Box = dlgUpdateContract::Box;
const QString kCaption = QStringLiteral("계약등록");
// Shown in the number box of a contract with no number yet: the constructor and a renewal both put
// it there.
const QString kNewId = QStringLiteral("자동생성");
// FillWashCycleCombo puts this heading at index 0, so checkFields reads an index below 1 as "no
// cycle chosen".
const QString kWashHeading = QStringLiteral("     --   세차주기   --");
// The intake list edits under its own screen code; every other caller is a
// contract screen.
const QString kIntakeList = QStringLiteral("frmContract_Setp1");
// SaveRecord checks the update right on this code when pFrm is the intake list, and on
// kContractScreen otherwise.
const QString kIntakeScreen = QStringLiteral("A0000");
// Besides saves from contract screens, this code gates the SMS button and the renewal.
const QString kContractScreen = QStringLiteral("A0001");
// FinishSave is given these list screens after each successful save.
const QStringList kRefreshedLists{kIntakeList, QStringLiteral("frmContract_Setp2"),
                                  QStringLiteral("frmContract_Change"), QStringLiteral("frmContract_DayReport"),
                                  QStringLiteral("frmContract_Delay")};

// The customer's fields that the dialog shows (ContractCustomerField order),
// each with its box and what of the box is sent (a code is Null when its name
// is blank; a channel preset for a channel user has a tag and no name).
enum class From { Text, Code, Tag };
// One entry of kCustomerBoxes: the box index and which of its values customerShown reads.
struct CustomerBox {
    int box;
    From from;
};
// customerShown walks these in order, so the order must match ContractCustomerField, which
// SaveContract presumably reads by the same index.
constexpr CustomerBox kCustomerBoxes[] = {
    {Box::CustomerName, From::Text}, {Box::Mobile, From::Text}, {Box::Apartment, From::Code},
    {Box::Building, From::Text},     {Box::Unit, From::Text},   {Box::CarClass, From::Code},
    {Box::Plate, From::Text},        {Box::SalesGroup, From::Tag}};
// Stops the build if a customer field is added on one side only.
static_assert(std::size(kCustomerBoxes) == ContractCustomerField::Count);
} // namespace

// The order matters: buildLayout creates every widget, connectControls then wires them, and
// Form_Load needs the combos, options and grid to exist.
dlgUpdateContract::dlgUpdateContract(QWidget *parent)
    : RecordDialog(parent)
{
    // kContractDialog is also the pFrm handed to the child dialogs and the name
    // RefreshContractHistory looks up.
    setObjectName(kContractDialog);
    setWindowTitle(kCaption);
    buildLayout();
    connectControls();
    InstallFormKeys();
    // Form_Load runs with BusyFlag set, so the tab click it makes runs no query.
    Form_Load();
    resize(1100, 760);
}

// MakeBox stores the edit in txtUpdate[i] and its frame in PLtxtBack[i]; box(i) and the layout
// code read them back from there.
QWidget *dlgUpdateContract::makeBox(int i, bool multiLine)
{
    return MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], multiLine, 300);
}

void dlgUpdateContract::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    AddBannerHead(root, QStringLiteral(" 계약정보"));

    // Every box from index 0 up to Memo is made here, before any layout uses PLtxtBack; only
    // Requests and Memo are multi-line.
    for (int i = 0; i <= Box::Memo; ++i)
        makeBox(i, i == Box::Requests || i == Box::Memo);
    // Each DatePick is tied to its date box and to the box that follows it on the form, the End
    // pick to the customer name.
    SetCalendarFields({{DatePick::ContractDate, box(Box::ContractDate), box(Box::JoinRoute)},
                       {DatePick::Start, box(Box::Start), box(Box::End)},
                       {DatePick::End, box(Box::End), box(Box::CustomerName)}});
    // Six search and clear pairs, indexed by Pick; each is placed next to its field by the
    // AddFieldRow calls.
    for (int b = 0; b < 6; ++b) {
        BTN_BS_SELECT[size_t(b)] = MakeSearchButton(this);
        BTN_BS_CANCEL[size_t(b)] = ClearButton(this);
    }
    // Three calendar and clear pairs indexed by DatePick: contract date, start and end.
    for (int d = 0; d < 3; ++d) {
        BTN_DT_SELECT[size_t(d)] = MakeLookupButton(QStringLiteral("..."), this);
        BTN_DT_SELECT[size_t(d)]->setToolTip(QStringLiteral("달력"));
        BTN_DT_CANCEL[size_t(d)] = ClearButton(this);
    }
    BTN_SMS = MakeLookupButton(QStringLiteral("SMS"), this);
    BTN_SMS->setToolTip(QStringLiteral("문자메시지"));
    BtnRE_CONTRACT = MakeLookupButton(QStringLiteral("재계약"), this);
    // Kept in LblTitle because code reads or moves them later: checkFields takes the contract
    // date's caption for its message.
    LblTitle[Title::Number] = title("계약번호");
    LblTitle[Title::Requests] = title("요청사항");
    LblTitle[Title::ContractDate] = title("계약일시");
    LblTitle[Title::Status] = title("계약상태");

    // Must follow the button creation above, since the field rows place those buttons.
    buildContractFields(root);

    // Index 0 of BtnTabControl shows the field page; indexes 1 to 4 show the history grid with
    // layout index-1.
    auto *tabs = new QHBoxLayout;
    const char *tabTexts[] = {"세차정보", "세차내역", "결제내역", "진행내역", "변경내역"};
    for (int i = 0; i < 5; ++i) {
        BtnTabControl[size_t(i)] = MakeLookupButton(QString::fromUtf8(tabTexts[i]), this);
        BtnTabControl[size_t(i)]->setCheckable(true);
        tabs->addWidget(BtnTabControl[size_t(i)]);
    }
    tabs->addStretch();
    root->addLayout(tabs);
    // Page 0 is the wash page and page 1 the history page, so buildWashPage must run before
    // buildHistoryPage.
    TabPage = new QStackedWidget(this);
    root->addWidget(TabPage, 1);

    buildWashPage();
    buildHistoryPage();

    AddSaveBar(root);

    for (int i : {Box::Number, Box::JoinRoute, Box::CarClass, Box::CarModel, Box::Apartment, Box::Manager, Box::Total,
                  Box::SalesGroup, Box::BranchOffice, Box::Branch})
        MakePickerBox(box(i));
    for (int i : {Box::Number, Box::ContractDate, Box::Start, Box::End})
        static_cast<QLineEdit *>(box(i))->setAlignment(Qt::AlignCenter);
    for (int i : {Box::BaseFee, Box::Discount, Box::Total})
        static_cast<QLineEdit *>(box(i))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i : {Box::Number, Box::CustomerName, Box::CarClass, Box::CarModel}) {
        QFont f = box(i)->font();
        f.setBold(true);
        box(i)->setFont(f);
    }
    // Ten characters fit the yyyy-MM-dd text Form_Load writes.
    static_cast<QLineEdit *>(box(Box::ContractDate))->setMaxLength(10);
    static_cast<QLineEdit *>(box(Box::JoinRoute))->setMaxLength(10);
    // A fresh dialog is a new contract until Sp_GetContract writes a real number over this.
    static_cast<QLineEdit *>(box(Box::Number))->setText(kNewId);
    // One SMS to the contract's customer, when a mobile number is there; the right first.
    connect(BTN_SMS, &QPushButton::clicked, this, [this] {
        // Does nothing during a load, without the user's service right, or while the mobile box is
        // blank.
        if (!BusyFlag && CanUseEtcService(kContractScreen) && !BoxText(box(Box::Mobile)).trimmed().isEmpty())
            SendSmsToOne(BoxText(box(Box::Number)), BoxText(box(Box::CustomerName)), BoxText(box(Box::Mobile)));
    });
}

QLabel *dlgUpdateContract::title(const char *text)
{
    return MakeTitleLabel(QString::fromUtf8(text), this);
}

// Lays out the upper grid: two fields per row in columns 0 and 2, with an empty row reserved under
// each date row for the drop-down calendar.
void dlgUpdateContract::buildContractFields(QVBoxLayout *root)
{
    // The four options stand for status codes 0 to 3 by their index; code 4 has no option and
    // shows LblStatusStop instead.
    auto *status = new QWidget(this);
    {
        auto *l = new QHBoxLayout(status);
        l->setContentsMargins(0, 0, 0, 0);
        const char *captions[] = {" 상담", " 계약", " 종료", " 취소"};
        for (int k = 0; k < 4; ++k) {
            OPT_STATUS[size_t(k)] = new QRadioButton(QString::fromUtf8(captions[k]), status);
            l->addWidget(OPT_STATUS[size_t(k)]);
        }
        // Shown only by showStatus for code "4"; any option click hides it again.
        LblStatusStop = new QLabel(QStringLiteral(" 중지"), status);
        LblStatusStop->setStyleSheet(QStringLiteral("QLabel { color: rgb(190, 40, 40); font-weight: bold; }"));
        LblStatusStop->hide();
        l->addWidget(LblStatusStop);
        l->addStretch();
    }
    auto *car = new QWidget(this);
    {
        auto *l = new QHBoxLayout(car);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(PLtxtBack[Box::CarClass], 1);
        l->addWidget(PLtxtBack[Box::CarModel], 2);
    }
    auto *area = new QWidget(this);
    {
        auto *l = new QHBoxLayout(area);
        l->setContentsMargins(0, 0, 0, 0);
        // Province, district and neighbourhood in Level order; each list stays empty until its
        // first drop-down.
        for (int k = 0; k < 3; ++k) {
            auto *c = new DropDownCombo(area);
            // The drop-down hook fetches the list lazily and clears the lower levels.
            c->onDropDown = [this, k] { Cb_SIDO_DropDown(k); };
            c->setMinimumContentsLength(8);
            Cb_SIDO[size_t(k)] = c;
            l->addWidget(c, 1);
        }
    }
    auto *unit = new QWidget(this);
    {
        auto *l = new QHBoxLayout(unit);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(PLtxtBack[Box::Building], 1);
        l->addWidget(new QLabel(QStringLiteral("동"), unit));
        l->addWidget(PLtxtBack[Box::Unit], 1);
        l->addWidget(new QLabel(QStringLiteral("호"), unit));
    }

    auto *top = new QGridLayout;
    top->setVerticalSpacing(2);
    root->addLayout(top);
    int row = 0;
    // Each row is filled by two AddFieldRow calls; only the second increments row, so both fields
    // share it.
    AddFieldRow(top, row, 0, LblTitle[Title::Number], PLtxtBack[Box::Number], true);
    AddFieldRow(top, row++, 2, LblTitle[Title::Status], status, false);
    AddFieldRow(top, row, 0, LblTitle[Title::ContractDate], PLtxtBack[Box::ContractDate], true,
                {BTN_DT_SELECT[DatePick::ContractDate], BTN_DT_CANCEL[DatePick::ContractDate]});
    AddFieldRow(top, row++, 2, title("가입경로"), PLtxtBack[Box::JoinRoute], false,
                {BTN_BS_SELECT[Pick::JoinRoute], BTN_BS_CANCEL[Pick::JoinRoute]});
    // The empty row between the contract date row and the start/end row; makeRoomForCalendar grows
    // it while the contract date's calendar is open.
    m_calendarRoom[DatePick::ContractDate] = row++;
    AddFieldRow(top, row, 0, title("계약시작일"), PLtxtBack[Box::Start], false,
                {BTN_DT_SELECT[DatePick::Start], BTN_DT_CANCEL[DatePick::Start]});
    AddFieldRow(top, row++, 2, title("계약종료일"), PLtxtBack[Box::End], false,
                {BTN_DT_SELECT[DatePick::End], BTN_DT_CANCEL[DatePick::End], BtnRE_CONTRACT});
    // Start and end sit on one grid row, so both calendars use the row just below it.
    m_calendarRoom[DatePick::Start] = m_calendarRoom[DatePick::End] = row++;
    AddFieldRow(top, row, 0, title("고객성명"), PLtxtBack[Box::CustomerName], true,
                {BTN_BS_SELECT[Pick::Customer], BTN_BS_CANCEL[Pick::Customer]});
    AddFieldRow(top, row++, 2, title("휴대번호"), PLtxtBack[Box::Mobile], false, {BTN_SMS});
    AddFieldRow(top, row, 0, title("차종선택"), car, true, {BTN_BS_SELECT[Pick::Car], BTN_BS_CANCEL[Pick::Car]});
    AddFieldRow(top, row++, 2, title("차량번호"), PLtxtBack[Box::Plate], true);
    AddFieldRow(top, row, 0, title("대상지역"), area, false);
    AddFieldRow(top, row++, 2, title("아파트명"), PLtxtBack[Box::Apartment], false,
                {BTN_BS_SELECT[Pick::Apartment], BTN_BS_CANCEL[Pick::Apartment]});
    AddFieldRow(top, row, 0, title("동/호수"), unit, false);
    AddFieldRow(top, row++, 2, title("위치설명"), PLtxtBack[Box::Location], false);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    // Kept so makeRoomForCalendar can change the row heights later.
    m_fieldGrid = top;
    // eventFilter watches this panel's Show and Hide to open and close the calendar's room.
    PlMonthView->installEventFilter(this);
}

// Builds page 0 of TabPage: wash cycles and days, the manager, the amounts, the sales channel,
// requests and memo.
void dlgUpdateContract::buildWashPage()
{
    auto *fields = new QWidget;
    auto *g = new QGridLayout(fields);
    g->setVerticalSpacing(2);
    // Seven boxes starting with 일; index d matches the OUT_d and IN_d columns Sp_GetContract reads
    // and the days valuesToSave sends.
    const auto days = [fields](std::array<QCheckBox *, 7> &boxes) {
        auto *w = new QWidget(fields);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        const char *names[] = {"일", "월", "화", "수", "목", "금", "토"};
        for (int d = 0; d < 7; ++d) {
            boxes[size_t(d)] = new QCheckBox(QString::fromUtf8(names[d]), w);
            l->addWidget(boxes[size_t(d)]);
        }
        l->addStretch();
        return w;
    };
    // Indexed by Wash; Form_Load fills both with the cycle list.
    for (int k = 0; k < 2; ++k)
        CbWash[size_t(k)] = new QComboBox(fields);
    auto *discount = new QWidget(fields);
    {
        auto *l = new QHBoxLayout(discount);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(PLtxtBack[Box::Discount], 1);
        l->addWidget(new QLabel(QStringLiteral("(할인시 마이너스 \"-\")"), discount));
    }
    auto *branch = new QWidget(fields);
    {
        auto *l = new QHBoxLayout(branch);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(PLtxtBack[Box::BranchOffice], 1);
        l->addWidget(PLtxtBack[Box::Branch], 1);
    }
    int row = 0;
    AddFieldRow(g, row, 0, title("외부세차"), CbWash[Wash::Outside], false);
    AddFieldRow(g, row++, 2, title("외부요일"), days(Outchk), false);
    AddFieldRow(g, row, 0, title("내부세차"), CbWash[Wash::Inside], false);
    AddFieldRow(g, row++, 2, title("내부요일"), days(INchk), false);
    AddFieldRow(g, row, 0, title("관리담당"), PLtxtBack[Box::Manager], false,
                {BTN_BS_SELECT[Pick::Manager], BTN_BS_CANCEL[Pick::Manager]});
    AddFieldRow(g, row++, 2, title("기본요금"), PLtxtBack[Box::BaseFee], false);
    AddFieldRow(g, row, 0, title("할인금액"), discount, false);
    AddFieldRow(g, row++, 2, title("총 합 계"), PLtxtBack[Box::Total], false);
    AddFieldRow(g, row, 0, title("영업그룹"), PLtxtBack[Box::SalesGroup], false,
                {BTN_BS_SELECT[Pick::SalesGroup], BTN_BS_CANCEL[Pick::SalesGroup]});
    AddFieldRow(g, row++, 2, title("영업지점"), branch, false);
    AddFieldRow(g, row, 0, LblTitle[Title::Requests], PLtxtBack[Box::Requests], false);
    AddFieldRow(g, row++, 2, title("메모사항"), PLtxtBack[Box::Memo], false);
    // The last row, the multi-line requests and memo, takes the spare height.
    g->setRowStretch(row - 1, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    TabPage->addWidget(fields);
}

// Builds page 1 of TabPage, shared by all four history tabs; SetTabSpreadTitle reshapes it per
// tab.
void dlgUpdateContract::buildHistoryPage()
{
    // The history page: two summary lines, the grid and its actions.
    auto *history = new QWidget;
    auto *h = new QVBoxLayout(history);
    auto *sums = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
        LblTitle_SUB[size_t(k)]
            = MakeTitleLabel(k == Summary::First ? QStringLiteral("외부세차") : QStringLiteral("내부세차"), history);
        sums->addWidget(LblTitle_SUB[size_t(k)]);
        for (int j = 0; j < 2; ++j) {
            auto *sum = new QLineEdit(history);
            sum->setReadOnly(true);
            MakePickerBox(sum);
            txtSummary[size_t(k * 2 + j)] = sum;
            sums->addWidget(sum, 1);
        }
    }
    h->addLayout(sums);
    fpSpread = new SpreadGrid(history);
    InitSpreadStyle(fpSpread);
    h->addWidget(fpSpread, 1);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    // Only Excel has a fixed caption; SetTabSpreadTitle captions and hides the other three per
    // tab.
    for (int k = 0; k < 4; ++k)
        BtnPAY_FUNC[size_t(k)]
            = MakeLookupButton(k == HistoryAction::Excel ? QStringLiteral("엑셀변환") : QString(), history);
    // The display order Add, Open, Delete, Excel differs from the index order.
    for (int k : {HistoryAction::Add, HistoryAction::Open, HistoryAction::Delete, HistoryAction::Excel})
        actions->addWidget(BtnPAY_FUNC[size_t(k)]);
    h->addLayout(actions);
    TabPage->addWidget(history);
}

// Wires each control to its handler by index; it needs every widget from buildLayout to exist.
void dlgUpdateContract::connectControls()
{
    for (int b = 0; b < 6; ++b) {
        connect(BTN_BS_SELECT[size_t(b)], &QPushButton::clicked, this, [this, b] { BTN_BS_SELECT_Click(b); });
        connect(BTN_BS_CANCEL[size_t(b)], &QPushButton::clicked, this, [this, b] { BTN_BS_CANCEL_Click(b); });
    }
    for (int d = 0; d < 3; ++d) {
        connect(BTN_DT_SELECT[size_t(d)], &QPushButton::clicked, this, [this, d] { BTN_DT_SELECT_Click(d); });
        connect(BTN_DT_CANCEL[size_t(d)], &QPushButton::clicked, this, [this, d] { BTN_DT_CANCEL_Click(d); });
    }
    for (int k = 0; k < 4; ++k) {
        connect(OPT_STATUS[size_t(k)], &QRadioButton::clicked, this, [this, k] { OPT_STATUS_Click(k); });
        // Enter on any status option jumps to the contract date.
        OnKeyPress(OPT_STATUS[size_t(k)],
                   [this](int &keyAscii) { MoveFocusOnEnter(keyAscii, box(Box::ContractDate)); });
    }
    for (int i = 0; i < 5; ++i)
        connect(BtnTabControl[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnTabControl_Click(i); });
    for (int k = 0; k < 4; ++k)
        connect(BtnPAY_FUNC[size_t(k)], &QPushButton::clicked, this, [this, k] { BtnPAY_FUNC_Click(k); });
    connect(fpSpread, &SpreadGrid::cellDoubleClicked, this, [this] { fpSpread_DblClick(); });
    connect(BtnRE_CONTRACT, &QPushButton::clicked, this, [this] { BtnRE_CONTRACT_Click(); });

    // The calendar's 닫기 empties the field it was opened for.
    btnMonthView[1]->setText(QStringLiteral("닫기"));
    // Tag() holds the DatePick that opened the calendar; CalendarBox maps it back to the date box.
    connect(PlMonthView, &CalendarPanel::closed, this, [this] {
        if (QWidget *b = CalendarBox(PlMonthView->Tag())) {
            SetBoxText(b, QString());
            b->setFocus();
        }
    });

    // Enter in any box goes through onEnter with the box's index; the flag is set only for the
    // mobile and the three amount boxes.
    for (int i = 0; i <= Box::Memo; ++i) {
        OnTextBoxKeys(box(i), i == Box::Mobile || i == Box::BaseFee || i == Box::Discount || i == Box::Total,
                      [this, i] { onEnter(i); });
    }
    // The dates are typed or picked; the typed text becomes the day before Enter moves on.
    for (int i : {Box::ContractDate, Box::Start, Box::End})
        AcceptTypedDateText(static_cast<QLineEdit *>(box(i)));
    // Enter walks the combo, then its seven day boxes, then moves on.
    OnKeyPress(CbWash[Wash::Outside], [this](int &keyAscii) { MoveFocusOnEnter(keyAscii, Outchk.front()); });
    OnKeyPress(CbWash[Wash::Inside], [this](int &keyAscii) { MoveFocusOnEnter(keyAscii, INchk.front()); });
    // For d = 6 the external chain moves to the internal cycle combo and the internal chain moves
    // to the manager box.
    for (int d = 0; d < 7; ++d) {
        QWidget *outNext = d < 6 ? static_cast<QWidget *>(Outchk[size_t(d + 1)]) : CbWash[Wash::Inside];
        QWidget *inNext = d < 6 ? static_cast<QWidget *>(INchk[size_t(d + 1)]) : box(Box::Manager);
        OnKeyPress(Outchk[size_t(d)], [outNext](int &keyAscii) { MoveFocusOnEnter(keyAscii, outNext); });
        OnKeyPress(INchk[size_t(d)], [inNext](int &keyAscii) { MoveFocusOnEnter(keyAscii, inNext); });
    }
    for (int i : {Box::CustomerName, Box::Mobile, Box::Plate, Box::Building, Box::Unit, Box::Location, Box::BaseFee,
                  Box::Discount, Box::Requests, Box::Memo})
        InstallFocusColour(box(i), PLtxtBack[size_t(i)]);
    auto *mobile = static_cast<QLineEdit *>(box(Box::Mobile));
    // textEdited fires on typing only, not on SetBoxText, so loaded numbers are not reformatted;
    // BusyFlag covers the rest.
    connect(mobile, &QLineEdit::textEdited, this, [mobile] {
        if (!BusyFlag)
            FormatPhoneText(mobile);
    });
    // Typing limits in bytes; checkFields measures the trimmed text again at save time against its
    // own list.
    const std::pair<int, int> limits[] = {{Box::Mobile, 15},   {Box::Plate, 50},      {Box::Building, 50},
                                          {Box::Unit, 50},     {Box::Location, 250},  {Box::Requests, 2000},
                                          {Box::Memo, 2000}};
    for (const auto &[i, bytes] : limits)
        InstallByteLimit(box(i), bytes);
    // Each change in the base fee or the discount recomputes the total.
    for (int i : {Box::BaseFee, Box::Discount})
        InstallAmountBox(box(i), kAmountDigits, [this] { CalcTotalAmount(); });
}

// Moves on from box i after Enter: date boxes open their calendar when empty, picker boxes open
// their picker, and a few boxes jump to the control that follows them on screen.
void dlgUpdateContract::onEnter(int i)
{
    switch (i) {
    case Box::Number: OPT_STATUS[Status::Consultation]->setFocus(); return;
    case Box::ContractDate:
    case Box::Start:
    case Box::End: {
        // An empty date opens the calendar; a date moves on.
        const int tag = i == Box::ContractDate ? DatePick::ContractDate : i == Box::Start ? DatePick::Start : DatePick::End;
        if (BoxText(box(i)).trimmed().isEmpty())
            BTN_DT_SELECT_Click(tag);
        else if (QWidget *next = CalendarNext(tag))
            next->setFocus();
        return;
    }
    case Box::JoinRoute: BTN_BS_SELECT_Click(Pick::JoinRoute); return;
    case Box::CustomerName: BTN_BS_SELECT_Click(Pick::Customer); return;
    case Box::CarClass: BTN_BS_SELECT_Click(Pick::Car); return;
    case Box::Plate: Cb_SIDO[Level::Province]->setFocus(); return;
    case Box::Apartment: BTN_BS_SELECT_Click(Pick::Apartment); return;
    case Box::Location: CbWash[Wash::Outside]->setFocus(); return;
    case Box::Manager: BTN_BS_SELECT_Click(Pick::Manager); return;
    case Box::SalesGroup: BTN_BS_SELECT_Click(Pick::SalesGroup); return;
    default: break;
    }
    // Any other box passes focus to box i+1 with its text selected; Memo, the last box, keeps
    // focus.
    if (i + 1 <= Box::Memo) {
        box(i + 1)->setFocus();
        SelectAllText(box(i + 1));
    }
}

// Sets defaults for a new contract: the cycle lists, status consultation, today's date, the wash
// layout on the grid and the field page.
void dlgUpdateContract::Form_Load()
{
    // The previous value is restored at the end, so a caller's busy state survives the load.
    const int busy = BusyFlag;
    BusyFlag = -1;
    for (QComboBox *c : CbWash)
        FillWashCycleCombo(c, kWashHeading);
    // The status code lives in the tag of the Consultation option; "0" matches its index.
    SetTag(OPT_STATUS[Status::Consultation], QStringLiteral("0"));
    OPT_STATUS[Status::Consultation]->setChecked(true);
    SetBoxText(box(Box::ContractDate), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Shapes the grid as the wash history, the first history tab.
    SetTabSpreadTitle(fpSpread, QStringLiteral("0"));
    BtnTabControl_Click(Tab::Fields);
    BusyFlag = busy;
}

// Runs at each show, so the history buttons follow a pboolAdd set between construction and show.
void dlgUpdateContract::showEvent(QShowEvent *event)
{
    // The caller sets pboolAdd after creating the dialog: a new contract of a
    // channel user belongs to the user's own organisation.
    if (!m_presetDone) {
        m_presetDone = true;
        // A non-empty agent id marks a channel user, the same test channelRefused uses.
        if (pboolAdd && !CurrentAgentId.trimmed().isEmpty()) {
            SetTag(box(Box::SalesGroup), CurrentHeadId);
            SetTag(box(Box::BranchOffice), CurrentPreAgentId1);
            SetTag(box(Box::Branch), CurrentPreAgentId2);
        }
    }
    enableHistoryActions();
    RecordDialog::showEvent(event);
}

// Modal; the dialog's result is not passed on, and the return is 0 whatever happened.
int dlgUpdateContract::DoModal()
{
    exec();
    return 0;
}

// Read from the tag, not the checked option, so a code of "4" with no option checked still comes
// back.
QString dlgUpdateContract::StatusCode() const
{
    return TagOf(OPT_STATUS[Status::Consultation]);
}

// A list never dropped down sends its stored tag instead of an empty text; a list with an index of
// -1 sends empty text, so a level stored empty stays empty.
QVariant dlgUpdateContract::AddressValue(int level) const
{
    const QComboBox *c = Cb_SIDO[size_t(level)];
    return ArgText(c->count() > 0 ? c->currentText() : TagOf(c));
}

// Shows a stored status: code 0 to 3 checks its option, any other code unchecks all four, and "4"
// also shows LblStatusStop.
void dlgUpdateContract::showStatus(const QString &code)
{
    SetTag(OPT_STATUS[Status::Consultation], code);
    bool ok = false;
    const int n = code.toInt(&ok);
    const bool shown = ok && n >= 0 && n < 4;
    // A status without an option (4 중지) shows no option chosen.
    for (QRadioButton *o : OPT_STATUS)
        o->setAutoExclusive(false);
    for (int k = 0; k < 4; ++k)
        OPT_STATUS[size_t(k)]->setChecked(shown && k == n);
    for (QRadioButton *o : OPT_STATUS)
        o->setAutoExclusive(true);
    LblStatusStop->setVisible(code == QLatin1String("4"));
}

// The option index becomes the code, for example a click on 계약 stores "1", the code checkFields
// and the renewal test for.
void dlgUpdateContract::OPT_STATUS_Click(int index)
{
    if (BusyFlag)
        return;
    SetTag(OPT_STATUS[Status::Consultation], QString::number(index));
    LblStatusStop->hide();
    box(Box::ContractDate)->setFocus();
}

// Index 0 shows the fields; 1 to 4 show the grid with layout index-1, so 결제내역 at index 2 loads
// payment family "2".
void dlgUpdateContract::BtnTabControl_Click(int index)
{
    // The loading shows the fields while it holds the busy flag.
    if ((BusyFlag && index != Tab::Fields) || index < 0 || index > 4)
        return;
    for (int j = 0; j < 5; ++j) {
        QPushButton *b = BtnTabControl[size_t(j)];
        b->setChecked(j == index);
        QFont f = b->font();
        f.setBold(j == index);
        b->setFont(f);
        b->setStyleSheet(j == index ? QStringLiteral("QPushButton { color: rgb(0, 87, 87); }") : QString());
    }
    if (index == Tab::Fields) {
        TabPage->setCurrentIndex(0);
        return;
    }
    TabPage->setCurrentIndex(1);
    // Redraw stays off while the grid is rebuilt and filled; Sp_ShowReportList restores the state
    // it found, so the final SetRedraw(true) turns it back on.
    fpSpread->SetRedraw(false);
    SetTabSpreadTitle(fpSpread, QString::number(index - 1));
    Sp_ShowReportList(index - 1);
    fpSpread->SetRedraw(true);
}

namespace {
// One grid column of a history layout: heading, width, alignment and whether it is a key column or
// a number column.
struct HistoryColumn {
    const char *heading;
    double width;
    int align; // -1 the grid's own, 0 left, 2 centre
    bool yellow;
    bool number;
};

// All that differs between the four history tabs; index n is tab n+1 and its family tag is n+1 as
// text.
struct HistoryLayout {
    const char *title;    // tag of LblTitle_SUB(0): the Excel title
    const char *family;   // tag of BtnPAY_FUNC(0)
    const char *actions[3]; // captions of BtnPAY_FUNC 0, 1 and 3; nullptr hides it
    const char *sums[2];  // captions of LblTitle_SUB 0 and 1
    std::vector<HistoryColumn> columns; // from column 3
    std::vector<const char *> fields;   // summary fields for txtUpdate(97) to (100)
    std::vector<int> amounts;           // summary boxes shown "#,###,##0"
};

// Built once on first use; SetTabSpreadTitle and Sp_ShowReportList share it through the tab index.
const std::array<HistoryLayout, 4> &historyLayouts()
{
    static const std::array<HistoryLayout, 4> layouts{{
        {"세차내역", "1", {"세차처리", "세차삭제", "세차등록"}, {"외부세차", "내부세차"},
         {{"세차예정일", 12, 2, true, false}, {"요일", 10, 2, false, false}, {"구분", 12, 2, false, false},
          {"상태", 12, 2, true, false}, {"세차자", 12, 2, false, false}, {"세차완료일", 18, 0, false, false},
          {"메모사항", 48, -1, false, false}},
         {"CUR_WASH_OUT_CNT", "CUR_WASH_OUT_DT", "CUR_WASH_IN_CNT", "CUR_WASH_IN_DT"},
         {}},
        {"입금내역", "2", {"입금수정", "입금삭제", "입금등록"}, {"입금현황", "연체현황"},
         {{"상태", 10, 2, false, false}, {"입금일시", 12, 2, false, false}, {"구분", 10, 2, false, false},
          {"결제방식", 12, 2, false, false}, {"입금금액", 10, -1, false, true}, {"비고사항", 15, -1, false, false},
          {"등록자", 10, 2, false, false}, {"등록일시", 18, -1, false, false}, {"수정자", 10, 2, false, false},
          {"수정일시", 18, -1, false, false}},
         {"CUR_PAID_CNT", "CUR_PAID_AMT", "CUR_DELAY_CNT", "CUR_DELAY_AMT"},
         {1, 3}},
        {"진행내역", "3", {"진행등록", nullptr, nullptr}, {"최근등록", "등록정보"},
         {{"일시", 12, 2, true, false}, {"타입", 12, 2, false, false}, {"파일명", 15, -1, false, false},
          {"메모사항", 58, -1, false, false}, {"등록자", 10, 2, false, false}, {"등록일시", 18, -1, false, false}},
         {"IDX", "ReportDt", "AdminNm", "ReportTypeNm"},
         {}},
        {"변경내역", "4", {nullptr, nullptr, nullptr}, {"최근변경", "변경정보"},
         {{"변경일시", 18, 2, true, false}, {"변경구분", 15, 2, false, false}, {"이전내용", 35, -1, false, false},
          {"변경내용", 35, -1, false, false}, {"변경자", 10, 2, false, false}},
         {"IDX", "ChangeDt", "AdminNm", "ChangeTypeNm"},
         {}},
    }};
    return layouts;
}

// The light yellow of the key columns (red 255, green 255, blue 214).
constexpr long kKeyColumnBack = 0xD6FFFF;
} // namespace

// Shapes fpSpread for history layout tab: zero rows, the layout's columns from HistoryCol::First,
// hidden key columns, and the tab's button captions, tags and summary titles.
void dlgUpdateContract::SetTabSpreadTitle(SpreadGrid *grid, const QString &tab)
{
    InitSpreadStyle(grid);
    grid->SetRowHeight(0, 16);
    grid->SetRowHeight(-1, 16);
    grid->SetMaxRows(0);
    bool ok = false;
    const int n = tab.toInt(&ok);
    // The grid is already emptied by then; a tab outside 0 to 3 leaves the columns, buttons and
    // tags as they were.
    if (!ok || n < 0 || n > 3)
        return;
    const HistoryLayout &layout = historyLayouts()[size_t(n)];
    // The columns before First stay, so the washes' 7 headings give MaxCols First + 6.
    grid->SetMaxCols(HistoryCol::First - 1 + int(layout.columns.size()));
    for (size_t k = 0; k < layout.columns.size(); ++k) {
        const HistoryColumn &c = layout.columns[k];
        const int col = HistoryCol::First + int(k);
        grid->SetColHeader(col, QString::fromUtf8(c.heading));
        grid->SetColWidth(col, c.width);
        if (c.align >= 0)
            SetSpreadColAlign(grid, col, c.align);
        if (c.number)
            SetSpreadNumberCol(grid, col);
        if (c.yellow)
            PaintSpreadCell(grid, col, -1, kKeyColumnBack, 0);
    }
    // The contract id and sequence columns stay hidden; activeCell still reads them for the
    // actions.
    SetSpreadColHidden(grid, HistoryCol::Contract, true);
    SetSpreadColHidden(grid, HistoryCol::Seq, true);
    grid->SetFrozenCols(HistoryCol::First);
    // Read back by the Excel export to build the file name.
    SetTag(LblTitle_SUB[Summary::First], QString::fromUtf8(layout.title));
    // A tab without an action keeps the caption of the last layout.
    const int buttons[] = {HistoryAction::Open, HistoryAction::Delete, HistoryAction::Add};
    for (int k = 0; k < 3; ++k) {
        QPushButton *b = BtnPAY_FUNC[size_t(buttons[k])];
        b->setVisible(layout.actions[k] != nullptr);
        if (layout.actions[k])
            b->setText(QString::fromUtf8(layout.actions[k]));
    }
    // BtnPAY_FUNC_Click and fpSpread_DblClick read this family tag to pick the action.
    SetTag(BtnPAY_FUNC[HistoryAction::Open], QString::fromLatin1(layout.family));
    for (int k = 0; k < 2; ++k)
        LblTitle_SUB[size_t(k)]->setText(QString::fromUtf8(layout.sums[k]));
}

// Fills the history grid and the four summary boxes of tab nTab from the two tab procedures; a new
// contract has nothing to show.
void dlgUpdateContract::Sp_ShowReportList(int nTab)
{
    if (pboolAdd)
        return;
    PositionalArgs<HistoryTabArg::Index> tab;
    tab[HistoryTabArg::Contract] = BoxText(box(Box::Number)).trimmed();
    tab[HistoryTabArg::Tab] = QString::number(nTab);
    const QVariantList &args = tab.list();
    SetBusyCursor(-1, this);
    // A second open is tried once after a failed first.
    if (!DbOpen())
        DbOpen();
    if (DbOpenProc(QStringLiteral("sGet_WContract_TAB_LIST"), args)) {
        // Grid column c takes field c-1, null as empty text, and no more columns than both sides
        // have: MaxCols 9 and 12 fields copy 9.
        const Recordset &rows = DbRecordset;
        const bool redraw = fpSpread->Redraw();
        fpSpread->SetRedraw(false);
        fpSpread->SetMaxRows(rows.RecordCount());
        const int cols = std::min(fpSpread->MaxCols(), rows.FieldCount());
        int r = 0;
        for (const QVariantList &record : rows.Rows()) {
            ++r;
            for (int c = 1; c <= cols; ++c)
                fpSpread->SetText(c, r, record.at(c - 1).isNull() ? QString() : record.at(c - 1).toString());
        }
        // Back to the redraw state the caller had, off when BtnTabControl_Click runs this.
        fpSpread->SetRedraw(redraw);
        // Row 1 is made active so the actions have a row without a click.
        if (r > 0)
            fpSpread->SetActiveRow(1);
    }
    // The summary runs even when the list call failed; with no summary row every box is blanked.
    if (nTab >= 0 && nTab <= 3 && DbOpenProc(QStringLiteral("sGet_WContract_TAB_SUM"), args)) {
        const Recordset &sum = DbRecordset;
        const HistoryLayout &layout = historyLayouts()[size_t(nTab)];
        for (int k = 0; k < 4; ++k) {
            QString text;
            if (sum.RecordCount() > 0) {
                const QString field = QString::fromLatin1(layout.fields[size_t(k)]);
                // Only the layout's amount indexes are formatted, for the payments CUR_PAID_AMT
                // and CUR_DELAY_AMT; a null amount falls back to the trimmed text.
                const bool amount = std::find(layout.amounts.begin(), layout.amounts.end(), k) != layout.amounts.end();
                text = amount && !sum.IsNull(field) ? FormatThousands(sum.Value(field).toLongLong())
                                                     : sum.Text(field).trimmed();
            }
            txtSummary[size_t(k)]->setText(text);
        }
    }
    // Closed whether or not the procedures ran.
    DbClose();
    SetBusyCursor(0, this);
}

// Disables the history buttons and the renewal while the contract has no number of its own.
void dlgUpdateContract::enableHistoryActions()
{
    // An unsaved contract (new, or a renewal not yet saved) has no history.
    for (QPushButton *b : BtnPAY_FUNC)
        b->setEnabled(!pboolAdd);
    BtnRE_CONTRACT->setEnabled(!pboolAdd);
}

// Text of column col in the active row, trimmed; empty when no row is active, the grid is empty or
// col is past MaxCols.
QString dlgUpdateContract::activeCell(int col) const
{
    const int row = fpSpread->ActiveRow();
    if (row < 1 || row > fpSpread->MaxRows() || col > fpSpread->MaxCols())
        return {};
    return GetSpreadCellText(fpSpread, col, row).trimmed();
}

// A double click opens the selected wash or payment; the progress and change families do nothing,
// since their Open button registers a note.
void dlgUpdateContract::fpSpread_DblClick()
{
    if (BusyFlag)
        return;
    const QString family = TagOf(BtnPAY_FUNC[HistoryAction::Open]);
    if (family != QLatin1String("3") && family != QLatin1String("4"))
        BtnPAY_FUNC_Click(HistoryAction::Open);
}

// Runs history action index for the family shown: Open edits a wash or payment or registers a
// note, Delete removes a wash or payment, Add creates one, Excel exports the grid.
void dlgUpdateContract::BtnPAY_FUNC_Click(int index)
{
    if (BusyFlag || index < 0 || index > 3 || pboolAdd)
        return;
    const QString family = TagOf(BtnPAY_FUNC[HistoryAction::Open]);
    const bool washes = family == QLatin1String("1");
    const bool payments = family == QLatin1String("2");
    const bool empty = fpSpread->MaxRows() == 0;
    const QString contractNo = BoxText(box(Box::Number)).trimmed();
    // A wash is processed only when a row with a contract id is selected and its state is not 완료.
    if (index == HistoryAction::Open && washes) {
        if (empty)
            return;
        const QString id = activeCell(HistoryCol::Contract);
        if (id.isEmpty()) {
            MsgBox(QStringLiteral("세차처리 : 세차처리를 하실 대상을 선택하여 주십시오."), MsgIcon::Exclamation,
                   MsgButtons::OK, windowTitle());
            return;
        }
        if (activeCell(HistoryCol::WashState) == QStringLiteral("완료")) {
            MsgBox(QStringLiteral("세차완료 : 해당 내역은 이미 세차 완료가 되었습니다. 다시 선택 하여 주십시오.!"),
                   MsgIcon::Exclamation, MsgButtons::OK, windowTitle());
            return;
        }
        openWashDialog(false, id, activeCell(HistoryCol::Seq).toInt());
    } else if (index == HistoryAction::Open && payments) {
        if (empty)
            return;
        const QString id = activeCell(HistoryCol::Contract);
        if (id.isEmpty()) {
            MsgBox(QStringLiteral("입금수정 : 수정 하실 대상을 선택하여 주십시오."), MsgIcon::Exclamation,
                   MsgButtons::OK, windowTitle());
            return;
        }
        openPaymentDialog(false, id, activeCell(HistoryCol::Seq).toInt());
    } else if (index == HistoryAction::Open && family == QLatin1String("3")) {
        if (!CanInsert(QStringLiteral("A0008")))
            return;
        WindowRegistry &registry = WindowRegistry::instance();
        if (auto *note = qobject_cast<dlgUpdateContract_Report *>(registry.load(kReportDialog))) {
            note->pFrm = kContractDialog;
            SetBoxText(note->txtUpdate[dlgUpdateContract_Report::Box::Contract], contractNo);
            note->pboolAdd = true;
            note->DoModal();
        }
        // Cleared after the child dialog returns, as openWashDialog and openPaymentDialog also do.
        BusyFlag = 0;
    } else if (index == HistoryAction::Delete && (washes || payments)) {
        // Tab 0 is washes and 1 payments, also the index Sp_ShowReportList reloads.
        deleteHistoryRow(washes ? 0 : 1);
    } else if (index == HistoryAction::Excel) {
        if (empty)
            return;
        // The file is named after the contract number, an underscore and the layout title, for
        // example the number followed by _세차내역.
        ExportSpreadToExcel(fpSpread, this, contractNo + QLatin1Char('_') + TagOf(LblTitle_SUB[Summary::First]), 0,
                            QString());
    } else if (index == HistoryAction::Add && washes) {
        if (CanInsert(QStringLiteral("B0000")))
            openWashDialog(true, contractNo, 0);
    } else if (index == HistoryAction::Add && payments) {
        if (CanInsert(QStringLiteral("D0000")))
            openPaymentDialog(true, contractNo, 0);
    }
}

// Opens the wash dialog by registry name; the widget must implement both EditDialog and
// WashEntryDialog, and Sp_GetContract(id, seq) then loads the wash, with seq 0 for a new one.
void dlgUpdateContract::openWashDialog(bool add, const QString &id, int seq)
{
    // The wash work registers its dialog; until then the action does nothing.
    WindowRegistry &registry = WindowRegistry::instance();
    if (!registry.isRegistered(kWashDialog))
        return;
    QWidget *w = registry.load(kWashDialog);
    auto *edit = qobject_cast<EditDialog *>(w);
    auto *wash = dynamic_cast<WashEntryDialog *>(w);
    if (!edit || !wash)
        return;
    edit->pFrm = kContractDialog;
    edit->pboolAdd = add;
    wash->Sp_GetContract(id, seq);
    BusyFlag = 0;
}

// Opens the payment dialog with this contract's number, customer and plate; a new payment starts
// in the current month and is shown modally, an edit loads payment id and seq.
void dlgUpdateContract::openPaymentDialog(bool add, const QString &id, int seq)
{
    WindowRegistry &registry = WindowRegistry::instance();
    auto *pay = qobject_cast<dlgUpdatePayment *>(registry.load(kPaymentDialog));
    if (!pay)
        return;
    pay->pFrm = kContractDialog;
    SetBoxText(pay->txtUpdate[dlgUpdatePayment::Box::Contract], BoxText(box(Box::Number)).trimmed());
    SetBoxText(pay->txtUpdate[dlgUpdatePayment::Box::Customer], BoxText(box(Box::CustomerName)).trimmed());
    SetBoxText(pay->txtUpdate[dlgUpdatePayment::Box::Plate], BoxText(box(Box::Plate)).trimmed());
    pay->pboolAdd = add;
    if (add) {
        SetBoxText(pay->txtUpdate[dlgUpdatePayment::Box::Month],
                   QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
        pay->DoModal();
    } else {
        pay->Sp_GetPayment(id, seq);
    }
    BusyFlag = 0;
}

// Deletes the selected wash (tab 0) or payment (tab 1) after a right check and a Yes, then reloads
// the same tab.
void dlgUpdateContract::deleteHistoryRow(int tab)
{
    const bool washes = tab == 0;
    if (!(washes ? CanDelete(QStringLiteral("B0000")) : CanDelete(QStringLiteral("D0000"))))
        return;
    if (fpSpread->MaxRows() == 0)
        return;
    const QString title = washes ? QStringLiteral("세차 삭제") : QStringLiteral("입금 삭제");
    const QString id = activeCell(HistoryCol::Contract);
    if (id.isEmpty()) {
        MsgBox(washes ? QStringLiteral("세차삭제 : 삭제하실 세차내역을  선택하여 주십시오.")
                      : QStringLiteral("입금삭제 : 삭제하실 입금내역을  선택하여 주십시오."),
               MsgIcon::Critical, MsgButtons::OK, title);
        return;
    }
    // The question names the date of the selected row, so the user sees which entry goes.
    const QString question = washes ? QStringLiteral("삭제확인 : ") + activeCell(HistoryCol::WashDate)
                                          + QStringLiteral("일에 예정된 세차건을 삭제하시겠습니까.?")
                                    : QStringLiteral("삭제확인 : ") + activeCell(HistoryCol::PaidDate)
                                          + QStringLiteral("일에 등록된 입금내역 삭제하시겠습니까.?");
    if (MsgBox(question, MsgIcon::Question, MsgButtons::YesNo, title) != MsgAnswer::Yes)
        return;
    // The number goes as a bound value, never pasted into a statement.
    const QString seq = activeCell(HistoryCol::Seq);
    if (!DbOpen())
        DbOpen();
    PositionalArgs<HistoryRowArg::Index> row;
    row[HistoryRowArg::Contract] = id;
    row[HistoryRowArg::Seq] = seq;
    // DbIsOpen guards the case where both opens failed; no message is shown then.
    const bool deleted = DbIsOpen()
                         && DbOpenProc(washes ? QStringLiteral("sD_WContract_SUB") : QStringLiteral("sD_Payment"),
                                       row.list());
    DbClose();
    if (!deleted)
        return;
    MsgBox(washes ? QStringLiteral("삭제완료 : 정상적으로 해당 세차내역이 삭제 완료 되었습니다.")
                  : QStringLiteral("삭제완료 : 정상적으로 해당 입금내역 삭제 완료 되었습니다."),
           MsgIcon::Information, MsgButtons::OK, QStringLiteral("삭제완료"));
    // The tab index doubles as the layout index, so 0 reloads washes and 1 payments.
    Sp_ShowReportList(tab);
}

// Turns a saved running contract into the draft of its renewal: checks the right and status "1",
// asks, then resets the number, shifts the dates and marks the dialog as adding.
void dlgUpdateContract::BtnRE_CONTRACT_Click()
{
    if (BusyFlag || pboolAdd)
        return;
    if (!CanUpdate(kContractScreen))
        return;
    if (StatusCode() != QLatin1String("1")) {
        MsgBox(kRenewRunningOnlyText, MsgIcon::Information, MsgButtons::OK, windowTitle());
        return;
    }
    const QString crlf = QStringLiteral("\r\n");
    if (MsgBox(QStringLiteral("재계약 : ") + BoxText(box(Box::CustomerName)) + QStringLiteral("님에 대한 계약을 연장 하시겠습니까.?")
                   + crlf + crlf + QStringLiteral("※. 현재 계약건은 종료가 되면 신설 계약내역이 생성 됩니다. ") + crlf
                   + crlf + QStringLiteral("※. 계약종료일을 다시 설정 하여 주십시오."),
               MsgIcon::Question, MsgButtons::YesNo, windowTitle())
        != MsgAnswer::Yes)
        return;
    // Nothing is written yet: the save that inserts the renewal ends this
    // contract in the same transaction, and closing without saving keeps it.
    m_renewedFrom = BoxText(box(Box::Number)).trimmed();
    // setChecked alone does not emit clicked, so the click handler is called to store the code and
    // hide the stop label.
    OPT_STATUS[Status::Contract]->setChecked(true);
    OPT_STATUS_Click(Status::Contract);
    SetBoxText(box(Box::Number), kNewId);
    const QString end = BoxText(box(Box::End)).trimmed();
    if (!end.isEmpty()) {
        // The new term starts on the old end date and ends one month after it; with no end date
        // the dates stay as they were.
        SetBoxText(box(Box::Start), end);
        SetBoxText(box(Box::End), OneMonthLater(end));
    }
    // From here the next save inserts and the history actions are disabled.
    pboolAdd = true;
    enableHistoryActions();
    box(Box::End)->setFocus();
}

// TotalAmountText can throw a DbException; it is shown here instead of leaving the signal handler.
void dlgUpdateContract::CalcTotalAmount()
{
    try {
        SetBoxText(box(Box::Total), TotalAmountText(BoxText(box(Box::BaseFee)), BoxText(box(Box::Discount))));
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
}

// Opens the calendar for DatePick index under its date's frame; indexes outside 0 to 2 are
// ignored.
void dlgUpdateContract::BTN_DT_SELECT_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    // Just below the date's own box.
    const int boxes[] = {Box::ContractDate, Box::Start, Box::End};
    OpenCalendarBelow(index, PLtxtBack[size_t(boxes[index])]);
}

// Shows and hides of the calendar resize the grid: a show makes room under its date, a hide passes
// -1 to remove every room.
bool dlgUpdateContract::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PlMonthView && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        makeRoomForCalendar(event->type() == QEvent::Show ? PlMonthView->Tag() : -1);
    return RecordDialog::eventFilter(watched, event);
}

// For a calendar opened on Start all rooms return to 0, then the row under the start/end row takes
// the calendar's height.
void dlgUpdateContract::makeRoomForCalendar(int tag)
{
    // The calendar lies just below its date; the rows under that date move
    // down by its height, so it covers no field and pushes the tabs down.
    for (int room : m_calendarRoom)
        m_fieldGrid->setRowMinimumHeight(room, 0);
    if (tag >= 0 && tag < int(m_calendarRoom.size()))
        m_fieldGrid->setRowMinimumHeight(m_calendarRoom[size_t(tag)], PlMonthView->height());
    // Activated at once so the rows move before the calendar is painted.
    layout()->activate();
}

// Empties date index's box and returns focus to it.
void dlgUpdateContract::BTN_DT_CANCEL_Click(int index)
{
    if (BusyFlag)
        return;
    if (QWidget *field = CalendarBox(index)) {
        ClearBox(field);
        field->setFocus();
    }
}

// Empties the lists below level and their stored tags: level 0 clears district and neighbourhood,
// level 2 clears nothing.
void dlgUpdateContract::clearAddressBelow(int level)
{
    for (int k = level + 1; k < 3; ++k) {
        Cb_SIDO[size_t(k)]->clear();
        SetTag(Cb_SIDO[size_t(k)], QString());
    }
}

// Fills address level index on its first drop-down from the levels above; a filled list is never
// fetched again, but clearing the levels below empties them so they refetch for the new choice.
void dlgUpdateContract::Cb_SIDO_DropDown(int index)
{
    if (BusyFlag || index < 0 || index > 2)
        return;
    SetBusyCursor(-1, this);
    QComboBox *c = Cb_SIDO[size_t(index)];
    // Choosing a level anew drops what the levels below held, stored values
    // included; until then they are kept.
    const bool filled = c->count() > 0;
    // A filled province or district list, or an unfilled district list, drops what is below it; an
    // unfilled province list keeps the stored tags.
    if (index < Level::Neighbourhood && (filled || index == Level::District))
        clearAddressBelow(index);
    if (!filled) {
        if (!DbOpen())
            DbOpen();
        if (DbIsOpen()) {
            // Each level is asked with the current texts of the levels above: the district with
            // the province, the neighbourhood with both.
            FillAddressCombo(c, index, index > Level::Province ? Cb_SIDO[Level::Province]->currentText() : QString(),
                             index > Level::District ? Cb_SIDO[Level::District]->currentText() : QString(), QString(),
                             0);
            DbClose();
        }
    }
    SetBusyCursor(0, this);
}

// Returns true and explains when a channel user tries to choose (select) or clear the sales
// channel; users without an agent id pass.
bool dlgUpdateContract::channelRefused(bool select)
{
    if (CurrentAgentId.trimmed().isEmpty())
        return false;
    MsgBox(select ? QStringLiteral("본사전용 : 대리점 사용자는 영업채널 선택이 불가 합니다. ")
                  : QStringLiteral("본사전용 : 대리점 사용자는 영업채널 선택이 취소가 합니다. "),
           MsgIcon::Exclamation, MsgButtons::OK, windowTitle());
    return true;
}

// Opens the picker for index; codes "07" and "88" are the code groups of the join route and
// apartment lists.
void dlgUpdateContract::BTN_BS_SELECT_Click(int index)
{
    if (BusyFlag)
        return;
    switch (index) {
    case Pick::JoinRoute: ShowBasicCodeSelect(QStringLiteral("07"), box(Box::JoinRoute), box(Box::Start)); break;
    case Pick::Customer: ShowCustomerSearch(); break;
    case Pick::Apartment: ShowBasicCodeSelect(QStringLiteral("88"), box(Box::Apartment), box(Box::Building)); break;
    case Pick::Car:
        // The base fee may change with the car, so the total is recomputed after the picker.
        ShowCarSearch();
        CalcTotalAmount();
        break;
    case Pick::Manager: ShowAdminSearch(); break;
    case Pick::SalesGroup:
        if (!channelRefused(true))
            ShowAgentSearch();
        break;
    default: break;
    }
}

// Clears the field group of index and focuses a box of it; a channel user cannot clear the sales
// channel.
void dlgUpdateContract::BTN_BS_CANCEL_Click(int index)
{
    if (BusyFlag)
        return;
    const auto clear = ClearBox;
    switch (index) {
    case Pick::JoinRoute: clear(box(Box::JoinRoute)); box(Box::JoinRoute)->setFocus(); break;
    case Pick::Customer: clear(box(Box::CustomerName)); clear(box(Box::Mobile)); box(Box::Mobile)->setFocus(); break;
    case Pick::Apartment: clear(box(Box::Apartment)); box(Box::Apartment)->setFocus(); break;
    case Pick::Car: clear(box(Box::CarClass)); clear(box(Box::CarModel)); box(Box::CarModel)->setFocus(); break;
    case Pick::Manager: clear(box(Box::Manager)); box(Box::Manager)->setFocus(); break;
    case Pick::SalesGroup:
        if (channelRefused(false))
            return;
        for (int i : {Box::SalesGroup, Box::BranchOffice, Box::Branch})
            clear(box(i));
        box(Box::Branch)->setFocus();
        break;
    default: break;
    }
}

// A picked customer writes name, id tag and mobile, then loadPickedCustomer replaces the customer
// fields from the database and keepCustomerShown records them as unchanged.
void dlgUpdateContract::ShowCustomerSearch()
{
    RunPicker(this, 
        QStringLiteral("dlgSerchCustom"), [](PickerDialog *p) { p->BTYPE(QStringLiteral("0")); },
        [this](SpreadGrid *grid, int row) {
            if (grid && row > 0) {
                SetBoxText(box(Box::CustomerName), GetSpreadCellText(grid, CustomerPickCol::Name, row));
                SetTag(box(Box::CustomerName), GetSpreadCellText(grid, CustomerPickCol::Id, row));
                SetBoxText(box(Box::Mobile), GetSpreadCellText(grid, CustomerPickCol::Mobile, row));
                loadPickedCustomer();
                keepCustomerShown();
            }
            // Focus moves to the car class whether or not a row was picked.
            box(Box::CarClass)->setFocus();
        });
}

// The customer's own apartment and car replace what the dialog held; what
// the user then changes is all a save sends back.
void dlgUpdateContract::loadPickedCustomer()
{
    // A failed open leaves the picker's name, id and mobile as they are.
    Recordset r;
    if (!DbOpen())
        return;
    // DbRun returns false when the call fails; no row found keeps the picked values too.
    const bool ok = DbRun([&](DbSession &s) {
        ProcArgs a(QVariantList{TagOf(box(Box::CustomerName)).trimmed()});
        r = CallProcedure(s, QStringLiteral("sGet_Customer"), a);
    });
    DbClose();
    if (!ok || r.RecordCount() == 0)
        return;
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    const std::pair<int, const char *> texts[]
        = {{Box::CustomerName, "CUSTNM"},      {Box::Mobile, "HTELNO"},  {Box::CarClass, "CAR_TYPE_NM"},
           {Box::CarModel, "CAR_MST_TYPE_NM"}, {Box::Plate, "CAR_NO"},   {Box::Apartment, "TARGET_NM_NM"},
           {Box::Building, "TARGET_NO1"},      {Box::Unit, "TARGET_NO2"}};
    for (const auto &[i, field] : texts)
        SetBoxText(box(i), text(field));
    SetTag(box(Box::CarClass), text("CAR_TYPE_ID"));
    SetTag(box(Box::Apartment), text("TARGET_NM"));
    // The version ConfirmOverwrite later compares when these fields are changed and saved.
    m_customerVersion = LoadedRowVersion(r);
}

// The customer fields as they stand now, one per kCustomerBoxes entry; SaveRecord compares them
// with m_customerShown to detect an edit.
QStringList dlgUpdateContract::customerShown() const
{
    QStringList out;
    for (const CustomerBox &c : kCustomerBoxes)
        out << (c.from == From::Text   ? BoxText(box(c.box)).trimmed()
                : c.from == From::Code ? CodeOrNull(box(c.box)).toString()
                                       : TagOf(box(c.box)).trimmed());
    return out;
}

// Records the current fields as the customer's unchanged state, after a load, a pick or a save.
void dlgUpdateContract::keepCustomerShown()
{
    m_customerShown = customerShown();
}

// A picked car writes class, id, model and base fee, and the grid's last column may set the
// outside cycle.
void dlgUpdateContract::ShowCarSearch()
{
    RunPicker(this, 
        QStringLiteral("dlgSerchCAR"), {},
        [this](SpreadGrid *grid, int row) {
            if (grid && row > 0) {
                SetBoxText(box(Box::CarClass), GetSpreadCellText(grid, CarPickCol::Class, row));
                SetTag(box(Box::CarClass), GetSpreadCellText(grid, CarPickCol::Id, row));
                SetBoxText(box(Box::CarModel), GetSpreadCellText(grid, CarPickCol::Model, row));
                SetBoxText(box(Box::BaseFee), GetSpreadCellText(grid, CarPickCol::BaseFee, row));
                // The model's default cycle becomes the outside cycle; a code
                // that is no cycle leaves it as it was.
                const QString cycle = GetSpreadCellText(grid, grid->MaxCols(), row).trimmed();
                // An empty code or one WashCycleName does not know leaves the outside cycle as it
                // was.
                if (!cycle.isEmpty() && !WashCycleName(cycle).isEmpty())
                    SelectWashCycle(CbWash[Wash::Outside], cycle);
            }
            box(Box::Plate)->setFocus();
        });
}

// A picked manager writes name and id; focus moves to the base fee unless the picker reports a
// negative row.
void dlgUpdateContract::ShowAdminSearch()
{
    RunPicker(this, QStringLiteral("dlgSerchAdmin"), {}, [this](SpreadGrid *grid, int row) {
        if (grid && row > 0) {
            SetBoxText(box(Box::Manager), GetSpreadCellText(grid, AdminPickCol::Name, row).trimmed());
            SetTag(box(Box::Manager), GetSpreadCellText(grid, AdminPickCol::Id, row).trimmed());
        }
        if (row >= 0)
            box(Box::BaseFee)->setFocus();
    });
}

// A picked channel fills the three levels through PutAgentLevels, then focus moves to the memo.
void dlgUpdateContract::ShowAgentSearch()
{
    RunPicker(this, QStringLiteral("dlgSerchAgent"), {}, [this](SpreadGrid *grid, int row) {
        // A higher level chosen drops the lower levels it does not own.
        if (grid && row > 0)
            PutAgentLevels(grid, row, box(Box::SalesGroup), box(Box::BranchOffice), box(Box::Branch), true);
        if (row >= 0)
            box(Box::Memo)->setFocus();
    });
}

// Loads contract ContractID into the dialog; an unknown id shows LoadRecord's message, and a cycle
// code the combos do not know aborts the load with a type mismatch before any box is written.
void dlgUpdateContract::Sp_GetContract(const QString &ContractID)
{
    if (BusyFlag || ContractID.trimmed().isEmpty())
        return;
    Recordset r;
    if (!LoadRecord(QStringLiteral("sGet_WContract_MST"), {ContractID},
                    QStringLiteral("계약 수정 : 해당 계약 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
                    windowTitle(), r))
        return;
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    const auto cycleOf = [&r, &text](const char *field) {
        // A null cycle passes; a non-null code must have a cycle name.
        const QString code = text(field);
        if (!r.IsNull(QString::fromLatin1(field)) && WashCycleName(code).isEmpty())
            throw DbException(RunErr::TypeMismatch, QStringLiteral("형식이 일치하지 않습니다. : ") + QString::fromLatin1(field), QString::fromLatin1(field));
        return code;
    };
    try {
        const QString outCycle = cycleOf("WASH_OUT_TYPE");
        const QString inCycle = cycleOf("WASH_IN_TYPE");
        const std::pair<int, const char *> texts[]
            = {{Box::Number, "CONTRACTID"},      {Box::ContractDate, "CON_DATE"},
               {Box::JoinRoute, "JOIN_TYPE_NM"}, {Box::Start, "CON_S_DATE"},
               {Box::End, "CON_E_DATE"},         {Box::CustomerName, "CUSTNM"},
               {Box::Mobile, "HTELNO"},          {Box::CarClass, "CAR_MST_TYPE_NM"},
               {Box::CarModel, "CAR_TYPE_NM"},   {Box::Plate, "CAR_NO"},
               {Box::Apartment, "TARGET_NM_NM"}, {Box::Building, "TARGET_NO1"},
               {Box::Unit, "TARGET_NO2"},        {Box::Location, "REMARK1"},
               {Box::Manager, "cAdminNm"},       {Box::Requests, "REMARK2"},
               {Box::SalesGroup, "cHeadNm"},     {Box::BranchOffice, "cAgentNm1"},
               {Box::Branch, "cAgentNm2"},       {Box::Memo, "REMARK3"}};
        // Names go to the box texts; the ids go to their tags in the next loop.
        for (const auto &[i, field] : texts)
            SetBoxText(box(i), text(field));
        const std::pair<int, const char *> tags[]
            = {{Box::JoinRoute, "JOIN_TYPE"},    {Box::CustomerName, "CUSTID"}, {Box::CarClass, "CAR_TYPE_ID"},
               {Box::Apartment, "TARGET_NM"},    {Box::Manager, "cAdminID"},    {Box::SalesGroup, "cHeadID"},
               {Box::BranchOffice, "cAgentID1"}, {Box::Branch, "cAgentID2"}};
        for (const auto &[i, field] : tags)
            SetTag(box(i), text(field));
        const std::pair<int, const char *> amounts[]
            = {{Box::BaseFee, "BASE_AMT"}, {Box::Discount, "DOWN_AMT"}, {Box::Total, "TOTAL_AMT"}};
        // Null amounts show empty, others with thousand separators.
        for (const auto &[i, field] : amounts)
            SetBoxText(box(i), r.IsNull(QString::fromLatin1(field))
                                   ? QString()
                                   : FormatThousands(r.Value(QString::fromLatin1(field)).toLongLong()));
        // OUT_0 to OUT_6 and IN_0 to IN_6 hold "1" for a wash day.
        for (int d = 0; d < 7; ++d) {
            Outchk[size_t(d)]->setChecked(r.Text(QStringLiteral("OUT_%1").arg(d)).trimmed() == QLatin1String("1"));
            INchk[size_t(d)]->setChecked(r.Text(QStringLiteral("IN_%1").arg(d)).trimmed() == QLatin1String("1"));
        }
        showStatus(text("CON_STATUS"));
        SelectWashCycle(CbWash[Wash::Outside], outCycle);
        SelectWashCycle(CbWash[Wash::Inside], inCycle);
        const char *levels[] = {"TARGET_SIDO", "TARGET_GUGUN", "TARGET_DONG"};
        // Each address level keeps its stored value in its tag and starts with an empty list.
        for (int k = 0; k < 3; ++k) {
            Cb_SIDO[size_t(k)]->clear();
            SetTag(Cb_SIDO[size_t(k)], text(levels[k]));
        }
        ShowStamps(r, "REG_DATE", "REG_ADMIN_NM", "EDIT_DATE", "EDIT_ADMIN_NM");
        // A cancelled contract shows its cancel stamp in place of the second stamp line.
        if (!r.IsNull(QStringLiteral("CANCEL_DATE")))
            LblRegDt[1]->setText(QStringLiteral("취소일시 : ") + text("CANCEL_DATE") + QStringLiteral(", 취소자 : ")
                                 + text("CANCEL_ADMIN_NM"));
        const QString province = TagOf(Cb_SIDO[Level::Province]);
        // With a stored province the three lists are filled and set to the stored values; without
        // one they stay empty until dropped down.
        if (!province.isEmpty()) {
            FillAddressCombo(Cb_SIDO[Level::Province], Level::Province, province, QString(), QString(), 1);
            FillAddressCombo(Cb_SIDO[Level::District], Level::District, province, TagOf(Cb_SIDO[Level::District]),
                             QString(), 1);
            FillAddressCombo(Cb_SIDO[Level::Neighbourhood], Level::Neighbourhood, province,
                             TagOf(Cb_SIDO[Level::District]), TagOf(Cb_SIDO[Level::Neighbourhood]), 1);
            // A level stored empty shows empty, so an unchanged save keeps it
            // empty instead of writing the list's first name.
            for (QComboBox *c : Cb_SIDO)
                if (TagOf(c).isEmpty())
                    c->setCurrentIndex(-1);
        }
        // The customer's version and baseline come from the same load, so a later customer edit is
        // checked against them.
        m_customerVersion = r.Value(QStringLiteral("CUST_ROW_VERSION"));
        keepCustomerShown();
    } catch (const DbException &e) {
        // The handlers are unblocked and ShowLoaded is skipped, so the dialog is not shown as
        // loaded.
        BusyFlag = 0;
        DbShowError(e.error());
        return;
    }
    ShowLoaded();
}

// Rejects the dialog, then shows the pending database error.
void dlgUpdateContract::CloseRecord()
{
    reject();
    DbShowError();
}

// Checks the required fields, the cycle needed by a running contract, the days each cycle wants,
// the amount ranges and the byte sizes; the first failure shows its message and returns false.
bool dlgUpdateContract::checkFields()
{
    // The caption 계약일시 with its spaces removed names the contract date in the message.
    QString dateName = LblTitle[Title::ContractDate]->text();
    dateName.remove(QLatin1Char(' '));
    if (!CheckRequiredText(box(Box::ContractDate), dateName.trimmed())
        || !CheckRequiredText(box(Box::CustomerName), QStringLiteral("고객성명"))
        || !CheckRequiredText(box(Box::Mobile), QStringLiteral("휴대번호"))
        || !CheckRequiredText(box(Box::CarClass), QStringLiteral("차종선택"))
        || !CheckRequiredText(box(Box::Plate), QStringLiteral("차량번호")))
        return false;
    // Only a running contract (code "1") needs its term and an outside cycle.
    if (StatusCode() == QLatin1String("1")) {
        if (!CheckRequiredText(box(Box::Start), QStringLiteral("계약시작일"))
            || !CheckRequiredText(box(Box::End), QStringLiteral("계약종료일")))
            return false;
        if (CbWash[Wash::Outside]->currentIndex() < 1) {
            MsgBox(QStringLiteral("필수항목 : 계약시 외부 세차주기는 필수 항목입니다. 선택하여 주십시오.!"),
                   MsgIcon::Information, MsgButtons::OK, windowTitle());
            CbWash[Wash::Outside]->setFocus();
            return false;
        }
    }
    const std::pair<int, const char *> kinds[] = {{Wash::Outside, "외부세차"}, {Wash::Inside, "내부세차"}};
    for (const auto &[k, kind] : kinds) {
        const auto &days = k == Wash::Outside ? Outchk : INchk;
        const int count = int(std::count_if(days.begin(), days.end(), [](QCheckBox *c) { return c->isChecked(); }));
        QComboBox *combo = CbWash[size_t(k)];
        // The heading entry is passed as kListHeadingItemData, so WashDaysProblem also judges days
        // checked without a cycle.
        const int cycle = combo->currentIndex() < 1 ? kListHeadingItemData : combo->currentData().toInt();
        const QString problem = WashDaysProblem(cycle, combo->currentText(), count);
        if (!problem.isEmpty()) {
            MsgBox(problem, MsgIcon::Exclamation, MsgButtons::OK, QString::fromUtf8(kind));
            return false;
        }
    }
    // Base fee and discount must lie within ±kAmountMax; the discount may be negative.
    for (const auto &[i, name] : {std::pair{int(Box::BaseFee), "기본요금"}, std::pair{int(Box::Discount), "할인금액"}})
        if (!CheckNumberRange(box(i), QString::fromUtf8(name), -kAmountMax, kAmountMax))
            return false;
    const auto field = [this](int i, const char *name, int bytes) {
        return FieldLimit{box(i), QString::fromUtf8(name), bytes, BoxText(box(i)).trimmed()};
    };
    // The requests are also the customer's remark, whose column is shorter.
    return TextsFit({field(Box::CustomerName, "고객성명", 80), field(Box::Mobile, "휴대번호", 15),
                     field(Box::Plate, "차량번호", 20), field(Box::Building, "동", 50), field(Box::Unit, "호수", 50),
                     field(Box::Location, "위치설명", 500), field(Box::Requests, "요청사항", 1000),
                     field(Box::Memo, "메모사항", 2000)});
}

// Saves the dialog: the update right when editing, the field checks, the contract row's version,
// the customer's version when its fields changed, then one write; the result and the list refresh
// follow.
void dlgUpdateContract::SaveRecord()
{
    const QString listScreen = pFrm == kIntakeList ? kIntakeScreen : kContractScreen;
    if (!pboolAdd && !CanUpdate(listScreen))
        return;
    if (!checkFields())
        return;
    // For a new contract the number box holds kNewId.
    if (!ConfirmEditedRow(QStringLiteral("WContract_MST"), QStringLiteral("CONTRACTID"), BoxText(box(Box::Number))))
        return;
    // The customer's fields changed here are written over the customer: asked
    // as its own editor asks when another save changed it since it was loaded.
    const QString customerId = TagOf(box(Box::CustomerName)).trimmed();
    // A new customer, or unchanged customer fields, skips the customer version check.
    if (!customerId.isEmpty() && customerShown() != m_customerShown
        && !ConfirmOverwrite(QStringLiteral("Customer"), QStringLiteral("CUSTID"), customerId, m_customerVersion,
                             windowTitle()))
        return;
    const QString verb = SaveVerb();
    // The apartment text names the contract in both messages.
    const QString subject = BoxText(box(Box::Apartment)).trimmed();
    if (!WriteRecord([this] { return saveContractAndCustomer(); })) {
        MsgBox(QStringLiteral("저장실패 : ") + subject + QStringLiteral("님의 계약정보를 ") + verb
                   + QStringLiteral("에 실패 하였습니다. 해당 정보를 다시 확인하여 주십시오."),
               MsgIcon::Information, MsgButtons::OK, QStringLiteral("계약 ") + verb + QStringLiteral("실패"));
        return;
    }
    // A saved renewal hides the dialog first, then clears the mark so a later save is an ordinary
    // one.
    if (!m_renewedFrom.isEmpty()) {
        hide();
        m_renewedFrom.clear();
        MsgBox(QStringLiteral("재계약 완료 : 정상적으로 해당 고객님에 대해서 계약이 연장 처리 되었습니다."),
               MsgIcon::Information, MsgButtons::OK, windowTitle());
    } else {
        ReportSaved(QStringLiteral("정상처리 : 정상적으로 ") + subject + QStringLiteral("님의 계약정보를 "),
                    QStringLiteral("계약"));
    }
    FinishSave(QString(), kRefreshedLists);
}

// The customer and the contract are written in one transaction: a failed
// contract leaves no new or changed customer behind, and the customer box
// keeps what it held for the next attempt.
bool dlgUpdateContract::saveContractAndCustomer()
{
    // SaveContract returns the customer id it wrote, which may be a new customer; the tag and the
    // baseline then follow it.
    SetBusyCursor(-1, this);
    const ContractSave save = valuesToSave();
    QString savedCustomer;
    const bool ok = DbRun([&](DbSession &s) { savedCustomer = SaveContract(s, save); });
    SetBusyCursor(0, this);
    if (ok) {
        SetTag(box(Box::CustomerName), savedCustomer);
        keepCustomerShown();
    }
    return ok;
}

// Collects the dialog into a ContractSave: texts untrimmed, blank codes and amounts as null, the
// contract id and version only when editing, and the customer's loaded state for SaveContract's
// checks.
ContractSave dlgUpdateContract::valuesToSave() const
{
    const auto text = [this](int i) { return QVariant(BoxText(box(i))); };
    const auto amount = [this](int i) {
        // An amount AmountOfText cannot read goes as null.
        const std::optional<qint64> v = AmountOfText(BoxText(box(i)));
        return v ? QVariant(*v) : QVariant();
    };
    const auto cycle = [this](int k) {
        const QString c = WashCycleCode(CbWash[size_t(k)]);
        // The no-cycle code goes as null.
        return c == kNoWashCycle ? QVariant() : QVariant(c);
    };
    const auto days = [](const auto &checks) {
        std::array<bool, 7> on{};
        for (size_t d = 0; d < on.size(); ++d)
            on[d] = checks[d]->isChecked();
        return on;
    };
    ContractSave v;
    v.adding = pboolAdd;
    if (!pboolAdd) {
        v.contractId = BoxText(box(Box::Number));
        // A new contract and a renewal send no id or version.
        v.version = LoadedVersion;
    }
    v.renewedFrom = m_renewedFrom;
    // No current admin id sends null.
    v.admin = CurrentAdminId.trimmed().isEmpty() ? QVariant() : QVariant(CurrentAdminId);
    v.customerId = TagOf(box(Box::CustomerName)).trimmed();
    v.customerVersion = m_customerVersion;
    v.customerShown = customerShown();
    v.customerLoaded = m_customerShown;
    v.status = StatusCode();
    v.date = text(Box::ContractDate);
    v.start = text(Box::Start);
    v.end = text(Box::End);
    v.joinRoute = CodeOrNull(box(Box::JoinRoute));
    v.province = AddressValue(Level::Province);
    v.district = AddressValue(Level::District);
    v.neighbourhood = AddressValue(Level::Neighbourhood);
    v.apartment = CodeOrNull(box(Box::Apartment));
    v.building = text(Box::Building);
    v.unit = text(Box::Unit);
    v.carClass = CodeOrNull(box(Box::CarClass));
    v.plate = text(Box::Plate);
    v.baseFee = amount(Box::BaseFee);
    v.discount = amount(Box::Discount);
    v.total = amount(Box::Total);
    v.outsideCycle = cycle(Wash::Outside);
    v.insideCycle = cycle(Wash::Inside);
    v.outsideDays = days(Outchk);
    v.insideDays = days(INchk);
    // Channel tags preset for a channel user are sent without names.
    v.salesGroup = TagOf(box(Box::SalesGroup));
    v.branchOffice = TagOf(box(Box::BranchOffice));
    v.branch = TagOf(box(Box::Branch));
    v.manager = CodeOrNull(box(Box::Manager));
    v.location = text(Box::Location);
    v.requests = text(Box::Requests);
    v.memo = text(Box::Memo);
    return v;
}

// Reloads history tab nTab of the open contract dialog; with no such dialog, or no such method,
// nothing happens.
void RefreshContractHistory(int nTab)
{
    // By name: the dialogs that call this cannot include the contract dialog.
    QWidget *d = WindowRegistry::instance().find(kContractDialog);
    // The method is found only if the dialog's meta-object lists it with exactly one int; the
    // direct call runs it at once in the caller's thread.
    if (d && d->metaObject()->indexOfMethod("Sp_ShowReportList(int)") >= 0)
        QMetaObject::invokeMethod(d, "Sp_ShowReportList", Qt::DirectConnection, Q_ARG(int, nTab));
}
