#include "WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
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
        r.setMdiHost([this](QWidget *w) { area->addSubWindow(w); }, [this] { return &main; });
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
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("FRMLIST")));

    ShowOrRaiseWindow(QStringLiteral("frmOther"));
    first->parentWidget()->hide();
    EXPECT_EQ(ShowOrRaiseWindow(QStringLiteral("frmList")), first); // shown again, not reloaded
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(area->activeSubWindow(), first->parentWidget());
    EXPECT_EQ(created, 1);

    QWidget *panel = ShowOrRaiseWindow(QStringLiteral("frmPanel"));
    EXPECT_TRUE(panel->isWindow());
    EXPECT_EQ(panel->parentWidget(), &main);
    EXPECT_EQ(r.loadedNames().size(), 3);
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmList")));
}

TEST_F(Registry, WindowsOutsideTheRegistryCountByTopLevelName)
{
    QWidget login;
    login.setObjectName(QStringLiteral("FrmLogin"));
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("FrmLogin")));
    EXPECT_FALSE(IsFormLoaded(QString()));
}
} // namespace
