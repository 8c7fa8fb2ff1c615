/*
 * Tests the contract and customer stored procedures against each engine that TestEngines gives,
 * through a fixture whose helpers insert a customer, insert or update a contract by named
 * parameters and read one contract back with sGet_WContract_MST. The first test checks the ids
 * handed out in sequence and every field the read returns. The second checks that an update logs
 * one RContract_Log row per changed tracked field, all under one LOG_NO, and that a refused update
 * leaves both the row and the log unchanged. The third checks that each refusal is raised with its
 * message and stores nothing. Each test expects to start from empty tables, since its ids begin at
 * 1 and its counts at 0.
 */
#include "ContractProcedures.h"
#include "ContractsTest.h"

#include <QDate>

namespace {
using namespace ContractArgs;

class ContractProcedures : public ContractsTest {
protected:
    // Calls sI_WCONTRACT__CUSTOMER and returns its @CUSTID output. EXPECT_TRUE records a failed
    // call but lets the test go on with whatever text out holds.
    QString newCustomer(const QString &name = u8("김민준"))
    {
        ProcArgs out;
        EXPECT_TRUE(callNamed(QStringLiteral("sI_WCONTRACT__CUSTOMER"), customerParams(N, name), &out));
        return out.text(QStringLiteral("@CUSTID"));
    }
    // The insert runs inside a DbRun lambda, which cannot return a value, so the new CONTRACTID
    // goes out through m_last. over is passed to contractParams together with custId.
    QString newContract(const QString &custId, const QHash<QString, QVariant> &over = {})
    {
        EXPECT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a(contractParams(custId, over));
            m_last = CallProcedure(s, QStringLiteral("sI_WContract_MST"), a).Text(QStringLiteral("CONTRACTID"));
        }));
        return m_last;
    }
    // Builds the same parameters as an insert and puts @CONTRACTID in front of them. A refusal
    // from sU_WContract_MST comes back as false rather than failing the test here.
    bool update(const QString &id, const QString &custId, const QHash<QString, QVariant> &over)
    {
        QVector<DbParam> v = contractParams(custId, over);
        v.prepend(p(QStringLiteral("@CONTRACTID"), id));
        return callNamed(QStringLiteral("sU_WContract_MST"), v);
    }
    Recordset get(const QString &id)
    {
        // The id is the procedure's only positional argument. The helper returns DbRecordset as
        // the call left it, so an unknown id gives an empty recordset rather than an error.
        EXPECT_TRUE(DbOpenProc(QStringLiteral("sGet_WContract_MST"), {id}));
        return DbRecordset;
    }
    // Set by newContract's lambda and read straight after it; no other state is kept between
    // calls.
    QString m_last;
};
} // namespace

