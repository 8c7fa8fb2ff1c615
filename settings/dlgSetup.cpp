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
        lblSetupDt[i] = new QLabel(i == 0 ? u8("※ 등록일시 : ") : u8("※ 수정일시 : "), this);
        lblSetupDt[i]->setStyleSheet(QStringLiteral("QLabel { color: rgb(128, 0, 0); }"));
        stamps->addWidget(lblSetupDt[i]);
    }
    foot->addLayout(stamps);
    foot->addStretch();
    BtnFunc[0] = MakeLookupButton(QStringLiteral("저장(F2)"), this);
    BtnFunc[1] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    foot->addWidget(BtnFunc[0]);
    foot->addWidget(BtnFunc[1]);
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
    CbRentType[9]->addItems(lengths);
    setPosition(CbRentType[9], 7);
    QStringList rates;
    for (int n = 0; n <= 100; ++n)
        rates << QString::number(n);
    CbRentType[10]->addItems(rates);
    setPosition(CbRentType[10], 0);
    for (int n = 0; n <= 20; ++n) {
        cbCMS[1]->addItem(QString::number(n));
        cbCMS[0]->addItem(QString::number(n) + u8("일"));
    }
    cbCMS[2]->addItems(items({"--- 통장기재방식 ---", "1. 금융결제원 방식", "2. 효성노틸러스방식"}));
    cbCMS[3]->addItems(items({"--- 통장기재방식 ---", "기재내용 8자리", "청구월+기재내용", "이용월+기재내용",
                              "회차3자리+기재내용", "회차2자리+기재내용", "기재내용+청구월", "기재내용+이용월",
                              "기재내용+회차3자리", "기재내용+회차2자리"}));
    cbCMS[4]->addItems(items({"--- 통장기재방식 ---", "전액출금", "140원 기준", "1000원 기준", "2000원 기준",
                              "3000원 기준", "4000원 기준", "5000원 기준"}));
    cbCMS[5]->addItems(items({"--- 요금청구방식 ---", "후불제", "당월제", "선불제"}));
    cbCMS[6]->addItems(items({"-연체청구방식-", "개별청구", "합산청구"}));
    setPosition(cbCMS[1], 14);
    setPosition(cbCMS[0], 1);
    for (int i = 2; i <= 6; ++i)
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
    CbRentType[4]->addItem(u8("  --  초기 대여시  --"), kHeadingItemData);
    CbRentType[6]->addItem(u8("  --  몇회 이용후  --"), kHeadingItemData);
}

// ---------------------------------------------------------------- wiring

