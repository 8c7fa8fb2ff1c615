/*
 * Drives the statistics windows end to end against a seeded business database, once per database
 * engine. Each test loads a window through the window registry and sets its kind and period. It
 * then runs a search by button, tab change or option click, and reads the resulting SpreadGrid
 * cell by cell, along with the window's count labels and the arguments given to its query. The
 * fixture seeds one month of data before each test and unloads every window after it. Grid rows
 * are the periods of the chosen range, followed by one sum row.
 */
#include "SalesTotals.h"
#include "StatisticsSeed.h"
#include "LaunchRecorder.h"
#include "TestSupport.h"
#include "WashCounts.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "XlsxReadBack.h"

#include "ExcelExport.h"

#include "SpreadGrid.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using WashCol = frmContract_Status::Col;

// Each test starts from BusinessDbTest's database with the statistics month seeded on top; the
// engine comes from the test parameter.
class StatisticsWindows : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        db->run(SeedStatisticsMonth);
    }
    void TearDown() override
    {
        // Windows are unloaded and their deferred deletions flushed before the base teardown, so
        // that those deletions run while the database is still up.
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        BusinessDbTest::TearDown();
    }

    template <class W>
    W *open(const char *name, const char *kind)
    {
        auto &r = WindowRegistry::instance();
        // Unloading first means a second open of the same name, as in PeriodBarStepsByMonthOrYear,
        // gets a new window rather than the one an earlier step changed.
        r.unload(QString::fromLatin1(name));
        // A load that yields another class fails the expectation and returns null, and callers
        // then stop at their ASSERT_TRUE.
        auto *w = dynamic_cast<W *>(r.load(QString::fromLatin1(name)));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        // A null kind leaves the window's own kind, as the sign-up test relies on.
        if (kind)
            w->BTYPE(QString::fromLatin1(kind));
        w->show();
        return w;
    }

    // The period bar on May 2024, as a step of the bar would leave it.
    static void onMay2024(StatisticsScreen *w)
    {
        // Both the label's Tag and PeriodMonth are set and no search is run, so each test decides
        // when the search happens.
        w->PlMonth->setProperty("Tag", QStringLiteral("2024-05"));
        w->PeriodMonth = QStringLiteral("2024-05");
    }

    static QStringList row(SpreadGrid *g, int r, int fromCol, int toCol)
    {
        QStringList out;
        // Columns fromCol to toCol inclusive: row(g, 3, 2, 4) gives three texts.
        for (int c = fromCol; c <= toCol; ++c)
            out << g->Text(c, r);
        return out;
    }

    // The first group column (from column 5) headed heading as it is; 0 when none.
    static int groupColumn(SpreadGrid *g, const QString &heading)
    {
        // The loop runs up to MaxCols inclusive, so the last group column is searched too; the 0
        // for no match lies below FirstGroup, which the callers' ASSERT_GE checks catch.
        for (int c = WashCol::FirstGroup; c <= g->MaxCols(); ++c)
            if (g->ColHeader(c) == heading)
                return c;
        return 0;
    }

    // The counts of row r (columns 2 to 4), then its texts in groupCols.
    static QStringList counts(SpreadGrid *g, int r, std::initializer_list<int> groupCols)
    {
        QStringList out = row(g, r, WashCol::Total, WashCol::Pending);
        for (int c : groupCols)
            out << g->Text(c, r);
        return out;
    }
};

