/*
 * Fills the wash catalog with customers, contracts and their washes, each table loaded in one bulk
 * INSERT … SELECT over a number series written for SQLite or PostgreSQL and passed to BenchLoad.
 * The wash count comes from WashBenchRows, the contract count is a hundredth of it, and every
 * generated wash row derives its contract and sequence from its series number. The wash indexes
 * are dropped before the loads and rebuilt after them, followed by ANALYZE. WashCatalogName puts
 * the row count in the catalog's name.
 */
#include "WashCatalog.h"

#include <QString>

namespace {
// Wash row i belongs to contract i / 100 with sequence i % 100 + 1; for example, row 250 is
// contract 2's wash 51.
constexpr int kWashesPerContract = 100;
// The wash indexes, dropped while the rows go in and built after.
const char *const kIndexes[][2] = {
    {"IX_WContract_SUB_Date", "WContract_SUB (WASH_DATE, WASH_STATUS, WASH_TYPE)"},
    {"IX_WContract_SUB_List", "WContract_SUB (WASH_STATUS, WASH_DATE, CONTRACTID, WASH_SEQ)"},
    {"IX_WContract_SUB_DateKey", "WContract_SUB (WASH_DATE, CONTRACTID, WASH_SEQ)"},
    {"IX_WContract_SUB_ExDate", "WContract_SUB (WASH_EX_DATE)"},
    {"IX_WContract_SUB_Washer", "WContract_SUB (WASH_EX_ADMIN, WASH_EX_DATE)"},
    {"IX_WContract_SUB_RegDate", "WContract_SUB (REG_DATE)"},
    {"IX_WContract_SUB_Stats", "WContract_SUB (WASH_DATE, CONTRACTID, WASH_STATUS, WASH_TYPE)"},
    {"IX_WContract_SUB_Weekday", "WContract_SUB (WASH_WDAY, WASH_DATE, CONTRACTID, WASH_SEQ, WASH_STATUS, WASH_TYPE)"},
};

} // namespace

qint64 WashBenchRows()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so an
    // unset, zero or negative value falls back to ten million.
    const qint64 n = qEnvironmentVariableIntValue("VELMORIX_BENCH_WASH_ROWS");
    return n > 0 ? n : 10000000;
}

// Contract c's washes fall 11 days apart from 2024-01-01 + c % 11, so each
// day holds about one in 11 contracts' washes over 1,100 days.
void GenerateWashes(DbSession &s)
{
    const qint64 rows = WashBenchRows();
    // With the default of 10,000,000 rows this gives 100,000 contracts.
    const qint64 contracts = rows / kWashesPerContract;
    const bool pg = s.dialect().isPostgres();
    // Clears any server statement time limit before the long bulk loads.
    if (pg)
        s.exec(QStringLiteral("SET statement_timeout = 0"));
    for (const auto &ix : kIndexes)
        s.exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(ix[0])));
    // Texts joined, not arg(): printf's "%012d" would read as a place marker.
    const auto id = [pg](const QString &n) {
        // 'W' then n zero-padded to 12 digits; for example, n = 7 gives W000000000007.
        return pg ? QStringLiteral("'W' || lpad((") + n + QStringLiteral(")::text, 12, '0')")
                  : QStringLiteral("'W' || printf('%012d', ") + n + QStringLiteral(")");
    };
    const QString cust = pg ? QStringLiteral("'C' || lpad(i::text, 12, '0')") : QStringLiteral("'C' || printf('%012d', i)");
    // Both dialects count from 0 through last inclusive: SQLite through a recursive CTE named n,
    // PostgreSQL through generate_series in the FROM.
    const auto numbers = [pg](qint64 last) {
        return pg ? QString()
                  : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ")
                        + QString::number(last) + QStringLiteral(") ");
    };
    const auto series = [pg](qint64 last) {
        return pg ? QStringLiteral(" FROM generate_series(0, ") + QString::number(last) + QStringLiteral(") i")
                  : QStringLiteral(" FROM n");
    };
    // Customer i and contract i both use cust, so each contract points at the customer with the
    // same number.
    BenchLoad(s, numbers(contracts - 1) + QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, HTELNO, REG_DATE) SELECT ")
           + cust + QStringLiteral(", '고객 ' || i, '010-0000-' || (i % 10000), '2024-01-01 00:00:00'")
           + series(contracts - 1));
    // Every 50th contract gets status '3' and the rest '1'; every 10th contract gets a cHeadID,
    // and the others get NULL.
    BenchLoad(s, numbers(contracts - 1)
           + QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CUSTID, TARGET_SIDO, TARGET_NM, "
                            "TARGET_NO1, TARGET_NO2, CAR_TYPE_ID, CAR_NO, cHeadID, REG_DATE) SELECT ")
           + id(QStringLiteral("i")) + QStringLiteral(", CASE WHEN i % 50 = 0 THEN '3' ELSE '1' END, ") + cust
           + QStringLiteral(", '서울특별시', 'B88001', '' || (i % 20 + 101), '' || (i % 300 + 101), '00007', "
                            "'12가 ' || i, CASE WHEN i % 10 = 0 THEN 'H00001' END, '2024-01-01 00:00:00'")
           + series(contracts - 1));
    // The day offset is (i % 100) * 11 + (i / 100) % 11; row 250 gives 50 * 11 + 2 = 552 days, and
    // the largest offset is 99 * 11 + 10 = 1,099. The inner SELECT G computes D once per row so
    // that each CASE reuses it.
    const QString day = pg ? QStringLiteral("to_char(date '2024-01-01' + ((i % 100) * 11 + (i / 100) % 11), "
                                            "'YYYY-MM-DD')")
                           : QStringLiteral("date('2024-01-01', '+' || ((i % 100) * 11 + (i / 100) % 11) || ' days')");
    // Washes of the first two of three years are done.
    BenchLoad(s, numbers(rows - 1)
           + QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE, "
                            "WASH_EX_DATE, WASH_EX_ADMIN, REG_DATE) SELECT ")
           + id(QStringLiteral("i / 100"))
           + QStringLiteral(", i % 100 + 1, D, CASE WHEN D < '2026-01-01' THEN '1' ELSE '0' END, "
                            "CASE WHEN i % 4 = 0 THEN '1' ELSE '0' END, "
                            "CASE WHEN D < '2026-01-01' THEN D || ' 10:00:00' END, "
                            "CASE WHEN D < '2026-01-01' THEN 'A000000001' END, '2024-01-01 00:00:00' "
                            "FROM (SELECT i, ")
           + day + QStringLiteral(" AS D") + series(rows - 1) + QStringLiteral(") G"));
    // One mistyped date far ahead: the weekday tabs must not care.
    s.exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE, REG_DATE) "
                          "VALUES (") + id(QStringLiteral("0")) + QStringLiteral(", 101, '2999-12-31', '0', '0', "
                                                                                 "'2024-01-01 00:00:00')"));
    // The indexes are rebuilt only after every row, including the far-dated one, is in.
    for (const auto &ix : kIndexes)
        s.exec(QStringLiteral("CREATE INDEX %1 ON %2").arg(QLatin1String(ix[0]), QLatin1String(ix[1])));
    // Refreshes the planner's statistics on the tables just loaded.
    s.exec(QStringLiteral("ANALYZE"));
}


QString WashCatalogName()
{
    // The default size gives "washes_10000000", so each row count gets a catalog of its own.
    return QStringLiteral("washes_%1").arg(WashBenchRows());
}
