/*
 * GUI tests that drive the wash list, schedule, search panel and edit dialog with hostile input on
 * every test engine, plus a PostgreSQL suite whose server stops mid-session. Each test opens
 * windows through the registry on top of the WashTest seed. TearDown unloads every window and
 * flushes pending deletes before the base teardown, so no window outlives its case. The inherited
 * boxes collection is expected to be empty in most checks; it holds exactly one entry after each
 * save and is then cleared. washes() and search() read the wash count and run a list search on the
 * 전체 tab.
 */
#include "HostileUser.h"
#include "OwnPgServer.h"
#include "SpreadGrid.h"
#include "WashTest.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgContract_Sub_Serch.h"
#include "dlgUpdateContract_Sub.h"
#include "frmContract_Setp3.h"
#include "frmContract_Setp4.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

// The wash windows worked by a hurried, hostile user.
namespace {

class WashHostile : public WashTest {
protected:
    void TearDown() override
    {
        // Windows are unloaded and their deferred deletes flushed before the base teardown, so
        // none of them still holds the connection when it goes.
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        WashTest::TearDown();
    }
    template <class T> T *openList(const QString &name)
    {
        return ShowActiveWindow<T>(name);
    }
    static int washes()
    {
        // Counts every wash of both contracts, so a single save shows up as +1.
        return scalar(QStringLiteral("SELECT count(*) FROM WContract_SUB")).toInt();
    }
    // The wash list on 전체, searching field (its WashArg, in the order of CbSerch) for text.
    static void search(frmContract_Setp3 *list, int field, const QString &text)
    {
        // The 전체 tab is chosen first so the status tabs hide no row from the search.
        list->TabControl->setCurrentIndex(frmContract_Setp3::Tab::All);
        // CbSerch lists its items in WashArg order starting at ContractNo, so passing
        // WashArg::ContractNo selects item 0.
        list->CbSerch->setCurrentIndex(field - WashArg::ContractNo);
        list->txtSerch->setText(text);
        list->BtnSerch->click();
    }
};

TEST_P(WashHostile, HostileMemosAreSavedOnceShownAndSearchedLiterally)
{
    // Each text is saved as a new wash of kC1 through the dialog, opened with sequence 0.
    for (const QString &text : HostileTexts()) {
        const int before = washes();
        const bool stayed = WhileDialogShown<dlgUpdateContract_Sub>(
            kWashDialog,
            [&](dlgUpdateContract_Sub *d) {
                static_cast<QPlainTextEdit *>(d->txtUpdate[dlgUpdateContract_Sub::Box::Memo])->setPlainText(text);
                QTest::keyClick(d->txtUpdate[dlgUpdateContract_Sub::Box::Memo], Qt::Key_F2);
                // Even with F2 pressed twice, only one wash may be added, as the count below
                // checks.
                QTest::keyClick(d->txtUpdate[dlgUpdateContract_Sub::Box::Memo], Qt::Key_F2);
            },
            [] { OpenWashDialog(kWashList, true, kC1, 0); });
        // stayed is false when the dialog closed after the save.
        EXPECT_FALSE(stayed) << text.toStdString();
        EXPECT_EQ(washes(), before + 1) << text.toStdString();
        ASSERT_EQ(boxes.count(), 1u) << text.toStdString();
        // Cleared so that each text's save is counted from zero.
        boxes.clear();
    }

    auto *list = openList<frmContract_Setp3>(kWashList);
    ASSERT_TRUE(list);
    for (const QString &text : HostileTexts()) {
        search(list, WashArg::Memo, text);
        // Each stored hostile memo must be found as exactly one row and shown back unchanged in
        // the grid.
        ASSERT_EQ(list->fpSpread->MaxRows(), 1) << text.toStdString();
        EXPECT_EQ(list->fpSpread->Text(frmContract_Setp3::Col::Memo, 1), text);
        EXPECT_EQ(boxes.count(), 0u) << text.toStdString();
    }
    // The customer "김민준 50%": % and _ match themselves only.
    search(list, WashArg::CustName, QStringLiteral("%"));
    // Searching for % may only return rows whose customer name holds a literal %, and here that is
    // 김민준 50%.
    const int percent = list->fpSpread->MaxRows();
    EXPECT_GT(percent, 0);
    for (int r = 1; r <= percent; ++r)
        EXPECT_EQ(list->fpSpread->Text(frmContract_Setp3::Col::Customer, r), u8("김민준 50%"));
    search(list, WashArg::CustName, u8("김민준 50%"));
    // The full name must find the same rows as the bare %, so % matched nothing extra.
    EXPECT_EQ(list->fpSpread->MaxRows(), percent);
    search(list, WashArg::CustName, QStringLiteral("_"));
    // No customer name holds an underscore, so _ must find nothing.
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    // No label of the list may render rich text after these searches.
    EXPECT_TRUE(RichTextLabels(list).isEmpty()) << RichTextLabels(list).join(QLatin1Char('\n')).toStdString();

    // The stored memo opens in the dialog as it was typed, never as markup.
    search(list, WashArg::Memo, QStringLiteral("<b>"));
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    // Row 1 is selected so that F3 on the grid opens the dialog for that wash.
    list->fpSpread->SetActiveRow(1);
    WhileDialogShown<dlgUpdateContract_Sub>(
        kWashDialog,
        [](dlgUpdateContract_Sub *d) {
            EXPECT_EQ(static_cast<QPlainTextEdit *>(d->txtUpdate[dlgUpdateContract_Sub::Box::Memo])->toPlainText(),
                      QStringLiteral("<b>x</b>"));
            EXPECT_TRUE(RichTextLabels(d).isEmpty());
        },
        [&] { QTest::keyClick(list->fpSpread, Qt::Key_F3); });
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(WashHostile, AnOverlongSearchTextFindsNothingWithoutAnError)
{
    auto *list = openList<frmContract_Setp3>(kWashList);
    ASSERT_TRUE(list);
    for (int item = 0; item < list->CbSerch->count(); ++item) {
        // A 3000-character text in each search field in turn must give an empty grid and no box.
        search(list, WashArg::ContractNo + item, QString(3000, QLatin1Char('x')));
        EXPECT_EQ(list->fpSpread->MaxRows(), 0) << item;
        EXPECT_EQ(boxes.count(), 0u) << item;
    }
}

TEST_P(WashHostile, HostileTextsInTheSearchPanelFindNothingWithoutAnError)
{
    auto *list = openList<frmContract_Setp3>(kWashList);
    ASSERT_TRUE(list);
    // The panel button must open the window registered as kWashSearchPanel; the cast gives null
    // for any other window.
    list->BtnSerchSub->click();
    auto *panel = qobject_cast<dlgContract_Sub_Serch *>(WindowRegistry::instance().find(kWashSearchPanel));
    ASSERT_TRUE(panel);
    SearchThePanelWithHostileTexts(panel, boxes);
}

TEST_P(WashHostile, EmptyListsSurviveEveryButtonAndKey)
{
    // Every wash is deleted so that both lists open empty; the contracts stay.
    exec(QStringLiteral("DELETE FROM WContract_SUB"));
    for (const QString &name : {kWashList, kWashSchedule}) {
        auto *list = dynamic_cast<ListScreen *>(ShowOrRaiseWindow(name));
        ASSERT_TRUE(list);
        // Every button and key except 닫기 is pressed, so the list stays open for the whole run.
        PressEverythingOnAnEmptyList(list, boxes, {QStringLiteral("닫기")});
        // No button or key on an empty list may leave the edit dialog open.
        EXPECT_FALSE(IsFormLoaded(kWashDialog));
    }
}

TEST_P(WashHostile, ThousandsOfWashesPageAndStream)
{
    const QDate day = QDate::currentDate();
    ASSERT_TRUE(onDb([&](DbSession &s) {
        DbTransaction tx(s);
        // 3000 washes of kC2, all dated today with sequences 101 to 3100, inserted in one
        // transaction.
        for (int i = 1; i <= 3000; ++i)
            s.exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, "
                                  "WASH_TYPE, REG_DATE) VALUES (?, ?, ?, '0', '0', '2024-01-01 00:00:00')"),
                   {kC2, 100 + i, day.toString(Qt::ISODate)});
        tx.commit();
    }));
    auto *list = openList<frmContract_Setp3>(kWashList);
    ASSERT_TRUE(list);
    // The 전체 tab makes every inserted wash count, whatever its status.
    list->TabControl->setCurrentIndex(frmContract_Setp3::Tab::All);
    const int pageRows = list->fpSpread->MaxRows();
    EXPECT_GT(pageRows, 0);
    // Fewer than 3000 rows on the first page shows that the list pages.
    EXPECT_LT(pageRows, 3000);
    // Last page, then every row at once.
    list->cmdMovePage[ListScreen::PageMove::Next]->click();
    EXPECT_GT(list->fpSpread->MaxRows(), 0);
    // The last view-count item shows every row at once, so the grid must hold at least a page's
    // worth.
    list->cbViewCount->setCurrentIndex(list->cbViewCount->count() - 1);
    EXPECT_GE(list->fpSpread->MaxRows(), pageRows);
    EXPECT_EQ(boxes.count(), 0u);
}

