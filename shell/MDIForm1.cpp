/*
 * Builds and runs the main window: the menu bar, the toolbar, the status bar, a left docking pane
 * that hosts the registered task panel, and a tabbed MDI workspace into which WindowRegistry puts
 * each window it opens. The constructor builds all of these through CreateMainMenu and restores
 * the saved dock layout. It then makes itself the registry's MDI host, and re-hosts the task panel
 * and refreshes command states each time a window is registered. Every menu and toolbar action
 * carries its command id as data and emits commandTriggered, which is connected to OnCommand.
 * Closing goes through MDIForm_Unload, which asks first, then saves the layout, unloads the
 * windows, writes the login history and ends the event loop.
 */
#include "MDIForm1.h"

#include "AppState.h"
#include "AppVersion.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LoginHistory.h"
#include "MDIDialogBar.h"
#include "MainCommands.h"
#include "MainIcons.h"
#include "MsgBox.h"
#include "Setup.h"
#include "WebPage.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <iterator>

namespace {
// A QPointer, so it turns null once the window is deleted on close; instance() then builds a new
// one.
QPointer<MDIForm1> g_instance;

const QString kTaskPanel = QStringLiteral("MDIDialogBar");
const QString kDashboard = QStringLiteral("frmMaininformation");
// The one user whom the minimum size does not hold.
const QString kUnrestrictedAdmin = QStringLiteral("A100000001");
constexpr QSize kMinimumSize(1152, 768); // 17280 x 11520 twips
// Width in pixels that RestoreDefaultDocking gives the docking pane.
constexpr int kPaneWidth = 150;

// One menu or toolbar entry; id is stored as the action's data and passed to commandTriggered.
struct Item {
    int id;
    const char *caption;
    bool separator = false; // a line above the item
};

struct Menu {
    const char *caption;
    std::vector<Item> items;
};

// Built once, on the first call. createMenuBar adds the menus in this order, with the task panel's
// menus placed after the first one.
const std::vector<Menu> &mainMenus()
{
    static const std::vector<Menu> menus{
        {"프로그램(&P)", {{7200, "모든 창 닫기"}, {7201, "화면 초기화"}, {7202, "프로그램 종료", true}}},
        {"보조업무(&B)",
         {{7300, "견적서관리"}, {7301, "거래명세서"}, {7302, "세금계산서"}, {7303, "현금출납관리", true},
          {7304, "현금출납현황"}}},
        {"부가서비스(&E)",
         {{7400, "공지사항"}, {7401, "게 시 판"}, {7402, "카테고리"}, {7403, "문자메시지", true}, {7404, "이메일관리"},
          {7504, "일정관리"}}},
        {"환경설정(&O)", {{7100, "프로그램", true}, {7101, "기초코드", true}, {7102, "직원관리"}, {7103, "접속내역", true}}},
        {"고객지원(&S)", {{42883, "원격지원", true}, {42884, "요청사항", true}, {42885, "공지사항"}, {42886, "고객센터", true}}},
        {"테마적용(&T)",
         {{131, "Office 2000"},
          {130, "Office XP"},
          {132, "Office 2003"},
          {133, "Native XP"},
          {143, "Whidbey"},
          {300, "Office 2007"},
          {301, "Ribbon"},
          {302, "VS 2008"},
          {MainCommandId::SkinDialog, "화면설정", true}}},
        {"창(&W)",
         {{141, "수평 바둑판식 배열(&H)"},
          {142, "수직 바둑판식 배열(&V)"},
          {140, "계산식 배열(&C)"},
          {MainCommandId::WindowList, "&Window List"}}},
        {"도움말(&H)", {{112, "&도움말"}}},
    };
    return menus;
}

// Toolbar buttons in order; a separator adds a line before its button rather than above a menu
// item.
const Item kToolbarItems[] = {
    {7000, "메인화면"}, {7001, "접수관리", true}, {7002, "계약관리"},   {7003, "세차관리"},
    {7004, "세차일정"}, {7005, "차종관리"},       {7006, "문자메시지", true}, {7007, "원격지원", true},
    {7008, "홈페이지"}, {7009, "도움말", true},   {7010, " 종 료  ", true},
};

// Style sheets of the command bars and of the docking panes, by theme number;
// an empty name is the platform's own look.
QString barLook(int theme)
{
    // Indexed by bar theme, so theme 5 (the default m_barTheme) gives "office2007", which
    // lookSheet turns into ":/styles/bars/office2007.qss". A theme outside 0..7, or index 3, gives
    // an empty name and so no extra sheet.
    static const char *const looks[] = {"classic", "flat", "blue", "", "whidbey", "office2007", "office2007", "vs2008"};
    return theme >= 0 && theme < int(std::size(looks)) ? QString::fromLatin1(looks[theme]) : QString();
}

QString paneLook(int theme)
{
    // Pane themes are numbered differently from bar themes; the default m_paneTheme of 3 falls to
    // the default case and adds no sheet.
    switch (theme) {
    case 0: return QStringLiteral("classic");
    case 1: return QStringLiteral("flat");
    case 2: return QStringLiteral("blue");
    case 6: return QStringLiteral("whidbey");
    case 9: return QStringLiteral("vs2008");
    case 10:
    case 11: return QStringLiteral("office2007");
    default: return {};
    }
}

// Gives an empty string when the file cannot be opened, so a missing sheet adds nothing to the
// style sheet.
QString resourceText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString lookSheet(const QString &folder, const QString &look)
{
    return look.isEmpty() ? QString() : resourceText(QStringLiteral(":/styles/%1/%2.qss").arg(folder, look));
}

// The keyboard's lock lights as the kernel reports them; off when unknown.
bool lockLightOn(const QString &name)
{
    // Matches LED directories whose names end in "::" plus the name, for example
    // "input3::capslock". Any match with a brightness other than "0" counts as on. Without such
    // directories the light reads as off.
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList entries =
        leds.entryList({QStringLiteral("*::") + name}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &entry : entries) {
        QFile f(leds.filePath(entry + QStringLiteral("/brightness")));
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() != "0")
            return true;
    }
    return false;
}

