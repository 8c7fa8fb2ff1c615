/*
 * Runs the statistics stored procedures on the seeded month, on each test engine, and compares
 * their rows with totals counted by hand from the seed. SetUp seeds and then opens the shared
 * connection that DbOpenProc and DbRecordset use, and TearDown closes it before the base fixture's
 * teardown. rows and washTotals turn a result into a map keyed by period and group, so row order
 * is not checked there. washTotals also streams the same call and checks that the streamed rows
 * equal the recordset's rows, in order.
 */
#include "DbSchema.h"
#include "StatisticsLogic.h"
#include "StatisticsSeed.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

class StatisticsProcs : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        db->run(SeedStatisticsMonth);
        // The connection opens after seeding; if it fails to open, the test stops here.
        ASSERT_TRUE(DbOpen());
    }
    void TearDown() override
    {
        DbClose();
        BusinessDbTest::TearDown();
    }

    // "key: field=value ..." of every result row, for the named fields.
    std::map<QString, QStringList> rows(const QString &proc, const QVariantList &args, const QString &key,
                                        const QStringList &fields)
    {
        // A later row with the same key overwrites an earlier one, so the map shows every row only
        // when keys are unique in the result.
        std::map<QString, QStringList> out;
        EXPECT_TRUE(DbOpenProc(proc, args));
        for (DbRecordset.MoveFirst(); !DbRecordset.Eof(); DbRecordset.MoveNext()) {
            QStringList values;
            for (const QString &f : fields)
                values << DbRecordset.Text(f);
            out[DbRecordset.Text(key)] = values;
        }
        return out;
    }

    // "period name: TCnt WaskOKCnt WaskNOCnt" of May 2024 by days. The rows
    // streamed to a window are the recordset's, in its order.
    std::map<QString, QStringList> washTotals(const QString &grouping)
    {
        const QVariant N;
        // The first and last day, mode 0 for days, the grouping, and four null filters; grouping 1
        // is by wash type, 2 by apartment and 3 by car model.
        const QVariantList args{"2024-05-01", "2024-05-31", "0", grouping, N, N, N, N};
        const QStringList fields{QStringLiteral("TCnt"), QStringLiteral("WaskOKCnt"), QStringLiteral("WaskNOCnt")};
        std::map<QString, QStringList> out;
        std::vector<QStringList> kept;
        EXPECT_TRUE(DbOpenProc(QStringLiteral("sGet_WContract_SUB_TOTAL"), args));
        // The field names must match WashTotalFields, because streamed cells come by position in
        // that order.
        EXPECT_EQ(DbRecordset.FieldNames(), WashTotalFields());
        for (DbRecordset.MoveFirst(); !DbRecordset.Eof(); DbRecordset.MoveNext()) {
            QStringList v;
            for (const QString &f : fields)
                v << DbRecordset.Text(f);
            out[DbRecordset.Text(QStringLiteral("nMonth")) + u' ' + DbRecordset.Text(QStringLiteral("ValueNm"))] = v;
            QStringList row;
            for (const QString &f : WashTotalFields())
                row << DbRecordset.Text(f);
            kept.push_back(row);
        }
        std::vector<QStringList> streamed;
        // The sink gets each row's cells as UTF-8 views; returning true asks for the next row.
        EXPECT_TRUE(DbStreamProc(QStringLiteral("sGet_WContract_SUB_TOTAL"), args, [&](DbTextRow r) {
            QStringList row;
            for (const std::string_view cell : r)
                row << QString::fromUtf8(cell.data(), qsizetype(cell.size()));
            streamed.push_back(row);
            return true;
        }));
        EXPECT_EQ(streamed, kept);
        EXPECT_EQ(DbRecordset.RecordCount(), 0); // streamed rows are not kept
        // A sink that has had enough gets no more.
        int handed = 0;
        EXPECT_TRUE(DbStreamProc(QStringLiteral("sGet_WContract_SUB_TOTAL"), args, [&](DbTextRow) {
            ++handed;
            return false;
        }));
        // A sink that returns false on the first row gets just that row, and the call still
        // reports success.
        EXPECT_EQ(handed, kept.empty() ? 0 : 1);
        return out;
    }
};

// The count and total of sold contracts, then the count, due sum, paid sum and delayed sum of
// payments.
const QStringList kSales{QStringLiteral("CONCNT"),  QStringLiteral("T_TOTAL_AMT"), QStringLiteral("T_P_CNT"),
                         QStringLiteral("T_P_AMT"), QStringLiteral("T_PAID_AMT"),  QStringLiteral("T_DELAY_AMT")};

