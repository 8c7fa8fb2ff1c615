/*
 * Exercises the MDI main window through Google Test. A fixture builds the singleton main window
 * over a scratch workstation and a temporary settings folder, and fake windows registered in the
 * window registry record what each command did into the shared g_seen record. Commands are driven
 * either by OnCommand ids or by triggering menu, toolbar and task-panel actions. Outcomes are read
 * back from the registry's loaded names, the recorded message boxes, the captured page URLs and
 * the status bar. A second fixture, run once per database engine, adds a business database so that
 * rights, setup values, login history and the exit path can be checked. Both fixtures clear the
 * user, rights and setup caches and the g_seen record in SetUp, and in TearDown they unload every
 * window before deleting the main window.
 */
#include "AppState.h"
#include "AppVersion.h"
#include "BoardWindow.h"
#include "ExcelExport.h"
#include "LaunchRecorder.h"
#include "CurrentUser.h"
#include "Db.h"
#include "LoginSession.h"
#include "MDIDialogBar.h"
#include "MDIForm1.h"
#include "MainCommands.h"
#include "Password.h"
#include "Rights.h"
#include "Setup.h"
#include "SpreadGrid.h"
#include "ShellWindows.h"
#include "TestSupport.h"
#include "WebPage.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {
// What the fake windows saw. Factories outlive the tests, so they touch
// nothing but this.
struct Seen {
    // Counts exec() calls per dialog name; a name that is absent from the map means that dialog
    // was never run.
    std::map<QString, int> modalRuns;
    // Board types and post numbers passed to BTYPE, kept as two parallel lists in call order.
    QStringList boardTypes;
    QStringList boardPosts;
    // Assigns a default-constructed value, which empties all three members at once.
    void clear() { *this = Seen{}; }
};
// The record is global because the factory lambdas are stored in the singleton registry and
// outlive any fixture, so tests must clear it themselves before they read it.
Seen g_seen;

class FakeDialog : public QDialog {
public:
    explicit FakeDialog(QString name)
        : m_name(std::move(name))
    {
    }
    // Overrides exec so that a modal command cannot block the test: the run is counted and 0 comes
    // back at once without the dialog being shown.
    int exec() override
    {
        ++g_seen.modalRuns[m_name];
        return 0;
    }

private:
    QString m_name;
};

// The fake derives from QDialog so the registry factory can return it as a QWidget, and from
// BoardWindow so the board command's BTYPE call can be recorded.
class FakeBoard : public QDialog, public BoardWindow {
public:
    // Appends the type and the post number together, so index i of both lists describes the same
    // call.
    void BTYPE(const QString &aType, const QString &nNo) override
    {
        g_seen.boardTypes << aType;
        g_seen.boardPosts << nNo;
    }
    // Returns 0 at once without showing anything, so board commands finish inside the test.
    int DoModal() override { return 0; }
};

// The windows the commands open, each with the kind it registers with.
struct Target {
    const char *window;
    WindowKind kind;
};
// Each kind here has to match what the main window expects for that window. Modal entries produce
// a FakeDialog so that their runs get counted, frmBoard is the exception (see registerFake), and
// every other entry becomes a plain titled widget.
const Target kTargets[] = {
    {"frmMaininformation", WindowKind::MdiChild}, {"frmContract_Setp1", WindowKind::MdiChild},
    {"frmContract_Setp2", WindowKind::MdiChild},  {"frmContract_Setp3", WindowKind::MdiChild},
    {"frmContract_Setp4", WindowKind::MdiChild},  {"FrmCAR", WindowKind::MdiChild},
    {"frmbasicCode", WindowKind::MdiChild},       {"frmAdmin", WindowKind::MdiChild},
    {"frmLoginHistory", WindowKind::MdiChild},    {"frmBoardCode", WindowKind::MdiChild},
    {"frmMonthDays", WindowKind::MdiChild},       {"frmNotice", WindowKind::Modeless},
    {"dlgSetup", WindowKind::Modal},              {"E_Mail_Send", WindowKind::Modal},
    {"MDIProperties", WindowKind::Modal},         {"frmBoard", WindowKind::Modal},
    {"frmTaxReport", WindowKind::MdiChild},
};

// The lambda captures the name and kind by value because the Target may be a temporary, for
// example the braced one passed in the Alt-key test.
void registerFake(const Target &t)
{
    const QString name = QString::fromLatin1(t.window);
    WindowRegistry::instance().registerWindow(name, t.kind, [name, kind = t.kind]() -> QWidget * {
        // frmBoard is tested before the modal check because it is registered as Modal; without
        // this order it would become a FakeDialog that lacks BTYPE.
        if (name == QLatin1String("frmBoard"))
            return new FakeBoard;
        if (kind == WindowKind::Modal)
            return new FakeDialog(name);
        // MDI children and modeless windows get a bare widget titled with their registered name,
        // which is why the window list shows entries such as "&1 frmContract_Setp1".
        auto *w = new QWidget;
        w->setWindowTitle(name);
        return w;
    });
}

void registerFakes()
{
    for (const Target &t : kTargets)
        registerFake(t);
}

// Returns the live instance under that name. The tests compare it with nullptr to tell whether a
// window is currently loaded.
QWidget *loaded(const char *name)
{
    return WindowRegistry::instance().find(QString::fromLatin1(name));
}

// Every command action of the menu bar and the toolbar.
std::vector<QAction *> commandActions(MDIForm1 *main)
{
    // Collects the actions found among the menu bar's children together with the actions of the
    // toolbar named "Main". Only actions that carry data are kept, so separators and menu titles
    // without a command id drop out.
    std::vector<QAction *> actions;
    for (QAction *a : main->menuBar()->findChildren<QAction *>() +
                          main->findChild<QToolBar *>(QStringLiteral("Main"))->actions())
        if (a->data().isValid())
            actions.push_back(a);
    return actions;
}

