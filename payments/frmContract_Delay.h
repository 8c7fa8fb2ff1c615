#pragma once

#include "ContractRowList.h"

// The arrears list (연체내역): the running contracts with missed payments, a
// tab per number of missed payments, read through the contract list's
// procedures and its search panel; 계약정보 opens the contract, whose save
// refreshes this list.
class frmContract_Delay : public ContractRowList {
    Q_OBJECT
public:
    // fpSpread: the columns the list reads or hides (the rest as it lays
    // them); each week of wash days runs from its Sunday for seven columns.
    struct Col {
        enum : int { Contract = 1, Status = 3, Province = 4, District = 5, Town = 6, Apartment = 7, Customer = 10,
                     Phone = 11, CarNumber = 14, OuterSunday = 18, InnerSunday = 27, BaseFee = 35, Discount = 36,
                     ArrearsCount = 41, ArrearsAmount = 42, CancelledAt = 56, StatusCode = 57, Mail = 58 };
    };

    // TabControl: one, two, three and four missed payments, four or more, [전체].
    struct Tab {
        enum : int { OneMissed = 0, TwoMissed = 1, ThreeMissed = 2, FourMissed = 3, FourOrMore = 4, All = 5 };
    };
    // CbCombo: the code filters.
    struct Combo {
        enum : int { Apartment = 0, JoinPath = 1 };
    };
    // lblCnt: the arrears counter's contracts and amount.
    struct Count {
        enum : int { Contracts = 0, Amount = 1 };
    };

    explicit frmContract_Delay(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    QVariantList QueryArguments() override;

protected:
    void SetSpreadTitle() override;
    void FillSpread(const Recordset &page) override;
    void OpenEditDialog(const QString &key) override;
};