void dlgSetup::connectControls()
{
    for (int i : {0, 1})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1_NodeClick(item); });
    connect(BtnFTPServer, &QPushButton::clicked, this, &dlgSetup::BtnFTPServer_Click);
    connect(BtnE_Tax, &QPushButton::clicked, this, &dlgSetup::BtnE_Tax_Click);
    connect(BtnE_Tax_Install, &QPushButton::clicked, this, &dlgSetup::BtnE_Tax_Install_Click);
    connect(BtnReportsrh, &QPushButton::clicked, this, &dlgSetup::BtnReportsrh_Click);
    connect(BtnSerchJuSo, &QPushButton::clicked, this, &dlgSetup::BtnSerchJuSo_Click);
    for (int i : {0, 1}) {
        connect(BtnCMS[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnCMS_Click(i); });
        connect(BtnReport[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnReport_Click(i); });
    }
    for (int i = 0; i < 8; ++i)
        connect(ChkSMS[size_t(i)], &QCheckBox::clicked, this, [this, i] { ChkSMS_Click(i); });

    // Enter in the rental lists moves on; in the surcharge list it saves.
    for (int i = 1; i < int(CbRentType.size()); ++i) {
        OnKeyPress(CbRentType[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter || BusyFlag)
                return;
            keyAscii = 0;
            if (i == 10) {
                BtnFunc_Click(0);
                return;
            }
            QWidget *next = i == 11 ? CbRentType[12]
                            : i == 12 ? CbRentType[1]
                            : i == 14 ? static_cast<QWidget *>(BtnFunc[0])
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

    for (int i = 0; i < 26; ++i) {
        if (i == 21)
            continue;
        QLineEdit *box = txtUpdate[size_t(i)];
        apply(box, update[i], PLtxtBack[size_t(i)]);
        OnKeyPress(box, [this, i, numeric = update[i].numeric, filtered](int &keyAscii) {
            if (!filtered(keyAscii, numeric))
                return;
            keyAscii = 0;
            if (i == 5)
                BtnSerchJuSo_Click();
            else if (i == 14 || i == 20)
                BtnFunc_Click(0);
            else if (i == 25)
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
            if (i == 6) {
                BtnE_Tax_Click();
                return;
            }
            int key = KeyAscii::Enter;
            enterKey(key, txtUpdateTax[size_t(i + 1)]);
        });
    }
    // Amounts take the digits their columns hold: UsePoint is an INTEGER, the
    // transfer limits and the charges BIGINT.
    InstallAmountBox(txtUpdate[14], 9);
    InstallAmountBox(txtCMS[5], kAmountDigits);
    InstallAmountBox(txtCMS[6], kAmountDigits);
    for (int i = 0; i < 10; ++i) {
        apply(txtCMS[size_t(i)], cms[i], PLtxtCMS[size_t(i)]);
        OnKeyPress(txtCMS[size_t(i)], [this, i, numeric = cms[i].numeric, filtered](int &keyAscii) {
            if (!filtered(keyAscii, numeric))
                return;
            keyAscii = 0;
            int key = KeyAscii::Enter;
            if (i == 6)
                MoveFocusOnEnter(key, cbCMS[1]);
            else if (i == 7)
                MoveFocusOnEnter(key, cbCMS[4]);
            else if (i == 9)
                MoveFocusOnEnter(key, BtnFunc[0]);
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
                BtnFunc_Click(0);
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
            if (i == 6) {
                BtnFunc_Click(0);
                return;
            }
            int key = KeyAscii::Enter;
            if (i == 7)
                MoveFocusOnEnter(key, BtnFunc[0]);
            else
                enterKey(key, txtUpdateSMSTitle[size_t(i + 1)]);
        });
    }
    // Item captions: 2 goes to 10, 10 to 3, 3 to 11, 11 to 4; 9 to the save button.
    const int goodNext[12] = {1, 2, 10, 11, 5, 6, 7, 8, 9, -1, 3, 4};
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
                MoveFocusOnEnter(key, BtnFunc[0]);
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
            BtnFunc_Click(key == Qt::Key_F2 ? 0 : 1);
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
                 {"ACCOUNT", PLACCOUNT, txtUpdate[15]},
                 {"REPORTIMG", PLREPORTIMG, nullptr},
                 {"SETUP", PLRENT, nullptr},
                 {"ETCAMT", PLETCAMT, txtUpdateEtcTitle[0]},
                 {"FtpServer", PLFtpServer, txtUpdate[22]},
                 {"SMSAUTO", PLSMSAUTO, txtUpdateSMSTitle[0]},
                 {"ETAX", PLETAX, txtUpdateTax[0]},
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
        txtCMS[8]->setText(ReadIniValue(kCmsSection, QStringLiteral("CMSPro"), ini).trimmed());
        txtCMS[9]->setText(ReadIniValue(kCmsSection, QStringLiteral("gredicms"), ini).trimmed());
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
    for (int i = 0; i < 21; ++i)
        txtUpdate[size_t(i)]->setText(text(QString::fromLatin1(companyColumns[i])));
    txtServerPath->setText(text(QStringLiteral("TAX_RATE")));

    // A NULL or odd stored value keeps the opening value of its control.
    const auto position = [&value](QComboBox *combo, const char *column, int fallback, int offset = 0) {
        const std::optional<qint64> n = StoredNumber(value(QString::fromLatin1(column)));
        const qint64 p = n ? *n - offset : -1;
        combo->setCurrentIndex(p >= 0 && p < combo->count() ? int(p) : fallback);
    };
    position(CbRentType[1], "StpType1", 1);
    position(CbRentType[2], "StpType2", 1);
    position(CbRentType[3], "StpType3", 0);
    position(CbRentType[5], "StpType5", 0);
    position(CbRentType[7], "StpType7", 0);
    position(CbRentType[8], "StpType8", 1);
    position(CbRentType[11], "StpType9", 0);
    position(CbRentType[12], "StpType10", 0);
    position(CbRentType[13], "ProgramType", 0);
    position(CbRentType[14], "AmtUp", 0);
    position(CbRentType[9], "AutoOrderLen", 7, 7);
    position(CbRentType[10], "OverRate", 0);
    ChkAutoOrderNo->setChecked(StoredFlag(value(QStringLiteral("AutoOrderNo")), true));

    txtUpdate[22]->setText(text(QStringLiteral("RFTP_HOST")));
    txtUpdate[23]->setText(text(QStringLiteral("RFTP_USER")));
    txtUpdate[25]->setText(text(QStringLiteral("RFTP_PORT")));
    ChkPassive->setChecked(StoredFlag(value(QStringLiteral("RFTP_PASSIVE")), false));
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        ChkSMS[size_t(i)]->setChecked(StoredFlag(value(QStringLiteral("SMS_Auto") + n), false));
        const QString msg = text(QStringLiteral("SMS_Msg") + n);
        txtUpdateSMSTitle[size_t(i)]->setPlainText(msg.isEmpty() ? u8(kSmsDefaults[i]) : msg);
    }
    const char *const taxColumns[7] = {"T_Domain", "T_ID", "T_PWD", "T_KEY", "T_man", "T_Tel", "T_Email"};
    for (int i = 0; i < 7; ++i)
        if (i != 2 && i != 3)
            txtUpdateTax[size_t(i)]->setText(text(QString::fromLatin1(taxColumns[i])));

    // Secrets stay in the database: the boxes start empty and say whether a
    // value is kept.
    const std::array<std::pair<QLineEdit *, const char *>, 3> secrets{
        {{txtUpdate[24], "RFTP_PASS"}, {txtUpdateTax[2], "T_PWD"}, {txtUpdateTax[3], "T_KEY"}}};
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
    lblSetupDt[0]->setText(u8("※ 등록일시 : ") + regDt);
    lblSetupDt[1]->setText(u8("※ 수정일시 : ") + updateDt);

    const QString grade4 = StoredNumber(value(QStringLiteral("StpType4"))) ? text(QStringLiteral("StpType4")) : QString();
    const QString grade6 = StoredNumber(value(QStringLiteral("StpType6"))) ? text(QStringLiteral("StpType6")) : QString();
    FillBasicCodeCombo(CbRentType[4], QStringLiteral("15"), grade4, u8("  --  초기 대여시  --"), QStringLiteral("0"));
    FillBasicCodeCombo(CbRentType[6], QStringLiteral("15"), grade6, u8("  --  몇회 이용후  --"), QStringLiteral("0"));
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
    txtCMS[0]->setText(text("CMSID"));
    txtCMS[1]->setText(text("CMSBankCd"));
    txtCMS[2]->setText(text("CMSAccountNo"));
    txtCMS[3]->setText(text("OutSusu"));
    txtCMS[4]->setText(text("QrySusu"));
    txtCMS[5]->setText(StoredAmount(r.Value(QStringLiteral("MaxPerCnt"))));
    txtCMS[6]->setText(StoredAmount(r.Value(QStringLiteral("MaxPerMonth"))));
    txtCMS[7]->setText(text("WriteExp"));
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
    for (int i = 0; i < 14; ++i)
        add(QString::fromLatin1(company[i]), text(txtUpdate[size_t(i)]));
    add(QStringLiteral("UsePoint"), SetupAmount(txtUpdate[14]->text()));
    const char *const accounts[6] = {"BankNm1", "Despoiter1", "AccountNo1", "BankNm2", "Despoiter2", "AccountNo2"};
    for (int i = 0; i < 6; ++i)
        add(QString::fromLatin1(accounts[i]), text(txtUpdate[size_t(15 + i)]));
    for (int i = 0; i < 12; ++i)
        add(QStringLiteral("GoodEtc") + QString::number(i + 1), text(txtGoodNm[size_t(i)]), true);
    add(QStringLiteral("StpType1"), position(CbRentType[1]));
    add(QStringLiteral("StpType2"), position(CbRentType[2]));
    add(QStringLiteral("StpType3"), position(CbRentType[3]));
    add(QStringLiteral("StpType4"), code(CbRentType[4]));
    add(QStringLiteral("StpType5"), barePosition(CbRentType[5]));
    add(QStringLiteral("StpType6"), code(CbRentType[6]));
    add(QStringLiteral("StpType7"), position(CbRentType[7]));
    add(QStringLiteral("StpType8"), position(CbRentType[8]));
    add(QStringLiteral("StpType9"), position(CbRentType[11]));
    add(QStringLiteral("StpType10"), position(CbRentType[12]));
    add(QStringLiteral("ProgramType"), position(CbRentType[13]), true);
    add(QStringLiteral("AmtUp"), barePosition(CbRentType[14]), true);
    add(QStringLiteral("RFTP_HOST"), text(txtUpdate[22]));
    add(QStringLiteral("RFTP_USER"), text(txtUpdate[23]));
    add(QStringLiteral("RFTP_PASS"), text(txtUpdate[24]), false, true);
    const QString port = txtUpdate[25]->text().trimmed();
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
    add(QStringLiteral("AutoOrderLen"), entryNumber(CbRentType[9]));
    add(QStringLiteral("OverRate"), entryNumber(CbRentType[10]), true);
    const char *const tax[7] = {"T_Domain", "T_ID", "T_PWD", "T_KEY", "T_man", "T_Tel", "T_Email"};
    for (int i = 0; i < 7; ++i)
        add(QString::fromLatin1(tax[i]), text(txtUpdateTax[size_t(i)]), false, i == 2 || i == 3);
    QString plans;
    for (const QCheckBox *box : Check1)
        plans += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    add(QStringLiteral("RentAmt"), plans, true);
    add(QStringLiteral("OrderView"), OptOrderView[0]->isChecked() ? 0 : OptOrderView[1]->isChecked() ? 1 : 2, true);
    add(QStringLiteral("TopBarcode"), flag(ChkBarCode), true);
    add(QStringLiteral("TAX_RATE"), SetupText(txtServerPath->text()));

    for (int i = 0; i < kOtherChargeCount; ++i)
        save.charges[size_t(i)] = OtherCharge{txtUpdateEtcTitle[size_t(i)]->text(),
                                              SetupAmount(txtUpdateEtcAmt[size_t(i)]->text())};

    if (!txtCMS[0]->text().trimmed().isEmpty()) {
        auto &c = save.cms;
        c.emplace_back(QStringLiteral("CMSID"), text(txtCMS[0]));
        c.emplace_back(QStringLiteral("CMSBankCd"), text(txtCMS[1]));
        c.emplace_back(QStringLiteral("CMSAccountNo"), text(txtCMS[2]));
        c.emplace_back(QStringLiteral("OutSusu"), SetupAmount(txtCMS[3]->text()));
        c.emplace_back(QStringLiteral("QrySusu"), SetupAmount(txtCMS[4]->text()));
        c.emplace_back(QStringLiteral("MaxPerCnt"), SetupAmount(txtCMS[5]->text()));
        c.emplace_back(QStringLiteral("MaxPerMonth"), SetupAmount(txtCMS[6]->text()));
        c.emplace_back(QStringLiteral("WriteExp"), text(txtCMS[7]));
        c.emplace_back(QStringLiteral("InDay"), barePosition(cbCMS[0]));
        c.emplace_back(QStringLiteral("CustNoLen"), barePosition(cbCMS[1]));
        c.emplace_back(QStringLiteral("SendType"), position(cbCMS[2]));
        c.emplace_back(QStringLiteral("WriteType"), position(cbCMS[3]));
        c.emplace_back(QStringLiteral("SplitType"), position(cbCMS[4]));
        c.emplace_back(QStringLiteral("OutReqType"), position(cbCMS[5]));
        c.emplace_back(QStringLiteral("ReqDelayType"), position(cbCMS[6]));
    }
    return save;
}

