/*
 * Implements the settings dialog. A tree of page names sits on the left, page panels share one
 * grid cell on the right, and save and close buttons sit below with the row's registration and
 * change times. Construction builds every page, fills the lists, connects controls and installs
 * input rules with BusyFlag set, so handlers stay quiet meanwhile. exec calls LoadSettings, which
 * fills each page from the Setup row and records how each value looked once shown. save then
 * validates and collects every page, writes unchanged values back in their stored form, and stores
 * everything through SaveSettings in one transaction.
 */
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
const QString kSignUpPath = QStringLiteral("/login/links/make/bill");
const QColor kLockedGrey{247, 247, 247};

// A function-local static shared by every dialog; SetFileChooser replaces it, and while it is
// empty chooseFile uses the standard Qt open dialog.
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
    // index is a CbRentType position, and selected is the item made current after filling.
    int index;
    QStringList items;
    int selected;
};

void setPosition(QComboBox *combo, int position)
{
    combo->setCurrentIndex(position);
}

// Spaces are removed, so a spaced caption such as "연 락 처" becomes "연락처" for the required-field
// message.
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
    // Handlers check BusyFlag, so setting it to -1 mutes signals raised while widgets are built
    // and filled; the previous value is restored afterwards.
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
    // Each tree node carries its page key in Qt::UserRole; TreeView1_NodeClick matches that key
    // against its own table.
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
    // No node starts selected; buildPages leaves PLSetup as the visible page.
    TreeView1->setCurrentItem(nullptr);
    TreeView1->clearSelection();
    body->addWidget(TreeView1);

    auto *area = new QWidget(this);
    buildPages(area);
    body->addWidget(area, 1);
    root->addLayout(body, 1);

    auto *foot = new QHBoxLayout;
    auto *stamps = new QVBoxLayout;
    // lblSetupDt has one label per Stamp value; Registered gets the registration caption and the
    // other the change caption.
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
    // The box and its frame go to the same index in txtUpdate and PLtxtBack; the frame is returned
    // for layout.
    txtUpdate[size_t(index)] = lineBox(parent);
    PLtxtBack[size_t(index)] = framed(txtUpdate[size_t(index)], parent);
    return PLtxtBack[size_t(index)];
}

// One file a page (Setup*Page.cpp); the pages share one place in the dialog.
void dlgSetup::buildPages(QWidget *area)
{
    // Every panel is placed in cell (0, 0) of this grid, and visibility decides which one shows.
    auto *stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);

    // Each builder creates its panel and assigns the PL* member, so these calls must run before
    // the panels array below reads them.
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
        // Only PLSetup starts visible.
        panel->setVisible(panel == PLSetup);
    }
    ChkAutoOrderNo->setChecked(true);
}

