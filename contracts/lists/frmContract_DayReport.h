#pragma once

#include "ColumnView.h"
#include "ListScreen.h"

// The progress-note list "진행내역": the notes of every contract over the
// tabs 주간, 당월 and 기간별; 상세보기 opens a note, 계약정보 its contract.
class frmContract_DayReport : public ListScreen, public ColumnViewTarget {
    Q_OBJECT
public:
    // fpSpread: the note's key and its contract (the rest as the list lays them).
    struct Col {
        enum : int { Report = 1, Contract = 2 };
    };

    explicit frmContract_DayReport(QWidget *parent = nullptr);
    static ListScreenParams Parameters();
    QVariantList QueryArguments() override;
    void BtnFunc_Click(int index) override;
    SpreadGrid *ViewGrid() override;
    void UseColView() override;

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillCodeCombos() override;
    void TabControl_Click() override;
    void OpenEditDialog(const QString &key) override;
    void OtherButton_Click(int index) override;

private:
    void ShowReport();
};
