#pragma once

#include "EditDialog.h"

#include <QVariant>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// Creates (pboolAdd true) or edits one staff record; a save refreshes the
// staff list. The stored password is never shown: on an edit an empty
// password box keeps it. txtUpdate holds the fields (Box): the staff id is
// read only, the picked ones (department, position, channel) keep their code
// in the "Tag" property, the remark has several lines.
class dlgUpdateAdmin : public EditDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays.
    // txtUpdate, PLtxtBack and LblTitle: the fields and their captions.
    struct Box {
        enum : int {
            Id = 0, Name = 1, Birth = 2, Login = 3, Pwd = 4, PwdAgain = 5, Tel = 6, Mobile = 7, Dept = 8,
            Position = 9, Zip = 10, Addr1 = 11, Addr2 = 12, Mail = 13, Agent = 14, Remark = 15
        };
    };
    // BtnSelect and BtnCancel: the pickers.
    struct Pick {
        enum : int { Agent = 0, Dept = 1, Position = 2 };
    };
    // BtnFunc: 저장(F2), 닫기(E) and 권한설정.
    struct Func {
        enum : int { Save = 0, Close = 1, Rights = 2 };
    };

    explicit dlgUpdateAdmin(QWidget *parent = nullptr);

    // Loads the record and shows the dialog modally (not after a failed load).
    void Sp_GetAdmin(const QString &nAdminCd);

    // Save (F2), close (Esc) or rights (Func); ignored while BusyFlag is set.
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
    std::array<QPushButton *, 3> BtnSelect{};
    std::array<QPushButton *, 3> BtnCancel{};
    QComboBox *CbAdminUse = nullptr;
    QComboBox *CbApprove = nullptr;
    std::array<QLabel *, 2> LblRegDt{};
    std::array<QPushButton *, 3> BtnFunc{};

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
