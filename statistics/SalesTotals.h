#pragma once

#include "StatisticsScreen.h"

// The grid columns both sales windows share, after the period's label.
struct SalesCol {
    enum : int {
        Group = 2, Office = 3, Branch = 4, Contracts = 5, BaseFee = 6, Discount = 7, Total = 8, PaidCount = 9,
        PaidAmount = 10, OutsideCount = 11, OutsideAmount = 12, InsideCount = 13, InsideAmount = 14,
        SuppliesCount = 15, SuppliesAmount = 16, OtherCount = 17, OtherAmount = 18, DepositCount = 19,
        DepositTotal = 20, ArrearsCount = 21, ArrearsTotal = 22, Key = 23
    };
};

// lblCnt of both sales windows: the count and the amount of the contracts,
// the deposits and the arrears, from the sum row's columns of the same names.
struct SalesCount {
    enum : int { Contracts = 0, Total = 1, DepositCount = 2, DepositTotal = 3, ArrearsCount = 4, ArrearsTotal = 5 };
};

// Sales totals per day, month, year or date (frmTOTAl_DT) and per sales
// group, apartment, province or join route (frmTOTAl_CODE).
class frmTOTAl_DT : public StatisticsScreen {
    Q_OBJECT
public:
    explicit frmTOTAl_DT(QWidget *parent = nullptr);

    // The statement's arguments for the current period and criteria.
    QVariantList QueryArguments() const;

protected:
    void LoadKind() override;
    void LayoutGrid() override;
    void RunQuery() override;
    bool CalendarWritesYear() const override { return kind() == 2; }
    bool TypedPeriodInYears() const override { return kind() == 2; }
};

class frmTOTAl_CODE : public StatisticsScreen {
    Q_OBJECT
public:
    explicit frmTOTAl_CODE(QWidget *parent = nullptr);

    QVariantList QueryArguments() const;

protected:
    void LoadKind() override;
    void LayoutGrid() override;
    void RunQuery() override;
    bool UsesTypedPeriod() const override { return true; }
};
