#pragma once

#include "ListScreen.h"
#include "WashArgs.h"

// The wash list: a tab per wash status, the wash-type and apartment filters,
// one page of washes with six counters, and 세차처리 into the wash dialog.
class frmContract_Setp3 : public ListScreen {
    Q_OBJECT
public:
    explicit frmContract_Setp3(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    // The 29 arguments of sGet_WContract_SUB_CTE and sR_WContract_SUB_CTE.
    QVariantList QueryArguments() override;
    // 세차처리 (button 1, F3, double-click) opens the wash dialog; the rest as
    // every list.
    void BtnFunc_Click(int index) override;
    // What the controls, the loaded search panel and the user give the query.
    WashListQuery ReadQuery() const;

    // TabControl: 미결, 완료, [전체].
    struct Tab {
        enum : int { Pending = 0, Done = 1, All = 2 };
    };
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Apartment = 0, WashType = 1 };
    };
    // BtnFunc above the shared ones.
    struct Button {
        enum : int { Sms = 6, Mail = 7 };
    };
    // fpSpread: the columns the list reads (the rest as it lays them). Hidden:
    // the wash number, the contract's status (a cancelled contract's washes
    // are marked) and the customer's e-mail, which 메일발송 reads.
    struct Col {
        enum : int {
            Contract = 1, WashDate = 2, Weekday = 3, Status = 4, Kind = 5, Sido = 6, Plate = 14, Customer = 15,
            Phone = 16, Memo = 17, Washer = 18, Seq = 20, Mark = 21, Mail = 22
        };
    };
    // lblCnt: the six counters.
    struct Count {
        enum : int { All = 0, DoneToday = 1, OutsidePending = 2, OutsideDone = 3, InsidePending = 4, InsideDone = 5 };
    };

protected:
    frmContract_Setp3(ListScreenParams params, QWidget *parent);
    // The filters this window sets: the status tab and the wash-type combo.
    virtual void SetStatusFilters(WashListQuery &q) const;

    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillSpread(const Recordset &page) override;
};
