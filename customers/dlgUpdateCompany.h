#pragma once

#include "RecordDialog.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// Creates (pboolAdd true) or edits one trading partner. txtUpdate(0..26) are
// the boxes of the form in the order of the save's parameters table: 0
// number, 1 name, 2 kind (code in "Tag"), 3 registration number, ... 17 bank
// (code), 18 depositor, 19 account, 20 depositor's number, 21 pay day (code),
// 22 memo, 23 and 24 user dates, 25 and 26 user texts.
class dlgUpdateCompany : public ContactRecordDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCompany(QWidget *parent = nullptr);

    // Loads the company and shows the dialog modally; a company that is not
    // found is reported and the dialog is not shown.
    void Sp_GetCompany(const QString &nCustCd);

    QLabel *PlRentKey = nullptr;
    std::array<QLabel *, 27> LblTitle{};
    std::array<QWidget *, 27> txtUpdate{};
    std::array<QFrame *, 27> PLtxtBack{};
    QComboBox *CbStatus = nullptr;
    std::array<QPushButton *, 3> BtnSelect{};
    std::array<QPushButton *, 3> BtnCancel{};
    std::array<QPushButton *, 2> BtnRentDt{};
    std::array<QPushButton *, 2> BtnCancelDt{};
    QPushButton *BtnSerchJuSo = nullptr;
    QPushButton *BtnSMS = nullptr;

protected:
    void SaveRecord() override;

private:
    void buildLayout();
    void connectControls();
    void Form_Load();
    QWidget *box(int i) const { return txtUpdate[size_t(i)]; }
    void onEnter(int i);
    void formatRegNo();
    bool Sp_SaveCompany();
    QString fieldName(int i) const;
};
