#include "Db.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A second connection to the business catalog, as another workstation or an
// sqlite3 shell holds it; SQLite's waits none at all.
class OtherConnection {
public:
    explicit OtherConnection(const DbTarget &target)
        : m_name(QStringLiteral("Other-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(target.driver, m_name);
        if (target.driver == QLatin1String("QPSQL")) {
            db.setHostName(target.host);
            db.setPort(target.port.toInt());
            db.setDatabaseName(target.catalog);
            db.setUserName(target.user);
            db.setPassword(target.password);
        } else {
            db.setDatabaseName(SqliteCatalogPath(target.catalog));
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        }
        m_open = db.open();
    }
    ~OtherConnection()
    {
        m_query.reset();
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool open() const { return m_open; }
    bool exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        return q.exec(sql);
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }
    // A SELECT left open on its first row: its read lock stays.
    bool holdSelect(const QString &sql)
    {
        m_query.emplace(QSqlDatabase::database(m_name, false));
        return m_query->exec(sql) && m_query->next();
    }

private:
    static inline int s_count = 0;
    QString m_name;
    bool m_open = false;
    std::optional<QSqlQuery> m_query;
};

// Asked while a procedure runs: whether its connection is inside a
// transaction, as another connection sees it (SQLite: whether it holds the
// write lock; PostgreSQL: its session's state between two statements).
std::function<bool(DbSession &)> g_insideTransaction;
std::optional<bool> g_seenInside;

Recordset probe(DbSession &s, ProcArgs &)
{
    g_seenInside = g_insideTransaction(s);
    return s.query(QStringLiteral("SELECT N FROM ReadThing ORDER BY N"));
}

class ReadProcedures : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        static const bool registered = [] {
            RegisterProcedure(QStringLiteral("sR_ReadThing"), probe);
            RegisterProcedure(QStringLiteral("sGet_ReadThing"), probe);
            RegisterProcedure(QStringLiteral("sU_ReadThing"), probe);
            RegisterProcedure(QStringLiteral("sU_ReadThing_Check"), probe, ProcRun::OwnTransactions);
            return true;
        }();
        Q_UNUSED(registered)
        db->run([](DbSession &s) {
            s.exec(QStringLiteral("CREATE TABLE ReadThing (N INTEGER NOT NULL)"));
            s.exec(QStringLiteral("INSERT INTO ReadThing (N) VALUES (1)"));
        });
        other.emplace(db->target());
        ASSERT_TRUE(other->open());
        const bool pg = GetParam().driver == QLatin1String("QPSQL");
        g_insideTransaction = [this, pg](DbSession &s) {
            if (pg) {
                const QVariant pid = s.scalar(QStringLiteral("SELECT pg_backend_pid()"));
                return other->scalar(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = ?"), {pid})
                           .toString()
                       == QLatin1String("idle in transaction");
            }
            if (!other->exec(QStringLiteral("BEGIN IMMEDIATE")))
                return true; // the write lock is taken
            other->exec(QStringLiteral("ROLLBACK"));
            return false;
        };
        g_seenInside.reset();
    }
    void TearDown() override
    {
        other.reset();
        g_insideTransaction = nullptr;
        BusinessDbTest::TearDown();
    }
    std::optional<OtherConnection> other;
};

// Reads run as plain statements, writes in one transaction (but a check
// that keeps its own transactions), whichever way the program calls them.
TEST_P(ReadProcedures, OnlyWritesRunInATransaction)
{
    struct Case {
        const char *procedure;
        bool command; // through DbCommand, as the edit dialogs call
        bool inside;
    };
    const Case cases[] = {
        {"sR_ReadThing", false, false},
        {"sGet_ReadThing", true, false},
        {"sU_ReadThing", false, true},
        {"sU_ReadThing", true, true},
        {"sU_ReadThing_Check", false, false},
        {"sU_ReadThing_Check", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + (c.command ? " by command" : " by DbOpenProc"));
        g_seenInside.reset();
        ASSERT_TRUE(DbOpen());
        if (c.command) {
            DbCommand.CommandText = QString::fromLatin1(c.procedure);
            EXPECT_TRUE(DbCommand.Execute());
        } else {
            EXPECT_TRUE(DbOpenProc(QString::fromLatin1(c.procedure)));
        }
        EXPECT_EQ(DbRecordset.RecordCount(), 1);
        DbClose();
        ASSERT_TRUE(g_seenInside.has_value());
        EXPECT_EQ(*g_seenInside, c.inside);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReadProcedures, testing::ValuesIn(TestEngines()), EngineParamName);

class SqliteReads : public ReadProcedures {};

// A read answers while another connection of the same file holds a read
// (an open SELECT) or the write lock with a change not yet committed, in
// either journal mode; it sees only what was committed. A read that took the
// write lock would wait for the busy time-out and fail.
TEST_P(SqliteReads, AReadAnswersWhileAnotherConnectionReadsOrWrites)
{
    struct Case {
        const char *journal;
        bool writing;
    };
    for (const Case c : {Case{"DELETE", false}, Case{"DELETE", true}, Case{"WAL", false}, Case{"WAL", true}}) {
        SCOPED_TRACE(std::string(c.journal) + (c.writing ? " writer" : " reader"));
        DbCloseAll();
        ASSERT_EQ(other->scalar(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(c.journal))).toString(),
                  QString::fromLatin1(c.journal).toLower());
        ASSERT_TRUE(other->exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(other->holdSelect(QStringLiteral("SELECT N FROM ReadThing")));
        if (c.writing) {
            ASSERT_TRUE(other->exec(QStringLiteral("INSERT INTO ReadThing (N) VALUES (2)")));
        }
        g_insideTransaction = [](DbSession &) { return false; };
        ASSERT_TRUE(DbOpen());
        EXPECT_TRUE(DbOpenProc(QStringLiteral("sR_ReadThing")));
        EXPECT_EQ(DbRecordset.RecordCount(), 1);
        DbClose();
        other.reset();
        other.emplace(db->target());
        ASSERT_TRUE(other->open());
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteReads, testing::Values(TestEngine{"sqlite", QStringLiteral("QSQLITE")}),
                         EngineParamName);

} // namespace
