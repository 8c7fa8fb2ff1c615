#include "dlgSetup.h"

#include "AppState.h"
#include "ComboFill.h"
#include "Db.h"
#include "ExcelExport.h"
#include "Ftp.h"
#include "Ini.h"
#include "Input.h"
#include "InstallSettings.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "Paths.h"
#include "Rights.h"
#include "Setup.h"
#include "SetupPage.h"
#include "SetupStore.h"
#include "SpreadGrid.h"
#include "WebPage.h"
#include "WindowRegistry.h"
#include "dlgSerchAddress.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace SetupPage;

namespace {
const QString kScreen = QStringLiteral("Z0000");
const QString kStampFile = QStringLiteral("Reports/Sign.jpg");
const QString kAddressPicker = QStringLiteral("dlgSerchAddress");
const QString kIniFile = QStringLiteral("ZerAvav.ini");
const QString kCmsSection = QStringLiteral("CMS");
const QString kSignUpPath = QStringLiteral("/login/links/make/bill");
const QColor kLockedGrey{247, 247, 247};

enum Secret { FtpPassword, TaxPassword, TaxKey };

dlgSetup::FileChooser &fileChooser()
{
    static dlgSetup::FileChooser chooser;
    return chooser;
}

QString chooseFile(QWidget *owner, const QString &title, const QString &filter)
{
    if (fileChooser())
        return fileChooser()(owner, title, filter);
    return QFileDialog::getOpenFileName(owner, title, QString(), filter);
}

// The electronic tax invoice service's web address ([TaxService] Url of the
// installation settings).
QString taxServiceAddress()
{
    return InstallSetting(QStringLiteral("TaxService"), QStringLiteral("Url"), QStringLiteral("https://www.hiworks.com"));
}

QStringList items(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << u8(t);
    return out;
}

// Lists filled on opening, with the item selected then.
struct ListFill {
    int index;
    QStringList items;
    int selected;
};

const char *const kSmsDefaults[8] = {
    "[보내는사람]입니다. [받는사람]님 회원가입이 완료되었습니다. 감사합니다. -[보내는사람]",
    "[받는사람]님 그 동안 [보내는사람]을 이용하여 주셔서 감사합니다. - [보내는사람]",
    "[받는사람] 고객님! [대여예정일],[상품명칭] 계약번호 :[계약번호]입니다.[보내는사람]",
    "[받는사람]고객님 [보내는사람]를 이용해 주셔서 감사합니다. 다음에 또 뵙겠습니다.[보내는사람]",
    "[받는사람] 고객님! [대여예정일]로 변경,[상품명칭] 계약번호 :[계약번호]입니다.[보내는사람]",
    "[받는사람] 고객님! [반납예정일]로 변경,[상품명칭] 계약번호 :[계약번호]입니다.[보내는사람]",
    "[받는사람] 고객님! [상품명칭]으로 변경, 계약번호:[계약번호]입니다.-[보내는사람]",
    "[받는사람] 고객님! [대여예정일]에 계약번호 :[계약번호]가 취소완료!-[보내는사람]",
};

void setPosition(QComboBox *combo, int position)
{
    combo->setCurrentIndex(position);
}

QString noBlanks(const QLabel *label)
{
    return label->text().remove(QLatin1Char(' ')).trimmed();
}
} // namespace

// ---------------------------------------------------------------- layout

dlgSetup::dlgSetup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgSetup"));
    setWindowTitle(QStringLiteral("환경설정"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const int busy = BusyFlag;
    BusyFlag = -1;
    buildLayout();
    fillLists();
    connectControls();
    installInputRules();
    BusyFlag = busy;
    resize(760, 640);
}

dlgSetup::~dlgSetup() = default;

void dlgSetup::SetFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void dlgSetup::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    TreeView1 = new QTreeWidget(this);
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setFixedWidth(150);
    const struct {
        const char *text;
        const char *key;
    } nodes[] = {{" 사업자설정", "COMPANY"},
                 {" 회계원가 설정", "SERVER"},
                 {" 파일서버 설정", "FtpServer"},
                 {" 전자세금계산서", "ETAX"},
                 {" 자동이체 설정", "CMS"}};
    for (const auto &n : nodes) {
        auto *item = new QTreeWidgetItem(TreeView1, QStringList{u8(n.text)});
        item->setData(0, Qt::UserRole, QString::fromLatin1(n.key));
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    }
    TreeView1->setCurrentItem(nullptr);
    TreeView1->clearSelection();
    body->addWidget(TreeView1);

    auto *area = new QWidget(this);
    buildPages(area);
    body->addWidget(area, 1);
    root->addLayout(body, 1);

    auto *foot = new QHBoxLayout;
    auto *stamps = new QVBoxLayout;
    for (size_t i = 0; i < lblSetupDt.size(); ++i) {
        lblSetupDt[i] = new QLabel(i == Stamp::Registered ? u8("※ 등록일시 : ") : u8("※ 수정일시 : "), this);
        lblSetupDt[i]->setStyleSheet(QStringLiteral("QLabel { color: rgb(128, 0, 0); }"));
        stamps->addWidget(lblSetupDt[i]);
    }
    foot->addLayout(stamps);
    foot->addStretch();
    BtnFunc[Func::Save] = MakeLookupButton(QStringLiteral("저장(F2)"), this);
    BtnFunc[Func::Close] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    foot->addWidget(BtnFunc[Func::Save]);
    foot->addWidget(BtnFunc[Func::Close]);
    root->addLayout(foot);
}

QFrame *dlgSetup::textBox(int index, QWidget *parent)
{
    txtUpdate[size_t(index)] = lineBox(parent);
    PLtxtBack[size_t(index)] = framed(txtUpdate[size_t(index)], parent);
    return PLtxtBack[size_t(index)];
}

// One file a page (Setup*Page.cpp); the pages share one place in the dialog.
void dlgSetup::buildPages(QWidget *area)
{
    auto *stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);

    buildCompanyPage(area);
    buildServerPage(area);
    buildAccountPage(area);
    buildReportPage(area);
    buildRentPage(area);
    buildOtherChargesPage(area);
    buildFtpPage(area);
    buildSmsPage(area);
    buildTaxInvoicePage(area);
    buildDevicePage(area);
    buildCmsPage(area);
    buildMobilePage(area);
    buildRentFeePage(area);
    buildCaptionsPage(area);

    const std::array<QFrame *, 14> panels{PLSetup,   PLACCOUNT,   PLREPORTIMG, PLRENT,    PLETCAMT,
                                          PLFtpServer, PLSMSAUTO, PLETAX,      PLBARCODE, PLCMS,
                                          PLIPHONE,  PLRENTAMT,   PLUSEUSE,    PLServer};
    for (QFrame *panel : panels) {
        stack->addWidget(panel, 0, 0);
        panel->setVisible(panel == PLSetup);
    }
    ChkAutoOrderNo->setChecked(true);
}