QLabel *statusPane(int id, const QString &text)
{
    auto *pane = new QLabel(text);
    // The company and user names are shown as typed, never as markup.
    pane->setTextFormat(Qt::PlainText);
    // Each pane is named after its id, for example StatusPane9903.
    pane->setObjectName(QStringLiteral("StatusPane%1").arg(id));
    return pane;
}
} // namespace

MDIForm1::MDIForm1(QWidget *parent)
    : QMainWindow(parent)
{
    // Set first: windows built below may ask for the instance.
    if (!g_instance)
        g_instance = this;
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kAppTitle);
    CreateMainMenu();
    applyMinimumSize();
    // Starts a little larger than the minimum. restoreState then moves the docks and toolbar to
    // where MDIForm_Unload last saved them; an empty layout keeps the defaults.
    resize(kMinimumSize.width() + 48, kMinimumSize.height() + 32);
    const QByteArray layout = ReadDockLayout();
    if (!layout.isEmpty())
        restoreState(layout);

    auto &registry = WindowRegistry::instance();
    // The registry puts each new window into the workspace through addChildWindow and takes this
    // window as the parent; the destructor clears both callbacks.
    registry.setMdiHost([this](QWidget *w) { addChildWindow(w); }, [this] { return static_cast<QWidget *>(this); });
    // A task panel registered after construction moves into the pane at that point. Any
    // registration can make more commands available, so the states are refreshed every time.
    connect(&registry, &WindowRegistry::windowRegistered, this, [this](const QString &name) {
        if (name == kTaskPanel)
            hostTaskPanel();
        updateCommandStates();
    });
    // Covers a task panel that was registered before this window existed.
    hostTaskPanel();
    updateCommandStates();
    connect(this, &MDIForm1::commandTriggered, this, &MDIForm1::OnCommand);
    // Installed on the whole application, so a lock key released in any widget refreshes the
    // indicators.
    qApp->installEventFilter(this);
}

MDIForm1::~MDIForm1()
{
    // Stops the registry from calling back into a window that is being destroyed.
    WindowRegistry::instance().setMdiHost({}, {});
    // The workspace outlives this part of the object while QWidget tears down.
    if (m_workspace) {
        disconnect(m_workspace, nullptr, this, nullptr);
        for (QMdiSubWindow *frame : m_workspace->subWindowList())
            disconnect(frame, nullptr, this, nullptr);
    }
}

MDIForm1 *MDIForm1::instance(bool create)
{
    // With create false this returns null when no window exists.
    if (!g_instance && create)
        new MDIForm1; // the constructor records the instance
    return g_instance;
}