// The program's own statistics rate each index by its rows per value: with
// a weekday's thousands of washes and few done on any day, today's done
// count seeks the done dates, not the weekday's washes (statistics sampled
// from each index's first rows, a weekday's and the undone washes', rate the
// two alike).
TEST_P(WashHostile, StatisticsSendTodaysDoneCountToTheDoneDates)
{
    // sqlite_stat1 exists only in SQLite, so other engines skip this test.
    if (GetParam().driver != QLatin1String("QSQLITE"))
        GTEST_SKIP() << "the server gathers its own";
    ASSERT_TRUE(onDb([&](DbSession &s) {
        DbTransaction tx(s);
        // 20,000 washes with dates cycling over 1500 days from 2020-01-01. Every 20th wash (1000
        // in all) is done at 10:00 on its own date: for example, i = 20 gives 2020-01-21 with
        // status '1' and done time '2020-01-21 10:00:00'.
        s.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                              "INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE, "
                              "WASH_EX_DATE, REG_DATE) SELECT ?, 1000 + i, date('2020-01-01', '+' || (i % 1500) || "
                              "' days'), CASE WHEN i % 20 = 0 THEN '1' ELSE '0' END, '0', CASE WHEN i % 20 = 0 THEN "
                              "date('2020-01-01', '+' || (i % 1500) || ' days') || ' 10:00:00' END, "
                              "'2024-01-01 00:00:00' FROM n"),
               {kC2});
        // Old statistics for the table are dropped so that the new session has to gather them
        // again.
        s.exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = 'WContract_SUB'"));
        tx.commit();
    }));
    // Every session is closed so that the open below starts a new one.
    DbCloseAll();
    ASSERT_TRUE(DbOpen()); // a new session: the grown table gets statistics
    DbClose();
    const Recordset steps =
        query(QStringLiteral("EXPLAIN QUERY PLAN SELECT count(*) FROM WContract_SUB S WHERE S.WASH_WDAY = ? AND "
                             "S.WASH_STATUS = '1' AND S.WASH_EX_DATE >= ? AND S.WASH_EX_DATE < ?"),
              {3, QStringLiteral("2021-01-01"), QStringLiteral("2021-01-02")});
    QStringList plan;
    for (const QVariantList &row : steps.Rows())
        plan << row.last().toString();
    EXPECT_TRUE(plan.join(u' ').contains(QLatin1String("IX_WContract_SUB_ExDate"))) << plan.join(u' ').toStdString();
    // About 20,000 / 7 washes a weekday, as counted, not as a sample guessed.
    const QStringList weekday = scalar(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = 'IX_WContract_SUB_Weekday'"))
                                    .toString()
                                    .split(u' ');
    ASSERT_GE(weekday.size(), 2);
    EXPECT_GT(weekday[1].toInt(), 2500) << weekday.join(u' ').toStdString();
}

// Runs the suite once for each engine that TestEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, WashHostile, testing::ValuesIn(TestEngines()), EngineParamName);

// The wash lists on a PostgreSQL server of their own that stops mid-session.
class WashServerStops : public OnOwnPgServer<WashHostile> {};

TEST_P(WashServerStops, OneBoxThenTheListsWorkAgain)
{
    // The list and the schedule each go through the server stop in turn.
    for (const QString &name : {kWashList, kWashSchedule}) {
        auto *list = dynamic_cast<ListScreen *>(ShowOrRaiseWindow(name));
        ASSERT_TRUE(list);
        SearchWhileTheServerStops(list, *server, boxes);
    }
}

// Runs only against a PostgreSQL server through the QPSQL driver.
INSTANTIATE_TEST_SUITE_P(Postgres, WashServerStops,
                         testing::Values(TestEngine{"postgres", QStringLiteral("QPSQL")}), EngineParamName);

} // namespace
