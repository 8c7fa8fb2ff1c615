#pragma once

#include "StatisticsScreen.h"

#include <QHash>

// Wash work counts per day, month, year or week, cross-tabulated by wash
// type, apartment, car model, join route, province or sales group.
class frmContract_Status : public StatisticsScreen {
    Q_OBJECT
public:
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