bool dlgSetup::ValidateCmsPage()
{
    if (!CheckRequiredText(txtCMS[0], QStringLiteral("이용기관번호")))
        return false;
    const QString id = txtCMS[0]->text().trimmed();
    if (id.size() != 10 || !id.startsWith(QLatin1String("99"))) {
        MsgBox(QStringLiteral("이용기관코드 인증 : 신규 개통된 이용기관 식별번호가 아닙니다. 확인하여 주십시오."),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("CMS-자동이체"));
        return false;
    }
    const char *const names[6] = {"수납은행코드", "수납계좌번호", "출금수수료", "불능수수료", "건당출금한도", "월간출금한도"};
    for (int i = 1; i <= 6; ++i)
        if (!CheckRequiredText(txtCMS[size_t(i)], u8(names[i - 1])))
            return false;
    const QString ini = ProgramPath(kIniFile);
    if (QFileInfo::exists(ini)) {
        if (!txtCMS[8]->text().trimmed().isEmpty())
            WriteIniValue(kCmsSection, QStringLiteral("CMSPro"), txtCMS[8]->text(), ini);
        if (!txtCMS[9]->text().trimmed().isEmpty())
            WriteIniValue(kCmsSection, QStringLiteral("gredicms"), txtCMS[9]->text(), ini);
    }
    return true;
}

