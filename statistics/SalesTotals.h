#pragma once

#include "StatisticsScreen.h"

// Sales totals per day, month, year or date (frmTOTAl_DT) and per sales
// group, apartment, province or join route (frmTOTAl_CODE).
class frmTOTAl_DT : public StatisticsScreen {
    Q_OBJECT
public:
    explicit frmTOTAl_DT(QWidget *parent = nullptr);

    // The statement's arguments for the current period and criteria.
    QVariantList QueryArguments() const;

protected:
    void LoadKind() override;
    void LayoutGrid() override;
    void RunQuery() override;
    bool CalendarWritesYear() const override { return kind() == 2; }
    bool TypedPeriodInYears() const override { return kind() == 2; }
};

class frmTOTAl_CODE : public StatisticsScreen {
    Q_OBJECT
public:
    explicit frmTOTAl_CODE(QWidget *parent = nullptr);

    QVariantList QueryArguments() const;

protected:
    void LoadKind() override;
    void LayoutGrid() override;
    void RunQuery() override;
    bool UsesTypedPeriod() const override { return true; }
};
