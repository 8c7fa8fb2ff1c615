#include "dlgUpdateContract.h"

#include "AppState.h"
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
#include "PickerDialog.h"
#include "Rights.h"
#include "SmsHandoff.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateContract_Report.h"
#include "dlgUpdatePayment.h"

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
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("계약등록");
const QString kNewId = QStringLiteral("자동생성");
const QString kWashHeading = QStringLiteral("     --   세차주기   --");
const char *const kTag = "Tag";
// The intake list edits under its own screen code; every other caller is a
// contract screen.
const QString kIntakeList = QStringLiteral("frmContract_Setp1");
const QString kIntakeScreen = QStringLiteral("A0000");
const QString kContractScreen = QStringLiteral("A0001");
const QStringList kRefreshedLists{kIntakeList, QStringLiteral("frmContract_Setp2"),
                                  QStringLiteral("frmContract_Change"), QStringLiteral("frmContract_DayReport"),
                                  QStringLiteral("frmContract_Delay")};
constexpr int kRequests = 18;
constexpr int kMemo = 22;

// The customer's columns that the dialog shows, each with its box and what of
// the box is sent (a code is Null when its name is blank; a channel preset for
// a channel user has a tag and no name).
enum class From { Text, Code, Tag };
struct CustomerBox {
    const char *param;
    int box;
    From from;
};
constexpr CustomerBox kCustomerBoxes[] = {
    {"@CUSTNM", 5, From::Text},      {"@HTELNO", 6, From::Text},      {"@TARGET_NM", 10, From::Code},
    {"@TARGET_NO1", 11, From::Text}, {"@TARGET_NO2", 12, From::Text}, {"@CAR_TYPE_ID", 7, From::Code},
    {"@CAR_NO", 9, From::Text},      {"@cHeadID", 19, From::Tag}};


// One text parameter as the save sends it: trimmed, Null when blank.
DbParam textParam(const char *name, const QVariant &value)
{
    return DbParam{QString::fromLatin1(name), DbType::VarChar, ParamDir::Input, 0, TextOrNull(value.toString())};
}
} // namespace

dlgUpdateContract::dlgUpdateContract(QWidget *parent)
    : RecordDialog(parent)
{
    setObjectName(kContractDialog);
    setWindowTitle(kCaption);
    buildLayout();
    connectControls();
    InstallFormKeys();
    Form_Load();
    resize(1100, 760);
}

QWidget *dlgUpdateContract::makeBox(int i, bool multiLine)
{
    return MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], multiLine, 300);
}

