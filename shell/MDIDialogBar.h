#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <array>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TaskPanel;

// What a task-panel node opens: a window by name, and for the statistics
// windows the kind they are rebuilt with. An empty window opens nothing.
struct TaskNodeTarget {
    QString window;
    QString kind; // "0" to "3" for a statistics window, else empty
};

// The target of a node key; blanks around the key do not count.
TaskNodeTarget TaskNodeTargetOf(const QString &key);

// Opens what the node of key opens, as a click on the node does (nothing
// while busy or while its window is not registered).
void OpenTaskNode(const QString &key);

// The task panel's commands as menus: one per group, its nodes as items and
// its folders as submenus, each item carrying its node key in kTaskNodeKey.
// Captions are the panel's, with an Alt accelerator on each menu.
inline constexpr char kTaskNodeKey[] = "taskNodeKey";
QList<QMenu *> TaskPanelMenus(QWidget *parent);

// The navigation panel of the main window's "메인메뉴" pane: six groups, one
// open at a time, each with a tree whose nodes open the working windows.
// A node whose window is not registered yet shows greyed and opens nothing.
class MDIDialogBar : public QWidget {
    Q_OBJECT
public:
    // TreeView1: one tree per group; Unused hosts no group and stays hidden.
    struct Tree {
        enum : int { Contracts = 0, Washes = 1, Customers = 2, Payments = 3, Channels = 4, Unused = 5, Statistics = 6 };
    };
    // Node images, numbered as in imlTaskPanelIcons (from 1).
    enum NodeImage { ImageEntry = 1, ImageFolder = 2, ImageFolderOpen = 3, ImageSubEntry = 4 };
    // Item data of the tree nodes (column 0).
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;
    // Colour of the node texts (Windows colour value 8998176).
    static inline const QColor kNodeTextColour{32, 77, 137};

    explicit MDIDialogBar(QWidget *parent = nullptr);

    // Builds the panel; the constructor runs it.
    void CreateTaskPanel();

    // The position (from 1) of the group that the panel last opened.
    int openGroupPosition() const { return m_openGroup; }

    TaskPanel *wndTaskPanel = nullptr;
    std::array<QTreeWidget *, 7> TreeView1{}; // Tree
    std::array<QIcon, 4> imlTaskPanelIcons;      // image n at index n - 1
    std::array<QIcon, 6> imlTaskPanelGroupIcons; // one per group, in group order

private:
    void wndTaskPanel_GroupExpanding(int group, bool expanding);
    void TreeView1_NodeClick(QTreeWidget *tree, QTreeWidgetItem *node);
    void showNodeImage(QTreeWidgetItem *node);
    void updateNodeStates(const QString &window);

    int m_openGroup = 0;
};
