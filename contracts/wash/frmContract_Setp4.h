#pragma once

#include "frmContract_Setp3.h"

// The wash schedule: the wash list by weekday (a tab per day, its tag 1
// Sunday to 7 Saturday, 8 every day), with a wash-status filter in place of
// the wash-type filter.
class frmContract_Setp4 : public frmContract_Setp3 {
    Q_OBJECT
public:
    // TabControl: the weekdays, then [전체].
    struct Tab {
        enum : int {
            Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6, All = 7
        };
    };
    // CbCombo: the wash-status filter stands where the wash list has its wash type.
    struct Combo {
        enum : int { Apartment = 0, Status = 1 };
    };

    explicit frmContract_Setp4(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

protected:
    void SetStatusFilters(WashListQuery &q) const override;
    void LoadControls() override;
};
