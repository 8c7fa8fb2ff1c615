#pragma once

#include "RecordDialog.h"

#include <QVariant>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// Creates (pboolAdd true) or edits one customer. txtUpdate indexes are the
// fields of the form (Box); the codes of the customer type, the apartment and
// the car class (car model id) lie in their boxes' "Tag". The upper pages'
// boxes (LoginId to Manager) are not saved; the home-page password echoes "*"
// and is never stored.
class dlgUpdateCustomer : public ContactRecordDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // txtUpdate and PLtxtBack: the fields.
    struct Box {
        enum : int {
            Number = 0, Name = 1, CustomerType = 4, Phone = 5, Mobile = 6, Apartment = 7, Building = 8, Unit = 9,
            CarClass = 10, CarName = 11, Plate = 12, Zip = 13, Address = 14, Detail = 15, Email = 16, Remark = 17,
            PointsUsed = 18, LoginId = 19, Password = 20, JoinRoute = 21, Birthday = 22, Anniversary = 23,
            BilledCount = 24, BilledAmount = 25, PaidCount = 26, PaidAmount = 27, UnpaidCount = 28,
            UnpaidAmount = 29, SalesGroup = 30, BranchOffice = 31, Branch = 32, Manager = 33
        };
    };
    // BtnSelect and BtnCancel: the pickers.
    struct Pick {
        enum : int { CustomerType = 0, JoinRoute = 1, Manager = 2, SalesGroup = 5, Apartment = 6, Car = 7 };
    };
    // BtnRentDt and BtnRentDtCancel: the calendars.
    struct DatePick {
        enum : int { Birthday = 0, Anniversary = 1 };
    };
    // ChkService: what the customer receives.
    struct Service {
        enum : int { Sms = 0, Email = 1, Points = 2 };
    };
    // BtnTabControl: the upper pages.
    struct Page {
        enum : int { Billing = 0, Channel = 1, MoreInfo = 2 };
    };
    // BtnTabControl1: the lower tabs.
    struct LowerTab {
        enum : int { Contacts = 0, Contracts = 1, Payments = 2 };
    };

    explicit dlgUpdateCustomer(QWidget *parent = nullptr);

    // Loads the customer and shows the dialog modally; a customer that is
    // not found is reported and the dialog is not shown.
    void Sp_GetCustomer(const QString &nCustCd);
    void BtnTabControl_Click(int index);
    void BtnTabControl1_Click(int index);

    QLabel *PlRentKey = nullptr;
    std::array<QWidget *, 34> txtUpdate{};
    std::array<QFrame *, 34> PLtxtBack{};
    QLineEdit *txtPoint = nullptr; // field 170
    QComboBox *CbStatus = nullptr;
    QComboBox *CbCorpType = nullptr;
    QComboBox *CbTaxType = nullptr;
    std::array<QPushButton *, 8> BtnSelect{};
    std::array<QPushButton *, 8> BtnCancel{};
    std::array<QPushButton *, 2> BtnRentDt{};
    std::array<QPushButton *, 2> BtnRentDtCancel{};
    QPushButton *BtnSerchJuSo = nullptr;
    QPushButton *BtnSMS = nullptr;
    std::array<QPushButton *, 3> BtnTabControl{};
    QStackedWidget *TabPage = nullptr;
    std::array<QCheckBox *, 3> ChkService{};
    std::array<QPushButton *, 3> BtnTabControl1{};

protected:
    void SaveRecord() override;
    // Closing also shows an error left pending.
    void CloseRecord() override;

private:
    void buildLayout();
    // The sections of the window, as buildLayout places them.
    void buildRecordSection(QVBoxLayout *left);
    void buildUpperPages(QVBoxLayout *right);
    QWidget *buildBillingPage();
    QWidget *buildChannelPage();
    QWidget *buildMoreInfoPage();
    void buildLowerSection(QVBoxLayout *root);
    QLabel *fieldTitle(const char *text);
    void connectControls();
    void Form_Load();
    QWidget *box(int i) const { return txtUpdate[size_t(i)]; }
    QWidget *makeBox(int i, bool multiLine = false);
    void onEnter(int i);
    bool Sp_SaveCustomer();
    void ShowAgentSearch();
    void ShowAdminSearch();
    void ShowCarSearch();
    void clearField(int button);

    // What the loaded record held where the form cannot show it (a kind or
    // state no item has, the service flags Null): sent back unless changed.
    QString m_storedKind, m_storedStatus;
    std::array<QVariant, 2> m_storedService{};
};