// A main window over a scratch workstation whose saved layout lives in a
// temporary folder.
class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Redirects the native user-scope settings to the temporary folder, so saved dock layouts
        // start empty in each test and never reach the real user profile.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        ClearCurrentUser();
        ClearUserRights();
        ClearSetupCache();
        // Zero lets commands run; tests that simulate a busy shell set -1 themselves.
        BusyFlag = 0;
        g_seen.clear();
        // Captures every page the shell would open into opened instead of launching a browser; the
        // lambda reaches the member list through this.
        SetWebPageOpener([this](const QUrl &url) { opened << url.toString(); });
    }
    void TearDown() override
    {
        // Windows are unloaded through the registry before the main window is deleted, so the
        // registry holds no loaded entries when the next test starts.
        WindowRegistry::instance().unloadAll();
        // If the test already deleted the window, the QPointer is null and this delete does
        // nothing.
        delete main.data();
        SetWebPageOpener({});
        BusyFlag = 0;
        ClearCurrentUser();
        ClearUserRights();
        ClearSetupCache();
        // Points user settings back at the standard writable location once the temporary folder is
        // about to go away.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    // Showing the window and processing events lets its first activation run, which is when the
    // dashboard opens. Several tests delete the window and call this again to get a freshly built
    // instance.
    MDIForm1 *open()
    {
        main = MDIForm1::instance();
        main->show();
        QApplication::processEvents();
        return main;
    }
    // The fake dashboard opens with the window; some tests want an empty workspace.
    static void closeDashboard() { WindowRegistry::instance().unload(QStringLiteral("frmMaininformation")); }

    // Temporary folder that holds QSettings for this test only.
    QTemporaryDir settingsDir;
    // Scratch workstation folder; tests write hand-off files such as SMSData into it and read them
    // back.
    TestWorkstation ws;
    // Records every message box raised and supplies the answer for the next one.
    MsgBoxRecorder boxes;
    // Guarded pointer that becomes null when the window is deleted, which the exit test checks.
    QPointer<MDIForm1> main;
    // URLs the shell asked to open, in order.
    QStringList opened;
};

// One expected menu item: its menu's title with the accelerator, the command id stored in the
// action's data, its caption, whether a separator comes right before it, and whether it has an
// icon.
struct MenuRow {
    const char *menu;
    int id;
    const char *caption;
    bool lineAbove;
    bool icon;
};

// Order matters, because the rows are compared index by index with the items walked from the menu
// bar in bar order, with task menus skipped. A row whose lineAbove is true has a separator right
// before it.
const MenuRow kMenuRows[] = {
    {"프로그램(&P)", 7200, "모든 창 닫기", false, false},
    {"프로그램(&P)", 7201, "화면 초기화", false, false},
    {"프로그램(&P)", 7202, "프로그램 종료", true, false},
    {"보조업무(&B)", 7300, "견적서관리", false, false},
    {"보조업무(&B)", 7301, "거래명세서", false, false},
    {"보조업무(&B)", 7302, "세금계산서", false, false},
    {"보조업무(&B)", 7303, "현금출납관리", true, false},
    {"보조업무(&B)", 7304, "현금출납현황", false, false},
    {"부가서비스(&E)", 7400, "공지사항", false, false},
    {"부가서비스(&E)", 7401, "게 시 판", false, false},
    {"부가서비스(&E)", 7402, "카테고리", false, false},
    {"부가서비스(&E)", 7403, "문자메시지", true, false},
    {"부가서비스(&E)", 7404, "이메일관리", false, false},
    {"부가서비스(&E)", 7504, "일정관리", false, false},
    {"환경설정(&O)", 7100, "프로그램", false, false},
    {"환경설정(&O)", 7101, "기초코드", true, false},
    {"환경설정(&O)", 7102, "직원관리", false, false},
    {"환경설정(&O)", 7103, "접속내역", true, false},
    {"고객지원(&S)", 42883, "원격지원", false, true},
    {"고객지원(&S)", 42884, "요청사항", true, true},
    {"고객지원(&S)", 42885, "공지사항", false, true},
    {"고객지원(&S)", 42886, "고객센터", true, true},
    {"테마적용(&T)", 131, "Office 2000", false, false},
    {"테마적용(&T)", 130, "Office XP", false, false},
    {"테마적용(&T)", 132, "Office 2003", false, false},
    {"테마적용(&T)", 133, "Native XP", false, false},
    {"테마적용(&T)", 143, "Whidbey", false, false},
    {"테마적용(&T)", 300, "Office 2007", false, false},
    {"테마적용(&T)", 301, "Ribbon", false, false},
    {"테마적용(&T)", 302, "VS 2008", false, false},
    {"테마적용(&T)", 7011, "화면설정", true, false},
    {"창(&W)", 141, "수평 바둑판식 배열(&H)", false, false},
    {"창(&W)", 142, "수직 바둑판식 배열(&V)", false, false},
    {"창(&W)", 140, "계산식 배열(&C)", false, false},
    {"창(&W)", 35000, "&Window List", false, false},
    {"도움말(&H)", 112, "&도움말", false, false},
};

struct ToolRow {
    int id;
    const char *caption;
    bool lineAbove;
};

// Toolbar buttons in bar order. The check passes true for icon, so every button is expected to
// carry an icon.
const ToolRow kToolRows[] = {
    {7000, "메인화면", false}, {7001, "접수관리", true},   {7002, "계약관리", false},   {7003, "세차관리", false},
    {7004, "세차일정", false}, {7005, "차종관리", false},  {7006, "문자메시지", true},  {7007, "원격지원", true},
    {7008, "홈페이지", false}, {7009, "도움말", true},     {7010, " 종 료  ", true},
};

// The task panel's commands as menu items, submenus included.
std::vector<QAction *> taskItems(const QMenu *menu)
{
    // Descends into submenus. Only leaf actions that carry the kTaskNodeKey property count as task
    // items, so plain commands and submenu holders are left out.
    std::vector<QAction *> items;
    for (QAction *a : menu->actions()) {
        if (a->menu())
            for (QAction *inner : taskItems(a->menu()))
                items.push_back(inner);
        else if (a->property(kTaskNodeKey).isValid())
            items.push_back(a);
    }
    return items;
}

// A menu counts as a task menu when at least one task item sits anywhere in its tree.
bool isTaskMenu(const QMenu *menu)
{
    return !taskItems(menu).empty();
}

struct Walked {
    QString menu;
    int id;
    QString caption;
    bool lineAbove;
    bool icon;
    QAction *action;
};

// Flattens a menu's actions into records, with separators folded into the next item's lineAbove.
// For example, [A, separator, B, C] gives A false, B true and C false; two separators in a row
// still mark a single line, and a trailing separator is dropped.
std::vector<Walked> walk(const QString &menu, const QList<QAction *> &actions)
{
    std::vector<Walked> items;
    bool line = false;
    for (QAction *a : actions) {
        if (a->isSeparator()) {
            line = true;
            continue;
        }
        // An action without data gives id 0 here, and an action without an icon gives false.
        items.push_back({menu, a->data().toInt(), a->text(), line, !a->icon().isNull(), a});
        line = false;
    }
    return items;
}

// A command whose window is not registered is greyed; registering the window
// makes it live.
TEST_F(MainWindow, CommandsOfUnregisteredWindowsAreGreyedUntilTheyRegister)
{
    // The window is opened before any fake is registered, so only windows that are already
    // registered count as live.
    open();
    auto &registry = WindowRegistry::instance();
    for (QAction *a : commandActions(main)) {
        const int id = a->data().toInt();
        // The window list is skipped because its enabled state follows the open MDI windows rather
        // than registration.
        if (id == MainCommandId::WindowList)
            continue;
        const QString window = MainCommandWindow(id);
        SCOPED_TRACE(a->text().toStdString());
        // Commands that map to no window are expected to stay enabled whatever is registered.
        EXPECT_EQ(a->isEnabled(), window.isEmpty() || registry.isRegistered(window));
    }
    // Registering after the window is open must turn the greyed commands live without reopening
    // the window.
    registerFakes();
    for (QAction *a : commandActions(main)) {
        const int id = a->data().toInt();
        if (id != MainCommandId::WindowList) {
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        }
    }
}

