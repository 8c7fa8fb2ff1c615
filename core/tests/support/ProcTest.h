#pragma once

#include "TestSupport.h"

#include <QStringList>

// A business catalog open on the shared connection, with the helpers the
// procedure tests of the subsystems share.
class OpenBusinessDbTest : public BusinessDbTest {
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
    static QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        QVariant v;
        EXPECT_TRUE(DbRun([&](DbSession &s) { v = s.scalar(sql, binds); }));
        return v;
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
    // The one box of a procedure's own message, which is then cleared.
    void expectRaised(const QString &message)
    {
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n") + message);
        boxes.clear();
    }
};

// A statement the schema must refuse.
struct RefusedRow {
    const char *name;
    const char *sql;
};

// Runs each statement on s and expects an integrity violation for every one.
template <class Rows> void ExpectIntegrityRefusals(DbSession &s, const Rows &cases)
{
    for (const RefusedRow &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            s.exec(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "accepted";
        } catch (const DbException &e) {
            EXPECT_EQ(e.error().number, DbErr::Integrity) << e.what();
        }
    }
}
