#pragma once

#include "AgentEditDialog.h"

#include <array>
#include <utility>
#include <vector>

class QComboBox;
class QPlainTextEdit;

// Creates (pboolAdd true) or edits one sales group; after a save it
// refreshes the group list. txtUpdate: 0 id (locked), 1 name, 4 leader, 5-7
// telephone, mobile, fax, 8 postal code, 9-10 address, 11 e-mail (2 and 3
// unused); the remark is txtRemark. Below: the group's staff (tab 0) or its
// channels (tab 1).
class dlgUpdateAgentHead : public AgentEditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateAgentHead(QWidget *parent = nullptr);

    // Loads the group; false (reported) when it could not be read, and the
    // caller then does not show the dialog.
    bool Sp_GetAgent(const QString &nAgentCd);
    // Lower tab 0 소속직원, 1 소속채널.
    void BtnTabControl_Click(int index);
    int SubTab() const { return m_subTab; }

    std::array<QLineEdit *, 12> txtUpdate{};
    std::array<QFrame *, 13> PLtxtBack{};
    QPlainTextEdit *txtRemark = nullptr; // 비고사항 (txtUpdate(12))
    QComboBox *CbStatus = nullptr;
    std::array<QLabel *, 2> LblRegDt{};
    QPushButton *BtnSerchJuSo = nullptr;
    std::array<QPushButton *, 2> BtnTabControl{};
    SpreadGrid *fpSpread = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};

private:
    void buildLayout();
    void connectControls();
    void SetSubSpreadTitle();
    void Sp_ShowAgentSubList();
    void save() override;
    bool Sp_SaveAgentHead();

    int m_subTab = 0;
    std::vector<std::pair<int, long>> m_columnBacks; // column, colour number
};