TEST_F(MainWindow, EveryMenuItemAndButtonHasItsCaptionPlaceAndCommand)
{
    // Fakes are registered before opening, so every command starts enabled.
    registerFakes();
    open();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("DODAreru"));
    std::vector<Walked> menuItems;
    // Task menus are left out here; their items are checked by the Alt-key and rights tests.
    for (QAction *m : main->menuBar()->actions())
        if (!isTaskMenu(m->menu()))
            for (const Walked &w : walk(m->text(), m->menu()->actions()))
                menuItems.push_back(w);
    auto *bar = main->findChild<QToolBar *>(QStringLiteral("Main"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Main"));
    EXPECT_EQ(bar->iconSize(), QSize(24, 24));
    EXPECT_EQ(main->toolBarArea(bar), Qt::TopToolBarArea);
    const std::vector<Walked> buttons = walk({}, bar->actions());
    // Snapshot of the loaded windows (the dashboard) used to prove that triggering while busy
    // loaded nothing.
    const QStringList loadedBefore = WindowRegistry::instance().loadedNames();

    // Chosen while busy, every item only reports its id.
    BusyFlag = -1;
    // The spy checks that each trigger reports exactly its own id, exactly once.
    QSignalSpy sent(main.data(), &MDIForm1::commandTriggered);
    auto check = [&](const Walked &got, int id, const QString &caption, bool lineAbove, bool icon) {
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(got.id, id);
        EXPECT_EQ(got.caption, caption);
        EXPECT_EQ(got.lineAbove, lineAbove);
        EXPECT_EQ(got.icon, icon);
        sent.clear();
        // Forces the action on, since QAction::trigger does nothing for a disabled action.
        got.action->setEnabled(true);
        got.action->trigger();
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(sent.at(0).at(0).toInt(), id);
    };
    // The sizes are asserted first, so the index loop cannot read past the table.
    ASSERT_EQ(menuItems.size(), std::size(kMenuRows));
    for (size_t i = 0; i < menuItems.size(); ++i) {
        const MenuRow &r = kMenuRows[i];
        EXPECT_EQ(menuItems[i].menu, u8(r.menu));
        check(menuItems[i], r.id, u8(r.caption), r.lineAbove, r.icon);
    }
    ASSERT_EQ(buttons.size(), std::size(kToolRows));
    for (size_t i = 0; i < buttons.size(); ++i)
        check(buttons[i], kToolRows[i].id, u8(kToolRows[i].caption), kToolRows[i].lineAbove, true);
    // While busy, no item may raise a box or change which windows are loaded.
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(WindowRegistry::instance().loadedNames(), loadedBefore);
}

TEST_F(MainWindow, OpeningAWindowTwiceRaisesTheFirstInstance)
{
    struct Case {
        int id;
        const char *window;
    };
    // Each command id paired with the MDI child it opens.
    const Case cases[] = {
        {7000, "frmMaininformation"}, {7001, "frmContract_Setp1"}, {7002, "frmContract_Setp2"},
        {7003, "frmContract_Setp3"},  {7004, "frmContract_Setp4"}, {7005, "FrmCAR"},
        {7101, "frmbasicCode"},       {7102, "frmAdmin"},          {7103, "frmLoginHistory"},
        {7402, "frmBoardCode"},       {7504, "frmMonthDays"},      {7302, "frmTaxReport"},
    };
    registerFakes();
    open();
    QMdiArea *area = main->Workspace();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        main->OnCommand(c.id);
        // Held as a QPointer, so a deletion and reload of the window would show up as a null
        // pointer.
        const QPointer<QWidget> first = loaded(c.window);
        ASSERT_FALSE(first.isNull());
        // An MDI child lives inside a QMdiSubWindow frame, which has to belong to the main
        // workspace.
        auto *frame = qobject_cast<QMdiSubWindow *>(first->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->mdiArea(), area);
        // Opening a different window puts it in front. For 7001 the other window is 7002, so the
        // test window itself is never used as its own cover.
        main->OnCommand(c.id == 7001 ? 7002 : 7001); // another window in front
        // Frame count once both windows exist; reopening c.id must not add another frame.
        const qsizetype frames = area->subWindowList().size();

        // Hiding the frame checks that the second command shows it again as well as activating it.
        frame->hide();
        main->OnCommand(c.id);
        EXPECT_EQ(loaded(c.window), first.data());
        EXPECT_EQ(area->subWindowList().size(), frames);
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(area->activeSubWindow(), frame);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(MainWindow, CommandsThatDoNothing)
{
    registerFakes();
    open();
    const QString sheet = main->styleSheet();
    const QStringList loadedBefore = WindowRegistry::instance().loadedNames();
    // Ids the main window accepts without any visible effect, plus one unknown id.
    for (int id : {7009, 112, 7300, 7301, 7303, 7304, 35000, 99999}) {
        SCOPED_TRACE(id);
        main->OnCommand(id);
        EXPECT_EQ(WindowRegistry::instance().loadedNames(), loadedBefore);
        EXPECT_TRUE(main->isVisible());
    }
    // An unchanged style sheet shows that no theme command slipped through.
    EXPECT_EQ(main->styleSheet(), sheet);
    EXPECT_TRUE(g_seen.modalRuns.empty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(boxes.count(), 0u);
}

// Every menu opens by its own Alt key; the task panel's commands are there too.
TEST_F(MainWindow, MenusOpenByAltKeysAndReachTheTaskPanelCommands)
{
    registerFakes();
    // Extra window that the customer-management task item opens.
    registerFake({"frmCustomer", WindowKind::MdiChild});
    open();
    closeDashboard();
    std::set<QChar> keys;
    for (QAction *m : main->menuBar()->actions()) {
        const QString title = m->text();
        // The first '&' marks the accelerator, and a character must follow it.
        const qsizetype amp = title.indexOf(QLatin1Char('&'));
        ASSERT_TRUE(amp >= 0 && amp + 1 < title.size()) << title.toStdString();
        const QChar key = title.at(amp + 1).toUpper();
        EXPECT_TRUE(key >= u'A' && key <= u'Z') << title.toStdString();
        // set::insert reports false for a duplicate key, so two menus sharing an Alt letter fail
        // here.
        EXPECT_TRUE(keys.insert(key).second) << title.toStdString();
    }
    // The main window has to be active for the Alt shortcut to reach its menu bar.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // Alt+U has to open the task menu whose title carries &U.
    QTest::keyClick(main, Qt::Key_U, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), u8("고객관리(&U)"));
    // Some styles open a menu from the keyboard without highlighting an item, so Down selects the
    // first one.
    if (!menu->activeAction())
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_TRUE(menu->activeAction());
    EXPECT_EQ(menu->activeAction()->text(), u8("고객관리"));
    // Return triggers the highlighted task item, which should load the customer window.
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_NE(loaded("frmCustomer"), nullptr);
    EXPECT_EQ(boxes.count(), 0u);
}

// The SMS commands start the sender with no recipients: a blank record
// replaces what an earlier hand-off left; a missing sender has its box.
TEST_F(MainWindow, SmsCommandsStartTheSenderWithoutRecipients)
{
    registerFakes();
    open();
    for (int id : {7006, 7403}) {
        SCOPED_TRACE(id);
        // Prefills SMSData with 741 bytes (247 × 3) to stand for what an earlier hand-off left
        // behind.
        ws.writeFile(QStringLiteral("SMSData"), QByteArray(247 * 3, 'x'));
        main->OnCommand(id);
        // The single box is the missing-sender box; the fake registry has no sender program to
        // start.
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("프로그램 UPDATE"));
        QFile f(ws.file(QStringLiteral("SMSData")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Expects exactly 247 bytes: 'S', 245 spaces and '\r'. That is one blank record of the
        // same length, replacing all three earlier ones.
        EXPECT_EQ(f.readAll(), "S" + QByteArray(245, ' ') + "\r");
        boxes.clear();
    }
}

TEST_F(MainWindow, CommandsAreIgnoredWhileBusy)
{
    registerFakes();
    open();
    // -1 marks the shell as busy. The ids span a window, a modal, a page, both exits, close-all,
    // screen reset, a theme and an arrangement.
    BusyFlag = -1;
    for (int id : {7001, 7100, 7007, 7010, 7200, 7201, 300, 141}) {
        SCOPED_TRACE(id);
        main->OnCommand(id);
    }
    EXPECT_EQ(loaded("frmContract_Setp1"), nullptr);
    EXPECT_TRUE(g_seen.modalRuns.empty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(boxes.count(), 0u);
    // The defaults (pane theme 3, tabbed view) have to survive, which shows that the theme and
    // tile commands were ignored.
    EXPECT_EQ(main->paneTheme(), 3);
    EXPECT_EQ(main->Workspace()->viewMode(), QMdiArea::TabbedView);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindow, ModalWindowsAndThePagesOpenByTheirCommands)
{
    struct Case {
        int id;
        const char *modal;  // dialog run modally, or ""
        bool remoteSupport; // opens the remote-support page
    };
    const Case cases[] = {
        {7100, "dlgSetup", false},      {7404, "E_Mail_Send", false},
        {7011, "MDIProperties", false}, {7007, "", true},
        {42883, "", true},
    };
    registerFakes();
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        g_seen.clear();
        opened.clear();
        main->OnCommand(c.id);
        // An empty modal name (first character zero) means the case expects no dialog run.
        if (*c.modal) {
            // Exactly one run of the named dialog and of no other dialog.
            EXPECT_EQ(g_seen.modalRuns, (std::map<QString, int>{{QString::fromLatin1(c.modal), 1}}));
        } else {
            EXPECT_TRUE(g_seen.modalRuns.empty());
        }
        EXPECT_EQ(opened, c.remoteSupport ? QStringList{RemoteSupportAddress()} : QStringList{});
    }
    // The notice command opens a modeless window. It must be visible and top-level rather than
    // framed inside the workspace.
    main->OnCommand(42885);
    ASSERT_NE(loaded("frmNotice"), nullptr);
    EXPECT_TRUE(loaded("frmNotice")->isVisible());
    EXPECT_TRUE(loaded("frmNotice")->isWindow());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(MainWindow, ThemesSetBarsAndPanesAtOnce)
{
    struct Case {
        int id;
        int bars;
        int panes;
    };
    // Bar and pane themes agree up to 133 and then part: 143 gives 4 and 6, 300 gives 5 and 10,
    // 301 gives 6 and 11, and 302 gives 7 and 9.
    const Case cases[] = {
        {131, 0, 0}, {130, 1, 1}, {132, 2, 2}, {133, 3, 3}, {143, 4, 6}, {300, 5, 10}, {301, 6, 11}, {302, 7, 9},
    };
    open();
    // Startup defaults: bar theme 5, whose toolbar rules sit in the style sheet, and pane theme 3,
    // which has no pane rules.
    EXPECT_EQ(main->barTheme(), 5);
    EXPECT_EQ(main->paneTheme(), 3);
    EXPECT_TRUE(main->styleSheet().contains(QStringLiteral("QToolBar#Main")));
    EXPECT_FALSE(main->styleSheet().contains(QStringLiteral("DockingPane1::title")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        main->OnCommand(c.id);
        EXPECT_EQ(main->barTheme(), c.bars);
        EXPECT_EQ(main->paneTheme(), c.panes);
        // Theme 3 is the platform's own look.
        EXPECT_EQ(main->styleSheet().contains(QStringLiteral("QToolBar#Main")), c.bars != 3);
        EXPECT_EQ(main->styleSheet().contains(QStringLiteral("DockingPane1::title")), c.panes != 3);
        // The workspace rules stay through every theme change.
        EXPECT_TRUE(main->styleSheet().contains(QStringLiteral("QMdiArea#Workspace"))); // the skin stays
    }
    // After deletion and reopening the bar theme is 5 again, so a chosen theme is not carried
    // over.
    delete main.data();
    EXPECT_EQ(open()->barTheme(), 5); // not kept
}

TEST_F(MainWindow, ArrangingShowsFramesAndMaximisingBringsTabsBack)
{
    registerFakes();
    open();
    closeDashboard();
    QMdiArea *area = main->Workspace();
    main->OnCommand(7001);
    main->OnCommand(7002);
    main->OnCommand(7003);
    // Three frames in opening order; with the dashboard closed there are no others.
    const QList<QMdiSubWindow *> frames = area->subWindowList();
    ASSERT_EQ(frames.size(), 3);

    main->OnCommand(MainCommandId::TileHorizontal);
    EXPECT_EQ(area->viewMode(), QMdiArea::SubWindowView);
    const QRect view = area->viewport()->rect();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i]->geometry().left(), 0) << i;
        EXPECT_EQ(frames[i]->width(), view.width()) << i;
        // Horizontal tiling stacks full-width frames, where frame i's top is height × i / 3 in
        // integer division; a 600-pixel viewport gives 0, 200 and 400.
        EXPECT_EQ(frames[i]->geometry().top(), view.height() * i / 3) << i;
    }
    main->OnCommand(MainCommandId::TileVertical);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i]->geometry().top(), 0) << i;
        EXPECT_EQ(frames[i]->height(), view.height()) << i;
        // Vertical tiling mirrors this, with full-height frames and frame i's left at width × i /
        // 3.
        EXPECT_EQ(frames[i]->geometry().left(), view.width() * i / 3) << i;
    }
    main->OnCommand(MainCommandId::Cascade);
    // Cascade puts each frame down and to the right of the one before it.
    EXPECT_LT(frames[0]->geometry().topLeft().x(), frames[1]->geometry().topLeft().x());
    EXPECT_LT(frames[0]->geometry().topLeft().y(), frames[1]->geometry().topLeft().y());

    // Maximising any frame must switch the workspace back to tabs.
    frames[1]->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(area->viewMode(), QMdiArea::TabbedView);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(MainWindow, WindowListActivatesTheChosenWindow)
{
    registerFakes();
    open();
    closeDashboard();
    QAction *listAction = nullptr;
    for (QAction *a : commandActions(main))
        if (a->data().toInt() == MainCommandId::WindowList)
            listAction = a;
    ASSERT_NE(listAction, nullptr);
    // With the dashboard closed and no MDI child open, the window list is greyed.
    EXPECT_FALSE(listAction->isEnabled());
    main->OnCommand(7001);
    main->OnCommand(7002);
    EXPECT_TRUE(listAction->isEnabled());
    QMenu *list = listAction->menu();
    // Emitting aboutToShow rebuilds the list without popping the menu up.
    emit list->aboutToShow();
    const QList<QAction *> entries = list->actions();
    ASSERT_EQ(entries.size(), 2);
    // Entries are numbered with '&' accelerators and titled with the window title. The last window
    // opened (7002) is active, so it is the one checked.
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 frmContract_Setp1"));
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());
    entries[0]->trigger();
    EXPECT_EQ(main->Workspace()->activeSubWindow()->widget(), loaded("frmContract_Setp1"));
}

