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
    // LblTitle: the captions of the chosen address, the rest and the search row.
    struct Title {
        enum : int { Chosen = 0, Rest = 1, Search = 11 };
    };
    // spAddress: the region, the address shown, the zip code and the address
    // without the land-parcel numbers.
    struct Col {
        enum : int { Region = 1, Address = 2, Zip = 3, Street = 4 };
    };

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
    std::array<QPushButton *, 2> BtnFunc{}; // Func: Choose, Close

private:
    void buildLayout();
    void SetSpreadTitle();
    void copyActiveRow();
    void BtnFunc_Click(int index);
};
