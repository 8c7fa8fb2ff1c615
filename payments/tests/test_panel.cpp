/*
 * Loads the detailed-search panel through the window registry and checks where its searches go and
 * what its clear keys empty. CountingOwner windows are registered under the owner names, so each
 * search the panel sends to an owner shows up as an increment of searches. The test fills the
 * group, branch and staff boxes, then changes the panel's Tag before each search to choose the
 * receiving owner. It ends by closing the panel with Escape and unloading every window.
 */
#include "AppState.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgContract_Etc_Serch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Factory product for every owner name registered below; searches counts how many times the panel
// called BtnSerch_Click on this window.
class CountingOwner : public QWidget, public ListWindow {
public:
    int searches = 0;
    void BtnSerch_Click() override { ++searches; }
};

CountingOwner *owner(const QString &name)
{
    // Yields null both when find gives no window and when the window is not a CountingOwner, so a
    // null here means no counting owner was created.
    return dynamic_cast<CountingOwner *>(WindowRegistry::instance().find(name));
}
} // namespace

TEST(CriteriaPanel, ChannelBoxesAndTheOwnersItServes)
{
    auto &r = WindowRegistry::instance();
    // A name that is already registered keeps its earlier factory; if that factory does not build
    // a CountingOwner, owner() returns null and the asserts below fail.
    for (const char *name : {"frmTOTAl_DT", "frmTOTAl_CODE", "frmOther"})
        if (!r.isRegistered(QString::fromLatin1(name)))
            r.registerWindow(QString::fromLatin1(name), WindowKind::Modeless, [] { return new CountingOwner; });
    auto *panel = qobject_cast<dlgContract_Etc_Serch *>(r.load(kEtcSearchPanel));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("상세검색"));
    // Walks the Box values as integers from Group to Staff, so it relies on those values being
    // contiguous; the streamed i names the missing box.
    for (int i = SearchPanel::Box::Group; i <= SearchPanel::Box::Staff; ++i)
        ASSERT_TRUE(panel->txtSerch.count(i)) << i;
    EXPECT_TRUE(panel->BtnSelect.count(SearchPanel::Pick::Channel) && panel->BtnCancel.count(SearchPanel::Pick::Channel));

    panel->SetBox(SearchPanel::Box::Group, QStringLiteral("서울그룹"), QStringLiteral("H00001"));
    panel->SetBox(SearchPanel::Box::Branch, QStringLiteral("대치지점"), QStringLiteral("G00002"));
    panel->SetBox(SearchPanel::Box::Staff, QStringLiteral("김관리"), QStringLiteral("A000000001"));

    // A name outside the five owners searches nothing.
    panel->setProperty("Tag", QStringLiteral("frmOther"));
    panel->Search();
    EXPECT_EQ(owner(QStringLiteral("frmOther")), nullptr);

    // The owner that opened it last receives the search; the fields stay.
    panel->setProperty("Tag", QStringLiteral("frmTOTAl_DT"));
    panel->show();
    // F5 in a box searches while the Tag still names frmTOTAl_DT. The Tag changes before the
    // button click, so each of the two owners ends with exactly one search.
    QTest::keyClick(panel->txtSerch[SearchPanel::Box::Office], Qt::Key_F5);
    panel->setProperty("Tag", QStringLiteral("frmTOTAl_CODE"));
    panel->BtnFunc[SearchPanel::Func::Search]->click();
    ASSERT_TRUE(owner(QStringLiteral("frmTOTAl_DT")) && owner(QStringLiteral("frmTOTAl_CODE")));
    EXPECT_EQ(owner(QStringLiteral("frmTOTAl_DT"))->searches, 1);
    EXPECT_EQ(owner(QStringLiteral("frmTOTAl_CODE"))->searches, 1);
    EXPECT_EQ(panel->BoxTag(SearchPanel::Box::Branch), QStringLiteral("G00002"));

    // The channel's clear button empties the three channel boxes, not the manager.
    panel->BtnCancel[SearchPanel::Pick::Channel]->click();
    EXPECT_TRUE(panel->BoxTag(SearchPanel::Box::Group).isEmpty() && panel->BoxTag(SearchPanel::Box::Branch).isEmpty());
    EXPECT_EQ(panel->BoxTag(SearchPanel::Box::Staff), QStringLiteral("A000000001"));
    // F2 on the panel clears the manager box that the channel clear left alone.
    QTest::keyClick(panel, Qt::Key_F2);
    EXPECT_TRUE(panel->BoxTag(SearchPanel::Box::Staff).isEmpty());

    QTest::keyClick(panel, Qt::Key_Escape);
    // The Escape close is checked only after FlushDeletes.
    FlushDeletes();
    EXPECT_FALSE(IsFormLoaded(kEtcSearchPanel));
    r.unloadAll();
}
