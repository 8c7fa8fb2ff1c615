#pragma once

#include "ColumnView.h"
#include "CustomerLogic.h"
#include "ListScreen.h"

// The trading-partner list: a tab per company kind, status, bank and pay-day
// filters, one page of companies, and the company edit dialog.
class frmCompany : public ListScreen, public ColumnViewTarget {
    Q_OBJECT
public:
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Status = 0, Bank = 1, PayDay = 2 };
    };
    // fpSpread: the columns the list reads (the rest as it lays them).
    struct Col {
        enum : int { Number = 1, Kind = 3, Name = 4, Mobile = 9, Mail = 14, DepositorBirth = 19, Spare = 31 };
    };

    explicit frmCompany(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    // The search bar as the twenty-seven arguments of the list's procedures.
    CompanySearch Search() const;
    QVariantList QueryArguments() override;

    SpreadGrid *ViewGrid() override;
    void UseColView() override;

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillCodeCombos() override;
    void FillSpread(const Recordset &page) override;
    void OpenNewDialog() override;
    void OpenEditDialog(const QString &key) override;
    void OtherButton_Click(int index) override;
};
