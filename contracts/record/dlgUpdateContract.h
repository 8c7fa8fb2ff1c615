#pragma once

#include "ContractProcedures.h"
#include "RecordDialog.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class SpreadGrid;

inline const QString kContractDialog = QStringLiteral("dlgUpdateContract");

// Creates (pboolAdd true) or edits one contract or intake. txtUpdate indexes
// are the fields of the form (Box). Codes lie in the "Tag" of their boxes:
// the join route's, CUSTID in the customer name's, the car model id in the car
// class's, the apartment's, AdminID in the manager's, HeadID and the channel
// ids in the sales group's, the branch office's and the branch's. The status
// code lies in the "Tag" of OPT_STATUS[Status::Consultation]; the save sends
// it, not the option shown.
class dlgUpdateContract : public RecordDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // txtUpdate and PLtxtBack: the fields.
    struct Box {
        enum : int {
            Number = 0, ContractDate = 1, JoinRoute = 2, Start = 3, End = 4, CustomerName = 5, Mobile = 6,
            CarClass = 7, CarModel = 8, Plate = 9, Apartment = 10, Building = 11, Unit = 12, Location = 13,
            Manager = 14, BaseFee = 15, Discount = 16, Total = 17, Requests = 18, SalesGroup = 19,
            BranchOffice = 20, Branch = 21, Memo = 22
        };
    };
    // LblTitle: the captions the code reads or changes.
    struct Title {
        enum : int { Number = 0, Requests = 9, ContractDate = 18, Status = 19 };
    };
    // BTN_BS_SELECT and BTN_BS_CANCEL: the pickers.
    struct Pick {
        enum : int { JoinRoute = 0, Customer = 1, Apartment = 2, Car = 3, Manager = 4, SalesGroup = 5 };
    };
    // BTN_DT_SELECT and BTN_DT_CANCEL: the calendars.
    struct DatePick {
        enum : int { ContractDate = 0, Start = 1, End = 2 };
    };
    // Cb_SIDO: the address levels.
    struct Level {
        enum : int { Province = 0, District = 1, Neighbourhood = 2 };
    };
    // CbWash: the wash cycles.
    struct Wash {
        enum : int { Outside = 0, Inside = 1 };
    };
    // Outchk and INchk: the wash days of each cycle.
    struct Weekday {
        enum : int { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };
    };
    // OPT_STATUS: the statuses that have an option.
    struct Status {
        enum : int { Consultation = 0, Contract = 1, Ended = 2, Cancelled = 3 };
    };
    // BtnTabControl: the fields page and the four history tabs.
    struct Tab {
        enum : int { Fields = 0, Washes = 1, Payments = 2, Progress = 3, Changes = 4 };
    };
    // BtnPAY_FUNC: the history page's actions (the row's own action, delete,
    // Excel, add).
    struct HistoryAction {
        enum : int { Open = 0, Delete = 1, Excel = 2, Add = 3 };
    };
    // LblTitle_SUB: the two summary captions of the history page.
    struct Summary {
        enum : int { First = 0, Second = 1 };
    };
    // fpSpread, the history grid: the row's hidden contract and sequence
    // number, the tab's columns from First (a wash's date, a payment's date
    // after its month, a wash's state).
    struct HistoryCol {
        enum : int {
            Contract = 1, Seq = 2, First = 3, WashDate = 3, PaidState = 3, PaidDate = 4, NoteFile = 5, WashState = 6,
            PayMethod = 6, PaidAmount = 7
        };
    };
    // txtSummary: each summary caption's two boxes.
    struct SummaryBox {
        enum : int { First = 0, FirstDetail = 1, Second = 2, SecondDetail = 3 };
    };

    explicit dlgUpdateContract(QWidget *parent = nullptr);

    // Shows the dialog modally; 0 when it closes.
    int DoModal();
    // Loads the contract and shows the dialog modally; a busy program or a
    // blank id does nothing, and a contract that is not found is reported and
    // not shown.
    void Sp_GetContract(const QString &ContractID);

    void BTN_BS_SELECT_Click(int index);
    void BTN_BS_CANCEL_Click(int index);
    void BTN_DT_SELECT_Click(int index);
    void BTN_DT_CANCEL_Click(int index);
    void OPT_STATUS_Click(int index);
    void BtnTabControl_Click(int index);
    // Reloads one history tab (0 washes, 1 payments, 2 progress notes, 3
    // changes) of the contract on show; nothing for an unsaved contract.
    Q_INVOKABLE void Sp_ShowReportList(int nTab);
    // The history page's actions for the tab on show (tag of BtnPAY_FUNC[0]).
    void BtnPAY_FUNC_Click(int index);
    // A double-click in the history grid: 세차처리 or 입금수정 on the active row.
    void fpSpread_DblClick();
    // Turns a running contract into the entry of its renewal; the old
    // contract is ended by the save that inserts the new one.
    void BtnRE_CONTRACT_Click();
    // Opens the list of one address level (what its drop-down does).
    void Cb_SIDO_DropDown(int index);

    std::array<QWidget *, 23> txtUpdate{};
    std::array<QFrame *, 23> PLtxtBack{};
    std::array<QLabel *, 20> LblTitle{}; // only the Title entries are made
    std::array<QRadioButton *, 4> OPT_STATUS{};
    QLabel *LblStatusStop = nullptr; // shows " 중지" for status "4", which has no option
    std::array<QComboBox *, 3> Cb_SIDO{};
    std::array<QComboBox *, 2> CbWash{};
    std::array<QCheckBox *, 7> Outchk{};
    std::array<QCheckBox *, 7> INchk{};
    std::array<QPushButton *, 6> BTN_BS_SELECT{};
    std::array<QPushButton *, 6> BTN_BS_CANCEL{};
    std::array<QPushButton *, 3> BTN_DT_SELECT{};
    std::array<QPushButton *, 3> BTN_DT_CANCEL{};
    QPushButton *BTN_SMS = nullptr;
    QPushButton *BtnRE_CONTRACT = nullptr;
    std::array<QPushButton *, 5> BtnTabControl{};
    QStackedWidget *TabPage = nullptr;
    SpreadGrid *fpSpread = nullptr;
    std::array<QLabel *, 2> LblTitle_SUB{};
    std::array<QLineEdit *, 4> txtSummary{}; // txtUpdate(97) to txtUpdate(100)
    std::array<QPushButton *, 4> BtnPAY_FUNC{};

    // The contract that a renewal will end when it is saved ("" otherwise).
    const QString &RenewedContract() const { return m_renewedFrom; }

    // The status code the save sends.
    QString StatusCode() const;
    // What a save writes for an address level: the list's text once the list
    // is filled, else the stored value the loading kept.
    QVariant AddressValue(int level) const;