void MDIForm1::CreateMainMenu()
{
    // The default skin, which setSkin replaces.
    m_skin = resourceText(QStringLiteral(":/styles/skin-blue.qss"));
    createMenuBar();
    createToolBar();
    m_workspace = new QMdiArea;
    m_workspace->setObjectName(QStringLiteral("Workspace"));
    m_workspace->setTabsClosable(true);
    m_workspace->setTabsMovable(true);
    m_workspace->setDocumentMode(true);
    // showTabs already applies the style sheets once. They are applied again below, after the
    // status bar and pane exist.
    showTabs();
    setCentralWidget(m_workspace);
    // The signal also fires with no window when the last frame goes, so the Window List turns
    // disabled again.
    connect(m_workspace, &QMdiArea::subWindowActivated, this, [this] {
        m_windowList->setEnabled(!m_workspace->subWindowList().isEmpty());
    });
    createStatusBar();
    createDockingPane();
    applyStyleSheets();
}

void MDIForm1::createMenuBar()
{
    for (const Menu &m : mainMenus()) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
        // The task panel's commands follow 프로그램, so that the keyboard reaches each of them.
        if (menuBar()->actions().size() == 1)
            for (QMenu *tasks : TaskPanelMenus(menuBar()))
                menuBar()->addMenu(tasks);
        for (const Item &item : m.items) {
            // A group line above a first item would show nothing.
            if (item.separator && !menu->actions().isEmpty())
                menu->addSeparator();
            const QString caption = QString::fromUtf8(item.caption);
            QAction *action = nullptr;
            // Window List is a submenu that is refilled each time it opens. It starts disabled and
            // follows the open frames from then on.
            if (item.id == MainCommandId::WindowList) {
                QMenu *list = menu->addMenu(caption);
                connect(list, &QMenu::aboutToShow, this, [this, list] { fillWindowList(list); });
                action = list->menuAction();
                action->setEnabled(false);
                m_windowList = action;
            } else {
                action = menu->addAction(MainCommandIcon(item.id), caption);
            }
            // updateCommandStates reads this id back to decide whether the action is enabled.
            action->setData(item.id);
            connect(action, &QAction::triggered, this, [this, id = item.id] { emit commandTriggered(id); });
        }
    }
}

void MDIForm1::createToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Main"));
    m_toolBar->setObjectName(QStringLiteral("Main"));
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const Item &item : kToolbarItems) {
        if (item.separator)
            m_toolBar->addSeparator();
        QAction *action = m_toolBar->addAction(MainCommandIcon(item.id), QString::fromUtf8(item.caption));
        action->setData(item.id);
        connect(action, &QAction::triggered, this, [this, id = item.id] { emit commandTriggered(id); });
    }
}

void MDIForm1::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setVisible(true);
    bar->addPermanentWidget(statusPane(9902, GetCompanyName()));
    QLabel *user = statusPane(9903, QStringLiteral("※ 접속된 사용자명 : [") + CurrentAdminName
                                        + QStringLiteral("]    권한상태 : ") + GetUserLevelText());
    // It takes the room left, and gives it up first (to the saved export's place).
    user->setSizePolicy(QSizePolicy::Ignored, user->sizePolicy().verticalPolicy());
    bar->addPermanentWidget(user, 1);
    bar->addPermanentWidget(statusPane(9905, QStringLiteral("Version : ") + VersionText()));
    QLabel *support = statusPane(9901, QStringLiteral("(주)TARNWELL (☎ 0000-1234) "));
    support->setStyleSheet(QStringLiteral("color: black;"));
    support->setToolTip(QStringLiteral("고객센터 바로가기"));
    bar->addPermanentWidget(support);
    // The order matches the lights in updateKeyIndicators: index 0 Caps, 1 Num, 2 Scroll.
    const std::array<std::pair<int, const char *>, 3> indicators{{{59137, "CAP"}, {59138, "NUM"}, {59139, "SCRL"}}};
    for (size_t i = 0; i < indicators.size(); ++i) {
        m_keyIndicators[i] = statusPane(indicators[i].first, QString::fromLatin1(indicators[i].second));
        bar->addPermanentWidget(m_keyIndicators[i]);
    }
    // Sets the first state; eventFilter and changeEvent refresh it later.
    updateKeyIndicators();
}

