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
    // spCashCode: the row number, the subject's code and its name.
    struct Col {
        enum : int { Number = 1, Code = 2, Name = 3 };
    };

    explicit dlgSerchCashCode(QWidget *parent = nullptr);

    // Lists the kind's subjects; false after a database failure (reported).
    bool Search();

    QLabel *LblTitle = nullptr;
    SpreadGrid *spCashCode = nullptr;
    std::array<QPushButton *, 2> BtnFunc{}; // Func: Choose, Close

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_searched = false;
};
