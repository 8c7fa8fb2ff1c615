#pragma once

#include "PickerDialog.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The customer picker. The search needs two bytes of text; after DoModal
// gives 0 the caller reads the active row of spCustomer: 1 the customer
// number, 4 the name, 6 the mobile number.
class dlgSerchCustom : public PickerDialog {
    Q_OBJECT
public:
    // LblTitle: the captions of the type and search rows.
    struct Title {
        enum : int { Type = 4, Search = 11 };
    };
    using Col = CustomerPickCol;

    explicit dlgSerchCustom(QWidget *parent = nullptr);

    void BtnSerch_Click();
    void BtnFunc_Click(int index);

    std::array<QLabel *, 12> LblTitle{};
    QComboBox *cbSerchCd = nullptr;
    QFrame *PLtxtBack18 = nullptr;
    QLineEdit *txtSerch = nullptr;
    QPushButton *BtnSerch = nullptr;
    QLabel *Label2 = nullptr;
    SpreadGrid *spCustomer = nullptr;
    std::array<QPushButton *, 2> BtnFunc{}; // Func: Choose, Close

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void Form_Load();
    void SetSpreadTitle();
    bool Sp_SerchCustomer();

    bool m_firstActivation = true;
};
