#pragma once

#include "Db.h"
#include "TestSupport.h"

#include <QStringList>

inline QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// A business catalog with every table, open on the shared connection, a
// manager, a sales group with a branch office and a branch under it.
class ContractsTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', '서울그룹', "
                            "'2024-01-01 00:00:00')"));
        exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, AgLevel, HeadID, PreAgentID1, RegDt) VALUES "
                            "('G00001', '강남지사', 1, 'H00001', NULL, '2024-01-01 00:00:00'), "
                            "('G00002', '대치지점', 2, 'H00001', 'G00001', '2024-01-01 00:00:00')"));
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, AgentID, UseType, RegDt) VALUES "
                            "('A000000001', '김관리', 'kim', 'x', 'H00001', '0', '2024-01-01 00:00:00')"));
    }

    static void exec(const QString &sql, const QVariantList &binds = {})
    {
        ASSERT_TRUE(DbRun([&](DbSession &s) { s.exec(sql, binds); }));
    }
    static QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        QVariant v;
        EXPECT_TRUE(DbRun([&](DbSession &s) { v = s.scalar(sql, binds); }));
        return v;
    }
    static Recordset query(const QString &sql, const QVariantList &binds = {})
    {
        Recordset r;
        EXPECT_TRUE(DbRun([&](DbSession &s) { r = s.query(sql, binds); }));
        return r;
    }
    // A procedure with named parameters; false after a reported failure.
    static bool callNamed(const QString &proc, const QVector<DbParam> &params, ProcArgs *out = nullptr)
    {
        ProcArgs args(params);
        const bool ok = DbRun([&](DbSession &s) {
            DbTransaction tx(s);
            CallProcedure(s, proc, args);
            tx.commit();
        });
        if (out)
            *out = args;
        return ok;
    }
    void expectRaised(const QString &message)
    {
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n") + message);
        boxes.clear();
        ASSERT_TRUE(DbOpen());
    }
};