TEST_P(StatisticsWindows, SalesPerDayFillTheirDayRowsAndSums)
{
    auto *w = open<frmTOTAl_DT>("frmTOTAl_DT", "0");
    ASSERT_TRUE(w);
    onMay2024(w);
    w->BtnSerch_Click();
    SpreadGrid *g = w->fpSpread;
    // May has 31 days, so the grid holds 31 day rows and the sum row at 32; row r is day r.
    ASSERT_EQ(g->MaxRows(), 32);
    EXPECT_EQ(g->Text(StatisticsScreen::Col::Period, 4), u8("4일(토)"));
    // The period cell of a Saturday is painted blue.
    EXPECT_EQ(g->CellForeColor(StatisticsScreen::Col::Period, 4), QColor(0, 0, 255));
    // Contracts, base fee and total; payments total and paid of each day.
    EXPECT_EQ(row(g, 3, SalesCol::Contracts, SalesCol::Total), (QStringList{"2", "90,000", "5,000", "85,000"}));
    EXPECT_EQ(row(g, 10, SalesCol::PaidCount, SalesCol::OutsideAmount), (QStringList{"2", "55,000", "1", "45,000"}));
    EXPECT_EQ(g->Text(SalesCol::ArrearsTotal, 10), QStringLiteral("10,000"));
    EXPECT_EQ(g->Text(StatisticsScreen::Col::Period, 32), u8(" -  합계  -"));
    EXPECT_EQ(row(g, 32, SalesCol::Contracts, SalesCol::Total), (QStringList{"3", "120,000", "5,000", "115,000"}));
    EXPECT_EQ(g->Text(SalesCol::Key, 3), QStringLiteral("2024-05-03"));
    EXPECT_TRUE(g->ColHidden(SalesCol::DepositCount));
    EXPECT_TRUE(g->ColHidden(SalesCol::Key));
    // The labels carry the month's totals and agree with the sum row for contracts and total.
    EXPECT_EQ(w->countLabel(SalesCount::Contracts), QStringLiteral("3"));
    EXPECT_EQ(w->countLabel(SalesCount::Total), QStringLiteral("115,000"));
    EXPECT_EQ(w->countLabel(SalesCount::DepositCount), QStringLiteral("2"));
    EXPECT_EQ(w->countLabel(SalesCount::DepositTotal), QStringLiteral("50,000"));
    EXPECT_EQ(w->countLabel(SalesCount::ArrearsCount), QStringLiteral("1"));
    EXPECT_EQ(w->countLabel(SalesCount::ArrearsTotal), QStringLiteral("10,000"));
    EXPECT_TRUE(w->countLabelsShown());
    // The query gets the kind, the first and last day of the month, and three null arguments.
    EXPECT_EQ(w->QueryArguments(), (QVariantList{"0", "2024-05-01", "2024-05-31", QVariant(), QVariant(), QVariant()}));
}

// The Excel file keeps both heading rows of the sales grid.
TEST_P(StatisticsWindows, ExcelFileKeepsBothHeadingRows)
{
    // Without a way to read the written workbook back, the test is skipped with the reason given.
    if (!XlsxReadBack::unavailable().isEmpty())
        GTEST_SKIP() << XlsxReadBack::unavailable().toStdString();
    auto *w = open<frmTOTAl_DT>("frmTOTAl_DT", "0");
    ASSERT_TRUE(w);
    onMay2024(w);
    w->BtnSerch_Click();
    SpreadGrid *g = w->fpSpread;
    ASSERT_EQ(g->ColHeaderRows(), 2);
    QTemporaryDir out;
    LaunchRecorder launcher;
    // F6 is pressed through SaveWithExcelButton, targeting the temporary directory; exactly one
    // file must be written, and it must be the one the launcher was asked to open.
    const QStringList saved =
        SaveWithExcelButton(launcher, boxes, out.path(), [w] { QTest::keyClick(w, Qt::Key_F6); }); // 엑셀
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(launcher.opened, saved);
    const XlsxReadBack book(saved[0]);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    const XlsxReadSheet &sheet = book.sheet();
    int col = 0;
    // Hidden grid columns are not exported, so col counts visible columns only; the first six are
    // compared, sheet rows 1 and 2 against the grid's two header rows.
    for (int c = 1; c <= g->MaxCols() && col < 6; ++c) {
        if (g->ColHidden(c))
            continue;
        ++col;
        EXPECT_EQ(sheet.cell(1, col).value.toString(), g->HeaderText(c, 1).trimmed()) << c;
        EXPECT_EQ(sheet.cell(2, col).value.toString(), g->HeaderText(c, 2).trimmed()) << c;
    }
    // Data begin on sheet row 3, below the two heading rows.
    EXPECT_EQ(sheet.cell(3, 1).value.toString(), g->Text(StatisticsScreen::Col::Period, 1).trimmed());
    // The message boxes recorded during the save are cleared before teardown.
    boxes.clear();
}

