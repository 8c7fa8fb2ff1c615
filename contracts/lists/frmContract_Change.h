#pragma once

#include "ListScreen.h"

// The change-log list "변경내역": one row per changed tracked field of a
// contract; 계약정보 opens the contract. Tabs 전체 (no date condition),
// 당일, 당월 and 기간별.
class frmContract_Change : public ListScreen {
    Q_OBJECT
public:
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
