#pragma once

#include "TestSupport.h"

#include <QStringList>

// A business catalog with the code tables, open on the shared connection.
class CodesTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
    }

    static void exec(const QString &sql, const QVariantList &binds = {})
    {
        ASSERT_TRUE(DbRun([&](DbSession &s) { s.exec(sql, binds); }));
    }
    static Recordset rows(const QString &sql, const QVariantList &binds = {})
    {
        Recordset r;
        EXPECT_TRUE(DbRun([&](DbSession &s) { r = s.query(sql, binds); }));
        return r;
    }
    // A procedure called with positional arguments, as the windows call it.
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
    static void addStaff(const QString &id, const QString &name, const QVariant &agentId = {},
                         const QString &useType = QStringLiteral("0"))
    {
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, UseType, AgentID, RegDt) "
                            "VALUES (?, ?, ?, 'x', ?, ?, '2024-01-01 00:00:00')"),
             {id, name, id.toLower(), useType, agentId});
    }
    // The box of a procedure's own message, which the caller then clears.
    void expectRaised(const QString &message)
    {
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n") + message);
        boxes.clear();
    }
};

// Null for the arguments that a window sends as the word Null.
inline const QVariant N;

inline QStringList Codes(std::initializer_list<const char *> codes)
{
    QStringList out;
    for (const char *c : codes)
        out << QString::fromUtf8(c);
    return out;
}