TEST_F(MainWindow, DashboardOnTheFirstActivationOnly)
{
    registerFakes();
    open();
    QWidget *dashboard = loaded("frmMaininformation");
    ASSERT_NE(dashboard, nullptr);
    EXPECT_TRUE(dashboard->isVisible());
    // unload returns true because the dashboard was loaded.
    EXPECT_TRUE(WindowRegistry::instance().unload(QStringLiteral("frmMaininformation")));
    // A later Form_Activate call and a real activation must not bring the dashboard back.
    main->Form_Activate();
    main->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(loaded("frmMaininformation"), nullptr);
}

TEST_F(MainWindow, ScreenResetRebuildsTheDashboardOnceAndForgetsTheSavedLayout)
{
    registerFakes();
    open();
    const QPointer<QWidget> first = loaded("frmMaininformation");
    ASSERT_FALSE(first.isNull());
    // A saved layout and a floating pane give the reset something to clear and something to
    // re-dock.
    WriteDockLayout(QByteArrayLiteral("saved"));
    main->DockingPane()->setFloating(true);

    main->OnCommand(MainCommandId::ScreenReset);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("메인화면 배치 초기화가 완료되었습니다.!!!"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("메인화면 초기화"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
    // The reset erases the saved layout and docks the pane on the left again.
    EXPECT_TRUE(ReadDockLayout().isEmpty());
    EXPECT_FALSE(main->DockingPane()->isFloating());
    EXPECT_EQ(main->dockWidgetArea(main->DockingPane()), Qt::LeftDockWidgetArea);

    // Two resets and 메인화면 leave one dashboard tab, a new one.
    main->OnCommand(MainCommandId::ScreenReset);
    // The reset's deletions are deferred, so they are flushed before the frames are counted and
    // the old dashboard is checked for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->OnCommand(MainCommandId::Dashboard);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    QWidget *rebuilt = loaded("frmMaininformation");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->isVisible());
    // Exactly one frame is left, which shows that the repeated resets did not stack dashboards.
    EXPECT_EQ(main->Workspace()->subWindowList().size(), 1);

    main->OnCommand(MainCommandId::CloseAllForms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->Workspace()->subWindowList().isEmpty());
}

TEST_F(MainWindow, CloseAllKeepsTheMainWindowAndTheTaskPanel)
{
    // Registers the real task panel (MDIDialogBar) so that it loads inside the docking pane.
    RegisterShellWindows();
    registerFakes();
    open();
    QWidget *panel = loaded("MDIDialogBar");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(main->DockingPane()->isAncestorOf(panel));
    EXPECT_TRUE(panel->isVisible());
    main->OnCommand(7001);
    main->OnCommand(7402);
    main->OnCommand(42885);
    ASSERT_NE(loaded("frmNotice"), nullptr);

    main->OnCommand(MainCommandId::CloseAllForms);
    // Close-all unloads MDI children and the modeless notice alike, and leaves only the task panel
    // loaded.
    EXPECT_EQ(WindowRegistry::instance().loadedNames(), QStringList{QStringLiteral("MDIDialogBar")});
    EXPECT_EQ(loaded("MDIDialogBar"), panel);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(MainWindow, DockingPaneCannotBeClosed)
{
    open();
    QDockWidget *pane = main->DockingPane();
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("메인메뉴"));
    EXPECT_EQ(main->dockWidgetArea(pane), Qt::LeftDockWidgetArea);
    // The pane has no close feature, so the user cannot remove the main menu.
    EXPECT_FALSE(pane->features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_TRUE(pane->isVisible());
}

TEST_F(MainWindow, DockLayoutIsRestoredFromTheSavedState)
{
    open();
    // Moves the pane to the right, saves the window state as the layout, then rebuilds the window
    // to prove the new window reads it back.
    main->addDockWidget(Qt::RightDockWidgetArea, main->DockingPane());
    WriteDockLayout(main->saveState());
    delete main.data();
    open();
    EXPECT_EQ(main->dockWidgetArea(main->DockingPane()), Qt::RightDockWidgetArea);
}

TEST_F(MainWindow, MinimumSizeHoldsForEveryoneButOneUser)
{
    struct Case {
        const char *name;
        const char *adminId;
        QSize after; // the size after asking for 800 x 600
    };
    // The first two cases keep the 1152 × 768 minimum; only the third case's id lets the window
    // shrink to 800 × 600.
    const Case cases[] = {
        {"staff", "A000000001", QSize(1152, 768)},
        {"master", "", QSize(1152, 768)},
        {"exempt", "A100000001", QSize(800, 600)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CurrentAdminId = QString::fromLatin1(c.adminId);
        open();
        main->resize(800, 600);
        EXPECT_EQ(main->size(), c.after);
        // Sizes above the minimum are accepted in every case.
        main->resize(1200, 800);
        EXPECT_EQ(main->size(), QSize(1200, 800));
        delete main.data();
    }
}

// A business database for the status bar, the rights, the homepage and the exit.
class MainWindowDb : public BusinessDbTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the database exists before anything reads setup or rights
        // from it.
        BusinessDbTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        ClearCurrentUser();
        ClearUserRights();
        ClearSetupCache();
        g_seen.clear();
        SetWebPageOpener([this](const QUrl &url) { opened << url.toString(); });
        // Registered here because every test in this suite needs the fakes.
        registerFakes();
    }
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        delete main.data();
        SetWebPageOpener({});
        ClearCurrentUser();
        ClearUserRights();
        ClearSetupCache();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        BusinessDbTest::TearDown();
    }

    // Replaces the Setup table with one row and reloads the cache; passing QVariant() stores NULL.
    void setup(const QVariant &company, const QVariant &homepage)
    {
        db->run([&](DbSession &s) {
            s.exec(QStringLiteral("DELETE FROM Setup"));
            s.exec(QStringLiteral("INSERT INTO Setup (CompanyNm, Homepage) VALUES (?, ?)"), {company, homepage});
        });
        LoadSetup();
    }
    // A staff member with the insert rights given ('0' refused) on the
    // screens listed.
    void logIn(const QString &level, const std::vector<std::pair<const char *, const char *>> &inserts)
    {
        // Inserts the staff row at the given level and one AdminView row per listed screen, with
        // read '1' and the given insert flag. The current-user globals are then set and the rights
        // are loaded while the connection is open.
        db->run([&](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, Approve, UseType, RegDt) "
                                  "VALUES ('A000000007', '김직원', 'kim', 'x', ?, '0', '2026-01-01 09:00:00')"),
                   {level});
            for (const auto &[screen, insert] : inserts)
                s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsInsert) "
                                      "VALUES ('A000000007', ?, '1', ?)"),
                       {QString::fromLatin1(screen), QString::fromLatin1(insert)});
        });
        CurrentAdminId = QStringLiteral("A000000007");
        CurrentAdminName = u8("김직원");
        CurrentUserLevel = level;
        ASSERT_TRUE(DbOpen());
        LoadUserRights();
        DbClose();
    }
    // A staff member of level "1" with the read right on every screen and the
    // insert flag given on the screens listed, logged in through the login form.
    void logInThroughTheForm(const QStringList &screens, const QString &insert)
    {
        const QString password = QStringLiteral("right2026");
        db->run([&](DbSession &s) {
            // The staff row is inserted only once, so a second call in the same test reuses it
            // while its rights rows are rebuilt.
            if (s.scalar(QStringLiteral("SELECT count(*) FROM Admin WHERE AdminID = 'A000000007'")).toInt() == 0)
                s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, Approve, UseType, RegDt) "
                                      "VALUES ('A000000007', ?, 'kim', ?, '1', '0', '2026-01-01 09:00:00')"),
                       {u8("김직원"), HashPassword(password)});
            s.exec(QStringLiteral("DELETE FROM AdminView WHERE AdminID = 'A000000007'"));
            // Grants read and insert on every module in AdminModule. The loop below then overrides
            // the insert flag for the screens listed.
            s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsInsert) "
                                  "SELECT 'A000000007', ModuleCd, '1', '1' FROM AdminModule"));
            for (const QString &screen : screens)
                s.exec(QStringLiteral("UPDATE AdminView SET IsInsert = ? WHERE ModuleCd = ?"), {insert, screen});
        });
        // Writes the workstation's ZerAvav.ini with a [Login] section before the session logs in.
        ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\nOWNREGNO=1234567890\n");
        // Cleared before each login through the session.
        LoggedInFlag = 0;
        // The session returns the main window it opened, and the boxes are cleared so that later
        // counts cover only the test's own actions.
        main = session.logIn(QStringLiteral("kim"), password);
        boxes.clear();
    }
    void logOut() { session.logOut(); }
    LoginSession session;

    // Counts LoginHistory rows of one kind, such as "IN" or "OUT".
    int historyRows(const QString &kind) const
    {
        int n = 0;
        db->run([&](DbSession &s) {
            n = s.scalar(QStringLiteral("SELECT count(*) FROM LoginHistory WHERE LType = ?"), {kind}).toInt();
        });
        return n;
    }
    MDIForm1 *open()
    {
        main = MDIForm1::instance();
        main->show();
        QApplication::processEvents();
        return main;
    }

    QTemporaryDir settingsDir;
    QPointer<MDIForm1> main;
    QStringList opened;
};