TEST_P(ContractProcedures, InsertThenReadEveryFieldWithItsNames)
{
    const QString cust = newCustomer();
    EXPECT_EQ(cust, QStringLiteral("C000000000001"));
    // The customer takes its HEAD_ID from the registering user and not from customerParams.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HEAD_ID FROM Customer WHERE CUSTID = ?"), {cust}).toString(),
              QStringLiteral("H00001")); // the registering staff member's group
    const QString first = newContract(cust);
    // With N for @CON_STATUS and @BASE_AMT, the second contract reads back CON_STATUS "0" and a
    // null BASE_AMT.
    const QString second = newContract(cust, {{QStringLiteral("@CON_STATUS"), N}, {QStringLiteral("@BASE_AMT"), N}});
    EXPECT_EQ(first, QStringLiteral("W000000000001"));
    EXPECT_EQ(second, QStringLiteral("W000000000002"));

    // The id is padded with blanks on both sides, and the read must still find exactly one row.
    Recordset r = get(QStringLiteral(" W000000000001 "));
    ASSERT_EQ(r.RecordCount(), 1);
    // Values are compared after trimmed(). TOTAL_AMT is BASE_AMT plus DOWN_AMT (30000 + -5000 =
    // 25000). REMARK3 carries a quote and a percent sign, which must come back unchanged.
    const std::pair<const char *, const char *> expected[] = {
        {"CONTRACTID", "W000000000001"}, {"CON_STATUS", "1"},          {"CON_DATE", "2024-03-01"},
        {"JOIN_TYPE_NM", "방문영업"},    {"JOIN_TYPE", "B7001"},       {"CON_S_DATE", "2024-03-04"},
        {"CON_E_DATE", "2025-03-03"},   {"CUSTNM", "김민준"},          {"HTELNO", "010-1111-2222"},
        {"CAR_TYPE_ID", "00007"},       {"CAR_TYPE_NM", "쏘나타"},     {"CAR_NO", "12가 3456"},
        {"TARGET_NM_NM", "은마아파트"}, {"TARGET_NO1", "101"},         {"TARGET_NO2", "1203"},
        {"REMARK1", "지하 2층"},        {"cAdminNm", "김관리"},        {"BASE_AMT", "30000"},
        {"DOWN_AMT", "-5000"},          {"TOTAL_AMT", "25000"},        {"cHeadNm", "서울그룹"},
        {"cAgentNm1", "강남지사"},      {"cAgentNm2", "대치지점"},     {"REMARK3", "메모 'quote' %"},
        {"WASH_OUT_TYPE", "02"},        {"WASH_IN_TYPE", ""},          {"TARGET_SIDO", "서울특별시"},
        {"TARGET_GUGUN", "강남구"},     {"TARGET_DONG", "대치동"},     {"REG_ADMIN_NM", "김관리"},
        {"OUT_1", "1"},                 {"OUT_2", "0"},                {"IN_4", "0"}};
    // Streaming field into the failure message names the column that differs.
    for (const auto &[field, value] : expected)
        EXPECT_EQ(r.Text(QString::fromLatin1(field)).trimmed(), u8(value)) << field;
    // Only checked for being non-empty, since the expected value is not fixed here.
    EXPECT_FALSE(r.Text(QStringLiteral("CAR_MST_TYPE_NM")).isEmpty());
    // Null right after an insert; the second test shows that any update then sets it.
    EXPECT_TRUE(r.IsNull(QStringLiteral("EDIT_DATE")));
    // WASH_IN_TYPE is null here, yet it is expected above as "", so a null field reads as empty
    // text.
    EXPECT_TRUE(r.IsNull(QStringLiteral("WASH_IN_TYPE")));

    Recordset s = get(second);
    EXPECT_EQ(s.Text(QStringLiteral("CON_STATUS")), QStringLiteral("0")); // a new record without a status
    EXPECT_TRUE(s.IsNull(QStringLiteral("BASE_AMT")));
    // An unknown id yields zero rows, not a raised error.
    EXPECT_EQ(get(QStringLiteral("W999")).RecordCount(), 0);
}

TEST_P(ContractProcedures, UpdateLogsOneRowPerChangedTrackedFieldInItsTransaction)
{
    const QString cust = newCustomer();
    const QString id = newContract(cust);
    // Nothing tracked changed: only untracked texts.
    ASSERT_TRUE(update(id, cust, {{QStringLiteral("@REMARK2"), u8("다른 요청")}}));
    // Changing REMARK2 alone writes no log row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM RContract_Log")).toInt(), 0);
    EXPECT_FALSE(get(id).IsNull(QStringLiteral("EDIT_DATE")));

    // These seven overrides produce six log rows. @OUT_4 "0" and @OUT_5 "1" form a single row 13,
    // because the log records the whole weekday text: Thursday (목) is dropped and Friday (금) is
    // added.
    ASSERT_TRUE(update(id, cust,
                       {{QStringLiteral("@CON_STATUS"), u8("3")},
                        {QStringLiteral("@TARGET_NM"), u8("B88002")},
                        {QStringLiteral("@DOWN_AMT"), -7000},
                        {QStringLiteral("@TOTAL_AMT"), 23000},
                        {QStringLiteral("@OUT_4"), u8("0")},
                        {QStringLiteral("@OUT_5"), u8("1")},
                        {QStringLiteral("@cAgentID2"), N}}));
    // LOG_SEQ gives the order in which the rows were written.
    const Recordset log = query(QStringLiteral("SELECT LOG_TYPE, OLD_VALUE, NEW_VALUE, CONTRACTID, LOG_ADMIN, LOG_NO "
                                               "FROM RContract_Log ORDER BY LOG_SEQ"));
    QStringList rows;
    for (const QVariantList &row : log.Rows())
        rows << row[0].toString() + QLatin1Char('|') + row[1].toString() + QLatin1Char('|') + row[2].toString();
    // Amounts are logged with thousands separators, and the cleared agent logs an empty new value.
    EXPECT_EQ(rows, (QStringList{u8("01|계약|취소"), u8("05|은마아파트|잠실엘스"), u8("11|-5,000|-7,000"),
                                 u8("12|25,000|23,000"), u8("13|주2회 (월,목)|주2회 (월,금)"), u8("17|대치지점|")}));
    // Every row must carry the contract, the logged-in admin and the same LOG_NO as the first row.
    for (const QVariantList &row : log.Rows()) {
        EXPECT_EQ(row[3].toString(), id);
        EXPECT_EQ(row[4].toString(), QStringLiteral("A000000001"));
        EXPECT_EQ(row[5].toLongLong(), log.Rows()[0][5].toLongLong()); // one save, one number
    }
    Recordset r = get(id);
    // Status "3" stamps the cancel date and the cancelling admin's name.
    EXPECT_FALSE(r.IsNull(QStringLiteral("CANCEL_DATE")));
    EXPECT_EQ(r.Text(QStringLiteral("CANCEL_ADMIN_NM")), u8("김관리"));

    // A failing update writes neither the row nor its log.
    ASSERT_FALSE(update(id, QStringLiteral("C999"), {{QStringLiteral("@CAR_NO"), u8("99허 9999")}}));
    expectRaised(u8("해당 고객 정보가 없습니다."));
    EXPECT_EQ(get(id).Text(QStringLiteral("CAR_NO")), u8("12가 3456"));
    // Still the six rows from the successful update above.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM RContract_Log")).toInt(), 6);
}