TEST_P(StatisticsProcs, SalesByDateCountSoldContractsAndPaymentsOfEachDay)
{
    const QVariant N;
    // Kind 0 keys by day. On 3 May W1 and W2 sell, 45000 + 40000 = 85000, and W3's status 0
    // contract on the 20th adds nothing. On 10 May come W1's payments, 45000 paid and 10000
    // delayed. On 31 May W4 sells 30000 and W2 pays 5000.
    auto got = rows(QStringLiteral("sR_TOTAL_DT_Status"), {"0", "2024-05-01", "2024-05-31", N, N, N},
                    QStringLiteral("T_CON_DATE"), kSales);
    std::map<QString, QStringList> want{
        {QStringLiteral("2024-05-03"), {"2", "85000", "0", "0", "0", "0"}},
        {QStringLiteral("2024-05-10"), {"0", "0", "2", "55000", "45000", "10000"}},
        {QStringLiteral("2024-05-31"), {"1", "30000", "1", "5000", "5000", "0"}},
    };
    EXPECT_EQ(got, want);

    // By month over the year: June's contract and payment in their own month.
    got = rows(QStringLiteral("sR_TOTAL_DT_Status"), {"1", "2024-01-01", "2024-12-31", N, N, N},
               QStringLiteral("T_CON_DATE"), kSales);
    want = {{QStringLiteral("2024-05"), {"3", "115000", "3", "60000", "50000", "10000"}},
            {QStringLiteral("2024-06"), {"1", "70000", "1", "40000", "40000", "0"}}};
    EXPECT_EQ(got, want);

    // A sales group sees its own contracts and payments, with its name.
    got = rows(QStringLiteral("sR_TOTAL_DT_Status"), {"2", "2024-01-01", "2024-12-31", "H00001", N, N},
               QStringLiteral("T_CON_DATE"), kSales + QStringList{QStringLiteral("cHeadNm")});
    want = {{QStringLiteral("2024"), {"2", "115000", "2", "55000", "45000", "10000", u8("강남그룹")}}};
    EXPECT_EQ(got, want);
}

