#include "Db.h"
#include "Directory.h"
#include "WindowTest.h"
#include "OwnPgServer.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

int sharedConnections()
{
    return int(QSqlDatabase::connectionNames().count(QStringLiteral("DbConnection")));
}

// One action: open (with the caller's retry), read one value, close.
QVariant action(const QString &sql)
{
    if (!DbOpen() && !DbOpen())
        return {};
    QVariant v;
    if (DbOpenRecordset(sql) && DbRecordset.RecordCount() > 0)
        v = DbRecordset.Value(0);
    DbClose();
    return v;
}

class KeptConnection : public BusinessDbTest {};

// The physical connection outlives the action, keeps its prepared statements,
// and a reported failure drops it so that the next action starts clean.
TEST_P(KeptConnection, ActionsShareOneConnectionUntilAFailure)
{
    ASSERT_TRUE(DbOpen());
    // A temporary table lives exactly as long as its connection.
    ASSERT_TRUE(DbExecute(QStringLiteral("CREATE TEMP TABLE Marker (N INTEGER)")));
    ASSERT_TRUE(DbExecute(QStringLiteral("INSERT INTO Marker (N) VALUES (?)"), {7}));
    DbClose();
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(sharedConnections(), 1);

    const quint64 prepared = DbPrepareCount();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(DbOpen());
        ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT N FROM Marker WHERE N = ?"), {7}));
        EXPECT_EQ(DbRecordset.RecordCount(), 1) << "action " << i;
        DbClose();
    }
    EXPECT_EQ(DbPrepareCount() - prepared, 1u) << "the statement is prepared once for all actions";

    // A statement error is reported once and drops the connection.
    ASSERT_TRUE(DbOpen());
    EXPECT_FALSE(DbOpenRecordset(QStringLiteral("SELECT NoSuchColumn FROM Marker")));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(sharedConnections(), 0);
    DbClose();
    boxes.clear();
    // The next action works on a fresh connection: the temporary table is gone.
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT count(*) FROM SchemaVersion")));
    EXPECT_GT(DbRecordset.Value(0).toInt(), 0);
    EXPECT_FALSE(DbOpenRecordset(QStringLiteral("SELECT N FROM Marker")));
    EXPECT_EQ(boxes.count(), 1u);
    boxes.clear();
    DbClose();
}

// The server plans a kept statement for each text it runs with: a generic
// plan, chosen after a few runs, would treat a rare text as a common one.
TEST_P(KeptConnection, AKeptStatementIsPlannedForEachText)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "plans of the server";
    const QString sql = QStringLiteral("SELECT count(*) FROM SchemaVersion WHERE CAST(Version AS VARCHAR(20)) LIKE ?");
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(DbOpen());
        ASSERT_TRUE(DbOpenRecordset(sql, {QStringLiteral("%%%1%").arg(i)}));
        DbClose();
    }
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT sum(custom_plans), sum(generic_plans) FROM "
                                               "pg_prepared_statements WHERE statement LIKE '%SchemaVersion%LIKE%'")));
    EXPECT_GE(DbRecordset.Value(0).toInt(), 12);
    EXPECT_EQ(DbRecordset.Value(1).toInt(), 0);
    DbClose();
}

// A kept statement that fails inside a transaction is let go once the
// transaction has ended (the server refuses all but its end before): the
// program prints no driver warning and the server keeps no statement of it.
TEST_P(KeptConnection, AStatementFailedInATransactionGoesQuietlyOnceItEnds)
{
    const QString insert = QStringLiteral("INSERT INTO Marker (N) VALUES (?)");
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbExecute(QStringLiteral("CREATE TEMP TABLE Marker (N INTEGER PRIMARY KEY)")));
    const QtWarningCatcher warnings;
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        DbTransaction t(s);
        s.exec(insert, {1});
        EXPECT_THROW(s.exec(insert, {1}), DbException);
    }));
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        DbTransaction t(s);
        s.exec(insert, {2});
        t.commit();
    }));
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT N FROM Marker")));
    EXPECT_EQ(DbRecordset.RecordCount(), 1);
    if (GetParam().driver == QLatin1String("QPSQL")) {
        ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE ?"),
                                    {QStringLiteral("%INSERT INTO Marker%")}));
        EXPECT_EQ(DbRecordset.Value(0).toInt(), 1) << "only the one prepared again";
    }
    DbClose();
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(warnings.caught().isEmpty()) << warnings.text();
}