TEST_P(MainWindowDb, StatusBarShowsCompanyUserVersionAndSupport)
{
    struct Case {
        const char *name;
        const char *level;
        const char *levelText;
    };
    // Levels "0" and "1" have their own level text; any other level shows none.
    const Case cases[] = {
        {"manager", "0", "[관리자 권한]"},
        {"user", "1", "[사용자 권한]"},
        {"other", "2", ""},
    };
    setup(u8("(주)맑은세차"), QVariant());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CurrentAdminName = u8("홍길동");
        CurrentUserLevel = QString::fromLatin1(c.level);
        open();
        // Panes in the left-to-right order expected. 59137 to 59139 are the keyboard-state
        // indicators.
        const std::vector<std::pair<int, QString>> panes{
            {9902, u8("(주)맑은세차")},
            {9903, u8("※ 접속된 사용자명 : [홍길동]    권한상태 : ") + u8(c.levelText)},
            {9905, QStringLiteral("Version : %1.%2.0.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision)},
            {9901, u8("(주)TARNWELL (☎ 0000-1234) ")},
            {59137, QStringLiteral("CAP")},
            {59138, QStringLiteral("NUM")},
            {59139, QStringLiteral("SCRL")},
        };
        int left = -1;
        for (const auto &[id, text] : panes) {
            auto *pane = main->statusBar()->findChild<QLabel *>(QStringLiteral("StatusPane%1").arg(id));
            ASSERT_NE(pane, nullptr) << id;
            EXPECT_EQ(pane->text(), text) << id;
            // Strictly growing left edges prove that the panes sit in this order.
            EXPECT_GT(pane->geometry().left(), left) << id; // left to right
            left = pane->geometry().left();
        }
        auto *support = main->statusBar()->findChild<QLabel *>(QStringLiteral("StatusPane9901"));
        EXPECT_EQ(support->toolTip(), u8("고객센터 바로가기"));
        EXPECT_EQ(support->palette().color(QPalette::WindowText), QColor(Qt::black));
        delete main.data();
    }
}

// A saved export opens and names the file in the main window's status bar,
// on screen beside the permanent panes: whole where there is room, else with
// the folder's middle given way; the file name is always whole.
TEST_P(MainWindowDb, TheSavedExportsPlaceShowsInTheStatusBarWithTheWholeFileName)
{
    struct Case {
        const char *name;
        QSize size; // empty: the window's smallest
        const char *folder; // below a temporary folder
        bool whole;
    };
    // An empty size means the window's minimum size; a case whose whole is true expects the full
    // path, unshortened.
    const Case cases[] = {
        {"short folder, smallest window", {}, "", true},
        {"folder of fifty letters, 1200 x 800", {1200, 800}, "/monthly-customer-exports", false},
        {"very long folder, 1200 x 800", {1200, 800},
         "/monthly-customer-exports/branch-offices-of-the-metropolitan-area/second-half-of-the-year", false},
    };
    // With no screens listed, every insert flag stays '1'.
    logInThroughTheForm({}, QStringLiteral("1"));
    ASSERT_NE(main, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        main->resize(c.size.isEmpty() ? main->minimumSize() : c.size);
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        const QString folder = out.path() + QString::fromLatin1(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        SpreadGrid grid;
        grid.SetMaxCols(2);
        grid.AddRow({QStringLiteral("00123"), u8("홍길동")});
        boxes.answer(MsgAnswer::Yes); // save the file
        LaunchRecorder launcher;
        // The launcher records the path instead of opening a spreadsheet program, and it is
        // detached again right after the export.
        SetSpreadsheetLauncher(&launcher);
        ExportSpreadToExcel(&grid, main, u8("계약관리"), 0, folder);
        SetSpreadsheetLauncher(nullptr);
        // The only box is the save question answered above.
        ASSERT_EQ(boxes.count(), 1u);
        boxes.clear();
        const QStringList files = QDir(folder).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(launcher.opened, QStringList{folder + u'/' + files.first()});
        // The unshortened text: the saved-export text, one space, then the native path of the
        // saved file.
        const QString whole = kExportSavedText + QLatin1Char(' ') + QDir::toNativeSeparators(folder + u'/' + files.first());
        const auto *pane = main->statusBar()->findChild<QLabel *>(kExportSavedPane);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        QApplication::processEvents(); // the bar lays its panes out
        EXPECT_EQ(main->size(), c.size.isEmpty() ? main->minimumSize() : c.size);
        EXPECT_TRUE(pane->isVisible());
        const QString shown = pane->text();
        EXPECT_TRUE(shown.startsWith(kExportSavedText + QLatin1Char(' '))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QDir::separator() + files.first())) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QLatin1String(".xlsx"))) << shown.toStdString();
        if (c.whole) {
            EXPECT_EQ(shown, whole);
        }
        // Shortened only where the whole place has no room.
        EXPECT_EQ(shown == whole, pane->fontMetrics().horizontalAdvance(whole) <= pane->contentsRect().width())
            << shown.toStdString();
        // The shown text has to fit the pane's contents and must not be clipped by what is visible
        // of the pane.
        const int needed = pane->fontMetrics().horizontalAdvance(shown);
        EXPECT_GE(pane->visibleRegion().boundingRect().width(), needed) << shown.toStdString();
        EXPECT_LE(needed, pane->contentsRect().width()) << shown.toStdString();
        // The whole pane has to lie inside the main window, not pushed past its right edge.
        EXPECT_TRUE(main->rect().contains(QRect(pane->mapTo(main.data(), QPoint(0, 0)), pane->size())));
        // The tooltip keeps the full path even when the label is shortened.
        EXPECT_EQ(pane->toolTip(), QDir::toNativeSeparators(folder + u'/' + files.first()));
    }
}

