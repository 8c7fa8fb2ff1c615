#pragma once

#include "LookupArgs.h"
#include "PickerDialog.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The staff picker. After DoModal gives 0 the caller reads the active row of
// spSawon: 1 the staff id (AdminID), 2 the name.
class dlgSerchAdmin : public PickerDialog {
    Q_OBJECT
public:
    // optLevel: the levels the channel combo lists.
    using Level = AdminLevelOption;
    // LblTitle: the captions of the channel, level and search rows.
    struct Title {
        enum : int { Channel = 0, Level = 4, Search = 11 };
    };
    using Col = AdminPickCol;

    explicit dlgSerchAdmin(QWidget *parent = nullptr);

    // Fills the channel combo for the level; it does not search.
    void optLevel_Click(int index);
    void BtnSerch_Click();

    std::array<QRadioButton *, 5> optLevel{};
    std::array<QLabel *, 12> LblTitle{};
    QComboBox *cbAgentCd = nullptr;
    QFrame *PLtxtBack18 = nullptr;
    QLineEdit *txtSerch = nullptr;
    QPushButton *BtnSerch = nullptr;
    SpreadGrid *spSawon = nullptr;
    std::array<QPushButton *, 2> BtnFunc{}; // Func: Choose, Close
    QLabel *Label2 = nullptr;

private:
    void buildLayout();
    void SetSpreadTitle();
    bool Sp_SerchAdmin();

    int m_level = Level::Group;
};
