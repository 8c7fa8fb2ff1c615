#pragma once

#include "StaffLogic.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class SpreadGrid;

// The rights matrix of one staff member: a row per rights code, the seven
// rights ticked or blank. Opened by administrators only; the save writes
// exactly the ticks shown, all rows in one transaction.
class dlgUpdateAdminView : public QDialog {
    Q_OBJECT
public:
    // BtnFunc: 저장 (F12) and 닫기 (Esc).
    struct Func {
        enum : int { Save = 0, Close = 1 };
    };
    // chkPressmision: one right on every screen.
    struct Right {
        enum : int { Read = 0, ReadSum = 1, Insert = 2, Update = 3, Delete = 4, Print = 5, Sms = 6 };
    };
    // fpSpread: the menus, 전체, the seven rights (RightsMatrix's columns)
    // and the hidden screen code.
    struct Col {
        enum : int {
            Menu = RightsMatrix::kMenuCol, Screen = RightsMatrix::kSubMenuCol, All = RightsMatrix::kAllCol,
            Read = RightsMatrix::kFirstRightCol, ReadSum, Insert, Update, Delete, Print, Sms, Code
        };
    };
    static_assert(Col::Sms == RightsMatrix::kLastRightCol);

    explicit dlgUpdateAdminView(QWidget *parent = nullptr);

    // Fills the grid with the person's rights; a blank id reads nothing.
    void ShowUserAdmin(const QString &nUserCd);
    // Saves (F12) or closes (Esc) (Func); ignored while BusyFlag is set.
    void BtnFunc_Click(int index);
    // The grid's double-click on a cell.
    void fpSpread_DblClick(int col, int row);

    const RightsMatrix &matrix() const { return m_matrix; }

    QLabel *Panel1 = nullptr;  // the staff number
    QLabel *PLTitle = nullptr; // the staff name; its "Tag" property the number the save writes
    QCheckBox *Check1 = nullptr;
    std::array<QCheckBox *, 7> chkPressmision{};
    SpreadGrid *fpSpread = nullptr;
    QLabel *ImgCheck = nullptr; // the tick picture; hidden
    std::array<QPushButton *, 2> BtnFunc{};

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void buildLayout();
    void SetSpreadTitle();
    void paintRow(int row);
    void paintAll();
    bool Sp_SaveAdminView();

    RightsMatrix m_matrix;
};
