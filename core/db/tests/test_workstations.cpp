#include "DbSchema.h"
#include "WindowTest.h"
#include "OwnPgServer.h"
#include "TestSupport.h"
#include "Workstations.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Workstations opening one new, empty business catalog at the same moment.
class SchemaInstallAtOnce : public testing::TestWithParam<TestEngine> {};

TEST_P(SchemaInstallAtOnce, OneInstallsTheOthersWaitAndFindItInstalled)
{
    constexpr int kRounds = 3;
    TestWorkstation ws;
    for (int round = 0; round < kRounds; ++round) {
        ScratchDb db(GetParam(), QStringLiteral("fresh"));
        // An embedded file that holds no table at all is refused as empty
        // by every open but the business catalog's own.
        db.run([](DbSession &s) { s.exec(QStringLiteral("CREATE TABLE Placeholder (ID INTEGER)")); });
        const QStringList failures = Workstations::run(db.target(), 4, [](Workstations::Context &w) {
            w.sync();
            InstallSchema(w.session);
        });
        EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
        db.run([](DbSession &s) {
            EXPECT_EQ(InstalledSchemaVersion(s, QStringLiteral("core")), 2);
            EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM SchemaVersion WHERE Component = 'core'")).toInt(), 1);
            // The seeds went in once.
            EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM AdminModule WHERE ModuleCd = 'Z0002'")).toInt(), 1);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaInstallAtOnce, testing::ValuesIn(TestEngines()), EngineParamName);

// Another workstation installing or upgrading the business catalog holds the
// installer's lock on the server (its advisory lock).
class InstallUnderWay : public BusinessDbTest {
protected:
    void SetUp() override
    {
        if (GetParam().driver != QLatin1String("QPSQL"))
            GTEST_SKIP() << "the embedded engine installs in its write transaction";
        BusinessDbTest::SetUp();
        // A wait that ended at the lock time-out would fail with the busy box.
        m_lockTimeout = DbLockTimeout();
        SetDbLockTimeout(1);
        DbCloseAll();
    }
    void TearDown() override
    {
        if (GetParam().driver != QLatin1String("QPSQL"))
            return;
        SetDbLockTimeout(m_lockTimeout);
        BusinessDbTest::TearDown();
    }
    static QString lockSql(const char *function)
    {
        return QStringLiteral("SELECT %1(%2)").arg(QString::fromLatin1(function)).arg(0x56454C4D4F524958);
    }

private:
    int m_lockTimeout = 0;
};

TEST_P(InstallUnderWay, AnUpToDateCatalogOpensWithoutWaiting)
{
    db->run([](DbSession &s) { s.exec(lockSql("pg_advisory_lock")); });
    EXPECT_TRUE(DbOpen());
    DbClose();
    db->run([](DbSession &s) { s.exec(lockSql("pg_advisory_unlock")); });
}

TEST_P(InstallUnderWay, AnOpenWithAStepDueWaitsForTheOtherInstallToEnd)
{
    RegisterSchema(1000, QStringLiteral("probe"), "-- version 1\nCREATE TABLE InstallProbe (ID INTEGER);\n");
    std::mutex m;
    std::condition_variable cv;
    bool locked = false;
    QString failure;
    std::thread other([&] {
        try {
            WithDbConnection(db->target(), [&](DbSession &s) {
                s.exec(lockSql("pg_advisory_lock"));
                {
                    const std::lock_guard<std::mutex> l(m);
                    locked = true;
                }
                cv.notify_one();
                // Longer than the lock time-out.
                std::this_thread::sleep_for(std::chrono::seconds(3));
                InstallSchema(s);
                s.exec(lockSql("pg_advisory_unlock"));
            });
        } catch (const DbException &e) {
            const std::lock_guard<std::mutex> l(m);
            failure = e.error().description;
            locked = true;
        }
        cv.notify_one();
    });
    {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return locked; });
    }
    EXPECT_TRUE(DbOpen());
    DbClose();
    other.join();
    UnregisterSchema(QStringLiteral("probe"));
    const std::lock_guard<std::mutex> l(m);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    db->run([](DbSession &s) { EXPECT_EQ(InstalledSchemaVersion(s, QStringLiteral("probe")), 1); });
}

INSTANTIATE_TEST_SUITE_P(Engines, InstallUnderWay, testing::ValuesIn(TestEngines()), EngineParamName);

// A wait with no bound is ended by a thaw this late; a bounded one, however
// loaded the machine, ends long before kHangMs.
constexpr auto kRescue = std::chrono::seconds(60);
constexpr qint64 kHangMs = 45000;

// The business catalog on a server of the suite's own, whose processes the
// test stops where they stand while the program is connected.
class FrozenServer : public OnOwnPgServer<BusinessDbTest> {};

TEST_P(FrozenServer, AStatementWaitsABoundedTimeThenOneBoxAndTheNextActionReconnects)
{
    constexpr int kConnectTimeout = 2;
    SetDbConnectTimeout(kConnectTimeout);
    const QString sql = QStringLiteral("SELECT count(*) FROM Admin");
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenRecordset(sql));

    server->freeze();
    // A wait with no end would hang the test: the thaw ends it, too late.
    std::mutex m;
    std::condition_variable answered;
    bool done = false;
    std::thread rescue([&] {
        std::unique_lock lock(m);
        if (!answered.wait_for(lock, kRescue, [&] { return done; }))
            server->thaw();
    });
    QElapsedTimer clock;
    clock.start();
    const bool read = DbOpenRecordset(sql);
    const qint64 waited = clock.elapsed();
    {
        const std::lock_guard lock(m);
        done = true;
    }
    answered.notify_one();
    rescue.join();

    EXPECT_FALSE(read);
    EXPECT_LT(waited, kHangMs) << "the wait for the frozen server has no bound";
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("★ 데이터베이스서버"))) << boxes.last().text.toStdString();
    EXPECT_FALSE(DbIsOpen()) << "the connection is dropped";
    // The same action's retry tries no connection and shows no second box.
    const quint64 attempts = DbConnectAttempts();
    EXPECT_FALSE(DbOpen());
    EXPECT_EQ(DbConnectAttempts(), attempts);
    EXPECT_EQ(boxes.count(), 1u);
    boxes.clear();

    server->thaw();
    UserPressesAKey();
    ASSERT_TRUE(DbOpen());
    EXPECT_TRUE(DbOpenRecordset(sql));
    DbClose();
    SetDbConnectTimeout(10);
}

