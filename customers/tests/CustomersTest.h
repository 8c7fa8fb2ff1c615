#pragma once

#include "TestSupport.h"

#include <QStringList>

// A business catalog with every table, open on the shared connection, and
// two staff members.
class CustomersTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', '서울그룹', "
                            "'2024-01-01 00:00:00')"));
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, AgentID, RegDt) VALUES "
                            "('A000000001', '김관리', 'kim', 'x', NULL, '2024-01-01 00:00:00'), "
                            "('A000000002', '이그룹', 'lee', 'x', 'H00001', '2024-01-01 00:00:00')"));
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
    static Recordset call(const QString &proc, const QVariantList &args)
    {
        EXPECT_TRUE(DbOpenProc(proc, args)) << proc.toStdString();
        return DbRecordset;
    }
    static QStringList column(Recordset r, const QString &field)
    {
        QStringList out;
        for (r.MoveFirst(); !r.Eof(); r.MoveNext())
            out << r.Text(field);
        return out;
    }
    // A procedure's own message, shown once; the caller reopens.
    void expectRaised(const QString &message)
    {
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n") + message);
        boxes.clear();
        ASSERT_TRUE(DbOpen());
    }
};

inline const QVariant N;

inline QString u8(const char *s)
{
    return QString::fromUtf8(s);
}