TEST_P(ContractProcedures, RefusalsAreRaisedAndWriteNothing)
{
    const QString cust = newCustomer();
    // Each case pairs a trace name, a call that returns whether it succeeded, and the message it
    // must raise.
    struct Case {
        const char *name;
        std::function<bool()> call;
        const char *message;
    } const cases[] = {
        {"UnknownContract", [&] { return update(QStringLiteral("W000000000099"), cust, {}); }, "해당 계약 정보가 없습니다."},
        {"ContractWithoutCustomer",
         [&] {
             // DbRun's result is the case's success, so a raise inside CallProcedure makes it
             // false.
             return DbRun([&](DbSession &s) {
                 ProcArgs a(contractParams(QString(), {{QStringLiteral("@CUSTID"), N}}));
                 CallProcedure(s, QStringLiteral("sI_WContract_MST"), a);
             });
         },
         "해당 고객 정보가 없습니다."},
        {"UnknownCustomerUpdate",
         [&] { return callNamed(QStringLiteral("sU_WCONTRACT__CUSTOMER"), customerParams(u8("C000000000077"), u8("x"))); },
         "해당 고객 정보가 없습니다."},
        {"CustomerWithoutName",
         [&] { return callNamed(QStringLiteral("sI_WCONTRACT__CUSTOMER"), customerParams(N, QStringLiteral("  "))); },
         "고객성명이 없습니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case must fail and raise its own message before the next case runs.
        EXPECT_FALSE(c.call());
        expectRaised(u8(c.message));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM WContract_MST")).toInt(), 0);
    // Only the customer made at the start of the test exists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 1);

    // The contract's customer update writes the dialog's fields only.
    QVector<DbParam> v = customerParams(cust, u8("김민준2"));
    // Only the dialog's fields change: HEAD_ID keeps the registrar's group and EDIT_ADMIN becomes
    // the logged-in admin.
    ASSERT_TRUE(callNamed(QStringLiteral("sU_WCONTRACT__CUSTOMER"), v));
    const Recordset r = query(QStringLiteral("SELECT CUSTNM, HEAD_ID, EDIT_ADMIN FROM Customer WHERE CUSTID = ?"), {cust});
    EXPECT_EQ(r.Text(0), u8("김민준2"));
    EXPECT_EQ(r.Text(1), QStringLiteral("H00001"));
    EXPECT_EQ(r.Text(2), QStringLiteral("A000000001"));
}

// Runs every test once per engine, and EngineParamName names each run.
INSTANTIATE_TEST_SUITE_P(Engines, ContractProcedures, testing::ValuesIn(TestEngines()), EngineParamName);
