#pragma once

#include "CalendarPanel.h" // PlMonthView
#include "EditDialog.h"

#include <QString>

#include <array>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// The tax part contained in a cash book amount (the amount includes 10% VAT):
// amount - amount / 1.1 at four decimals, to whole won with halves to even.
// None when the amount text is blank or no number.
std::optional<qint64> CashVatPart(const QString &amountText);

// One cash book entry (출납등록): a receipt or payment with its date, account
// subject, target, amount, VAT part, payment method and remark. pboolAdd true
// inserts (sI_CashPayment), false updates the entry Sp_GetCashPayment loaded.
// txtUpdate holds the fields (Box): the date's "Tag" is yyyy-mm-dd, the
// account subject's and the payment method's their codes. The save needs the
// insert or update right of the tax invoice screens ("D0001") and keeps the
// dialog open when it fails.
class dlgUpdateCash : public EditDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays.
    // txtUpdate and PLtxtBack: the fields; the remark has several lines.
    struct Box {
        enum : int { Date = 0, Subject = 1, Target = 2, Amount = 3, Vat = 4, PayType = 5, Remark = 6 };
    };
    // OptType: a receipt or a payment.
    struct Kind {
        enum : int { Receipt = 0, Payment = 1 };
    };
    // BtnSelect and BtnCancel: the account subject's and the payment method's pickers.
    struct Pick {
        enum : int { Subject = 0, PayType = 1 };
    };

    explicit dlgUpdateCash(QWidget *parent = nullptr);

    // Loads the entry and shows the dialog modally; nothing when BusyFlag is
    // set, the key is blank or the entry cannot be read (reported).
    void Sp_GetCashPayment(const QString &nCashCd);
    // Fills the form from the stored entry; false when it cannot be read.
    bool LoadCashPayment(const QString &nCashCd);

    // Save (F2) or close (Esc) (Func).
    void BtnFunc_Click(int index);
    // The key the last successful save wrote; "" before one.
    QString savedKey() const { return m_savedKey; }

    QLabel *PlRentKey = nullptr;
    std::array<QRadioButton *, 2> OptType{};
    std::array<QWidget *, 7> txtUpdate{};
    std::array<QFrame *, 7> PLtxtBack{};
    QLabel *LblTypeNm = nullptr;
    QCheckBox *Check1 = nullptr;
    std::array<QPushButton *, 1> BtnDtSelect{};
    std::array<QPushButton *, 2> BtnSelect{};
    std::array<QPushButton *, 2> BtnCancel{};
    CalendarPanel *PlMonthView = nullptr;
    QCalendarWidget *MonthView = nullptr; // the panel's
    std::array<QPushButton *, 2> btnMonthView{};
    std::array<QLabel *, 2> LblRegDt{};
    std::array<QPushButton *, 2> BtnFunc{};

protected:
    void FormKey(int index) override { BtnFunc_Click(index); }

private:
    void buildLayout();
    void connectControls();
    QString text(int index) const;
    void setText(int index, const QString &value);
    QString tag(int index) const;
    void setTag(int index, const QString &value);
    void setDate(const QDate &date);
    void showKind(bool payment);
    void toggleCalendar();
    void takeDay(const QDate &date);
    void Check1_Click();
    void chooseSubject();
    void choosePayType();
    void save();
    bool Sp_SaveCashPayment();

    QString m_savedKey;
};
