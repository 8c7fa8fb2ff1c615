#pragma once

#include "AgentEditDialog.h"

#include <array>
#include <utility>
#include <vector>

class QComboBox;
class QPlainTextEdit;

// Creates (pboolAdd true) or edits one sales group; after a save it
// refreshes the group list. txtUpdate holds the fields (Box; the id is
// locked); the remark is txtRemark. Below: the group's staff or its channels.
class dlgUpdateAgentHead : public AgentEditDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // txtUpdate and PLtxtBack: the fields; there are no elements 2 and 3, and
    // Remark is txtRemark's panel.
    struct Box {
        enum : int {
            Id = 0, Name = 1, Leader = 4, Phone = 5, Mobile = 6, Fax = 7, Zip = 8, Address = 9, Detail = 10,
            Email = 11, Remark = 12
        };
    };
    // BtnTabControl: the lower list's pages.
    struct LowerTab {
        enum : int { Staff = 0, Channels = 1 };
    };

    explicit dlgUpdateAgentHead(QWidget *parent = nullptr);

    // Loads the group; false (reported) when it could not be read, and the
    // caller then does not show the dialog.
    bool Sp_GetAgent(const QString &nAgentCd);
    // The lower list's page (LowerTab): 소속직원 or 소속채널.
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

    int m_subTab = LowerTab::Staff;
    std::vector<std::pair<int, long>> m_columnBacks; // column, colour number
};
