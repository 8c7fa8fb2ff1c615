// The wash list and the wash schedule at ten million washes (a hundred for
// each of 100,000 contracts over three years): a month's list and a day's
// schedule, each beside the bare SQL of the same rows. VELMORIX_BENCH_WASH_ROWS
// sets another number of washes.
#include "Codes.h"
#include "ContractExportBench.h"
#include "ContractsLists.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Db.h"
#include "ListBench.h"
#include "WashCatalog.h"
#include "Organisation.h"
#include "SpreadGrid.h"
#include "Staff.h"
#include "Wash.h"
#include "frmContract_Setp2.h"
#include "frmContract_Setp3.h"
#include "frmContract_Setp4.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The procedures' statements for a month of pending washes, for the bare runs.
const QString kMonthCount = QStringLiteral(
    "SELECT S.WASH_TYPE, S.WASH_STATUS, count(*) FROM WContract_SUB S WHERE S.WASH_DATE >= ? AND S.WASH_DATE < ? "
    "GROUP BY S.WASH_TYPE, S.WASH_STATUS");
// %1 takes the filter. The subquery picks only the 30 keys that come first in WASH_DATE,
// CONTRACTID, WASH_SEQ order. Those keys are joined back to their full wash rows and lookups. The
// outer ORDER BY repeats that order because the joins do not keep it. The LEFT JOINs keep a wash
// whose contract, customer, code, car model or admin row is absent. COALESCE falls back to the raw
// WASH_EX_ADMIN when no Admin row matches.
const QString kPageSelect = QStringLiteral(
    "SELECT S.CONTRACTID, S.WASH_DATE, S.WASH_STATUS, S.WASH_TYPE, W.TARGET_SIDO, W.TARGET_GUGUN, W.TARGET_DONG, "
    "T.Value1, W.TARGET_NO1, W.TARGET_NO2, K.Value1, M.CAR_TYPE_NM, W.CAR_NO, C.CUSTNM, C.HTELNO, S.REMARK, "
    "COALESCE(E.AdminNm, S.WASH_EX_ADMIN), S.WASH_EX_DATE, S.WASH_SEQ, W.CON_STATUS, C.EMAIL FROM (SELECT "
    "S.CONTRACTID, S.WASH_SEQ FROM WContract_SUB S WHERE %1 ORDER BY S.WASH_DATE, S.CONTRACTID, S.WASH_SEQ LIMIT 30"
    ") P JOIN WContract_SUB S ON S.CONTRACTID = P.CONTRACTID AND S.WASH_SEQ = P.WASH_SEQ "
    "LEFT JOIN WContract_MST W ON W.CONTRACTID = S.CONTRACTID LEFT JOIN Customer C ON C.CUSTID = W.CUSTID "
    "LEFT JOIN BasicCode T ON T.BasicCd = W.TARGET_NM LEFT JOIN CAR_MST M ON M.CAR_TYPE_ID = W.CAR_TYPE_ID "
    "LEFT JOIN BasicCode K ON K.BasicCd = M.CAR_MST_TYPE LEFT JOIN Admin E ON E.AdminID = S.WASH_EX_ADMIN "
    "ORDER BY S.WASH_DATE, S.CONTRACTID, S.WASH_SEQ");

// A month of 2026, whose washes are pending, and a week of it.
const QDate kMonthFrom(2026, 3, 1);
const QDate kMonthTo(2026, 3, 31);
// From this Sunday, addDays(3) is Wednesday 2026-03-11, and the week ends at Saturday 2026-03-14.
const QDate kWeekFrom(2026, 3, 8); // Sunday
const QDate kWeekTo(2026, 3, 14);

// Both dates are set before Form_Activate, so the first search already covers the chosen range.
template <class T> std::unique_ptr<T> openList(const QDate &from, const QDate &to)
{
    auto list = std::make_unique<T>();
    list->show();
    list->DtpDt[ListScreen::DateBox::From]->setDate(from);
    list->DtpDt[ListScreen::DateBox::To]->setDate(to);
    list->Form_Activate(); // the first search
    return list;
}

// The schedule and weekdays windows are opened on the same week. Only weekdays has CbDays set to
// index 0, before its tab is set. contracts stays null until an export case opens it.
struct WashBench {
    explicit WashBench(const BenchEngine &engine)
        : catalog(engine, WashCatalogName(), GenerateWashes)
    {
        catalog.useAsBusinessDb();
        month = openList<frmContract_Setp3>(kMonthFrom, kMonthTo);
        schedule = openList<frmContract_Setp4>(kWeekFrom, kWeekTo);
        schedule->TabControl->setCurrentIndex(3); // Wednesday 2026-03-11
        // The weekday tabs over every date (no date range chosen).
        weekdays = openList<frmContract_Setp4>(kWeekFrom, kWeekTo);
        weekdays->CbDays->setCurrentIndex(0);
        weekdays->TabControl->setCurrentIndex(3);
    }
    BenchCatalog catalog;
    std::unique_ptr<frmContract_Setp3> month;
    std::unique_ptr<frmContract_Setp4> schedule;
    std::unique_ptr<frmContract_Setp4> weekdays;
    std::unique_ptr<frmContract_Setp2> contracts; // opened by the export cases
};

// Gives the yyyy-MM-dd form, such as 2026-03-31.
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