TEST_P(StatisticsWindows, PeriodBarStepsByMonthOrYear)
{
    // Day mode steps by month: one month back from 2012-01 is 2011-12, shown as year and month,
    // and a year forward from there gives 2012-12.
    auto *days = open<frmTOTAl_DT>("frmTOTAl_DT", "0");
    ASSERT_TRUE(days);
    days->PlMonth->setProperty("Tag", QStringLiteral("2012-01"));
    days->BtnMoveMonth_Click(StatisticsScreen::Step::PrevMonth);
    EXPECT_EQ(days->PlMonth->text(), u8("2011년 12월"));
    EXPECT_EQ(days->PlMonth->property("Tag").toString(), QStringLiteral("2011-12"));
    days->BtnMoveMonth_Click(StatisticsScreen::Step::NextYear);
    EXPECT_EQ(days->PlMonth->text(), u8("2012년 12월"));

    // Month mode shows only the year; the step back from 2012-01 lands in 2011, and the grid lays
    // twelve month rows plus the sum row.
    auto *months = open<frmTOTAl_DT>("frmTOTAl_DT", "1");
    ASSERT_TRUE(months);
    months->PlMonth->setProperty("Tag", QStringLiteral("2012-01"));
    months->BtnMoveMonth_Click(StatisticsScreen::Step::PrevMonth);
    EXPECT_EQ(months->PlMonth->text(), u8("2011년"));
    EXPECT_EQ(months->fpSpread->MaxRows(), 13);
    EXPECT_EQ(months->fpSpread->Text(StatisticsScreen::Col::Period, 1), u8("2011년 01월"));
}

TEST_P(StatisticsWindows, TypedPeriodThatIsNoDateRunsNoQuery)
{
    // This test expects a message box, so the fixture's no-box expectation is turned off.
    expectNoBoxes = false;
    auto *w = open<frmTOTAl_DT>("frmTOTAl_DT", "3");
    ASSERT_TRUE(w);
    // Kind 3 takes a typed range: 1 to 9 May gives nine day rows plus the sum row.
    w->txtMonth[StatisticsScreen::Period::From]->setText(QStringLiteral("2024-05-01"));
    w->txtMonth[StatisticsScreen::Period::To]->setText(QStringLiteral("2024-05-09"));
    w->BtnSerch_Click();
    EXPECT_EQ(w->fpSpread->MaxRows(), 10);
    EXPECT_EQ(w->fpSpread->Text(SalesCol::Contracts, 3), QStringLiteral("2"));
    boxes.clear();

    // Month 13 and day 40 make the end no date, so the search stops with a message instead of
    // querying.
    w->txtMonth[StatisticsScreen::Period::To]->setText(QStringLiteral("2024-13-40"));
    w->BtnSerch_Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("기간을 정확하게 입력하여 주십시오."));
    EXPECT_EQ(w->fpSpread->Text(SalesCol::Contracts, 3), QStringLiteral("2")); // the grid keeps what it showed

    auto *years = open<frmContract_Status>("frmContract_Status", "2");
    ASSERT_TRUE(years);
    boxes.clear();
    // The letter O in place of a zero makes the year unreadable, which gives one box again on the
    // wash window.
    years->txtMonth[StatisticsScreen::Period::From]->setText(QStringLiteral("2O23"));
    years->BtnSerch_Click();
    EXPECT_EQ(boxes.count(), 1u);
}

