#pragma once

#include "WindowRegistry.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class SpreadGrid;

// The organisation tree: a tab per sales group and, for the chosen group,
// its channels as an indented grid (지사, 지점 and 대리점 in three name
// columns, each name joined over its branch), with the totals over all
// groups. It only reads; opening it needs the read right.
class frmAgentTree : public QWidget {
    Q_OBJECT
public:
    // fpSpread: the hidden id, the name in the column of its level (Office
    // + level - 1), then the channel's fields.
    struct Col {
        enum : int {
            Id = 1, Office = 2, Branch = 3, Agency = 4, Level = 5, State = 6, Owner = 7, Phone = 8, Opened = 9,
            Manager = 10
        };
    };
    // lblCnt: the sales groups, then the channels of each level.
    struct Count {
        enum : int { Groups = 0, Offices = 1, Branches = 2, Agencies = 3 };
    };

    explicit frmAgentTree(QWidget *parent = nullptr);

    // Excel (3), print (4) and close (5); ignored while BusyFlag is set.
    void BtnFunc_Click(int index);
    // The ids of the groups in tab order.
    const QStringList &GroupIds() const { return m_ids; }
    // Loads the tree of the group of tab index.
    void MainTab_Click(int index);

    QLabel *Panel1 = nullptr;
    std::array<QPushButton *, 6> BtnFunc{};
    std::array<QFrame *, 4> PanelSumLabel{};
    std::array<QLabel *, 4> lblCnt{};
    QTabBar *MainTab = nullptr;
    QLabel *Panel5 = nullptr;
    SpreadGrid *fpSpread = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void SetSpreadTitle();
    void Sp_ShowAgentHeadTabs();
    void closeWindow();

    QStringList m_ids;
    bool m_loaded = false;
};
