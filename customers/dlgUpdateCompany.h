#pragma once

#include "RecordDialog.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// Creates (pboolAdd true) or edits one trading partner. txtUpdate indexes are
// the fields of the form (Box); the codes of the kind, the bank and the pay
// day lie in their boxes' "Tag".
class dlgUpdateCompany : public ContactRecordDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // txtUpdate, PLtxtBack and LblTitle: the fields and their captions.
    struct Box {
        enum : int {
            Number = 0, Name = 1, Kind = 2, RegNo = 3, Representative = 4, MainPhone = 5, Phone = 6, Mobile = 7,
            Fax = 8, BusinessType = 9, BusinessItem = 10, Zip = 11, Address = 12, Detail = 13, Email = 14,
            HomePage = 15, Remark = 16, Bank = 17, Depositor = 18, Account = 19, DepositorBirth = 20, PayDay = 21,
            PayMemo = 22, UserDate1 = 23, UserDate2 = 24, UserText1 = 25, UserText2 = 26
        };
    };
    // BtnSelect and BtnCancel: the basic-code pickers.
    struct Pick {
        enum : int { Kind = 0, Bank = 1, PayDay = 2 };
    };
    // BtnRentDt and BtnCancelDt: the calendars of the user dates.
    struct DatePick {
        enum : int { UserDate1 = 0, UserDate2 = 1 };
    };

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
