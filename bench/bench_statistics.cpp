// The statistics windows over the catalog of ten million washes: a month of
// wash counts beside the bare SQL of the same sums, and a month of sales, on
// every engine at hand.
#include "Codes.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Db.h"
#include "ListBench.h"
#include "WashCatalog.h"
#include "Organisation.h"
#include "SalesTotals.h"
#include "SpreadGrid.h"
#include "Staff.h"
#include "Statistics.h"
#include "WashCounts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTabBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A statistics window shown on May 2025.
template <class T> std::unique_ptr<T> openMonth()
{
    // Hands back the window with the year-month 2025-05 put in two places: the PlMonth label's Tag
    // property and the PeriodMonth field. openMonth calls no search itself; the cases start one
    // later by switching tabs or clicking search.
    auto w = std::make_unique<T>();
    w->BTYPE(QStringLiteral("0"));
    w->show();
    w->PlMonth->setProperty("Tag", QStringLiteral("2025-05"));
    w->PeriodMonth = QStringLiteral("2025-05");
    return w;
}

// One StatsBench is reached through BenchFixture by every case that asks for it. The catalog is
// made the business database before either window is opened, so anything the windows read comes
// from this catalog.
struct StatsBench {
    explicit StatsBench(const BenchEngine &engine)
        : catalog(engine, WashCatalogName(), GenerateWashes)
    {
        catalog.useAsBusinessDb();
        washes = openMonth<frmContract_Status>();
        sales = openMonth<frmTOTAl_DT>();
    }
    BenchCatalog catalog;
    std::unique_ptr<frmContract_Status> washes;
    std::unique_ptr<frmTOTAl_DT> sales;
};

// A wash for each of 99,999 car models (every id the program numbers), on
// the days of May 2025: the car-model tab has a column per model.
constexpr int kCarModels = 99999;

// Builds one car model, customer, contract and wash for each i of the series, using the engine's
// own series and zero-padding SQL. For i = 42, the model id is 00042, the customer is C00042 and
// the contract is W000000000042. The wash day is 42 % 31 + 1 = 12, giving 2025-05-12. Even i gives
// WASH_STATUS '1' and odd i gives '0'. Every wash has WASH_SEQ 1 and WASH_TYPE '0'.
void generateCarModels(DbSession &s)
{
    const bool pg = s.dialect().isPostgres();
    const BenchSeries n(pg, kCarModels);
    const QString id = BenchPadded(pg, QStringLiteral("i"), 5);
    const QString contract = QStringLiteral("'W' || ") + BenchPadded(pg, QStringLiteral("i"), 12);
    const QString day = QStringLiteral("'2025-05-' || ") + BenchPadded(pg, QStringLiteral("i % 31 + 1"), 2);
    s.exec(QStringLiteral("DELETE FROM CAR_MST")); // the seeded models give way to ids 00001 … 99999
    BenchLoad(s, n.with + QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, ORDER_BY_SEQ, REG_DATE) SELECT ")
           + id + QStringLiteral(", '차종 ' || i, i, '2024-01-01 00:00:00'") + n.from);
    RebuildCarCounts(s);
    BenchLoad(s, n.with + QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, REG_DATE) SELECT 'C' || ") + id
           + QStringLiteral(", '고객 ' || i, '2024-01-01 00:00:00'") + n.from);
    BenchLoad(s, n.with + QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CUSTID, CAR_TYPE_ID, REG_DATE) "
                                    "SELECT ")
           + contract + QStringLiteral(", '1', 'C' || ") + id + QStringLiteral(", ") + id
           + QStringLiteral(", '2024-01-01 00:00:00'") + n.from);
    BenchLoad(s, n.with + QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, "
                                    "WASH_TYPE, REG_DATE) SELECT ")
           + contract + QStringLiteral(", 1, ") + day
           + QStringLiteral(", CASE WHEN i % 2 = 0 THEN '1' ELSE '0' END, '0', '2024-01-01 00:00:00'") + n.from);
}

// The catalog's name carries the model count, carmodels_99999, so this data set is stored under a
// name apart from WashCatalogName(). Like StatsBench, it makes the catalog the business database
// before opening its window.
struct CarModelBench {
    explicit CarModelBench(const BenchEngine &engine)
        : catalog(engine, QStringLiteral("carmodels_%1").arg(kCarModels), generateCarModels)
    {
        catalog.useAsBusinessDb();
        washes = openMonth<frmContract_Status>();
    }
    BenchCatalog catalog;
    std::unique_ptr<frmContract_Status> washes;
};

const QString kCarModelLookup = QStringLiteral("SELECT CAR_TYPE_ID, CAR_TYPE_NM FROM CAR_MST ORDER BY ORDER_BY_SEQ");
// Counts the month's washes per day and car model, and beside each count the washes whose
// WASH_STATUS is '1'. With one wash per model, May gives up to 99,999 groups.
const QString kCarModelBare = QStringLiteral(
    "SELECT SUBSTR(S.WASH_DATE, 1, 10), W.CAR_TYPE_ID, COUNT(*), SUM(CASE WHEN S.WASH_STATUS = '1' THEN 1 ELSE 0 END) "
    "FROM WContract_SUB S JOIN WContract_MST W ON W.CONTRACTID = S.CONTRACTID WHERE S.WASH_DATE BETWEEN ? AND ? "
    "GROUP BY SUBSTR(S.WASH_DATE, 1, 10), W.CAR_TYPE_ID");

