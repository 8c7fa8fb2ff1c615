#pragma once

#include "ContractRowList.h"

struct PaymentListQuery;

// The payment list (수납내역): one page of payments with their contract,
// customer, car and sales channel, four pairs of counters, and 계약정보
// opening the contract of the selected row. Reads only.
class frmContract_Payment : public ContractRowList {
    Q_OBJECT
public:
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
