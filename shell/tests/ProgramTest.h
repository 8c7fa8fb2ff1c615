#pragma once

#include "CurrentUser.h"
#include "Db.h"
#include "FrmLogin.h"
#include "LoginSession.h"
#include "MDIForm1.h"
#include "Rights.h"
#include "Setup.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs fn on the program's connection, opened as the windows leave it closed.
inline bool OpenRun(const std::function<void(DbSession &)> &fn)
{
    return (DbIsOpen() || DbOpen()) && DbRun(fn);
}

// Every row of the tables a window could write, as text, sorted; without the
// change stamps when stamps is false.
inline QStringList BusinessRows(bool stamps = true)
{
    QStringList out;
    EXPECT_TRUE(OpenRun([&](DbSession &s) {
        for (const char *table :
             {"BasicCode", "CAR_MST", "CAR_MST_CNT", "Customer", "Company", "CustomerSub", "CompanySub", "DaysMonth",
              "AgentHead", "Agent", "Setup", "BasicPayCode", "CashCodeSub", "CMS_SETUP", "Admin", "AdminView", "TaxMst",
              "TaxSub", "TaxETaxIssue", "RentOrder", "OrderPayment", "Good_Sub", "WContract_MST", "WContract_MST_CNT",
              "WContract_Delay_CNT", "WContract_SUB", "Payment", "RContract_Report", "RContract_Log", "CashPayment",
              "KeyCounter"}) {
            const Recordset r = s.query(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
            for (const QVariantList &row : r.Rows()) {
                QStringList cells;
                for (int f = 0; f < r.FieldCount(); ++f)
                    if (stamps || !IsChangeStamp(r.FieldName(f)))
                        cells << r.FieldName(f) + QLatin1Char('=') + row[f].toString();
                out << QString::fromLatin1(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
    }));
    out.sort();
    return out;
}

// The rows of one list that are not in the other, each marked - or +.
inline QString RowsChanged(const QStringList &before, const QStringList &after)
{
    QStringList out;
    for (const QString &r : before)
        if (!after.contains(r))
            out << QStringLiteral("- ") + r;
    for (const QString &r : after)
        if (!before.contains(r))
            out << QStringLiteral("+ ") + r;
    return out.join(QLatin1Char('\n'));
}

// A business catalog on which users log in through the login window.
class LoginTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ClearCurrentUser();
        ClearUserRights();
        LoggedInFlag = 0;
        ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\nOWNREGNO=1234567890\n");
    }
    void TearDown() override
    {
        logOut();
        BusinessDbTest::TearDown();
    }

    // Logs in through the login window, as the user does.
    void logIn(const QString &loginId, const QString &password)
    {
        ASSERT_NE(session.logIn(loginId, password), nullptr) << loginId.toStdString();
        ASSERT_EQ(LoggedInFlag, -1) << loginId.toStdString();
        boxes.clear();
    }
    void logOut() { session.logOut(); }

    LoginSession session;
};
