#pragma once

#include "ColumnView.h"
#include "ListScreen.h"

// The progress-note list "진행내역": the notes of every contract over the
// tabs 주간, 당월 and 기간별; 상세보기 opens a note, 계약정보 its contract.
class frmContract_DayReport : public ListScreen, public ColumnViewTarget {
    Q_OBJECT
public:
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Type = 0, Staff = 1 };
    };
    // TabControl: 주간, 당월, 기간별.
    struct Tab {
        enum : int { Week = 0, Month = 1, Period = 2 };
    };
    // BtnFunc: 상세보기 and 계약정보 in the places of 등록 and 수정, and those above the shared ones.
    struct Button {
        enum : int { Details = 0, Contract = 1, Sms = 7, Mail = 8, View = 10 };
    };
    // fpSpread: the columns the list reads (the rest as it lays them).
    struct Col {
        enum : int { Report = 1, Contract = 2, SalesStaff = 11, Customer = 14, Mobile = 15, Mail = 17 };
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
