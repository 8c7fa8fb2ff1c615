#include "DbInternal.h"
#include "DbNativeApi.h"
#include "DbServerWatch.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace DbInternal;

namespace DbInternal {
// Per thread: a connection is used only by the thread that made it.
QHash<QString, int> &transactionDepth()
{
    static thread_local QHash<QString, int> d;
    return d;
}

// A failure of a statement on db: an embedded catalog's file faults name the file.
DbException sqlFailure(const QSqlDatabase &db, const QSqlError &error, const QString &source)
{
    const bool embedded = db.driverName() == QLatin1String("QSQLITE");
    return DbException(MapSqlError(error, source, false, embedded ? db.databaseName() : QString()));
}
} // namespace DbInternal

namespace {
// Prepared statements per connection, so that loops and repeated calls
// prepare each statement once. An entry is valid only for the driver that
// prepared it (a name reused by a new connection gets new statements).
struct StatementCache {
    // Shared: the runner of a statement keeps it alive while row callbacks
    // run other statements, which may grow or clear the cache.
    QHash<QString, std::shared_ptr<QSqlQuery>> statements;
};
constexpr int kMaxCachedStatements = 200;
std::atomic<quint64> g_prepareCount{0};

// Per thread: a connection is used only by the thread that opened it.
QHash<QString, StatementCache> &statementCaches()
{
    thread_local QHash<QString, StatementCache> c;
    return c;
}

// Statements let go while their connection cannot free them: lost (the
// driver can only complain, and a connection made again on the same driver
// does not know them) or inside a failed transaction (the server refuses all
// but its end). They wait here, those of a failed transaction till it ends,
// those of a lost connection till their driver is removed; then they go
// without a word. At most one cache full per loss of the connection.
struct WaitingStatement {
    QString connection;
    std::shared_ptr<QSqlQuery> statement;
    bool lost;
};

std::vector<WaitingStatement> &waitingStatements()
{
    thread_local std::vector<WaitingStatement> s;
    return s;
}

// Whether db's transaction has failed: a statement of it failed (the server
// then refuses all but its end), or libpq has read the server say so.
bool inFailedTransaction(const QSqlDatabase &db, bool statementFailed)
{
    const PqApi *api = pq();
    PGconn *conn = serverHandle(db);
    if (!api || !conn)
        return false;
    return (statementFailed && transactionDepth().value(db.connectionName()) > 0)
           || api->PQtransactionStatus(conn) == PQTRANS_INERROR;
}

// Lets a statement of db go now, or once its connection can free it;
// failed: the statement has just failed.
void letGo(QSqlDatabase &db, std::shared_ptr<QSqlQuery> statement, bool failed)
{
    if (serverConnectionLost(db))
        waitingStatements().push_back({db.connectionName(), std::move(statement), true});
    else if (inFailedTransaction(db, failed))
        waitingStatements().push_back({db.connectionName(), std::move(statement), false});
}

// Those waiting for db's transaction to end, now that it has ended.
void releaseAfterTransaction(QSqlDatabase &db)
{
    if (waitingStatements().empty())
        return;
    const bool lost = serverConnectionLost(db);
    std::erase_if(waitingStatements(), [&](WaitingStatement &w) {
        if (w.connection != db.connectionName() || w.lost)
            return !w.statement->driver();
        w.lost = lost;
        return !lost;
    });
}

// The cached statement of sql on db, prepared on first use; null while it
// is still running (a row callback that runs the same statement).
std::shared_ptr<QSqlQuery> preparedQuery(QSqlDatabase &db, const QString &sql)
{
    StatementCache &cache = statementCaches()[db.connectionName()];
    auto it = cache.statements.find(sql);
    if (it != cache.statements.end() && (*it)->driver() == db.driver())
        return (*it)->isActive() ? nullptr : *it;
    if (it == cache.statements.end() && cache.statements.size() >= kMaxCachedStatements) {
        for (const std::shared_ptr<QSqlQuery> &old : std::as_const(cache.statements))
            letGo(db, old, false);
        cache.statements.clear();
    }
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    ++g_prepareCount;
    if (!q->prepare(sql))
        throw sqlFailure(db, q->lastError(), sql);
    cache.statements.insert(sql, q);
    return q;
}

std::function<void(const QString &, const QVariantList &)> &statementObserver()
{
    static std::function<void(const QString &, const QVariantList &)> observer;
    return observer;
}

void observe(const QString &sql, const QVariantList &binds)
{
    if (statementObserver())
        statementObserver()(sql, binds);
}

// A statement that failed is prepared afresh next time.
void forgetStatement(QSqlDatabase &db, const QString &sql, const std::shared_ptr<QSqlQuery> &failed)
{
    letGo(db, failed, true);
    const auto it = statementCaches().find(db.connectionName());
    if (it != statementCaches().end() && it->statements.value(sql) == failed)
        it->statements.remove(sql);
}

// Runs sql and hands the executed query to use; the statement is reset
// afterwards so that it holds no lock while it waits in the cache.
template <class Use> auto runQueryUnwatched(QSqlDatabase &db, const QString &sql, const QVariantList &binds, Use use)
{
    refuseInsideServerTextRead(db, sql);
    observe(sql, binds);
    const DriverRead reading;
    // PostgreSQL cannot prepare utility statements (DDL, SET).
    if (binds.isEmpty()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throw sqlFailure(db, q.lastError(), sql);
        return use(q);
    }
    std::shared_ptr<QSqlQuery> held = preparedQuery(db, sql);
    if (!held) {
        held = std::make_shared<QSqlQuery>(db);
        held->setForwardOnly(true);
        ++g_prepareCount;
        if (!held->prepare(sql))
            throw sqlFailure(db, held->lastError(), sql);
    }
    QSqlQuery &q = *held;
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        q.bindValue(i, v.typeId() == QMetaType::QString ? QVariant(DbCleanText(v.toString())) : v);
    }
    if (!q.exec()) {
        const DbException err = sqlFailure(db, q.lastError(), sql);
        forgetStatement(db, sql, held);
        throw err;
    }
    struct Finish {
        QSqlQuery &q;
        ~Finish() { q.finish(); }
    } finish{q};
    return use(q);
}

