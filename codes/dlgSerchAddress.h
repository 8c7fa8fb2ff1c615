#pragma once

#include "PickerDialog.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The zip code and address lookup over the public address catalog. After
// DoModal gives 0 the caller checks that spAddress has rows and reads the
// caption of LBL_ZIPCODE, the text of txtAddress and of txtLastAddress.
class dlgSerchAddress : public PickerDialog {
    Q_OBJECT
public:
    explicit dlgSerchAddress(QWidget *parent = nullptr);

    void BtnSerch_Click();

    std::array<QLabel *, 12> LblTitle{};
    QFrame *PLtxtBack18 = nullptr;
    QLineEdit *txtSerch = nullptr;
    QPushButton *BtnSerch = nullptr;
    SpreadGrid *spAddress = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtLastAddress = nullptr;
    QLabel *LBL_ZIPCODE = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QPushButton *, 2> BtnFunc{}; // 0 선택, 1 닫기

private:
    void buildLayout();
    void SetSpreadTitle();
    void copyActiveRow();
    void BtnFunc_Click(int index);
};