TEST_P(StatisticsWindows, SalesByApartmentLayTheLookupAndTheUnassignedRow)
{
    // Kind 1 on the totals-by-code window groups the sales by apartment.
    auto *w = open<frmTOTAl_CODE>("frmTOTAl_CODE", "1");
    ASSERT_TRUE(w);
    w->txtMonth[StatisticsScreen::Period::From]->setText(QStringLiteral("2024-05-01"));
    w->txtMonth[StatisticsScreen::Period::To]->setText(QStringLiteral("2024-05-31"));
    w->BtnSerch_Click();
    SpreadGrid *g = w->fpSpread;
    // Every apartment code is laid, then [미지정] and the sum row.
    const int last = g->MaxRows();
    ASSERT_GE(last, 4);
    EXPECT_EQ(g->Text(StatisticsScreen::Col::Period, last - 1), u8("[미지정]"));
    EXPECT_EQ(g->Text(SalesCol::Key, last - 1), QStringLiteral("N000"));
    // The unassigned row is keyed N000 and holds the one contract that has no apartment.
    EXPECT_EQ(row(g, last - 1, SalesCol::Contracts, SalesCol::Total), (QStringList{"1", "30,000", "0", "30,000"}));
    EXPECT_EQ(row(g, last, SalesCol::Contracts, SalesCol::Contracts), QStringList{"3"});
    // The apartment's row is found by its key, so the test holds whatever order the lookup lays;
    // the loop stops short of the sum row.
    int raemian = 0;
    for (int r = 1; r < last; ++r)
        if (g->Text(SalesCol::Key, r) == QLatin1String("B8801"))
            raemian = r;
    ASSERT_GT(raemian, 0);
    EXPECT_EQ(g->Text(StatisticsScreen::Col::Period, raemian), u8("래미안"));
    // Six columns, from Contracts to PaidAmount.
    EXPECT_EQ(row(g, raemian, SalesCol::Contracts, SalesCol::PaidAmount), (QStringList{"1", "50,000", "5,000", "45,000", "2", "55,000"}));
    EXPECT_EQ(w->QueryArguments(), (QVariantList{"1", "2024-05-01", "2024-05-31", QVariant(), QVariant(), QVariant()}));
}

TEST_P(StatisticsWindows, WashCountsSumEveryGroupOfThePeriod)
{
    auto *w = open<frmContract_Status>("frmContract_Status", "0");
    ASSERT_TRUE(w);
    onMay2024(w);
    // No search until asked: the laid grid has no counts.
    EXPECT_EQ(w->fpSpread->Text(WashCol::Total, 3), QString());
    w->TabControl->setCurrentIndex(1); // 아파트명: searches
    SpreadGrid *g = w->fpSpread;
    // Group columns are found by heading, since their positions follow the lookup; the unassigned
    // column is the last one.
    const int raemian = groupColumn(g, u8("래미안"));
    const int xi = groupColumn(g, u8("자이"));
    const int unassigned = g->MaxCols();
    ASSERT_GE(raemian, WashCol::FirstGroup);
    ASSERT_GE(xi, WashCol::FirstGroup);
    EXPECT_EQ(g->ColHeader(unassigned), u8("미지정"));
    // 3 May: 래미안 had two washes (one done), 자이 one pending.
    EXPECT_EQ(counts(g, 3, {raemian, xi, unassigned}), (QStringList{"3", "1", "2", "1", "", ""}));
    // 31 May: a contract without an apartment goes to 미지정 and still counts.
    EXPECT_EQ(counts(g, 31, {raemian, xi, unassigned}), (QStringList{"1", "1", "", "", "", "1"}));
    // In the sum row, a group with nothing counted reads 0, where a day row leaves the cell empty.
    EXPECT_EQ(counts(g, 32, {raemian, xi, unassigned}), (QStringList{"6", "4", "2", "3", "0", "1"}));
    EXPECT_EQ(w->countLabel(frmContract_Status::Count::Total), QStringLiteral("6"));
    EXPECT_EQ(w->countLabel(frmContract_Status::Count::Pending), QStringLiteral("2"));

    // The wash-type tab: six columns, inside washes in their own column.
    w->TabControl->setCurrentIndex(0);
    // Switching back to the wash-type tab lays the grid again with six columns.
    ASSERT_EQ(g->MaxCols(), 6);
    EXPECT_EQ(row(g, 3, WashCol::Total, WashCol::Inside), (QStringList{"3", "1", "2", "1", ""}));
    EXPECT_EQ(row(g, 31, WashCol::Total, WashCol::Inside), (QStringList{"1", "1", "", "", "1"}));
}

