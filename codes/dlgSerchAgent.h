#pragma once

#include "LookupArgs.h"
#include "PickerDialog.h"
#include "WindowRegistry.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The sales group and channel picker. After DoModal gives 0 the caller reads
// the active row of spAgent: 1 id ("H…" a sales group), 2 name, and for a
// channel 7/8 its group and 9/10 its first parent channel.
class dlgSerchAgent : public PickerDialog, public ListWindow {
    Q_OBJECT
public:
    // optLevel: the levels listed.
    using Level = AgentLevelOption;
    // LblTitle: the captions of the level and search rows.
    struct Title {
        enum : int { Level = 4, Search = 11 };
    };
    using Col = AgentPickCol;

    explicit dlgSerchAgent(QWidget *parent = nullptr);

    // Runs the search with the current level and text (the channel editor
    // calls it after a save begun by the register button).
    void BtnSerch_Click() override;
    // Lays the grid out for the level; the group level lists every group at once.
    void optLevel_Click(int index);

    std::array<QRadioButton *, 5> optLevel{};
    std::array<QLabel *, 12> LblTitle{};
    QFrame *PLtxtBack18 = nullptr;
    QLineEdit *txtSerch = nullptr;
    QPushButton *BtnSerch = nullptr;
    SpreadGrid *spAgent = nullptr;
    std::array<QPushButton *, 4> BtnFunc{}; // Func: Choose, Close, Register (채널등록)
    QLabel *Label2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void SetHeadSpreadTitle();
    void SetAgentSpreadTitle();
    void setSearchLocked(bool locked);
    bool Sp_SerchAgent(int search);
    void BtnFunc_Click(int index);
    void registerChannel();

    int m_level = Level::Group;
    bool m_firstActivation = true;
    int m_searches = 0;
};