TEST_P(StatisticsProcs, SalesByGroupingPutSalesWithoutAGroupUnderN000)
{
    const QVariant N;
    const QStringList fields{QStringLiteral("CONCNT"), QStringLiteral("T_P_CNT")};
    // Kind 0 keys by sales group, 1 by apartment code, 2 by region and 3 by join type. W4 has none
    // of these and lands under N000 with no payments. Under kind 3, W2 joins it, because only W1
    // has B7001, which gives N000 two contracts and W2's one payment.
    const struct {
        const char *kind;
        std::map<QString, QStringList> want;
    } cases[] = {
        {"0", {{"H00001", {"1", "2"}}, {"H00002", {"1", "1"}}, {"N000", {"1", "0"}}}},
        {"1", {{"B8801", {"1", "2"}}, {"B8802", {"1", "1"}}, {"N000", {"1", "0"}}}},
        {"2", {{u8("서울특별시"), {"1", "2"}}, {u8("경기도"), {"1", "1"}}, {"N000", {"1", "0"}}}},
        {"3", {{"B7001", {"1", "2"}}, {"N000", {"2", "1"}}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows(QStringLiteral("sR_TOTAL_CODE_Status"), {c.kind, "2024-05-01", "2024-05-31", N, N, N},
                       QStringLiteral("T_CODE_ID"), fields),
                  c.want)
            << "kind " << c.kind;
}

TEST_P(StatisticsProcs, WashTotalsGroupByPeriodAndValue)
{
    const QVariant N;
    // By wash type: on 3 May, W1's and W2's outside washes give 2, one of them with status 1, and
    // W1's inside wash does not have status 1. W5's June wash falls outside the period.
    EXPECT_EQ(washTotals(QStringLiteral("1")), (std::map<QString, QStringList>{
                                              {u8("2024-05-03 외부세차"), {"2", "1", "1"}},
                                              {u8("2024-05-03 내부세차"), {"1", "0", "1"}},
                                              {u8("2024-05-10 외부세차"), {"1", "1", "0"}},
                                              {u8("2024-05-14 외부세차"), {"1", "1", "0"}},
                                              {u8("2024-05-31 내부세차"), {"1", "1", "0"}},
                                          }));
    // By apartment: W1's washes go to its apartment, W2's to the other one, and W4, which has
    // none, to the unassigned name.
    EXPECT_EQ(washTotals(QStringLiteral("2")), (std::map<QString, QStringList>{
                                              {u8("2024-05-03 래미안"), {"2", "1", "1"}},
                                              {u8("2024-05-03 자이"), {"1", "0", "1"}},
                                              {u8("2024-05-10 래미안"), {"1", "1", "0"}},
                                              {u8("2024-05-14 래미안"), {"1", "1", "0"}},
                                              {u8("2024-05-31 미지정"), {"1", "1", "0"}},
                                          }));
    // A sales group narrows the washes to its contracts.
    EXPECT_TRUE(DbOpenProc(QStringLiteral("sGet_WContract_SUB_TOTAL"),
                           {"2024-05-01", "2024-05-31", "1", "6", "H00002", N, N, N}));
    // Month mode with grouping 6 and H00002 leaves only W2's single wash of 3 May, so there is one
    // row, named after that group and keyed by month.
    ASSERT_EQ(DbRecordset.RecordCount(), 1);
    EXPECT_EQ(DbRecordset.Text(QStringLiteral("ValueNm")), u8("분당그룹"));
    EXPECT_EQ(DbRecordset.Text(QStringLiteral("nMonth")), QStringLiteral("2024-05"));
}

// Car models are counted by name: models of one name add up, and a contract
// whose model is unknown or unnamed counts under "미지정"; a model without
// washes gives no row.
TEST_P(StatisticsProcs, WashTotalsByCarModelAddModelsOfOneName)
{
    // Adds a model with the same name as C0001, one with a blank name and one that has no washes.
    // W2 then points at C02 with trailing spaces, W4 at the blank-named C03 and W3 at a code with
    // no model, and W3 gets a wash on 31 May.
    db->run([](DbSession &s) {
        const QString at = QStringLiteral("2024-01-01 00:00:00");
        for (const auto &[id, name] : {std::pair{"C02", "소나타"}, std::pair{"C03", "  "}, std::pair{"C04", "그랜저"}})
            s.exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, REG_DATE) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(id), QString::fromUtf8(name), at});
        // The contract's code is looked up trimmed, of an ideographic space too.
        for (const auto &[contract, model] :
             {std::pair{"W2", "C02 \u3000"}, std::pair{"W4", "C03"}, std::pair{"W3", "ZZ"}})
            s.exec(QStringLiteral("UPDATE WContract_MST SET CAR_TYPE_ID = ? WHERE CONTRACTID = ?"),
                   {QString::fromUtf8(model), QString::fromUtf8(contract)});
        s.exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) "
                              "VALUES ('W3', 1, '2024-05-31', '0', '0')"));
    });
    // On 3 May, W1's two washes and W2's one all count under the shared name: 3 in all, 1 with
    // status 1. On 31 May, W4 (status 1) and W3 (status 0) both count as unassigned. The model
    // with no washes gives no row.
    EXPECT_EQ(washTotals(QStringLiteral("3")), (std::map<QString, QStringList>{
                                                   {u8("2024-05-03 소나타"), {"3", "1", "2"}},
                                                   {u8("2024-05-10 소나타"), {"1", "1", "0"}},
                                                   {u8("2024-05-14 소나타"), {"1", "1", "0"}},
                                                   {u8("2024-05-31 미지정"), {"2", "1", "1"}},
                                               }));
}

// A catalog made before the car-model tab's covering indexes gets them on its
// upgrade, and an embedded one that has planner statistics gets theirs too;
// the tab's totals stay the same. (That the counts then read through the
// index is checked where their speed is measured, in the benchmarks.)
TEST_P(StatisticsProcs, AnOlderCatalogGetsTheCarModelIndexesOnUpgradeWithTheSameTotals)
{
    // Totals before the upgrade, to compare with the totals after it.
    const auto before = washTotals(QStringLiteral("3"));
    ASSERT_FALSE(before.empty());
    db->run([](DbSession &s) {
        const bool pg = s.dialect().isPostgres();
        // Drops both car-model indexes and sets the statistics schema back to version 1, so that
        // InstallSchema treats the catalog as an older one.
        for (const char *index : {"IX_CAR_MST_Seq", "IX_WContract_MST_CarStats"})
            s.exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
        s.exec(QStringLiteral("UPDATE SchemaVersion SET Version = 1 WHERE Component = 'statistics'"));
        // On SQLite, ANALYZE creates sqlite_stat1 and so gives the catalog planner statistics; the
        // check below then expects rows for both new indexes.
        if (!pg)
            s.exec(QStringLiteral("ANALYZE"));
        InstallSchema(s);
        EXPECT_EQ(InstalledSchemaVersion(s, QStringLiteral("statistics")), 2);
        if (pg) {
            // PostgreSQL folds unquoted index names to lower case, so pg_indexes is searched by
            // the lower-case names.
            EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname IN "
                                              "('ix_car_mst_seq', 'ix_wcontract_mst_carstats')"))
                          .toInt(),
                      2);
            return;
        }
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(DISTINCT idx) FROM sqlite_stat1 WHERE idx IN "
                                          "('IX_CAR_MST_Seq', 'IX_WContract_MST_CarStats')"))
                      .toInt(),
                  2);
    });
    EXPECT_EQ(washTotals(QStringLiteral("3")), before);
}