TEST_P(MainWindowDb, BoardCommandsTestTheInsertRight)
{
    struct Case {
        const char *name;
        int id;
        const char *board; // type shown, "" none
        bool refused;      // the rights routine's box
    };
    // With X0001 refused and X0002 granted, the notices command is refused, the board command
    // shows type 3, and requests show type 0 for anyone.
    const Case cases[] = {
        {"notices without the right", 7400, "", true},
        {"board with the right", 7401, "3", false},
        {"requests for everybody", 42884, "0", false},
    };
    logIn(QStringLiteral("1"), {{"X0001", "0"}, {"X0002", "1"}});
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        boxes.clear();
        main->OnCommand(c.id);
        EXPECT_EQ(g_seen.boardTypes, *c.board ? QStringList{QString::fromLatin1(c.board)} : QStringList{});
        // Every board is opened with an empty post number.
        EXPECT_EQ(g_seen.boardPosts, *c.board ? QStringList{QString()} : QStringList{});
        // The board window is unloaded once its modal run returns, and the wait cursor is gone
        // afterwards.
        EXPECT_EQ(loaded("frmBoard"), nullptr); // unloaded after it closed
        EXPECT_EQ(main->cursor().shape(), Qt::ArrowCursor);
        ASSERT_EQ(boxes.count(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_TRUE(boxes.last().text.contains(u8("[등록권한]")));
            EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        }
    }
    boxes.clear();
}

