#pragma once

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
    explicit dlgSerchAdmin(QWidget *parent = nullptr);

    // Fills the channel combo for the level; it does not search.
    void optLevel_Click(int index);
    void BtnSerch_Click();

    std::array<QRadioButton *, 5> optLevel{}; // 0 채널전체, 1 지사, 2 지점, 3 대리점, 4 영업그룹
    std::array<QLabel *, 12> LblTitle{};
    QComboBox *cbAgentCd = nullptr;
    QFrame *PLtxtBack18 = nullptr;
    QLineEdit *txtSerch = nullptr;
    QPushButton *BtnSerch = nullptr;
    SpreadGrid *spSawon = nullptr;
    std::array<QPushButton *, 2> BtnFunc{}; // 0 선택, 1 닫기
    QLabel *Label2 = nullptr;

private:
    void buildLayout();
    void SetSpreadTitle();
    bool Sp_SerchAdmin();

    int m_level = 4;
};
