#pragma once

#include "RecordDialog.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

inline const QString kPaymentDialog = QStringLiteral("dlgUpdatePayment");

// Enters or corrects one payment of a contract (the fields in Box): the
// contract number, customer name and car number are filled by the caller,
// the billing month "yyyy-mm" comes from the month panel, the payment number
// is assigned by the database (read only). OPT_STATUS[PaidStatus::Paid] " 수납완료"
// / [PaidStatus::Overdue] " 연체" is the PAID_STATUS code.
class dlgUpdatePayment : public RecordDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays.
    // txtUpdate and PLtxtBack: the fields.
    struct Box {
        enum : int {
            Contract = 0, Customer = 1, Plate = 2, Month = 3, Number = 4, PaidDate = 5, Amount = 6, Remark = 7
        };
    };
    // OPT_STATUS: the PAID_STATUS codes.
    struct PaidStatus {
        enum : int { Overdue = 0, Paid = 1 };
    };
    // BtnRentDt: the month panel and the calendar of the payment date.
    struct DateButton {
        enum : int { Month = 0, PaidDate = 1 };
    };
    // cmdMonth: the month panel's buttons.
    struct MonthStep {
        enum : int { MonthBack = 0, YearBack = 1, MonthOn = 2, YearOn = 3, Ok = 4, Cancel = 5 };
    };

    explicit dlgUpdatePayment(QWidget *parent = nullptr);

    int DoModal();
    // Loads the payment and shows the dialog modally; a busy program or a
    // blank id does nothing, a payment that is not found is reported.
    void Sp_GetPayment(const QString &IDX, int PAY_SEQ);

    // The month panel or the calendar of the payment date (DateButton).
    void BtnRentDt_Click(int index);
    // One step of the month panel (MonthStep): back or on a month or a year, 확인, 취소.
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
