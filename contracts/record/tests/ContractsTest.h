/*
 * Shared fixture and argument builders for the contract tests. `cell` reads a list row by grid
 * column. `ContractArgs` builds the named input parameters that the customer and contract save
 * procedures take, with a default contract that callers can override field by field.
 * `ContractsTest` opens the business catalog, seeds a sales group, a branch office under it, a
 * branch under that and a manager, and offers helpers that run statements, scalars, queries and
 * procedure calls through `DbRun`. `expectRaised` checks the single warning box a failed step
 * leaves, then clears it and reopens the connection so the test can go on with the same helpers.
 */
#pragma once

#include "Db.h"
#include "TestSupport.h"

#include <QHash>
#include <QStringList>

// The field of a list procedure's page row that the list shows in grid column col.
inline const QVariant &cell(const QVariantList &row, int col)
{
    // Grid columns count from 1 and row fields from 0, so column 3 reads `row.at(2)`; col must lie
    // in 1..row.size().
    return row.at(col - 1);
}

// The parameters of the contract saves, as the dialog sends them.
namespace ContractArgs {

inline DbParam p(const QString &name, const QVariant &value)
{
    // Every parameter built here is an input of type VarChar with size 0, even where the value is
    // a number such as `@BASE_AMT`; a test that needs an Integer parameter builds its own
    // `DbParam`.
    return DbParam{name, DbType::VarChar, ParamDir::Input, 0, value};
}

inline QVector<DbParam> customerParams(const QVariant &id, const QString &name)
{
    QVector<DbParam> v{p(QStringLiteral("@CUSTID"), id),          p(QStringLiteral("@CUSTNM"), name),
                       p(QStringLiteral("@HTELNO"), u8("010-1111-2222")), p(QStringLiteral("@TARGET_NM"), u8("B88001")),
                       p(QStringLiteral("@TARGET_NO1"), u8("101")), p(QStringLiteral("@TARGET_NO2"), u8("1203")),
                       p(QStringLiteral("@CAR_TYPE_ID"), u8("00007")), p(QStringLiteral("@CAR_NO"), u8("12가 3456")),
                       p(QStringLiteral("@REMARK"), u8("요청")),  p(QStringLiteral("@cHeadID"), N),
                       p(QStringLiteral("@cAgentID1"), N),         p(QStringLiteral("@cAgentID2"), N),
                       p(QStringLiteral("@cAdminID"), N),          p(QStringLiteral("@REG_ADMIN"), u8("A000000001"))};
    // A null id means the customer is new: the first parameter, `@CUSTID`, turns into an output so
    // that the caller can read back the key the procedure generated.
    if (id.isNull())
        v[0].dir = ParamDir::Output;
    return v;
}

// Every field of a contract, by parameter name, as the dialog sends it.
inline QVector<DbParam> contractParams(const QString &custId, const QHash<QString, QVariant> &over = {})
{
    // A hash keyed by parameter name lets an override replace a default of the same name. The
    // returned vector follows the hash's iteration order, not this listing, so the procedures must
    // be called by name, not by position.
    QHash<QString, QVariant> v{
        {QStringLiteral("@CON_STATUS"), u8("1")},     {QStringLiteral("@CON_DATE"), u8("2024-03-01")},
        {QStringLiteral("@CON_S_DATE"), u8("2024-03-04")}, {QStringLiteral("@CON_E_DATE"), u8("2025-03-03")},
        {QStringLiteral("@JOIN_TYPE"), u8("B7001")},  {QStringLiteral("@CUSTID"), custId},
        {QStringLiteral("@TARGET_SIDO"), u8("서울특별시")}, {QStringLiteral("@TARGET_GUGUN"), u8("강남구")},
        {QStringLiteral("@TARGET_DONG"), u8("대치동")}, {QStringLiteral("@TARGET_NM"), u8("B88001")},
        {QStringLiteral("@TARGET_NO1"), u8("101")},   {QStringLiteral("@TARGET_NO2"), u8("1203")},
        {QStringLiteral("@CAR_TYPE_ID"), u8("00007")}, {QStringLiteral("@CAR_NO"), u8("12가 3456")},
        {QStringLiteral("@BASE_AMT"), 30000},         {QStringLiteral("@DOWN_AMT"), -5000},
        {QStringLiteral("@TOTAL_AMT"), 25000},        {QStringLiteral("@WASH_OUT_TYPE"), u8("02")},
        {QStringLiteral("@WASH_IN_TYPE"), N},         {QStringLiteral("@cHeadID"), u8("H00001")},
        {QStringLiteral("@cAgentID1"), u8("G00001")}, {QStringLiteral("@cAgentID2"), u8("G00002")},
        {QStringLiteral("@cAdminID"), u8("A000000001")}, {QStringLiteral("@REMARK1"), u8("지하 2층")},
        {QStringLiteral("@REMARK2"), u8("요청")},     {QStringLiteral("@REMARK3"), u8("메모 'quote' %")},
        {QStringLiteral("@REG_ADMIN"), u8("A000000001")}};
    // Seven weekday flags for each wash. Outside days 1 and 4 are "1" and the other five are "0";
    // all seven inside days are "0".
    for (int d = 0; d < 7; ++d) {
        v.insert(QStringLiteral("@OUT_%1").arg(d), d == 1 || d == 4 ? u8("1") : u8("0"));
        v.insert(QStringLiteral("@IN_%1").arg(d), u8("0"));
    }
    // An override replaces the default of the same name or adds a parameter not listed above, such
    // as `@CONTRACTID` or a later `@CON_S_DATE` for a renewal.
    for (auto it = over.begin(); it != over.end(); ++it)
        v.insert(it.key(), it.value());
    QVector<DbParam> out;
    for (auto it = v.begin(); it != v.end(); ++it)
        out << p(it.key(), it.value());
    return out;
}
} // namespace ContractArgs

