#pragma once

#include "ContractsTest.h"

// The contracts' catalog (a sales group with a branch office and a branch,
// a manager) and a second staff member, three customers and their
// contracts, the first two in the group's channels.
class PaymentsTest : public ContractsTest {
protected:
    void SetUp() override
    {
        ContractsTest::SetUp();
        if (HasFailure())
            return;
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, AgentID, UseType, RegDt) VALUES "
                            "('A000000002', '이담당', 'lee', 'x', 'H00001', '0', '2024-01-01 00:00:00')"));
        exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, HTELNO, EMAIL, REG_DATE) VALUES "
                            "('C000000000001', '김민준', '010-1111-2222', 'minjun@example.com', '2024-01-01 00:00:00'), "
                            "('C000000000002', '이서연', '010-3333-4444', NULL, '2024-01-01 00:00:00'), "
                            "('C000000000003', 'O''Neil 100%', '010-5555-6666', NULL, '2024-01-01 00:00:00')"));
        exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CUSTID, CAR_NO, TOTAL_AMT, cHeadID, "
                            "cAgentID1, cAgentID2, cAdminID, REG_DATE) VALUES "
                            "('W000000000001', '1', 'C000000000001', '12가 3456', 30000, 'H00001', 'G00001', 'G00002', "
                            "'A000000001', '2024-01-01 00:00:00'), "
                            "('W000000000002', '1', 'C000000000002', '45나 6789', 35000, 'H00001', 'G00001', NULL, "
                            "'A000000002', '2024-01-01 00:00:00'), "
                            "('W000000000003', '1', 'C000000000003', '90마 7788', 40000, NULL, NULL, NULL, NULL, "
                            "'2024-01-01 00:00:00')"));
    }

    // One payment through the seed procedure: status "1" paid, "0" in arrears.
    static void pay(const QString &contract, const QString &date, const char *status, const char *type,
                    const QVariant &method, qint64 amount, const QString &remark = {})
    {
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a(QVariantList{contract, date.left(7), date, QString::fromLatin1(status), QString::fromLatin1(type),
                                    method, amount, remark, QStringLiteral("A000000001")});
            CallProcedure(s, QStringLiteral("sI_Payment_Demo"), a);
        }));
    }
};
