/*
 * Checks that a search panel's Search refreshes only the list window named in the panel's "Tag"
 * property, and loads that window through the registry when it is not open yet. It also checks
 * that the panel's clear button, F2 and Escape drop the entered criteria. Each test builds a
 * Registered on the stack, which puts two counting lists and the panel into the shared
 * WindowRegistry. Its destructor unloads every window, so the next test starts with nothing loaded
 * and a fresh panel.
 */
#include "AppState.h"
#include "SearchPanel.h"
#include "WindowRegistry.h"
#include "WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A list that counts its searches.
class CountingList : public QWidget, public ListWindow {
public:
    // Incremented by each BtnSerch_Click, so a test reads how many times the panel asked this list
    // to search.
    int searches = 0;
    void BtnSerch_Click() override { ++searches; }
};

// A panel laid out in the order the panel code is given here: the channel section, a "기타" section
// holding a fixed combo at index 0 whose first item carries 99, then the region combos from index
// 2, and FinishLayout after every row is added.
class TestPanel : public SearchPanel {
public:
    // cbSerchCd: the fixed list, then the region lists.
    struct Combo {
        // Positions in cbSerchCd. MakeRegionCombos is given Sido, and the row after it reads the
        // Sido, Gugun and Dong slots.
        enum : int { Fixed = 0, Sido = 2, Gugun = 3, Dong = 4 };
    };

    TestPanel()
        : SearchPanel(QStringLiteral("dlgTestSerch"), {QStringLiteral("frmListA"), QStringLiteral("frmListB")})
    {
        BuildChannelSection(4);
        QGroupBox *more = AddSection(QStringLiteral(" 기타"));
        AddRow(more, QStringLiteral("고정"),
               {MakeFixedCombo(Combo::Fixed, {{QStringLiteral("- 선택 -"), 99}, {QStringLiteral("하나"), 1}})});
        MakeRegionCombos(Combo::Sido);
        AddRow(more, QStringLiteral("지역"), {cbSerchCd[Combo::Sido], cbSerchCd[Combo::Gugun], cbSerchCd[Combo::Dong]});
        FinishLayout();
    }
};

struct Registered {
    Registered()
    {
        auto &r = WindowRegistry::instance();
        // Each name is checked before it is registered, so building a second Registered in the
        // same process never registers a name twice.
        for (const char *name : {"frmListA", "frmListB"})
            if (!r.isRegistered(QString::fromLatin1(name)))
                r.registerWindow(QString::fromLatin1(name), WindowKind::Modeless, [] { return new CountingList; });
        if (!r.isRegistered(QStringLiteral("dlgTestSerch")))
            r.registerWindow(QStringLiteral("dlgTestSerch"), WindowKind::Modeless, [] { return new TestPanel; });
    }
    // Unloading here means no window, panel or list, outlives the test that opened it.
    ~Registered() { WindowRegistry::instance().unloadAll(); }
};

CountingList *list(const char *name)
{
    // Null when the list is not loaded, which lets a test tell "never loaded" apart from "loaded
    // but not searched".
    return dynamic_cast<CountingList *>(WindowRegistry::instance().find(QString::fromLatin1(name)));
}

} // namespace

TEST(SearchPanel, SearchRefreshesOnlyTheOwnerNamedByTag)
{
    Registered reg;
    // The panel is made by its registered factory, so it is a TestPanel and the cast succeeds.
    auto *panel = dynamic_cast<TestPanel *>(WindowRegistry::instance().load(QStringLiteral("dlgTestSerch")));
    ASSERT_TRUE(panel);

    // No owner named: nothing is searched, nothing is loaded.
    panel->Search();
    // With no Tag set, Search must not load the first owner it knows of.
    EXPECT_EQ(list("frmListA"), nullptr);

    // An owner not loaded yet is loaded, then searched.
    panel->setProperty("Tag", QStringLiteral("frmListB"));
    panel->Search();
    ASSERT_TRUE(list("frmListB"));
    EXPECT_EQ(list("frmListB")->searches, 1);
    EXPECT_EQ(list("frmListA"), nullptr);

    // Names compare exactly: another case is no owner.
    panel->setProperty("Tag", QStringLiteral("FRMLISTB"));
    // "FRMLISTB" differs from the registered name only in case, so it names no owner and the count
    // stays at 1.
    panel->Search();
    EXPECT_EQ(list("frmListB")->searches, 1);

    // F5 searches, also from a box; busy ignores it.
    panel->setProperty("Tag", QStringLiteral("frmListB"));
    panel->show();
    // The key goes to a text box inside the panel, not to the panel itself, and still reaches the
    // search.
    QTest::keyClick(panel->txtSerch[SearchPanel::Box::Group], Qt::Key_F5);
    EXPECT_EQ(list("frmListB")->searches, 2);
    // A nonzero BusyFlag makes F5 do nothing. It is set back to 0 before the check so that later
    // code is not blocked.
    BusyFlag = -1;
    QTest::keyClick(panel->txtSerch[SearchPanel::Box::Group], Qt::Key_F5);
    BusyFlag = 0;
    EXPECT_EQ(list("frmListB")->searches, 2);
}

TEST(SearchPanel, ResetAndCloseDropTheCriteria)
{
    Registered reg;
    auto *panel = dynamic_cast<TestPanel *>(WindowRegistry::instance().load(QStringLiteral("dlgTestSerch")));
    ASSERT_TRUE(panel);
    panel->show();
    // SetBox takes the shown text, then the tag that BoxTag returns.
    panel->SetBox(SearchPanel::Box::Office, QStringLiteral("강남점"), QStringLiteral("A0001"));
    panel->SetBox(SearchPanel::Box::Staff, QStringLiteral("김철수"), QStringLiteral("0000000007"));
    panel->cbSerchCd[TestPanel::Combo::Fixed]->setCurrentIndex(1);
    panel->cbSerchCd[TestPanel::Combo::Sido]->addItem(QStringLiteral("서울특별시"));
    EXPECT_EQ(panel->BoxTag(SearchPanel::Box::Office), QStringLiteral("A0001"));

    // The clear button of the channel empties the three channel boxes only.
    panel->BtnCancel[SearchPanel::Pick::Channel]->click();
    EXPECT_EQ(panel->BoxTag(SearchPanel::Box::Office), QString());
    EXPECT_EQ(panel->BoxText(SearchPanel::Box::Office), QString());
    EXPECT_EQ(panel->BoxTag(SearchPanel::Box::Staff), QStringLiteral("0000000007"));

    // F2 clears everything the channel button left: the staff tag, the fixed combo back to its
    // first item, and the region list emptied.
    QTest::keyClick(panel, Qt::Key_F2);
    EXPECT_EQ(panel->BoxTag(SearchPanel::Box::Staff), QString());
    EXPECT_EQ(panel->cbSerchCd[TestPanel::Combo::Fixed]->currentIndex(), 0);
    EXPECT_EQ(panel->cbSerchCd[TestPanel::Combo::Sido]->count(), 0);

    // Esc unloads the panel: the next opening starts afresh.
    QTest::keyClick(panel, Qt::Key_Escape);
    // The unload deletes the panel later, so pending deletes are run before asking whether it is
    // still loaded.
    FlushDeletes();
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("dlgTestSerch")));
}
