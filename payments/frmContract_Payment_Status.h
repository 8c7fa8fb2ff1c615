#pragma once

#include "ListScreen.h"

struct PaymentStatusQuery;

// The monthly collection summary (수납현황): one row per payment date and
// sales channel for a period, a two-row heading, a total row under the rows
// and the fourteen totals in the summary bar. No paging; reads only.
class frmContract_Payment_Status : public ListScreen {
    Q_OBJECT
public:
    // CbCombo: the payment method.
    struct Combo {
        enum : int { Method = 0 };
    };
    // fpSpread: the date and the channel, then a count and an amount each.
    struct Col {
        enum : int {
            Date = 1, Group = 2, Office = 3, Branch = 4, PaidCount = 5, PaidAmount = 6, OutsideCount = 7,
            OutsideAmount = 8, InsideCount = 9, InsideAmount = 10, SuppliesCount = 11, SuppliesAmount = 12,
            OtherCount = 13, OtherAmount = 14, DepositCount = 15, DepositTotal = 16, ArrearsCount = 17,
            ArrearsTotal = 18
        };
    };

    // lblCnt: each counter's count and amount, in the panels' order.
    struct Count {
        enum : int {
            PaidCount = 0, PaidAmount = 1, OutsideCount = 2, OutsideAmount = 3, DepositCount = 4, DepositTotal = 5,
            InsideCount = 6, InsideAmount = 7, ArrearsCount = 8, ArrearsTotal = 9, SuppliesCount = 10,
            SuppliesAmount = 11, OtherCount = 12, OtherAmount = 13
        };
    };

    explicit frmContract_Payment_Status(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    PaymentStatusQuery Query() const;
    QVariantList QueryArguments() override;
    // Excel writes both heading rows; the rest as every list.
    void BtnFunc_Click(int index) override;

    // Grid column whose total label i shows.
    static int LabelColumn(int label);

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    bool OpenPage(const QVariantList &args, qint64 firstRow, qint64 lastRow) override;
    void FillSpread(const Recordset &page) override;

private:
    void setTotals(const std::array<qint64, 14> &totals);
};
