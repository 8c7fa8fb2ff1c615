#pragma once

#include "ListScreen.h"
#include "TaxLists.h"

// The tax invoice list: a tab per kind (매입 '0', 매출 '1'), one plain list
// without pages, the totals of the search, new purchase and sales invoices,
// edit, delete, Excel. The electronic service's buttons, the paper printout
// and SMS wait for their routines and stay disabled.
class frmTaxReport : public ListScreen {
    Q_OBJECT
public:
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Taxation = 0, Vat = 1, Receipt = 2 };
    };
    // BtnFunc, in the order of their indexes.
    struct Button {
        enum : int {
            NewPurchase = 0, Edit = 1, Delete = 2, Excel = 3, TaxService = 4, Close = 5, NewSales = 6, Sms = 7,
            PaperPrint = 8, TaxResult = 9
        };
    };
    // fpSpread: the columns the list reads.
    using Col = TaxListCol;
    // TabControl: 매입, 매출.
    struct Tab {
        enum : int { Purchase = 0, Sales = 1 };
    };

    explicit frmTaxReport(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    // Arguments of sGet_TaxMst_List and sR_TaxMst_List: the tab's kind, one
    // search text per search field (Null where none), the taxable, VAT and
    // receipt kinds, the date field (1 made, 2 registered, 3 changed) with
    // its from and to dates as yyyymmdd (three Nulls without a date filter).
    QVariantList QueryArguments() override;
    void BtnFunc_Click(int index) override;

    // Delete of the active row, after the question. The place for any check
    // that must pass before an invoice is deleted.
    void DeleteInvoice();

    // Progress of the state refresh, under the loading picture; hidden when idle.
    QLabel *LblETaxStatus = nullptr;

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillSpread(const Recordset &page) override;
    void OpenEditDialog(const QString &key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openNew(const QString &kind);
    // True when the invoice of the active grid row may be deleted.
    bool CanDeleteInvoice(int row);
    // (전자)TAX 결과: the transmission states of the listed invoices.
    void RefreshStates();
    // Shows text in LblETaxStatus under the loading picture; "" hides both.
    void showStateProgress(const QString &text);
};