// A business catalog with every table, open on the shared connection, a
// manager, a sales group with a branch office and a branch under it.
class ContractsTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        // The base fixture's setup must finish first, because the seeding below needs its catalog.
        // An `ASSERT` failure here ends `SetUp` before any row is inserted.
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
        // These keys are the ones the defaults of `contractParams` name (H00001, G00001, G00002,
        // A000000001), so a default contract refers only to rows that exist.
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', '서울그룹', "
                            "'2024-01-01 00:00:00')"));
        // G00002 points at G00001 through `PreAgentID1`, and both sit under H00001, so choosing
        // the branch can fill all three channel levels.
        exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, AgLevel, HeadID, PreAgentID1, RegDt) VALUES "
                            "('G00001', '강남지사', 1, 'H00001', NULL, '2024-01-01 00:00:00'), "
                            "('G00002', '대치지점', 2, 'H00001', 'G00001', '2024-01-01 00:00:00')"));
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, AgentID, UseType, RegDt) VALUES "
                            "('A000000001', '김관리', 'kim', 'x', 'H00001', '0', '2024-01-01 00:00:00')"));
    }

    static void exec(const QString &sql, const QVariantList &binds = {})
    {
        // `ASSERT_TRUE` inside this static helper returns only from the helper, so the calling
        // test keeps running after a failed statement.
        ASSERT_TRUE(DbRun([&](DbSession &s) { s.exec(sql, binds); }));
    }
    // Many rows in one statement: head ("INSERT INTO T (…) VALUES ") and a
    // "(?, …)" group a row.
    static void insertRows(const QString &head, const QStringList &groups, const QVariantList &binds)
    {
        // The binds must follow the placeholders row by row, in the order of the groups. For
        // example, two groups "(?, ?)" take four binds: row 1's two values, then row 2's.
        exec(head + groups.join(QStringLiteral(", ")), binds);
    }
    // The head that `insertRows` prefixes to payment groups; each group needs six placeholders,
    // one per listed column.
    static inline const QString kPaymentRows = QStringLiteral(
        "INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_DATE, PAID_STATUS, PAID_AMT) VALUES ");
    static QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        QVariant v;
        // `EXPECT` rather than `ASSERT`, because this helper returns a value. On failure the test
        // goes on with a null `QVariant`.
        EXPECT_TRUE(DbRun([&](DbSession &s) { v = s.scalar(sql, binds); }));
        return v;
    }
    static Recordset query(const QString &sql, const QVariantList &binds = {})
    {
        Recordset r;
        // On failure this returns a default-constructed `Recordset`, and the test's own checks
        // then fail on it.
        EXPECT_TRUE(DbRun([&](DbSession &s) { r = s.query(sql, binds); }));
        return r;
    }
    // A procedure with named parameters; false after a reported failure.
    static bool callNamed(const QString &proc, const QVector<DbParam> &params, ProcArgs *out = nullptr)
    {
        // The arguments are built outside `DbRun`, so the output parameters can still be copied to
        // the caller after the call.
        ProcArgs args(params);
        const bool ok = DbRun([&](DbSession &s) {
            // The commit comes after the call, so the procedure's writes are committed only once
            // `CallProcedure` has returned.
            DbTransaction tx(s);
            CallProcedure(s, proc, args);
            tx.commit();
        });
        // `out` receives the arguments whether or not the call succeeded.
        if (out)
            *out = args;
        return ok;
    }
    void expectRaised(const QString &message)
    {
        // Exactly one box must have been recorded. Its text is the warning prefix, two CR-LF
        // pairs, and then the message.
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n") + message);
        boxes.clear();
        // The boxes are cleared first, so later box checks count only what follows; the connection
        // is then reopened for the test's next database step.
        ASSERT_TRUE(DbOpen());
    }
};