TEST_P(StatisticsProcs, SignUpsPerDayAndPerGroup)
{
    // Month 202405 in mode 1: K1 and K2 sign up on 3 May and K3 on the 20th, while K4, from April,
    // is left out. Every customer on both days holds a contract, so ConCnt equals TotalCnt and
    // percentage reads 100.0.
    EXPECT_TRUE(DbOpenProc(QStringLiteral("sGet_CustomerDaySum"), {"202405", "1"}));
    std::map<QString, QStringList> days;
    for (DbRecordset.MoveFirst(); !DbRecordset.Eof(); DbRecordset.MoveNext())
        days[DbRecordset.Text(QStringLiteral("nMonth"))] = {DbRecordset.Text(QStringLiteral("TotalCnt")),
                                                            DbRecordset.Text(QStringLiteral("ageElse")),
                                                            DbRecordset.Text(QStringLiteral("ConCnt")),
                                                            DbRecordset.Text(QStringLiteral("percentage"))};
    EXPECT_EQ(days, (std::map<QString, QStringList>{{"2024-05-03", {"2", "1", "2", "100.0"}},
                                                    {"2024-05-20", {"1", "0", "1", "100.0"}}}));

    const auto groups = [&](const char *tab) {
        std::map<QString, QString> out;
        EXPECT_TRUE(DbOpenProc(QStringLiteral("sGet_CustomerDaySum2"), {"202405", "0", tab, QVariant()}));
        for (DbRecordset.MoveFirst(); !DbRecordset.Eof(); DbRecordset.MoveNext())
            out[DbRecordset.Text(QStringLiteral("nMonth")) + u' ' + DbRecordset.Text(QStringLiteral("ValueNm"))] =
                DbRecordset.Text(QStringLiteral("TotalCnt"));
        return out;
    };
    // Month mode over the year: April's customer in its own month.
    EXPECT_EQ(groups("1"), (std::map<QString, QString>{{u8("2024-04 서울특별시"), "1"},
                                                       {u8("2024-05 서울특별시"), "1"},
                                                       {u8("2024-05 경기도"), "1"},
                                                       {u8("2024-05 미지정"), "1"}}));
    // Tab 2 keys by customer type: K2, of type 3, is counted apart from the type 0 customers.
    EXPECT_EQ(groups("2"), (std::map<QString, QString>{{u8("2024-04 개인"), "1"},
                                                       {u8("2024-05 개인"), "2"},
                                                       {u8("2024-05 법인"), "1"}}));
    // Tab 4 keys by sales group; K3 and K4 have none and count under the unassigned name in their
    // own months.
    EXPECT_EQ(groups("4"), (std::map<QString, QString>{{u8("2024-04 미지정"), "1"},
                                                       {u8("2024-05 강남그룹"), "1"},
                                                       {u8("2024-05 분당그룹"), "1"},
                                                       {u8("2024-05 미지정"), "1"}}));
}

TEST_P(StatisticsProcs, BadPeriodsAreRefused)
{
    // A refused call may show a box, so the fixture's no-box check is turned off.
    expectNoBoxes = false;
    const QVariant N;
    // 30 February is not a date, grouping 9 is unknown, and 2024-5 is not in the yyyyMM form of
    // 202405; each of these calls fails.
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sR_TOTAL_DT_Status"), {"0", "2024-02-30", "2024-03-01", N, N, N}));
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sGet_WContract_SUB_TOTAL"), {"2024-05-01", "2024-05-31", "0", "9", N, N, N, N}));
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sGet_CustomerDaySum"), {"2024-5", "1"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, StatisticsProcs, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