// An open that connects afresh lets events run: an action they run (a
// window's activation queued meanwhile) opens the same catalog inside it.
// Both use the one connection that opens; none is made twice under one name.
TEST_P(KeptConnection, AnOpenRunWhileAnotherConnectsSharesItsConnection)
{
    ScratchDb other(GetParam(), QStringLiteral("other"));
    other.run([](DbSession &s) { s.exec(QStringLiteral("CREATE TABLE Other (N INTEGER)")); });
    ASSERT_TRUE(DbOpenTarget(other.target())); // kept, as the directory's is after a lookup
    DbClose();
    const QString sql = QStringLiteral("SELECT count(*) FROM SchemaVersion");
    const QtWarningCatcher warnings;
    const quint64 attempts = DbConnectAttempts();
    QVariant inner;
    QMetaObject::invokeMethod(qApp, [&] { inner = action(sql); }, Qt::QueuedConnection);
    ASSERT_TRUE(DbOpen());
    EXPECT_TRUE(inner.isValid()) << "the queued action ran while the open connected";
    EXPECT_TRUE(DbOpenRecordset(sql));
    DbClose();
    EXPECT_EQ(DbConnectAttempts() - attempts, 1u);
    EXPECT_EQ(sharedConnections(), 1);
    EXPECT_TRUE(warnings.caught().isEmpty()) << warnings.text();
}

// A statement the server cancels at its time-out (set short here, inside
// the procedure's transaction) ends with the slow-server box and that
// statement alone: its transaction rolls back, and the same connection
// serves the action's next procedure and the next action, the cancelled
// statement prepared again. Both kinds of procedure: a check that opens its
// own short transactions, and one run in the transaction the program opens.
TEST_P(KeptConnection, AStatementTheServerCancelledLeavesTheConnectionServing)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "the server's statement time-out";
    struct Case {
        const char *name;
        ProcRun run;
    };
    const Case cases[] = {{"sU_T_SlowCheck", ProcRun::OwnTransactions}, {"sU_T_SlowSave", ProcRun::Plain}};
    for (const Case &c : cases)
        RegisterProcedure(
            QString::fromLatin1(c.name),
            [](DbSession &s, ProcArgs &a) {
                DbTransaction tx(s);
                s.exec(QStringLiteral("INSERT INTO Marker (N) VALUES (?)"), {a.at(0)});
                s.exec(QStringLiteral("SET LOCAL statement_timeout = 100"));
                s.exec(QStringLiteral("SELECT pg_sleep(?)"), {a.at(1)});
                tx.commit();
                return Recordset({QStringLiteral("PID")}, {{s.scalar(QStringLiteral("SELECT pg_backend_pid()"))}});
            },
            c.run);
    const QString pid = QStringLiteral("SELECT pg_backend_pid()");
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbExecute(QStringLiteral("CREATE TEMP TABLE Marker (N INTEGER)")));
    DbClose();
    const qlonglong connection = action(pid).toLongLong();
    ASSERT_GT(connection, 0);
    const QtWarningCatcher warnings;
    int n = 0;
    QStringList saved;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        UserPressesAKey();
        ASSERT_TRUE(DbOpen());
        EXPECT_FALSE(DbOpenProc(name, {++n, 30}));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n") + DbText::ServerSlow);
        EXPECT_TRUE(DbIsOpen());
        ASSERT_TRUE(DbOpenProc(name, {++n, 0})) << "the action's next procedure";
        saved << QString::number(n);
        EXPECT_EQ(DbRecordset.Value(0).toLongLong(), connection);
        DbClose();
        boxes.clear();

        UserPressesAKey();
        const quint64 attempts = DbConnectAttempts();
        const QString marked = QStringLiteral("SELECT string_agg(CAST(N AS VARCHAR), ',' ORDER BY N) FROM Marker");
        EXPECT_EQ(action(marked).toString(), saved.join(u',')) << "the cancelled insert rolled back";
        EXPECT_EQ(action(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("2min"));
        EXPECT_EQ(action(pid).toLongLong(), connection);
        EXPECT_EQ(DbConnectAttempts(), attempts);
    }
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(warnings.caught().isEmpty()) << warnings.text();
}

