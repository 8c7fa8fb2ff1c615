/*
 * Drives the four contract list windows through their widgets the way a hurried, careless user
 * would. It types hostile and overlong texts into every search field, fills the detailed search
 * panel, presses every button on emptied lists, pages over 3000 inserted contracts, and stops a
 * PostgreSQL server mid-session. The fixture closes its own connection after the base SetUp.
 * TearDown unloads all windows before the base teardown. Most checks expect the inherited boxes
 * collection to stay empty; the server-stop test hands it to SearchWhileTheServerStops.
 */
#include "ListsTest.h"

#include "HostileUser.h"
#include "OwnPgServer.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgContract_Mst_Serch.h"
#include "frmContract_Change.h"
#include "frmContract_DayReport.h"
#include "frmContract_Setp1.h"
#include "frmContract_Setp2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

// The contract lists worked by a hurried, hostile user.
namespace {

// Registry names of the lists; the text search, empty-list and server-stop tests open each one in
// this order.
const QStringList kLists{QStringLiteral("frmContract_Setp1"), QStringLiteral("frmContract_Setp2"),
                         QStringLiteral("frmContract_DayReport"), QStringLiteral("frmContract_Change")};

class ListsHostile : public ContractLists {
protected:
    void SetUp() override
    {
        ContractLists::SetUp();
        // Leaves the fixture's connection closed; the tests that seed data call DbOpen themselves
        // and close again before any window opens.
        DbClose();
    }
    void TearDown() override
    {
        // Windows are unloaded and pending deletions flushed first, so no list still holds widgets
        // or queries when the base fixture tears down.
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        ContractLists::TearDown();
    }
    static ListScreen *open(const QString &name)
    {
        return ShowActiveWindow<ListScreen>(name);
    }
    static void search(ListScreen *list, int field, const QString &text)
    {
        list->CbSerch->setCurrentIndex(field);
        list->txtSerch->setText(text);
        // Pressing Return in the text box starts the search the same way the user does, instead of
        // calling the search method directly.
        QTest::keyClick(list->txtSerch, Qt::Key_Return);
    }
    static QStringList column1(ListScreen *list)
    {
        QStringList out;
        // Grid rows are numbered from 1 to MaxRows, and only the key column is read, so two result
        // sets compare as ordered lists of contract ids.
        for (int r = 1; r <= list->fpSpread->MaxRows(); ++r)
            out << list->fpSpread->Text(ContractMstList::Col::Key, r);
        return out;
    }
};

TEST_P(ListsHostile, HostileSearchTextsMatchLiterallyInEveryField)
{
    for (const QString &name : kLists) {
        ListScreen *list = open(name);
        ASSERT_TRUE(list) << name.toStdString();
        if (list->CbDays)
            list->CbDays->setCurrentIndex(0); // no date condition
        for (int field = 0; field < list->CbSerch->count(); ++field) {
            // A 3000-character text is searched along with the hostile texts, in every field of
            // the combo.
            for (const QString &text : HostileTexts() + QStringList{QString(3000, QLatin1Char('x'))}) {
                search(list, field, text);
                // The box list is cleared after each search, so a failure names the one window,
                // field and text that raised it.
                EXPECT_EQ(boxes.count(), 0u) << name.toStdString() << " field " << field << " " << text.toStdString();
                boxes.clear();
            }
        }
        // After all the searches, no label of the window may hold rich text.
        EXPECT_TRUE(RichTextLabels(list).isEmpty()) << name.toStdString();
    }
    // The customer "박_지%훈" holds contracts 2, 5, 8, 11: % and _ match only him.
    auto *contracts = static_cast<ListScreen *>(WindowRegistry::instance().find(QStringLiteral("frmContract_Setp2")));
    ASSERT_TRUE(contracts);
    // The literal-wildcard checks run on the last tab of the contract list.
    contracts->TabControl->setCurrentIndex(contracts->TabControl->count() - 1);
    // Field 1 is searched with the customer-name texts: a literal '%' or '_' matches only the
    // customer whose name contains it, so all three searches must give the same rows.
    search(contracts, 1, QStringLiteral("%"));
    const QStringList percent = column1(contracts);
    search(contracts, 1, QStringLiteral("_"));
    EXPECT_EQ(column1(contracts), percent);
    search(contracts, 1, QStringLiteral("박_지%훈"));
    EXPECT_EQ(column1(contracts), percent);
    // Without this, three empty results would pass the equality checks above.
    EXPECT_FALSE(percent.isEmpty());
    // As LIKE wildcards this pattern would match that customer's name; matched literally it
    // matches nothing.
    search(contracts, 1, QStringLiteral("박%훈"));
    EXPECT_TRUE(column1(contracts).isEmpty());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(ListsHostile, HostileTextsInTheSearchPanelFindNothingWithoutAnError)
{
    ListScreen *list = open(QStringLiteral("frmContract_Setp2"));
    ASSERT_TRUE(list);
    list->BtnSerchSub->click();
    auto *panel = qobject_cast<dlgContract_Mst_Serch *>(WindowRegistry::instance().find(kContractPanel));
    ASSERT_TRUE(panel);
    SearchThePanelWithHostileTexts(panel, boxes);
}

TEST_P(ListsHostile, EmptyListsSurviveEveryButtonAndKey)
{
    ASSERT_TRUE(DbOpen());
    // Emptying payments and contracts leaves every list with no rows before its buttons and keys
    // are pressed.
    exec(QStringLiteral("DELETE FROM Payment"));
    exec(QStringLiteral("DELETE FROM WContract_MST"));
    DbClose();
    for (const QString &name : kLists) {
        ListScreen *list = open(name);
        ASSERT_TRUE(list) << name.toStdString();
        list->BtnSerch->click();
        PressEverythingOnAnEmptyList(list, boxes, {QStringLiteral("닫기")});
    }
}

TEST_P(ListsHostile, ThousandsOfContractsPageAndStream)
{
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbRun([](DbSession &s) {
        DbTransaction tx(s);
        // Contracts cid(100) to cid(3099) are written in one transaction, 3000 rows, so the list
        // has to split them over several pages.
        for (int i = 100; i < 3100; ++i)
            s.exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, CAR_NO, "
                                  "REG_DATE) VALUES (?, '1', '2024-03-01', 'C000000001', '1', "
                                  "'2024-03-01 10:00:00')"),
                   {cid(i)});
        tx.commit();
    }));
    DbClose();
    ListScreen *list = open(QStringLiteral("frmContract_Setp2"));
    ASSERT_TRUE(list);
    list->BtnSerch->click();
    // The first page must hold some rows but fewer than all 3000, which proves the list pages
    // instead of loading everything.
    const int pageRows = list->fpSpread->MaxRows();
    EXPECT_GT(pageRows, 0);
    EXPECT_LT(pageRows, 3000);
    list->cmdMovePage[ListScreen::PageMove::Next]->click();
    EXPECT_GT(list->fpSpread->MaxRows(), 0);
    list->cmdMovePage[ListScreen::PageMove::Previous]->click();
    // Going next and then back must return a page of the same size as the first.
    EXPECT_EQ(list->fpSpread->MaxRows(), pageRows);
    // The last view-count entry must show at least as many rows as the default page.
    list->cbViewCount->setCurrentIndex(list->cbViewCount->count() - 1);
    EXPECT_GE(list->fpSpread->MaxRows(), pageRows);
    EXPECT_EQ(boxes.count(), 0u);
}

// Each hostile test runs once for every engine that TestEngines returns, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, ListsHostile, testing::ValuesIn(TestEngines()), EngineParamName);

// The contract lists on a PostgreSQL server of their own that stops mid-session.
class ListsServerStops : public OnOwnPgServer<ListsHostile> {};

// Each list is searched while the test's own server stops; the helper gets the server and the box
// list to check what the user sees.
TEST_P(ListsServerStops, OneBoxThenTheListsWorkAgain)
{
    for (const QString &name : kLists) {
        ListScreen *list = open(name);
        ASSERT_TRUE(list) << name.toStdString();
        SearchWhileTheServerStops(list, *server, boxes);
    }
}

// Only PostgreSQL runs here, since the test needs a server process it can stop.
INSTANTIATE_TEST_SUITE_P(Postgres, ListsServerStops,
                         testing::Values(TestEngine{"postgres", QStringLiteral("QPSQL")}), EngineParamName);

} // namespace
