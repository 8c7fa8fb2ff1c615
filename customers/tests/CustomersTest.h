#pragma once

#include "ProcTest.h"
#include "TestSupport.h"

#include <QStringList>

// A business catalog with every table, open on the shared connection, and
// two staff members.
class CustomersTest : public OpenBusinessDbTest {
protected:
    void SetUp() override
    {
        OpenBusinessDbTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', '서울그룹', "
                            "'2024-01-01 00:00:00')"));
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, AgentID, RegDt) VALUES "
                            "('A000000001', '김관리', 'kim', 'x', NULL, '2024-01-01 00:00:00'), "
                            "('A000000002', '이그룹', 'lee', 'x', 'H00001', '2024-01-01 00:00:00')"));
    }

    // A procedure's own message, shown once; the caller reopens.
    void expectRaised(const QString &message)
    {
        OpenBusinessDbTest::expectRaised(message);
        ASSERT_TRUE(DbOpen());
    }
};


