/*
 * Tests WindowRegistry, a process-wide singleton that builds windows from factories registered by
 * name and kind. ShowOrRaiseWindow creates a window once, then shows and activates the same
 * instance. MDI children go into the fixture's QMdiArea through the host callbacks, while modeless
 * windows become top-level children of the main window. Other tests check name lookup, refreshing
 * a list through ListWindow, unloading with a keep-list, deletion when the user closes a window,
 * and keyboard focus after a refused window closes. SetUp registers three names, and TearDown
 * unloads everything and clears the host, so no test sees another's windows.
 */
#include "MdiActivation.h"
#include "MsgBox.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>

namespace {
// Counts search calls, so RefreshListWindow can be checked without running a real search.
class FakeList : public QWidget, public ListWindow {
public:
    void BtnSerch_Click() override { ++searches; }
    int searches = 0;
};

// A main window with an MDI area and three registered windows.
class Registry : public testing::Test {
protected:
    void SetUp() override
    {
        area = new QMdiArea(&main);
        main.resize(800, 600);
        area->resize(800, 600);
        main.show();
        auto &r = WindowRegistry::instance();
        // The first callback places MDI children as sub-windows of the area. The second supplies
        // the parent for modeless windows, which the test checks with frmPanel.
        r.setMdiHost([this](QWidget *w) { area->addSubWindow(w); }, [this] { return &main; });
        // The counter shows whether a call reused the loaded window or built a new one.
        r.registerWindow(QStringLiteral("frmList"), WindowKind::MdiChild, [this] {
            ++created;
            return new FakeList;
        });
        r.registerWindow(QStringLiteral("frmPanel"), WindowKind::Modeless, [] { return new QWidget; });
        r.registerWindow(QStringLiteral("frmOther"), WindowKind::MdiChild, [] { return new QWidget; });
    }
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        // Both host lambdas capture the fixture, so they are cleared before it is destroyed.
        WindowRegistry::instance().setMdiHost({}, {});
    }

    QWidget main;
    QMdiArea *area = nullptr;
    int created = 0;
};

TEST_F(Registry, OneInstanceShownOrRaised)
{
    auto &r = WindowRegistry::instance();
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmList")));
    QWidget *first = ShowOrRaiseWindow(QStringLiteral("frmList"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("frmList"));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmList")));
    // Names are matched case-sensitively.
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("FRMLIST")));

    ShowOrRaiseWindow(QStringLiteral("frmOther"));
    // Hiding the sub-window and asking again must show and activate it without calling the
    // factory, so created stays 1.
    first->parentWidget()->hide();
    EXPECT_EQ(ShowOrRaiseWindow(QStringLiteral("frmList")), first); // shown again, not reloaded
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(area->activeSubWindow(), first->parentWidget());
    EXPECT_EQ(created, 1);

    QWidget *panel = ShowOrRaiseWindow(QStringLiteral("frmPanel"));
    EXPECT_TRUE(panel->isWindow());
    EXPECT_EQ(panel->parentWidget(), &main);
    // frmList, frmOther and frmPanel are loaded at this point.
    EXPECT_EQ(r.loadedNames().size(), 3);
    // An unregistered name creates nothing and returns nullptr.
    EXPECT_EQ(ShowOrRaiseWindow(QStringLiteral("frmNotRegistered")), nullptr);
}

TEST_F(Registry, RefreshByNameAndUnload)
{
    auto *list = dynamic_cast<FakeList *>(ShowOrRaiseWindow(QStringLiteral("frmList")));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(RefreshListWindow(QStringLiteral("frmList")));
    EXPECT_EQ(list->searches, 1);
    ShowOrRaiseWindow(QStringLiteral("frmOther"));
    EXPECT_FALSE(RefreshListWindow(QStringLiteral("frmOther"))); // not a list
    EXPECT_FALSE(RefreshListWindow(QStringLiteral("frmPanel"))); // not loaded

    // The argument lists names to keep loaded; every other window is unloaded.
    WindowRegistry::instance().unloadAll({QStringLiteral("frmOther")});
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmList")));
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmOther")));
    ShowOrRaiseWindow(QStringLiteral("frmList"));
    EXPECT_EQ(created, 2); // a fresh instance after unloading
}

