#pragma once

#include "ColumnView.h"
#include "CustomerLogic.h"
#include "ListScreen.h"

// The customer list: status tabs, kind and type filters, one page of
// customers, and the customer edit dialog for new and changed customers.
class frmCustomer : public ListScreen, public ColumnViewTarget {
    Q_OBJECT
public:
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Kind = 0, Type = 1 };
    };
    // fpSpread: the columns the list reads (the rest as it lays them).
    struct Col {
        enum : int { Number = 1, Kind = 3, Type = 4, Name = 5, Phone = 6, Mobile = 7, Mail = 14, Spare = 20 };
    };
    // lblCnt: all, registered today, active and withdrawn customers.
    struct Count {
        enum : int { All = 0, Today = 1, Active = 2, Withdrawn = 3 };
    };

    explicit frmCustomer(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    // The search bar as the fifteen arguments of the list's procedures.
    CustomerSearch Search() const;
    QVariantList QueryArguments() override;

    SpreadGrid *ViewGrid() override;
    void UseColView() override;

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillSpread(const Recordset &page) override;
    void OpenNewDialog() override;
    void OpenEditDialog(const QString &key) override;
    void OtherButton_Click(int index) override;
};
