#pragma once

#include "RecordDialog.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

inline const QString kPaymentDialog = QStringLiteral("dlgUpdatePayment");

// Enters or corrects one payment of a contract: txtUpdate 0 contract number,
// 1 customer name, 2 car number (filled by the caller), 3 billing month
// "yyyy-mm" (month panel), 4 payment number (assigned by the database, read
// only), 5 payment date (calendar), 6 amount, 7 remark. OPT_STATUS[1]
// " 수납완료" / [0] " 연체" is the PAID_STATUS code.
class dlgUpdatePayment : public RecordDialog {
    Q_OBJECT
public:
    explicit dlgUpdatePayment(QWidget *parent = nullptr);

    int DoModal();
    // Loads the payment and shows the dialog modally; a busy program or a
    // blank id does nothing, a payment that is not found is reported.
    void Sp_GetPayment(const QString &IDX, int PAY_SEQ);

    // 0 the month panel, 1 the calendar of the payment date.
    void BtnRentDt_Click(int index);
    // 0 one month back, 1 one year back, 2 one month on, 3 one year on, 4 확인, 5 취소.
    void cmdMonth_Click(int index);

    std::array<QWidget *, 8> txtUpdate{};
    std::array<QFrame *, 8> PLtxtBack{};
    std::array<QRadioButton *, 2> OPT_STATUS{};
    QComboBox *CBPAY_TYPE = nullptr;
    QComboBox *CBPAID_TYPE = nullptr;
    std::array<QPushButton *, 2> BtnRentDt{};
    QPushButton *BtnDtCan = nullptr; // clears the payment date
    QFrame *PlMonth = nullptr;
    QLabel *PlMonthCaption = nullptr; // "yyyy.mm"
    std::array<QPushButton *, 6> cmdMonth{};

protected:
    void SaveRecord() override;

private:
    void buildLayout();
    void connectControls();
    void Form_Load();
    bool Sp_SavePayment();
    QWidget *box(int i) const { return txtUpdate[size_t(i)]; }
};
