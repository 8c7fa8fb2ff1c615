#include "dlgUpdateCustomer.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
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
const QString kCaption = QStringLiteral("고객 등록");
const QString kList = QStringLiteral("frmCustomer");
constexpr int kRemark = 17;

QPushButton *tabButton(const QString &text, QWidget *parent)
{
    QPushButton *b = MakeLookupButton(text, parent);
    b->setCheckable(true);
    return b;
}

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

dlgUpdateCustomer::dlgUpdateCustomer(QWidget *parent)
    : ContactRecordDialog(parent)
{
    setWindowTitle(kCaption);
    buildLayout();
    connectControls();
    InstallFormKeys();
    Form_Load();
    resize(1040, 720);
}

QWidget *dlgUpdateCustomer::makeBox(int i, bool multiLine)
{
    return MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], multiLine, 100);
}

void dlgUpdateCustomer::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    root->addLayout(top, 3);

    // Left: the record.
    auto *left = new QVBoxLayout;
    top->addLayout(left, 1);
    PlRentKey = AddBannerHead(left, QStringLiteral(" 기본정보"));

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    left->addLayout(grid, 1);
    for (int i : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        makeBox(i);
    makeBox(kRemark, true);
    CbStatus = new QComboBox(this);
    CbCorpType = new QComboBox(this);
    for (int b : {0, 1, 2, 5, 6, 7}) {
        BtnSelect[size_t(b)] = MakeSearchButton(this);
        BtnCancel[size_t(b)] = ClearButton(this);
    }
    BtnSerchJuSo = MakeLookupButton(QStringLiteral("주소찾기"), this);
    BtnSMS = MakeLookupButton(QStringLiteral("SMS"), this);
    BtnSMS->setToolTip(QStringLiteral("문자메시지"));
    auto *kindHint = new QLabel(QStringLiteral("(사업자만 선택)"), this);
    const auto title = [this](const char *t) { return MakeTitleLabel(QString::fromUtf8(t), this); };
    int row = 0;
    AddFieldRow(grid, row++, 0, title("고객번호"), PLtxtBack[0], true);
    AddFieldRow(grid, row++, 0, title("고객성명"), PLtxtBack[1], true);
    AddFieldRow(grid, row++, 0, title("상    태"), CbStatus, false);
    AddFieldRow(grid, row++, 0, title("구    분"), CbCorpType, false, {kindHint});
    AddFieldRow(grid, row++, 0, title("고객타입"), PLtxtBack[4], false, {BtnSelect[0], BtnCancel[0]});
    AddFieldRow(grid, row++, 0, title("전화번호"), PLtxtBack[5], false);
    AddFieldRow(grid, row++, 0, title("휴대번호"), PLtxtBack[6], true, {BtnSMS});
    AddFieldRow(grid, row++, 0, title("아파트명"), PLtxtBack[7], false, {BtnSelect[6], BtnCancel[6]});
    AddFieldRow(grid, row++, 0, title("동"), PLtxtBack[8], false);
    AddFieldRow(grid, row++, 0, title("호    수"), PLtxtBack[9], false);
    AddFieldRow(grid, row++, 0, title("차종선택"), PLtxtBack[10], false, {BtnSelect[7], BtnCancel[7]});
    AddFieldRow(grid, row++, 0, title("차 량 명"), PLtxtBack[11], false);
    AddFieldRow(grid, row++, 0, title("차량번호"), PLtxtBack[12], false);
    AddFieldRow(grid, row++, 0, title("우편번호"), PLtxtBack[13], false, {BtnSerchJuSo});
    AddFieldRow(grid, row++, 0, title("주    소"), PLtxtBack[14], false);
    AddFieldRow(grid, row++, 0, title("상세주소"), PLtxtBack[15], false);
    AddFieldRow(grid, row++, 0, title("이 메 일"), PLtxtBack[16], false);
    AddFieldRow(grid, row, 0, title("비고사항"), PLtxtBack[kRemark], false);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // Right: the three upper pages.
    auto *right = new QVBoxLayout;
    top->addLayout(right, 1);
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

    auto *page0 = new QWidget;
    auto *g0 = new QGridLayout(page0);
    CbTaxType = new QComboBox(page0);
    txtPoint = new QLineEdit(page0);
    makeBox(18);
    for (int i = 24; i <= 29; ++i)
        makeBox(i);
    for (QLineEdit *b : {txtPoint, static_cast<QLineEdit *>(box(18))})
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QWidget *b : {static_cast<QWidget *>(txtPoint), box(18), box(24), box(25), box(26), box(27), box(28), box(29)})
        MakePickerBox(b);
    AddFieldRow(g0, 0, 0, title("세금계산서"), CbTaxType, false);
    {
        auto *points = new QWidget(page0);
        auto *l = new QHBoxLayout(points);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(txtPoint, 1);
        l->addWidget(new QLabel(QStringLiteral("점 누적  / "), points));
        l->addWidget(PLtxtBack[18], 1);
        l->addWidget(new QLabel(QStringLiteral("점 사용"), points));
        AddFieldRow(g0, 1, 0, title("포 인 트"), points, false);
    }
    const char *sums[] = {"청구현황", "입금현황", "미수현황"};
    for (int k = 0; k < 3; ++k) {
        auto *cell = new QWidget(page0);
        auto *l = new QHBoxLayout(cell);
        l->setContentsMargins(0, 0, 0, 0);
        static_cast<QLineEdit *>(box(24 + 2 * k))->setAlignment(Qt::AlignCenter);
        static_cast<QLineEdit *>(box(25 + 2 * k))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->addWidget(PLtxtBack[size_t(24 + 2 * k)], 1);
        l->addWidget(new QLabel(QStringLiteral("건  /"), cell));
        l->addWidget(PLtxtBack[size_t(25 + 2 * k)], 2);
        l->addWidget(new QLabel(QStringLiteral("원"), cell));
        AddFieldRow(g0, 2 + k, 0, title(sums[k]), cell, false);
    }
    g0->setRowStretch(5, 1);
    TabPage->addWidget(page0);

    auto *page1 = new QWidget;
    auto *g1 = new QGridLayout(page1);
    for (int i = 30; i <= 33; ++i) {
        makeBox(i);
        MakePickerBox(box(i));
    }
    AddFieldRow(g1, 0, 0, title("영업그룹"), PLtxtBack[30], false, {BtnSelect[5], BtnCancel[5]});
    AddFieldRow(g1, 1, 0, title("관리 FC"), PLtxtBack[31], false);
    AddFieldRow(g1, 2, 0, title("관리 SC"), PLtxtBack[32], false);
    AddFieldRow(g1, 3, 0, title("관리직원"), PLtxtBack[33], false, {BtnSelect[2], BtnCancel[2]});
    g1->setRowStretch(4, 1);
    TabPage->addWidget(page1);

    auto *page2 = new QWidget;
    auto *g2 = new QGridLayout(page2);
    for (int i = 19; i <= 23; ++i)
        makeBox(i);
    // The home-page password is typed blind and never saved.
    auto *password = static_cast<QLineEdit *>(box(20));
    password->setEchoMode(QLineEdit::Password);
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    for (int i : {21, 22, 23})
        MakePickerBox(box(i));
    for (int i : {22, 23})
        static_cast<QLineEdit *>(box(i))->setAlignment(Qt::AlignCenter);
    for (int k = 0; k < 2; ++k) {
        BtnRentDt[size_t(k)] = MakeLookupButton(QStringLiteral("..."), this);
        BtnRentDt[size_t(k)]->setToolTip(QStringLiteral("달력"));
        BtnRentDtCancel[size_t(k)] = ClearButton(this);
    }
    const auto note = [page2] { return new QLabel(QStringLiteral("(홈페이지 연동형)"), page2); };
    AddFieldRow(g2, 0, 0, title("로그인ID"), PLtxtBack[19], false, {note()});
    AddFieldRow(g2, 1, 0, title("비밀번호"), PLtxtBack[20], false, {note()});
    AddFieldRow(g2, 2, 0, title("가입경로"), PLtxtBack[21], false, {BtnSelect[1], BtnCancel[1]});
    AddFieldRow(g2, 3, 0, title("생    일"), PLtxtBack[22], false, {BtnRentDt[0], BtnRentDtCancel[0]});
    AddFieldRow(g2, 4, 0, title("기 념 일"), PLtxtBack[23], false, {BtnRentDt[1], BtnRentDtCancel[1]});
    {
        auto *checks = new QWidget(page2);
        auto *l = new QVBoxLayout(checks);
        l->setContentsMargins(0, 0, 0, 0);
        const char *texts[] = {" 문자메시지 수신", " 이메일 수신", " 포인트 적립"};
        for (int k = 0; k < 3; ++k) {
            ChkService[size_t(k)] = new QCheckBox(QString::fromUtf8(texts[k]), checks);
            l->addWidget(ChkService[size_t(k)]);
        }
        AddFieldRow(g2, 5, 0, title("정보수신"), checks, false);
    }
    g2->setRowStretch(6, 1);
    TabPage->addWidget(page2);

    // Lower area: the contact persons.
    auto *lowerTabs = new QHBoxLayout;
    const char *lowerTexts[] = {"담당자", "계약내역", "결제내역"};
    for (int i = 0; i < 3; ++i) {
        BtnTabControl1[size_t(i)] = tabButton(QString::fromUtf8(lowerTexts[i]), this);
        lowerTabs->addWidget(BtnTabControl1[size_t(i)]);
    }
    lowerTabs->addStretch();
    root->addLayout(lowerTabs);
    root->addWidget(MakeContacts(kCustomerOwnerKind, box(0)), 2);

    AddSaveBar(root);

    MakeKeyBox(box(0));
    for (int i : {4, 7, 10})
        MakePickerBox(box(i));
    static_cast<QLineEdit *>(box(13))->setMaximumWidth(90);
    SetCalendarFields({{0, box(22), box(23)}, {1, box(23), ChkService[0]}});
    box(1)->setFocus();
}

