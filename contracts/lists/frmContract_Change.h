#pragma once

#include "ListScreen.h"

// The change-log list "변경내역": one row per changed tracked field of a
// contract; 계약정보 opens the contract. Tabs 전체 (no date condition),
// 당일, 당월 and 기간별.
class frmContract_Change : public ListScreen {
    Q_OBJECT
public:
    // CbCombo: the search bar's filters.
    struct Combo {
        enum : int { Type = 0, Staff = 1 };
    };
    // TabControl: 전체, 당일, 당월, 기간별.
    struct Tab {
        enum : int { All = 0, Today = 1, Month = 2, Period = 3 };
    };
    // fpSpread: the change's key, the contract, the change type and a hidden
    // column (the rest as the list lays them).
    struct Col {
        enum : int { Change = 1, Contract = 3, Type = 4, Spare = 8 };
    };

    explicit frmContract_Change(QWidget *parent = nullptr);
    static ListScreenParams Parameters();
    QVariantList QueryArguments() override;

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillCodeCombos() override;
    void TabControl_Click() override;
    void OpenEditDialog(const QString &key) override;
};

// Opens the contract key in the contract dialog for list (pFrm).
void OpenContractFromList(const QString &list, const QString &key);
