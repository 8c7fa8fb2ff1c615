#pragma once

#include "ListScreen.h"

struct LoginHistorySearch;

// The login history: logins and logouts, one page at a time, newest first;
// it only reads (Excel, print and close).
class frmLoginHistory : public ListScreen {
    Q_OBJECT
public:
    // fpSpread: the hidden row number and spare column (the rest as laid out).
    struct Col {
        enum : int { Number = 1, Type = 3, Name = 4, Spare = 8 };
    };
    // lblCnt: all, this month's, logins and logouts.
    struct Count {
        enum : int { All = 0, ThisMonth = 1, Logins = 2, Logouts = 3 };
    };

    explicit frmLoginHistory(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    LoginHistorySearch Search() const;
    QVariantList QueryArguments() override;

protected:
    void SetSpreadTitle() override;
    void FillSpread(const Recordset &page) override;
};