bool dlgSetup::save(bool closeAfter)
{
    for (int i = 0; i < 3; ++i)
        if (!CheckRequiredText(txtUpdate[size_t(i)], noBlanks(LblCaption[size_t(i)])))
            return false;
    if (!CanUpdate(kScreen))
        return false;
    if (!txtCMS[0]->text().trimmed().isEmpty() && !ValidateCmsPage())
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
    const std::array<QLineEdit *, 3> secrets{txtUpdate[24], txtUpdateTax[2], txtUpdateTax[3]};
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
    if (index == 0)
        save(true);
    else if (index == 1)
        reject();
}

void dlgSetup::BtnFTPServer_Click()
{
    if (BusyFlag)
        return;
    for (int i = 22; i <= 25; ++i) {
        // A stored password counts: its box stays empty on purpose.
        if (i == 24 && m_storedSecret[FtpPassword] && txtUpdate[24]->text().trimmed().isEmpty())
            continue;
        if (!CheckRequiredText(txtUpdate[size_t(i)], noBlanks(LblTitle[size_t(i - 21)])))
            return;
    }
    // What is typed is tried; nothing is saved before 저장.
    const QString password = txtUpdate[24]->text();
    const FtpSettings typed{txtUpdate[22]->text().trimmed(), txtUpdate[25]->text().trimmed(),
                            txtUpdate[23]->text().trimmed(),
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
    const QString prompt = index == 0 ? QStringLiteral("CMSPRO가 설치된 폴더를 선택하여 주십시오.")
                                      : QStringLiteral("CMS업무 폴더를 선택하여 주십시오.");
    txtCMS[size_t(index == 0 ? 8 : 9)]->setText(BrowseForFolder(this, prompt, QString()));
}

void dlgSetup::BtnReport_Click(int index)
{
    if (BusyFlag)
        return;
    const QString target = ProgramPath(kStampFile);
    if (index == 1) {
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
        ShowAddressSearch(5, 6, 7, txtUpdate[8]);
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