void dlgSetup::fillLists()
{
    QStringList lengths;
    // The list holds lengths 7..20, so position 7 selects "14".
    for (int n = 7; n <= 20; ++n)
        lengths << QString::number(n);
    CbRentType[Rent::OrderNoLength]->addItems(lengths);
    setPosition(CbRentType[Rent::OrderNoLength], 7);
    QStringList rates;
    // The list holds rates 0..100, and position 0 selects "0".
    for (int n = 0; n <= 100; ++n)
        rates << QString::number(n);
    CbRentType[Rent::LateSurcharge]->addItems(rates);
    setPosition(CbRentType[Rent::LateSurcharge], 0);
    // Both lists get 21 items for 0..20; position 14 then selects "14" and position 1 selects
    // "1일".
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
    // Each entry fills one CbRentType list and selects a position; for example, index 8 starts on
    // its second item, the first after the heading.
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
        // OnKeyPress passes the key by reference; zeroing it consumes the Enter.
        OnKeyPress(CbRentType[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter || BusyFlag)
                return;
            keyAscii = 0;
            if (i == Rent::LateSurcharge) {
                BtnFunc_Click(Func::Save);
                return;
            }
            // Rental type goes to contract period, contract period goes back to the birth date
            // list, and rounding unit goes to the save button; every other list goes to the next
            // index.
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
    // Filters go on every child that exists now, so widgets created later do not get them.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Moves focus, selects the next box's text, and zeroes the key so that the same Enter is not
// handled again.
void dlgSetup::enterKey(int &keyAscii, QWidget *next)
{
    MoveFocusOnEnter(keyAscii, next);
    SelectAllText(next);
    keyAscii = 0;
}

void dlgSetup::enterTo(QWidget *next)
{
    int key = KeyAscii::Enter;
    enterKey(key, next);
}

// Moves focus without selecting text, for targets such as buttons.
void dlgSetup::focusTo(QWidget *next)
{
    int key = KeyAscii::Enter;
    MoveFocusOnEnter(key, next);
}

void dlgSetup::onEnter(QWidget *box, bool digitsOnly, std::function<void()> action)
{
    OnKeyPress(box, [digitsOnly, action = std::move(action)](int &keyAscii) {
        // With digitsOnly, every key other than Enter passes through FilterNumericKey first.
        if (digitsOnly && keyAscii != KeyAscii::Enter)
            FilterNumericKey(keyAscii);
        if (keyAscii != KeyAscii::Enter)
            return;
        keyAscii = 0;
        action();
    });
}

void dlgSetup::installRule(QLineEdit *box, QFrame *panel, const InputRule &rule)
{
    if (rule.format != InputRule::Plain) {
        // The signal is textEdited, which fires on user edits only, so setText during loading does
        // not reformat; BusyFlag covers the rest.
        connect(box, &QLineEdit::textEdited, this, [box, format = rule.format] {
            if (BusyFlag)
                return;
            if (format == InputRule::BusinessNo)
                ApplyInputMask(box, QStringLiteral("3"));
            else
                FormatPhoneNoText(box);
        });
    }
    // A byte count of 0 installs no limit.
    if (rule.bytes > 0)
        InstallByteLimit(box, rule.bytes);
    InstallFocusColour(box, panel);
}

void dlgSetup::installRules(std::initializer_list<std::pair<int, InputRule>> rules, QLineEdit *const *boxes,
                            QFrame *const *panels, const std::function<void(int)> &enter)
{
    for (const auto &[index, rule] : rules) {
        const int i = index;
        // The rule's index is used in both boxes and panels, so it must be in range for both
        // arrays.
        installRule(boxes[i], panels[i], rule);
        // The callback receives the box index, so one lambda can route Enter for every box of a
        // page.
        onEnter(boxes[i], rule.digitsOnly, [enter, i] { enter(i); });
    }
}

// Each page's rules live beside its layout (Setup*Page.cpp).
void dlgSetup::installInputRules()
{
    installCompanyRules();
    installAccountRules();
    installFtpRules();
    installTaxInvoiceRules();
    installCmsRules();
    installOtherChargesRules();
    installSmsRules();
    installCaptionsRules();
    installServerRules();
    installReportRules();
}

bool dlgSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        // w->window() == this limits the keys to widgets of this dialog. Returning true stops F2
        // and Esc from reaching the control or QDialog's own Esc handling.
        if (w && w->window() == this && (key == Qt::Key_F2 || key == Qt::Key_Escape)) {
            BtnFunc_Click(key == Qt::Key_F2 ? Func::Save : Func::Close);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void dlgSetup::TreeView1_NodeClick(QTreeWidgetItem *node)
{
    // A click is ignored while BusyFlag is set or when no item is given.
    if (BusyFlag || !node)
        return;
    // All fourteen panels are hidden first, and then the one whose key matches is shown; a key
    // with no entry leaves every panel hidden.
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
    // A failed open is tried once more before the read.
    if (!DbOpen())
        DbOpen();
    Sp_ShowSetup();
    DbClose();
    // The stamp picture comes from a file under the program folder, not from the database.
    showStamp();
    SetBusyCursor(0, this);
    return true;
}

int dlgSetup::exec()
{
    // Without the read right, the dialog closes and returns Rejected without being shown.
    if (!LoadSettings()) {
        close();
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void dlgSetup::Sp_ShowSetup()
{
    // BusyFlag -1 keeps handlers quiet while pages fill; both the early return and the end reset
    // it to 0.
    BusyFlag = -1;
    if (!DbOpenRecordset(QStringLiteral("SELECT * FROM Setup"))) {
        BusyFlag = 0;
        return;
    }
    // m_opened maps each Setup column to a pair: the stored value, then the value collect() makes
    // from the box as loaded.
    m_opened.clear();
    Recordset row = DbRecordset;
    if (row.RecordCount() > 0) {
        row.MoveFirst();
        loadSetupRow(row);
    }
    // The charges and the transfer row are read only while the connection is still open.
    if (DbIsOpen())
        loadOtherChargesPage();
    if (DbIsOpen())
        loadCmsPage();
    loadCmsFolders();
    // Collecting right after loading shows how each stored value looks after a round trip through
    // its box. save compares against that second value and, when equal, writes back the first, so
    // a field left alone keeps its stored form.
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

// Each page loads its own columns (Setup*Page.cpp).
void dlgSetup::loadSetupRow(const Recordset &row)
{
    loadCompanyPage(row);
    loadAccountPage(row);
    loadServerPage(row);
    loadFtpPage(row);
    loadSmsPage(row);
    loadTaxInvoicePage(row);
    loadCaptionsPage(row);
    loadRentFeePage(row);
    loadDevicePage(row);
    lblSetupDt[Stamp::Registered]->setText(u8("※ 등록일시 : ") + storedText(row, "RegDt"));
    lblSetupDt[Stamp::Changed]->setText(u8("※ 수정일시 : ") + storedText(row, "UpdateDt"));
    loadRentPage(row); // last: it reads the grades' basic codes
}

void dlgSetup::showSecret(int secret, QLineEdit *box)
{
    box->clear();
    // Secret boxes always start empty; the placeholder only tells whether a value is stored.
    box->setPlaceholderText(m_storedSecret[size_t(secret)] ? u8("(저장됨 - 변경할 때만 입력)") : QString());
}

void dlgSetup::loadSecret(int secret, QLineEdit *box, const Recordset &row, const char *column)
{
    // Only whether the stored text is empty is kept; the value never reaches the box.
    m_storedSecret[size_t(secret)] = !storedText(row, column).isEmpty();
    showSecret(secret, box);
}

void dlgSetup::showStamp()
{
    const QString path = ProgramPath(kStampFile);
    QPixmap picture;
    // The picture shows only when the path is a regular file and loads as an image; otherwise the
    // placeholder label shows.
    if (QFileInfo(path).isFile() && picture.load(path)) {
        PicRptimg->setPixmap(picture);
        Label10->hide();
    } else {
        PicRptimg->clear();
        Label10->show();
    }
}

// ---------------------------------------------------------------- saving

// Each page adds its own columns (Setup*Page.cpp); a value the save refuses
// throws, the business page's first.
SettingsSave dlgSetup::collect() const
{
    SettingsSave save;
    collectCompanyPage(save.setup);
    collectAccountPage(save.setup);
    collectCaptionsPage(save.setup);
    collectRentPage(save.setup);
    collectFtpPage(save.setup);
    collectSmsPage(save.setup);
    collectTaxInvoicePage(save.setup);
    collectRentFeePage(save.setup);
    collectDevicePage(save.setup);
    collectServerPage(save.setup);
    // Charges and the transfer row go into their own parts of SettingsSave, not into the Setup
    // column list.
    collectOtherChargesPage(save);
    collectCmsPage(save);
    return save;
}

bool dlgSetup::save(bool closeAfter)
{
    // Registration number, company and representative are required; the first blank one stops the
    // save, named by its caption without spaces.
    for (int i : {Box::RegNo, Box::Company, Box::Representative})
        if (!CheckRequiredText(txtUpdate[size_t(i)], noBlanks(LblCaption[size_t(i)])))
            return false;
    if (!CanUpdate(kScreen))
        return false;
    // The transfer page is validated only when an institution number is entered.
    if (!txtCMS[Cms::InstitutionNo]->text().trimmed().isEmpty() && !ValidateCmsPage())
        return false;
    SettingsSave values;
    try {
        values = collect();
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
    // A value equal to what its box showed on opening is replaced by the stored value, with NULL
    // kept as NULL. Secrets are excluded because their boxes load empty.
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
    const std::pair<int, QLineEdit *> secrets[] = {{Secret::FtpPassword, txtUpdate[Box::FtpPassword]},
                                                   {Secret::TaxPassword, txtUpdateTax[Tax::Password]},
                                                   {Secret::TaxKey, txtUpdateTax[Tax::LinkKey]}};
    // A non-empty box means a new secret was just stored. Either way, showSecret clears the box
    // and sets its placeholder.
    for (const auto &[secret, box] : secrets) {
        if (!box->text().trimmed().isEmpty())
            m_storedSecret[size_t(secret)] = true;
        showSecret(secret, box);
    }

    LoadSetup();
    // boolNewSetup picks the message: 등록 after the first insert, 수정 otherwise.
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
    // Each box from FtpAddress to FtpPort is checked against the title at the same offset from
    // FtpTitle::Address; for example, FtpAddress+2 uses FtpTitle::Address+2.
    for (int i = Box::FtpAddress; i <= Box::FtpPort; ++i) {
        // A stored password counts: its box stays empty on purpose.
        if (i == Box::FtpPassword && m_storedSecret[Secret::FtpPassword]
            && txtUpdate[Box::FtpPassword]->text().trimmed().isEmpty())
            continue;
        if (!CheckRequiredText(txtUpdate[size_t(i)],
                               noBlanks(LblTitle[size_t(i - Box::FtpAddress + FtpTitle::Address)])))
            return;
    }
    // What is typed is tried; nothing is saved before 저장.
    const QString password = txtUpdate[Box::FtpPassword]->text();
    // An empty password box with a stored password uses GetFtpPassword, so the test works without
    // retyping it.
    const FtpSettings typed{txtUpdate[Box::FtpAddress]->text().trimmed(), txtUpdate[Box::FtpPort]->text().trimmed(),
                            txtUpdate[Box::FtpUser]->text().trimmed(),
                            password.trimmed().isEmpty() && m_storedSecret[Secret::FtpPassword] ? GetFtpPassword() : password,
                            ChkPassive->isChecked()};
    SetBusyCursor(-1, this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The client exists only for this test: it connects, disconnects and is released before the
    // result is shown.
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
    // The index picks both the prompt and the box: Program fills Cms::ProgramPath, and any other
    // index fills Cms::WorkFolder.
    txtCMS[size_t(index == CmsFolder::Program ? Cms::ProgramPath : Cms::WorkFolder)]->setText(
        BrowseForFolder(this, prompt, QString()));
}

void dlgSetup::BtnReport_Click(int index)
{
    if (BusyFlag)
        return;
    const QString target = ProgramPath(kStampFile);
    // Remove deletes Sign.jpg under the program folder and clears the picture; a missing file is
    // not reported.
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
    // A cancelled dialog, or a path that is not a file, changes nothing.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    QPixmap picture;
    // The image is loaded before copying, so only a readable picture replaces the stored file.
    if (!picture.load(chosen)) {
        DbShowError(DbError{RunErr::TypeMismatch, QStringLiteral("그림 파일이 아닙니다 : ") + chosen, {}});
        return;
    }
    // The chosen file stays where the user keeps it: a copy goes to Reports.
    if (QFileInfo(chosen).canonicalFilePath() != QFileInfo(target).canonicalFilePath()) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so an existing target is removed first.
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
    // The path is stored in absolute form.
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
    // The QPointer turns null if the picker is destroyed during DoModal, which the later checks
    // rely on.
    if (QPointer<dlgSerchAddress> picker = qobject_cast<dlgSerchAddress *>(registry.load(kAddressPicker))) {
        const int result = picker->DoModal();
        // Result 0 with at least one row copies the chosen address and moves focus. A non-zero
        // result only moves focus, and 0 with no rows leaves focus where it is.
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
    // The picker is unloaded whether or not it was loaded.
    registry.unload(kAddressPicker);
}

void dlgSetup::ChkSMS_Click(int index)
{
    if (BusyFlag)
        return;
    QPlainTextEdit *box = txtUpdateSMSTitle[size_t(index)];
    const bool on = ChkSMS[size_t(index)]->isChecked();
    // When checked, the box turns white and editable and takes focus; when unchecked, box and
    // frame turn light grey and the box becomes read-only.
    const QColor back = on ? QColor(Qt::white) : kLockedGrey;
    box->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: %1; }").arg(back.name()));
    PLSMSTitle[size_t(index)]->setStyleSheet(QStringLiteral("QFrame { background-color: %1; }").arg(back.name()));
    box->setReadOnly(!on);
    if (on)
        box->setFocus();
}
