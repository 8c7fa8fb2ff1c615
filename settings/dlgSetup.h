#pragma once

#include <QHash>
#include <QVariant>
#include <QDialog>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class FtpClient;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
struct SettingsSave;
struct SetupValue;
class Recordset;

// The settings dialog: the Setup row, the six other charges, the file server,
// the electronic tax invoice account and the automatic bank transfer, on
// pages chosen in a tree (nine pages have no node and keep the rental
// edition's fields, loaded and saved all the same).
// Passwords and the link key are never shown: their boxes start empty and an
// empty box keeps the stored value.
class dlgSetup : public QDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // txtUpdate and PLtxtBack: the company page (Company to UsePoint), the
    // deposit accounts and the file server; there is no element 21.
    struct Box {
        enum : int {
            RegNo = 0, Company = 1, Representative = 2, CorporateNo = 3, Birth = 4, Zip = 5, Address = 6,
            Detail = 7, BusinessType = 8, BusinessItem = 9, MainPhone = 10, Fax = 11, HomePage = 12, Email = 13,
            UsePoint = 14, Bank1 = 15, Holder1 = 16, Account1 = 17, Bank2 = 18, Holder2 = 19, Account2 = 20,
            FtpAddress = 22, FtpUser = 23, FtpPassword = 24, FtpPort = 25
        };
    };
    // txtUpdateTax and PLtxTax: the electronic tax invoice account.
    struct Tax {
        enum : int { Address = 0, User = 1, Password = 2, LinkKey = 3, Contact = 4, Phone = 5, Email = 6 };
    };
    // txtCMS and PLtxtCMS: the automatic transfer's boxes.
    struct Cms {
        enum : int {
            InstitutionNo = 0, BankCode = 1, AccountNo = 2, WithdrawalFee = 3, FailureFee = 4, LimitPerCharge = 5,
            MonthlyLimit = 6, PassbookText = 7, ProgramPath = 8, WorkFolder = 9
        };
    };
    // cbCMS: the automatic transfer's lists.
    struct CmsList {
        enum : int {
            PaidDay = 0, NumberScheme = 1, SenderType = 2, PassbookFormat = 3, PartialWithdrawal = 4,
            BillingTiming = 5, ArrearsBilling = 6
        };
    };
    // BtnCMS: the choosers of the CMSPRO path and the work folder.
    struct CmsFolder {
        enum : int { Program = 0, Work = 1 };
    };
    // CbRentType: the rental program's lists; there is no element 0.
    struct Rent {
        enum : int {
            BirthRequired = 1, PhoneRequired = 2, DateFormat = 3, FirstGrade = 4, VisitsForGrade = 5,
            GradeAfterVisits = 6, GuarantorRequired = 7, Delivery = 8, OrderNoLength = 9, LateSurcharge = 10,
            RentalType = 11, ContractPeriod = 12, Industry = 13, RoundingUnit = 14
        };
    };
    // txtGoodNm and PLtxtGoodNm: the captions of item and rental fields.
    struct Caption {
        enum : int {
            Colour = 0, Unit = 1, Guarantor = 2, GuarantorPhone = 3, DeliveryCompany = 4, WaybillNo = 5,
            ReturnField1 = 6, ReturnField2 = 7, ContractField1 = 8, ContractField2 = 9, GuarantorBirth = 10,
            GuarantorMobile = 11
        };
    };
    // ChkSMS and txtUpdateSMSTitle: the automatic messages.
    struct Sms {
        enum : int {
            SignUp = 0, Withdrawal = 1, Booking = 2, RentalDone = 3, RentalDateChanged = 4, ReturnDateChanged = 5,
            GoodsChanged = 6, RentalCancelled = 7
        };
    };
    // Check1: the rental fee plans; the first two and the last are named.
    struct FeePlan {
        enum : int { SixHours = 0, TenHours = 1, ThirtySixMonths = 19, Count = 20 };
    };
    // OptOrderView: what the booked items show.
    struct OrderView {
        enum : int { SizeColour = 0, BarcodeSerial = 1, BarcodeFees = 2 };
    };
    // BtnReport: the stamp image's buttons.
    struct StampImage {
        enum : int { Find = 0, Remove = 1 };
    };
    // CbPrint: the printers.
    struct Printer {
        enum : int { Barcode = 0, Receipt = 1 };
    };
    // LblTitle: the file server's captions; there is no element 0.
    struct FtpTitle {
        enum : int { Address = 1, User = 2, Password = 3, Port = 4 };
    };
    // BtnFunc: 저장(F2) and 닫기(E).
    struct Func {
        enum : int { Save = 0, Close = 1 };
    };
    // lblSetupDt: the registration and change stamps.
    struct Stamp {
        enum : int { Registered = 0, Changed = 1 };
    };

    explicit dlgSetup(QWidget *parent = nullptr);
    ~dlgSetup() override;

    // Tests the read right of the settings screen, then loads every page from
    // the database. False (nothing loaded) without the right.
    bool LoadSettings();
    // Runs LoadSettings, then the dialog modally; Rejected without the right.
    int exec() override;

    void TreeView1_NodeClick(QTreeWidgetItem *node);
    void BtnFunc_Click(int index); // Func
    void BtnFTPServer_Click();
    void BtnE_Tax_Click();
    void BtnE_Tax_Install_Click();
    void BtnCMS_Click(int index);
    void BtnReport_Click(int index);
    void BtnReportsrh_Click();
    void BtnSerchJuSo_Click();
    void ChkSMS_Click(int index);

    // True when the last save inserted the Setup row.
    bool boolNewSetup = false;

    // Replaces the open-file dialog (tests): (owner, title, filter) -> path.
    using FileChooser = std::function<QString(QWidget *, const QString &, const QString &)>;
    static void SetFileChooser(FileChooser chooser);

    QTreeWidget *TreeView1 = nullptr;
    // Page panels.
    QFrame *PLSetup = nullptr, *PLServer = nullptr, *PLACCOUNT = nullptr, *PLREPORTIMG = nullptr,
           *PLRENT = nullptr, *PLETCAMT = nullptr, *PLFtpServer = nullptr, *PLSMSAUTO = nullptr,
           *PLETAX = nullptr, *PLBARCODE = nullptr, *PLCMS = nullptr, *PLIPHONE = nullptr, *PLRENTAMT = nullptr,
           *PLUSEUSE = nullptr;

    std::array<QLineEdit *, 26> txtUpdate{}; // no element 21
    std::array<QFrame *, 26> PLtxtBack{};
    std::array<QLabel *, 3> LblCaption{}; // the captions of RegNo, Company and Representative
    std::array<QLabel *, 5> LblTitle{};
    QLineEdit *txtServerPath = nullptr;
    QLineEdit *txtReportFilePath = nullptr;
    QPushButton *BtnReportsrh = nullptr;
    QLabel *PicRptimg = nullptr;
    QLabel *Label10 = nullptr;
    std::array<QPushButton *, 2> BtnReport{};
    std::array<QComboBox *, 15> CbRentType{}; // no element 0
    QCheckBox *ChkAutoOrderNo = nullptr;
    QCheckBox *ChkRentAmt = nullptr;
    QCheckBox *ChkPassive = nullptr;
    QCheckBox *ChkBarCode = nullptr;
    std::array<QCheckBox *, 8> ChkSMS{};
    std::array<QPlainTextEdit *, 8> txtUpdateSMSTitle{};
    std::array<QFrame *, 8> PLSMSTitle{};
    std::array<QLineEdit *, 6> txtUpdateEtcTitle{};
    std::array<QLineEdit *, 6> txtUpdateEtcAmt{};
    std::array<QFrame *, 6> PLEtcTitle{};
    std::array<QFrame *, 6> PLtEtcAmt{};
    std::array<QLineEdit *, 7> txtUpdateTax{};
    std::array<QFrame *, 7> PLtxTax{};
    std::array<QLineEdit *, 10> txtCMS{};
    std::array<QFrame *, 10> PLtxtCMS{};
    std::array<QComboBox *, 7> cbCMS{};
    std::array<QPushButton *, 2> BtnCMS{};
    std::array<QLineEdit *, 12> txtGoodNm{};
    std::array<QFrame *, 12> PLtxtGoodNm{};
    std::array<QRadioButton *, 3> OptOrderView{};
    std::array<QCheckBox *, FeePlan::Count> Check1{};
    std::array<QComboBox *, 2> CbPrint{};
    QPushButton *BtnSerchJuSo = nullptr;
    QPushButton *BtnFTPServer = nullptr;
    QLabel *LblFTPStatus = nullptr;
    QPushButton *BtnE_Tax = nullptr;
    QPushButton *BtnE_Tax_Install = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};
    std::array<QLabel *, 2> lblSetupDt{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildPages(QWidget *area);
    // The pages, one file each (SetupCompanyPage.cpp …).
    void buildCompanyPage(QWidget *area);
    void buildServerPage(QWidget *area);
    void buildAccountPage(QWidget *area);
    void buildReportPage(QWidget *area);
    void buildRentPage(QWidget *area);
    void buildOtherChargesPage(QWidget *area);
    void buildFtpPage(QWidget *area);
    void buildSmsPage(QWidget *area);
    void buildTaxInvoicePage(QWidget *area);
    void buildDevicePage(QWidget *area);
    void buildCmsPage(QWidget *area);
    void buildMobilePage(QWidget *area);
    void buildRentFeePage(QWidget *area);
    void buildCaptionsPage(QWidget *area);
    // txtUpdate[index] in its framed panel.
    QFrame *textBox(int index, QWidget *parent);
    void connectControls();
    // What a text box accepts: at most bytes (CP949; 0 for no limit), digits
    // only, and a layout applied as the user types.
    struct InputRule {
        enum Format : char { Plain, BusinessNo, Phone };
        int bytes = 0;
        bool digitsOnly = false;
        Format format = Plain;
    };
    void installRule(QLineEdit *box, QFrame *panel, const InputRule &rule);
    // Each rule on its box of boxes (in its panel of panels); Enter in a box
    // runs enter with the box's index.
    void installRules(std::initializer_list<std::pair<int, InputRule>> rules, QLineEdit *const *boxes,
                      QFrame *const *panels, const std::function<void(int)> &enter);
    // Enter in box runs action (other keys pass; only digits when digitsOnly).
    void onEnter(QWidget *box, bool digitsOnly, std::function<void()> action);
    // Enter moves to next and selects its text.
    void enterTo(QWidget *next);
    // Enter moves to next.
    void focusTo(QWidget *next);
    void installInputRules();
    // The pages' rules, each beside its page's layout.
    void installCompanyRules();
    void installAccountRules();
    void installFtpRules();
    void installTaxInvoiceRules();
    void installCmsRules();
    void installOtherChargesRules();
    void installSmsRules();
    void installCaptionsRules();
    void installServerRules();
    void installReportRules();
    void fillLists();
    void Sp_ShowSetup();
    void loadSetupRow(const Recordset &row);
    void showStamp();
    // Save without closing (the connection test); true when Setup was written.
    bool save(bool closeAfter);
    bool ValidateCmsPage();
    SettingsSave collect() const;
    // The pages' loading and their share of the save, each beside its page's
    // layout: the Setup row's columns, the other charges, the transfer row.
    void loadCompanyPage(const Recordset &row);
    void loadAccountPage(const Recordset &row);
    void loadServerPage(const Recordset &row);
    void loadRentPage(const Recordset &row);
    void loadFtpPage(const Recordset &row);
    void loadSmsPage(const Recordset &row);
    void loadTaxInvoicePage(const Recordset &row);
    void loadCaptionsPage(const Recordset &row);
    void loadRentFeePage(const Recordset &row);
    void loadDevicePage(const Recordset &row);
    void loadOtherChargesPage();
    void loadCmsPage();
    void loadCmsFolders();
    void collectCompanyPage(std::vector<SetupValue> &save) const;
    void collectAccountPage(std::vector<SetupValue> &save) const;
    void collectServerPage(std::vector<SetupValue> &save) const;
    void collectRentPage(std::vector<SetupValue> &save) const;
    void collectFtpPage(std::vector<SetupValue> &save) const;
    void collectSmsPage(std::vector<SetupValue> &save) const;
    void collectTaxInvoicePage(std::vector<SetupValue> &save) const;
    void collectCaptionsPage(std::vector<SetupValue> &save) const;
    void collectRentFeePage(std::vector<SetupValue> &save) const;
    void collectDevicePage(std::vector<SetupValue> &save) const;
    void collectOtherChargesPage(SettingsSave &save) const;
    void collectCmsPage(SettingsSave &save) const;
    // m_storedSecret: the secrets whose boxes start empty.
    struct Secret {
        enum : int { FtpPassword = 0, TaxPassword = 1, TaxKey = 2 };
    };
    // Empties the box and says whether a value is kept.
    void showSecret(int secret, QLineEdit *box);
    void loadSecret(int secret, QLineEdit *box, const Recordset &row, const char *column);
    void ShowAddressSearch(int zipIndex, int addressIndex, int detailIndex, QWidget *nextControl);
    void enterKey(int &keyAscii, QWidget *next);

    std::array<bool, 3> m_storedSecret{}; // RFTP_PASS, T_PWD, T_KEY are stored
    // Each Setup column as stored and as the form first showed it (a NULL
    // shows the control's opening value): a save sends back what is stored
    // wherever the form still shows that.
    QHash<QString, std::pair<QVariant, QVariant>> m_opened;
    std::unique_ptr<FtpClient> m_ftp;
};