const QString kWashTypeBare = QStringLiteral(
    "SELECT SUBSTR(WASH_DATE, 1, 10), WASH_TYPE, COUNT(*), SUM(CASE WHEN WASH_STATUS = '1' THEN 1 ELSE 0 END) "
    "FROM WContract_SUB WHERE WASH_DATE BETWEEN ? AND ? GROUP BY SUBSTR(WASH_DATE, 1, 10), WASH_TYPE");
const QString kApartmentBare = QStringLiteral(
    "SELECT SUBSTR(S.WASH_DATE, 1, 10), W.TARGET_NM, COUNT(*), SUM(CASE WHEN S.WASH_STATUS = '1' THEN 1 ELSE 0 END) "
    "FROM WContract_SUB S JOIN WContract_MST W ON W.CONTRACTID = S.CONTRACTID WHERE S.WASH_DATE BETWEEN ? AND ? "
    "GROUP BY SUBSTR(S.WASH_DATE, 1, 10), W.TARGET_NM");

void registerCases(const BenchEngine &e)
{
    const auto reg = [&e](const std::string &name, std::function<void(benchmark::State &)> fn) {
        RegisterBenchCase(e, "Statistics", name, std::move(fn));
    };
    const QVariantList may{QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31")};
    // Leaving for tab 1 and coming back to tab 0 makes the move to tab 0 a real change of tab on
    // every run.
    reg("WashMonthByType", [e](benchmark::State &st) {
        StatsBench &b = BenchFixture<StatsBench>(e);
        TimedCase(st, e, "wash month by type", true, [&] {
            b.washes->TabControl->setCurrentIndex(1);
            b.washes->TabControl->setCurrentIndex(0);
        });
    });
    // The bare counterpart runs the month's sums per TARGET_NM and per WASH_TYPE, both over the
    // same May bounds.
    reg("WashMonthByTypeBare", [e, may](benchmark::State &st) {
        StatsBench &b = BenchFixture<StatsBench>(e);
        TimedCase(st, e, "wash month by type", false, [&] {
            b.catalog.bare().run(kApartmentBare, may);
            b.catalog.bare().run(kWashTypeBare, may);
        });
    });
    // The tab laid out, filled and painted (its sum row coloured cell by cell).
    reg("CarModelTab", [e](benchmark::State &st) {
        CarModelBench &b = BenchFixture<CarModelBench>(e);
        TimedCase(st, e, "car model tab", true, [&] {
            b.washes->TabControl->setCurrentIndex(2);
            // repaint paints the tab straight away, inside the timed step, instead of leaving the
            // painting to a later event.
            b.washes->repaint();
            b.washes->TabControl->setCurrentIndex(0);
        });
    });
    reg("CarModelTabBare", [e, may](benchmark::State &st) {
        CarModelBench &b = BenchFixture<CarModelBench>(e);
        TimedCase(st, e, "car model tab", false, [&] {
            // The lookup takes no parameters, so it gets an empty list.
            b.catalog.bare().run(kCarModelLookup, {});
            b.catalog.bare().run(kCarModelBare, may);
            b.catalog.bare().run(kWashTypeBare, may);
        });
    });
    // The tab's first open after the catalog was opened: a fresh connection
    // whose engine has read none of the tab's pages, a window just opened,
    // and the memory freed by earlier runs given back to the system.
    reg("CarModelTabFirstOpen", [e](benchmark::State &st) {
        CarModelBench &b = BenchFixture<CarModelBench>(e);
        std::unique_ptr<frmContract_Status> w;
        // The order matters. The old window goes first. Then every connection is closed and one is
        // opened and closed again, and freed memory is given back. Only then is the new window
        // opened, and its pending events are handled before the tab is touched.
        const auto freshWindow = [&] {
            w.reset();
            b.catalog.useAsBusinessDb();
            DbCloseAll();
            DbOpen();
            DbClose();
            ReleaseFreedMemory();
            w = openMonth<frmContract_Status>();
            QCoreApplication::processEvents();
        };
        TimedCase(st, e, "car model tab, first open", true, freshWindow, [&] {
            w->TabControl->setCurrentIndex(2);
            w->repaint();
        });
        // The last window is destroyed here, while the fixture and its catalog are still alive.
        w.reset();
    });
    reg("CarModelTabFirstOpenBare", [e, may](benchmark::State &st) {
        CarModelBench &b = BenchFixture<CarModelBench>(e);
        std::unique_ptr<BareSql> bare;
        // The old bare connection is dropped before a new one is opened, so the engine's cache
        // starts from a new connection on every run.
        const auto freshConnection = [&] {
            bare.reset();
            bare = b.catalog.openBare();
            ReleaseFreedMemory();
        };
        TimedCase(st, e, "car model tab, first open", false, freshConnection, [&] {
            bare->run(kCarModelLookup, {});
            bare->run(kCarModelBare, may);
        });
    });
    reg("SalesMonth", [e](benchmark::State &st) {
        StatsBench &b = BenchFixture<StatsBench>(e);
        // The sales month is run by clicking search directly, since no tab change is involved.
        TimedCase(st, e, "sales month", true, [&] { b.sales->BtnSerch_Click(); });
    });
}

const bool registered = RegisterBenchCases({RegisterCodes, RegisterOrganisation, RegisterStaff, RegisterCustomers,
                                            RegisterContractsRecord, RegisterStatistics}, registerCases);

} // namespace
