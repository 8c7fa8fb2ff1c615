#pragma once

#include "ContractListArgs.h"
#include "ListScreen.h"

#include <functional>
#include <initializer_list>

// What the intake list (frmContract_Setp1) and the contract list
// (frmContract_Setp2) share: the 58-column grid of the contract master, its
// query with the search panel and the user's scope, the status colour, and
// opening, creating and deleting contracts in dlgUpdateContract.
class ContractMstList : public ListScreen {
    Q_OBJECT
public:
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Apartment = 0, JoinPath = 1 };
    };
    // fpSpread: the columns the lists read (the rest as they are laid).
    // StartDate to ArrearsAmount are the wash days and payments: the outside
    // cycle, its days from OuterSunday and its last wash, the inside cycle's
    // days and last wash, the last paid date and the paid count among them.
    // The last two are hidden: the status code and the customer's e-mail.
    struct Col {
        enum : int { Key = 1, Status = 3, Name = 10, Phone = 11, StartDate = 15, OuterCycle = 17, OuterSunday = 18,
                     LastOuterWash = 25, LastInnerWash = 34, LastPaid = 38, PaidCount = 39, ArrearsAmount = 42,
                     JoinPath = 43, StatusCode = 57, Mail = 58 };
    };

    ContractMstList(ListScreenParams params, bool intake, QWidget *parent = nullptr);

    // The search bar as the query reads it.
    ContractSearchBar SearchBar() const;
    QVariantList QueryArguments() override;

protected:
    void SetSpreadTitle() override;
    void FillSpread(const Recordset &page) override;
    void LoadControls() override;
    void OpenNewDialog() override;
    void OpenEditDialog(const QString &key) override;

    // The headings of columns 1, 2 and 45.
    virtual QStringList OwnHeadings() const = 0;
    virtual QList<int> FixedHiddenColumns() const { return {Col::StatusCode, Col::Mail}; }
    // The field titles of a new record (an edit gets the caption editTitle).
    virtual void PrepareNewDialog(class dlgUpdateContract *dialog) { Q_UNUSED(dialog) }

private:
    bool m_intake;
};


// A date tab of a list: with the busy flag set, preset(today) sets the date
// controls; then the list searches.
void RunDateTab(ListScreen *list, const std::function<void(const QDate &today)> &preset);

// Shared parameters of the two lists.
ListScreenParams ContractMstParameters(bool intake);
