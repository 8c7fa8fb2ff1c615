#pragma once

#include "EditDialog.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// Creates (pboolAdd true) or edits one car model. pFrm "Serch" refreshes the
// car-model picker after a save, any other value the car-model list.
// txtUpdate holds the fields (Box): the id and the class name are read only,
// the class's "Tag" property holds its BasicCd; the remark has several lines.
class dlgUpdateCAR : public EditDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays.
    // txtUpdate and PLtxtBack: the fields.
    struct Box {
        enum : int { Id = 0, Class = 1, Model = 2, Fee = 3, Order = 4, Remark = 5 };
    };
    // LblTitle: the captions of the rows.
    struct Title {
        enum : int { Id = 0, Status = 1, WashCycle = 2, Class = 3, Model = 4, Fee = 5, Order = 6, Remark = 7 };
    };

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
    std::array<QPushButton *, 2> BtnFunc{};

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
    // nameFree: a new model whose name the check found free (see kSameNameParam).
    bool Sp_SaveCAR(bool nameFree);
    void ShowBasicCodeSelect(const QString &aType, int index, QWidget *nextControl);
    void BtnCancel_Click();

    QString m_savedId;
};
