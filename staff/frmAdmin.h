#pragma once

#include "ListScreen.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
struct StaffListSearch;

// The staff list: every matching staff member at once (no pages), the six
// staff counters of the whole table, the staff editor for new and changed
// records and the rights matrix of the chosen person.
class frmAdmin : public ListScreen {
    Q_OBJECT
public:
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Department = 0, Position = 1 };
    };
    // BtnFunc above the shared ones.
    struct Button {
        enum : int { Rights = 6, Sms = 7, Mail = 8 };
    };
    // BtnAgentSerch: pick the narrowing channel, clear it.
    struct ChannelButton {
        enum : int { Search = 0, Clear = 1 };
    };
    // fpSpread: the columns the list reads (the rest as it lays them).
    struct Col {
        enum : int { Number = 1, Name = 3, BirthDate = 4, UseType = 6, Approve = 7, Mobile = 9, Mail = 13,
                     UseTypeCode = 17, ApproveCode = 18 };
    };
    // lblCnt: the counters of all, each kind of user, working and retired staff.
    struct Count {
        enum : int { All = 0, Managers = 1, Users = 2, Handlers = 3, Working = 4, Retired = 5 };
    };

    explicit frmAdmin(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    // The search bar as the list query reads it.
    StaffListSearch Search() const;
    QVariantList QueryArguments() override;
    void BtnFunc_Click(int index) override;

    QComboBox *CbAdminUse = nullptr;
    QLabel *PlAgent = nullptr; // caption the chosen group or channel, "Tag" property its id
    std::array<QPushButton *, 2> BtnAgentSerch{};

protected:
    void SetSpreadTitle() override;
    void FillSpread(const Recordset &page) override;
    void OpenNewDialog() override;
    void OpenEditDialog(const QString &key) override;
    void OtherButton_Click(int index) override;
    // The logged-in user's own record is not deleted.
    bool DeleteRecord(const QString &key) override;

private:
    void ShowAgentSearch();
    void ClearAgent();
};