void dlgSetup::fillLists()
{
    QStringList lengths;
    for (int n = 7; n <= 20; ++n)
        lengths << QString::number(n);
    CbRentType[Rent::OrderNoLength]->addItems(lengths);
    setPosition(CbRentType[Rent::OrderNoLength], 7);
    QStringList rates;
    for (int n = 0; n <= 100; ++n)
        rates << QString::number(n);
    CbRentType[Rent::LateSurcharge]->addItems(rates);
    setPosition(CbRentType[Rent::LateSurcharge], 0);
    for (int n = 0; n <= 20; ++n) {
        cbCMS[CmsList::NumberScheme]->addItem(QString::number(n));
        cbCMS[CmsList::PaidDay]->addItem(QString::number(n) + u8("일"));
    }
    cbCMS[CmsList::SenderType]->addItems(items({"--- 통장기재방식 ---", "1. 금융결제원 방식", "2. 효성노틸러스방식"}));
    cbCMS[CmsList::PassbookFormat]->addItems(items({"--- 통장기재방식 ---", "기재내용 8자리", "청구월+기재내용", "이용월+기재내용",
                              "회차3자리+기재내용", "회차2자리+기재내용", "기재내용+청구월", "기재내용+이용월",
                              "기재내용+회차3자리", "기재내용+회차2자리"}));
    cbCMS[CmsList::PartialWithdrawal]->addItems(items({"--- 통장기재방식 ---", "전액출금", "140원 기준", "1000원 기준", "2000원 기준",
                              "3000원 기준", "4000원 기준", "5000원 기준"}));
    cbCMS[CmsList::BillingTiming]->addItems(items({"--- 요금청구방식 ---", "후불제", "당월제", "선불제"}));
    cbCMS[CmsList::ArrearsBilling]->addItems(items({"-연체청구방식-", "개별청구", "합산청구"}));
    setPosition(cbCMS[CmsList::NumberScheme], 14);
    setPosition(cbCMS[CmsList::PaidDay], 1);
    for (int i = CmsList::SenderType; i <= CmsList::ArrearsBilling; ++i)
        setPosition(cbCMS[size_t(i)], 0);

    QStringList uses{u8("  --  대여횟수  --")};
    for (int n = 1; n <= 10; ++n)
        uses << QString::number(n) + u8("회 이용");
    const ListFill fills[] = {
        {1, items({"필수항목 제외", "생년월일 필수"}), 1},
        {2, items({"필수항목 제외", "전화번호 필수"}), 1},
        {3, items({"YY년 MM월 DD일 HH시 MM분 형식", "YYYY-MM-DD HH:MM 형식", "YY-MM-DD HH:MM 형식"}), 0},
        {7, items({"필수항목 제외"}), 0},
        {8, items({"  --   상품인도 및 반납  --", "당사방문", "택배배송", "퀵서비스", "자체운반", "화물운송", "기타",
                   "출고배송", "반납배송", "왕복배송"}),
         1},
        {5, uses, 0},
        {11, items({"일반렌탈", "월렌탈", "장기렌탈"}), 0},
        {12, items({"  --  계약기간  --", "12개월 (1년)", "24개월 (2년)", "36개월 (3년)", "48개월 (4년)",
                    "60개월 (5년)"}),
         0},
        {13, items({"  --  업종특화  --", "의류렌탈", "사무기기렌탈", "카메라렌탈", "중장비렌탈", "행사장비렌탈"}), 0},
        {14, items({"  --  절상단위  --", "100원 단위 절상", "10원 단위 절상", "1원 단위 절상", "없음"}), 0},
    };
    for (const ListFill &f : fills) {
        QComboBox *combo = CbRentType[size_t(f.index)];
        combo->clear();
        combo->addItems(f.items);
        setPosition(combo, f.selected);
    }
    // Until the loading fills them from the basic codes.
    CbRentType[Rent::FirstGrade]->addItem(u8("  --  초기 대여시  --"), kHeadingItemData);
    CbRentType[Rent::GradeAfterVisits]->addItem(u8("  --  몇회 이용후  --"), kHeadingItemData);
}

// ---------------------------------------------------------------- wiring

void dlgSetup::connectControls()
{
    for (int i : {Func::Save, Func::Close})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1_NodeClick(item); });
    connect(BtnFTPServer, &QPushButton::clicked, this, &dlgSetup::BtnFTPServer_Click);
    connect(BtnE_Tax, &QPushButton::clicked, this, &dlgSetup::BtnE_Tax_Click);
    connect(BtnE_Tax_Install, &QPushButton::clicked, this, &dlgSetup::BtnE_Tax_Install_Click);
    connect(BtnReportsrh, &QPushButton::clicked, this, &dlgSetup::BtnReportsrh_Click);
    connect(BtnSerchJuSo, &QPushButton::clicked, this, &dlgSetup::BtnSerchJuSo_Click);
    for (int i : {CmsFolder::Program, CmsFolder::Work})
        connect(BtnCMS[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnCMS_Click(i); });
    for (int i : {StampImage::Find, StampImage::Remove})
        connect(BtnReport[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnReport_Click(i); });
    for (int i = 0; i < 8; ++i)
        connect(ChkSMS[size_t(i)], &QCheckBox::clicked, this, [this, i] { ChkSMS_Click(i); });

    // Enter in the rental lists moves on; in the surcharge list it saves.
    for (int i = Rent::BirthRequired; i <= Rent::RoundingUnit; ++i) {
        OnKeyPress(CbRentType[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter || BusyFlag)
                return;
            keyAscii = 0;
            if (i == Rent::LateSurcharge) {
                BtnFunc_Click(Func::Save);
                return;
            }
            QWidget *next = i == Rent::RentalType ? CbRentType[Rent::ContractPeriod]
                            : i == Rent::ContractPeriod ? CbRentType[Rent::BirthRequired]
                            : i == Rent::RoundingUnit ? static_cast<QWidget *>(BtnFunc[Func::Save])
                                      : CbRentType[size_t(i + 1)];
            int key = KeyAscii::Enter;
            MoveFocusOnEnter(key, next);
        });
    }

    // The dialog sees F2 and Esc before its controls.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void dlgSetup::enterKey(int &keyAscii, QWidget *next)
{
    MoveFocusOnEnter(keyAscii, next);
    SelectAllText(next);
    keyAscii = 0;
}

