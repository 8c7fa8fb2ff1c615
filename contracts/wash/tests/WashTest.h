/*
 * Test fixture for the wash list and save procedures. SetUp seeds one sales group, three staff,
 * two customers and two wash contracts on top of the base business catalog. Static helpers run SQL
 * or stored procedures through the shared connection. Every helper goes through onDb, which opens
 * the connection, runs one callback and closes it again, so a helper can run before or after a
 * window under test has used the connection. save builds the nine procedure parameters, calls the
 * procedure in a transaction and reads the two outputs back, and addWash wraps it for inserts.
 * noFilter, count, page and keys build the list arguments, call the count and page procedures, and
 * turn grid rows into contract/seq keys.
 */
#pragma once

#include "../../record/tests/ContractsTest.h"
#include "WashArgs.h"
#include "frmContract_Setp3.h"

#include <QDate>
#include <QStringList>

#include <functional>

inline const QString kC1 = QStringLiteral("W000000000001"); // running, 김민준, 서울, group H00001
inline const QString kC2 = QStringLiteral("W000000000002"); // cancelled, 이서연, 부산, head office
inline const QString kManager = QStringLiteral("A000000001"); // 김관리, at work
inline const QString kRetired = QStringLiteral("A000000002"); // 박퇴사, left
inline const QString kWasher = QStringLiteral("A000000010");  // 이세차, at work