// Runs body(wait, used) with the server's silence bounded. body sets used
// once rows reached its caller: a statement that failed before that on a
// lost connection is tried once more on a new one.
template <class Body> auto runWatched(QSqlDatabase &db, const QString &sql, Body body)
{
    for (bool retried = false;; retried = true) {
        ServerWait wait(db);
        bool used = false; // rows reached the caller: never read twice
        try {
            return body(wait, used);
        } catch (const DbException &) {
            if (!retryOnNewConnection(db, sql, wait.end(), !retried && !used))
                throw;
        }
    }
}

// runQueryUnwatched, watched; use gets the wait so that a row loop can say
// each row was answered.
template <class Use> auto runQuery(QSqlDatabase &db, const QString &sql, const QVariantList &binds, Use use)
{
    return runWatched(db, sql, [&](ServerWait &wait, bool &used) {
        return runQueryUnwatched(db, sql, binds, [&](QSqlQuery &q) {
            used = true;
            return use(q, wait);
        });
    });
}

Recordset readAll(const QSqlDatabase &db, QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    QStringList fields;
    fields.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        fields << rec.fieldName(i);
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << (q.isNull(i) ? QVariant() : q.value(i));
        rows.push_back(std::move(row));
    }
    if (q.lastError().isValid())
        throw sqlFailure(db, q.lastError(), q.lastQuery());
    return Recordset(std::move(fields), std::move(rows));
}
} // namespace

Dialect::Dialect(const QString &driverName)
    : m_postgres(driverName.startsWith(QLatin1String("QPSQL")))
{
}

QString Dialect::tableExistsSql() const
{
    return m_postgres ? QStringLiteral("SELECT to_regclass(?) IS NOT NULL")
                      : QStringLiteral("SELECT count(*) > 0 FROM sqlite_master WHERE type = 'table' AND "
                                       "lower(name) = lower(?)");
}

QString Dialect::likeClause(const QString &column) const
{
    return QStringLiteral("%1 %2 ? ESCAPE '\\'").arg(column, like());
}

QString Dialect::nowText() const
{
    return m_postgres ? QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")
                      : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
}

