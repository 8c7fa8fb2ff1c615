#pragma once

#include "PickerDialog.h" // EditDialog

#include <QVariant>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// Creates (pboolAdd true) or edits one staff record; a save refreshes the
// staff list. The stored password is never shown: on an edit an empty
// password box keeps it. txtUpdate: 0 staff id (read-only), 1 name, 2 birth
// date, 3 login name, 4 password, 5 its confirmation, 6 telephone, 7 mobile,
// 8 department and 9 position (picked: the code in the "Tag" property),
// 10 zip code, 11 address, 12 detail, 13 e-mail, 14 channel (picked), 15
// remark (a multi-line editor).
class dlgUpdateAdmin : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateAdmin(QWidget *parent = nullptr);

    // Loads the record and shows the dialog modally (not after a failed load).
    void Sp_GetAdmin(const QString &nAdminCd);

    // 0 save (F2), 1 close (Esc), 2 rights; ignored while BusyFlag is set.
    void BtnFunc_Click(int index);
    // The login-name check (also Enter in box 3).
    void BtnLoginIDCheck_Click();

    QString boxText(int index) const;
    // The id the last successful save wrote; "" before one.
    QString savedId() const { return m_savedId; }

    std::array<QLabel *, 16> LblTitle{};
    std::array<QFrame *, 16> PLtxtBack{};
    std::array<QWidget *, 16> txtUpdate{};
    QLabel *LblPwd = nullptr;
    QPushButton *BtnLoginIDCheck = nullptr;
    QPushButton *BtnSMS = nullptr;
    QPushButton *BtnSerchJuSo = nullptr;
    std::array<QPushButton *, 3> BtnSelect{}; // 0 channel, 1 department, 2 position
    std::array<QPushButton *, 3> BtnCancel{};
    QComboBox *CbAdminUse = nullptr;
    QComboBox *CbApprove = nullptr;
    std::array<QLabel *, 2> LblRegDt{};
    std::array<QPushButton *, 3> BtnFunc{}; // 0 저장, 1 닫기, 2 권한설정

protected:
    void FormKey(int index) override { BtnFunc_Click(index); }

private:
    void buildLayout();
    void connectControls();
    void setBoxText(int index, const QString &text);
    void onEnter(int index, int &keyAscii);
    void save();
    bool CheckPassword(QWidget *box);
    // True on a new member, or when an edit typed anything but blanks into a
    // password box (blank boxes keep the stored password).
    bool typesNewPassword() const;
    bool Sp_SaveAdmin();
    void ShowAgentSearch();
    void ShowBasicCodeSelect(const QString &type, int index, QWidget *next);
    void ShowAddressSearch();
    void clearPicked(int index);
    void openRights();

    QString m_savedId;
    QVariant m_loadedVersion; // ROW_VERSION of the record as loaded
};
