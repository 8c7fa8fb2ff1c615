/*
 * Checks the task panel bar: its six groups with their trees, and every tree node with its key,
 * text, image and target window. It also covers what a click on a node opens through the window
 * registry, the one-open-group rule, the mapping from a key to its window and statistics kind, and
 * the menus built from the same nodes. kNodeCases holds the expected content in tree order, and
 * the tests walk it instead of repeating keys. Windows are registered with fake factories that
 * count each instance in g_created and record the kind passed to BTYPE. The fixture builds a fresh
 * bar for each test and unloads every listed window afterwards.
 */
#include "AppState.h"
#include "MDIDialogBar.h"
#include "ShellWindows.h"
#include "StatisticsWindow.h"
#include "TaskPanel.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
using Tree = MDIDialogBar::Tree;

// One expected tree node. tree is the TreeView1 index, key and image are read back from KeyRole
// and ImageRole, and kind is the statistics kind the node passes to its window.
struct NodeCase {
    int tree;
    const char *key;
    const char *text;
    int image;
    const char *parent; // "" at the top level
    const char *window; // "" opens nothing
    const char *kind;   // statistics kind, else ""
};

// Listed tree by tree and, within a tree, in the order the iterator meets the nodes (a folder
// before its children); the full-content test depends on this order. Nodes that share a window
// differ only by kind: for example, the four under ID_CON_GROUP5 all open frmContract_Status, with
// kinds 0, 3, 1 and 2.
const NodeCase kNodeCases[] = {
    {Tree::Contracts, "ID_CON_BTN1", "접수관리", MDIDialogBar::ImageEntry, "", "frmContract_Setp1", ""},
    {Tree::Contracts, "ID_CON_BTN2", "계약관리", MDIDialogBar::ImageEntry, "", "frmContract_Setp2", ""},
    {Tree::Contracts, "ID_CON_BTN4", "진행내역", MDIDialogBar::ImageEntry, "", "frmContract_DayReport", ""},
    {Tree::Contracts, "ID_CON_BTN5", "변경내역", MDIDialogBar::ImageEntry, "", "frmContract_Change", ""},
    {Tree::Washes, "ID_GOOD_BTN1", "세차관리", MDIDialogBar::ImageEntry, "", "frmContract_Setp3", ""},
    {Tree::Washes, "ID_GOOD_BTN2", "세차일정", MDIDialogBar::ImageEntry, "", "frmContract_Setp4", ""},
    {Tree::Washes, "ID_CON_GROUP5", "세차현황", MDIDialogBar::ImageFolder, "", "", ""},
    {Tree::Washes, "ID_GOOD_BTN3_1", "일별현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP5", "frmContract_Status", "0"},
    {Tree::Washes, "ID_GOOD_BTN3_0", "주간현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP5", "frmContract_Status", "3"},
    {Tree::Washes, "ID_GOOD_BTN3_2", "월별현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP5", "frmContract_Status", "1"},
    {Tree::Washes, "ID_GOOD_BTN3_3", "년별현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP5", "frmContract_Status", "2"},
    {Tree::Washes, "ID_GOOD_BTN4", "차종관리", MDIDialogBar::ImageEntry, "", "FrmCAR", ""},
    {Tree::Customers, "ID_CUST_BTN1", "고객관리", MDIDialogBar::ImageEntry, "", "frmCustomer", ""},
    {Tree::Customers, "ID_CUST_BTN3", "거 래 처", MDIDialogBar::ImageEntry, "", "frmCompany", ""},
    {Tree::Channels, "ID_AGENT_BTN1", "영업그룹", MDIDialogBar::ImageEntry, "", "frmAgentHead", ""},
    {Tree::Channels, "ID_AGENT_BTN2", "영업채널", MDIDialogBar::ImageEntry, "", "frmAgent", ""},
    {Tree::Channels, "ID_AGENT_BTN3", "구 성 도", MDIDialogBar::ImageEntry, "", "frmAgentTree", ""},
    {Tree::Payments, "ID_PAY_BTN1", "수납내역", MDIDialogBar::ImageEntry, "", "frmContract_Payment", ""},
    {Tree::Payments, "ID_PAY_BTN2", "연체내역", MDIDialogBar::ImageEntry, "", "frmContract_Delay", ""},
    {Tree::Payments, "ID_PAY_BTN3", "수납현황", MDIDialogBar::ImageEntry, "", "frmContract_Payment_Status", ""},
    {Tree::Statistics, "ID_CON_GROUP11", "기간별 매출현황", MDIDialogBar::ImageFolder, "", "", ""},
    {Tree::Statistics, "ID_SUM_BTN1", "일별 현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP11", "frmTOTAl_DT", "0"},
    {Tree::Statistics, "ID_SUM_BTN2", "월별 현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP11", "frmTOTAl_DT", "1"},
    {Tree::Statistics, "ID_SUM_BTN3", "년별 현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP11", "frmTOTAl_DT", "2"},
    {Tree::Statistics, "ID_SUM_BTN4", "기간 현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP11", "frmTOTAl_DT", "3"},
    {Tree::Statistics, "ID_CON_GROUP12", "구분별 매출현황", MDIDialogBar::ImageFolder, "", "", ""},
    {Tree::Statistics, "ID_SUM_BTN5", "그룹별", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP12", "frmTOTAl_CODE", "0"},
    {Tree::Statistics, "ID_SUM_BTN6", "아파트", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP12", "frmTOTAl_CODE", "1"},
    {Tree::Statistics, "ID_SUM_BTN7", "지역별", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP12", "frmTOTAl_CODE", "2"},
    {Tree::Statistics, "ID_SUM_BTN8", "가입경로", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP12", "frmTOTAl_CODE", "3"},
};

// Instances made by the fake factories, by window name. Factories outlive
// the tests, so they touch nothing but this.
std::map<QString, int> g_created;

// Stands in for every registered window. It is a widget the registry can show and a
// StatisticsWindow the bar can hand a kind to; for list windows the tests expect kind to stay
// empty.
class FakeWindow : public QWidget, public StatisticsWindow {
public:
    void BTYPE(const QString &aType) override { kind = aType; }
    QString kind;
};

void registerFake(const QString &name)
{
    // Registered as an MDI child. The name is captured by value because the factory is called long
    // after this function returns, and each call counts one instance under that name.
    WindowRegistry::instance().registerWindow(name, WindowKind::MdiChild, [name] {
        ++g_created[name];
        return new FakeWindow;
    });
}

FakeWindow *loaded(const QString &name)
{
    // Null when the window is not loaded or its instance is not a fake.
    return dynamic_cast<FakeWindow *>(WindowRegistry::instance().find(name));
}

class TaskPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        BusyFlag = 0;
        g_created.clear();
        // A new bar for each test, sized tall so that an opened group's tree can show its nodes
        // for clicking.
        bar = std::make_unique<MDIDialogBar>();
        bar->resize(220, 900);
        bar->show();
    }
    void TearDown() override
    {
        // Unloads every window the table names, so an instance left by one test is not found by
        // the next.
        for (const NodeCase &c : kNodeCases)
            WindowRegistry::instance().unload(u8(c.window));
        // Restored because the busy test sets it to -1.
        BusyFlag = 0;
    }

    // Searches every tree depth-first, matching the key stored in KeyRole, and reports the tree
    // too when asked. A missing key adds a non-fatal failure and returns null, so callers assert
    // on the result.
    QTreeWidgetItem *node(const QString &key, QTreeWidget **tree = nullptr) const
    {
        for (QTreeWidget *t : bar->TreeView1)
            for (QTreeWidgetItemIterator it(t); *it; ++it)
                if ((*it)->data(0, MDIDialogBar::KeyRole).toString() == key) {
                    if (tree)
                        *tree = t;
                    return *it;
                }
        ADD_FAILURE() << "no node " << key.toStdString();
        return nullptr;
    }

    // Positions count from 1, as in the test tables, while groupHeader counts from 0.
    void clickHeader(int position) const { QTest::mouseClick(bar->wndTaskPanel->groupHeader(position - 1), Qt::LeftButton); }

    // Collects the 1-based positions of the expanded groups, for example {2} after clicking the
    // second header on a new bar.
    std::set<int> openPositions() const
    {
        std::set<int> open;
        for (int i = 0; i < bar->wndTaskPanel->groupCount(); ++i)
            if (bar->wndTaskPanel->isExpanded(i))
                open.insert(i + 1);
        return open;
    }

    // Opens the node's group the way a user would, then clicks the node.
    void clickNode(const QString &key) const
    {
        QTreeWidget *tree = nullptr;
        QTreeWidgetItem *item = node(key, &tree);
        ASSERT_NE(item, nullptr);
        // Clicks the header only when the group is closed, because clicking an open group's header
        // closes it.
        for (int i = 0; i < bar->wndTaskPanel->groupCount(); ++i)
            if (bar->wndTaskPanel->itemWidget(i) == tree && !bar->wndTaskPanel->isExpanded(i))
                clickHeader(i + 1);
        ASSERT_TRUE(tree->isVisible());
        // Scrolled into view so that the centre of the node's rect is on screen and the click hits
        // the node.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    std::unique_ptr<MDIDialogBar> bar;
};

TEST_F(TaskPanelTest, GroupsInTheirOrderWithTheFirstOpen)
{
    // The expected group at each position: header text and tooltip, panel item id and caption, the
    // TreeView1 index it holds, and the maximum height of the tree's container.
    struct GroupCase {
        const char *caption;
        const char *toolTip;
        int itemId;
        const char *itemCaption;
        int tree;
        int height;
    };
    // The tree indexes do not follow the positions: the fourth group holds tree 4, the fifth tree
    // 3 and the sixth tree 6, and none of them uses index 5. Only the first group is 400 high; the
    // rest are 300.
    const GroupCase cases[] = {
        {" 계약관리", "접수관리 및 계약관리", 100, "계약관리", 0, 400},
        {" 세차관리", "차종관리 및 세차관리", 101, "세차관리", 1, 300},
        {" 고객관리", "고객관리,고객현황,거래처관리", 102, "고객관리", 2, 300},
        {" 채널관리", "채널관리, 직원관리", 104, " 채널관리", 4, 300},
        {" 수납관리", "수납관리, 미수관리", 103, " 수납관리", 3, 300},
        {" 집계현황", "매출현황 및 집계현황", 105, " 집계현황", 6, 300},
    };
    TaskPanel *panel = bar->wndTaskPanel;
    ASSERT_EQ(panel->groupCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < panel->groupCount(); ++i) {
        const GroupCase &c = cases[i];
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(panel->groupCaption(i), u8(c.caption));
        EXPECT_EQ(panel->groupToolTip(i), u8(c.toolTip));
        EXPECT_EQ(panel->groupHeader(i)->toolTip(), u8(c.toolTip));
        EXPECT_TRUE(panel->groupHeader(i)->font().bold());
        // Each header icon is the entry at the same position in the group icon list.
        EXPECT_EQ(panel->groupIcon(i).cacheKey(), bar->imlTaskPanelGroupIcons[static_cast<size_t>(i)].cacheKey());
        EXPECT_FALSE(panel->groupIcon(i).isNull());
        EXPECT_EQ(panel->itemId(i), c.itemId);
        EXPECT_EQ(panel->itemCaption(i), u8(c.itemCaption));
        EXPECT_EQ(panel->itemWidget(i), bar->TreeView1[static_cast<size_t>(c.tree)]);
        EXPECT_EQ(panel->itemWidget(i)->parentWidget()->maximumHeight(), c.height);
        // Only the first group starts open, and the bar remembers position 1.
        EXPECT_EQ(panel->isExpanded(i), i == 0);
    }
    EXPECT_EQ(bar->openGroupPosition(), 1);
    // The tree reserved as Unused gets no nodes and is not shown.
    EXPECT_EQ(bar->TreeView1[Tree::Unused]->topLevelItemCount(), 0);
    EXPECT_FALSE(bar->TreeView1[Tree::Unused]->isVisible());
}

TEST_F(TaskPanelTest, EveryNodeWithItsKeyTextImageAndFolder)
{
    // Walked tree by tree; the expected rows in the same order.
    std::vector<std::string> expected, built;
    // Rows are built as text so that a mismatch prints as a readable list. The expected rows
    // filter the table by tree while keeping its order.
    for (int tree = 0; tree < int(bar->TreeView1.size()); ++tree)
        for (const NodeCase &c : kNodeCases)
            if (c.tree == tree)
                expected.push_back(std::to_string(tree) + " " + c.key + " \"" + c.text + "\" image " +
                                   std::to_string(c.image) + " under \"" + c.parent + "\"");
    for (int tree = 0; tree < int(bar->TreeView1.size()); ++tree) {
        // The iterator walks in pre-order, so a folder's row comes before its children's rows,
        // matching the table.
        for (QTreeWidgetItemIterator it(bar->TreeView1[static_cast<size_t>(tree)]); *it; ++it) {
            const QTreeWidgetItem *n = *it;
            // Top-level nodes report an empty parent key, like "" in the table.
            const QString parent = n->parent() ? n->parent()->data(0, MDIDialogBar::KeyRole).toString() : QString();
            built.push_back(std::to_string(tree) + " " + n->data(0, MDIDialogBar::KeyRole).toString().toStdString() +
                            " \"" + n->text(0).toStdString() + "\" image " +
                            std::to_string(n->data(0, MDIDialogBar::ImageRole).toInt()) + " under \"" +
                            parent.toStdString() + "\"");
        }
    }
    EXPECT_EQ(built, expected);

    for (const NodeCase &c : kNodeCases) {
        SCOPED_TRACE(c.key);
        QTreeWidgetItem *n = node(u8(c.key));
        ASSERT_NE(n, nullptr);
        const bool folder = c.image == MDIDialogBar::ImageFolder;
        // Folders start expanded and then show their open image.
        EXPECT_EQ(n->isExpanded(), folder);
        // Image numbers start at 1, hence index image - 1 into the icon list. An expanded folder
        // shows the open-folder image instead of its own.
        const int shown = folder ? MDIDialogBar::ImageFolderOpen : c.image;
        EXPECT_EQ(n->icon(0).cacheKey(), bar->imlTaskPanelIcons[static_cast<size_t>(shown - 1)].cacheKey());
        EXPECT_FALSE(n->icon(0).isNull());
        if (folder) {
            EXPECT_EQ(n->foreground(0).color(), MDIDialogBar::kNodeTextColour);
            // Collapsing switches the folder back to the closed image and expanding switches it to
            // the open one, so the icon follows the state.
            n->setExpanded(false);
            EXPECT_EQ(n->icon(0).cacheKey(), bar->imlTaskPanelIcons[MDIDialogBar::ImageFolder - 1].cacheKey());
            n->setExpanded(true);
            EXPECT_EQ(n->icon(0).cacheKey(), bar->imlTaskPanelIcons[MDIDialogBar::ImageFolderOpen - 1].cacheKey());
        }
    }
}

// A node is greyed while its window is not registered; once registered it
// opens its window: a list once and then raises that instance, a
// statistics window rebuilt with the node's kind on every click.
TEST_F(TaskPanelTest, EveryNodeOpensItsWindowOnceRegistered)
{
    auto &registry = WindowRegistry::instance();
    for (const NodeCase &c : kNodeCases) {
        SCOPED_TRACE(c.key);
        const QString window = u8(c.window);
        QTreeWidgetItem *n = node(u8(c.key));
        ASSERT_NE(n, nullptr);
        // Creation counts are kept per node, because several rows share a window.
        g_created.clear();
        // Folders open nothing: they stay enabled and a click on one creates no window.
        if (window.isEmpty()) {
            clickNode(u8(c.key));
            EXPECT_TRUE(n->flags() & Qt::ItemIsEnabled);
            EXPECT_TRUE(g_created.empty());
            continue;
        }
        // A node is greyed exactly when nothing is registered under its window's name. A window
        // registered for an earlier row may still be registered, which is why the expectation
        // follows isRegistered rather than false.
        EXPECT_EQ(bool(n->flags() & Qt::ItemIsEnabled), registry.isRegistered(window));
        registerFake(window);
        // Registering alone enables the node and gives it the normal text colour, without
        // rebuilding the bar.
        EXPECT_TRUE(n->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(n->foreground(0).color(), MDIDialogBar::kNodeTextColour);

        clickNode(u8(c.key));
        const QPointer<FakeWindow> first = loaded(window);
        ASSERT_FALSE(first.isNull());
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->kind, u8(c.kind));
        EXPECT_EQ(g_created[window], 1);

        // A second click on a list window raises the same instance, so there is one creation. A
        // statistics node builds a new instance and deletes the first, so the guarded pointer goes
        // null; for example, ID_SUM_BTN2 is created twice, with kind 1 both times.
        clickNode(u8(c.key));
        const bool statistics = *c.kind != '\0';
        EXPECT_EQ(g_created[window], statistics ? 2 : 1);
        EXPECT_EQ(first.isNull(), statistics);
        ASSERT_NE(loaded(window), nullptr);
        EXPECT_EQ(loaded(window)->kind, u8(c.kind));
        EXPECT_TRUE(loaded(window)->isVisible());
        registry.unload(window);
        // Only this row's window was ever created.
        EXPECT_EQ(g_created.size(), 1u); // no other window opened
    }
}

TEST_F(TaskPanelTest, StatisticsWindowClosesAndReopensForAnotherKind)
{
    struct Case {
        const char *name;
        const char *firstKey;
        const char *secondKey;
        const char *window;
        const char *kind;
    };
    // Each pair opens the same window with two kinds, and the second click must replace the
    // instance rather than reuse it.
    const Case cases[] = {
        {"weekly after daily wash counts", "ID_GOOD_BTN3_1", "ID_GOOD_BTN3_0", "frmContract_Status", "3"},
        {"range after daily sales", "ID_SUM_BTN1", "ID_SUM_BTN4", "frmTOTAl_DT", "3"},
        {"region after sales group", "ID_SUM_BTN5", "ID_SUM_BTN7", "frmTOTAl_CODE", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        registerFake(u8(c.window));
        clickNode(u8(c.firstKey));
        const QPointer<FakeWindow> first = loaded(u8(c.window));
        ASSERT_FALSE(first.isNull());
        clickNode(u8(c.secondKey));
        EXPECT_TRUE(first.isNull());
        ASSERT_NE(loaded(u8(c.window)), nullptr);
        EXPECT_EQ(loaded(u8(c.window))->kind, u8(c.kind));
        EXPECT_TRUE(loaded(u8(c.window))->isVisible());
        // F5 right away searches: the keys go to the window, not the tree.
        EXPECT_EQ(loaded(u8(c.window))->window()->focusWidget(), loaded(u8(c.window)));
    }
}

TEST_F(TaskPanelTest, ClicksAreIgnoredWhileBusy)
{
    struct Case {
        const char *key;
        const char *window;
    };
    const Case cases[] = {
        {"ID_CUST_BTN1", "frmCustomer"},
        {"ID_PAY_BTN2", "frmContract_Delay"},
        {"ID_GOOD_BTN3_2", "frmContract_Status"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        registerFake(u8(c.window));
        // A non-zero flag marks the shell busy: the click is ignored and nothing loads. Once the
        // flag is cleared, the same click opens the window.
        BusyFlag = -1;
        clickNode(u8(c.key));
        EXPECT_FALSE(IsFormLoaded(u8(c.window)));
        BusyFlag = 0;
        clickNode(u8(c.key));
        EXPECT_TRUE(IsFormLoaded(u8(c.window)));
    }
}

TEST_F(TaskPanelTest, OneGroupOpenAtATime)
{
    struct Case {
        const char *name;
        std::vector<int> headerClicks; // group positions, from 1
        std::set<int> open;
        int remembered;
    };
    // Each case starts on a new bar with group 1 open. remembered is the last group opened, not
    // the one open now: {1} closes group 1 and leaves none open but still remembers 1, while
    // {5,5,5} opens, closes and reopens group 5.
    const Case cases[] = {
        {"opening the second closes the first", {2}, {2}, 2},
        {"closing by hand, then opening another", {1, 3}, {3}, 3},
        {"closing by hand leaves none open", {1}, {}, 1},
        {"re-opening the remembered group", {1, 1}, {1}, 1},
        {"closing the remembered, reopening it", {5, 5, 5}, {5}, 5},
        {"through every group", {2, 3, 4, 5, 6}, {6}, 6},
        {"back to the first", {6, 1}, {1}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the pointer deletes the previous case's bar.
        bar = std::make_unique<MDIDialogBar>();
        bar->show();
        for (int position : c.headerClicks)
            clickHeader(position);
        EXPECT_EQ(openPositions(), c.open);
        EXPECT_EQ(bar->openGroupPosition(), c.remembered);
    }
}

TEST(TaskNodeTarget, KeysWithBlanksAndKeysThatOpenNothing)
{
    struct Case {
        const char *key;
        const char *window;
        const char *kind;
    };
    // Keys are trimmed before lookup but matched case-sensitively. Folders, keys outside the table
    // and the empty key give an empty window and kind.
    const Case cases[] = {
        {"  ID_CON_BTN1  ", "frmContract_Setp1", ""},
        {" ID_SUM_BTN6", "frmTOTAl_CODE", "1"},
        {"ID_GOOD_BTN3_0 ", "frmContract_Status", "3"},
        {"ID_CON_GROUP5", "", ""},
        {"ID_CON_GROUP11", "", ""},
        {"ID_CON_GROUP12", "", ""},
        {"ID_CUST_BTN2", "", ""},
        {"id_con_btn1", "", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const TaskNodeTarget t = TaskNodeTargetOf(u8(c.key));
        EXPECT_EQ(t.window, u8(c.window));
        EXPECT_EQ(t.kind, u8(c.kind));
    }
}

TEST(TaskPanelRegistration, ThePanelOpensByItsName)
{
    // Registers the shell's windows, then loads the panel by its name, like any other window.
    RegisterShellWindows();
    auto &registry = WindowRegistry::instance();
    auto *panel = dynamic_cast<MDIDialogBar *>(registry.load(QStringLiteral("MDIDialogBar")));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("MDIDialogBar")));
    EXPECT_EQ(panel->wndTaskPanel->groupCount(), 6);
    EXPECT_TRUE(registry.unload(QStringLiteral("MDIDialogBar")));
}
// Every command of the panel is also a menu item, under its group's menu with
// an Alt key, captioned as the node, opening what the node opens.
TEST_F(TaskPanelTest, EveryNodeIsAMenuItemOpeningTheSameWindow)
{
    QWidget host;
    // Builds one menu per group, in group order, owned by a host widget.
    const QList<QMenu *> menus = TaskPanelMenus(&host);
    ASSERT_EQ(menus.size(), bar->wndTaskPanel->groupCount());
    std::map<QString, QAction *> items;
    std::set<QChar> keys;
    for (int g = 0; g < int(menus.size()); ++g) {
        const QString title = menus[g]->title();
        SCOPED_TRACE(title.toStdString());
        // Each title is the trimmed group caption followed by an Alt key in "(&X)" form, and the
        // letter after & must differ from every other menu's letter.
        ASSERT_TRUE(title.startsWith(bar->wndTaskPanel->groupCaption(g).trimmed() + QStringLiteral("(&")));
        EXPECT_TRUE(keys.insert(title.at(title.indexOf(QLatin1Char('&')) + 1)).second);
        // Walks submenus with a stack and indexes every leaf action by the node key stored on it.
        std::vector<QMenu *> open{menus[g]};
        while (!open.empty()) {
            QMenu *m = open.back();
            open.pop_back();
            for (QAction *a : m->actions()) {
                if (a->menu())
                    open.push_back(a->menu());
                else
                    items[a->property(kTaskNodeKey).toString()] = a;
            }
        }
    }
    for (const NodeCase &c : kNodeCases) {
        // Folders have no window; they appear as submenus, not as items.
        if (!*c.window)
            continue;
        SCOPED_TRACE(c.key);
        ASSERT_EQ(items.count(u8(c.key)), 1u);
        QAction *item = items[u8(c.key)];
        EXPECT_EQ(item->text(), u8(c.text));
        // A node inside a folder sits in a submenu named after the folder.
        QString folder;
        // The folder's caption is looked up through the node's parent key.
        for (const NodeCase &f : kNodeCases)
            if (*c.parent && u8(f.key) == u8(c.parent))
                folder = u8(f.text);
        auto *menu = qobject_cast<QMenu *>(item->parent());
        ASSERT_TRUE(menu);
        // A top-level node sits directly in a group menu, while a node in a folder sits in a
        // submenu titled with the folder's text.
        EXPECT_EQ(menus.contains(menu), folder.isEmpty());
        if (!folder.isEmpty()) {
            EXPECT_EQ(menu->title(), folder);
        }
        const QString window = u8(c.window);
        registerFake(window);
        g_created.clear();
        // Triggering the item opens the same fake with the node's kind and creates exactly one
        // window.
        item->trigger();
        ASSERT_NE(loaded(window), nullptr);
        EXPECT_TRUE(loaded(window)->isVisible());
        EXPECT_EQ(loaded(window)->kind, u8(c.kind));
        EXPECT_EQ(g_created.size(), 1u);
        WindowRegistry::instance().unload(window);
    }
}

} // namespace