// A business catalog open on the shared connection with two contracts of
// two customers, staff at work and one who left.
class WashTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because every insert below needs its catalog and connection.
        BusinessDbTest::SetUp();
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', '서울그룹', "
                            "'2024-01-01 00:00:00')"));
        // The second admin has UseType '1', which the constants above mark as left; the other two
        // have '0'.
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, AgentID, UseType, RegDt) VALUES "
                            "('A000000001', '김관리', 'kim', 'x', 'H00001', '0', '2024-01-01 00:00:00'), "
                            "('A000000002', '박퇴사', 'park', 'x', 'H00001', '1', '2024-01-01 00:00:00'), "
                            "('A000000010', '이세차', 'lee', 'x', 'H00001', '0', '2024-01-01 00:00:00')"));
        // The first customer's name holds a literal %, which the hostile search tests use to check
        // that % and _ match only themselves; the second customer has a NULL email.
        exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, HTELNO, EMAIL, REG_DATE) VALUES "
                            "('C000000000001', '김민준 50%', '010-1111-2222', 'kim@example.com', "
                            "'2024-01-01 00:00:00'), "
                            "('C000000000002', '이서연', '010-3333-4444', NULL, '2024-01-01 00:00:00')"));
        // Only the first contract carries an apartment (B88001), car type, group, manager and
        // remark; the second has NULL in all of these, so a filter on any of them leaves it out.
        exec(QStringLiteral(
            "INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CUSTID, TARGET_SIDO, TARGET_GUGUN, TARGET_DONG, "
            "TARGET_NM, TARGET_NO1, TARGET_NO2, CAR_TYPE_ID, CAR_NO, cHeadID, cAdminID, REMARK1, OUT_1, OUT_4, "
            "REG_DATE) VALUES "
            "('W000000000001', '1', 'C000000000001', '서울특별시', '강남구', '대치동', 'B88001', '101', '1203', "
            "'00007', '12가 3456', 'H00001', 'A000000001', '지하 2층', '1', '1', '2024-01-01 00:00:00'), "
            "('W000000000002', '3', 'C000000000002', '부산광역시', '해운대구', '우동', NULL, '23', '502', NULL, "
            "'45나 6789', NULL, NULL, NULL, '0', '0', '2024-01-01 00:00:00')"));
    }

    // Runs fn on the shared connection, opened for the call (windows under
    // test open and close it themselves).
    static bool onDb(const std::function<void(DbSession &)> &fn)
    {
        // When the open fails, fn never runs and the caller gets false to assert on.
        if (!DbOpen())
            return false;
        const bool ok = DbRun(fn);
        // The connection is closed whatever DbRun returned, so the next helper or window opens it
        // afresh.
        DbClose();
        return ok;
    }
    static void exec(const QString &sql, const QVariantList &binds = {})
    {
        // A failed ASSERT here returns only from exec; the calling test goes on, marked failed.
        ASSERT_TRUE(onDb([&](DbSession &s) { s.exec(sql, binds); }));
    }
    static QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        QVariant v;
        // If the session fails, v stays an invalid QVariant.
        EXPECT_TRUE(onDb([&](DbSession &s) { v = s.scalar(sql, binds); }));
        return v;
    }
    static Recordset query(const QString &sql, const QVariantList &binds = {})
    {
        Recordset r;
        EXPECT_TRUE(onDb([&](DbSession &s) { r = s.query(sql, binds); }));
        return r;
    }

    // ran tells whether the session opened and ran; runflag and retVal are the procedure's two
    // output parameters; seq stays 0 unless a row with WASH_SEQ comes back.
    struct SaveResult {
        bool ran = false;
        QString runflag;
        QString retVal;
        int seq = 0;
    };
    // One of the two saves with its nine parameters as the dialog sends them.
    static SaveResult save(const QString &proc, const QVariant &contract, int seq, const QVariant &date,
                           const QVariant &status, const QVariant &type, const QVariant &remark = {},
                           const QVariant &admin = kManager)
    {
        // Builds one input parameter; the integer takes size 0.
        const auto in = [](const char *name, DbType type, int size, const QVariant &value) {
            return DbParam{QString::fromLatin1(name), type, ParamDir::Input, size, value};
        };
        // The seven inputs come first, followed by the two outputs: @runflag (one character) and
        // @retVal (up to 200).
        ProcArgs a(QVector<DbParam>{
            in("@ContractID", DbType::Char, 13, contract), in("@WASH_SEQ", DbType::Integer, 0, seq),
            in("@WASH_DATE", DbType::Char, 10, date), in("@WASH_STATUS", DbType::Char, 1, status),
            in("@WASH_TYPE", DbType::Char, 1, type), in("@REMARK", DbType::VarChar, 250, remark),
            in("@REG_ADMIN", DbType::Char, 10, admin),
            DbParam{QStringLiteral("@runflag"), DbType::VarChar, ParamDir::Output, 1, {}},
            DbParam{QStringLiteral("@retVal"), DbType::VarChar, ParamDir::Output, 200, {}}});
        SaveResult r;
        r.ran = onDb([&](DbSession &s) {
            // The procedure and the read of its row share one transaction, which is committed
            // after the row has been read.
            DbTransaction tx(s);
            const Recordset rows = CallProcedure(s, proc, a);
            // seq is only read when the procedure returns a row and that row has a WASH_SEQ field.
            if (rows.RecordCount() > 0 && rows.HasField(QStringLiteral("WASH_SEQ")))
                r.seq = rows.Value(QStringLiteral("WASH_SEQ")).toInt();
            tx.commit();
        });
        // The outputs are read from a after the session has closed, because CallProcedure fills
        // them in a.
        r.runflag = a.text(QStringLiteral("@runflag"));
        r.retVal = a.text(QStringLiteral("@retVal"));
        return r;
    }
    static int addWash(const QString &contract, const QDate &date, const char *status, const char *type,
                       const QVariant &remark = {}, const QVariant &admin = kManager)
    {
        // Sequence 0 means insert. The date goes as ISO text, so 2026-12-16 becomes "2026-12-16",
        // which fits the Char 10 parameter.
        const SaveResult r = save(QStringLiteral("sI_WContract_WASH"), contract, 0, date.toString(Qt::ISODate),
                                  QString::fromLatin1(status), QString::fromLatin1(type), remark, admin);
        // retVal is shown as the failure message, and seq is returned either way (0 if none came
        // back).
        EXPECT_EQ(r.runflag, QStringLiteral("T")) << r.retVal.toStdString();
        return r.seq;
    }

    // The 29 arguments, all Null.
    static QVariantList noFilter()
    {
        QVariantList a;
        // One invalid QVariant for each of WashArg::Count positions.
        for (int i = 0; i < WashArg::Count; ++i)
            a << QVariant();
        return a;
    }
    static Recordset call(const QString &proc, const QVariantList &args)
    {
        Recordset r;
        EXPECT_TRUE(onDb([&](DbSession &s) {
            ProcArgs a(args);
            r = CallProcedure(s, proc, a);
        }));
        return r;
    }
    static Recordset count(const QVariantList &args) { return call(QStringLiteral("sGet_WContract_SUB_CTE"), args); }
    static Recordset page(QVariantList args, qint64 first, qint64 last, const QVariantList &seek = {})
    {
        // A QVariantList streamed into a QVariantList appends its elements, so the arguments
        // become the filters, then first and last, then each seek value.
        args << first << last << seek;
        return call(QStringLiteral("sR_WContract_SUB_CTE"), args);
    }
    // "contract/seq" of each page row.
    static QStringList keys(const Recordset &rows)
    {
        QStringList out;
        // A row of W000000000001 with sequence 3 yields "W000000000001/3".
        for (const QVariantList &row : rows.Rows())
            out << cell(row, frmContract_Setp3::Col::Contract).toString() + QLatin1Char('/')
                       + cell(row, frmContract_Setp3::Col::Seq).toString();
        return out;
    }
};