// One column per car model: thousands of models lay out and fill with a
// few passes of the width fit over the columns, not one per cell written.
TEST_P(StatisticsWindows, CarModelTabFitsItsWidthsOnceForThousandsOfModels)
{
    // 1999 models, ids M0001 to M1999, are added to the seeded ones.
    constexpr int models = 2000;
    db->run([](DbSession &s) {
        DbTransaction t(s);
        for (int i = 1; i < models; ++i)
            s.exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, ORDER_BY_SEQ, REG_DATE) "
                                  "VALUES (?, ?, ?, '2024-01-01 00:00:00')"),
                   {QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("모델%1").arg(i), i});
        t.commit();
    });
    auto *w = open<frmContract_Status>("frmContract_Status", "0");
    ASSERT_TRUE(w);
    onMay2024(w);
    SpreadGrid *g = w->fpSpread;
    // FitPasses counts width-fit passes; the tab switch, which lays and fills the whole grid, may
    // add at most three.
    const int passes = g->FitPasses();
    w->TabControl->setCurrentIndex(2); // 차종명칭: searches
    EXPECT_LE(g->FitPasses() - passes, 3);
    ASSERT_GT(g->MaxCols(), models + 4); // and the built-in models
    QStringList headings;
    for (int c = WashCol::FirstGroup; c <= g->MaxCols(); ++c)
        headings << g->ColHeader(c);
    // indexOf gives -1 when no heading matches, which puts sonata one below FirstGroup and fails
    // the next assertion.
    const int sonata = WashCol::FirstGroup + int(headings.indexOf(u8("소나타")));
    ASSERT_GE(sonata, WashCol::FirstGroup);
    EXPECT_EQ(g->ColHeader(g->MaxCols()), u8("미지정"));
    EXPECT_EQ(row(g, 32, WashCol::Total, WashCol::Pending), (QStringList{"6", "4", "2"}));
    EXPECT_EQ(g->Text(sonata, 32), QStringLiteral("4"));
    const int first = WashCol::FirstGroup;
    // A group column other than sonata's must read 0 in the sum row; the first one is checked, or
    // the second when the first is sonata's.
    EXPECT_EQ(g->Text(sonata == first ? first + 1 : first, 32), QStringLiteral("0"));
    EXPECT_EQ(g->Text(sonata, 3), QStringLiteral("1"));
}

// Two models whose names differ only in blanks are two records of the
// statistics but one heading: the leftmost column adds both. A model
// without washes keeps its cells empty and sums to 0.
TEST_P(StatisticsWindows, CarModelTabAddsModelsOfOneHeadingInItsFirstColumn)
{
    // C0001 is put first in the order, then a second 소나타 with a trailing blank and a model with no
    // washes; W2 moves to the new model and gets one more wash on 3 May.
    db->run([](DbSession &s) {
        const QString at = QStringLiteral("2024-01-01 00:00:00");
        s.exec(QStringLiteral("UPDATE CAR_MST SET ORDER_BY_SEQ = 1 WHERE CAR_TYPE_ID = 'C0001'"));
        for (const auto &[id, name, seq] : {std::tuple{"C02", "소나타 ", 2}, std::tuple{"C04", "그랜저", 3}})
            s.exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, ORDER_BY_SEQ, REG_DATE) "
                                  "VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(id), QString::fromUtf8(name), seq, at});
        s.exec(QStringLiteral("UPDATE WContract_MST SET CAR_TYPE_ID = 'C02' WHERE CONTRACTID = 'W2'"));
        s.exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) "
                              "VALUES ('W2', 2, '2024-05-03', '1', '0')"));
    });
    auto *w = open<frmContract_Status>("frmContract_Status", "0");
    ASSERT_TRUE(w);
    onMay2024(w);
    w->TabControl->setCurrentIndex(2); // 차종명칭: searches
    SpreadGrid *g = w->fpSpread;
    const int sonata = groupColumn(g, u8("소나타"));
    const int sonataToo = groupColumn(g, u8("소나타 "));
    const int grandeur = groupColumn(g, u8("그랜저"));
    ASSERT_GE(sonata, WashCol::FirstGroup);
    // groupColumn compares headings exactly, so the blank-suffixed model has a column of its own,
    // to the right of the first.
    ASSERT_GT(sonataToo, sonata);
    ASSERT_GE(grandeur, WashCol::FirstGroup);
    // 3 May: W1's done and pending washes, W2's under the other 소나타.
    EXPECT_EQ(counts(g, 3, {sonata, sonataToo, grandeur}), (QStringList{"4", "2", "2", "2", "", ""}));
    EXPECT_EQ(counts(g, 31, {sonata, sonataToo, grandeur}), (QStringList{"1", "1", "", "1", "", ""}));
    // The sum row puts all five under the first 소나타 and 0 under both the second 소나타 and 그랜저.
    EXPECT_EQ(counts(g, 32, {sonata, sonataToo, grandeur}), (QStringList{"7", "5", "2", "5", "0", "0"}));
}

