#pragma once

#include "PickerDialog.h" // EditDialog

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
    // Loads the row of nBasicCd into the dialog; nothing while BusyFlag is
    // set or for a blank code.
    void Sp_GetBasicCode(const QString &nBasicCd);
    // 0 saves, 1 closes without saving; nothing while BusyFlag is set.
    void BtnFunc_Click(int index);
    // True once Sp_GetBasicCode has copied a row.
    bool rowLoaded() const { return m_rowLoaded; }

    std::array<QRadioButton *, 2> OptUseType{}; // 1 in use, 0 not in use
    std::array<QLabel *, 2> LblRegDt{};         // registration, last change
    QFrame *Panel18 = nullptr;
    std::array<QPushButton *, 2> BtnFunc{}; // 0 저장(F2), 1 닫기(E)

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
    bool writeRow();

    bool m_rowLoaded = false;
};

// The editor that the basic-code picker opens. The opener puts the type into
// the tag of txtUpdate(1) (property "Tag") and the type name into its text and
// into Label2(0); pFrm "dlgBasicCode" refreshes the picker after a save.
class dlgUpdateBasicCode : public BasicCodeEditor {
    Q_OBJECT
public:
    explicit dlgUpdateBasicCode(QWidget *parent = nullptr);

    // 0 code (read-only), 1 type name (read-only), 2 name, 3 remark, 4 order.
    std::array<QLineEdit *, 5> txtUpdate{};
    std::array<QFrame *, 5> PLtxtBack{};
    QLabel *PlRentKey = nullptr;
    std::array<QLabel *, 22> Label2{}; // 0 the type name before the name box, 21 "코드분류"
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
    explicit dlgUpdateBasicCd(QWidget *parent = nullptr);

    QString pBasicType;

    // 0 name (its tag, property "Tag", holds the code), 1 remark, 2 order.
    std::array<QLineEdit *, 3> txtUpdate{};
    std::array<QFrame *, 3> PLtxtBack{};
    QLabel *lblKey = nullptr;
    std::array<QLabel *, 1> LblTitle{};
    std::array<QFrame *, 25> Panel3{}; // labels 0, 1, 4; frames 2, 3, 6, 24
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