TEST_P(MainWindowDb, MailWindowNeedsItsInsertRightSilentlyWithoutARow)
{
    // Only X0001 carries an insert right, so the mail dialog is refused without any box being
    // shown.
    logIn(QStringLiteral("1"), {{"X0001", "1"}});
    open();
    main->OnCommand(7404);
    EXPECT_TRUE(g_seen.modalRuns.empty());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(MainWindowDb, HomepageOpensTheAddressOrSaysItIsMissing)
{
    struct Case {
        const char *name;
        QVariant homepage;
        QString opens; // "" when the box shows instead
    };
    const Case cases[] = {
        {"null", QVariant(), {}},
        {"empty", QStringLiteral(""), {}},
        {"blanks", QStringLiteral("   "), {}},
        {"address", QStringLiteral("www.example.co.kr"), QStringLiteral("http://www.example.co.kr")},
    };
    for (const Case &c : cases) {
        for (int id : {7008, 42886}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(id));
            // The Setup row and its cache are rewritten for each command id, so the two ids see
            // the same data.
            setup(QVariant(), c.homepage);
            open();
            boxes.clear();
            opened.clear();
            main->OnCommand(id);
            if (c.opens.isEmpty()) {
                ASSERT_EQ(boxes.count(), 1u);
                EXPECT_EQ(boxes.last().text,
                          u8("홈페이지 : 설정된 홈페이지 주소가 없습니다. [환경설정]-[자사정보]에서 설정하여 주십시오.!"));
                EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
                EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
                EXPECT_EQ(boxes.last().title, QStringLiteral("DODAreru"));
                EXPECT_TRUE(opened.isEmpty());
            } else {
                EXPECT_EQ(boxes.count(), 0u);
                EXPECT_EQ(opened, QStringList{c.opens});
            }
        }
    }
    boxes.clear();
}