TEST_F(Registry, ClosingByTheUserUnloads)
{
    QWidget *list = ShowOrRaiseWindow(QStringLiteral("frmList"));
    QPointer<QWidget> guard(list);
    list->parentWidget()->close();
    // The closed window is deleted through a deferred delete. Flushing those events makes the
    // deletion happen now, so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmList")));
}

// A list whose first activation refuses it, as a list the user may not read:
// a real box, then the window closes.
class RefusingList : public QWidget {
public:
    // The line edit gives the window a focusable child that activation can move keyboard focus
    // into.
    RefusingList() { (new QVBoxLayout(this))->addWidget(new QLineEdit); }
    void refuse()
    {
        // std::exchange returns the previous flag, so only the first call shows the box and closes
        // the window. Activations that arrive while it closes return early.
        if (std::exchange(refused, true))
            return;
        MsgBox(QStringLiteral("조회권한이 없습니다."), MsgIcon::Critical);
        parentWidget()->close();
    }

protected:
    bool event(QEvent *event) override
    {
        // Each event is passed to FollowActivation with refuse as the member to call, then handled
        // by QWidget as usual.
        FollowActivation(this, event, &RefusingList::refuse);
        return QWidget::event(event);
    }

private:
    bool refused = false;
};

// The box of a refused list closed by Enter gives the keyboard back to the
// control left in the tab before it, even though the refused tab took the
// main window's focus while it opened.
TEST_F(Registry, ARefusedListGivesTheKeyboardBackToTheTabBefore)
{
    // With the handler cleared, a real modal QMessageBox runs, and the timer below answers it.
    SetMsgBoxHandler({}); // the real box, answered by Enter
    area->setViewMode(QMdiArea::TabbedView);
    WindowRegistry::instance().registerWindow(QStringLiteral("frmRefused"), WindowKind::MdiChild,
                                              [] { return new RefusingList; });
    main.activateWindow();
    // Focus checks are only meaningful once the main window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QWidget *list = ShowOrRaiseWindow(QStringLiteral("frmList"));
    auto *first = new QLineEdit(list);
    auto *left = new QLineEdit(list);
    auto *layout = new QVBoxLayout(list);
    layout->addWidget(first);
    layout->addWidget(left);
    left->setFocus();
    // Focus changes may arrive later, so the test waits until the line edit actually has focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == left; }));

    // Enter once the box is on the screen and active, as the user answers it.
    bool answered = false;
    QTimer answer;
    // The modal box runs its own event loop inside ShowOrRaiseWindow, and this timer still fires
    // there. Return is pressed once, and only after the box is the active window, so the key
    // reaches it.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (answered || !box || QApplication::activeWindow() != box)
            return;
        answered = true;
        QTest::keyClick(box, Qt::Key_Return);
    });
    answer.start(10);
    // Returns only after the box has been answered and the window has closed.
    ShowOrRaiseWindow(QStringLiteral("frmRefused"));
    answer.stop();
    EXPECT_TRUE(answered);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmRefused")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
    QTest::qWait(50); // activations still on their way
    // The tab shown before the refused one must be active again, with focus back on the line edit
    // that had it.
    EXPECT_EQ(area->activeSubWindow(), list->parentWidget());
    EXPECT_EQ(QApplication::focusWidget(), left)
        << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    // What the user types next lands there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    // Proves that typed keys reach the control, not just that it is reported as focused.
    EXPECT_EQ(left->text(), QStringLiteral("abc"));
}

// A widget made outside the registry still counts as loaded when it is a top-level window with
// that object name. An empty name never matches.
TEST_F(Registry, WindowsOutsideTheRegistryCountByTopLevelName)
{
    QWidget login;
    login.setObjectName(QStringLiteral("FrmLogin"));
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("FrmLogin")));
    EXPECT_FALSE(IsFormLoaded(QString()));
}
} // namespace