void MDIForm1::createDockingPane()
{
    m_pane = new QDockWidget(QStringLiteral("메인메뉴"), this);
    m_pane->setObjectName(QStringLiteral("DockingPane1"));
    // Users can move the pane but cannot close or float it, and it docks only on the left or
    // right.
    m_pane->setFeatures(QDockWidget::DockWidgetMovable);
    m_pane->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("DockingPane1Body"));
    // hostTaskPanel adds the panel to this layout, so the layout must exist before the constructor
    // calls hostTaskPanel.
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pane->setWidget(body);
    RestoreDefaultDocking();
}

void MDIForm1::RestoreDefaultDocking()
{
    // Also used to reset the layout: it docks the pane on the left, makes it 150 pixels wide and
    // puts the toolbar back at the top.
    addDockWidget(Qt::LeftDockWidgetArea, m_pane);
    m_pane->setFloating(false);
    m_pane->show();
    resizeDocks({m_pane}, {kPaneWidth}, Qt::Horizontal);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void MDIForm1::hostTaskPanel()
{
    QWidget *body = m_pane->widget();
    QWidget *panel = WindowRegistry::instance().load(kTaskPanel);
    // Returns when the panel is not registered yet or is already in the pane, so calling this
    // again does nothing.
    if (!panel || panel->parentWidget() == body)
        return;
    // If the registry had opened the panel in a workspace frame, the emptied frame is removed.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(panel->parentWidget())) {
        frame->setWidget(nullptr);
        frame->deleteLater();
    }
    panel->setParent(body);
    body->layout()->addWidget(panel);
    panel->show();
}

void MDIForm1::addChildWindow(QWidget *w)
{
    QMdiSubWindow *frame = m_workspace->addSubWindow(w);
    // Frames are deleted when closed, so subWindowList only lists open windows.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Maximising an arranged window brings the tabs back.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        // This applies only after ArrangeChildren has switched to frames. The call is queued so
        // the view mode changes after the state change has finished.
        if (m_workspace->viewMode() == QMdiArea::SubWindowView && now.testFlag(Qt::WindowMaximized))
            QMetaObject::invokeMethod(this, &MDIForm1::showTabs, Qt::QueuedConnection);
    });
}

void MDIForm1::showTabs()
{
    m_workspace->setViewMode(QMdiArea::TabbedView);
    // The workspace makes a new tab bar each time; the style sheets find it by name.
    if (auto *tabs = m_workspace->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
        tabs->setObjectName(QStringLiteral("WorkspaceTabs"));
    applyStyleSheets();
}

void MDIForm1::fillWindowList(QMenu *menu)
{
    // Rebuilt every time the submenu opens.
    menu->clear();
    const QList<QMdiSubWindow *> frames = m_workspace->subWindowList();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        // Guarded so that choosing a frame that has closed in the meantime does nothing.
        QPointer<QMdiSubWindow> frame = frames.at(i);
        // Doubled ampersands show literally instead of becoming mnemonics.
        const QString title = frame->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only the first nine entries get a mnemonic: the third frame reads "&3 Title", while the
        // tenth reads "10 Title".
        QAction *a = menu->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title)
                                           : QStringLiteral("%1 %2").arg(i + 1).arg(title));
        a->setCheckable(true);
        a->setChecked(frame == m_workspace->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, frame] {
            if (frame)
                m_workspace->setActiveSubWindow(frame);
        });
    }
}

void MDIForm1::updateCommandStates()
{
    // Task panel items are known by their kTaskNodeKey property and are enabled while their target
    // window is registered. Other actions are known by an integer id. Actions with no id, and
    // Window List, are left alone.
    for (QAction *a : menuBar()->findChildren<QAction *>() + m_toolBar->actions()) {
        if (const QVariant key = a->property(kTaskNodeKey); key.isValid()) {
            a->setEnabled(WindowRegistry::instance().isRegistered(TaskNodeTargetOf(key.toString()).window));
            continue;
        }
        bool ok = false;
        const int id = a->data().toInt(&ok);
        if (ok && a != m_windowList)
            a->setEnabled(MainCommandAvailable(id));
    }
}

void MDIForm1::updateKeyIndicators()
{
    const std::array<QString, 3> lights{QStringLiteral("capslock"), QStringLiteral("numlock"),
                                        QStringLiteral("scrolllock")};
    for (size_t i = 0; i < lights.size(); ++i)
        if (m_keyIndicators[i])
            m_keyIndicators[i]->setEnabled(lockLightOn(lights[i]));
}