void dlgSetup::installInputRules()
{
    struct Rule {
        int bytes;
        bool numeric;
        char format; // 0 none, 'm' business number, 'p' phone
    };
    // txtUpdate 0..25 (21 unused).
    const Rule update[26] = {{12, true, 'm'}, {40, false, 0},  {30, false, 0},  {14, true, 0},  {14, true, 0},
                             {7, true, 0},    {80, false, 0},  {80, false, 0},  {40, false, 0}, {40, false, 0},
                             {15, true, 'p'}, {15, true, 'p'}, {80, false, 0},  {80, false, 0}, {0, true, 0},
                             {40, false, 0},  {40, false, 0},  {30, true, 0},   {40, false, 0}, {40, false, 0},
                             {30, true, 0},   {0, false, 0},   {30, false, 0},  {30, false, 0}, {30, false, 0},
                             {5, true, 0}};
    const Rule tax[7] = {{255, false, 0}, {50, false, 0}, {50, false, 0}, {255, false, 0},
                         {50, false, 0},  {15, false, 'p'}, {80, false, 0}};
    const Rule cms[10] = {{10, true, 0},  {7, true, 0},   {20, true, 0}, {4, true, 0}, {4, true, 0},
                          {0, true, 0},  {0, true, 0},   {18, false, 0}, {0, false, 0}, {0, false, 0}};
    const auto apply = [this](QLineEdit *box, const Rule &r, QFrame *panel) {
        if (r.format) {
            connect(box, &QLineEdit::textEdited, this, [box, f = r.format] {
                if (BusyFlag)
                    return;
                if (f == 'm')
                    ApplyInputMask(box, QStringLiteral("3"));
                else
                    FormatPhoneNoText(box);
            });
        }
        if (r.bytes > 0)
            InstallByteLimit(box, r.bytes);
        if (panel)
            InstallFocusColour(box, panel);
    };
    const auto filtered = [](int &keyAscii, bool numeric) {
        if (numeric && keyAscii != KeyAscii::Enter)
            FilterNumericKey(keyAscii);
        return keyAscii == KeyAscii::Enter;
    };

    for (int i = Box::RegNo; i <= Box::FtpPort; ++i) {
        if (i == Box::Account2 + 1)
            continue; // no such box
        QLineEdit *box = txtUpdate[size_t(i)];
        apply(box, update[i], PLtxtBack[size_t(i)]);
        OnKeyPress(box, [this, i, numeric = update[i].numeric, filtered](int &keyAscii) {
            if (!filtered(keyAscii, numeric))
                return;
            keyAscii = 0;
            if (i == Box::Zip)
                BtnSerchJuSo_Click();
            else if (i == Box::UsePoint || i == Box::Account2)
                BtnFunc_Click(Func::Save);
            else if (i == Box::FtpPort)
                BtnFTPServer_Click();
            else {
                int key = KeyAscii::Enter;
                enterKey(key, txtUpdate[size_t(i + 1)]);
            }
        });
    }
    for (int i = 0; i < 7; ++i) {
        apply(txtUpdateTax[size_t(i)], tax[i], PLtxTax[size_t(i)]);
        OnKeyPress(txtUpdateTax[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter)
                return;
            keyAscii = 0;
            if (i == Tax::Email) {
                BtnE_Tax_Click();
                return;
            }
            int key = KeyAscii::Enter;
            enterKey(key, txtUpdateTax[size_t(i + 1)]);
        });
    }
    // Amounts take the digits their columns hold: UsePoint is an INTEGER, the
    // transfer limits and the charges BIGINT.
    InstallAmountBox(txtUpdate[Box::UsePoint], 9);
    InstallAmountBox(txtCMS[Cms::LimitPerCharge], kAmountDigits);
    InstallAmountBox(txtCMS[Cms::MonthlyLimit], kAmountDigits);
    for (int i = 0; i < 10; ++i) {
        apply(txtCMS[size_t(i)], cms[i], PLtxtCMS[size_t(i)]);
        OnKeyPress(txtCMS[size_t(i)], [this, i, numeric = cms[i].numeric, filtered](int &keyAscii) {
            if (!filtered(keyAscii, numeric))
                return;
            keyAscii = 0;
            int key = KeyAscii::Enter;
            if (i == Cms::MonthlyLimit)
                MoveFocusOnEnter(key, cbCMS[CmsList::NumberScheme]);
            else if (i == Cms::PassbookText)
                MoveFocusOnEnter(key, cbCMS[CmsList::PartialWithdrawal]);
            else if (i == Cms::WorkFolder)
                MoveFocusOnEnter(key, BtnFunc[Func::Save]);
            else
                enterKey(key, txtCMS[size_t(i + 1)]);
        });
    }
    for (int i = 0; i < kOtherChargeCount; ++i) {
        apply(txtUpdateEtcTitle[size_t(i)], Rule{80, false, 0}, PLEtcTitle[size_t(i)]);
        apply(txtUpdateEtcAmt[size_t(i)], Rule{0, false, 0}, PLtEtcAmt[size_t(i)]);
        InstallAmountBox(txtUpdateEtcAmt[size_t(i)], kAmountDigits);
        OnKeyPress(txtUpdateEtcTitle[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii == KeyAscii::Enter)
                enterKey(keyAscii, txtUpdateEtcAmt[size_t(i)]);
        });
        OnKeyPress(txtUpdateEtcAmt[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter)
                return;
            keyAscii = 0;
            if (i == kOtherChargeCount - 1) {
                BtnFunc_Click(Func::Save);
                return;
            }
            int key = KeyAscii::Enter;
            enterKey(key, txtUpdateEtcTitle[size_t(i + 1)]);
        });
    }
    for (int i = 0; i < 8; ++i) {
        InstallByteLimit(txtUpdateSMSTitle[size_t(i)], 160);
        OnKeyPress(txtUpdateSMSTitle[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter)
                return;
            keyAscii = 0;
            if (i == Sms::GoodsChanged) {
                BtnFunc_Click(Func::Save);
                return;
            }
            int key = KeyAscii::Enter;
            if (i == Sms::RentalCancelled)
                MoveFocusOnEnter(key, BtnFunc[Func::Save]);
            else
                enterKey(key, txtUpdateSMSTitle[size_t(i + 1)]);
        });
    }
    // Item captions: the guarantor's rows go across, then down; the last to the save button.
    const int goodNext[12] = {Caption::Unit,           Caption::Guarantor,       Caption::GuarantorBirth,
                              Caption::GuarantorMobile, Caption::WaybillNo,      Caption::ReturnField1,
                              Caption::ReturnField2,   Caption::ContractField1,  Caption::ContractField2,
                              -1,                      Caption::GuarantorPhone,  Caption::DeliveryCompany};
    for (int i = 0; i < 12; ++i) {
        InstallByteLimit(txtGoodNm[size_t(i)], 20);
        InstallFocusColour(txtGoodNm[size_t(i)], PLtxtGoodNm[size_t(i)]);
        OnKeyPress(txtGoodNm[size_t(i)], [this, next = goodNext[i]](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter)
                return;
            keyAscii = 0;
            if (BusyFlag)
                return;
            int key = KeyAscii::Enter;
            if (next < 0)
                MoveFocusOnEnter(key, BtnFunc[Func::Save]);
            else
                enterKey(key, txtGoodNm[size_t(next)]);
        });
    }
    OnKeyPress(txtServerPath, [](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter)
            keyAscii = 0;
    });
    OnKeyPress(txtReportFilePath, [this](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter)
            return;
        keyAscii = 0;
        if (!BusyFlag)
            BtnReportsrh_Click();
    });
}

