#pragma once

#include "ListScreen.h"

// The car-model list: a tab per car class (its tag the class's BasicCd), one
// page of models with their wash prices, and the edit dialog dlgUpdateCAR for
// new and changed models.
class FrmCAR : public ListScreen {
    Q_OBJECT
public:
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Status = 0, WashCycle = 1 };
    };
    // CbDays: the data of its date fields.
    struct DateField {
        enum : int { Registered = 1, Modified = 2 };
    };
    // fpSpread: the car model's name and a hidden column (the rest as the list lays them).
    struct Col {
        enum : int {
            Id = 1, Status = 2, Cycle = 3, Class = 4, Name = 5, BaseFee = 6, Order = 7, Remark = 8, Branch = 9,
            RegisteredBy = 10, Spare = 14
        };
    };
    // lblCnt: all, registered this month, in use and stopped.
    struct Count {
        enum : int { All = 0, ThisMonth = 1, InUse = 2, Stopped = 3 };
    };

    explicit FrmCAR(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    // The ten positional arguments of sGet_CAR_MST_CTE and sR_CAR_MST_CTE as
    // the search bar stands: name text, remark text, class, status, cycle,
    // agent, registration from/to, edit from/to (dates as yyyymmdd); Null
    // where the bar sets no filter.
    QVariantList QueryArguments() override;
    void BtnFunc_Click(int index) override;

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillCodeCombos() override;
    void OpenNewDialog() override;
    void OpenEditDialog(const QString &key) override;
};
