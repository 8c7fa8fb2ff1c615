#pragma once

#include "PickerDialog.h"
#include "WindowRegistry.h" // ListWindow

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QVariantList>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// sR_BasicCode's nine arguments as the picker sends them: the type, '1' or
// '0' for the use option, the search text (Null when blank), five Nulls, and
// for type "88" the user's sales group or channel (Null for head office).
QVariantList BasicCodePickerArgs(const QString &type, bool inUse, const QString &text,
                                 const QString &currentAgentId);

// Background of a marked row of the picker's grid.
inline const QColor kBasicCodeMarkColour{255, 255, 214};

// The basic-code picker: the codes of one type, chosen singly or several at
// once; it also adds, edits and deletes codes. After DoModal gives 0 a single
// select caller reads the active row of spBasicCode (3 name, 2 code); a
// multi-select caller takes the marked rows.
class dlgBasicCode : public PickerDialog, public ListWindow {
    Q_OBJECT
public:
    // optLevel: the use options.
    struct Use {
        enum : int { InUse = 0, NotInUse = 4 };
    };
    // LblTitle: the captions of the use and search rows (the type name).
    struct Title {
        enum : int { Use = 4, Search = 11 };
    };
    // BtnSubFunc: 추가하기.
    struct SubFunc {
        enum : int { Add = 0 };
    };
    using Col = BasicCodePickCol;

    explicit dlgBasicCode(QWidget *parent = nullptr);

    // The type ("06") and whether several rows may be marked; before DoModal.
    void BTYPE(const QString &aType, bool aDouble);
    void BTYPE(const QString &kind) override { BTYPE(kind, false); }
    // Searches again with the type, the use option and the search text
    // (the edit dialog's refresh after a save).
    void BtnSerch_Click() override;

    // The arguments the search would send now.
    QVariantList SearchArguments() const;
    bool IsMarked(int row) const;
    QList<int> MarkedRows() const;
    // The type's name from the database; empty until the first activation.
    QString TypeName() const { return m_typeName; }
    bool MultiSelect() const { return m_multi; }

    QFrame *PLtxtBack18 = nullptr;
    QLineEdit *txtSerch = nullptr;
    QPushButton *BtnSerch = nullptr;
    std::array<QRadioButton *, 5> optLevel{};
    std::array<QLabel *, 12> LblTitle{};
    QLabel *LblCnt = nullptr;
    SpreadGrid *spBasicCode = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};    // Func: Choose, Close
    std::array<QPushButton *, 1> BtnSubFunc{};
    QLabel *imgSelect = nullptr;               // the check mark of marked rows; hidden

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void SetSpreadTitle();
    bool Sp_ShowBasicCode();
    void setRowMark(int row, bool marked);
    void clearMarks();
    // The click rule: single select marks only the row, multi-select toggles it.
    void markRow(int row);
    void spBasicCode_Click(int col, int row);
    void spBasicCode_ButtonClicked(int col);
    void BtnFunc_Click(int index);
    void BtnSubFunc_Click();
    void deleteCode(const QString &code);

    QString m_type;
    QString m_typeName;
    bool m_multi = false;
    bool m_firstActivation = true;
    int m_searches = 0;
};
