#pragma once

#include "ContractRowList.h"

// The arrears list (연체내역): the running contracts with missed payments, a
// tab per number of missed payments, read through the contract list's
// procedures and its search panel; 계약정보 opens the contract, whose save
// refreshes this list.
class frmContract_Delay : public ContractRowList {
    Q_OBJECT
public:
    explicit frmContract_Delay(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    QVariantList QueryArguments() override;

protected:
    void SetSpreadTitle() override;
    void FillSpread(const Recordset &page) override;
    void OpenEditDialog(const QString &key) override;
};
