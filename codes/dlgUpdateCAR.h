#pragma once

#include "PickerDialog.h" // EditDialog

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// Creates (pboolAdd true) or edits one car model. pFrm "Serch" refreshes the
// car-model picker after a save, any other value the car-model list.
// txtUpdate: 0 id (read-only), 1 class name (read-only, its "Tag" property
// the class's BasicCd), 2 model name, 3 base fee, 4 order (line edits), 5
// remark (a multi-line editor).
class dlgUpdateCAR : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCAR(QWidget *parent = nullptr);

    // Loads the model and shows the dialog modally (not after a failed load).
    void Sp_GetCAR(const QString &nCAR_TYPE_ID);
    // The id of the model the last successful save wrote; "" before one.
    QString savedId() const { return m_savedId; }

    // Save (F2) and close (Esc); ignored while BusyFlag is set.
    void BtnFunc_Click(int index);

    QLabel *PlRentKey = nullptr;
    std::array<QLabel *, 8> LblTitle{};
    std::array<QFrame *, 6> PLtxtBack{};
    std::array<QWidget *, 6> txtUpdate{};
    QComboBox *CbStatus = nullptr;
    QComboBox *CB_WASH_TYPE = nullptr;
    QPushButton *BtnSelect = nullptr;
    QPushButton *BtnCancel = nullptr;
    std::array<QLabel *, 2> LblRegDt{};
    std::array<QPushButton *, 2> BtnFunc{}; // 0 저장, 1 닫기

protected:
    void FormKey(int index) override { BtnFunc_Click(index); }

private:
    void buildLayout();
    void connectControls();
    void Form_Load();
    QString boxText(int index) const;
    void setBoxText(int index, const QString &text);
    void save();
    bool checkNumbers();
    bool Sp_SaveCAR();
    void ShowBasicCodeSelect(const QString &aType, int index, QWidget *nextControl);
    void BtnCancel_Click();

    QString m_savedId;
};
