#pragma once

#include "ListScreen.h"

struct DelayListQuery;

inline const QString kContractSearchPanel = QStringLiteral("dlgContract_Mst_Serch");

// The arrears list (연체내역): the running contracts with missed payments, a
// tab per number of missed payments, read through the contract list's
// procedures; 계약정보 opens the contract, whose save refreshes this list.
class frmContract_Delay : public ListScreen {
    Q_OBJECT
public:
    explicit frmContract_Delay(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    // The search bar, the contract search panel and the user's channel.
    DelayListQuery Query() const;
    QVariantList QueryArguments() override;

protected:
    void SetSpreadTitle() override;
    void FillSpread(const Recordset &page) override;
    void OtherButton_Click(int index) override;
    void OpenEditDialog(const QString &key) override;
};