void dlgUpdateCustomer::connectControls()
{
    for (int i = 0; i < 3; ++i) {
        connect(BtnTabControl[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnTabControl_Click(i); });
        connect(BtnTabControl1[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnTabControl1_Click(i); });
    }
    const auto select = [this](int b) {
        if (BusyFlag)
            return;
        switch (b) {
        case 0: ShowBasicCodeSelect(QStringLiteral("06"), box(4), box(5)); break;
        case 6: ShowBasicCodeSelect(QStringLiteral("88"), box(7), box(8)); break;
        case 1: ShowBasicCodeSelect(QStringLiteral("20"), box(21), box(22)); break;
        case 5: ShowAgentSearch(); break;
        case 2: ShowAdminSearch(); break;
        case 7: ShowCarSearch(); break;
        default: break;
        }
    };
    for (int b : {0, 1, 2, 5, 6, 7}) {
        connect(BtnSelect[size_t(b)], &QPushButton::clicked, this, [select, b] { select(b); });
        connect(BtnCancel[size_t(b)], &QPushButton::clicked, this, [this, b] { clearField(b); });
    }
    connect(BtnSerchJuSo, &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAddressSearch(box(13), box(14), box(15), box(16));
    });
    for (int k = 0; k < 2; ++k)
        ConnectDateButtons(BtnRentDt[size_t(k)], BtnRentDtCancel[size_t(k)], k, true);
    for (int i = 0; i <= 33; ++i) {
        if (!box(i))
            continue;
        OnTextBoxKeys(box(i), i == 5 || i == 6, [this, i] {
            if (!BusyFlag)
                onEnter(i);
        });
    }
    OnKeyPress(txtPoint, [](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter)
            keyAscii = 0; // no field follows the points
    });
    EnterMovesTo(CbStatus, CbCorpType);
    EnterMovesTo(CbCorpType, box(4));
    EnterMovesTo(CbTaxType, box(16));
    for (int i = 1; i <= 17; ++i)
        if (box(i) && i != 4 && i != 7 && i != 10)
            InstallFocusColour(box(i), PLtxtBack[size_t(i)]);
    for (int i : {5, 6})
        FormatPhoneAsTyped(box(i));
    const std::pair<int, int> limits[] = {{1, 80}, {5, 15}, {6, 15}, {8, 50},  {9, 50},  {11, 100}, {12, 20},
                                          {13, 7}, {14, 80}, {15, 80}, {16, 80}, {17, 1000}};
    for (const auto &[i, bytes] : limits)
        InstallByteLimit(box(i), bytes);
    ConnectSmsButton(BtnSMS, kCustomerScreen, box(0), box(1), box(6));
}

