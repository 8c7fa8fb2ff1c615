// The query plans that the speed goals rest on, checked on the catalog where
// that speed is measured: a case whose statement leaves its index stops with
// an error that shows the plan. SQLite's plans (EXPLAIN QUERY PLAN).
#include "Codes.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Db.h"
#include "DbSchema.h"
#include "ListBench.h"
#include "Organisation.h"
#include "Staff.h"
#include "Statistics.h"
#include "WashCatalog.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct PlanBench {
    explicit PlanBench(const BenchEngine &engine)
        : catalog(engine, WashCatalogName(), GenerateWashes)
    {
    }
    BenchCatalog catalog;
};

// The car-model tab's counts of a month.
const QString kCarModelCounts = QStringLiteral(
    "SELECT SUBSTR(S.WASH_DATE, 1, 10), W.CAR_TYPE_ID, COUNT(*) FROM WContract_SUB S "
    "JOIN WContract_MST W ON W.CONTRACTID = S.CONTRACTID WHERE S.WASH_DATE BETWEEN ? AND ? GROUP BY 1, 2");
const QString kCarStatsIndex = QStringLiteral("COVERING INDEX IX_WContract_MST_CarStats");

// As a catalog made before the car-model tab's covering indexes is brought
// up to the schema: it has planner statistics, and gets the indexes'.
void upgradeFromBeforeCarModelIndexes(DbSession &s)
{
    for (const char *index : {"IX_CAR_MST_Seq", "IX_WContract_MST_CarStats"})
        s.exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    s.exec(QStringLiteral("UPDATE SchemaVersion SET Version = 1 WHERE Component = 'statistics'"));
    InstallSchema(s);
}

void registerCases(const BenchEngine &e)
{
    if (e.name != "sqlite")
        return;
    const QVariantList may{QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31")};
    RegisterBenchCase(e, "Plans", "CarModelCountsAfterUpgrade", [e, may](benchmark::State &st) {
        PlanBench &b = BenchFixture<PlanBench>(e);
        b.catalog.useAsBusinessDb();
        QString plan;
        WithDbConnection(BusinessDbTarget(), [&](DbSession &s) {
            upgradeFromBeforeCarModelIndexes(s);
            plan = BenchQueryPlan(s, kCarModelCounts, may);
        });
        if (!plan.contains(kCarStatsIndex)) {
            const std::string message = ("the car-model counts leave their index:\n" + plan).toStdString();
            st.SkipWithError(message.c_str());
            return;
        }
        TimedCase(st, e, "car model counts after upgrade", true, [&] {
            WithDbConnection(BusinessDbTarget(), [&](DbSession &s) { s.query(kCarModelCounts, may); });
        });
    });
}

const bool registered = RegisterBenchCases({RegisterCodes, RegisterOrganisation, RegisterStaff, RegisterCustomers,
                                            RegisterContractsRecord, RegisterStatistics}, registerCases);

} // namespace
