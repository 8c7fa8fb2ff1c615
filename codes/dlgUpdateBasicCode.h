#pragma once

#include "EditDialog.h"

#include <QString>
#include <QVariant>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Recordset;

// Screen code of the basic codes in the rights matrix.
inline const QString kBasicCodeScreen = QStringLiteral("Z0001");

// What the two basic-code editors share: loading a row, the save with its
// duplicate-name question and typed parameters, F2 and Esc anywhere, and the
// typing aids of the name, remark and order boxes. The classes below differ
// only in layout and in the hooks.
class BasicCodeEditor : public EditDialog {
    Q_OBJECT
public:
    // OptUseType: the IsUse value each option stands for.
    struct Use {
        enum : int { NotInUse = 0, InUse = 1 };
    };

    // Loads the row of nBasicCd into the dialog; nothing while BusyFlag is
    // set or for a blank code.
    void Sp_GetBasicCode(const QString &nBasicCd);
    // Saves or closes without saving (Func); nothing while BusyFlag is set.
    void BtnFunc_Click(int index);
    // True once Sp_GetBasicCode has copied a row.
    bool rowLoaded() const { return m_rowLoaded; }

    std::array<QRadioButton *, 2> OptUseType{};
    std::array<QLabel *, 2> LblRegDt{};
    QFrame *Panel18 = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};

protected:
    explicit BasicCodeEditor(QWidget *parent);

    // After the layout: byte limits, Enter from the name to the remark to the
    // order box, the order box's keys, F2 and Esc on every control.
    void wireBoxes(QLineEdit *name, QLineEdit *remark, QLineEdit *order, int orderBytes);
    void FormKey(int index) override { BtnFunc_Click(index); }

    virtual QString typeCode() const = 0;
    virtual QString typeName() const = 0;
    virtual QString recordCode() const = 0;
    // Copies the fields this class keeps from the row of sGet_BasicCode.
    virtual void copyRow(const Recordset &row) = 0;
    virtual QString duplicateQuestion() const = 0;
    // After loading: whether the row was copied.
    virtual void loaded(bool copied) { Q_UNUSED(copied) }

    QLineEdit *m_name = nullptr;
    QLineEdit *m_remark = nullptr;
    QLineEdit *m_order = nullptr;
    // @OrderKey of a filled order box: as an amount text, or as typed.
    bool m_orderAsAmount = false;
    // The windows that pFrm may name besides the list.
    QStringList m_refreshTargets;

private:
    void save();
    bool writeRow(bool nameFree);

    bool m_rowLoaded = false;
};

// The editor that the basic-code picker opens. The opener puts the type into
// the tag of txtUpdate(1) (property "Tag") and the type name into its text and
// into Label2(0); pFrm "dlgBasicCode" refreshes the picker after a save.
class dlgUpdateBasicCode : public BasicCodeEditor {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // txtUpdate and PLtxtBack: the fields; the code and the type name are read only.
    struct Box {
        enum : int { Code = 0, Type = 1, Name = 2, Remark = 3, Order = 4 };
    };
    // LblTitle: the captions of the code, remark, in-use and order rows.
    struct Title {
        enum : int { Remark = 0, Number = 3, InUse = 5, Order = 11 };
    };
    // Label2: the name's caption (the type name) and the type's caption.
    struct TypeTitle {
        enum : int { TypeName = 0, Category = 21 };
    };
    // Label4: the legend and the required marks.
    struct Mark {
        enum : int { Legend = 0, Category = 1, Name = 3 };
    };

    explicit dlgUpdateBasicCode(QWidget *parent = nullptr);

    std::array<QLineEdit *, 5> txtUpdate{};
    std::array<QFrame *, 5> PLtxtBack{};
    QLabel *PlRentKey = nullptr;
    std::array<QLabel *, 22> Label2{};
    std::array<QLabel *, 12> LblTitle{};
    std::array<QLabel *, 4> Label4{};

protected:
    QString typeCode() const override;
    QString typeName() const override;
    QString recordCode() const override;
    void copyRow(const Recordset &row) override;
    QString duplicateQuestion() const override;
    void loaded(bool copied) override;

private:
    void buildLayout();
};

// The editor that the basic-code list opens. The opener sets pBasicType and
// the captions of LblTitle(0) (the type name) and lblKey.
class dlgUpdateBasicCd : public BasicCodeEditor {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // txtUpdate and PLtxtBack: the fields; the name's tag (property "Tag") holds the code.
    struct Box {
        enum : int { Name = 0, Remark = 1, Order = 2 };
    };
    // LblTitle: the name's caption (the type name).
    struct Title {
        enum : int { TypeName = 0 };
    };
    // Panel3: the captions and the frames that hold the inputs.
    struct Row {
        enum : int {
            InUseTitle = 0, RemarkTitle = 1, RemarkFrame = 2, InUseFrame = 3, OrderTitle = 4, OrderFrame = 6,
            NameFrame = 24
        };
    };
    // Label4: the legend.
    struct Mark {
        enum : int { Legend = 4 };
    };

    explicit dlgUpdateBasicCd(QWidget *parent = nullptr);

    QString pBasicType;

    std::array<QLineEdit *, 3> txtUpdate{};
    std::array<QFrame *, 3> PLtxtBack{};
    QLabel *lblKey = nullptr;
    std::array<QLabel *, 1> LblTitle{};
    std::array<QFrame *, 25> Panel3{};
    std::array<QLabel *, 5> Label4{};

protected:
    QString typeCode() const override;
    QString typeName() const override;
    QString recordCode() const override;
    void copyRow(const Recordset &row) override;
    QString duplicateQuestion() const override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
};