void dlgUpdateCustomer::onEnter(int i)
{
    QWidget *next = nullptr;
    switch (i) {
    case 1: CbStatus->setFocus(); return;
    case 4: BtnSelect[0]->click(); return;
    case 7: BtnSelect[6]->click(); return;
    case 10: BtnSelect[7]->click(); return;
    case 13: BtnSerchJuSo->click(); return;
    case 18: next = box(24); break;
    case 21: BtnSelect[1]->click(); return;
    case 22: BtnRentDt[0]->click(); return;
    case 23: BtnRentDt[1]->click(); return;
    case 29:
        BtnTabControl_Click(1);
        next = box(30);
        break;
    case 30: BtnSelect[5]->click(); return;
    case 33: BtnSelect[2]->click(); return;
    default: next = i + 1 <= 33 ? box(i + 1) : nullptr; break;
    }
    if (next) {
        next->setFocus();
        SelectAllText(next);
    }
}

void dlgUpdateCustomer::Form_Load()
{
    const int busy = BusyFlag;
    BusyFlag = -1;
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
    BtnTabControl_Click(0);
    BtnTabControl1_Click(0);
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
    if (BusyFlag)
        return;
    int target = -1;
    switch (button) {
    case 0: target = 4; break;
    case 6: target = 7; break;
    case 7: target = 10; break;
    case 1: target = 21; break;
    case 2: target = 33; break;
    case 5:
        ClearBox(box(31));
        ClearBox(box(32));
        target = 30;
        break;
    default: return;
    }
    ClearBox(box(target));
    box(target)->setFocus();
}