void registerCases(const BenchEngine &e)
{
    const auto reg = [&e](const std::string &name, std::function<void(benchmark::State &)> fn) {
        RegisterBenchCase(e, "WashList", name, std::move(fn));
    };
    // The contract list's 계약 tab (98,000 contracts of a hundred washes
    // each, their last washes looked up) saved from the Excel button.
    RegisterContractExportCases(e, "WashList", "contracts with washes: export of 전체 (계약)", 0, QStringLiteral("1"),
                                [e]() -> ContractExportTarget {
                                    WashBench &b = BenchFixture<WashBench>(e);
                                    return {b.catalog, ContractListIn(b.contracts)};
                                });
    reg("MonthSearch", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        TimedCase(st, e, "month: search", true, [&] { b.month->BtnSerch_Click(); });
        RecordFigure(e.name, "month: search", "rows-in-month", b.month->lblCnt[0]->text().remove(QLatin1Char(',')).toDouble());
    });
    reg("MonthSearchBare", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        // The bounds are half-open, from 2026-03-01 up to but not including 2026-04-01. This takes
        // in every value on 31 March, even one that carries a time after the date.
        const QVariantList month{iso(kMonthFrom), iso(kMonthTo.addDays(1))};
        TimedCase(st, e, "month: search", false, [&] {
            b.catalog.bare().run(kMonthCount, month);
            // The page filter puts WASH_STATUS first, so '0' goes before the two month bounds to
            // match the placeholders in order.
            b.catalog.bare().run(kPageSelect.arg(QStringLiteral("S.WASH_STATUS = ? AND S.WASH_DATE >= ? AND "
                                                                 "S.WASH_DATE < ?")),
                                 QVariantList{QStringLiteral("0")} + month);
        });
    });
    reg("MonthNextPage", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        b.month->BtnSerch_Click();
        int moves = 0;
        TimedCase(st, e, "month: next page", true, [&] {
            // On every 50th move (50, 100, …) the search runs again before the click on Next.
            if (++moves % 50 == 0)
                b.month->BtnSerch_Click();
            b.month->cmdMovePage[ListScreen::PageMove::Next]->click();
        });
    });
    reg("MonthLastPage", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        TimedCase(st, e, "month: last page", true, [&] {
            QComboBox *page = b.month->cbPage;
            // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand to
            // run the screen's page handler on the last page.
            page->setCurrentIndex(page->count() - 1);
            emit page->activated(page->count() - 1);
        });
    });
    reg("DaySchedule", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        TimedCase(st, e, "day: schedule", true, [&] { b.schedule->BtnSerch_Click(); });
        RecordFigure(e.name, "day: schedule", "rows-in-day", b.schedule->lblCnt[0]->text().remove(QLatin1Char(',')).toDouble());
    });
    reg("DayScheduleBare", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        // The parameters are 2026-03-11 for the day, then 2026-03-08 and 2026-03-15 as the
        // half-open week.
        const QVariantList day{iso(kWeekFrom.addDays(3)), iso(kWeekFrom), iso(kWeekTo.addDays(1))};
        TimedCase(st, e, "day: schedule", false, [&] {
            b.catalog.bare().run(QStringLiteral("SELECT S.WASH_TYPE, S.WASH_STATUS, count(*) FROM WContract_SUB S "
                                                "WHERE S.WASH_DATE = ? AND S.WASH_DATE >= ? AND S.WASH_DATE < ? "
                                                "GROUP BY S.WASH_TYPE, S.WASH_STATUS"),
                                 day);
            b.catalog.bare().run(kPageSelect.arg(QStringLiteral("S.WASH_DATE = ? AND S.WASH_DATE >= ? AND "
                                                                 "S.WASH_DATE < ?")),
                                 day);
        });
    });
    // Wednesday and Thursday in turn, every date: counters and first page.
    reg("WeekdayTab", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        // Every action changes the tab: the tab already shown searches nothing.
        int flip = b.weekdays->TabControl->currentIndex() == 3 ? 1 : 0;
        TimedCase(st, e, "weekday tab, any date", true,
                  [&] { b.weekdays->TabControl->setCurrentIndex(3 + flip++ % 2); });
        RecordFigure(e.name, "weekday tab, any date", "rows", b.weekdays->lblCnt[0]->text().remove(QLatin1Char(',')).toDouble());
    });
    reg("WeekdayTabWindow", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        QTabBar *tabs = b.weekdays->TabControl;
        int flip = tabs->currentIndex() == 3 ? 1 : 0;
        // Each run clicks the centre of the next tab with the mouse, as a user would.
        // TimedWindowCase is handed the spread's viewport along with the click.
        TimedWindowCase(st, e, "weekday tab, any date", b.weekdays->fpSpread->viewport(), [&] {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3 + flip++ % 2).center());
        });
    });
    reg("WeekdayTabBare", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        int flip = 0;
        TimedCase(st, e, "weekday tab, any date", false, [&] {
            // WASH_WDAY alternates 3, 4, 3, … because flip starts at 0 here.
            const QVariantList day{3 + flip++ % 2};
            b.catalog.bare().run(QStringLiteral("SELECT S.WASH_TYPE, S.WASH_STATUS, count(*) FROM WContract_SUB S "
                                                "WHERE S.WASH_WDAY = ? GROUP BY S.WASH_TYPE, S.WASH_STATUS"),
                                 day);
            b.catalog.bare().run(kPageSelect.arg(QStringLiteral("S.WASH_WDAY = ?")), day);
        });
    });
    reg("DayScheduleNextPage", [e](benchmark::State &st) {
        WashBench &b = BenchFixture<WashBench>(e);
        // One search before timing gives the Next clicks a result to move through.
        b.schedule->BtnSerch_Click();
        int moves = 0;
        TimedCase(st, e, "day: next page", true, [&] {
            if (++moves % 50 == 0)
                b.schedule->BtnSerch_Click();
            b.schedule->cmdMovePage[ListScreen::PageMove::Next]->click();
        });
    });
}

const bool registered = RegisterBenchCases({RegisterCodes, RegisterOrganisation, RegisterStaff, RegisterCustomers,
                                            RegisterContractsRecord, RegisterContractsLists, RegisterWash},
                                           registerCases);

} // namespace
