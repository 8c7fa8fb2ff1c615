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

#include <memory>

namespace {

// A statistics window shown on May 2025.
template <class T> std::unique_ptr<T> openMonth()
{
    auto w = std::make_unique<T>();
    w->BTYPE(QStringLiteral("0"));
    w->show();
    w->PlMonth->setProperty("Tag", QStringLiteral("2025-05"));
    w->PeriodMonth = QStringLiteral("2025-05");
    return w;
}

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
    reg("WashMonthByType", [e](benchmark::State &st) {
        StatsBench &b = BenchFixture<StatsBench>(e);
        TimedCase(st, e, "wash month by type", true, [&] {
            b.washes->TabControl->setCurrentIndex(1);
            b.washes->TabControl->setCurrentIndex(0);
        });
    });
    reg("WashMonthByTypeBare", [e, may](benchmark::State &st) {
        StatsBench &b = BenchFixture<StatsBench>(e);
        TimedCase(st, e, "wash month by type", false, [&] {
            b.catalog.bare().run(kApartmentBare, may);
            b.catalog.bare().run(kWashTypeBare, may);
        });
    });
    reg("SalesMonth", [e](benchmark::State &st) {
        StatsBench &b = BenchFixture<StatsBench>(e);
        TimedCase(st, e, "sales month", true, [&] { b.sales->BtnSerch_Click(); });
    });
}

const bool registered = RegisterBenchCases({RegisterCodes, RegisterOrganisation, RegisterStaff, RegisterCustomers,
                                            RegisterContractsRecord, RegisterStatistics}, registerCases);

} // namespace