void dlgUpdateContract::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    AddBannerHead(root, QStringLiteral(" 계약정보"));

    for (int i = 0; i <= 22; ++i)
        makeBox(i, i == kRequests || i == kMemo);
    SetCalendarFields({{0, box(1), box(2)}, {1, box(3), box(4)}, {2, box(4), box(5)}});
    for (int b = 0; b < 6; ++b) {
        BTN_BS_SELECT[size_t(b)] = MakeSearchButton(this);
        BTN_BS_CANCEL[size_t(b)] = ClearButton(this);
    }
    for (int d = 0; d < 3; ++d) {
        BTN_DT_SELECT[size_t(d)] = MakeLookupButton(QStringLiteral("..."), this);
        BTN_DT_SELECT[size_t(d)]->setToolTip(QStringLiteral("달력"));
        BTN_DT_CANCEL[size_t(d)] = ClearButton(this);
    }
    BTN_SMS = MakeLookupButton(QStringLiteral("SMS"), this);
    BTN_SMS->setToolTip(QStringLiteral("문자메시지"));
    BtnRE_CONTRACT = MakeLookupButton(QStringLiteral("재계약"), this);
    const auto title = [this](const char *t) { return MakeTitleLabel(QString::fromUtf8(t), this); };
    LblTitle[0] = title("계약번호");
    LblTitle[9] = title("요청사항");
    LblTitle[18] = title("계약일시");
    LblTitle[19] = title("계약상태");

    auto *status = new QWidget(this);
    {
        auto *l = new QHBoxLayout(status);
        l->setContentsMargins(0, 0, 0, 0);
        const char *captions[] = {" 상담", " 계약", " 종료", " 취소"};
        for (int k = 0; k < 4; ++k) {
            OPT_STATUS[size_t(k)] = new QRadioButton(QString::fromUtf8(captions[k]), status);
            l->addWidget(OPT_STATUS[size_t(k)]);
        }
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
        l->addWidget(PLtxtBack[7], 1);
        l->addWidget(PLtxtBack[8], 2);
    }
    auto *area = new QWidget(this);
    {
        auto *l = new QHBoxLayout(area);
        l->setContentsMargins(0, 0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            auto *c = new DropDownCombo(area);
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
        l->addWidget(PLtxtBack[11], 1);
        l->addWidget(new QLabel(QStringLiteral("동"), unit));
        l->addWidget(PLtxtBack[12], 1);
        l->addWidget(new QLabel(QStringLiteral("호"), unit));
    }

    auto *top = new QGridLayout;
    top->setVerticalSpacing(2);
    root->addLayout(top);
    int row = 0;
    AddFieldRow(top, row, 0, LblTitle[0], PLtxtBack[0], true);
    AddFieldRow(top, row++, 2, LblTitle[19], status, false);
    AddFieldRow(top, row, 0, LblTitle[18], PLtxtBack[1], true, {BTN_DT_SELECT[0], BTN_DT_CANCEL[0]});
    AddFieldRow(top, row++, 2, title("가입경로"), PLtxtBack[2], false, {BTN_BS_SELECT[0], BTN_BS_CANCEL[0]});
    AddFieldRow(top, row, 0, title("계약시작일"), PLtxtBack[3], false, {BTN_DT_SELECT[1], BTN_DT_CANCEL[1]});
    AddFieldRow(top, row++, 2, title("계약종료일"), PLtxtBack[4], false,
                {BTN_DT_SELECT[2], BTN_DT_CANCEL[2], BtnRE_CONTRACT});
    AddFieldRow(top, row, 0, title("고객성명"), PLtxtBack[5], true, {BTN_BS_SELECT[1], BTN_BS_CANCEL[1]});
    AddFieldRow(top, row++, 2, title("휴대번호"), PLtxtBack[6], false, {BTN_SMS});
    AddFieldRow(top, row, 0, title("차종선택"), car, true, {BTN_BS_SELECT[3], BTN_BS_CANCEL[3]});
    AddFieldRow(top, row++, 2, title("차량번호"), PLtxtBack[9], true);
    AddFieldRow(top, row, 0, title("대상지역"), area, false);
    AddFieldRow(top, row++, 2, title("아파트명"), PLtxtBack[10], false, {BTN_BS_SELECT[2], BTN_BS_CANCEL[2]});
    AddFieldRow(top, row, 0, title("동/호수"), unit, false);
    AddFieldRow(top, row++, 2, title("위치설명"), PLtxtBack[13], false);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);

    auto *tabs = new QHBoxLayout;
    const char *tabTexts[] = {"세차정보", "세차내역", "결제내역", "진행내역", "변경내역"};
    for (int i = 0; i < 5; ++i) {
        BtnTabControl[size_t(i)] = MakeLookupButton(QString::fromUtf8(tabTexts[i]), this);
        BtnTabControl[size_t(i)]->setCheckable(true);
        tabs->addWidget(BtnTabControl[size_t(i)]);
    }
    tabs->addStretch();
    root->addLayout(tabs);
    TabPage = new QStackedWidget(this);
    root->addWidget(TabPage, 1);

    auto *fields = new QWidget;
    auto *g = new QGridLayout(fields);
    g->setVerticalSpacing(2);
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
    for (int k = 0; k < 2; ++k)
        CbWash[size_t(k)] = new QComboBox(fields);
    auto *discount = new QWidget(fields);
    {
        auto *l = new QHBoxLayout(discount);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(PLtxtBack[16], 1);
        l->addWidget(new QLabel(QStringLiteral("(할인시 마이너스 \"-\")"), discount));
    }
    auto *branch = new QWidget(fields);
    {
        auto *l = new QHBoxLayout(branch);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(PLtxtBack[20], 1);
        l->addWidget(PLtxtBack[21], 1);
    }
    row = 0;
    AddFieldRow(g, row, 0, title("외부세차"), CbWash[0], false);
    AddFieldRow(g, row++, 2, title("외부요일"), days(Outchk), false);
    AddFieldRow(g, row, 0, title("내부세차"), CbWash[1], false);
    AddFieldRow(g, row++, 2, title("내부요일"), days(INchk), false);
    AddFieldRow(g, row, 0, title("관리담당"), PLtxtBack[14], false, {BTN_BS_SELECT[4], BTN_BS_CANCEL[4]});
    AddFieldRow(g, row++, 2, title("기본요금"), PLtxtBack[15], false);
    AddFieldRow(g, row, 0, title("할인금액"), discount, false);
    AddFieldRow(g, row++, 2, title("총 합 계"), PLtxtBack[17], false);
    AddFieldRow(g, row, 0, title("영업그룹"), PLtxtBack[19], false, {BTN_BS_SELECT[5], BTN_BS_CANCEL[5]});
    AddFieldRow(g, row++, 2, title("영업지점"), branch, false);
    AddFieldRow(g, row, 0, LblTitle[9], PLtxtBack[kRequests], false);
    AddFieldRow(g, row++, 2, title("메모사항"), PLtxtBack[kMemo], false);
    g->setRowStretch(row - 1, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    TabPage->addWidget(fields);

    // The history page: two summary lines, the grid and its actions.
    auto *history = new QWidget;
    auto *h = new QVBoxLayout(history);
    auto *sums = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
        LblTitle_SUB[size_t(k)] = MakeTitleLabel(k == 0 ? QStringLiteral("외부세차") : QStringLiteral("내부세차"), history);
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
    for (int k = 0; k < 4; ++k)
        BtnPAY_FUNC[size_t(k)] = MakeLookupButton(k == 2 ? QStringLiteral("엑셀변환") : QString(), history);
    for (int k : {3, 0, 1, 2})
        actions->addWidget(BtnPAY_FUNC[size_t(k)]);
    h->addLayout(actions);
    TabPage->addWidget(history);

    AddSaveBar(root);

    for (int i : {0, 1, 2, 3, 4, 7, 8, 10, 14, 17, 19, 20, 21})
        MakePickerBox(box(i));
    for (int i : {0, 1, 3, 4})
        static_cast<QLineEdit *>(box(i))->setAlignment(Qt::AlignCenter);
    for (int i : {15, 16, 17})
        static_cast<QLineEdit *>(box(i))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i : {0, 5, 7, 8}) {
        QFont f = box(i)->font();
        f.setBold(true);
        box(i)->setFont(f);
    }
    static_cast<QLineEdit *>(box(1))->setMaxLength(10);
    static_cast<QLineEdit *>(box(2))->setMaxLength(10);
    static_cast<QLineEdit *>(box(0))->setText(kNewId);
    // One SMS to the contract's customer, when a mobile number is there; the right first.
    connect(BTN_SMS, &QPushButton::clicked, this, [this] {
        if (!BusyFlag && CanUseEtcService(kContractScreen) && !BoxText(box(6)).trimmed().isEmpty())
            SendSmsToOne(BoxText(box(0)), BoxText(box(5)), BoxText(box(6)));
    });
}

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
        OnKeyPress(OPT_STATUS[size_t(k)], [this](int &keyAscii) { MoveFocusOnEnter(keyAscii, box(1)); });
    }
    for (int i = 0; i < 5; ++i)
        connect(BtnTabControl[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnTabControl_Click(i); });
    for (int k = 0; k < 4; ++k)
        connect(BtnPAY_FUNC[size_t(k)], &QPushButton::clicked, this, [this, k] { BtnPAY_FUNC_Click(k); });
    connect(fpSpread, &SpreadGrid::cellDoubleClicked, this, [this] { fpSpread_DblClick(); });
    connect(BtnRE_CONTRACT, &QPushButton::clicked, this, [this] { BtnRE_CONTRACT_Click(); });

    // The calendar's 닫기 empties the field it was opened for.
    btnMonthView[1]->setText(QStringLiteral("닫기"));
    disconnect(btnMonthView[1], &QPushButton::clicked, this, nullptr);
    connect(btnMonthView[1], &QPushButton::clicked, this, [this] {
        PlMonthView->hide();
        bool ok = false;
        const int tag = PlMonthView->property(kTag).toString().toInt(&ok);
        if (QWidget *b = ok ? CalendarBox(tag) : nullptr) {
            SetBoxText(b, QString());
            b->setFocus();
        }
    });

    for (int i = 0; i <= 22; ++i) {
        OnTextBoxKeys(box(i), i == 6 || i == 15 || i == 16 || i == 17, [this, i] { onEnter(i); });
    }
    OnKeyPress(CbWash[0], [this](int &keyAscii) { MoveFocusOnEnter(keyAscii, Outchk[0]); });
    OnKeyPress(CbWash[1], [this](int &keyAscii) { MoveFocusOnEnter(keyAscii, INchk[0]); });
    for (int d = 0; d < 7; ++d) {
        QWidget *outNext = d < 6 ? static_cast<QWidget *>(Outchk[size_t(d + 1)]) : CbWash[1];
        QWidget *inNext = d < 6 ? static_cast<QWidget *>(INchk[size_t(d + 1)]) : box(14);
        OnKeyPress(Outchk[size_t(d)], [outNext](int &keyAscii) { MoveFocusOnEnter(keyAscii, outNext); });
        OnKeyPress(INchk[size_t(d)], [inNext](int &keyAscii) { MoveFocusOnEnter(keyAscii, inNext); });
    }
    for (int i : {5, 6, 9, 11, 12, 13, 15, 16, 18, 22})
        InstallFocusColour(box(i), PLtxtBack[size_t(i)]);
    auto *mobile = static_cast<QLineEdit *>(box(6));
    connect(mobile, &QLineEdit::textEdited, this, [mobile] {
        if (!BusyFlag)
            FormatPhoneText(mobile);
    });
    const std::pair<int, int> limits[] = {{6, 15},   {9, 50},    {11, 50},  {12, 50},
                                          {13, 250}, {18, 2000}, {22, 2000}};
    for (const auto &[i, bytes] : limits)
        InstallByteLimit(box(i), bytes);
    for (int i : {15, 16})
        InstallAmountBox(box(i), kAmountDigits, [this] { CalcTotalAmount(); });
}