bool dlgSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (w && w->window() == this && (key == Qt::Key_F2 || key == Qt::Key_Escape)) {
            BtnFunc_Click(key == Qt::Key_F2 ? Func::Save : Func::Close);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void dlgSetup::TreeView1_NodeClick(QTreeWidgetItem *node)
{
    if (BusyFlag || !node)
        return;
    const std::array<QFrame *, 14> panels{PLSetup,   PLServer,  PLACCOUNT, PLREPORTIMG, PLRENT,
                                          PLETCAMT,  PLFtpServer, PLSMSAUTO, PLETAX,    PLBARCODE,
                                          PLCMS,     PLIPHONE,  PLRENTAMT, PLUSEUSE};
    for (QFrame *p : panels)
        p->hide();
    const QString key = node->data(0, Qt::UserRole).toString().trimmed();
    const struct {
        const char *key;
        QFrame *panel;
        QWidget *focus;
    } pages[] = {{"COMPANY", PLSetup, nullptr},
                 {"SERVER", PLServer, nullptr},
                 {"ACCOUNT", PLACCOUNT, txtUpdate[Box::Bank1]},
                 {"REPORTIMG", PLREPORTIMG, nullptr},
                 {"SETUP", PLRENT, nullptr},
                 {"ETCAMT", PLETCAMT, txtUpdateEtcTitle.front()},
                 {"FtpServer", PLFtpServer, txtUpdate[Box::FtpAddress]},
                 {"SMSAUTO", PLSMSAUTO, txtUpdateSMSTitle[Sms::SignUp]},
                 {"ETAX", PLETAX, txtUpdateTax[Tax::Address]},
                 {"BARCODE", PLBARCODE, nullptr},
                 {"CMS", PLCMS, nullptr},
                 {"IPHONE", PLIPHONE, nullptr},
                 {"RENTAMT", PLRENTAMT, nullptr},
                 {"USEUSE", PLUSEUSE, nullptr}};
    for (const auto &p : pages) {
        if (key != QLatin1String(p.key))
            continue;
        p.panel->show();
        if (p.focus)
            p.focus->setFocus();
        return;
    }
}

// ---------------------------------------------------------------- loading

bool dlgSetup::LoadSettings()
{
    // Nothing of the settings is read or shown without the right.
    if (!CanRead(kScreen))
        return false;
    SetBusyCursor(-1, this);
    if (!DbOpen())
        DbOpen();
    Sp_ShowSetup();
    DbClose();
    showStamp();
    SetBusyCursor(0, this);
    return true;
}

int dlgSetup::exec()
{
    if (!LoadSettings()) {
        close();
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void dlgSetup::Sp_ShowSetup()
{
    BusyFlag = -1;
    if (!DbOpenRecordset(QStringLiteral("SELECT * FROM Setup"))) {
        BusyFlag = 0;
        return;
    }
    m_opened.clear();
    Recordset row = DbRecordset;
    if (row.RecordCount() > 0) {
        row.MoveFirst();
        loadSetupRow(row);
    }
    if (DbIsOpen())
        loadCharges();
    if (DbIsOpen())
        loadCms();
    const QString ini = ProgramPath(kIniFile);
    if (QFileInfo::exists(ini)) {
        txtCMS[Cms::ProgramPath]->setText(ReadIniValue(kCmsSection, QStringLiteral("CMSPro"), ini).trimmed());
        txtCMS[Cms::WorkFolder]->setText(ReadIniValue(kCmsSection, QStringLiteral("gredicms"), ini).trimmed());
    }
    if (row.RecordCount() > 0) {
        try {
            for (const SetupValue &shown : collect().setup)
                if (row.HasField(shown.column))
                    m_opened.insert(shown.column, {row.Value(shown.column), shown.value});
        } catch (const DbException &) {
            m_opened.clear(); // a value the save refuses anyway
        }
    }
    BusyFlag = 0;
}

void dlgSetup::loadSetupRow(const Recordset &row)
{
    const auto value = [&row](const QString &column) { return row.Value(column); };
    const auto text = [&row](const QString &column) { return row.Text(column).trimmed(); };
    const char *const companyColumns[21] = {"OwnRegNo",  "CompanyNm", "RepreNm",    "CorpRegNo", "JuminNo",
                                            "Zipcode",   "Address1",  "Address2",   "Uptae",     "JongMok",
                                            "TelNo",     "FaxNo",     "Homepage",   "Remark",    "UsePoint",
                                            "BankNm1",   "Despoiter1", "AccountNo1", "BankNm2",  "Despoiter2",
                                            "AccountNo2"};
    for (int i = Box::RegNo; i <= Box::Account2; ++i)
        txtUpdate[size_t(i)]->setText(text(QString::fromLatin1(companyColumns[i])));
    txtServerPath->setText(text(QStringLiteral("TAX_RATE")));

    // A NULL or odd stored value keeps the opening value of its control.
    const auto position = [&value](QComboBox *combo, const char *column, int fallback, int offset = 0) {
        const std::optional<qint64> n = StoredNumber(value(QString::fromLatin1(column)));
        const qint64 p = n ? *n - offset : -1;
        combo->setCurrentIndex(p >= 0 && p < combo->count() ? int(p) : fallback);
    };
    position(CbRentType[Rent::BirthRequired], "StpType1", 1);
    position(CbRentType[Rent::PhoneRequired], "StpType2", 1);
    position(CbRentType[Rent::DateFormat], "StpType3", 0);
    position(CbRentType[Rent::VisitsForGrade], "StpType5", 0);
    position(CbRentType[Rent::GuarantorRequired], "StpType7", 0);
    position(CbRentType[Rent::Delivery], "StpType8", 1);
    position(CbRentType[Rent::RentalType], "StpType9", 0);
    position(CbRentType[Rent::ContractPeriod], "StpType10", 0);
    position(CbRentType[Rent::Industry], "ProgramType", 0);
    position(CbRentType[Rent::RoundingUnit], "AmtUp", 0);
    position(CbRentType[Rent::OrderNoLength], "AutoOrderLen", 7, 7);
    position(CbRentType[Rent::LateSurcharge], "OverRate", 0);
    ChkAutoOrderNo->setChecked(StoredFlag(value(QStringLiteral("AutoOrderNo")), true));

    txtUpdate[Box::FtpAddress]->setText(text(QStringLiteral("RFTP_HOST")));
    txtUpdate[Box::FtpUser]->setText(text(QStringLiteral("RFTP_USER")));
    txtUpdate[Box::FtpPort]->setText(text(QStringLiteral("RFTP_PORT")));
    ChkPassive->setChecked(StoredFlag(value(QStringLiteral("RFTP_PASSIVE")), false));
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        ChkSMS[size_t(i)]->setChecked(StoredFlag(value(QStringLiteral("SMS_Auto") + n), false));
        const QString msg = text(QStringLiteral("SMS_Msg") + n);
        txtUpdateSMSTitle[size_t(i)]->setPlainText(msg.isEmpty() ? u8(kSmsDefaults[i]) : msg);
    }
    const char *const taxColumns[7] = {"T_Domain", "T_ID", "T_PWD", "T_KEY", "T_man", "T_Tel", "T_Email"};
    for (int i = 0; i < 7; ++i)
        if (i != Tax::Password && i != Tax::LinkKey)
            txtUpdateTax[size_t(i)]->setText(text(QString::fromLatin1(taxColumns[i])));

    // Secrets stay in the database: the boxes start empty and say whether a
    // value is kept.
    const std::array<std::pair<QLineEdit *, const char *>, 3> secrets{{{txtUpdate[Box::FtpPassword], "RFTP_PASS"},
                                                                       {txtUpdateTax[Tax::Password], "T_PWD"},
                                                                       {txtUpdateTax[Tax::LinkKey], "T_KEY"}}};
    for (size_t i = 0; i < secrets.size(); ++i) {
        m_storedSecret[i] = !text(QString::fromLatin1(secrets[i].second)).isEmpty();
        secrets[i].first->clear();
        secrets[i].first->setPlaceholderText(m_storedSecret[i] ? u8("(저장됨 - 변경할 때만 입력)") : QString());
    }

    // The rental edition's fields without a page: shown as stored, so a save
    // writes them back unchanged.
    for (int i = 0; i < 12; ++i) {
        const QString stored = text(QStringLiteral("GoodEtc") + QString::number(i + 1));
        if (!row.IsNull(QStringLiteral("GoodEtc") + QString::number(i + 1)))
            txtGoodNm[size_t(i)]->setText(stored);
    }
    const QString plans = text(QStringLiteral("RentAmt"));
    for (int i = 0; i < 20; ++i)
        Check1[size_t(i)]->setChecked(i < plans.size() && plans.at(i) == QLatin1Char('1'));
    OptOrderView[size_t(StoredPosition(value(QStringLiteral("OrderView")), 3, 0))]->setChecked(true);
    ChkBarCode->setChecked(StoredFlag(value(QStringLiteral("TopBarcode")), false));

    const QString regDt = text(QStringLiteral("RegDt"));
    const QString updateDt = text(QStringLiteral("UpdateDt"));
    lblSetupDt[Stamp::Registered]->setText(u8("※ 등록일시 : ") + regDt);
    lblSetupDt[Stamp::Changed]->setText(u8("※ 수정일시 : ") + updateDt);

    const QString grade4 = StoredNumber(value(QStringLiteral("StpType4"))) ? text(QStringLiteral("StpType4")) : QString();
    const QString grade6 = StoredNumber(value(QStringLiteral("StpType6"))) ? text(QStringLiteral("StpType6")) : QString();
    FillBasicCodeCombo(CbRentType[Rent::FirstGrade], QStringLiteral("15"), grade4, u8("  --  초기 대여시  --"),
                       QStringLiteral("0"));
    FillBasicCodeCombo(CbRentType[Rent::GradeAfterVisits], QStringLiteral("15"), grade6, u8("  --  몇회 이용후  --"),
                       QStringLiteral("0"));
}

void dlgSetup::loadCharges()
{
    // Each pair shows its own PayType, whatever rows are missing.
    if (!DbOpenRecordset(QStringLiteral("SELECT PayType, PayTypeNm, PayAmt FROM BasicPayCode "
                                        "WHERE PayType IN (3,4,5,6,7,8) ORDER BY PayType")))
        return;
    for (Recordset r = DbRecordset; !r.Eof(); r.MoveNext()) {
        const std::optional<qint64> type = StoredNumber(r.Value(0));
        if (!type || *type < kFirstOtherPayType || *type >= kFirstOtherPayType + kOtherChargeCount)
            continue;
        const size_t i = size_t(*type - kFirstOtherPayType);
        txtUpdateEtcTitle[i]->setText(r.Text(1));
        txtUpdateEtcAmt[i]->setText(StoredAmount(r.Value(2)));
    }
}

void dlgSetup::loadCms()
{
    if (!DbOpenRecordset(QStringLiteral("SELECT CMSID,CMSBankCd,CMSAccountNo,OutSusu,QrySusu,InDay,CustNoLen,"
                                        "MaxPerCnt,MaxPerMonth,SendType,OutReqType,ReqDelayType,WriteType,WriteExp,"
                                        "SplitType FROM CMS_SETUP"))
        || DbRecordset.RecordCount() == 0)
        return;
    Recordset r = DbRecordset;
    r.MoveFirst();
    const auto text = [&r](const char *column) { return r.Text(QString::fromLatin1(column)); };
    txtCMS[Cms::InstitutionNo]->setText(text("CMSID"));
    txtCMS[Cms::BankCode]->setText(text("CMSBankCd"));
    txtCMS[Cms::AccountNo]->setText(text("CMSAccountNo"));
    txtCMS[Cms::WithdrawalFee]->setText(text("OutSusu"));
    txtCMS[Cms::FailureFee]->setText(text("QrySusu"));
    txtCMS[Cms::LimitPerCharge]->setText(StoredAmount(r.Value(QStringLiteral("MaxPerCnt"))));
    txtCMS[Cms::MonthlyLimit]->setText(StoredAmount(r.Value(QStringLiteral("MaxPerMonth"))));
    txtCMS[Cms::PassbookText]->setText(text("WriteExp"));
    const struct {
        int combo;
        const char *column;
        int fallback;
    } lists[] = {{0, "InDay", 1},     {1, "CustNoLen", 14},  {2, "SendType", 0},    {3, "WriteType", 0},
                 {4, "SplitType", 0}, {5, "OutReqType", 0}, {6, "ReqDelayType", 0}};
    for (const auto &l : lists) {
        QComboBox *combo = cbCMS[size_t(l.combo)];
        combo->setCurrentIndex(StoredPosition(r.Value(QString::fromLatin1(l.column)), combo->count(), l.fallback));
    }
}

void dlgSetup::showStamp()
{
    const QString path = ProgramPath(kStampFile);
    QPixmap picture;
    if (QFileInfo(path).isFile() && picture.load(path)) {
        PicRptimg->setPixmap(picture);
        Label10->hide();
    } else {
        PicRptimg->clear();
        Label10->show();
    }
}

// ---------------------------------------------------------------- saving

SettingsSave dlgSetup::collect() const
{
    SettingsSave save;
    auto &v = save.setup;
    const auto add = [&v](const QString &column, const QVariant &value, bool insertOnly = false, bool secret = false) {
        v.push_back(SetupValue{column, value, insertOnly, secret});
    };
    const auto text = [](const QLineEdit *box) { return SetupText(box->text()); };
    const auto flag = [](const QAbstractButton *box) {
        return QVariant(box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    };
    const auto position = [](const QComboBox *combo) { return QVariant(SetupPosition(combo->currentIndex())); };
    const auto barePosition = [](const QComboBox *combo) { return QVariant(combo->currentIndex()); };
    // The basic-code number of the chosen grade; NULL for the heading.
    const auto code = [](const QComboBox *combo) {
        return combo->currentIndex() < 1 ? QVariant() : QVariant(combo->currentData().toInt());
    };
    const auto entryNumber = [](const QComboBox *combo) {
        bool ok = false;
        const int n = combo->currentText().trimmed().toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    };

    const char *const company[14] = {"OwnRegNo", "CompanyNm", "RepreNm",  "CorpRegNo", "JuminNo", "Zipcode", "Address1",
                                     "Address2", "Uptae",     "JongMok", "TelNo",     "FaxNo",   "Homepage", "Remark"};
    for (int i = Box::RegNo; i < Box::UsePoint; ++i)
        add(QString::fromLatin1(company[i]), text(txtUpdate[size_t(i)]));
    add(QStringLiteral("UsePoint"), SetupAmount(txtUpdate[Box::UsePoint]->text()));
    const char *const accounts[6] = {"BankNm1", "Despoiter1", "AccountNo1", "BankNm2", "Despoiter2", "AccountNo2"};
    for (int i = 0; i < 6; ++i)
        add(QString::fromLatin1(accounts[i]), text(txtUpdate[size_t(Box::Bank1 + i)]));
    for (int i = 0; i < 12; ++i)
        add(QStringLiteral("GoodEtc") + QString::number(i + 1), text(txtGoodNm[size_t(i)]), true);
    add(QStringLiteral("StpType1"), position(CbRentType[Rent::BirthRequired]));
    add(QStringLiteral("StpType2"), position(CbRentType[Rent::PhoneRequired]));
    add(QStringLiteral("StpType3"), position(CbRentType[Rent::DateFormat]));
    add(QStringLiteral("StpType4"), code(CbRentType[Rent::FirstGrade]));
    add(QStringLiteral("StpType5"), barePosition(CbRentType[Rent::VisitsForGrade]));
    add(QStringLiteral("StpType6"), code(CbRentType[Rent::GradeAfterVisits]));
    add(QStringLiteral("StpType7"), position(CbRentType[Rent::GuarantorRequired]));
    add(QStringLiteral("StpType8"), position(CbRentType[Rent::Delivery]));
    add(QStringLiteral("StpType9"), position(CbRentType[Rent::RentalType]));
    add(QStringLiteral("StpType10"), position(CbRentType[Rent::ContractPeriod]));
    add(QStringLiteral("ProgramType"), position(CbRentType[Rent::Industry]), true);
    add(QStringLiteral("AmtUp"), barePosition(CbRentType[Rent::RoundingUnit]), true);
    add(QStringLiteral("RFTP_HOST"), text(txtUpdate[Box::FtpAddress]));
    add(QStringLiteral("RFTP_USER"), text(txtUpdate[Box::FtpUser]));
    add(QStringLiteral("RFTP_PASS"), text(txtUpdate[Box::FtpPassword]), false, true);
    const QString port = txtUpdate[Box::FtpPort]->text().trimmed();
    bool portOk = false;
    const int portNumber = port.toInt(&portOk);
    if (!port.isEmpty() && (!portOk || portNumber < 0))
        throw DbException(RunErr::TypeMismatch, QStringLiteral("형식이 일치하지 않습니다. : ") + port);
    add(QStringLiteral("RFTP_PORT"), port.isEmpty() ? QVariant() : QVariant(portNumber));
    add(QStringLiteral("RFTP_PASSIVE"), flag(ChkPassive));
    for (int i = 0; i < 8; ++i)
        add(QStringLiteral("SMS_Auto") + QString::number(i + 1), flag(ChkSMS[size_t(i)]));
    for (int i = 0; i < 8; ++i)
        add(QStringLiteral("SMS_Msg") + QString::number(i + 1), SetupText(txtUpdateSMSTitle[size_t(i)]->toPlainText()));
    add(QStringLiteral("AutoOrderNo"), flag(ChkAutoOrderNo));
    add(QStringLiteral("AutoOrderLen"), entryNumber(CbRentType[Rent::OrderNoLength]));
    add(QStringLiteral("OverRate"), entryNumber(CbRentType[Rent::LateSurcharge]), true);
    const char *const tax[7] = {"T_Domain", "T_ID", "T_PWD", "T_KEY", "T_man", "T_Tel", "T_Email"};
    for (int i = 0; i < 7; ++i)
        add(QString::fromLatin1(tax[i]), text(txtUpdateTax[size_t(i)]), false, i == Tax::Password || i == Tax::LinkKey);
    QString plans;
    for (const QCheckBox *box : Check1)
        plans += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    add(QStringLiteral("RentAmt"), plans, true);
    add(QStringLiteral("OrderView"), OptOrderView[OrderView::SizeColour]->isChecked()      ? OrderView::SizeColour
                                      : OptOrderView[OrderView::BarcodeSerial]->isChecked() ? OrderView::BarcodeSerial
                                                                                         : OrderView::BarcodeFees,
        true);
    add(QStringLiteral("TopBarcode"), flag(ChkBarCode), true);
    add(QStringLiteral("TAX_RATE"), SetupText(txtServerPath->text()));

    for (int i = 0; i < kOtherChargeCount; ++i)
        save.charges[size_t(i)] = OtherCharge{txtUpdateEtcTitle[size_t(i)]->text(),
                                              SetupAmount(txtUpdateEtcAmt[size_t(i)]->text())};

    if (!txtCMS[Cms::InstitutionNo]->text().trimmed().isEmpty()) {
        auto &c = save.cms;
        c.emplace_back(QStringLiteral("CMSID"), text(txtCMS[Cms::InstitutionNo]));
        c.emplace_back(QStringLiteral("CMSBankCd"), text(txtCMS[Cms::BankCode]));
        c.emplace_back(QStringLiteral("CMSAccountNo"), text(txtCMS[Cms::AccountNo]));
        c.emplace_back(QStringLiteral("OutSusu"), SetupAmount(txtCMS[Cms::WithdrawalFee]->text()));
        c.emplace_back(QStringLiteral("QrySusu"), SetupAmount(txtCMS[Cms::FailureFee]->text()));
        c.emplace_back(QStringLiteral("MaxPerCnt"), SetupAmount(txtCMS[Cms::LimitPerCharge]->text()));
        c.emplace_back(QStringLiteral("MaxPerMonth"), SetupAmount(txtCMS[Cms::MonthlyLimit]->text()));
        c.emplace_back(QStringLiteral("WriteExp"), text(txtCMS[Cms::PassbookText]));
        c.emplace_back(QStringLiteral("InDay"), barePosition(cbCMS[CmsList::PaidDay]));
        c.emplace_back(QStringLiteral("CustNoLen"), barePosition(cbCMS[CmsList::NumberScheme]));
        c.emplace_back(QStringLiteral("SendType"), position(cbCMS[CmsList::SenderType]));
        c.emplace_back(QStringLiteral("WriteType"), position(cbCMS[CmsList::PassbookFormat]));
        c.emplace_back(QStringLiteral("SplitType"), position(cbCMS[CmsList::PartialWithdrawal]));
        c.emplace_back(QStringLiteral("OutReqType"), position(cbCMS[CmsList::BillingTiming]));
        c.emplace_back(QStringLiteral("ReqDelayType"), position(cbCMS[CmsList::ArrearsBilling]));
    }
    return save;
}

bool dlgSetup::ValidateCmsPage()
{
    if (!CheckRequiredText(txtCMS[Cms::InstitutionNo], QStringLiteral("이용기관번호")))
        return false;
    const QString id = txtCMS[Cms::InstitutionNo]->text().trimmed();
    if (id.size() != 10 || !id.startsWith(QLatin1String("99"))) {
        MsgBox(QStringLiteral("이용기관코드 인증 : 신규 개통된 이용기관 식별번호가 아닙니다. 확인하여 주십시오."),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("CMS-자동이체"));
        return false;
    }
    const char *const names[6] = {"수납은행코드", "수납계좌번호", "출금수수료", "불능수수료", "건당출금한도", "월간출금한도"};
    for (int i = Cms::BankCode; i <= Cms::MonthlyLimit; ++i)
        if (!CheckRequiredText(txtCMS[size_t(i)], u8(names[i - Cms::BankCode])))
            return false;
    const QString ini = ProgramPath(kIniFile);
    if (QFileInfo::exists(ini)) {
        if (!txtCMS[Cms::ProgramPath]->text().trimmed().isEmpty())
            WriteIniValue(kCmsSection, QStringLiteral("CMSPro"), txtCMS[Cms::ProgramPath]->text(), ini);
        if (!txtCMS[Cms::WorkFolder]->text().trimmed().isEmpty())
            WriteIniValue(kCmsSection, QStringLiteral("gredicms"), txtCMS[Cms::WorkFolder]->text(), ini);
    }
    return true;
}

bool dlgSetup::save(bool closeAfter)
{
    for (int i : {Box::RegNo, Box::Company, Box::Representative})
        if (!CheckRequiredText(txtUpdate[size_t(i)], noBlanks(LblCaption[size_t(i)])))
            return false;
    if (!CanUpdate(kScreen))
        return false;
    if (!txtCMS[Cms::InstitutionNo]->text().trimmed().isEmpty() && !ValidateCmsPage())
        return false;
    SettingsSave values;
    try {
        values = collect();
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
    for (SetupValue &v : values.setup) {
        const auto opened = m_opened.constFind(v.column);
        if (!v.secret && opened != m_opened.constEnd() && v.value == opened->second)
            v.value = opened->first.isNull() ? QVariant() : opened->first;
    }

    if (!DbOpen())
        DbOpen();
    SetBusyCursor(-1, this);
    bool inserted = false;
    // Setup, the charges and the transfer row together or not at all.
    const bool ok = DbRun([&](DbSession &s) { inserted = SaveSettings(s, values); });
    DbClose();
    SetBusyCursor(0, this);
    if (!ok)
        return false; // reported; the dialog keeps what the user typed
    boolNewSetup = inserted;
    // What was typed into a secret box is stored now; the box empties again.
    const std::array<QLineEdit *, 3> secrets{txtUpdate[Box::FtpPassword], txtUpdateTax[Tax::Password],
                                             txtUpdateTax[Tax::LinkKey]};
    for (size_t i = 0; i < secrets.size(); ++i) {
        if (!secrets[i]->text().trimmed().isEmpty())
            m_storedSecret[i] = true;
        secrets[i]->clear();
        secrets[i]->setPlaceholderText(m_storedSecret[i] ? u8("(저장됨 - 변경할 때만 입력)") : QString());
    }

    LoadSetup();
    const QString verb = boolNewSetup ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(QStringLiteral("정상적으로 환경설정을 ") + verb + QStringLiteral(" 하였습니다."), MsgIcon::Information,
           MsgButtons::OK, QStringLiteral("환경설정 ") + verb + QStringLiteral("완료"));
    if (closeAfter)
        accept();
    return true;
}

// ---------------------------------------------------------------- actions

void dlgSetup::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == Func::Save)
        save(true);
    else if (index == Func::Close)
        reject();
}

void dlgSetup::BtnFTPServer_Click()
{
    if (BusyFlag)
        return;
    for (int i = Box::FtpAddress; i <= Box::FtpPort; ++i) {
        // A stored password counts: its box stays empty on purpose.
        if (i == Box::FtpPassword && m_storedSecret[FtpPassword]
            && txtUpdate[Box::FtpPassword]->text().trimmed().isEmpty())
            continue;
        if (!CheckRequiredText(txtUpdate[size_t(i)],
                               noBlanks(LblTitle[size_t(i - Box::FtpAddress + FtpTitle::Address)])))
            return;
    }
    // What is typed is tried; nothing is saved before 저장.
    const QString password = txtUpdate[Box::FtpPassword]->text();
    const FtpSettings typed{txtUpdate[Box::FtpAddress]->text().trimmed(), txtUpdate[Box::FtpPort]->text().trimmed(),
                            txtUpdate[Box::FtpUser]->text().trimmed(),
                            password.trimmed().isEmpty() && m_storedSecret[FtpPassword] ? GetFtpPassword() : password,
                            ChkPassive->isChecked()};
    SetBusyCursor(-1, this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ftp = std::make_unique<FtpClient>();
    const bool connected = FtpConnect(*m_ftp, typed);
    FtpDisconnect(*m_ftp);
    m_ftp.reset();
    QApplication::restoreOverrideCursor();
    LblFTPStatus->setText(connected ? QStringLiteral("연결되었습니다.!!!") : QStringLiteral("연결되지 않았습니다.!!!"));
    LblFTPStatus->setStyleSheet(connected ? QStringLiteral("QLabel { color: rgb(0, 0, 255); }")
                                          : QStringLiteral("QLabel { color: rgb(255, 0, 0); }"));
    SetBusyCursor(0, this);
}

void dlgSetup::BtnE_Tax_Click()
{
    if (!BusyFlag)
        RunWebPage(taxServiceAddress() + kSignUpPath);
}

void dlgSetup::BtnE_Tax_Install_Click()
{
    // The service's installer is a Windows program: its web page stands in.
    if (!BusyFlag)
        RunWebPage(taxServiceAddress());
}

void dlgSetup::BtnCMS_Click(int index)
{
    const QString prompt = index == CmsFolder::Program ? QStringLiteral("CMSPRO가 설치된 폴더를 선택하여 주십시오.")
                                      : QStringLiteral("CMS업무 폴더를 선택하여 주십시오.");
    txtCMS[size_t(index == CmsFolder::Program ? Cms::ProgramPath : Cms::WorkFolder)]->setText(
        BrowseForFolder(this, prompt, QString()));
}

void dlgSetup::BtnReport_Click(int index)
{
    if (BusyFlag)
        return;
    const QString target = ProgramPath(kStampFile);
    if (index == StampImage::Remove) {
        DoEvents();
        if (QFileInfo::exists(target) && !QFile::remove(target)) {
            DbShowError(DbError{RunErr::NoSuchMember, QStringLiteral("파일을 지울 수 없습니다 : ") + target, {}});
            return;
        }
        DoEvents();
        PicRptimg->clear();
        Label10->show();
        return;
    }
    const QString chosen =
        chooseFile(this, QStringLiteral("도장이미지 선택"), QStringLiteral("이미지파일 (*.bmp *.jpg)")).trimmed();
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    QPixmap picture;
    if (!picture.load(chosen)) {
        DbShowError(DbError{RunErr::TypeMismatch, QStringLiteral("그림 파일이 아닙니다 : ") + chosen, {}});
        return;
    }
    // The chosen file stays where the user keeps it: a copy goes to Reports.
    if (QFileInfo(chosen).canonicalFilePath() != QFileInfo(target).canonicalFilePath()) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        if ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::copy(chosen, target)) {
            DbShowError(DbError{RunErr::NoSuchMember, QStringLiteral("파일을 복사할 수 없습니다 : ") + target, {}});
            return;
        }
    }
    PicRptimg->setPixmap(picture);
    Label10->hide();
    MsgBox(QStringLiteral("도장이미지 설정이 완료 되었습니다."), MsgIcon::Information, MsgButtons::OK,
           QStringLiteral("도장이미지 선택"));
}

void dlgSetup::BtnReportsrh_Click()
{
    if (BusyFlag)
        return;
    const QString chosen =
        chooseFile(this, QStringLiteral("출력물(엑셀)파일 선택"), QStringLiteral("엑셀파일 (*.xls *.xlsx)")).trimmed();
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile())
        txtReportFilePath->setText(QFileInfo(chosen).absoluteFilePath());
}

