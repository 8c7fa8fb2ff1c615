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

#include <QLabel>
#include <QTabBar>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct StatsBench {
    explicit StatsBench(const BenchEngine &engine)
        : catalog(engine, WashCatalogName(), GenerateWashes)
    {
        catalog.useAsBusinessDb();
        washes = std::make_unique<frmContract_Status>();
        washes->BTYPE(QStringLiteral("0"));
        washes->show();
        washes->PlMonth->setProperty("Tag", QStringLiteral("2025-05"));
        washes->PeriodMonth = QStringLiteral("2025-05");
        sales = std::make_unique<frmTOTAl_DT>();
        sales->BTYPE(QStringLiteral("0"));
        sales->show();
        sales->PlMonth->setProperty("Tag", QStringLiteral("2025-05"));
        sales->PeriodMonth = QStringLiteral("2025-05");
    }
    BenchCatalog catalog;
    std::unique_ptr<frmContract_Status> washes;
    std::unique_ptr<frmTOTAl_DT> sales;
};

std::map<std::string, std::unique_ptr<StatsBench>> &benches()
{
    static std::map<std::string, std::unique_ptr<StatsBench>> b;
    return b;
}

const bool released = [] {
    AtBenchEnd([] { benches().clear(); });
    return true;
}();

StatsBench &benchFor(const BenchEngine &engine)
{
    auto &b = benches()[engine.name];
    if (!b)
        b = std::make_unique<StatsBench>(engine);
    return *b;
}

const QString kWashTypeBare = QStringLiteral(
    "SELECT SUBSTR(WASH_DATE, 1, 10), WASH_TYPE, COUNT(*), SUM(CASE WHEN WASH_STATUS = '1' THEN 1 ELSE 0 END) "
    "FROM WContract_SUB WHERE WASH_DATE BETWEEN ? AND ? GROUP BY SUBSTR(WASH_DATE, 1, 10), WASH_TYPE");
const QString kApartmentBare = QStringLiteral(
    "SELECT SUBSTR(S.WASH_DATE, 1, 10), W.TARGET_NM, COUNT(*), SUM(CASE WHEN S.WASH_STATUS = '1' THEN 1 ELSE 0 END) "
    "FROM WContract_SUB S JOIN WContract_MST W ON W.CONTRACTID = S.CONTRACTID WHERE S.WASH_DATE BETWEEN ? AND ? "
    "GROUP BY SUBSTR(S.WASH_DATE, 1, 10), W.TARGET_NM");

void registerCases(const BenchEngine &e)
{
    const auto reg = [&](const std::string &name, std::function<void(benchmark::State &)> fn) {
        benchmark::RegisterBenchmark((e.name + "/Statistics/" + name).c_str(), [fn](benchmark::State &st) { fn(st); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    const QVariantList may{QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31")};
    reg("WashMonthByType", [e](benchmark::State &st) {
        StatsBench &b = benchFor(e);
        TimedCase(st, e, "wash month by type", true, [&] {
            b.washes->TabControl->setCurrentIndex(1);
            b.washes->TabControl->setCurrentIndex(0);
        });
    });
    reg("WashMonthByTypeBare", [e, may](benchmark::State &st) {
        StatsBench &b = benchFor(e);
        TimedCase(st, e, "wash month by type", false, [&] {
            b.catalog.bare().run(kApartmentBare, may);
            b.catalog.bare().run(kWashTypeBare, may);
        });
    });
    reg("SalesMonth", [e](benchmark::State &st) {
        StatsBench &b = benchFor(e);
        TimedCase(st, e, "sales month", true, [&] { b.sales->BtnSerch_Click(); });
    });
}

const bool registered = [] {
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    RegisterCustomers();
    RegisterContractsRecord();
    RegisterStatistics();
    for (const BenchEngine &e : BenchEngines())
        registerCases(e);
    return true;
}();

} // namespace
