#pragma once

#include "ContractMstList.h"

// The intake list "접수관리": requests in the statuses 상담 and 취소, four
// counters, columns 15 to 42 hidden; a new intake relabels three titles of
// the contract dialog.
class frmContract_Setp1 : public ContractMstList {
    Q_OBJECT
public:
    // TabControl: 상담, 취소, [전체].
    struct Tab {
        enum : int { Consultation = 0, Cancelled = 1, All = 2 };
    };

    explicit frmContract_Setp1(QWidget *parent = nullptr);
    static ListScreenParams Parameters();

protected:
    void TabControl_Click() override;
    void OtherButton_Click(int index) override;
    QStringList OwnHeadings() const override;
    QList<int> FixedHiddenColumns() const override;
    void PrepareNewDialog(dlgUpdateContract *dialog) override;
};
