// The statistics windows over ten million washes: a month of wash counts and
// of sales beside the bare SQL of the same sums, on every engine at hand.
#include "Codes.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Db.h"
#include "ListBench.h"
#include "Organisation.h"
#include "SalesTotals.h"
#include "SpreadGrid.h"
#include "Staff.h"
#include "Statistics.h"
#include "WashCounts.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTabBar>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kContracts = 100000;
constexpr int kWashes = 10000000;
// Ten years of washes: about 83,000 a month.
constexpr int kDays = 3650;

void generate(DbSession &s)
{
    const bool pg = s.dialect().isPostgres();
    if (pg)
        s.exec(QStringLiteral("SET statement_timeout = 0"));
    const QString series = pg ? QStringLiteral(" FROM generate_series(1, %1) i")
                              : QStringLiteral(" FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < %1) SELECT i FROM n)");
    const auto id = [pg](const char *prefix, const QString &n, int width) {
        const QString head = QStringLiteral("'") + QLatin1String(prefix) + QStringLiteral("' || ");
        const QString w = QString::number(width);
        return pg ? head + QStringLiteral("lpad((") + n + QStringLiteral(")::text, ") + w + QStringLiteral(", '0')")
                  : head + QStringLiteral("printf('%0") + w + QStringLiteral("d', ") + n + QStringLiteral(")");
    };
    const auto day = [pg](const QString &n) {
        return pg ? QStringLiteral("to_char(date '2016-01-01' + (%1), 'YYYY-MM-DD')").arg(n)
                  : QStringLiteral("date('2016-01-01', '+' || (%1) || ' days')").arg(n);
    };
    for (int h = 1; h <= 5; ++h)
        s.exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES (?, ?, '2016-01-01 00:00:00')"),
               {QStringLiteral("H%1").arg(h, 5, 10, QLatin1Char('0')), QStringLiteral("그룹 %1").arg(h)});
    for (int a = 1; a <= 20; ++a)
        s.exec(QStringLiteral("INSERT INTO BasicCode (BasicCd, BasicType, Value1, IsUse, OrderKey, RegDt) "
                              "VALUES (?, '88', ?, '1', ?, '2016-01-01 00:00:00')"),
               {QStringLiteral("B88%1").arg(a, 2, 10, QLatin1Char('0')), QStringLiteral("아파트 %1").arg(a), a});
    s.exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, REG_DATE) SELECT ") + id("K", QStringLiteral("i"), 9)
           + QStringLiteral(", 'customer', ") + day(QStringLiteral("i % %1").arg(kDays)) + QStringLiteral(" || ' 10:00:00'")
           + series.arg(kContracts));
    s.exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, TARGET_NM, cHeadID, "
                          "BASE_AMT, DOWN_AMT, TOTAL_AMT, REG_DATE) SELECT ")
           + id("W", QStringLiteral("i"), 9) + QStringLiteral(", '1', ") + day(QStringLiteral("i % %1").arg(kDays))
           + QStringLiteral(", ") + id("K", QStringLiteral("i"), 9) + QStringLiteral(", ")
           + id("B88", QStringLiteral("i % 20 + 1"), 2) + QStringLiteral(", ") + id("H", QStringLiteral("i % 5 + 1"), 5)
           + QStringLiteral(", 50000, 0, 50000, '2016-01-01 00:00:00'") + series.arg(kContracts));
    s.exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) SELECT ")
           + id("W", QStringLiteral("i % %1 + 1").arg(kContracts), 9) + QStringLiteral(", i, ")
           + day(QStringLiteral("i % %1").arg(kDays))
           + QStringLiteral(", CASE WHEN i % 3 = 0 THEN '0' ELSE '1' END, CASE WHEN i % 4 = 0 THEN '1' ELSE '0' END")
           + series.arg(kWashes));
    s.exec(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_DATE, PAID_STATUS, PAY_TYPE, "
                          "PAID_AMT) SELECT ")
           + id("W", QStringLiteral("i % %1 + 1").arg(kContracts), 9) + QStringLiteral(", i, '2016-01', ")
           + day(QStringLiteral("i % %1").arg(kDays))
           + QStringLiteral(", CASE WHEN i % 5 = 0 THEN '0' ELSE '1' END, '01', 50000") + series.arg(kContracts * 12));
    s.exec(QStringLiteral("ANALYZE"));
}

double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

struct StatsBench {
    explicit StatsBench(const BenchEngine &engine)
        : catalog(engine, QStringLiteral("statistics_%1").arg(kWashes), generate)
    {
        catalog.useAsBusinessDb();
        washes = std::make_unique<frmContract_Status>();
        washes->BTYPE(QStringLiteral("0"));
        washes->show();
        washes->PlMonth->setProperty("Tag", QStringLiteral("2020-05"));
        washes->PeriodMonth = QStringLiteral("2020-05");
        sales = std::make_unique<frmTOTAl_DT>();
        sales->BTYPE(QStringLiteral("0"));
        sales->show();
        sales->PlMonth->setProperty("Tag", QStringLiteral("2020-05"));
        sales->PeriodMonth = QStringLiteral("2020-05");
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

template <class Fn> void timed(benchmark::State &state, const BenchEngine &e, const char *name, bool ours, Fn fn)
{
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        fn();
        const double ms = msSince(t);
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    RecordBench(e.name, name, ours, total / double(state.iterations()));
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
    const QVariantList may{QStringLiteral("2020-05-01"), QStringLiteral("2020-05-31")};
    reg("WashMonthByType", [e](benchmark::State &st) {
        StatsBench &b = benchFor(e);
        timed(st, e, "wash month by type", true, [&] {
            b.washes->TabControl->setCurrentIndex(1);
            b.washes->TabControl->setCurrentIndex(0);
        });
    });
    reg("WashMonthByTypeBare", [e, may](benchmark::State &st) {
        StatsBench &b = benchFor(e);
        timed(st, e, "wash month by type", false, [&] {
            b.catalog.bare().run(kApartmentBare, may);
            b.catalog.bare().run(kWashTypeBare, may);
        });
    });
    reg("SalesMonth", [e](benchmark::State &st) {
        StatsBench &b = benchFor(e);
        timed(st, e, "sales month", true, [&] { b.sales->BtnSerch_Click(); });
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
