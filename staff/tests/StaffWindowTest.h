#pragma once

#include "TestSupport.h"

#include <QStringList>

// A business catalog with every subsystem's schema (codes, organisation,
// staff, shell) on one engine, open on the shared connection.
class StaffDbTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
    }
    void exec(const QString &sql, const QVariantList &binds = {}) const
    {
        db->run([&](DbSession &s) { s.exec(sql, binds); });
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const
    {
        QVariant v;
        db->run([&](DbSession &s) { v = s.scalar(sql, binds); });
        return v;
    }
    // A staff row as the tests need it; the password is no usable hash.
    void addStaff(const QString &id, const QString &name, const QString &approve, const QString &useType,
                  const QVariant &agentId, const QString &regDt = QStringLiteral("2024-04-10 09:00:00")) const
    {
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, Approve, UseType, AgentID, RegDt) "
                            "VALUES (?, ?, ?, 'x', ?, ?, ?, ?)"),
             {id, name, id.toLower(), approve, useType, agentId, regDt});
    }
    static Recordset call(const QString &proc, const QVariantList &args)
    {
        if (!DbIsOpen())
            DbOpen();
        EXPECT_TRUE(DbOpenProc(proc, args)) << proc.toStdString();
        return DbRecordset;
    }
    static QStringList column(Recordset r, int col)
    {
        QStringList out;
        for (r.MoveFirst(); !r.Eof(); r.MoveNext())
            out << r.Text(col);
        return out;
    }
};

inline QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}
