#pragma once

#include "ListScreen.h"

#include <array>

class QLineEdit;
class QPushButton;
struct AgentListFilter;

// The paged sales channel list: one text field, a date range, status, kind,
// area and manager combos, level tabs and a sales group or channel picked in
// the page bar, which narrows the list to it. Opens dlgUpdateAgent.
class frmAgent : public ListScreen {
    Q_OBJECT
public:
    explicit frmAgent(QWidget *parent = nullptr);

    static ListScreenParams Parameters();
    // The search bar as the list procedures' filter.
    AgentListFilter Filter() const;
    QVariantList QueryArguments() override;
    // Picks the sales group or channel that narrows the list (0), or clears it (1).
    void BtnAgentSerch_Click(int index);

    QLineEdit *PlAgent = nullptr; // the picked name; its "Tag" property the id
    std::array<QPushButton *, 2> BtnAgentSerch{};

protected:
    void SetSpreadTitle() override;
    void LoadControls() override;
    void FillCodeCombos() override;
    void OpenNewDialog() override;
    void OtherButton_Click(int index) override;
    void OpenEditDialog(const QString &key) override;

private:
    void ShowAgentSearch();
};
