#pragma once

#include "ListScreen.h"

#include <array>

class QLineEdit;
class QPushButton;
struct AgentListFilter;

// The paged sales channel list: one text field, a date range, status, kind,
// area and manager combos, level tabs and a sales group or channel picked in
// the page bar, which narrows the list to it. Opens dlgUpdateAgent.
class frmAgent : public ListScreen {
    Q_OBJECT
public:
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Status = 0, Kind = 1, Area = 2, Manager = 3 };
    };
    // BtnFunc above the shared ones.
    struct Button {
        enum : int { Sms = 6, Mail = 7 };
    };
    // BtnAgentSerch: pick the narrowing group or channel, clear it.
    struct ChannelButton {
        enum : int { Search = 0, Clear = 1 };
    };
    // fpSpread: the columns the list reads (the rest as it lays them).
    struct Col {
        enum : int { Number = 1, Office = 4, Name = 6, Mobile = 13, Mail = 16, DepositorBirth = 20, Spare = 28 };
    };
    // lblCnt: all, registered today, operating, closed, then per level.
    struct Count {
        enum : int { All = 0, Today = 1, Operating = 2, Closed = 3, Offices = 4, Branches = 5, Agencies = 6 };
    };

    explicit frmAgent(QWidget *parent = nullptr);

    static ListScreenParams Parameters();
    // The search bar as the list procedures' filter.
    AgentListFilter Filter() const;
    QVariantList QueryArguments() override;
    // Picks the sales group or channel that narrows the list, or clears it (ChannelButton).
    void BtnAgentSerch_Click(int index);

    QLineEdit *PlAgent = nullptr; // the picked name; its "Tag" property the id
    std::array<QPushButton *, 2> BtnAgentSerch{};

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillCodeCombos() override;
    void OpenNewDialog() override;
    void OtherButton_Click(int index) override;
    void OpenEditDialog(const QString &key) override;

private:
    void ShowAgentSearch();
};
