/*
 * Shared fixtures for the contract list procedure tests. The helpers format contract ids and build
 * filter argument lists, and ContractLists seeds customers, contracts and payments before each
 * test. Tests pass a filter list to listIds, which runs the count and page procedures on the same
 * arguments and returns the page's key column, then compare the result with ids built from
 * contract numbers. SetUp and TearDown both clear the current user.
 */
#pragma once

#include "../../record/tests/ContractsTest.h"
#include "ContractProcedures.h"
#include "ContractListArgs.h"
#include "ContractMstList.h"
#include "ListProcedures.h"

#include "CurrentUser.h"

#include <QDate>

#include <string>
#include <vector>

// Pads n to twelve digits after W, so cid(5) gives W000000000005; the seeded CONTRACTID values and
// the expected ids both come from here.
inline QString cid(int n)
{
    return QStringLiteral("W%1").arg(n, 12, 10, QLatin1Char('0'));
}

// The contract list's arguments, Null but the status.
inline QVariantList noFilter(const QVariant &status = QStringLiteral("C"))
{
    PositionalArgs<ContractListArg::Index> a;
    a[ContractListArg::Status] = status;
    return a.list();
}

// Twelve contracts of three customers, over, statuses, scopes, dates and
// cycles; payments on two of them.
class ContractLists : public ContractsTest {
protected:
    void SetUp() override
    {
        ContractsTest::SetUp();
        ClearCurrentUser();
        // Customer C000000003's name holds _ and % characters, and contract 5's REMARK3 holds %
        // and a quote.
        exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, HTELNO, EMAIL, REG_DATE) VALUES "
                            "('C000000001', '김민준', '010-1111-2222', 'kim@example.com', '2024-01-01 00:00:00'), "
                            "('C000000002', '이서연', '010-3333-4444', NULL, '2024-01-01 00:00:00'), "
                            "('C000000003', '박_지%훈', '010-5555-6666', NULL, '2024-01-01 00:00:00')"));
        // Character i-1 is contract i's CON_STATUS, one character per contract.
        const char *statuses = "111124003112";
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        for (int i = 1; i <= 12; ++i) {
            // Contract i is dated 2024-03-i and belongs to customer i % 3 + 1, so contract 1 goes
            // to C000000002, contract 2 to C000000003 and contract 3 to C000000001. Odd contracts
            // get wash type 01, only contracts 1–6 get a head id, only 1–3 get an agent id, and
            // only contract 12 is registered today.
            exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, CAR_NO, "
                                "TARGET_NO1, REMARK3, WASH_OUT_TYPE, cHeadID, cAgentID1, cAdminID, REG_DATE, REG_ADMIN) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {cid(i), QString(QLatin1Char(statuses[i - 1])), QStringLiteral("2024-03-%1").arg(i, 2, 10, QLatin1Char('0')),
                  QStringLiteral("C00000000%1").arg(i % 3 + 1), QStringLiteral("%1가 %2").arg(10 + i).arg(1000 + i),
                  QString::number(100 + i), i == 5 ? u8("50% 할인 'vip'") : QVariant(),
                  i % 2 ? u8("01") : u8("02"), i <= 6 ? u8("H00001") : QVariant(),
                  i <= 3 ? u8("G00001") : QVariant(), u8("A000000001"),
                  i == 12 ? today + QStringLiteral(" 09:00:00") : QStringLiteral("2024-03-01 10:00:00"),
                  u8("A000000001")});
        }
        // Contract 1 gets one paid and one unpaid row and contract 2 one paid row; no other
        // contract has payments.
        exec(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_DATE, PAID_STATUS, PAID_AMT) "
                            "VALUES (?, 1, '2024-03', '2024-03-10', '1', 30000), (?, 2, '2024-04', NULL, '0', 30000), "
                            "(?, 1, '2024-03', '2024-03-12', '1', 25000)"),
             {cid(1), cid(1), cid(2)});
    }
    void TearDown() override
    {
        ClearCurrentUser();
        ContractsTest::TearDown();
    }

    // Runs the named procedure in a database session; if DbRun fails, the test is marked failed
    // and an empty Recordset is returned.
    static Recordset proc(const QString &name, const QVariantList &args)
    {
        Recordset r;
        EXPECT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a(args);
            r = CallProcedure(s, name, a);
        }));
        return r;
    }
    // Every row the page procedure returns for args, and checks TCnt against it.
    static std::vector<std::string> listIds(const QVariantList &args)
    {
        // The count procedure takes the bare filter args, and its TCnt must equal the number of
        // rows the page call returns.
        const Recordset count = proc(QStringLiteral("sGet_WContract_MST_CTE"), args);
        QVariantList all = args;
        // The page procedure takes the same filter args followed by these two trailing values.
        all << 1 << 100000;
        const Recordset page = proc(QStringLiteral("sR_WContract_MST_CTE"), all);
        EXPECT_EQ(count.Value(QStringLiteral("TCnt")).toLongLong(), page.RecordCount());
        std::vector<std::string> ids;
        for (const QVariantList &row : page.Rows())
            ids.push_back(cell(row, ContractMstList::Col::Key).toString().toStdString());
        return ids;
    }
};

// Keeps the given order, so an equality check against listIds also checks row order.
inline std::vector<std::string> ids(std::initializer_list<int> numbers)
{
    std::vector<std::string> out;
    for (int n : numbers)
        out.push_back(cid(n).toStdString());
    return out;
}