void dlgUpdateCustomer::ShowAgentSearch()
{
    RunPicker(this, QStringLiteral("dlgSerchAgent"), {}, [this](SpreadGrid *grid, int row) {
        if (grid && row > 0)
            PutAgentLevels(grid, row, box(30), box(31), box(32), false);
        if (row >= 0)
            box(33)->setFocus();
    });
}

void dlgUpdateCustomer::ShowAdminSearch()
{
    RunPicker(this, QStringLiteral("dlgSerchAdmin"), {}, [this](SpreadGrid *grid, int row) {
        if (grid && row > 0) {
            SetBoxText(box(33), GetSpreadCellText(grid, 2, row).trimmed());
            SetBoxTag(box(33), GetSpreadCellText(grid, 1, row).trimmed());
        }
    });
}

void dlgUpdateCustomer::ShowCarSearch()
{
    RunPicker(
        this, QStringLiteral("dlgSerchCAR"), [](PickerDialog *p) { p->setWindowTitle(QStringLiteral("차량찾기")); },
        [this](SpreadGrid *grid, int row) {
            if (grid && row > 0) {
                SetBoxText(box(10), GetSpreadCellText(grid, 3, row).trimmed());
                SetBoxTag(box(10), GetSpreadCellText(grid, 1, row).trimmed());
                SetBoxText(box(11), GetSpreadCellText(grid, 4, row).trimmed());
            }
        });
}