void dlgUpdateContract::onEnter(int i)
{
    switch (i) {
    case 0: OPT_STATUS[0]->setFocus(); return;
    case 1: BTN_DT_SELECT_Click(0); return;
    case 2: BTN_BS_SELECT_Click(0); return;
    case 3: BTN_DT_SELECT_Click(1); return;
    case 4: BTN_DT_SELECT_Click(2); return;
    case 5: BTN_BS_SELECT_Click(1); return;
    case 7: BTN_BS_SELECT_Click(3); return;
    case 9: Cb_SIDO[0]->setFocus(); return;
    case 10: BTN_BS_SELECT_Click(2); return;
    case 13: CbWash[0]->setFocus(); return;
    case 14: BTN_BS_SELECT_Click(4); return;
    case 19: BTN_BS_SELECT_Click(5); return;
    default: break;
    }
    if (i + 1 <= 22) {
        box(i + 1)->setFocus();
        SelectAllText(box(i + 1));
    }
}

void dlgUpdateContract::Form_Load()
{
    const int busy = BusyFlag;
    BusyFlag = -1;
    for (QComboBox *c : CbWash)
        FillWashCycleCombo(c, kWashHeading);
    SetTag(OPT_STATUS[0], QStringLiteral("0"));
    OPT_STATUS[0]->setChecked(true);
    SetBoxText(box(1), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    SetTabSpreadTitle(fpSpread, QStringLiteral("0"));
    BtnTabControl_Click(0);
    BusyFlag = busy;
}

void dlgUpdateContract::showEvent(QShowEvent *event)
{
    // The caller sets pboolAdd after creating the dialog: a new contract of a
    // channel user belongs to the user's own organisation.
    if (!m_presetDone) {
        m_presetDone = true;
        if (pboolAdd && !CurrentAgentId.trimmed().isEmpty()) {
            SetTag(box(19), CurrentHeadId);
            SetTag(box(20), CurrentPreAgentId1);
            SetTag(box(21), CurrentPreAgentId2);
        }
    }
    enableHistoryActions();
    RecordDialog::showEvent(event);
}

int dlgUpdateContract::DoModal()
{
    exec();
    return 0;
}

QString dlgUpdateContract::StatusCode() const
{
    return TagOf(OPT_STATUS[0]);
}

QVariant dlgUpdateContract::AddressValue(int level) const
{
    const QComboBox *c = Cb_SIDO[size_t(level)];
    return TextOrNull(c->count() > 0 ? c->currentText() : TagOf(c));
}

void dlgUpdateContract::showStatus(const QString &code)
{
    SetTag(OPT_STATUS[0], code);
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

void dlgUpdateContract::OPT_STATUS_Click(int index)
{
    if (BusyFlag)
        return;
    SetTag(OPT_STATUS[0], QString::number(index));
    LblStatusStop->hide();
    box(1)->setFocus();
}

void dlgUpdateContract::BtnTabControl_Click(int index)
{
    // The loading shows the fields while it holds the busy flag.
    if ((BusyFlag && index != 0) || index < 0 || index > 4)
        return;
    for (int j = 0; j < 5; ++j) {
        QPushButton *b = BtnTabControl[size_t(j)];
        b->setChecked(j == index);
        QFont f = b->font();
        f.setBold(j == index);
        b->setFont(f);
        b->setStyleSheet(j == index ? QStringLiteral("QPushButton { color: rgb(0, 87, 87); }") : QString());
    }
    if (index == 0) {
        TabPage->setCurrentIndex(0);
        return;
    }
    TabPage->setCurrentIndex(1);
    fpSpread->SetRedraw(false);
    SetTabSpreadTitle(fpSpread, QString::number(index - 1));
    Sp_ShowReportList(index - 1);
    fpSpread->SetRedraw(true);
}

namespace {
struct HistoryColumn {
    const char *heading;
    double width;
    int align; // -1 the grid's own, 0 left, 2 centre
    bool yellow;
    bool number;
};

struct HistoryLayout {
    const char *title;    // tag of LblTitle_SUB(0): the Excel title
    const char *family;   // tag of BtnPAY_FUNC(0)
    const char *actions[3]; // captions of BtnPAY_FUNC 0, 1 and 3; nullptr hides it
    const char *sums[2];  // captions of LblTitle_SUB 0 and 1
    std::vector<HistoryColumn> columns; // from column 3
    std::vector<const char *> fields;   // summary fields for txtUpdate(97) to (100)
    std::vector<int> amounts;           // summary boxes shown "#,###,##0"
};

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

void dlgUpdateContract::SetTabSpreadTitle(SpreadGrid *grid, const QString &tab)
{
    InitSpreadStyle(grid);
    grid->SetRowHeight(0, 16);
    grid->SetRowHeight(-1, 16);
    grid->SetMaxRows(0);
    bool ok = false;
    const int n = tab.toInt(&ok);
    if (!ok || n < 0 || n > 3)
        return;
    const HistoryLayout &layout = historyLayouts()[size_t(n)];
    grid->SetMaxCols(int(layout.columns.size()) + 2);
    for (size_t k = 0; k < layout.columns.size(); ++k) {
        const HistoryColumn &c = layout.columns[k];
        const int col = int(k) + 3;
        grid->SetColHeader(col, QString::fromUtf8(c.heading));
        grid->SetColWidth(col, c.width);
        if (c.align >= 0)
            SetSpreadColAlign(grid, col, c.align);
        if (c.number)
            SetSpreadNumberCol(grid, col);
        if (c.yellow)
            PaintSpreadCell(grid, col, -1, kKeyColumnBack, 0);
    }
    SetSpreadColHidden(grid, 1, true);
    SetSpreadColHidden(grid, 2, true);
    grid->SetFrozenCols(3);
    SetTag(LblTitle_SUB[0], QString::fromUtf8(layout.title));
    // A tab without an action keeps the caption of the last layout.
    const int buttons[] = {0, 1, 3};
    for (int k = 0; k < 3; ++k) {
        QPushButton *b = BtnPAY_FUNC[size_t(buttons[k])];
        b->setVisible(layout.actions[k] != nullptr);
        if (layout.actions[k])
            b->setText(QString::fromUtf8(layout.actions[k]));
    }
    SetTag(BtnPAY_FUNC[0], QString::fromLatin1(layout.family));
    for (int k = 0; k < 2; ++k)
        LblTitle_SUB[size_t(k)]->setText(QString::fromUtf8(layout.sums[k]));
}

void dlgUpdateContract::Sp_ShowReportList(int nTab)
{
    if (pboolAdd)
        return;
    const QVariantList args{BoxText(box(0)).trimmed(), QString::number(nTab)};
    SetBusyCursor(-1, this);
    if (!DbOpen())
        DbOpen();
    if (DbOpenProc(QStringLiteral("sGet_WContract_TAB_LIST"), args)) {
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
        fpSpread->SetRedraw(redraw);
        if (r > 0)
            fpSpread->SetActiveRow(1);
    }
    if (nTab >= 0 && nTab <= 3 && DbOpenProc(QStringLiteral("sGet_WContract_TAB_SUM"), args)) {
        const Recordset &sum = DbRecordset;
        const HistoryLayout &layout = historyLayouts()[size_t(nTab)];
        for (int k = 0; k < 4; ++k) {
            QString text;
            if (sum.RecordCount() > 0) {
                const QString field = QString::fromLatin1(layout.fields[size_t(k)]);
                const bool amount = std::find(layout.amounts.begin(), layout.amounts.end(), k) != layout.amounts.end();
                text = amount && !sum.IsNull(field) ? FormatThousands(sum.Value(field).toLongLong())
                                                     : sum.Text(field).trimmed();
            }
            txtSummary[size_t(k)]->setText(text);
        }
    }
    DbClose();
    SetBusyCursor(0, this);
}

void dlgUpdateContract::enableHistoryActions()
{
    // An unsaved contract (new, or a renewal not yet saved) has no history.
    for (QPushButton *b : BtnPAY_FUNC)
        b->setEnabled(!pboolAdd);
    BtnRE_CONTRACT->setEnabled(!pboolAdd);
}

QString dlgUpdateContract::activeCell(int col) const
{
    const int row = fpSpread->ActiveRow();
    if (row < 1 || row > fpSpread->MaxRows() || col > fpSpread->MaxCols())
        return {};
    return GetSpreadCellText(fpSpread, col, row).trimmed();
}

void dlgUpdateContract::fpSpread_DblClick()
{
    if (BusyFlag)
        return;
    const QString family = TagOf(BtnPAY_FUNC[0]);
    if (family != QLatin1String("3") && family != QLatin1String("4"))
        BtnPAY_FUNC_Click(0);
}

void dlgUpdateContract::BtnPAY_FUNC_Click(int index)
{
    if (BusyFlag || index < 0 || index > 3 || pboolAdd)
        return;
    const QString family = TagOf(BtnPAY_FUNC[0]);
    const bool washes = family == QLatin1String("1");
    const bool payments = family == QLatin1String("2");
    const bool empty = fpSpread->MaxRows() == 0;
    const QString contractNo = BoxText(box(0)).trimmed();
    if (index == 0 && washes) {
        if (empty)
            return;
        const QString id = activeCell(1);
        if (id.isEmpty()) {
            MsgBox(QStringLiteral("세차처리 : 세차처리를 하실 대상을 선택하여 주십시오."), MsgIcon::Exclamation,
                   MsgButtons::OK, windowTitle());
            return;
        }
        if (activeCell(6) == QStringLiteral("완료")) {
            MsgBox(QStringLiteral("세차완료 : 해당 내역은 이미 세차 완료가 되었습니다. 다시 선택 하여 주십시오.!"),
                   MsgIcon::Exclamation, MsgButtons::OK, windowTitle());
            return;
        }
        openWashDialog(false, id, activeCell(2).toInt());
    } else if (index == 0 && payments) {
        if (empty)
            return;
        const QString id = activeCell(1);
        if (id.isEmpty()) {
            MsgBox(QStringLiteral("입금수정 : 수정 하실 대상을 선택하여 주십시오."), MsgIcon::Exclamation,
                   MsgButtons::OK, windowTitle());
            return;
        }
        openPaymentDialog(false, id, activeCell(2).toInt());
    } else if (index == 0 && family == QLatin1String("3")) {
        if (!CanInsert(QStringLiteral("A0008")))
            return;
        WindowRegistry &registry = WindowRegistry::instance();
        if (auto *note = qobject_cast<dlgUpdateContract_Report *>(registry.load(kReportDialog))) {
            note->pFrm = kContractDialog;
            SetBoxText(note->txtUpdate[0], contractNo);
            note->pboolAdd = true;
            note->DoModal();
        }
        BusyFlag = 0;
    } else if (index == 1 && (washes || payments)) {
        deleteHistoryRow(washes ? 0 : 1);
    } else if (index == 2) {
        if (empty)
            return;
        ExportSpreadToExcel(fpSpread, this, contractNo + QLatin1Char('_') + TagOf(LblTitle_SUB[0]), 0, QString());
    } else if (index == 3 && washes) {
        if (CanInsert(QStringLiteral("B0000")))
            openWashDialog(true, contractNo, 0);
    } else if (index == 3 && payments) {
        if (CanInsert(QStringLiteral("D0000")))
            openPaymentDialog(true, contractNo, 0);
    }
}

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

void dlgUpdateContract::openPaymentDialog(bool add, const QString &id, int seq)
{
    WindowRegistry &registry = WindowRegistry::instance();
    auto *pay = qobject_cast<dlgUpdatePayment *>(registry.load(kPaymentDialog));
    if (!pay)
        return;
    pay->pFrm = kContractDialog;
    SetBoxText(pay->txtUpdate[0], BoxText(box(0)).trimmed());
    SetBoxText(pay->txtUpdate[1], BoxText(box(5)).trimmed());
    SetBoxText(pay->txtUpdate[2], BoxText(box(9)).trimmed());
    pay->pboolAdd = add;
    if (add) {
        SetBoxText(pay->txtUpdate[3], QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
        pay->DoModal();
    } else {
        pay->Sp_GetPayment(id, seq);
    }
    BusyFlag = 0;
}

void dlgUpdateContract::deleteHistoryRow(int tab)
{
    const bool washes = tab == 0;
    if (!(washes ? CanDelete(QStringLiteral("B0000")) : CanDelete(QStringLiteral("D0000"))))
        return;
    if (fpSpread->MaxRows() == 0)
        return;
    const QString title = washes ? QStringLiteral("세차 삭제") : QStringLiteral("입금 삭제");
    const QString id = activeCell(1);
    if (id.isEmpty()) {
        MsgBox(washes ? QStringLiteral("세차삭제 : 삭제하실 세차내역을  선택하여 주십시오.")
                      : QStringLiteral("입금삭제 : 삭제하실 입금내역을  선택하여 주십시오."),
               MsgIcon::Critical, MsgButtons::OK, title);
        return;
    }
    const QString question = washes ? QStringLiteral("삭제확인 : ") + activeCell(3)
                                          + QStringLiteral("일에 예정된 세차건을 삭제하시겠습니까.?")
                                    : QStringLiteral("삭제확인 : ") + activeCell(4)
                                          + QStringLiteral("일에 등록된 입금내역 삭제하시겠습니까.?");
    if (MsgBox(question, MsgIcon::Question, MsgButtons::YesNo, title) != MsgAnswer::Yes)
        return;
    // The number goes as a bound value, never pasted into a statement.
    const QString seq = activeCell(2);
    if (!DbOpen())
        DbOpen();
    const bool deleted =
        DbIsOpen() && DbOpenProc(washes ? QStringLiteral("sD_WContract_SUB") : QStringLiteral("sD_Payment"), {id, seq});
    DbClose();
    if (!deleted)
        return;
    MsgBox(washes ? QStringLiteral("삭제완료 : 정상적으로 해당 세차내역이 삭제 완료 되었습니다.")
                  : QStringLiteral("삭제완료 : 정상적으로 해당 입금내역 삭제 완료 되었습니다."),
           MsgIcon::Information, MsgButtons::OK, QStringLiteral("삭제완료"));
    Sp_ShowReportList(tab);
}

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
    if (MsgBox(QStringLiteral("재계약 : ") + BoxText(box(5)) + QStringLiteral("님에 대한 계약을 연장 하시겠습니까.?")
                   + crlf + crlf + QStringLiteral("※. 현재 계약건은 종료가 되면 신설 계약내역이 생성 됩니다. ") + crlf
                   + crlf + QStringLiteral("※. 계약종료일을 다시 설정 하여 주십시오."),
               MsgIcon::Question, MsgButtons::YesNo, windowTitle())
        != MsgAnswer::Yes)
        return;
    // Nothing is written yet: the save that inserts the renewal ends this
    // contract in the same transaction, and closing without saving keeps it.
    m_renewedFrom = BoxText(box(0)).trimmed();
    OPT_STATUS[1]->setChecked(true);
    OPT_STATUS_Click(1);
    SetBoxText(box(0), kNewId);
    const QString end = BoxText(box(4)).trimmed();
    if (!end.isEmpty()) {
        SetBoxText(box(3), end);
        SetBoxText(box(4), OneMonthLater(end));
    }
    pboolAdd = true;
    enableHistoryActions();
    box(4)->setFocus();
}

void dlgUpdateContract::CalcTotalAmount()
{
    try {
        SetBoxText(box(17), TotalAmountText(BoxText(box(15)), BoxText(box(16))));
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
}

void dlgUpdateContract::BTN_DT_SELECT_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    // Just below the date's own box.
    OpenCalendarBelow(index, PLtxtBack[size_t(index == 0 ? 1 : index + 2)]);
}

void dlgUpdateContract::BTN_DT_CANCEL_Click(int index)
{
    if (BusyFlag)
        return;
    if (QWidget *field = CalendarBox(index)) {
        ClearBox(field);
        field->setFocus();
    }
}

void dlgUpdateContract::clearAddressBelow(int level)
{
    for (int k = level + 1; k < 3; ++k) {
        Cb_SIDO[size_t(k)]->clear();
        SetTag(Cb_SIDO[size_t(k)], QString());
    }
}

void dlgUpdateContract::Cb_SIDO_DropDown(int index)
{
    if (BusyFlag || index < 0 || index > 2)
        return;
    SetBusyCursor(-1, this);
    QComboBox *c = Cb_SIDO[size_t(index)];
    // Choosing a level anew drops what the levels below held, stored values
    // included; until then they are kept.
    const bool filled = c->count() > 0;
    if (index < 2 && (filled || index == 1))
        clearAddressBelow(index);
    if (!filled) {
        if (!DbOpen())
            DbOpen();
        if (DbIsOpen()) {
            FillAddressCombo(c, index, index > 0 ? Cb_SIDO[0]->currentText() : QString(),
                             index > 1 ? Cb_SIDO[1]->currentText() : QString(), QString(), 0);
            DbClose();
        }
    }
    SetBusyCursor(0, this);
}

bool dlgUpdateContract::channelRefused(bool select)
{
    if (CurrentAgentId.trimmed().isEmpty())
        return false;
    MsgBox(select ? QStringLiteral("본사전용 : 대리점 사용자는 영업채널 선택이 불가 합니다. ")
                  : QStringLiteral("본사전용 : 대리점 사용자는 영업채널 선택이 취소가 합니다. "),
           MsgIcon::Exclamation, MsgButtons::OK, windowTitle());
    return true;
}

void dlgUpdateContract::BTN_BS_SELECT_Click(int index)
{
    if (BusyFlag)
        return;
    switch (index) {
    case 0: ShowBasicCodeSelect(QStringLiteral("07"), box(2), box(3)); break;
    case 1: ShowCustomerSearch(); break;
    case 2: ShowBasicCodeSelect(QStringLiteral("88"), box(10), box(11)); break;
    case 3:
        ShowCarSearch();
        CalcTotalAmount();
        break;
    case 4: ShowAdminSearch(); break;
    case 5:
        if (!channelRefused(true))
            ShowAgentSearch();
        break;
    default: break;
    }
}

void dlgUpdateContract::BTN_BS_CANCEL_Click(int index)
{
    if (BusyFlag)
        return;
    const auto clear = ClearBox;
    switch (index) {
    case 0: clear(box(2)); box(2)->setFocus(); break;
    case 1: clear(box(5)); clear(box(6)); box(6)->setFocus(); break;
    case 2: clear(box(10)); box(10)->setFocus(); break;
    case 3: clear(box(7)); clear(box(8)); box(8)->setFocus(); break;
    case 4: clear(box(14)); box(14)->setFocus(); break;
    case 5:
        if (channelRefused(false))
            return;
        for (int i : {19, 20, 21})
            clear(box(i));
        box(21)->setFocus();
        break;
    default: break;
    }
}

void dlgUpdateContract::ShowCustomerSearch()
{
    RunPicker(this, 
        QStringLiteral("dlgSerchCustom"), [](PickerDialog *p) { p->BTYPE(QStringLiteral("0")); },
        [this](SpreadGrid *grid, int row) {
            if (grid && row > 0) {
                SetBoxText(box(5), GetSpreadCellText(grid, 4, row));
                SetTag(box(5), GetSpreadCellText(grid, 1, row));
                SetBoxText(box(6), GetSpreadCellText(grid, 6, row));
                loadPickedCustomer();
                keepCustomerShown();
            }
            box(7)->setFocus();
        });
}

// The customer's own apartment and car replace what the dialog held; what
// the user then changes is all a save sends back.
void dlgUpdateContract::loadPickedCustomer()
{
    Recordset r;
    if (!DbOpen())
        return;
    const bool ok = DbRun([&](DbSession &s) {
        ProcArgs a(QVariantList{TagOf(box(5)).trimmed()});
        r = CallProcedure(s, QStringLiteral("sGet_Customer"), a);
    });
    DbClose();
    if (!ok || r.RecordCount() == 0)
        return;
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    const std::pair<int, const char *> texts[] = {{5, "CUSTNM"},         {6, "HTELNO"},   {7, "CAR_TYPE_NM"},
                                                  {8, "CAR_MST_TYPE_NM"}, {9, "CAR_NO"},   {10, "TARGET_NM_NM"},
                                                  {11, "TARGET_NO1"},     {12, "TARGET_NO2"}};
    for (const auto &[i, field] : texts)
        SetBoxText(box(i), text(field));
    SetTag(box(7), text("CAR_TYPE_ID"));
    SetTag(box(10), text("TARGET_NM"));
}

QStringList dlgUpdateContract::customerShown() const
{
    QStringList out;
    for (const CustomerBox &c : kCustomerBoxes)
        out << (c.from == From::Text   ? BoxText(box(c.box)).trimmed()
                : c.from == From::Code ? CodeOrNull(box(c.box)).toString()
                                       : TagOf(box(c.box)).trimmed());
    return out;
}

void dlgUpdateContract::keepCustomerShown()
{
    m_customerShown = customerShown();
}

void dlgUpdateContract::ShowCarSearch()
{
    RunPicker(this, 
        QStringLiteral("dlgSerchCAR"), {},
        [this](SpreadGrid *grid, int row) {
            if (grid && row > 0) {
                SetBoxText(box(7), GetSpreadCellText(grid, 3, row));
                SetTag(box(7), GetSpreadCellText(grid, 1, row));
                SetBoxText(box(8), GetSpreadCellText(grid, 4, row));
                SetBoxText(box(15), GetSpreadCellText(grid, 5, row));
                // The model's default cycle becomes the outside cycle; a code
                // that is no cycle leaves it as it was.
                const QString cycle = GetSpreadCellText(grid, grid->MaxCols(), row).trimmed();
                if (!cycle.isEmpty() && !WashCycleName(cycle).isEmpty())
                    SelectWashCycle(CbWash[0], cycle);
            }
            box(9)->setFocus();
        });
}

void dlgUpdateContract::ShowAdminSearch()
{
    RunPicker(this, QStringLiteral("dlgSerchAdmin"), {}, [this](SpreadGrid *grid, int row) {
        if (grid && row > 0) {
            SetBoxText(box(14), GetSpreadCellText(grid, 2, row).trimmed());
            SetTag(box(14), GetSpreadCellText(grid, 1, row).trimmed());
        }
        if (row >= 0)
            box(15)->setFocus();
    });
}

void dlgUpdateContract::ShowAgentSearch()
{
    RunPicker(this, QStringLiteral("dlgSerchAgent"), {}, [this](SpreadGrid *grid, int row) {
        // A higher level chosen drops the lower levels it does not own.
        if (grid && row > 0)
            PutAgentLevels(grid, row, box(19), box(20), box(21), true);
        if (row >= 0)
            box(22)->setFocus();
    });
}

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
        const QString code = text(field);
        if (!r.IsNull(QString::fromLatin1(field)) && WashCycleName(code).isEmpty())
            throw DbException(RunErr::TypeMismatch, QStringLiteral("형식이 일치하지 않습니다. : ") + QString::fromLatin1(field), QString::fromLatin1(field));
        return code;
    };
    try {
        const QString outCycle = cycleOf("WASH_OUT_TYPE");
        const QString inCycle = cycleOf("WASH_IN_TYPE");
        const std::pair<int, const char *> texts[] = {
            {0, "CONTRACTID"}, {1, "CON_DATE"},   {2, "JOIN_TYPE_NM"},    {3, "CON_S_DATE"}, {4, "CON_E_DATE"},
            {5, "CUSTNM"},     {6, "HTELNO"},     {7, "CAR_MST_TYPE_NM"}, {8, "CAR_TYPE_NM"}, {9, "CAR_NO"},
            {10, "TARGET_NM_NM"}, {11, "TARGET_NO1"}, {12, "TARGET_NO2"}, {13, "REMARK1"},    {14, "cAdminNm"},
            {18, "REMARK2"},   {19, "cHeadNm"},   {20, "cAgentNm1"},      {21, "cAgentNm2"},  {22, "REMARK3"}};
        for (const auto &[i, field] : texts)
            SetBoxText(box(i), text(field));
        const std::pair<int, const char *> tags[] = {{2, "JOIN_TYPE"}, {5, "CUSTID"},  {7, "CAR_TYPE_ID"},
                                                     {10, "TARGET_NM"}, {14, "cAdminID"}, {19, "cHeadID"},
                                                     {20, "cAgentID1"}, {21, "cAgentID2"}};
        for (const auto &[i, field] : tags)
            SetTag(box(i), text(field));
        const std::pair<int, const char *> amounts[] = {{15, "BASE_AMT"}, {16, "DOWN_AMT"}, {17, "TOTAL_AMT"}};
        for (const auto &[i, field] : amounts)
            SetBoxText(box(i), r.IsNull(QString::fromLatin1(field))
                                   ? QString()
                                   : FormatThousands(r.Value(QString::fromLatin1(field)).toLongLong()));
        for (int d = 0; d < 7; ++d) {
            Outchk[size_t(d)]->setChecked(r.Text(QStringLiteral("OUT_%1").arg(d)).trimmed() == QLatin1String("1"));
            INchk[size_t(d)]->setChecked(r.Text(QStringLiteral("IN_%1").arg(d)).trimmed() == QLatin1String("1"));
        }
        showStatus(text("CON_STATUS"));
        SelectWashCycle(CbWash[0], outCycle);
        SelectWashCycle(CbWash[1], inCycle);
        const char *levels[] = {"TARGET_SIDO", "TARGET_GUGUN", "TARGET_DONG"};
        for (int k = 0; k < 3; ++k) {
            Cb_SIDO[size_t(k)]->clear();
            SetTag(Cb_SIDO[size_t(k)], text(levels[k]));
        }
        ShowStamps(r, "REG_DATE", "REG_ADMIN_NM", "EDIT_DATE", "EDIT_ADMIN_NM");
        if (!r.IsNull(QStringLiteral("CANCEL_DATE")))
            LblRegDt[1]->setText(QStringLiteral("취소일시 : ") + text("CANCEL_DATE") + QStringLiteral(", 취소자 : ")
                                 + text("CANCEL_ADMIN_NM"));
        const QString province = TagOf(Cb_SIDO[0]);
        if (!province.isEmpty()) {
            FillAddressCombo(Cb_SIDO[0], 0, province, QString(), QString(), 1);
            FillAddressCombo(Cb_SIDO[1], 1, province, TagOf(Cb_SIDO[1]), QString(), 1);
            FillAddressCombo(Cb_SIDO[2], 2, province, TagOf(Cb_SIDO[1]), TagOf(Cb_SIDO[2]), 1);
            // A level stored empty shows empty, so an unchanged save keeps it
            // empty instead of writing the list's first name.
            for (QComboBox *c : Cb_SIDO)
                if (TagOf(c).isEmpty())
                    c->setCurrentIndex(-1);
        }
        keepCustomerShown();
    } catch (const DbException &e) {
        BusyFlag = 0;
        DbShowError(e.error());
        return;
    }
    ShowLoaded();
}

void dlgUpdateContract::CloseRecord()
{
    reject();
    DbShowError();
}

bool dlgUpdateContract::checkFields()
{
    QString dateName = LblTitle[18]->text();
    dateName.remove(QLatin1Char(' '));
    if (!CheckRequiredText(box(1), dateName.trimmed()) || !CheckRequiredText(box(5), QStringLiteral("고객성명"))
        || !CheckRequiredText(box(6), QStringLiteral("휴대번호"))
        || !CheckRequiredText(box(7), QStringLiteral("차종선택"))
        || !CheckRequiredText(box(9), QStringLiteral("차량번호")))
        return false;
    if (StatusCode() == QLatin1String("1")) {
        if (!CheckRequiredText(box(3), QStringLiteral("계약시작일"))
            || !CheckRequiredText(box(4), QStringLiteral("계약종료일")))
            return false;
        if (CbWash[0]->currentIndex() < 1) {
            MsgBox(QStringLiteral("필수항목 : 계약시 외부 세차주기는 필수 항목입니다. 선택하여 주십시오.!"),
                   MsgIcon::Information, MsgButtons::OK, windowTitle());
            CbWash[0]->setFocus();
            return false;
        }
    }
    const std::pair<int, const char *> kinds[] = {{0, "외부세차"}, {1, "내부세차"}};
    for (const auto &[k, kind] : kinds) {
        const auto &days = k == 0 ? Outchk : INchk;
        const int count = int(std::count_if(days.begin(), days.end(), [](QCheckBox *c) { return c->isChecked(); }));
        QComboBox *combo = CbWash[size_t(k)];
        const int cycle = combo->currentIndex() < 1 ? kListHeadingItemData : combo->currentData().toInt();
        const QString problem = WashDaysProblem(cycle, combo->currentText(), count);
        if (!problem.isEmpty()) {
            MsgBox(problem, MsgIcon::Exclamation, MsgButtons::OK, QString::fromUtf8(kind));
            return false;
        }
    }
    for (const auto &[i, name] : {std::pair{15, "기본요금"}, std::pair{16, "할인금액"}})
        if (!CheckNumberRange(box(i), QString::fromUtf8(name), -kAmountMax, kAmountMax))
            return false;
    const auto field = [this](int i, const char *name, int bytes) {
        return FieldLimit{box(i), QString::fromUtf8(name), bytes, BoxText(box(i)).trimmed()};
    };
    // The requests are also the customer's remark, whose column is shorter.
    return TextsFit({field(5, "고객성명", 80), field(6, "휴대번호", 15), field(9, "차량번호", 20),
                     field(11, "동", 50), field(12, "호수", 50), field(13, "위치설명", 500),
                     field(kRequests, "요청사항", 1000), field(kMemo, "메모사항", 2000)});
}

void dlgUpdateContract::SaveRecord()
{
    const QString listScreen = pFrm == kIntakeList ? kIntakeScreen : kContractScreen;
    if (!pboolAdd && !CanUpdate(listScreen))
        return;
    if (!checkFields())
        return;
    if (!ConfirmEditedRow(QStringLiteral("WContract_MST"), QStringLiteral("CONTRACTID"), BoxText(box(0))))
        return;
    const QString verb = SaveVerb();
    const QString subject = BoxText(box(10)).trimmed();
    if (!WriteRecord([this] { return saveContractAndCustomer(); })) {
        MsgBox(QStringLiteral("저장실패 : ") + subject + QStringLiteral("님의 계약정보를 ") + verb
                   + QStringLiteral("에 실패 하였습니다. 해당 정보를 다시 확인하여 주십시오."),
               MsgIcon::Information, MsgButtons::OK, QStringLiteral("계약 ") + verb + QStringLiteral("실패"));
        return;
    }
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
    SetBusyCursor(-1, this);
    const QString customerId = TagOf(box(5)).trimmed();
    const auto text = [this](int i) { return QVariant(BoxText(box(i))); };
    const auto code = [this](int i) { return QVariant(CodeOrNull(box(i)).toString()); };
    // Channel tags preset for a channel user are sent without names.
    const auto channel = [this](int i) { return QVariant(TagOf(box(i))); };
    const QVariant admin = CurrentAdminId.trimmed().isEmpty() ? QVariant() : QVariant(CurrentAdminId);
    // A new customer takes every field and the requests as its remark; a
    // stored one is sent only the fields the user changed here, never the
    // contract's requests over its own remark.
    QVector<DbParam> customer{textParam("@CUSTID", customerId), textParam("@REG_ADMIN", admin)};
    const QStringList shown = customerShown();
    for (size_t k = 0; k < std::size(kCustomerBoxes); ++k)
        if (customerId.isEmpty() || shown[qsizetype(k)] != m_customerShown.value(qsizetype(k)))
            customer << textParam(kCustomerBoxes[k].param, shown[qsizetype(k)]);
    if (customerId.isEmpty()) {
        customer[0].dir = ParamDir::Output;
        customer << textParam("@REMARK", text(kRequests));
    }
    QString savedCustomer;
    const bool ok = DbRun([&](DbSession &s) {
        const auto amount = [this](int i) {
            const std::optional<qint64> v = AmountOfText(BoxText(box(i)));
            return v ? QVariant(*v) : QVariant();
        };
        const auto cycle = [this](int k) {
            const QString c = WashCycleCode(CbWash[size_t(k)]);
            return c == kNoWashCycle ? QVariant() : QVariant(c);
        };
        QVector<DbParam> contract;
        if (!pboolAdd)
            contract << textParam("@CONTRACTID", text(0));
        contract << textParam("@CON_STATUS", StatusCode()) << textParam("@CON_DATE", text(1))
                 << textParam("@CON_S_DATE", text(3)) << textParam("@CON_E_DATE", text(4))
                 << textParam("@JOIN_TYPE", code(2)) << textParam("@CUSTID", QString())
                 << textParam("@TARGET_SIDO", AddressValue(0)) << textParam("@TARGET_GUGUN", AddressValue(1))
                 << textParam("@TARGET_DONG", AddressValue(2)) << textParam("@TARGET_NM", code(10))
                 << textParam("@TARGET_NO1", text(11)) << textParam("@TARGET_NO2", text(12))
                 << textParam("@CAR_TYPE_ID", code(7)) << textParam("@CAR_NO", text(9));
        const char *amounts[] = {"@BASE_AMT", "@DOWN_AMT", "@TOTAL_AMT"};
        for (int k = 0; k < 3; ++k)
            contract << DbParam{QString::fromLatin1(amounts[k]), DbType::BigInt, ParamDir::Input, 0, amount(15 + k)};
        contract << textParam("@WASH_OUT_TYPE", cycle(0));
        for (int d = 0; d < 7; ++d)
            contract << DbParam{QStringLiteral("@OUT_%1").arg(d), DbType::Char, ParamDir::Input, 1,
                                Outchk[size_t(d)]->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
        contract << textParam("@WASH_IN_TYPE", cycle(1));
        for (int d = 0; d < 7; ++d)
            contract << DbParam{QStringLiteral("@IN_%1").arg(d), DbType::Char, ParamDir::Input, 1,
                                INchk[size_t(d)]->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
        contract << textParam("@cHeadID", channel(19)) << textParam("@cAgentID1", channel(20))
                 << textParam("@cAgentID2", channel(21)) << textParam("@cAdminID", code(14))
                 << textParam("@REMARK1", text(13)) << textParam("@REMARK2", text(kRequests))
                 << textParam("@REMARK3", text(kMemo)) << textParam("@REG_ADMIN", admin);
        if (!pboolAdd)
            contract << DbParam{QStringLiteral("@ROW_VERSION"), DbType::Integer, ParamDir::Input, 0, LoadedVersion};

        DbTransaction tx(s);
        ProcArgs customerArgs(customer);
        CallProcedure(s,
                      customerId.isEmpty() ? QStringLiteral("sI_WCONTRACT__CUSTOMER")
                                           : QStringLiteral("sU_WCONTRACT__CUSTOMER"),
                      customerArgs);
        savedCustomer = customerArgs.text(QStringLiteral("@CUSTID")).trimmed();
        if (savedCustomer.isEmpty())
            RaiseError(QStringLiteral("고객번호를 받지 못했습니다."));
        for (DbParam &p : contract)
            if (p.name == QLatin1String("@CUSTID"))
                p.value = savedCustomer;
        ProcArgs contractArgs(contract);
        CallProcedure(s, pboolAdd ? QStringLiteral("sI_WContract_MST") : QStringLiteral("sU_WContract_MST"),
                      contractArgs);
        if (!m_renewedFrom.isEmpty()) {
            // A renewal ends the contract it came from with the same save.
            ProcArgs end(QVector<DbParam>{
                DbParam{QStringLiteral("@ContractID"), DbType::Char, ParamDir::Input, 13, m_renewedFrom},
                DbParam{QStringLiteral("@CON_STATUS"), DbType::Char, ParamDir::Input, 1, QStringLiteral("2")},
                DbParam{QStringLiteral("@AdminID"), DbType::Char, ParamDir::Input, 10, admin}});
            CallProcedure(s, QStringLiteral("sU_WContract_MST_EXTENSION"), end);
        }
        tx.commit();
    });
    SetBusyCursor(0, this);
    if (ok) {
        SetTag(box(5), savedCustomer);
        keepCustomerShown();
    }
    return ok;
}

void RefreshContractHistory(int nTab)
{
    // By name: the dialogs that call this cannot include the contract dialog.
    QWidget *d = WindowRegistry::instance().find(kContractDialog);
    if (d && d->metaObject()->indexOfMethod("Sp_ShowReportList(int)") >= 0)
        QMetaObject::invokeMethod(d, "Sp_ShowReportList", Qt::DirectConnection, Q_ARG(int, nTab));
}
