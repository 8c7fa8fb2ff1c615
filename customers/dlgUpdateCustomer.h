#pragma once

#include "RecordDialog.h"

#include <QVariant>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// Creates (pboolAdd true) or edits one customer. txtUpdate indexes are the
// fields of the form: 0 number, 1 name, 4 customer type (code in "Tag"), 5
// phone, 6 mobile, 7 apartment (code), 8 building, 9 unit, 10 car class
// (car model id in "Tag"), 11 car name, 12 plate, 13 zip, 14 address, 15
// detail, 16 e-mail, 17 remarks; 19 to 33 the upper pages, which are not
// saved (20, the home-page password, echoes "*" and is never stored).
class dlgUpdateCustomer : public ContactRecordDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCustomer(QWidget *parent = nullptr);

    // Loads the customer and shows the dialog modally; a customer that is
    // not found is reported and the dialog is not shown.
    void Sp_GetCustomer(const QString &nCustCd);
    void BtnTabControl_Click(int index);
    void BtnTabControl1_Click(int index);

    QLabel *PlRentKey = nullptr;
    std::array<QWidget *, 34> txtUpdate{};
    std::array<QFrame *, 34> PLtxtBack{};
    QLineEdit *txtPoint = nullptr; // field 170
    QComboBox *CbStatus = nullptr;
    QComboBox *CbCorpType = nullptr;
    QComboBox *CbTaxType = nullptr;
    std::array<QPushButton *, 8> BtnSelect{};
    std::array<QPushButton *, 8> BtnCancel{};
    std::array<QPushButton *, 2> BtnRentDt{};
    std::array<QPushButton *, 2> BtnRentDtCancel{};
    QPushButton *BtnSerchJuSo = nullptr;
    QPushButton *BtnSMS = nullptr;
    std::array<QPushButton *, 3> BtnTabControl{};
    QStackedWidget *TabPage = nullptr;
    std::array<QCheckBox *, 3> ChkService{};
    std::array<QPushButton *, 3> BtnTabControl1{};

protected:
    void SaveRecord() override;
    // Closing also shows an error left pending.
    void CloseRecord() override;

private:
    void buildLayout();
    void connectControls();
    void Form_Load();
    QWidget *box(int i) const { return txtUpdate[size_t(i)]; }
    QWidget *makeBox(int i, bool multiLine = false);
    void onEnter(int i);
    bool Sp_SaveCustomer();
    void ShowAgentSearch();
    void ShowAdminSearch();
    void ShowCarSearch();
    void clearField(int button);

    // What the loaded record held where the form cannot show it (a kind or
    // state no item has, the service flags Null): sent back unless changed.
    QString m_storedKind, m_storedStatus;
    std::array<QVariant, 2> m_storedService{};
};