// What the server says on the program's connections: its notices (an IF
// EXISTS that found nothing) stay out of the program's output on each
// connection it opens, the business catalog's, the directory's and a private
// one (the public address catalog's); its warnings still come.
TEST_P(KeptConnection, TheServersNoticesStayOutOfTheOutputItsWarningsCome)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "what the server says";
    ScratchDb directory(GetParam(), QStringLiteral("dir"));
    ScratchDb addresses(GetParam(), QStringLiteral("pub"));
    ws.writeInstallIni(QStringLiteral("Directory"), directory.target());
    const auto say = [](DbSession &s) {
        s.exec(QStringLiteral("DROP TABLE IF EXISTS NoSuchTable"));
        s.exec(QStringLiteral("ROLLBACK")); // no transaction: a warning
    };
    struct Connection {
        const char *name;
        std::function<bool()> run;
    };
    const Connection connections[] = {
        {"business", [&] { return DbOpen() && DbRun(say); }},
        {"directory", [&] { return OpenDirectoryDb() && DbRun(say); }},
        {"private", [&] {
             WithDbConnection(addresses.target(), say);
             return true;
         }},
    };
    for (const Connection &c : connections) {
        SCOPED_TRACE(c.name);
        QStringList printed;
        {
            const StderrCatcher output;
            EXPECT_TRUE(c.run());
            DbClose();
            printed = output.lines();
        }
        ASSERT_EQ(printed.size(), 1) << printed.join(u'\n').toStdString();
        EXPECT_TRUE(printed.front().startsWith(QLatin1String("WARNING:"))) << printed.front().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, KeptConnection, testing::ValuesIn(TestEngines()), EngineParamName);

// An embedded catalog replaced or made read-only between two actions is
// opened afresh, so the next action sees the new file or names the fault.
TEST(KeptSqliteConnection, ACatalogReplacedOrMadeReadOnlyIsOpenedAfresh)
{
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    ScratchDb first(TestEngine{"sqlite", QStringLiteral("QSQLITE")}, QStringLiteral("first"));
    ScratchDb second(TestEngine{"sqlite", QStringLiteral("QSQLITE")}, QStringLiteral("second"));
    first.run([](DbSession &s) { s.exec(QStringLiteral("CREATE TABLE Which (Name VARCHAR(10))")); });
    first.run([](DbSession &s) { s.exec(QStringLiteral("INSERT INTO Which VALUES ('first')")); });
    second.run([](DbSession &s) { s.exec(QStringLiteral("CREATE TABLE Which (Name VARCHAR(10))")); });
    second.run([](DbSession &s) { s.exec(QStringLiteral("INSERT INTO Which VALUES ('second')")); });
    first.useAsBusinessDb();
    EXPECT_EQ(action(QStringLiteral("SELECT Name FROM Which")).toString(), QStringLiteral("first"));

    // A restore puts another file in its place.
    const QString path = SqliteCatalogPath(first.target().catalog);
    const QString copy = path + QStringLiteral(".new");
    ASSERT_TRUE(QFile::copy(SqliteCatalogPath(second.target().catalog), copy));
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".old")));
    ASSERT_TRUE(QFile::rename(copy, path));
    EXPECT_EQ(action(QStringLiteral("SELECT Name FROM Which")).toString(), QStringLiteral("second"));

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    UserPressesAKey();
    EXPECT_FALSE(action(QStringLiteral("SELECT Name FROM Which")).isValid());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("읽기 전용"))) << boxes.last().text.toStdString();
    EXPECT_EQ(sharedConnections(), 0);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ResetDbState();
}