TEST_P(MainWindowDb, ClosingAsksAndNoKeepsEverythingOpen)
{
    struct Case {
        const char *name;
        std::function<void(MDIForm1 *)> close;
    };
    // The three ways of closing: the window's close box, the toolbar exit and the menu exit.
    const Case cases[] = {
        {"close box", [](MDIForm1 *m) { m->close(); }},
        {"toolbar exit", [](MDIForm1 *m) { m->OnCommand(7010); }},
        {"menu exit", [](MDIForm1 *m) { m->OnCommand(7202); }},
    };
    open();
    main->OnCommand(7001);
    main->OnCommand(42885);
    const QStringList loadedBefore = WindowRegistry::instance().loadedNames();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // No answers the exit question, so nothing may close.
        boxes.answer(MsgAnswer::No);
        c.close(main);
        QApplication::processEvents();
        ASSERT_FALSE(main.isNull());
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, u8("프로그램 종료 : DODAreru를 종료하시겠습니까?"));
        EXPECT_EQ(boxes.last().title, u8("프로그램 종료"));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Question);
        EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNo);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(WindowRegistry::instance().loadedNames(), loadedBefore);
        EXPECT_TRUE(loaded("frmContract_Setp1")->isVisible());
    }
    // Declining writes no logout row.
    EXPECT_EQ(historyRows(QStringLiteral("OUT")), 0);
    boxes.clear();
}

TEST_P(MainWindowDb, YesUnloadsEveryWindowAndWritesOneLogoutRow)
{
    RegisterShellWindows();
    registerFakes();
    open();
    main->OnCommand(7001);
    main->OnCommand(7002);
    main->OnCommand(42885);
    // Moving the pane ensures a dock layout exists to be saved on exit.
    main->addDockWidget(Qt::RightDockWidgetArea, main->DockingPane());
    ASSERT_FALSE(WindowRegistry::instance().loadedNames().isEmpty());

    boxes.answer(MsgAnswer::Yes);
    main->OnCommand(7010);
    // Flushes the deferred deletion, so the guarded pointer turns null once the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(WindowRegistry::instance().loadedNames().isEmpty());
    EXPECT_EQ(historyRows(QStringLiteral("OUT")), 1);
    EXPECT_EQ(historyRows(QStringLiteral("IN")), 0);
    // The exit closes the database connection.
    EXPECT_FALSE(DbIsOpen());
    EXPECT_TRUE(main.isNull()); // closed and deleted
    EXPECT_FALSE(ReadDockLayout().isEmpty());
    boxes.clear();
}

// Every way to a command checks the same right: the toolbar, the menus and
// the task panel's menu items, for a user without any insert right and for
// one with every right.
TEST_P(MainWindowDb, EveryEntryToACommandChecksTheSameRight)
{
    // The screens whose insert flag each case sets.
    const QStringList screens{QStringLiteral("X0001"), QStringLiteral("X0002"), QStringLiteral("X0004"),
                              QStringLiteral("X0005")};
    struct Case {
        const char *name;
        const char *insert; // the X screens' insert flag
    };
    for (const Case &c : {Case{"without the rights", "0"}, Case{"with the rights", "1"}}) {
        SCOPED_TRACE(c.name);
        logInThroughTheForm(screens, QString::fromLatin1(c.insert));
        ASSERT_TRUE(main);

        // The entries, by what they reach: a window, or the same command id's action.
        std::map<QString, std::vector<QAction *>> entries;
        // Groups entries by what they reach: a window name, or a shared label for the two SMS ids
        // and the two remote-support ids, or "#" followed by the id for anything else.
        const auto commandKey = [](int id) {
            // The board commands share one window, each with a board type of its own.
            const QString window = MainCommandWindow(id);
            if (!window.isEmpty() && window != QLatin1String("frmBoard"))
                return window;
            return id == 7006 || id == 7403 ? QStringLiteral("SMS")
                   : id == 7007 || id == 42883 ? QStringLiteral("remote support")
                                               : QStringLiteral("#%1").arg(id);
        };
        for (QAction *a : main->findChild<QToolBar *>(QStringLiteral("Main"))->actions())
            if (a->data().isValid())
                entries[commandKey(a->data().toInt())].push_back(a);
        for (QAction *a : main->menuBar()->findChildren<QAction *>()) {
            // Task items are keyed by the window their node targets, so they land beside the
            // toolbar and menu entries for that window.
            if (const QVariant key = a->property(kTaskNodeKey); key.isValid())
                entries[TaskNodeTargetOf(key.toString()).window].push_back(a);
            else if (a->data().isValid() && !a->menu() && a->data().toInt() != MainCommandId::ExitMenu)
                entries[commandKey(a->data().toInt())].push_back(a);
        }
        // The SMS group must hold both the toolbar entry and the menu entry.
        ASSERT_EQ(entries[QStringLiteral("SMS")].size(), 2u);

        for (const auto &[target, actions] : entries) {
            // A target reached by only one entry has nothing to compare against.
            if (actions.size() < 2)
                continue;
            SCOPED_TRACE(target.toStdString());
            QStringList first;
            for (QAction *a : actions) {
                // Unloads everything except the task panel, so each trigger starts from the same
                // state.
                WindowRegistry::instance().unloadAll({QStringLiteral("MDIDialogBar")});
                g_seen.clear();
                opened.clear();
                boxes.clear();
                // "earlier" stays in the file if the command is refused, and is overwritten if the
                // sender runs. Only the first 8 bytes go into the outcome.
                ws.writeFile(QStringLiteral("SMSData"), "earlier");
                a->trigger();
                QFile sms(ws.file(QStringLiteral("SMSData")));
                // The outcome joins the loaded windows, board types, opened pages, boxes, dialog
                // runs and the head of SMSData, so entries match only if all of these match.
                QStringList outcome = WindowRegistry::instance().loadedNames() + g_seen.boardTypes + opened;
                for (const MsgBoxCall &box : boxes.calls())
                    outcome << box.title + QLatin1Char(':') + box.text;
                for (const auto &[dialog, runs] : g_seen.modalRuns)
                    outcome << dialog + QString::number(runs);
                outcome << QString::fromLatin1(sms.open(QIODevice::ReadOnly) ? sms.readAll().left(8) : QByteArray());
                // The first entry's outcome becomes the reference for the others in its group.
                if (a == actions.front())
                    first = outcome;
                EXPECT_EQ(outcome, first) << a->text().toStdString();
                if (target == QLatin1String("SMS")) {
                    // Refused: the rights box and the file untouched; else the sender's own box.
                    ASSERT_EQ(boxes.count(), 1u);
                    EXPECT_EQ(boxes.last().text.contains(u8("[등록권한]")), *c.insert == '0');
                }
            }
        }
        boxes.clear();
        // Logs out so that the next case logs in afresh with its own rights.
        logOut();
    }
}

// Runs every MainWindowDb test once per engine returned by TestEngines, naming each run with
// EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, MainWindowDb, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