// An export's text read from a server that stops answering while it hands
// rows over: the read ends within the bound with one box, and the next action
// reads again once the server is back.
TEST_P(FrozenServer, ATextReadWaitsABoundedTimeThenOneBox)
{
    constexpr int kConnectTimeout = 2;
    SetDbConnectTimeout(kConnectTimeout);
    const QString sql = QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?) SELECT I, 'x' FROM N");
    ASSERT_TRUE(DbOpen());
    std::mutex m;
    std::condition_variable answered;
    bool done = false;
    std::thread rescue;
    int rows = 0;
    QElapsedTimer clock;
    const bool read = DbRun([&](DbSession &s) {
        s.forEachText(sql, {qlonglong(2000000)}, [&](DbTextRow) {
            if (++rows == 1) {
                server->freeze();
                rescue = std::thread([&] {
                    std::unique_lock lock(m);
                    if (!answered.wait_for(lock, kRescue, [&] { return done; }))
                        server->thaw();
                });
            }
            // The rows already sent still come; the wait is from the last.
            clock.start();
            return true;
        });
    });
    const qint64 waited = clock.elapsed();
    {
        const std::lock_guard lock(m);
        done = true;
    }
    answered.notify_one();
    if (rescue.joinable())
        rescue.join();

    EXPECT_FALSE(read);
    EXPECT_LT(rows, 2000000);
    EXPECT_LT(waited, kHangMs) << "the wait for the frozen server has no bound";
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("★ 데이터베이스서버"))) << boxes.last().text.toStdString();
    boxes.clear();

    server->thaw();
    UserPressesAKey();
    ASSERT_TRUE(DbOpen());
    int again = 0;
    EXPECT_TRUE(DbRun([&](DbSession &s) {
        s.forEachText(sql, {qlonglong(3)}, [&](DbTextRow) { return ++again > 0; });
    }));
    EXPECT_EQ(again, 3);
    DbClose();
    SetDbConnectTimeout(10);
}

INSTANTIATE_TEST_SUITE_P(Postgres, FrozenServer, testing::Values(TestEngine{"postgres", QStringLiteral("QPSQL")}),
                         EngineParamName);

} // namespace