void dlgUpdateCustomer::Sp_GetCustomer(const QString &nCustCd)
{
    Recordset r;
    if (!LoadKeyRecord(QStringLiteral("sGet_Customer"), nCustCd,
                       QStringLiteral("고객 수정 : 해당 고객 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
                       QStringLiteral("고객 수정"), r))
        return;
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    SetBoxText(box(0), text("CUSTID"));
    SetBoxTag(box(0), text("CUSTID"));
    SetBoxText(box(1), text("CUSTNM"));
    // The type's name shows, its code goes back with the save.
    SetBoxText(box(4), text("CUST_TYPE_NM"));
    SetBoxTag(box(4), text("CUST_LEVEL"));
    // A kind or state that no item has shows empty and is saved as stored.
    m_storedKind = text("CUST_TYPE");
    CbCorpType->setCurrentIndex(m_storedKind.isEmpty() ? -1 : CbCorpType->findData(m_storedKind.toInt()));
    SetBoxText(box(5), text("TELNO"));
    SetBoxText(box(6), text("HTELNO"));
    SetBoxText(box(7), text("TARGET_NM_NM"));
    SetBoxTag(box(7), text("TARGET_NM"));
    SetBoxText(box(8), text("TARGET_NO1"));
    SetBoxText(box(9), text("TARGET_NO2"));
    SetBoxText(box(10), text("CAR_TYPE_NM"));
    SetBoxTag(box(10), text("CAR_TYPE_ID"));
    SetBoxText(box(11), text("CAR_MST_TYPE_NM"));
    SetBoxText(box(12), text("CAR_NO"));
    SetBoxText(box(13), text("ZIPCODE"));
    SetBoxText(box(14), text("ADDRESS1"));
    SetBoxText(box(15), text("ADDRESS2"));
    SetBoxText(box(16), text("EMAIL"));
    SetBoxText(box(kRemark), text("REMARK"));
    m_storedStatus = text("CUST_STATUS");
    CbStatus->setCurrentIndex(m_storedStatus.isEmpty() ? -1 : CbStatus->findData(m_storedStatus.toInt()));
    // Null counts as wanted; it stays Null until the box is changed.
    const char *services[] = {"REV_SMS", "REV_EMAIL"};
    for (size_t k = 0; k < 2; ++k) {
        const QString field = QString::fromLatin1(services[k]);
        m_storedService[k] = r.IsNull(field) ? QVariant() : QVariant(text(services[k]));
        ChkService[k]->setChecked(r.IsNull(field) || text(services[k]) == QLatin1String("1"));
    }
    ShowStamps(r, "REG_DATE", "REG_ADMIN_NM", "EDIT_DATE", "EDIT_ADMIN");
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
    if (!pboolAdd && !CanUpdate(kCustomerScreen))
        return;
    if (!CheckRequiredText(box(1), QStringLiteral("고객성명")) || !CheckRequiredText(box(6), QStringLiteral("휴대번호")))
        return;
    const auto field = [this](int i, const char *name, int bytes) {
        return FieldLimit{box(i), QString::fromUtf8(name), bytes, BoxText(box(i)).trimmed()};
    };
    if (!TextsFit({field(1, "고객성명", 80), field(5, "전화번호", 15), field(6, "휴대번호", 15),
                   field(8, "동", 50), field(9, "호수", 50), field(12, "차량번호", 20), field(13, "우편번호", 7),
                   field(14, "주소", 80), field(15, "상세주소", 80), field(16, "이메일", 80),
                   field(kRemark, "비고사항", 1000)}))
        return;
    if (!ConfirmEditedRow(QStringLiteral("Customer"), QStringLiteral("CUSTID"), BoxText(box(0))))
        return;
    if (!DbOpen())
        DbOpen();
    const QString name = BoxText(box(1)).trimmed();
    // A failure has shown its one box; the dialog keeps what was typed.
    if (!Sp_SaveCustomer()) {
        DbClose();
        return;
    }
    DbClose();
    ReportSaved(QStringLiteral("정상처리 : 정상적으로 ") + name + QStringLiteral("님의 고객정보를 "), QStringLiteral("고객"));
    FinishSave(kList, {});
}

bool dlgUpdateCustomer::Sp_SaveCustomer()
{
    NewSaveCommand(QStringLiteral("sI_Customer"), QStringLiteral("sU_Customer"));
    const auto add = AddInput;
    const auto text = [this](int i) { return BoxValue(box(i)); };
    if (!pboolAdd)
        add("@CUSTID", DbType::Char, 13, text(0));
    add("@CUSTNM", DbType::VarChar, 80, text(1));
    const auto chosen = [](const QComboBox *c, const QString &stored) {
        return c->currentIndex() < 0 ? ArgText(stored) : QVariant(QString::number(c->currentData().toInt()));
    };
    add("@CUST_STATUS", DbType::Char, 1, chosen(CbStatus, m_storedStatus));
    add("@CUST_TYPE", DbType::Char, 1, chosen(CbCorpType, m_storedKind));
    add("@CUST_LEVEL", DbType::Char, 10, CodeOrNull(box(4)));
    add("@TELNO", DbType::VarChar, 15, text(5));
    add("@HTELNO", DbType::VarChar, 15, text(6));
    add("@TARGET_NM", DbType::Char, 10, CodeOrNull(box(7)));
    add("@TARGET_NO1", DbType::VarChar, 50, text(8));
    add("@TARGET_NO2", DbType::VarChar, 50, text(9));
    add("@ZIPCODE", DbType::Char, 7, text(13));
    add("@ADDRESS1", DbType::VarChar, 80, text(14));
    add("@ADDRESS2", DbType::VarChar, 80, text(15));
    add("@EMAIL", DbType::VarChar, 80, text(16));
    add("@CAR_TYPE_ID", DbType::Char, 5, CodeOrNull(box(10)));
    add("@CAR_NO", DbType::VarChar, 20, text(12));
    const auto service = [this](size_t k) {
        if (!pboolAdd && m_storedService[k].isNull() && ChkService[k]->isChecked())
            return QVariant();
        return QVariant(ChkService[k]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    };
    add("@REV_SMS", DbType::Char, 1, service(0));
    add("@REV_EMAIL", DbType::Char, 1, service(1));
    add("@REMARK", DbType::VarChar, 1000, text(kRemark));
    add("@REG_ADMIN", DbType::Char, 10, CurrentAdminId.trimmed().isEmpty() ? QVariant() : QVariant(CurrentAdminId));
    if (!pboolAdd)
        add("@ROW_VERSION", DbType::Integer, 0, LoadedVersion);
    return DbCommand.Execute();
}