void MDIForm1::setSkin(const QString &styleSheet)
{
    m_skin = styleSheet;
    applyStyleSheets();
}

void MDIForm1::applyStyleSheets()
{
    // The skin comes first and the bar and pane sheets after it, so theme rules follow the skin's.
    setStyleSheet(m_skin + QLatin1Char('\n') + lookSheet(QStringLiteral("bars"), barLook(m_barTheme))
                  + QLatin1Char('\n') + lookSheet(QStringLiteral("panes"), paneLook(m_paneTheme)));
}

void MDIForm1::SetTheme(int id)
{
    // MainCommandTheme sets both theme numbers from the command id; when it returns false, the
    // sheets are not reapplied.
    if (!MainCommandTheme(id, &m_barTheme, &m_paneTheme))
        return;
    applyStyleSheets();
}

void MDIForm1::applyMinimumSize()
{
    // Checked again on every show, so it uses the value of CurrentAdminId at that moment.
    setMinimumSize(CurrentAdminId == kUnrestrictedAdmin ? QSize(0, 0) : kMinimumSize);
}

void MDIForm1::ArrangeChildren(Arrangement arrangement)
{
    const QList<QMdiSubWindow *> frames = m_workspace->subWindowList();
    if (frames.isEmpty())
        return;
    // Tabs cannot be arranged: the workspace shows frames until one is maximised.
    m_workspace->setViewMode(QMdiArea::SubWindowView);
    if (arrangement == Arrangement::Cascade) {
        m_workspace->cascadeSubWindows();
        return;
    }
    // Integer division splits the viewport with no gap. For a height of 700 and three frames, the
    // tops are 0, 233 and 466 and the heights are 233, 233 and 234.
    const QRect area = m_workspace->viewport()->rect();
    const int n = int(frames.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *f = frames.at(i);
        // A maximised frame is restored first so that it takes the new geometry.
        f->showNormal();
        if (arrangement == Arrangement::TileHorizontal) {
            const int top = area.height() * i / n;
            f->setGeometry(0, top, area.width(), area.height() * (i + 1) / n - top);
        } else {
            const int left = area.width() * i / n;
            f->setGeometry(left, 0, area.width() * (i + 1) / n - left, area.height());
        }
    }
}

void MDIForm1::Form_Activate()
{
    // Both the queued call from showEvent and activation changes reach here; the flag makes the
    // dashboard open only once.
    if (m_activated)
        return;
    m_activated = true;
    WindowRegistry::instance().showOrRaise(kDashboard);
}

void MDIForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    applyMinimumSize();
    // Platforms that never activate a window still get the dashboard.
    QMetaObject::invokeMethod(this, &MDIForm1::Form_Activate, Qt::QueuedConnection);
}

void MDIForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Lock keys may have changed while another window had focus, so the indicators are refreshed
    // here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Form_Activate();
        updateKeyIndicators();
    }
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            updateKeyIndicators();
    }
    // The event is never consumed, so the key still reaches its widget.
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    // Once an unload has run, later close events pass without asking again.
    if (m_ending || MDIForm_Unload())
        event->accept();
    else
        event->ignore();
}

bool MDIForm1::MDIForm_Unload()
{
    const MsgAnswer answer = MsgBox(QStringLiteral("프로그램 종료 : ") + kAppTitle + QStringLiteral("를 종료하시겠습니까?"),
                                    MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("프로그램 종료"));
    if (answer != MsgAnswer::Yes) {
        DoEvents();
        return false;
    }
    m_ending = true;
    // The constructor reads this layout back through ReadDockLayout.
    WriteDockLayout(saveState());
    WindowRegistry::instance().unloadAll();
    closeUntrackedChildren();
    // A failed open is tried one more time; the history row is written whatever the result.
    if (!DbOpen())
        DbOpen();
    DoEvents();
    WriteLoginHistory(1);
    DoEvents();
    DbClose();
    DoEvents();
    // Ends the program's event loop; without one running there is nothing to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    return true;
}

void MDIForm1::closeUntrackedChildren()
{
    // A dashboard the screen reset let go of is no longer in the registry.
    for (QMdiSubWindow *frame : m_workspace->subWindowList()) {
        DoEvents();
        // Each frame is deleted on close, through the attribute set in addChildWindow.
        frame->close();
    }
    DoEvents();
}
