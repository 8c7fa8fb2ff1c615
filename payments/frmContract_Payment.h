#pragma once

#include "ContractRowList.h"

struct PaymentListQuery;

// The payment list (수납내역): one page of payments with their contract,
// customer, car and sales channel, four pairs of counters, and 계약정보
// opening the contract of the selected row. Reads only.
class frmContract_Payment : public ContractRowList {
    Q_OBJECT
public:
    // TabControl: 수납, 연체, [전체].
    struct Tab {
        enum : int { Paid = 0, Arrears = 1, All = 2 };
    };
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { PayType = 0, PayMethod = 1 };
    };
    // fpSpread: the columns the list reads (the rest as it lays them); Seq
    // (the payment's number, without a title) and Mail (the customer's
    // e-mail) are hidden.
    struct Col {
        enum : int {
            Contract = 1, Seq = 2, Status = 3, PaidAt = 4, PayType = 5, PayMethod = 6, Amount = 7, Customer = 11,
            Phone = 12, CarNumber = 15, Manager = 16, Group = 17, Office = 18, Branch = 19, Remark = 20,
            Registrant = 21, Mail = 25
        };
    };
    // lblCnt: each counter's contracts and amount.
    struct Count {
        enum : int {
            AllCount = 0, AllAmount = 1, MonthPaidCount = 2, MonthPaidAmount = 3, PaidCount = 4, PaidAmount = 5,
            ArrearsCount = 6, ArrearsAmount = 7
        };
    };

    explicit frmContract_Payment(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    // The search bar, the criteria panel and the user's channel as they stand.
    PaymentListQuery Query() const;
    QVariantList QueryArguments() override;

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillSpread(const Recordset &page) override;
    // 계약정보 (button 0, F2, double-click).
    void OpenNewDialog() override;
};
