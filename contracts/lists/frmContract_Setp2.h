#pragma once

#include "ColumnView.h"
#include "ContractMstList.h"

// The contract list "계약관리": contracts in the statuses 계약, 완료, 중지,
// eight counters, the sort dialog and the saved column view (Contract2).
class frmContract_Setp2 : public ContractMstList, public ColumnViewTarget {
    Q_OBJECT
public:
    // TabControl: 계약, 완료, 중지, [전체].
    struct Tab {
        enum : int { Contract = 0, Done = 1, Stopped = 2, All = 3 };
    };
    // lblCnt: all, registered this month, running, done, then the paid and
    // arrears counts and amounts.
    struct Count {
        enum : int {
            All = 0, ThisMonth = 1, Running = 2, Done = 3, PaidCount = 4, PaidAmount = 5, ArrearsCount = 6,
            ArrearsAmount = 7
        };
    };

    explicit frmContract_Setp2(QWidget *parent = nullptr);
    static ListScreenParams Parameters();

    // Sorts the page in the grid by the key rows of the open sort dialog.
    void Double_OrderBy();
    SpreadGrid *ViewGrid() override;
    void UseColView() override;

protected:
    void SetSpreadTitle() override;
    void OtherButton_Click(int index) override;
    QStringList OwnHeadings() const override;
};

namespace ContractListButton {
constexpr int Sort = 6;
constexpr int Sms = 7;
constexpr int Mail = 8;
constexpr int View = 10;
} // namespace ContractListButton
