#pragma once

#include "EditDialog.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds or renames one board category. The list sets pboolAdd, pFrm,
// pBasicType and the board (setBoard) before showing it; an edit loads its
// row with Sp_GetBasicCode.
class dlgUpdateBoardCd : public EditDialog {
    Q_OBJECT
public:
    // txtUpdate and PLtxtBack: the board (read only) and the category name.
    struct Box {
        enum : int { Board = 0, Category = 1 };
    };

    explicit dlgUpdateBoardCd(QWidget *parent = nullptr);

    QString pBasicType; // board code, for the duplicate-name check

    // The board field: its name shown, its code in the tag.
    void setBoard(const QString &code, const QString &name);
    QString boardCode() const;
    // Loads the category with that SEQ; nothing while busy or for a blank key.
    void Sp_GetBasicCode(const QString &nBasicCd);
    bool rowLoaded() const { return m_rowLoaded; }
    QString seq() const { return m_seq; }
    // Saves or closes (Func); nothing while BusyFlag is set.
    void BtnFunc_Click(int index);

    std::array<QLineEdit *, 2> txtUpdate{};
    std::array<QFrame *, 2> PLtxtBack{};
    QLabel *lblKey = nullptr;
    QLabel *Label4 = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};

protected:
    void FormKey(int index) override { BtnFunc_Click(index); }

private:
    void save();
    bool Sp_SaveBoardCode();

    QString m_seq;
    QString m_cateCode; // of the edited row, left out of the duplicate check
    bool m_rowLoaded = false;
};
