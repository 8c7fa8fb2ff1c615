#pragma once

#include "PickerDialog.h"
#include "WindowRegistry.h"

#include <QString>
#include <QVariantList>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// sR_Serch_CAR_QV's four arguments: class ("B" and the class combo's item
// data), cycle (two digits), agent, text; Null for a combo on its heading
// (index below 1), a blank agent and an empty text.
QVariantList CarPickerArgs(int classIndex, int classData, int cycleIndex, int cycleData, const QString &agentId,
                           const QString &text);

// The car-model picker. After DoModal gives 0 the caller reads the active row
// of spCAR: 1 CAR_TYPE_ID, 2 cycle name, 3 class name, 4 model name, 5 base
// fee, 6 order, 7 remark, 8 the default cycle's number (99 none).
class dlgSerchCAR : public PickerDialog, public ListWindow {
    Q_OBJECT
public:
    // LblTitle: the captions of the cycle, class and search rows.
    struct Title {
        enum : int { Cycle = 0, Class = 4, Search = 11 };
    };
    using Col = CarPickCol;

    explicit dlgSerchCAR(QWidget *parent = nullptr);

    // Runs the search with the current filters (the car-model edit dialog
    // calls it after a save begun by the register button).
    void BtnSerch_Click() override;

    QLabel *PLSerchType = nullptr;
    std::array<QLabel *, 12> LblTitle{};
    QComboBox *cbSerchCd = nullptr;
    QComboBox *CB_WASH_TYPE = nullptr;
    QFrame *PLtxtBack18 = nullptr;
    QLineEdit *txtSerch = nullptr;
    QPushButton *BtnSerch = nullptr;
    QLabel *Panel1 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *PLtxtBack11 = nullptr;
    SpreadGrid *spCAR = nullptr;
    QFrame *Panel18 = nullptr;
    std::array<QPushButton *, 4> BtnFunc{}; // Func: Choose, Close, Register (차종등록)

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void prepareGrid();
    void Form_Load();
    bool search();
    void BtnFunc_Click(int index);
    void registerModel();

    bool m_firstActivation = true;
};