void dlgSetup::BtnSerchJuSo_Click()
{
    if (!BusyFlag)
        ShowAddressSearch(5, 6, 7, txtUpdate[Box::BusinessType]);
}

void dlgSetup::ShowAddressSearch(int zipIndex, int addressIndex, int detailIndex, QWidget *nextControl)
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    if (QPointer<dlgSerchAddress> picker = qobject_cast<dlgSerchAddress *>(registry.load(kAddressPicker))) {
        const int result = picker->DoModal();
        if (result == 0 && picker && picker->spAddress->MaxRows() > 0) {
            txtUpdate[size_t(zipIndex)]->setText(picker->LBL_ZIPCODE->text());
            txtUpdate[size_t(addressIndex)]->setText(picker->txtAddress->text());
            txtUpdate[size_t(detailIndex)]->setText(picker->txtLastAddress->text());
            nextControl->setFocus();
        } else if (result != 0) {
            nextControl->setFocus();
        }
    }
    unsetCursor();
    registry.unload(kAddressPicker);
}

void dlgSetup::ChkSMS_Click(int index)
{
    if (BusyFlag)
        return;
    QPlainTextEdit *box = txtUpdateSMSTitle[size_t(index)];
    const bool on = ChkSMS[size_t(index)]->isChecked();
    const QColor back = on ? QColor(Qt::white) : kLockedGrey;
    box->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: %1; }").arg(back.name()));
    PLSMSTitle[size_t(index)]->setStyleSheet(QStringLiteral("QFrame { background-color: %1; }").arg(back.name()));
    box->setReadOnly(!on);
    if (on)
        box->setFocus();
}