protected:
    void SaveRecord() override;
    // Closing also shows an error left pending.
    void CloseRecord() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    // The sections of the window: the contract fields, the wash page and the history page.
    void buildContractFields(QVBoxLayout *root);
    void buildWashPage();
    void buildHistoryPage();
    QLabel *title(const char *text);
    void connectControls();
    void Form_Load();
    QWidget *box(int i) const { return txtUpdate[size_t(i)]; }
    QWidget *makeBox(int i, bool multiLine = false);
    void onEnter(int i);
    void CalcTotalAmount();
    void showStatus(const QString &code);
    void clearAddressBelow(int level);
    // Opens the empty row below the date of tag to the calendar's height (all closed for -1).
    void makeRoomForCalendar(int tag);
    bool checkFields();
    bool saveContractAndCustomer();
    // What the save writes, from the boxes as the user left them.
    ContractSave valuesToSave() const;
    // Runs the picker named in the registry; row is the chosen active row
    // (0 after a cancel, -1 after a choice on an empty list).
    void ShowCustomerSearch();
    void loadPickedCustomer();
    // The customer fields as the boxes hold them (codes from the tags), and
    // as they were loaded: a save sends a stored customer only the changes.
    QStringList customerShown() const;
    void keepCustomerShown();
    void ShowCarSearch();
    void ShowAdminSearch();
    void ShowAgentSearch();
    bool channelRefused(bool select);
    void SetTabSpreadTitle(SpreadGrid *grid, const QString &tab);
    void enableHistoryActions();
    void openPaymentDialog(bool add, const QString &id, int seq);
    void openWashDialog(bool add, const QString &id, int seq);
    void deleteHistoryRow(int tab);
    QString activeCell(int col) const;

    QGridLayout *m_fieldGrid = nullptr;
    // The empty grid row below each calendar's date (DatePick), where the calendar lies.
    std::array<int, 3> m_calendarRoom{};
    bool m_presetDone = false;
    QString m_renewedFrom;
    QStringList m_customerShown;
    // The customer's ROW_VERSION when its fields were loaded; Null for none.
    QVariant m_customerVersion;
};