TEST(KeptPostgresConnection, AStoppedServerIsReportedOnceAndARestartedOneServesTheNextAction)
{
    if (qEnvironmentVariableIsEmpty("VELMORIX_TEST_PG_HOST"))
        GTEST_SKIP() << "no PostgreSQL test cluster";
    ResetDbState();
    MsgBoxRecorder boxes;
    OwnPgServer server;
    ASSERT_TRUE(server.running());
    SetDbDriver(QStringLiteral("QPSQL"));
    DbSettings.DbHost = server.target.host;
    DbSettings.DbPort = server.target.port;
    DbSettings.DbName = server.target.catalog;
    DbSettings.DbUser = server.target.user;
    const QString pid = QStringLiteral("SELECT pg_backend_pid()");
    // A statement prepared on the connection the server drops.
    const QString prepared = QStringLiteral("SELECT count(*) FROM pg_class WHERE relname <> ?");
    const auto preparedAction = [&] {
        if (!DbOpen() && !DbOpen())
            return false;
        const bool read = DbOpenRecordset(prepared, {QStringLiteral("x")});
        DbClose();
        return read;
    };
    const QtWarningCatcher warnings;

    ASSERT_TRUE(preparedAction());
    const QVariant firstPid = action(pid);
    ASSERT_TRUE(firstPid.isValid());
    EXPECT_EQ(action(pid), firstPid) << "one connection for both actions";
    const QString settings = QStringLiteral("SELECT current_setting('statement_timeout') || ' ' || current_setting("
                                            "'lock_timeout') || ' ' || current_setting('plan_cache_mode') || ' ' || "
                                            "current_setting('jit')");
    const QString connectedWith = action(settings).toString();
    EXPECT_TRUE(connectedWith.endsWith(QStringLiteral("force_custom_plan off"))) << qPrintable(connectedWith);

    // Restarted between two actions: the dead connection is replaced unseen.
    server.halt();
    server.resume();
    UserPressesAKey();
    ASSERT_TRUE(preparedAction());
    const QVariant secondPid = action(pid);
    ASSERT_TRUE(secondPid.isValid());
    EXPECT_NE(secondPid, firstPid);
    EXPECT_EQ(action(settings).toString(), connectedWith) << "connected again as at first";
    EXPECT_TRUE(preparedAction()) << "prepared again on the new connection";
    EXPECT_EQ(boxes.count(), 0u);

    // Stopped: one server box for the action, its retry included, and no
    // broken connection kept.
    server.halt();
    UserPressesAKey();
    EXPECT_FALSE(preparedAction());
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
    UserPressesAKey();
    EXPECT_FALSE(action(pid).isValid());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("★ 데이터베이스서버"))) << boxes.last().text.toStdString();
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(sharedConnections(), 0);
    EXPECT_FALSE(DbOpen()) << "same action: no second attempt";
    EXPECT_EQ(boxes.count(), 1u);

    // The next action after the server is back works again.
    server.resume();
    UserPressesAKey();
    EXPECT_TRUE(action(pid).isValid());
    EXPECT_TRUE(preparedAction());
    EXPECT_EQ(boxes.count(), 1u);
    // Neither the lost connections nor their statements print a word.
    EXPECT_TRUE(warnings.caught().isEmpty()) << warnings.text();
    ResetDbState();
}

// The business catalog on a server of the suite's own, restarted while an
// action runs.
class RestartedServer : public OnOwnPgServer<BusinessDbTest> {};

// A save's transaction the server's restart broke, at a statement or at its
// commit, ends with the server's box and not a word printed: the connection
// took the transaction with it. A restart before the transaction began is
// met by a new connection, and the save goes through.
TEST_P(RestartedServer, ATransactionItBrokeEndsWithTheBoxAndPrintsNothing)
{
    enum class Restart { BeforeBegin, BeforeStatement, BeforeCommit };
    struct Case {
        const char *name;
        Restart at;
        bool saved;
    };
    const Case cases[] = {
        {"before the transaction", Restart::BeforeBegin, true},
        {"before a statement", Restart::BeforeStatement, false},
        {"before the commit", Restart::BeforeCommit, false},
    };
    const QString insert = QStringLiteral("INSERT INTO Marker (N) VALUES (?)");
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbExecute(QStringLiteral("CREATE TABLE Marker (N INTEGER)")));
    DbClose();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        UserPressesAKey();
        ASSERT_TRUE(DbOpen());
        ASSERT_TRUE(DbExecute(insert, {0})) << "the connection is live before the restart";
        const auto restartAt = [&](Restart at) {
            if (c.at == at) {
                server->halt();
                server->resume();
            }
        };
        bool saved = false;
        QStringList warned;
        QStringList printed;
        {
            const QtWarningCatcher warnings;
            const StderrCatcher output;
            saved = DbRun([&](DbSession &s) {
                restartAt(Restart::BeforeBegin);
                DbTransaction tx(s);
                s.exec(insert, {n});
                restartAt(Restart::BeforeStatement);
                s.exec(insert, {n});
                restartAt(Restart::BeforeCommit);
                tx.commit();
            });
            DbClose();
            warned = warnings.caught();
            printed = output.lines();
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_TRUE(warned.isEmpty()) << warned.join(u'\n').toStdString();
        EXPECT_TRUE(printed.isEmpty()) << printed.join(u'\n').toStdString();
        if (c.saved) {
            EXPECT_EQ(boxes.count(), 0u);
        } else {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("★ 데이터베이스서버")))
                << boxes.last().text.toStdString();
        }
        boxes.clear();
        UserPressesAKey();
        EXPECT_EQ(action(QStringLiteral("SELECT count(*) FROM Marker WHERE N = %1").arg(n)).toInt(), c.saved ? 2 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Postgres, RestartedServer, testing::Values(TestEngine{"postgres", QStringLiteral("QPSQL")}),
                         EngineParamName);

} // namespace