TEST_P(StatisticsWindows, WeeklyWashCountsLandInTheirRowOfTheWeek)
{
    // 12 to 18 May gives seven day rows plus the sum row; row 3 is 14 May.
    auto *w = open<frmContract_Status>("frmContract_Status", "3");
    ASSERT_TRUE(w);
    w->txtMonth[StatisticsScreen::Period::From]->setText(QStringLiteral("2024-05-12"));
    w->txtMonth[StatisticsScreen::Period::To]->setText(QStringLiteral("2024-05-18"));
    w->BtnSerch_Click();
    SpreadGrid *g = w->fpSpread;
    ASSERT_EQ(g->MaxRows(), 8);
    EXPECT_EQ(g->Text(StatisticsScreen::Col::Period, 3), QStringLiteral("2024-05-14"));
    EXPECT_EQ(row(g, 3, WashCol::Total, WashCol::Outside), (QStringList{"1", "1", "", "1"}));
    EXPECT_EQ(g->Text(WashCol::Total, 8), QStringLiteral("1"));
    // This window's query takes the dates before the kind, unlike the sales query.
    EXPECT_EQ(w->QueryArguments(),
              (QVariantList{"2024-05-12", "2024-05-18", "0", "1", QVariant(), QVariant(), QVariant(), QVariant()}));
}

TEST_P(StatisticsWindows, SignUpsPerDayAndPerRegion)
{
    // No kind is given, so BTYPE is not called.
    auto *w = open<frmCustomerDaySum>("frmCustomerDaySum", nullptr);
    ASSERT_TRUE(w);
    onMay2024(w);
    w->BtnSerch_Click();
    SpreadGrid *g = w->fpSpread;
    ASSERT_EQ(g->MaxRows(), 32);
    EXPECT_EQ(g->Text(frmCustomerDaySum::Col::SignUps, 3), QStringLiteral("2"));
    EXPECT_EQ(g->Text(frmCustomerDaySum::Col::Company, 3), QStringLiteral("1"));  // 기업
    EXPECT_EQ(g->Text(frmCustomerDaySum::Col::Rate, 3), QStringLiteral("100.0%"));
    EXPECT_EQ(g->Text(frmCustomerDaySum::Col::SignUps, 32), QStringLiteral("3"));

    w->TabControl->setCurrentIndex(1); // regions, one column per distinct province
    QStringList headings;
    for (int c = frmCustomerDaySum::Col::FirstGroup; c <= g->MaxCols(); ++c)
        headings << g->ColHeader(c);
    // Each province heading appears once, however many customers share it.
    EXPECT_EQ(headings.count(u8("서울특별시")), 1);
    const int seoul = frmCustomerDaySum::Col::FirstGroup + int(headings.indexOf(u8("서울특별시")));
    const int unassigned = frmCustomerDaySum::Col::FirstGroup + int(headings.indexOf(u8("미지정")));
    EXPECT_EQ(g->Text(seoul, 3), QStringLiteral("1"));
    // Row 20 is 20 May, where the sign-up without a province lands.
    EXPECT_EQ(g->Text(unassigned, 20), QStringLiteral("1"));
    EXPECT_EQ(g->Text(frmCustomerDaySum::Col::SignUps, 3), QStringLiteral("2")); // 가입수: the row's groups
    EXPECT_EQ(g->Text(frmCustomerDaySum::Col::SignUps, 32), QStringLiteral("3"));

    // Month mode over the year keeps the month and lays twelve rows.
    w->OptType[frmCustomerDaySum::Steps::Months]->click();
    EXPECT_EQ(w->PlMonth->text(), u8("2024년"));
    EXPECT_EQ(g->MaxRows(), 13);
    // The month argument is passed without its dash.
    EXPECT_EQ(w->QueryArguments(), (QVariantList{"202405", "0", "1", QVariant()}));
    EXPECT_EQ(g->Text(frmCustomerDaySum::Col::SignUps, 4), QStringLiteral("1")); // April
    EXPECT_EQ(g->Text(frmCustomerDaySum::Col::SignUps, 5), QStringLiteral("3")); // May
}

// Every test runs once for each engine TestEngines lists, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, StatisticsWindows, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
