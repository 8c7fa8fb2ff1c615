#pragma once

#include "StatisticsScreen.h"

#include <QHash>

// Wash work counts per day, month, year or week, cross-tabulated by wash
// type, apartment, car model, join route, province or sales group.
class frmContract_Status : public StatisticsScreen {
    Q_OBJECT
public:
    // fpSpread: after the period, the counts and then one column per group
    // (on the wash type tab the outside and the inside washes).
    struct Col {
        enum : int { Period = 1, Total = 2, Done = 3, Pending = 4, FirstGroup = 5, Outside = 5, Inside = 6 };
    };
    // lblCnt: the sum row's counts.
    struct Count {
        enum : int { Total = 0, Done = 1, Pending = 2 };
    };

    explicit frmContract_Status(QWidget *parent = nullptr);

    QVariantList QueryArguments() const;

protected:
    void LoadKind() override;
    void LayoutGrid() override;
    void RunQuery() override;
    bool CalendarWritesYear() const override { return kind() == 2; }
    bool TypedPeriodInYears() const override { return kind() == 2; }
    bool SearchOnFirstActivation() const override { return false; }

private:
    int tab() const;
    QHash<QString, int> m_rowOfKey;
};

// Customer sign-ups per day of a month or month of a year, by gender and age
// or spread over regions, customer types, join routes, sales groups and staff.
class QRadioButton;
class frmCustomerDaySum : public StatisticsScreen {
    Q_OBJECT
public:
    // OptType: the rows by day or by month.
    struct Steps {
        enum : int { Days = 0, Months = 1 };
    };
    // fpSpread: after the period, the sign-ups; on the first tab the counts
    // by gender, age and company, the contracts, their rate and the hidden
    // key; on the others one column per group (FirstGroup on), then 미지정,
    // the contracts and their rate.
    struct Col {
        enum : int {
            Period = 1, SignUps = 2, Male = 3, Female = 4, Age10 = 5, Age70 = 11, Company = 12, Contracts = 13,
            Rate = 14, Key = 15, FirstGroup = 3
        };
    };

    explicit frmCustomerDaySum(QWidget *parent = nullptr);

    QRadioButton *OptType[2]{};
    QVariantList QueryArguments() const;

protected:
    void LoadKind() override;
    void LayoutGrid() override;
    void RunQuery() override;
    bool StepsByMonth() const override;
    bool UsesTypedPeriod() const override { return false; }
    bool SearchOnFirstActivation() const override { return false; }
    bool TestsReadRight() const override { return false; }
    QString PanelName() const override { return QString(); }

private:
    void OptType_Click();
    int m_groupCols = 0;
};
