#pragma once

#include "ListScreen.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
struct StaffListSearch;

// The staff list: every matching staff member at once (no pages), the six
// staff counters of the whole table, the staff editor for new and changed
// records and the rights matrix of the chosen person.
class frmAdmin : public ListScreen {
    Q_OBJECT
public:
    explicit frmAdmin(QWidget *parent = nullptr);

    static ListScreenParams Parameters();

    // The search bar as the list query reads it.
    StaffListSearch Search() const;
    QVariantList QueryArguments() override;
    void BtnFunc_Click(int index) override;

    QComboBox *CbAdminUse = nullptr;
    QLabel *PlAgent = nullptr; // caption the chosen group or channel, "Tag" property its id
    std::array<QPushButton *, 2> BtnAgentSerch{};

protected:
    void SetSpreadTitle() override;
    void FillSpread(const Recordset &page) override;
    void OpenNewDialog() override;
    void OpenEditDialog(const QString &key) override;
    void OtherButton_Click(int index) override;
    // The logged-in user's own record is not deleted.
    bool DeleteRecord(const QString &key) override;

private:
    void ShowAgentSearch();
    void ClearAgent();
};
