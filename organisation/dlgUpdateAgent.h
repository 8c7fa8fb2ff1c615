#pragma once

#include "CalendarPanel.h" // PlMonthView
#include "AgentEditDialog.h"

#include <array>
#include <utility>
#include <vector>

class QCalendarWidget;
class QDate;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
struct ParentBoxes;

// Creates (pboolAdd true) or edits one sales channel. pFrm "Serch" refreshes
// the channel picker after a save, empty the channel list; either is
// forgotten when the dialog closes. txtUpdate holds the fields (Box; coded
// ones the name as text, the code in their "Tag" property), txtRemark is
// Box::Remark.
class dlgUpdateAgent : public AgentEditDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // txtUpdate and PLtxtBack: the fields; Owner… are the representative's.
    struct Box {
        enum : int {
            Number = 0, Name = 1, RegNo = 2, Kind = 3, Area = 4, StartDate = 5, Phone = 6, Mobile = 7, Fax = 8,
            Zip = 9, Address = 10, Detail = 11, Email = 12, SalesGroup = 13, BranchOffice = 14, Branch = 15,
            Manager = 16, Owner = 17, OwnerBirth = 18, OwnerPhone = 19, OwnerMobile = 20, OwnerZip = 21,
            OwnerAddress = 22, OwnerDetail = 23, OwnerEmail = 24, Bank = 25, Depositor = 26, Account = 27,
            DepositorBirth = 28, PayDay = 29, PayMemo = 30, Remark = 31
        };
    };
    // BtnSelect and BtnCancel: the pickers.
    struct Pick {
        enum : int { Kind = 0, Area = 1, Manager = 2, Bank = 3, PayDay = 4, Parent = 5 };
    };
    // BtnSerchJuSo: the channel's and the representative's address search.
    struct AddressSearch {
        enum : int { Channel = 0, Owner = 1 };
    };
    // BtnSMS: the channel's and the representative's mobile number.
    struct Sms {
        enum : int { Channel = 0, Owner = 1 };
    };
    // ChkStrSame: the fields copied from the main fields.
    struct Same {
        enum : int { OwnerBirth = 0, OwnerAddress = 1, Depositor = 2, DepositorBirth = 3 };
    };
    // BtnTabControl and TabPage: the upper pages.
    struct Page {
        enum : int { Owner = 0, Affiliation = 1, Payment = 2 };
    };
    // BtnTabControl1: the lower list's pages.
    struct LowerTab {
        enum : int { Channels = 0, Staff = 1, Contracts = 2 };
    };

    explicit dlgUpdateAgent(QWidget *parent = nullptr);

    // Loads the channel and its lower list; false (reported) when it could
    // not be read, and the caller then does not show the dialog.
    bool Sp_GetAgent(const QString &nAgentCd);
    void BtnTabControl_Click(int index);
    void BtnTabControl1_Click(int index);
    // A level chosen in CbLevel: the parent boxes follow it.
    void CbLevel_Click();
    void BtnSelect_Click(int index);
    void BtnCancel_Click(int index);
    void ChkStrSame_Click(int index);
    void BtnDt_Click();
    // The calendar's date into field 5 (a click or Enter on a date).
    void MonthView_DateClick(const QDate &date);

    // The selected level's number (1 지사, 2 지점, 3 대리점).
    int Level() const;
    // The chosen lower page, as the tag of BtnTabControl1(0) holds it.
    int SubTab() const;

    std::array<QLineEdit *, 31> txtUpdate{};
    std::array<QFrame *, 31> PLtxtBack{};
    QPlainTextEdit *txtRemark = nullptr;
    QComboBox *CbStatus = nullptr;
    QComboBox *CbLevel = nullptr;
    std::array<QLabel *, 2> LblRegDt{};
    std::array<QWidget *, 3> TabPage{};
    std::array<QPushButton *, 3> BtnTabControl{};
    std::array<QPushButton *, 3> BtnTabControl1{};
    std::array<QPushButton *, 6> BtnSelect{};
    std::array<QPushButton *, 6> BtnCancel{};
    std::array<QPushButton *, 2> BtnSerchJuSo{};
    QPushButton *BtnDt = nullptr;
    QPushButton *BtnDtCan = nullptr;
    CalendarPanel *PlMonthView = nullptr;
    QCalendarWidget *MonthView = nullptr; // the panel's
    std::array<QPushButton *, 2> btnMonthView{};
    std::array<QCheckBox *, 4> ChkStrSame{};
    std::array<QPushButton *, 2> BtnSMS{};
    SpreadGrid *fpSpread = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};

private:
    void buildLayout();
    void connectControls();
    void connectBox(int index);
    void enterIn(int index);
    void SetSubSpreadTitle();
    void Sp_ShowAgentSubList();
    void save() override;
    bool Sp_SaveAgent();
    void ShowBasicCodeSelect(const QString &aType, int index, QWidget *next);
    void ShowAdminSearch();
    void ShowAgentSearch();
    ParentBoxes parentBoxes() const;
    void setParentBoxes(const ParentBoxes &boxes);
    void setCoded(int index, const QString &text, const QString &tag);

    std::vector<std::pair<int, long>> m_columnBacks; // column, colour number
};
