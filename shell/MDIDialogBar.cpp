/*
 * Builds the program's navigation from two static tables: kGroups gives the task panel groups and
 * menus, kNodes the entries under them. The same tables feed CreateTaskPanel, which fills one tree
 * per group, TaskPanelMenus, which builds a menu per group, and TaskNodeTargetOf, which maps a
 * node key to the window and kind it opens. OpenTaskNode is the shared way in from both a tree
 * click and a menu item and goes through WindowRegistry. Nodes stay greyed until their window
 * registers, and m_openGroup keeps one group expanded at a time.
 */
#include "MDIDialogBar.h"

#include "AppState.h"
#include "StatisticsWindow.h"
#include "TaskPanel.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

namespace {
using Tree = MDIDialogBar::Tree;

// One task panel group: its caption and tool tip, the id and caption of the single item that hosts
// its tree, and which tree that is.
struct GroupDef {
    const char *caption;
    const char *toolTip;
    int itemId;
    const char *itemCaption;
    int tree;
    char accelerator; // of the group's menu
};

// Item ids and tree indexes keep their own numbering, not the group order.
const GroupDef kGroups[] = {
    {" 계약관리", "접수관리 및 계약관리", 100, "계약관리", Tree::Contracts, 'C'},
    {" 세차관리", "차종관리 및 세차관리", 101, "세차관리", Tree::Washes, 'A'},
    {" 고객관리", "고객관리,고객현황,거래처관리", 102, "고객관리", Tree::Customers, 'U'},
    {" 채널관리", "채널관리, 직원관리", 104, " 채널관리", Tree::Channels, 'N'},
    {" 수납관리", "수납관리, 미수관리", 103, " 수납관리", Tree::Payments, 'M'},
    {" 집계현황", "매출현황 및 집계현황", 105, " 집계현황", Tree::Statistics, 'R'},
};
// The first group's item is given a height of 400, every later one 300.
constexpr int kFirstGroupHeight = 400;
constexpr int kGroupHeight = 300;

// One tree node or menu entry; key is what TaskNodeTargetOf and the trees look up.
struct NodeDef {
    int tree;
    const char *key;
    const char *text;
    int image;
    const char *parent;           // folder key, or nullptr at the top level
    const char *window = nullptr; // what the node opens; none for a folder
    const char *kind = "";        // "0" to "3" for a statistics window
};

// A folder must come before the nodes that name it as parent, since both builders find the parent
// in a hash filled as they walk this table.
const NodeDef kNodes[] = {
    {Tree::Contracts, "ID_CON_BTN1", "접수관리", MDIDialogBar::ImageEntry, nullptr, "frmContract_Setp1"},
    {Tree::Contracts, "ID_CON_BTN2", "계약관리", MDIDialogBar::ImageEntry, nullptr, "frmContract_Setp2"},
    {Tree::Contracts, "ID_CON_BTN4", "진행내역", MDIDialogBar::ImageEntry, nullptr, "frmContract_DayReport"},
    {Tree::Contracts, "ID_CON_BTN5", "변경내역", MDIDialogBar::ImageEntry, nullptr, "frmContract_Change"},
    {Tree::Washes, "ID_GOOD_BTN1", "세차관리", MDIDialogBar::ImageEntry, nullptr, "frmContract_Setp3"},
    {Tree::Washes, "ID_GOOD_BTN2", "세차일정", MDIDialogBar::ImageEntry, nullptr, "frmContract_Setp4"},
    {Tree::Washes, "ID_CON_GROUP5", "세차현황", MDIDialogBar::ImageFolder, nullptr},
    {Tree::Washes, "ID_GOOD_BTN3_1", "일별현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP5", "frmContract_Status", "0"},
    {Tree::Washes, "ID_GOOD_BTN3_0", "주간현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP5", "frmContract_Status", "3"},
    {Tree::Washes, "ID_GOOD_BTN3_2", "월별현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP5", "frmContract_Status", "1"},
    {Tree::Washes, "ID_GOOD_BTN3_3", "년별현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP5", "frmContract_Status", "2"},
    {Tree::Washes, "ID_GOOD_BTN4", "차종관리", MDIDialogBar::ImageEntry, nullptr, "FrmCAR"},
    {Tree::Customers, "ID_CUST_BTN1", "고객관리", MDIDialogBar::ImageEntry, nullptr, "frmCustomer"},
    {Tree::Customers, "ID_CUST_BTN3", "거 래 처", MDIDialogBar::ImageEntry, nullptr, "frmCompany"},
    {Tree::Channels, "ID_AGENT_BTN1", "영업그룹", MDIDialogBar::ImageEntry, nullptr, "frmAgentHead"},
    {Tree::Channels, "ID_AGENT_BTN2", "영업채널", MDIDialogBar::ImageEntry, nullptr, "frmAgent"},
    {Tree::Channels, "ID_AGENT_BTN3", "구 성 도", MDIDialogBar::ImageEntry, nullptr, "frmAgentTree"},
    {Tree::Payments, "ID_PAY_BTN1", "수납내역", MDIDialogBar::ImageEntry, nullptr, "frmContract_Payment"},
    {Tree::Payments, "ID_PAY_BTN2", "연체내역", MDIDialogBar::ImageEntry, nullptr, "frmContract_Delay"},
    {Tree::Payments, "ID_PAY_BTN3", "수납현황", MDIDialogBar::ImageEntry, nullptr, "frmContract_Payment_Status"},
    {Tree::Statistics, "ID_CON_GROUP11", "기간별 매출현황", MDIDialogBar::ImageFolder, nullptr},
    {Tree::Statistics, "ID_SUM_BTN1", "일별 현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP11", "frmTOTAl_DT", "0"},
    {Tree::Statistics, "ID_SUM_BTN2", "월별 현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP11", "frmTOTAl_DT", "1"},
    {Tree::Statistics, "ID_SUM_BTN3", "년별 현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP11", "frmTOTAl_DT", "2"},
    {Tree::Statistics, "ID_SUM_BTN4", "기간 현황", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP11", "frmTOTAl_DT", "3"},
    {Tree::Statistics, "ID_CON_GROUP12", "구분별 매출현황", MDIDialogBar::ImageFolder, nullptr},
    {Tree::Statistics, "ID_SUM_BTN5", "그룹별", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP12", "frmTOTAl_CODE", "0"},
    {Tree::Statistics, "ID_SUM_BTN6", "아파트", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP12", "frmTOTAl_CODE", "1"},
    {Tree::Statistics, "ID_SUM_BTN7", "지역별", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP12", "frmTOTAl_CODE", "2"},
    {Tree::Statistics, "ID_SUM_BTN8", "가입경로", MDIDialogBar::ImageSubEntry, "ID_CON_GROUP12", "frmTOTAl_CODE", "3"},
};

// Converts the table literals, which hold Korean text, from UTF-8.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// An icon drawn at its base size and at twice that for dense screens; draw
// paints into a square of side s.
QIcon drawnIcon(int base, const std::function<void(QPainter &, qreal s)> &draw)
{
    // For base 16 this adds a 16 and a 32 pixel pixmap, and QIcon picks between them by the size
    // asked for.
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pm(base * scale, base * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, base * scale);
        // The painter is ended before the pixmap is added, so the icon gets the finished drawing.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

const QColor kInk(32, 77, 137);
const QColor kFolderFront(246, 200, 86);
const QColor kFolderBack(222, 165, 45);

void drawPage(QPainter &p, QRectF r)
{
    // The folded corner cuts 30 percent of the width from the top right; three rule lines follow
    // at 42, 62 and 82 percent of the height.
    const qreal fold = r.width() * 0.3;
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(kInk, r.width() * 0.09));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(QPen(QColor(90, 140, 210), r.width() * 0.08));
    for (qreal y : {0.42, 0.62, 0.82})
        p.drawLine(QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * y),
                   QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * y));
}

// Draws the back with its tab, then a front panel: a rectangle when closed, a slanted
// quadrilateral when open.
void drawFolder(QPainter &p, qreal s, bool open)
{
    p.setPen(QPen(kFolderBack.darker(130), s * 0.05));
    p.setBrush(kFolderBack);
    QPainterPath back;
    back.moveTo(s * 0.06, s * 0.85);
    back.lineTo(s * 0.06, s * 0.2);
    back.lineTo(s * 0.38, s * 0.2);
    back.lineTo(s * 0.46, s * 0.3);
    back.lineTo(s * 0.9, s * 0.3);
    back.lineTo(s * 0.9, s * 0.85);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(kFolderFront);
    if (open) {
        p.drawPolygon(QPolygonF{{s * 0.06, s * 0.85}, {s * 0.22, s * 0.45}, {s * 0.98, s * 0.45}, {s * 0.84, s * 0.85}});
    } else {
        p.drawRect(QRectF(s * 0.06, s * 0.38, s * 0.84, s * 0.47));
    }
}

// Node images 1 to 4.
std::array<QIcon, 4> nodeImages()
{
    // The order matters: showNodeImage picks icon image minus 1, so image 1 is the page, 2 and 3
    // the closed and open folders, and 4 the round one.
    return {
        drawnIcon(16, [](QPainter &p, qreal s) { drawPage(p, QRectF(s * 0.18, s * 0.08, s * 0.64, s * 0.84)); }),
        drawnIcon(16, [](QPainter &p, qreal s) { drawFolder(p, s, false); }),
        drawnIcon(16, [](QPainter &p, qreal s) { drawFolder(p, s, true); }),
        drawnIcon(16,
                  [](QPainter &p, qreal s) {
                      p.setPen(Qt::NoPen);
                      p.setBrush(QColor(220, 233, 250));
                      p.drawEllipse(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7));
                      p.setBrush(kInk);
                      p.drawPolygon(QPolygonF{{s * 0.4, s * 0.3}, {s * 0.68, s * 0.5}, {s * 0.4, s * 0.7}});
                  }),
    };
}

// Group icons, in group order: contracts, wash, customers, channels,
// payments, statistics.
std::array<QIcon, 6> groupImages()
{
    constexpr int base = 20;
    // CreateTaskPanel indexes these by group position, so the order follows kGroups.
    return {
        drawnIcon(base,
                  [](QPainter &p, qreal s) {
                      drawPage(p, QRectF(s * 0.12, s * 0.06, s * 0.62, s * 0.86));
                      p.setPen(QPen(QColor(40, 150, 70), s * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                      p.drawPolyline(QPolygonF{{s * 0.5, s * 0.7}, {s * 0.64, s * 0.84}, {s * 0.94, s * 0.5}});
                  }),
        drawnIcon(base,
                  [](QPainter &p, qreal s) {
                      QPainterPath drop;
                      drop.moveTo(s * 0.5, s * 0.05);
                      drop.cubicTo(s * 0.78, s * 0.4, s * 0.84, s * 0.52, s * 0.84, s * 0.62);
                      drop.arcTo(QRectF(s * 0.16, s * 0.28, s * 0.68, s * 0.68), 0, -180);
                      drop.cubicTo(s * 0.16, s * 0.52, s * 0.22, s * 0.4, s * 0.5, s * 0.05);
                      QLinearGradient g(0, 0, 0, s);
                      g.setColorAt(0, QColor(130, 195, 255));
                      g.setColorAt(1, QColor(25, 95, 195));
                      p.fillPath(drop, g);
                      p.setPen(QPen(Qt::white, s * 0.07, Qt::SolidLine, Qt::RoundCap));
                      p.drawArc(QRectF(s * 0.3, s * 0.5, s * 0.36, s * 0.3), 190 * 16, 70 * 16);
                  }),
        drawnIcon(base,
                  [](QPainter &p, qreal s) {
                      p.setPen(Qt::NoPen);
                      p.setBrush(QColor(70, 120, 190));
                      p.drawEllipse(QRectF(s * 0.32, s * 0.06, s * 0.36, s * 0.36));
                      QPainterPath body;
                      body.moveTo(s * 0.1, s * 0.94);
                      body.cubicTo(s * 0.1, s * 0.5, s * 0.9, s * 0.5, s * 0.9, s * 0.94);
                      body.closeSubpath();
                      p.drawPath(body);
                  }),
        drawnIcon(base,
                  [](QPainter &p, qreal s) {
                      p.setPen(QPen(kInk, s * 0.07));
                      p.drawLine(QPointF(s * 0.5, s * 0.3), QPointF(s * 0.5, s * 0.5));
                      p.drawLine(QPointF(s * 0.2, s * 0.5), QPointF(s * 0.8, s * 0.5));
                      p.drawLine(QPointF(s * 0.2, s * 0.5), QPointF(s * 0.2, s * 0.66));
                      p.drawLine(QPointF(s * 0.8, s * 0.5), QPointF(s * 0.8, s * 0.66));
                      p.setBrush(QColor(110, 170, 240));
                      p.drawRect(QRectF(s * 0.3, s * 0.06, s * 0.4, s * 0.26));
                      p.setBrush(QColor(250, 200, 90));
                      p.drawRect(QRectF(s * 0.04, s * 0.66, s * 0.34, s * 0.26));
                      p.drawRect(QRectF(s * 0.62, s * 0.66, s * 0.34, s * 0.26));
                  }),
        drawnIcon(base,
                  [](QPainter &p, qreal s) {
                      QRadialGradient g(QPointF(s * 0.4, s * 0.35), s * 0.6);
                      g.setColorAt(0, QColor(255, 232, 140));
                      g.setColorAt(1, QColor(215, 160, 30));
                      p.setPen(QPen(QColor(170, 120, 20), s * 0.06));
                      p.setBrush(g);
                      p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
                      // A won sign: a W with two bars.
                      p.setPen(QPen(QColor(120, 80, 10), s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                      p.drawPolyline(QPolygonF{{s * 0.27, s * 0.3},
                                               {s * 0.38, s * 0.7},
                                               {s * 0.5, s * 0.38},
                                               {s * 0.62, s * 0.7},
                                               {s * 0.73, s * 0.3}});
                      p.drawLine(QPointF(s * 0.24, s * 0.46), QPointF(s * 0.76, s * 0.46));
                      p.drawLine(QPointF(s * 0.27, s * 0.56), QPointF(s * 0.73, s * 0.56));
                  }),
        drawnIcon(base,
                  [](QPainter &p, qreal s) {
                      p.setPen(QPen(kInk, s * 0.06));
                      p.drawLine(QPointF(s * 0.08, s * 0.92), QPointF(s * 0.94, s * 0.92));
                      p.setPen(Qt::NoPen);
                      const QColor bars[] = {QColor(70, 150, 230), QColor(90, 185, 90), QColor(235, 120, 60)};
                      const qreal heights[] = {0.4, 0.62, 0.82};
                      // Three bars of rising height, each 20 percent wide and spaced 27 percent
                      // apart, standing on the line at 90 percent.
                      for (int i = 0; i < 3; ++i) {
                          p.setBrush(bars[i]);
                          p.drawRect(QRectF(s * (0.14 + 0.27 * i), s * (0.9 - heights[i]), s * 0.2, s * heights[i]));
                      }
                  }),
    };
}
} // namespace

QList<QMenu *> TaskPanelMenus(QWidget *parent)
{
    QList<QMenu *> menus;
    for (const GroupDef &g : kGroups) {
        // A caption of " 계약관리" with accelerator C gives the title 계약관리(&C).
        auto *menu = new QMenu(QStringLiteral("%1(&%2)").arg(text(g.caption).trimmed()).arg(QLatin1Char(g.accelerator)),
                               parent);
        // Holds this group's folders only; a node whose parent is not found goes straight into the
        // group menu.
        QHash<QString, QMenu *> folders;
        for (const NodeDef &n : kNodes) {
            if (n.tree != g.tree)
                continue;
            QMenu *into = n.parent ? folders.value(text(n.parent), menu) : menu;
            if (!n.window) {
                // A node without a window becomes a submenu that later nodes fill.
                folders.insert(text(n.key), into->addMenu(text(n.text)));
                continue;
            }
            QAction *item = into->addAction(text(n.text));
            item->setProperty(kTaskNodeKey, text(n.key));
            // The key is captured by value, and the connection lives as long as the action.
            QObject::connect(item, &QAction::triggered, item, [key = text(n.key)] { OpenTaskNode(key); });
        }
        menus << menu;
    }
    return menus;
}

void OpenTaskNode(const QString &key)
{
    // Nothing opens while BusyFlag is -1, from either a tree or a menu.
    if (BusyFlag == -1)
        return;
    const TaskNodeTarget target = TaskNodeTargetOf(key);
    auto &registry = WindowRegistry::instance();
    // Folder keys, unknown keys and windows not yet registered do nothing.
    if (target.window.isEmpty() || !registry.isRegistered(target.window))
        return;
    if (!target.kind.isEmpty()) {
        // A statistics window is rebuilt for the kind chosen, even when open.
        if (IsFormLoaded(target.window))
            registry.unload(target.window);
        // A window that is not a StatisticsWindow gets no kind; one that is gets its kind after a
        // fresh load and before showOrRaise.
        if (auto *statistics = dynamic_cast<StatisticsWindow *>(registry.load(target.window)))
            statistics->BTYPE(target.kind);
    }
    registry.showOrRaise(target.window);
    // The keys (F2, F5) go to the window just opened, not to the tree or the menu.
    if (QWidget *window = registry.find(target.window); window && !window->isAncestorOf(QApplication::focusWidget()))
        window->setFocus();
}

TaskNodeTarget TaskNodeTargetOf(const QString &key)
{
    // Surrounding spaces are ignored and folders never match, having no window; for example
    // ID_SUM_BTN2 gives frmTOTAl_DT with kind "1".
    const QString trimmed = key.trimmed();
    for (const NodeDef &n : kNodes)
        if (n.window && trimmed == QLatin1String(n.key))
            return {text(n.window), text(n.kind)};
    // An empty target, which OpenTaskNode treats as nothing to open and updateNodeStates as always
    // enabled.
    return {};
}

MDIDialogBar::MDIDialogBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MDIDialogBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wndTaskPanel = new TaskPanel(this);
    layout->addWidget(wndTaskPanel);
    connect(wndTaskPanel, &TaskPanel::groupExpanding, this, &MDIDialogBar::wndTaskPanel_GroupExpanding);
    // Each newly registered window enables its own nodes through updateNodeStates with its name.
    connect(&WindowRegistry::instance(), &WindowRegistry::windowRegistered, this, &MDIDialogBar::updateNodeStates);
    // The icons are made before CreateTaskPanel, which reads them.
    imlTaskPanelIcons = nodeImages();
    imlTaskPanelGroupIcons = groupImages();
    CreateTaskPanel();
}

void MDIDialogBar::CreateTaskPanel()
{
    for (QTreeWidget *&tree : TreeView1) {
        // Any earlier tree is deleted and replaced, so calling this again rebuilds every tree.
        delete tree;
        tree = new QTreeWidget(this);
        tree->hide(); // until a group hosts it; Tree::Unused stays hidden
        tree->setColumnCount(1);
        tree->setHeaderHidden(true);
        tree->setIconSize(QSize(16, 16));
        tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->setRootIsDecorated(true);
        tree->setIndentation(12);
        tree->setFrameShape(QFrame::NoFrame);
        tree->setAllColumnsShowFocus(true);
        connect(tree, &QTreeWidget::itemClicked, this,
                [this, tree](QTreeWidgetItem *node) { TreeView1_NodeClick(tree, node); });
        connect(tree, &QTreeWidget::itemExpanded, this, &MDIDialogBar::showNodeImage);
        connect(tree, &QTreeWidget::itemCollapsed, this, &MDIDialogBar::showNodeImage);
    }
    // Old groups are removed before they are added again in kGroups order.
    wndTaskPanel->clear();

    for (size_t i = 0; i < std::size(kGroups); ++i) {
        const GroupDef &g = kGroups[i];
        // The group's icon is chosen by its position i, its tree by g.tree.
        const int index = wndTaskPanel->addGroup(text(g.caption), text(g.toolTip), imlTaskPanelGroupIcons[i]);
        QTreeWidget *tree = TreeView1[static_cast<size_t>(g.tree)];
        wndTaskPanel->setGroupItem(index, g.itemId, text(g.itemCaption), tree, index == 0 ? kFirstGroupHeight : kGroupHeight);
        tree->show();
    }

    QHash<QString, QTreeWidgetItem *> folders;
    for (const NodeDef &n : kNodes) {
        QTreeWidget *tree = TreeView1[static_cast<size_t>(n.tree)];
        // A child is created under the folder item found by its parent key; a top-level node goes
        // straight into its group's tree.
        auto *node = n.parent ? new QTreeWidgetItem(folders.value(text(n.parent))) : new QTreeWidgetItem(tree);
        node->setText(0, text(n.text));
        node->setData(0, KeyRole, text(n.key));
        node->setData(0, ImageRole, n.image);
        showNodeImage(node);
        if (n.image == ImageFolder) {
            folders.insert(text(n.key), node);
            // Folders start expanded, and showNodeImage runs again to give them the open image.
            node->setExpanded(true);
            showNodeImage(node);
        }
    }
    // An empty name checks every node against the registry.
    updateNodeStates({});

    // m_openGroup counts from 1 while panel groups count from 0; it is set before the expansion so
    // a groupExpanding for group 0 returns at once.
    m_openGroup = 1;
    wndTaskPanel->setExpanded(0, true);
}

void MDIDialogBar::showNodeImage(QTreeWidgetItem *node)
{
    // A folder shows the open image while expanded; an image outside 1 to the number of icons
    // leaves the icon as it is.
    int image = node->data(0, ImageRole).toInt();
    if (image == ImageFolder && node->isExpanded())
        image = ImageFolderOpen;
    if (image >= 1 && image <= static_cast<int>(imlTaskPanelIcons.size()))
        node->setIcon(0, imlTaskPanelIcons[static_cast<size_t>(image - 1)]);
}

// Nodes of windows not registered yet are greyed; window names the one that
// has just registered, or is empty for every node.
void MDIDialogBar::updateNodeStates(const QString &window)
{
    const auto &registry = WindowRegistry::instance();
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (QTreeWidget *tree : TreeView1) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QTreeWidgetItem *node = *it;
            // Folders have no target and so stay enabled.
            const QString target = TaskNodeTargetOf(node->data(0, KeyRole).toString()).window;
            if (!window.isEmpty() && target != window)
                continue;
            const bool live = target.isEmpty() || registry.isRegistered(target);
            // A disabled node is also drawn in the palette's disabled text colour, and
            // TreeView1_NodeClick ignores it.
            node->setFlags(live ? node->flags() | Qt::ItemIsEnabled : node->flags() & ~Qt::ItemIsEnabled);
            node->setForeground(0, live ? kNodeTextColour : grey);
        }
    }
}

void MDIDialogBar::wndTaskPanel_GroupExpanding(int group, bool expanding)
{
    // Keeps one group open: when group 2 expands while m_openGroup is 1, position becomes 3 and
    // group 0 is collapsed. Collapses and re-expanding the open group are ignored.
    const int position = group + 1;
    if (!expanding || position == m_openGroup)
        return;
    const int previous = m_openGroup;
    m_openGroup = position;
    wndTaskPanel->setExpanded(previous - 1, false);
}

void MDIDialogBar::TreeView1_NodeClick(QTreeWidget *tree, QTreeWidgetItem *node)
{
    if (BusyFlag == -1)
        return;
    // Only a click on the node that is current, selected and enabled opens anything.
    if (!node || node != tree->currentItem() || !node->isSelected() || !(node->flags() & Qt::ItemIsEnabled))
        return;
    OpenTaskNode(node->data(0, KeyRole).toString());
}