QString Dialect::schemaText(QString sql) const
{
    sql.replace(QLatin1String("{AUTOID}"),
                m_postgres ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                           : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
    sql.replace(QLatin1String("{BLOB}"), m_postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"));
    return sql;
}

QString Dialect::forUpdate() const
{
    return m_postgres ? QStringLiteral(" FOR UPDATE") : QString();
}

QString Dialect::forKeyShare() const
{
    return m_postgres ? QStringLiteral(" FOR KEY SHARE") : QString();
}

QString Dialect::forNoKeyUpdate() const
{
    return m_postgres ? QStringLiteral(" FOR NO KEY UPDATE") : QString();
}

QString Dialect::forShare() const
{
    return m_postgres ? QStringLiteral(" FOR SHARE") : QString();
}

QString Dialect::lockTable(const QString &table, TableLock lock) const
{
    if (!m_postgres)
        return {};
    const QString mode =
        lock == TableLock::Writers ? QStringLiteral("EXCLUSIVE") : QStringLiteral("SHARE ROW EXCLUSIVE");
    return QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(table, mode);
}

QString Dialect::keyAmong(const QString &column, const QString &select) const
{
    return m_postgres ? column + QStringLiteral(" = ANY (ARRAY(") + select + QStringLiteral("))")
                      : column + QStringLiteral(" IN (") + select + QLatin1Char(')');
}

QString Dialect::indexedBy(const QString &index) const
{
    return m_postgres ? QString() : QStringLiteral(" INDEXED BY ") + index;
}

QString Dialect::existsPerRow(const QString &select) const
{
    return QStringLiteral("EXISTS (") + select + (m_postgres ? QStringLiteral(" OFFSET 0)") : QStringLiteral(")"));
}

DbSession::DbSession(QSqlDatabase db)
    : m_db(std::move(db))
    , m_dialect(m_db.driverName())
{
}

Recordset DbSession::query(const QString &sql, const QVariantList &binds) const
{
    return runQuery(m_db, sql, binds, [this](QSqlQuery &q, ServerWait &) { return readAll(m_db, q); });
}

void DbSession::forEachRow(const QString &sql, const QVariantList &binds,
                           const std::function<bool(const QSqlQuery &)> &row) const
{
    runQuery(m_db, sql, binds, [&](QSqlQuery &q, ServerWait &wait) {
        while (q.next()) {
            wait.answered(); // the caller's work on a row is no wait for the server
            if (!row(q))
                return;
        }
        if (q.lastError().isValid())
            throw sqlFailure(m_db, q.lastError(), sql);
    });
}

void DbSession::forEachText(const QString &sql, const QVariantList &binds, const DbRowFn &fn) const
{
    if (sqlite3 *handle = embeddedHandle(m_db)) {
        if (const SqliteApi *api = sqliteApi(m_db.driver())) {
            observe(sql, binds);
            readSqliteText(m_db, *api, handle, sql, binds, fn);
            return;
        }
    }
    if (serverHandle(m_db)) {
        if (const PqApi *api = pq()) {
            observe(sql, binds);
            const bool read = runWatched(m_db, sql, [&](ServerWait &wait, bool &used) {
                return readServerText(m_db, *api, sql, binds, fn, wait, used);
            });
            if (read)
                return;
        }
    }
    DbTextRowBuffer texts;
    int columns = -1; // a record per row would build every field again
    forEachRow(sql, binds, [&](const QSqlQuery &q) {
        if (columns < 0)
            columns = q.record().count();
        return fn(texts.fill(size_t(columns), [&q](size_t i) -> std::optional<QString> {
            if (q.isNull(int(i)))
                return std::nullopt;
            return q.value(int(i)).toString();
        }));
    });
}

int DbSession::exec(const QString &sql, const QVariantList &binds) const
{
    return runQuery(m_db, sql, binds, [](QSqlQuery &q, ServerWait &) { return q.numRowsAffected(); });
}

QVariant DbSession::scalar(const QString &sql, const QVariantList &binds) const
{
    return runQuery(m_db, sql, binds, [](QSqlQuery &q, ServerWait &) {
        if (!q.next())
            return QVariant();
        return q.isNull(0) ? QVariant() : q.value(0);
    });
}

void DbRemoveConnection(const QString &connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    // The session's end frees its statements on the server: with their
    // driver gone they go unasked, also those of a lost connection.
    QSqlDatabase::removeDatabase(connectionName);
    statementCaches().remove(connectionName);
    std::erase_if(waitingStatements(), [](const WaitingStatement &w) { return !w.statement->driver(); });
}

void DbForgetStatements(const QString &connectionName)
{
    statementCaches().remove(connectionName);
}

namespace DbInternal {
void forgetStatementsOfLostConnection(const QString &connectionName)
{
    for (WaitingStatement &w : waitingStatements())
        w.lost = w.lost || w.connection == connectionName;
    const auto it = statementCaches().find(connectionName);
    if (it == statementCaches().end())
        return;
    for (const std::shared_ptr<QSqlQuery> &q : std::as_const(it->statements))
        waitingStatements().push_back({connectionName, q, true});
    statementCaches().erase(it);
}
} // namespace DbInternal

quint64 DbPrepareCount()
{
    return g_prepareCount;
}

void SetDbStatementObserver(std::function<void(const QString &sql, const QVariantList &binds)> observer)
{
    statementObserver() = std::move(observer);
}

namespace {
// A connection the server dropped took its transaction along: Qt's driver
// would only warn that the connection is not open.
void rollBack(QSqlDatabase &db)
{
    if (db.isOpen())
        db.rollback();
}

// SQLite takes the write lock at BEGIN IMMEDIATE, where the busy timeout
// waits for another connection's save; a plain BEGIN would fail at the first
// write when two connections had both read.
void beginTransaction(DbSession &session, DbTransaction::Kind kind)
{
    QSqlDatabase &db = session.database();
    // Without the write-ahead log a reader holds writers back whatever it
    // does: a snapshot then takes the write lock at once, as a save waits.
    const bool immediate =
        !session.dialect().isPostgres() && !db.connectOptions().contains(QLatin1String("QSQLITE_OPEN_READONLY"))
        && (kind == DbTransaction::Kind::Write
            || session.scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"),
                                                                                         Qt::CaseInsensitive)
                   != 0);
    if (!immediate) {
        for (bool retried = false;; retried = true) {
            ServerWait wait(db);
            if (db.transaction()) {
                if (kind == DbTransaction::Kind::Snapshot && session.dialect().isPostgres()) {
                    try {
                        session.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
                    } catch (...) {
                        rollBack(db);
                        throw;
                    }
                }
                return;
            }
            if (!retryOnNewConnection(db, QStringLiteral("BEGIN"), wait.end(), !retried))
                throw sqlFailure(db, db.lastError(), QStringLiteral("BEGIN"));
        }
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw sqlFailure(db, q.lastError(), QStringLiteral("BEGIN IMMEDIATE"));
}
} // namespace

namespace {
// The longest step between two looks of SQLite's busy handler (the engine's
// own, which the busy time-out installs) for a connection that has waited
// for the lock at most heldMs.
int lookAgainStep(qint64 heldMs)
{
    static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50};
    qint64 waited = 0;
    for (const int step : kSteps) {
        if (heldMs < waited + step)
            return step;
        waited += step;
    }
    return 100;
}
} // namespace

DbTransaction::DbTransaction(DbSession &session, Kind kind)
    : m_session(session)
    , m_kind(kind)
{
    int &depth = transactionDepth()[session.database().connectionName()];
    if (depth == 0) {
        beginTransaction(session, kind == Kind::Repair ? Kind::Write : kind);
        m_held.start();
        m_owner = true;
    }
    ++depth;
}

DbTransaction::~DbTransaction()
{
    const QString name = m_session.database().connectionName();
    int &depth = transactionDepth()[name];
    if (depth > 0)
        --depth;
    if (m_owner && !m_done) {
        const ServerWait wait(m_session.database());
        rollBack(m_session.database());
    }
    if (m_owner)
        releaseAfterTransaction(m_session.database());
    if (m_owner && m_kind == Kind::Repair && !m_session.dialect().isPostgres())
        std::this_thread::sleep_for(std::chrono::milliseconds(lookAgainStep(m_held.elapsed()) + 1));
}

void DbTransaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_owner)
        return;
    ServerWait wait(m_session.database());
    if (!m_session.database().isOpen() || !m_session.database().commit()) {
        const QSqlError err = m_session.database().lastError();
        rollBack(m_session.database());
        retryOnNewConnection(m_session.database(), QStringLiteral("COMMIT"), wait.end(), false);
        throw sqlFailure(m_session.database(), err, QStringLiteral("COMMIT"));
    }
}
