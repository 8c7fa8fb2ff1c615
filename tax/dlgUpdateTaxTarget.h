#pragma once

#include "PickerDialog.h"
#include "TaxLists.h"

#include <array>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The item picker of the tax invoice form: rental-order payments for a sales
// invoice (pType 0) or purchased goods for a purchase invoice (any other
// pType). The form sets pType, the window's "Tag" ("TAX" and the item row 1
// to 4) and the search text before it shows the picker; after DoModal gives
// 0 it reads the chosen row with ItemOfRow.
class dlgUpdateTaxTarget : public PickerDialog {
    Q_OBJECT
public:
    // DTPicker: the period's first and last day.
    struct Period {
        enum : int { From = 0, To = 1 };
    };
    // The grid's columns in each mode.
    using PaymentCol = TaxPaymentPickCol;
    using GoodCol = TaxGoodPickCol;

    explicit dlgUpdateTaxTarget(QWidget *parent = nullptr);

    bool pboolAdd = false;
    QString pFrm = QStringLiteral("0");
    int pType = kTaxTargetPayments;

    // Fills the grid from the mode's list and the filters.
    void Sp_GetTaxTarget();
    void BtnSelect_Click();
    void BtnFunc_Click(int index);

    // The mode's procedure arguments as the filters stand: payments take the
    // search text, issue state, payment state, dates and the user's agent;
    // goods the search text, dates and agent. Null where there is no filter.
    QVariantList QueryArguments() const;
    // The item row (0 to 3) named by the window's Tag; -1 when it names none.
    int TargetRow() const;
    // Row `row` of a picker grid of the mode, as the form takes it.
    static TaxPickedItem ItemOfRow(int mode, SpreadGrid *grid, int row);

    QLabel *PLTitle = nullptr;
    QLabel *Label8 = nullptr;
    QFrame *PLtxtBack = nullptr;
    QLineEdit *txtSerch = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *BtnSelect = nullptr;
    QComboBox *CbStatus = nullptr;
    QComboBox *CbType = nullptr;
    QLabel *lblKey = nullptr;
    std::array<QDateEdit *, 2> DTPicker{};
    QLabel *Label5 = nullptr;
    QLabel *lblCnt = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void Form_Load();
    void SetSpreadTitle();

    int m_laidOutType = -1;
};
