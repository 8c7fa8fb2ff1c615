#include "ContractCatalog.h"

#include "BenchTexts.h"
#include "ContractSearchIndex.h"
#include "Db.h"

#include <QDate>
#include <QStringList>

namespace {

// Part of the catalog's name: a change of the shape below changes it.
const char *const kShapeVersion = "s1";

// The kept counts' and the trigram table's triggers, which SQLite's load goes
// without: the program's routines fill their tables afterwards and put them
// back.
const char *const kKeptTriggers[] = {"TR_WContract_Find_*",  "TR_WContract_MST_Cnt_*", "TR_WContract_MST_Delay_*",
                                     "TR_Payment_Cnt_*",     "TR_Payment_Delay_*",     "TR_WContract_Delay_*"};

// The text of the day `ago` days before today (an SQL expression of whole
// days, negative for a day to come).
QString dayBefore(bool pg, const QString &ago)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    return pg ? QStringLiteral("to_char(date '%1' - CAST(%2 AS INTEGER), 'YYYY-MM-DD')").arg(today, ago)
              : QStringLiteral("date('%1', (0 - (%2)) || ' days')").arg(today, ago);
}

} // namespace

// Contract i (1 … N) is registered AGO days before today, AGO = (300 v +
// 800 v² / N) / N for v = N - i: three years back, about one contract in
// twenty in the last two weeks. Its payments are monthly from its
// registration, as many as are due (none the first week) up to its term of
// 1 to 12; 상담 has none, half of 취소 none. The last M of a running,
// stopped or cancelled contract are unpaid (M 1 for one contract in twenty,
// 2 to 7 for fewer).
void GenerateBenchContracts(DbSession &s, int contracts)
{
    const bool pg = s.dialect().isPostgres();
    const BenchSeries n(pg, contracts);
    const BenchTexts t(pg);
    const QString i = QStringLiteral("i");
    const QString v = QStringLiteral("(CAST(%1 AS BIGINT) - i)").arg(contracts);
    const QString ago = QStringLiteral("((300 * %1 + 800 * %1 * %1 / %2) / %2)").arg(v).arg(contracts);
    const QString h = t.hash(QStringLiteral("i + 333333"), 0);
    const QString r = t.hash(QStringLiteral("i + 666666"), 1) + QStringLiteral(" % 1000");
    // 70% 계약, 15% 완료, 5% each 중지, 상담, 취소.
    const QString status = QStringLiteral("CASE WHEN i % 20 < 14 THEN '1' WHEN i % 20 < 17 THEN '2' WHEN i % 20 = 17 "
                                          "THEN '4' WHEN i % 20 = 18 THEN '0' ELSE '3' END");
    const QString amount = QStringLiteral("(20000 + (%1 / 24 % 5) * 5000)").arg(h);
    const QString id = QStringLiteral("'W' || ") + BenchPadded(pg, i, 12);
    // What each contract's rows are made from.
    const QString facts = QStringLiteral("(SELECT i, %1 AS AGO, %2 AS ST, %3 AS H, %4 AS R, %5 AS A")
                              .arg(ago, status, h, r, amount)
                          + n.from + QStringLiteral(") X");
    // A bulk load: on PostgreSQL no per-row triggers, the trigram indexes
    // built once afterwards; on SQLite none of the kept counts' triggers.
    QStringList trigram;
    if (pg) {
        s.exec(QStringLiteral("SET statement_timeout = 0"));
        s.exec(QStringLiteral("SET maintenance_work_mem = '512MB'"));
        for (Recordset rs = s.query(QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE indexname LIKE "
                                                   "'%trgm'"));
             !rs.Eof(); rs.MoveNext()) {
            trigram << rs.Text(1);
            s.exec(QStringLiteral("DROP INDEX ") + rs.Text(0));
        }
        s.exec(QStringLiteral("ALTER TABLE WContract_MST DISABLE TRIGGER USER"));
        s.exec(QStringLiteral("ALTER TABLE Payment DISABLE TRIGGER USER"));
    } else {
        QStringList names;
        for (const char *pattern : kKeptTriggers)
            for (Recordset rs = s.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                                       "name GLOB ?"),
                                        {QString::fromLatin1(pattern)});
                 !rs.Eof(); rs.MoveNext())
                names << rs.Text(0);
        for (const QString &name : names)
            s.exec(QStringLiteral("DROP TRIGGER ") + name);
    }
    LoadBenchCarModels(s);
    BenchLoad(s, n.with + QStringLiteral("INSERT INTO Customer (CUSTID, ") + BenchTexts::customerColumns()
                     + QStringLiteral(", CUST_STATUS, REG_DATE) SELECT 'C' || ") + BenchPadded(pg, i, 12)
                     + QStringLiteral(", ") + t.customerValues(i) + QStringLiteral(", '0', ")
                     + dayBefore(pg, QStringLiteral("AGO")) + QStringLiteral(" || ' 08:30:00' FROM ") + facts);
    // Four sales groups and head office; a year's term from registration.
    BenchLoad(s, n.with
                     + QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CON_S_DATE, "
                                      "CON_E_DATE, CUSTID, ")
                     + BenchTexts::contractColumns()
                     + QStringLiteral(", WASH_OUT_TYPE, OUT_1, OUT_4, BASE_AMT, DOWN_AMT, TOTAL_AMT, cHeadID, "
                                      "REG_DATE, REG_ADMIN) SELECT ")
                     + id + QStringLiteral(", ST, D, D, ") + dayBefore(pg, QStringLiteral("AGO - 364"))
                     + QStringLiteral(", ") + t.contractCustomer(i, contracts) + QStringLiteral(", ") + t.contractValues(i)
                     + QStringLiteral(", '02', '1', '1', A, 0, A, CASE WHEN i % 5 = 0 THEN NULL ELSE 'H0000' || "
                                      "(i % 5) END, D || ' ' || ")
                     + BenchPadded(pg, QStringLiteral("9 + i % 9"), 2) + QStringLiteral(" || ':' || ")
                     + BenchPadded(pg, QStringLiteral("i % 60"), 2)
                     + QStringLiteral(" || ':00', 'A000000001' FROM (SELECT X.*, ") + dayBefore(pg, QStringLiteral("AGO"))
                     + QStringLiteral(" AS D FROM ") + facts + QStringLiteral(") Y"));
    const QString due = QStringLiteral("CASE WHEN AGO < 7 THEN 0 WHEN AGO / 30 < H % 12 THEN AGO / 30 + 1 ELSE "
                                       "H % 12 + 1 END");
    const QString payments = QStringLiteral("CASE WHEN ST = '0' OR (ST = '3' AND H / 12 % 2 = 0) THEN 0 ELSE %1 END")
                                 .arg(due);
    const QString missed = QStringLiteral("CASE WHEN ST = '2' OR ST = '0' THEN 0 WHEN R < 50 THEN 1 WHEN R < 75 THEN 2 "
                                          "WHEN R < 88 THEN 3 WHEN R < 95 THEN 4 WHEN R < 100 THEN 5 WHEN R < 103 "
                                          "THEN 7 ELSE 0 END");
    QStringList months{QStringLiteral("SELECT 1 AS J")};
    for (int m = 2; m <= 12; ++m)
        months << QStringLiteral("SELECT %1").arg(m);
    const QString unpaid = QStringLiteral("J > K - M");
    BenchLoad(s, n.with
                     + QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_DATE, PAID_STATUS, "
                                      "PAY_TYPE, PAID_TYPE, PAID_AMT, REG_DATE) SELECT ")
                     + id + QStringLiteral(", J, substr(D, 1, 7), D, CASE WHEN ") + unpaid
                     + QStringLiteral(" THEN '0' ELSE '1' END, '01', CASE WHEN ") + unpaid
                     + QStringLiteral(" THEN NULL ELSE '1' END, A, D || ' 10:00:00' FROM (SELECT G.*, MO.J, ")
                     + dayBefore(pg, QStringLiteral("G.AGO - 30 * (MO.J - 1)"))
                     + QStringLiteral(" AS D FROM (SELECT i, AGO, A, %1 AS K, %2 AS M FROM ").arg(payments, missed)
                     + facts + QStringLiteral(") G JOIN (") + months.join(QStringLiteral(" UNION ALL "))
                     + QStringLiteral(") MO ON MO.J <= G.K) P"));
    if (pg) {
        s.exec(QStringLiteral("ALTER TABLE WContract_MST ENABLE TRIGGER USER"));
        s.exec(QStringLiteral("ALTER TABLE Payment ENABLE TRIGGER USER"));
        for (const QString &index : trigram)
            s.exec(index);
        RebuildContractCounts(s);
    } else {
        FillContractFindTable(s);
        ReinstallContractCountTriggers(s);
        InstallContractDelayCounts(s);
        InstallContractArrearsCounts(s);
        OptimizeContractFindTable(s); // as the schema upgrade leaves a catalog filled before it
    }
}

QString ContractCatalogName(const QString &kind, int contracts)
{
    return QStringLiteral("%1_%2_%3_%4")
        .arg(kind)
        .arg(contracts)
        .arg(QLatin1String(kShapeVersion), QLatin1String(kBenchTextsVersion));
}
