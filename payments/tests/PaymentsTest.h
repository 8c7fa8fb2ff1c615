#pragma once

#include "ContractsTest.h"
#include "CurrentUser.h"
#include "Rights.h"
#include "WindowRegistry.h"
#include "WindowTest.h"

#include <QTest>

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

    // The first contract complete enough for the contract dialog to save it.
    static void completeFirstContract()
    {
        exec(QStringLiteral("UPDATE WContract_MST SET CON_DATE = '2024-01-01', CON_S_DATE = '2024-01-10', "
                            "CON_E_DATE = '2025-01-09', CAR_TYPE_ID = (SELECT min(CAR_TYPE_ID) FROM CAR_MST), "
                            "WASH_OUT_TYPE = '02', OUT_1 = '1', OUT_4 = '1' WHERE CONTRACTID = 'W000000000001'"));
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

// The windows' tests: the master login, the first contract complete, the
// connection closed as the windows find it; every window unloaded after.
class PaymentWindowTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        if (HasFailure())
            return;
        ClearCurrentUser();
        ClearUserRights();
        completeFirstContract();
    }
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        ClearCurrentUser();
        BusinessDbTest::TearDown();
    }
    // Opens a window as the main window does; its first activation searches.
    template <class W> static W *open(const QString &name)
    {
        auto *w = dynamic_cast<W *>(ShowOrRaiseWindow(name));
        if (!w)
            return nullptr;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w) ? w : nullptr;
    }
};
