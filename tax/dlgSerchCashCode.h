#pragma once

#include "PickerDialog.h"

#include <array>

class QLabel;
class QPushButton;

// The account subject chooser of the cash book: the named subjects of one
// entry kind (BTYPE "0" receipts, "1" payments). After DoModal gives 0 the
// caller reads the active row of spCashCode: 2 the code, 3 the name.
class dlgSerchCashCode : public PickerDialog {
    Q_OBJECT
public:
    explicit dlgSerchCashCode(QWidget *parent = nullptr);

    // Lists the kind's subjects; false after a database failure (reported).
    bool Search();

    QLabel *LblTitle = nullptr;
    SpreadGrid *spCashCode = nullptr;
    std::array<QPushButton *, 2> BtnFunc{}; // 0 선택(F2), 1 닫기(E)

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_searched = false;
};
