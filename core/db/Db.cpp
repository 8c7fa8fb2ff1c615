#include "Db.h"

#include "DbSchema.h"
#include "Cp949.h"
#include "OnDemandLibrary.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <QSqlDriver>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <dlfcn.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

DbSettingsData DbSettings;
Recordset DbRecordset;
DbCommandData DbCommand;

namespace {
constexpr int kCommandTimeoutSeconds = 120;
// Seconds a probe of a silent server may take to connect (libpq's smallest
// connect time-out is 2).
constexpr int kServerProbeSeconds = 3;
int g_connectTimeoutSeconds = 10;
int g_lockTimeoutSeconds = 5;

QString &driverName()
{
    static QString d = QStringLiteral("QSQLITE");
    return d;
}

DbError &pendingError()
{
    static DbError e;
    return e;
}

QHash<QString, ProcFn> &procedures()
{
    static QHash<QString, ProcFn> p;
    return p;
}

QSet<QString> &streamingProcedures()
{
    static QSet<QString> p;
    return p;
}

// Per thread: a connection is used only by the thread that made it.
QHash<QString, int> &transactionDepth()
{
    static thread_local QHash<QString, int> d;
    return d;
}

bool g_inShowError = false;

QString targetKey(const DbTarget &t)
{
    return QStringList{t.driver, t.host.trimmed(), t.port.trimmed(), t.catalog.trimmed(), t.user}.join(
        QLatin1Char('\x1f'));
}

// The target whose last open failed in the current action (empty: none).
QString &failedTarget()
{
    static QString k;
    return k;
}

// A key press or click starts a new action: the failed target may be tried again.
class NewActionFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            failedTarget().clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

void rememberFailedOpen(const DbTarget &target)
{
    static QPointer<NewActionFilter> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new NewActionFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    failedTarget() = targetKey(target);
}

DbUiHooks &uiHooks()
{
    static DbUiHooks h;
    return h;
}

// The shared connection of this thread. The physical connection stays open
// between actions (opening costs a schema check on an embedded catalog and a
// round of authentication on the server); depth counts the opens still
// unmatched by a close, and only while it is above 0 is the connection open
// for the program.
struct SharedOpen {
    DbTarget target;
    int depth = 0;
    bool connected = false;     // a physical connection to target is kept
    bool schemaChecked = false; // the schema installer ran on it
    // The embedded catalog's file as it was opened: a file replaced or made
    // read-only since then is opened afresh, so its faults are still named.
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    QElapsedTimer sinceStatistics; // of an embedded business catalog
};
SharedOpen &sharedOpen()
{
    thread_local SharedOpen o;
    return o;
}

// Connections belong to the thread that opened them: the main thread's is
// "DbConnection", any other thread gets one of its own.
const QString &connectionName()
{
    static std::atomic<int> others{0};
    thread_local const QString name = [] {
        const QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread())
            return QStringLiteral("DbConnection");
        return QStringLiteral("DbConnection-%1").arg(++others);
    }();
    return name;
}

bool sameTarget(const DbTarget &a, const DbTarget &b)
{
    return a.driver == b.driver && a.host.trimmed() == b.host.trimmed() && a.port.trimmed() == b.port.trimmed()
           && a.catalog.trimmed() == b.catalog.trimmed() && a.user == b.user && a.password == b.password;
}

QString normalName(const QString &name)
{
    QString n = name.trimmed().toLower();
    if (n.startsWith(QLatin1Char('@')))
        n.remove(0, 1);
    return n;
}

void refreshStatistics(QSqlDatabase &db);

// Closes and forgets the shared connection, physical one included, without
// reporting anything.

void releaseConnection()
{
    const bool business = sharedOpen().sinceStatistics.isValid();
    sharedOpen() = SharedOpen{};
    const QString &name = connectionName();
    if (!QSqlDatabase::contains(name))
        return;
    if (business) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        refreshStatistics(db);
    }
    // Cached statements are freed while their connection is still open.
    DbForgetStatements(name);
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
    transactionDepth().remove(name);
}

// A failure of a statement on db: an embedded catalog's file faults name the file.
DbException sqlFailure(const QSqlDatabase &db, const QSqlError &error, const QString &source)
{
    const bool embedded = db.driverName() == QLatin1String("QSQLITE");
    return DbException(MapSqlError(error, source, false, embedded ? db.databaseName() : QString()));
}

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

// The cached statement of sql on db, prepared on first use; null while it
// is still running (a row callback that runs the same statement).
std::shared_ptr<QSqlQuery> preparedQuery(QSqlDatabase &db, const QString &sql)
{
    StatementCache &cache = statementCaches()[db.connectionName()];
    auto it = cache.statements.find(sql);
    if (it != cache.statements.end() && (*it)->driver() == db.driver())
        return (*it)->isActive() ? nullptr : *it;
    if (it == cache.statements.end() && cache.statements.size() >= kMaxCachedStatements)
        cache.statements.clear();
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    ++g_prepareCount;
    if (!q->prepare(sql))
        throw sqlFailure(db, q->lastError(), sql);
    cache.statements.insert(sql, q);
    return q;
}

// A statement that failed is prepared afresh next time.
void forgetStatement(QSqlDatabase &db, const QString &sql)
{
    const auto it = statementCaches().find(db.connectionName());
    if (it != statementCaches().end())
        it->statements.remove(sql);
}

// SQLite's functions for reading text without the driver, from the library
// the Qt driver itself uses: the plugin's own dependencies (or a copy it
// exports). Null where the plugin offers none: the driver reads then.
#define VELMORIX_SQLITE_FUNCTIONS(X) \
    X(sqlite3_prepare_v2) \
    X(sqlite3_finalize) \
    X(sqlite3_step) \
    X(sqlite3_column_count) \
    X(sqlite3_column_type) \
    X(sqlite3_column_text) \
    X(sqlite3_column_bytes) \
    X(sqlite3_column_double) \
    X(sqlite3_bind_null) \
    X(sqlite3_bind_int64) \
    X(sqlite3_bind_double) \
    X(sqlite3_bind_text) \
    X(sqlite3_bind_blob) \
    X(sqlite3_errmsg) \
    X(sqlite3_extended_errcode)
// A table of a library's functions, one member of each one's own type, and
// its filling from library into functions (ok stays true while each is found).
#define VELMORIX_API_MEMBER(f) decltype(&::f) f = nullptr;
#define VELMORIX_API_RESOLVE(f) ok = ok && library.Resolve(functions.f, #f);

struct SqliteApi {
    VELMORIX_SQLITE_FUNCTIONS(VELMORIX_API_MEMBER)
};

const SqliteApi *sqliteApi(const QSqlDriver *driver)
{
    static const SqliteApi *const api = [driver]() -> const SqliteApi * {
        // The driver's class lies in its plugin (or in Qt Sql when built in).
        Dl_info info{};
        if (!dladdr(driver->metaObject(), &info) || !info.dli_fname)
            return nullptr;
        static const QByteArray file(info.dli_fname);
        static OnDemandLibrary library(file.constData(), true);
        static SqliteApi functions;
        bool ok = true;
        VELMORIX_SQLITE_FUNCTIONS(VELMORIX_API_RESOLVE)
        return ok ? &functions : nullptr;
    }();
    return api;
}

// The embedded catalog's connection handle; null for a server's.
sqlite3 *embeddedHandle(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QSQLITE"))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The libpq functions used on the server driver's connection, from the
// library the driver itself loaded when it connected (an embedded catalog
// never maps it); null when it cannot be loaded.
#define VELMORIX_PQ_FUNCTIONS(X) \
    X(PQconnectdb) \
    X(PQstatus) \
    X(PQerrorMessage) \
    X(PQfinish) \
    X(PQsocket) \
    X(PQsendQueryParams) \
    X(PQsetSingleRowMode) \
    X(PQgetResult) \
    X(PQresultStatus) \
    X(PQresultErrorMessage) \
    X(PQresultErrorField) \
    X(PQnfields) \
    X(PQntuples) \
    X(PQftype) \
    X(PQgetvalue) \
    X(PQgetlength) \
    X(PQgetisnull) \
    X(PQclear) \
    X(PQgetCancel) \
    X(PQcancel) \
    X(PQfreeCancel) \
    X(PQtransactionStatus)
struct PqApi {
    VELMORIX_PQ_FUNCTIONS(VELMORIX_API_MEMBER)
};

const PqApi *pq()
{
    static const PqApi *const api = []() -> const PqApi * {
        static OnDemandLibrary library("libpq.so.5");
        static PqApi functions;
        bool ok = true;
        VELMORIX_PQ_FUNCTIONS(VELMORIX_API_RESOLVE)
        return ok ? &functions : nullptr;
    }();
    return api;
}

// The server connection's libpq handle; null for an embedded catalog.
PGconn *serverHandle(const QSqlDatabase &db)
{
    if (!db.driverName().startsWith(QLatin1String("QPSQL")))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver names the handle by the struct behind libpq's typedef.
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

// The watch over the waits for a server's answer. A server that stops
// answering (its processes stopped, a host gone silent behind a live link)
// would keep the caller in poll() for good: keepalives do not notice a
// stopped process, whose kernel still acknowledges. A wait that lasts the
// connect time-out is checked by a probe connection: a server that cannot
// take one either has its connection's socket shut, so the wait ends as a
// failure of the server; a server that answers the probe is only busy, and
// its own statement time-out ends the wait (with a margin as the last bound).
class ServerWatch {
public:
    using Clock = std::chrono::steady_clock;

    static ServerWatch &instance()
    {
        static ServerWatch *w = new ServerWatch; // outlives every thread's last statement
        return *w;
    }

    struct Wait {
        quint64 id = 0;
        int socket = -1;
        QByteArray probeInfo; // libpq conninfo of the same server
        Clock::duration bound; // the connect time-out of the statement's thread
        Clock::time_point deadline;
        bool probed = false;
        bool cut = false;
    };
    using Ticket = std::list<Wait>::iterator;

    Ticket arm(int socket, QByteArray probeInfo)
    {
        const Clock::duration bound = std::chrono::seconds(g_connectTimeoutSeconds);
        const std::lock_guard lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
        m_waits.push_front(Wait{++m_lastId, socket, std::move(probeInfo), bound, Clock::now() + bound, false, false});
        m_wake.notify_one();
        return m_waits.begin();
    }
    // Gives true when the wait was ended by the watch.
    bool disarm(Ticket t)
    {
        const std::lock_guard lock(m_mutex);
        const bool cut = t->cut;
        m_waits.erase(t);
        return cut;
    }
    // The server answered a row: the next row gets a wait of its own.
    void answered(Ticket t)
    {
        const std::lock_guard lock(m_mutex);
        if (!t->cut) {
            t->deadline = Clock::now() + t->bound;
            t->probed = false;
        }
    }

private:
    void loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            const auto now = Clock::now();
            auto next = now + std::chrono::seconds(1);
            std::optional<std::pair<quint64, QByteArray>> due;
            for (Wait &w : m_waits) {
                if (w.cut)
                    continue;
                if (w.deadline > now) {
                    next = std::min(next, w.deadline);
                } else if (w.probed) {
                    cut(w); // a busy server's last bound
                } else {
                    w.probed = true;
                    due.emplace(w.id, w.probeInfo);
                    break;
                }
            }
            if (!due) {
                m_wake.wait_until(lock, next);
                continue;
            }
            lock.unlock();
            const bool alive = probe(due->second);
            lock.lock();
            // The statement may have ended meanwhile; its entry is then gone.
            for (Wait &w : m_waits) {
                if (w.id != due->first || w.cut)
                    continue;
                if (alive)
                    w.deadline = Clock::now() + std::chrono::seconds(kCommandTimeoutSeconds + kServerProbeSeconds);
                else
                    cut(w);
            }
        }
    }

    // A server that answers the probe at all (even to refuse it with its own
    // FATAL message, having too many clients) is alive; one that lets it
    // time out, or is gone, is not.
    static bool probe(const QByteArray &info)
    {
        const PqApi &api = *pq(); // loaded before the wait was armed
        PGconn *conn = api.PQconnectdb(info.constData());
        const bool alive = api.PQstatus(conn) == CONNECTION_OK || QByteArray(api.PQerrorMessage(conn)).contains("FATAL");
        api.PQfinish(conn);
        return alive;
    }

    // Shut while the entry is held, so a statement that ended is never cut.
    static void cut(Wait &w)
    {
        w.cut = true;
        ::shutdown(w.socket, SHUT_RDWR);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::list<Wait> m_waits;
    quint64 m_lastId = 0;
    std::thread m_thread;
};

QByteArray conninfoValue(const QString &value)
{
    QByteArray v = value.toUtf8();
    v.replace('\\', "\\\\").replace('\'', "\\'");
    return "'" + v + "'";
}

// A wait for db's server to answer, watched while it lives (nothing for an
// embedded catalog).
class ServerWait {
public:
    explicit ServerWait(QSqlDatabase &db)
    {
        PGconn *conn = db.isOpen() ? serverHandle(db) : nullptr;
        const PqApi *api = conn ? pq() : nullptr;
        const int socket = api ? api->PQsocket(conn) : -1;
        if (socket < 0)
            return;
        QByteArray info = "connect_timeout=" + QByteArray::number(kServerProbeSeconds);
        const auto add = [&info](const char *key, const QString &value) {
            if (!value.isEmpty())
                info += QByteArray(" ") + key + "=" + conninfoValue(value);
        };
        add("host", db.hostName());
        add("port", db.port() > 0 ? QString::number(db.port()) : QString());
        add("dbname", db.databaseName());
        add("user", db.userName());
        add("password", db.password());
        m_ticket = ServerWatch::instance().arm(socket, info);
    }
    ~ServerWait() { end(); }
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

    void answered()
    {
        if (m_ticket)
            ServerWatch::instance().answered(*m_ticket);
    }
    // Ends the watch; true when the watch cut the connection.
    bool end()
    {
        if (m_ticket) {
            m_cut = ServerWatch::instance().disarm(*m_ticket);
            m_ticket.reset();
        }
        return m_cut;
    }

private:
    std::optional<ServerWatch::Ticket> m_ticket;
    bool m_cut = false;
};

// The failure of a wait the watch ended: the server's box, as when it cannot
// be reached.
DbException serverSilent(const QString &source)
{
    return DbException(DbErr::Fail,
                       QStringLiteral("The server did not answer within %1 seconds.").arg(g_connectTimeoutSeconds),
                       source);
}

// Statements of the driver whose rows this thread is being handed.
thread_local int t_driverReads = 0;
struct DriverRead {
    DriverRead() { ++t_driverReads; }
    ~DriverRead() { --t_driverReads; }
    DriverRead(const DriverRead &) = delete;
    DriverRead &operator=(const DriverRead &) = delete;
};

// Runs sql and hands the executed query to use; the statement is reset
// afterwards so that it holds no lock while it waits in the cache.
// The server connection this thread is reading a text read's rows from.
thread_local const void *t_serverTextRead = nullptr;

// A statement on that connection while its rows come would take them away.
void refuseInsideServerTextRead(const QSqlDatabase &db, const QString &sql)
{
    if (t_serverTextRead && t_serverTextRead == serverHandle(db))
        throw DbException(DbErr::Command, DbText::Command.arg(QStringLiteral("-")), sql);
}

template <class Use> auto runQueryUnwatched(QSqlDatabase &db, const QString &sql, const QVariantList &binds, Use use)
{
    refuseInsideServerTextRead(db, sql);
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
        forgetStatement(db, sql);
        throw err;
    }
    struct Finish {
        QSqlQuery &q;
        ~Finish() { q.finish(); }
    } finish{q};
    return use(q);
}

// The kept server connection is checked when a statement fails, not before
// every action: one that libpq reports broken (the server restarted, the link
// dropped since the last action) is connected again, with no statement of an
// unfinished transaction lost. Gives true when the statement may be retried.
bool reconnectLostConnection(QSqlDatabase &db)
{
    if (!db.driverName().startsWith(QLatin1String("QPSQL")) || db.connectionName() != connectionName()
        || !sharedOpen().connected
        || transactionDepth().value(db.connectionName()) > 0)
        return false;
    PGconn *conn = serverHandle(db);
    const PqApi *api = pq();
    if (!api || (conn && api->PQstatus(conn) != CONNECTION_BAD))
        return false;
    DbForgetStatements(db.connectionName());
    db.close();
    if (!db.open()) {
        // As a failed open: one wait and one box for the action.
        rememberFailedOpen(sharedOpen().target);
        return false;
    }
    QSqlQuery timeout(db);
    return timeout.exec(QStringLiteral("SET statement_timeout = %1").arg(kCommandTimeoutSeconds * 1000));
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
            if (!wait.end()) {
                if (!retried && !used && reconnectLostConnection(db))
                    continue;
                throw;
            }
            // One wait and one box per action: the action's later opens give up
            // at once (the next key or click tries again).
            if (db.connectionName() == connectionName() && sharedOpen().connected)
                rememberFailedOpen(sharedOpen().target);
            throw serverSilent(sql);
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

QVariant convertParam(const DbParam &p, const QString &proc)
{
    if (!p.value.isValid() || p.value.isNull())
        return QVariant();
    switch (p.type) {
    case DbType::Integer:
    case DbType::BigInt:
    case DbType::Currency: {
        const QString s = p.value.toString().trimmed();
        if (s.isEmpty())
            return qlonglong(0);
        QString digits = s;
        digits.remove(QLatin1Char(','));
        const QString where = proc + QLatin1Char(' ') + p.name;
        bool ok = false;
        const qlonglong n = digits.toLongLong(&ok);
        static const QRegularExpression number(QStringLiteral("^[+-]?\\d+$"));
        if (!ok && number.match(digits).hasMatch())
            throw DbException(DbErr::OutOfRange,
                              QStringLiteral("%1 : 저장할 수 있는 숫자의 범위를 벗어났습니다.").arg(p.name), where);
        if (!ok)
            throw DbException(DbErr::CantConvert,
                              QStringLiteral("%1 : 숫자가 아닌 값입니다.").arg(p.name), where);
        if (p.type == DbType::Integer && (n > kDbIntMax || n < kDbIntMin))
            throw DbException(DbErr::OutOfRange,
                              QStringLiteral("%1 : 저장할 수 있는 숫자의 범위(%2 ~ %3)를 벗어났습니다.")
                                  .arg(p.name, QString::number(kDbIntMin), QString::number(kDbIntMax)),
                              where);
        return n;
    }
    case DbType::VarChar:
    case DbType::Char:
    case DbType::Text:
    case DbType::Date:
    case DbType::DateTime: {
        const QString s = DbCleanText(p.value.toString());
        // Refused, never cut: the box names the field and both lengths.
        if (const int bytes = AnsiByteLength(s); p.size > 0 && bytes > p.size)
            throw DbException(DbErr::Truncated,
                              QStringLiteral("%1 : 입력한 내용이 %2바이트로, 저장할 수 있는 %3바이트를 넘습니다.")
                                  .arg(p.name)
                                  .arg(bytes)
                                  .arg(p.size),
                              proc + QLatin1Char(' ') + p.name);
        return s;
    }
    }
    return p.value;
}

// Whether a procedure only reads, by the catalogue's names (sGet_, sR_,
// func_).
bool procedureOnlyReads(const QString &name)
{
    const QString n = name.trimmed();
    for (const char *prefix : {"sGet_", "sR_", "func_"})
        if (n.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

// Runs a procedure called by the program: a read as plain statements (no
// write lock on SQLite, so it never waits for another connection's; one round
// trip a statement on the server), a write in one transaction.
Recordset callInTransaction(DbSession &session, const QString &name, ProcArgs &args)
{
    if (procedureOnlyReads(name))
        return CallProcedure(session, name, args);
    DbTransaction tx(session);
    Recordset rs = CallProcedure(session, name, args);
    tx.commit();
    return rs;
}

QSqlDatabase sharedDatabase()
{
    return QSqlDatabase::database(connectionName(), false);
}

bool physicallyOpen()
{
    return sharedOpen().connected && QSqlDatabase::contains(connectionName()) && sharedDatabase().isOpen();
}
} // namespace

// ---------------------------------------------------------------- errors

DbException::DbException(DbError error)
    : m_error(std::move(error))
    , m_what(QStringLiteral("0x%1 %2").arg(m_error.number, 8, 16, QLatin1Char('0')).arg(m_error.description).toUtf8())
{
}

DbException::DbException(quint32 number, const QString &description, const QString &source)
    : DbException(DbError{number, description, source})
{
}

void RaiseError(const QString &message)
{
    throw DbException(DbErr::Raised, message);
}

namespace {
// What is wrong with an embedded catalog's file, by SQLite's primary result
// code; "" for a failure that is not the file's.
QString catalogFileProblem(int code, const QString &path)
{
    // A folder where SQLite cannot make its journal fails the first write.
    const QString folder = QFileInfo(path).absolutePath();
    const bool folderWritable = ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
    switch (code) {
    case 8:  // READONLY
    case 14: // CANTOPEN
        if (!folderWritable)
            return QStringLiteral("파일이 있는 폴더(%1)에 쓸 수 없어 저장할 수 없습니다.")
                .arg(QDir::toNativeSeparators(folder));
        return code == 8 ? QStringLiteral("읽기 전용 파일이라 저장할 수 없습니다.")
                         : QStringLiteral("파일을 열 수 없습니다.");
    case 10: return QStringLiteral("파일을 읽거나 쓰는 중 장치 오류가 났습니다.");  // IOERR
    case 11: return QStringLiteral("파일이 손상되었습니다.");                        // CORRUPT
    case 13: return QStringLiteral("디스크 공간이 부족하여 저장할 수 없습니다.");    // FULL
    case 26: return QStringLiteral("데이터베이스 파일이 아니거나 손상되었습니다."); // NOTADB
    default: return {};
    }
}

// A constraint violation in Korean, by the engine's code or text.
QString integrityText(const QString &native, int sqliteCode, const QString &lower, const QString &source)
{
    if (native == QLatin1String("23505") || sqliteCode == 2067 || sqliteCode == 1555
        || lower.contains(QLatin1String("unique constraint")) || lower.contains(QLatin1String("duplicate key")))
        return DbText::Duplicate;
    if (native == QLatin1String("23502") || sqliteCode == 1299 || lower.contains(QLatin1String("not null")))
        return DbText::Required;
    if (native == QLatin1String("23503") || sqliteCode == 787 || lower.contains(QLatin1String("foreign key"))) {
        // The row refers to one that is gone, or others refer to the row.
        const bool referred = lower.contains(QLatin1String("update or delete on"))
                              || source.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
        return referred ? DbText::InUse : DbText::NoParent;
    }
    return DbText::Invalid;
}
} // namespace

DbError MapSqlError(const QSqlError &error, const QString &source, bool opening, const QString &catalogFile)
{
    DbError out;
    out.source = source;
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    const QString native = error.nativeErrorCode();
    out.detail = native.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, native);

    const QString lower = text.toLower();
    bool isInt = false;
    const int code = native.toInt(&isInt);
    const auto as = [&out](quint32 number, const QString &description) {
        out.number = number;
        out.description = description;
        return out;
    };
    const QString commandText = DbText::Command.arg(native.isEmpty() ? QStringLiteral("-") : native);

    // A login the server refuses is its own failure, not an unreachable server;
    // the box also carries the server's message, which names the login.
    if (lower.contains(QLatin1String("authentication failed")) || lower.contains(QLatin1String("pg_hba.conf"))
        || (lower.contains(QLatin1String("role \"")) && lower.contains(QLatin1String("does not exist"))))
        return as(DbErr::AuthFailed, DbText::LoginRefused + QStringLiteral("\r\n\r\n") + text);
    // SQLState classes of PostgreSQL (SQLite's codes have at most four digits).
    if (native.size() == 5) {
        if (native.startsWith(QLatin1String("23")))
            return as(DbErr::Integrity, integrityText(native, 0, lower, source));
        if (native.startsWith(QLatin1String("08")) || native.startsWith(QLatin1String("57P"))
            || native == QLatin1String("3D000"))
            return as(DbErr::Fail, commandText);
        if (native.startsWith(QLatin1String("28")))
            return as(DbErr::AuthFailed, DbText::LoginRefused + QStringLiteral("\r\n\r\n") + text);
        // A lock held past lock_timeout, a deadlock, a serialization failure.
        if (native == QLatin1String("55P03") || native == QLatin1String("40P01") || native == QLatin1String("40001"))
            return as(DbErr::Command, DbText::LockWait);
        if (native == QLatin1String("57014"))
            return as(DbErr::Command, DbText::ServerSlow);
        return as(opening ? DbErr::Fail : DbErr::Command, commandText);
    }
    if (isInt) {
        // SQLite's primary result codes (the driver reports extended ones).
        const int primary = code & 0xff;
        if (primary == 19)
            return as(DbErr::Integrity, integrityText(QString(), code, lower, source));
        if (primary == 5 || primary == 6) // BUSY, LOCKED: another connection's lock
            return as(DbErr::Command, DbText::LockWait);
        if (!catalogFile.isEmpty()) {
            if (const QString problem = catalogFileProblem(primary, catalogFile); !problem.isEmpty())
                return as(DbErr::CatalogFile, CatalogFileText(catalogFile, problem));
        }
        if (primary == 10 || primary == 11 || primary == 14 || primary == 26)
            return as(DbErr::Fail, commandText);
    }
    if (opening || error.type() == QSqlError::ConnectionError)
        return as(DbErr::Fail, commandText);
    if (lower.contains(QLatin1String("constraint")) && lower.contains(QLatin1String("failed")))
        return as(DbErr::Integrity, integrityText(QString(), 0, lower, source));
    return as(DbErr::Command, commandText);
}

void DbSetPendingError(const DbError &error)
{
    pendingError() = error;
}

DbError DbPendingError()
{
    return pendingError();
}

QString CatalogFileText(const QString &path, const QString &problem)
{
    return QStringLiteral("데이터 파일을 사용할 수 없습니다 : ") + problem + QStringLiteral("\r\n\r\n")
           + QStringLiteral("파일 : ") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n")
           + QStringLiteral("관리자에게 문의하여 주십시오.");
}

DbErrorBox DbErrorBoxFor(const DbError &error)
{
    DbErrorBox box;
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    switch (error.number) {
    case DbErr::None:
    case DbErr::ObjectNotSet:
    case DbErr::Disconnected:
        return box;
    case DbErr::Fail:
        box.text = QStringLiteral("★ 데이터베이스서버 상태를 확인하여 주십시오.!") + crlf2
                   + QStringLiteral("★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다.");
        break;
    case DbErr::Integrity:
        box.text = QStringLiteral("☞ : ") + error.description + crlf2
                   + QStringLiteral("데이터베이스 저장 프로시저 내부시스템 오류");
        break;
    case DbErr::Command:
    case DbErr::Raised:
        box.text = QStringLiteral("경고 :") + crlf2 + error.description;
        box.exclamation = true;
        break;
    case DbErr::CatalogFile:
    case DbErr::SchemaNewer:
        box.text = error.description;
        break;
    case DbErr::OutOfRange:
        box.text = QStringLiteral("경고 :") + crlf2 + error.description;
        box.exclamation = true;
        break;
    default:
        box.text = QStringLiteral("☞ : ") + error.description;
        break;
    }
    box.shown = true;
    return box;
}

void DbShowError()
{
    const DbError error = pendingError();
    pendingError() = DbError{};
    DbShowError(error);
}

void DbShowError(const DbError &error)
{
    pendingError() = DbError{};
    DbErrorBox box = DbErrorBoxFor(error);
    if (box.shown) {
        if (g_inShowError) {
            box.shown = false;
        } else {
            g_inShowError = true;
            DbCloseAll();
            g_inShowError = false;
        }
    }
    if (uiHooks().reportError)
        uiHooks().reportError(box);
}

void SetDbUiHooks(DbUiHooks hooks)
{
    uiHooks() = std::move(hooks);
}

void DbBusyPointer(bool busy)
{
    if (uiHooks().busyPointer)
        uiHooks().busyPointer(busy);
}

void DbPumpEvents()
{
    if (uiHooks().pumpEvents)
        uiHooks().pumpEvents();
}

// ---------------------------------------------------------------- settings

void SetDbConnectTimeout(int seconds)
{
    g_connectTimeoutSeconds = seconds > 0 ? seconds : 10;
}

int DbConnectTimeout()
{
    return g_connectTimeoutSeconds;
}

void SetDbLockTimeout(int seconds)
{
    g_lockTimeoutSeconds = seconds > 0 ? seconds : 5;
}

int DbLockTimeout()
{
    return g_lockTimeoutSeconds;
}

void DbForgetFailedOpen()
{
    failedTarget().clear();
}

QString DbCleanText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\r' || u == u'\n' || !(u < 0x20 || u == 0x7f))
            out += c;
    }
    return out.size() == text.size() ? text : out;
}

QString DbDriver()
{
    return driverName();
}

void SetDbDriver(const QString &driver)
{
    const QString d = driver.trimmed().toUpper();
    driverName() = (d == QLatin1String("QPSQL") || d == QLatin1String("POSTGRESQL"))
                       ? QStringLiteral("QPSQL")
                       : QStringLiteral("QSQLITE");
}

DbTarget BusinessDbTarget()
{
    return DbTarget{DbDriver(), DbSettings.DbHost, DbSettings.DbPort, DbSettings.DbName,
                    DbSettings.DbUser, DbSettings.DbPassword};
}

QString SqliteCatalogPath(const QString &catalog)
{
    return DataFolder() + QLatin1Char('/') + catalog + QStringLiteral(".db");
}

// ---------------------------------------------------------------- recordset

Recordset::Recordset(QStringList fields, std::vector<QVariantList> rows)
    : m_fields(std::move(fields))
    , m_rows(std::move(rows))
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString key = m_fields.at(i).toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

void Recordset::MoveNext()
{
    if (m_pos < RecordCount())
        ++m_pos;
}

int Recordset::FieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

const QVariantList &Recordset::currentRow() const
{
    if (m_pos < 0 || m_pos >= RecordCount())
        throw DbException(DbErr::ObjectNotSet,
                          QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_rows[size_t(m_pos)];
}

QVariant Recordset::Value(const QString &field) const
{
    const int i = FieldIndex(field);
    if (i < 0)
        throw DbException(DbErr::ItemNotFound, DbText::NoField.arg(field), field);
    return currentRow().at(i);
}

QVariant Recordset::Value(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DbException(DbErr::ItemNotFound, DbText::NoField.arg(index + 1), QString::number(index));
    return currentRow().at(index);
}

bool Recordset::IsNull(const QString &field) const
{
    const QVariant v = Value(field);
    return !v.isValid() || v.isNull();
}

QString Recordset::Text(const QString &field) const
{
    const QVariant v = Value(field);
    return v.isValid() ? v.toString() : QString();
}

QString Recordset::Text(int index) const
{
    const QVariant v = Value(index);
    return v.isValid() ? v.toString() : QString();
}

void Recordset::Clear()
{
    *this = Recordset();
}

// ---------------------------------------------------------------- dialect, session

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

namespace {
// A failure of SQLite's own interface as the driver reports one.
DbException sqliteFailure(const QSqlDatabase &db, const SqliteApi &api, sqlite3 *handle, const QString &sql)
{
    const QSqlError error(QStringLiteral("Unable to execute statement"), QString::fromUtf8(api.sqlite3_errmsg(handle)),
                          QSqlError::StatementError, QString::number(api.sqlite3_extended_errcode(handle)));
    return sqlFailure(db, error, sql);
}

// A real number in QVariant's own text, as the driver gives it.
QByteArray realText(double v)
{
    return QVariant(v).toString().toUtf8();
}

// Hands row each row of sql on the embedded catalog's handle: a real in
// QVariant's own text (SQLite writes fewer digits), other values as SQLite
// gives them, which is the driver's text of them.
void readSqliteText(const QSqlDatabase &db, const SqliteApi &api, sqlite3 *handle, const QString &sql,
                    const QVariantList &binds, const DbRowFn &row)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (api.sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        throw sqliteFailure(db, api, handle, sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> held(stmt, api.sqlite3_finalize);
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        int rc = SQLITE_OK;
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: rc = api.sqlite3_bind_null(stmt, i + 1); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: rc = api.sqlite3_bind_int64(stmt, i + 1, v.toLongLong()); break;
        case QMetaType::Double: rc = api.sqlite3_bind_double(stmt, i + 1, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            rc = api.sqlite3_bind_blob(stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = DbCleanText(v.toString()).toUtf8();
            rc = api.sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw sqliteFailure(db, api, handle, sql);
    }
    const int columns = api.sqlite3_column_count(stmt);
    std::vector<std::string_view> cells(static_cast<size_t>(columns));
    std::vector<QByteArray> numbers(static_cast<size_t>(columns)); // reals in QVariant's own text
    int rc;
    while ((rc = api.sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (api.sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL: cells[size_t(i)] = {}; break;
            case SQLITE_FLOAT:
                numbers[size_t(i)] = realText(api.sqlite3_column_double(stmt, i));
                cells[size_t(i)] = {numbers[size_t(i)].constData(), size_t(numbers[size_t(i)].size())};
                break;
            default: {
                const auto *p = reinterpret_cast<const char *>(api.sqlite3_column_text(stmt, i));
                cells[size_t(i)] = {p ? p : "", size_t(api.sqlite3_column_bytes(stmt, i))};
                break;
            }
            }
        }
        if (!row(cells))
            return;
    }
    if (rc != SQLITE_DONE)
        throw sqliteFailure(db, api, handle, sql);
}
} // namespace

// sql with its ? marks numbered as the server's $1, $2, … (a mark inside a
// quoted text or name stays).
QByteArray numberedMarks(const QString &sql)
{
    const QByteArray in = sql.toUtf8();
    QByteArray out;
    out.reserve(in.size() + 32);
    char quote = 0;
    int n = 0;
    for (const char c : in) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            out += '$' + QByteArray::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

// The bound values as texts the server reads; false for a kind of value only
// the driver sends.
bool serverParams(const QVariantList &binds, std::vector<QByteArray> &texts, std::vector<const char *> &values)
{
    texts.resize(size_t(binds.size()));
    values.resize(size_t(binds.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        const QVariant &v = binds.at(qsizetype(i));
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: break;
        case QMetaType::Bool: texts[i] = v.toBool() ? "true" : "false"; break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong: texts[i] = QByteArray::number(v.toLongLong()); break;
        case QMetaType::ULongLong: texts[i] = QByteArray::number(v.toULongLong()); break;
        case QMetaType::Double: texts[i] = QByteArray::number(v.toDouble(), 'g', 17); break;
        case QMetaType::QString: texts[i] = DbCleanText(v.toString()).toUtf8(); break;
        default: return false;
        }
        values[i] = v.isNull() ? nullptr : texts[i].constData();
    }
    return true;
}

// How a server column's text becomes the driver's text of its value.
enum class ServerText { AsRead, Real, Bool, Other };

ServerText serverText(Oid type)
{
    switch (type) {
    case 16: return ServerText::Bool; // bool
    case 700:                         // float4
    case 701:                         // float8
    case 1700: return ServerText::Real; // numeric, a double in the driver
    case 18:                          // char
    case 19:                          // name
    case 20:                          // int8
    case 21:                          // int2
    case 23:                          // int4
    case 25:                          // text
    case 26:                          // oid
    case 705:                         // unknown (a literal)
    case 1042:                        // bpchar
    case 1043: return ServerText::AsRead; // varchar
    default: return ServerText::Other;
    }
}

// Hands row each row of sql, read one at a time through libpq on the server
// driver's connection, as the driver's texts of the values. Gives false,
// having handed no row, where the driver must read instead: a bound value or
// a column of a kind this read does not turn into the driver's text, or a
// read inside the rows of a statement of the driver.
bool readServerText(QSqlDatabase &db, const PqApi &api, const QString &sql, const QVariantList &binds,
                    const DbRowFn &row, ServerWait &wait, bool &used)
{
    PGconn *conn = serverHandle(db);
    std::vector<QByteArray> params;
    std::vector<const char *> values;
    if (!conn || !serverParams(binds, params, values))
        return false;
    refuseInsideServerTextRead(db, sql);
    if (api.PQtransactionStatus(conn) == PQTRANS_ACTIVE) {
        // Rows of a statement of the driver still to come (a read inside
        // another's rows) are the driver's; what a statement it read to the
        // end leaves is only the server's last word.
        if (t_driverReads > 0)
            return false;
        while (PGresult *r = api.PQgetResult(conn))
            api.PQclear(r);
    }
    const QByteArray text = numberedMarks(sql);
    const auto failure = [&](const char *message, const PGresult *result) {
        const char *state = result ? api.PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        return sqlFailure(db,
                          QSqlError(QStringLiteral("Unable to create query"), QString::fromUtf8(message).trimmed(),
                                    QSqlError::StatementError, QString::fromLatin1(state ? state : "")),
                          sql);
    };
    if (!api.PQsendQueryParams(conn, text.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0))
        throw failure(api.PQerrorMessage(conn), nullptr);
    api.PQsetSingleRowMode(conn);

    // The connection is left idle however the read ends. Rows not wanted are
    // cancelled, but read to the end inside a transaction, which a cancel
    // would abort.
    struct Results {
        const PqApi &api;
        PGconn *conn;
        bool inTransaction;
        bool cancelled = false;
        bool ended = false; // every result read
        void cancel()
        {
            if (cancelled || inTransaction)
                return;
            cancelled = true;
            if (PGcancel *c = api.PQgetCancel(conn)) {
                char error[256];
                api.PQcancel(c, error, int(sizeof error));
                api.PQfreeCancel(c);
            }
        }
        ~Results()
        {
            if (ended)
                return;
            cancel();
            while (PGresult *r = api.PQgetResult(conn))
                api.PQclear(r);
        }
    } results{api, conn, transactionDepth().value(db.connectionName()) > 0};

    struct Reading {
        const void *outer = std::exchange(t_serverTextRead, nullptr);
        explicit Reading(const void *conn) { t_serverTextRead = conn; }
        ~Reading() { t_serverTextRead = outer; }
    } reading(conn);
    std::vector<ServerText> kinds;
    std::vector<std::string_view> cells;
    std::vector<QByteArray> converted;
    std::optional<DbException> failed;
    bool handled = true;
    bool stopped = false;
    while (PGresult *result = api.PQgetResult(conn)) {
        const std::unique_ptr<PGresult, void (*)(PGresult *)> held(result, api.PQclear);
        const ExecStatusType status = api.PQresultStatus(result);
        if (stopped)
            continue; // the rest of what was cancelled
        if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK) {
            if (!failed)
                failed = failure(api.PQresultErrorMessage(result), result);
            continue;
        }
        if (kinds.empty()) {
            const int columns = api.PQnfields(result);
            for (int i = 0; i < columns; ++i)
                kinds.push_back(serverText(api.PQftype(result, i)));
            cells.resize(kinds.size());
            converted.resize(kinds.size());
            if (std::find(kinds.begin(), kinds.end(), ServerText::Other) != kinds.end()) {
                handled = false;
                stopped = true;
                results.cancel();
                continue;
            }
        }
        // One row a result; the last result holds none (or every row, had
        // the single-row mode not been taken).
        const int rows = api.PQntuples(result);
        for (int r = 0; r < rows && !stopped; ++r) {
            wait.answered(); // the caller's work on a row is no wait for the server
            used = true;
            for (size_t i = 0; i < cells.size(); ++i) {
                const int c = int(i);
                if (api.PQgetisnull(result, r, c)) {
                    cells[i] = {};
                    continue;
                }
                const char *v = api.PQgetvalue(result, r, c);
                const size_t length = size_t(api.PQgetlength(result, r, c));
                switch (kinds[i]) {
                case ServerText::Real: {
                    double d = 0;
                    const char *end = v + length;
                    if (length && *v == '+')
                        ++v;
                    std::from_chars(v, end, d);
                    converted[i] = realText(d);
                    cells[i] = {converted[i].constData(), size_t(converted[i].size())};
                    break;
                }
                case ServerText::Bool:
                    cells[i] = *v == 't' ? std::string_view("true") : std::string_view("false");
                    break;
                default: cells[i] = {v, length}; break;
                }
            }
            if (!row(cells)) {
                stopped = true;
                results.cancel();
            }
        }
    }
    results.ended = true;
    if (failed)
        throw *failed;
    return handled;
}

void DbSession::forEachText(const QString &sql, const QVariantList &binds, const DbRowFn &fn) const
{
    if (sqlite3 *handle = embeddedHandle(m_db)) {
        if (const SqliteApi *api = sqliteApi(m_db.driver())) {
            readSqliteText(m_db, *api, handle, sql, binds, fn);
            return;
        }
    }
    if (serverHandle(m_db)) {
        if (const PqApi *api = pq()) {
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

void DbForgetStatements(const QString &connectionName)
{
    statementCaches().remove(connectionName);
}

quint64 DbPrepareCount()
{
    return g_prepareCount;
}

namespace {
// SQLite takes the write lock at BEGIN IMMEDIATE, where the busy timeout
// waits for another connection's save; a plain BEGIN would fail at the first
// write when two connections had both read.
void beginTransaction(DbSession &session)
{
    QSqlDatabase &db = session.database();
    const bool immediate = !session.dialect().isPostgres()
                           && !db.connectOptions().contains(QLatin1String("QSQLITE_OPEN_READONLY"));
    if (!immediate) {
        for (bool retried = false;; retried = true) {
            ServerWait wait(db);
            if (db.transaction())
                return;
            if (wait.end())
                throw serverSilent(QStringLiteral("BEGIN"));
            if (!retried && reconnectLostConnection(db))
                continue;
            throw sqlFailure(db, db.lastError(), QStringLiteral("BEGIN"));
        }
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw sqlFailure(db, q.lastError(), QStringLiteral("BEGIN IMMEDIATE"));
}
} // namespace

DbTransaction::DbTransaction(DbSession &session)
    : m_session(session)
{
    int &depth = transactionDepth()[session.database().connectionName()];
    if (depth == 0) {
        beginTransaction(session);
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
        m_session.database().rollback();
    }
}

void DbTransaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_owner)
        return;
    ServerWait wait(m_session.database());
    if (!m_session.database().commit()) {
        const QSqlError err = m_session.database().lastError();
        m_session.database().rollback();
        if (wait.end())
            throw serverSilent(QStringLiteral("COMMIT"));
        throw sqlFailure(m_session.database(), err, QStringLiteral("COMMIT"));
    }
}

// ---------------------------------------------------------------- procedures

ProcArgs::ProcArgs(const QVariantList &positional)
{
    m_params.reserve(positional.size());
    for (const QVariant &v : positional) {
        DbParam p;
        p.value = v;
        m_params << p;
    }
}

ProcArgs::ProcArgs(QVector<DbParam> params)
    : m_params(std::move(params))
{
}

QVariant ProcArgs::at(int index) const
{
    if (index < 0 || index >= m_params.size())
        return QVariant();
    return m_params.at(index).value;
}

int ProcArgs::find(const QString &name) const
{
    const QString n = normalName(name);
    for (int i = 0; i < m_params.size(); ++i)
        if (normalName(m_params.at(i).name) == n)
            return i;
    return -1;
}

bool ProcArgs::has(const QString &name) const
{
    return find(name) >= 0;
}

QVariant ProcArgs::value(const QString &name) const
{
    const int i = find(name);
    if (i < 0)
        throw DbException(DbErr::Command,
                          QStringLiteral("%1 : 프로시저에 필요한 값이 전달되지 않았습니다.")
                              .arg(name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name));
    return m_params.at(i).value;
}

void ProcArgs::setOutput(const QString &name, const QVariant &value)
{
    const int i = find(name);
    if (i >= 0) {
        m_params[i].value = value;
        return;
    }
    DbParam p;
    p.name = name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name;
    p.dir = ParamDir::Output;
    p.value = value;
    m_params << p;
}

void RegisterProcedure(const QString &name, ProcFn fn, bool streams)
{
    procedures().insert(name.toLower(), std::move(fn));
    if (streams)
        streamingProcedures().insert(name.toLower());
    else
        streamingProcedures().remove(name.toLower());
}

bool HasProcedure(const QString &name)
{
    return procedures().contains(name.trimmed().toLower());
}

bool ProcedureStreams(const QString &name)
{
    return streamingProcedures().contains(name.trimmed().toLower());
}

Recordset CallProcedure(DbSession &session, const QString &name, ProcArgs &args)
{
    const auto it = procedures().constFind(name.trimmed().toLower());
    if (it == procedures().constEnd())
        throw DbException(DbErr::Command, QStringLiteral("%1 : 프로시저를 찾을 수 없습니다.").arg(name), name);
    try {
        return it.value()(session, args);
    } catch (DbException &e) {
        if (e.error().source.isEmpty()) {
            DbError err = e.error();
            err.source = name;
            throw DbException(err);
        }
        throw;
    }
}

void DbCommandData::Append(const QString &name, DbType type, ParamDir dir, int size, const QVariant &value)
{
    m_params << DbParam{name, type, dir, size, value};
}

void DbCommandData::Append(const QString &name, DbType type, const QVariant &value)
{
    Append(name, type, ParamDir::Input, 0, value);
}

QVariant DbCommandData::Parameter(const QString &name) const
{
    const QString n = normalName(name);
    for (const DbParam &p : m_params)
        if (normalName(p.name) == n)
            return p.value;
    return QVariant();
}

bool DbCommandData::Execute()
{
    DbPumpEvents();
    if (!DbIsOpen()) {
        DbShowError(DbError{DbErr::ObjectNotSet, QStringLiteral("Object variable not set"), CommandText});
        return false;
    }
    try {
        QVector<DbParam> converted = m_params;
        for (DbParam &p : converted)
            if (p.dir != ParamDir::Output)
                p.value = convertParam(p, CommandText);
        ProcArgs args(converted);
        DbSession session(sharedDatabase());
        DbRecordset = callInTransaction(session, CommandText, args);
        for (const DbParam &out : args.params()) {
            bool found = false;
            for (DbParam &p : m_params) {
                if (normalName(p.name) == normalName(out.name)) {
                    if (p.dir != ParamDir::Input)
                        p.value = out.value;
                    found = true;
                }
            }
            if (!found && out.dir == ParamDir::Output)
                m_params << out;
        }
    } catch (const DbException &e) {
        DbRecordset.Clear();
        DbShowError(e.error());
        return false;
    }
    DbPumpEvents();
    return true;
}

void DbCommandData::Clear()
{
    CommandText.clear();
    m_params.clear();
}

// ---------------------------------------------------------------- connection cycle

bool DbIsOpen()
{
    return sharedOpen().depth > 0 && physicallyOpen();
}

namespace {
enum class OpenKind { Plain, ReadOnly, Business };

DbException catalogFileError(const QString &path, const QString &problem)
{
    return DbException(DbErr::CatalogFile, CatalogFileText(path, problem), path);
}

// Write-ahead logging, kept in the file: readers read the last commit while
// a writer works, never waiting for it. SQLite folds the log back into the
// file every 1,000 pages and when the last connection closes; the limit
// truncates the log file after a checkpoint that emptied it. Switching needs
// the file to itself: never waited for, another connection switches later.
void useWriteAheadLog(DbSession &session)
{
    session.exec(QStringLiteral("PRAGMA journal_size_limit = 67108864"));
    if (session.scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive)
        == 0)
        return;
    session.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    try {
        session.scalar(QStringLiteral("PRAGMA journal_mode = WAL"));
    } catch (const DbException &) {
        // Another connection has the file open.
    }
    session.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(g_lockTimeoutSeconds * 1000));
}

// Opens an embedded catalog's file; each way a local file can be unusable gets
// its own message naming the file, never the server box.
void openSqlite(QSqlDatabase &db, const DbTarget &target, OpenKind kind)
{
    const QString path = SqliteCatalogPath(target.catalog.trimmed());
    const QFileInfo info(path);
    if (target.catalog.trimmed().isEmpty() || !info.exists())
        throw catalogFileError(path, QStringLiteral("파일이 없습니다."));
    if (!info.isFile() || !info.isReadable())
        throw catalogFileError(path, QStringLiteral("파일을 읽을 수 없습니다."));
    // The owner's write bit, not access(): an administrator running as root
    // must still see a file marked read-only as such.
    // access() too: a file marked immutable refuses writes to everyone.
    if (kind == OpenKind::Business
        && (!(info.permissions() & QFileDevice::WriteOwner) || ::access(QFile::encodeName(path).constData(), W_OK) != 0))
        throw catalogFileError(path, QStringLiteral("읽기 전용 파일이라 저장할 수 없습니다."));
    if (info.size() == 0 && kind != OpenKind::Business)
        throw catalogFileError(path, QStringLiteral("빈 파일입니다."));
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_lockTimeoutSeconds * 1000);
    if (kind == OpenKind::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    DbPumpEvents();
    if (!db.open())
        throw catalogFileError(path, QStringLiteral("파일을 열 수 없습니다."));
    DbSession session(db);
    qlonglong tables = 0;
    try {
        // A file that is not a catalog opens fine and fails on first use.
        session.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // The connection is kept between actions: a page cache of 64 MiB
        // keeps a large catalog's hot pages instead of reading them again.
        session.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        tables = session.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toLongLong();
        const qlonglong pages = session.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
        const qlonglong pageSize = session.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        // Pages written since the last checkpoint are in the write-ahead log.
        if (pages * pageSize > QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size())
            throw catalogFileError(path, QStringLiteral("파일이 잘렸거나 손상되었습니다."));
    } catch (const DbException &e) {
        // Another connection's lock is no fault of the file.
        if (e.error().number == DbErr::CatalogFile || e.error().description == DbText::LockWait)
            throw;
        throw catalogFileError(path, QStringLiteral("데이터베이스 파일이 아니거나 손상되었습니다."));
    }
    // The business catalog is filled by the schema installer; others must hold tables.
    if (tables == 0 && kind != OpenKind::Business)
        throw catalogFileError(path, QStringLiteral("빈 파일입니다."));
    if (kind == OpenKind::Business)
        useWriteAheadLog(session);
}

// Configures db for target and opens it. Throws.
void openTarget(QSqlDatabase &db, const DbTarget &target, OpenKind kind)
{
    if (target.driver != QLatin1String("QPSQL")) {
        openSqlite(db, target, kind);
        return;
    }
    db.setHostName(target.host.trimmed());
    bool ok = false;
    const int port = target.port.trimmed().toInt(&ok);
    if (ok)
        db.setPort(port);
    db.setDatabaseName(target.catalog.trimmed());
    db.setUserName(target.user);
    db.setPassword(target.password);
    // The connection is kept between actions: keepalives and a send time-out
    // make a network gone silent fail within the connect time-out instead of
    // hanging the next statement.
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=30;keepalives_interval=5;"
                                        "keepalives_count=3;tcp_user_timeout=%2")
                             .arg(g_connectTimeoutSeconds)
                             .arg(g_connectTimeoutSeconds * 1000));
    DbPumpEvents();
    if (!db.open())
        throw DbException(MapSqlError(db.lastError(), target.catalog, true));
    DbSession session(db);
    session.exec(QStringLiteral("SET statement_timeout = %1").arg(kCommandTimeoutSeconds * 1000));
    session.exec(QStringLiteral("SET lock_timeout = %1").arg(g_lockTimeoutSeconds * 1000));
    // Each statement is prepared once per connection and run with every
    // search text: a generic plan, chosen after a few runs, would plan a rare
    // name as a common one.
    session.exec(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
}

void requireDriver(const QString &driver)
{
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DbException(DbErr::Fail, QStringLiteral("Provider cannot be found: %1").arg(driver));
}

// The planner's statistics of an embedded catalog: gathered once when it has
// none (sampled, so a large catalog takes a moment, not minutes), refreshed
// by PRAGMA optimize where the rows changed much since. Without them SQLite
// may plan a per-row subquery on the wrong index. The server keeps its own
// (autovacuum); bulk loads run ANALYZE themselves.
// Whether an embedded catalog has planner statistics; the next ANALYZE
// samples each index.
bool samplingStatistics(DbSession &session)
{
    session.exec(QStringLiteral("PRAGMA analysis_limit = 1000"));
    return session.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"))
               .toLongLong()
           > 0;
}

// Runs statements in one write transaction, never waiting: a catalog
// another program writes just now gets its statistics at a later turn. A
// commit refused for a reader would leave the transaction open, so it is
// rolled back.
void writeStatistics(DbSession &session, const QStringList &statements)
{
    session.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    try {
        session.exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            for (const QString &sql : statements)
                session.exec(sql);
            session.exec(QStringLiteral("COMMIT"));
        } catch (const DbException &) {
            session.exec(QStringLiteral("ROLLBACK"));
        }
    } catch (const DbException &) {
        // Another program holds the write lock.
    }
    session.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(g_lockTimeoutSeconds * 1000));
}

// The tables whose rows grew 25 times (SQLite's own measure) and past 1,000
// since their statistics (none: the table was empty then), from the row count
// the statistics hold and the highest row id (the row count where no rows
// were deleted), which costs one seek per table. Tables without row ids are
// left to PRAGMA optimize.
QStringList grownTables(DbSession &session)
{
    QStringList grown;
    const Recordset stats = session.query(QStringLiteral(
        "SELECT M.name, max(CAST(S.stat AS INTEGER)) FROM sqlite_master M LEFT JOIN sqlite_stat1 S ON S.tbl = "
        "M.name WHERE M.type = 'table' AND M.name NOT LIKE 'sqlite%' AND upper(M.sql) NOT LIKE '%WITHOUT ROWID%' "
        "AND upper(M.sql) NOT LIKE 'CREATE VIRTUAL%' GROUP BY M.name"));
    for (const QVariantList &row : stats.Rows()) {
        const QString table = row[0].toString();
        const qlonglong counted = row[1].toLongLong();
        const qlonglong rows =
            session.scalar(QStringLiteral("SELECT max(rowid) FROM \"%1\"").arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\""))))
                .toLongLong();
        if (rows > 1000 && rows > 25 * std::max<qlonglong>(counted, 1))
            grown << table;
    }
    return grown;
}

// At connection: statistics for a catalog without them, and new ones for
// each table that grew by a large factor since (SQLite 3.40's PRAGMA optimize
// looks only at tables queried on its own connection, so it is run when a
// connection ends and periodically: refreshStatistics).
void gatherStatistics(DbSession &session)
{
    if (session.dialect().isPostgres())
        return;
    sharedOpen().sinceStatistics.start();
    if (!samplingStatistics(session)) {
        writeStatistics(session, {QStringLiteral("ANALYZE")});
        return;
    }
    QStringList statements;
    for (const QString &table : grownTables(session))
        statements << QStringLiteral("ANALYZE \"%1\"").arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    if (!statements.isEmpty())
        writeStatistics(session, statements);
}

// PRAGMA optimize on a connection that served actions: it samples again the
// tables those queried whose rows grew 25 times since their statistics.
void refreshStatistics(QSqlDatabase &db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE"))
        return;
    try {
        DbSession session(db);
        writeStatistics(session, {QStringLiteral("PRAGMA optimize")});
    } catch (const DbException &) {
        // A connection that failed: its successor refreshes.
    }
}

// Brings the business catalog up to date once per physical connection: an
// empty or older one gets the schema before anything reads it; a newer one is
// refused.
void ensureSchema(OpenKind kind)
{
    SharedOpen &open = sharedOpen();
    if (kind != OpenKind::Business || open.schemaChecked)
        return;
    DbSession session(sharedDatabase());
    InstallSchema(session);
    gatherStatistics(session);
    open.schemaChecked = true;
}

struct FileIdentity {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    bool ownerWritable = false;
};

FileIdentity fileIdentity(const QString &path)
{
    FileIdentity id;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return id;
    id.exists = true;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    // access() too: a file marked immutable since it was opened refuses writes.
    id.ownerWritable = (st.st_mode & S_IWUSR) != 0 && ::access(QFile::encodeName(path).constData(), W_OK) == 0;
    return id;
}

// Whether the kept physical connection can serve target: the same target,
// and still alive. An embedded catalog must still be the file that was
// opened (not removed, replaced or made read-only since); a server connection
// answers a trivial statement (a server restarted since has dropped it).
bool keptConnectionServes(const DbTarget &target, OpenKind kind)
{
    const SharedOpen &open = sharedOpen();
    if (!physicallyOpen() || !sameTarget(open.target, target))
        return false;
    if (target.driver != QLatin1String("QPSQL")) {
        const QString path = SqliteCatalogPath(target.catalog.trimmed());
        const FileIdentity id = fileIdentity(path);
        return path == open.path && id.exists && id.device == open.device && id.inode == open.inode
               && (kind != OpenKind::Business || id.ownerWritable);
    }
    // A server connection is not pinged: the first statement that fails on a
    // broken one connects again (reconnectLostConnection).
    return true;
}

void rememberFile(SharedOpen &open, const DbTarget &target)
{
    if (target.driver == QLatin1String("QPSQL"))
        return;
    open.path = SqliteCatalogPath(target.catalog.trimmed());
    const FileIdentity id = fileIdentity(open.path);
    open.device = id.device;
    open.inode = id.inode;
}

bool openShared(const DbTarget &target, OpenKind kind)
{
    const QString key = targetKey(target);
    SharedOpen &open = sharedOpen();
    if (open.depth > 0 && DbIsOpen() && sameTarget(open.target, target)) {
        // A nested open reuses the connection; only the outermost close ends it.
        try {
            ensureSchema(kind);
        } catch (const DbException &e) {
            DbShowError(e.error());
            return false;
        }
        ++open.depth;
        return true;
    }
    DbBusyPointer(true);
    if (open.depth == 0 && keptConnectionServes(target, kind)) {
        try {
            ensureSchema(kind);
        } catch (const DbException &e) {
            DbBusyPointer(false);
            releaseConnection();
            DbShowError(e.error());
            return false;
        }
        open.depth = 1;
        if (failedTarget() == key)
            failedTarget().clear();
        DbBusyPointer(false);
        return true;
    }
    // Another target, or a connection that died: a fresh one.
    releaseConnection();
    DbPumpEvents();
    if (!failedTarget().isEmpty() && failedTarget() == key) {
        // Reported once in this action; a retry would only wait and box again.
        DbBusyPointer(false);
        DbShowError(DbError{});
        return false;
    }
    try {
        requireDriver(target.driver);
        QSqlDatabase db = QSqlDatabase::addDatabase(target.driver, connectionName());
        DbPumpEvents();
        openTarget(db, target, kind);
        DbPumpEvents();
        SharedOpen &fresh = sharedOpen();
        fresh.target = target;
        fresh.connected = true;
        rememberFile(fresh, target);
        ensureSchema(kind);
        fresh.depth = 1;
    } catch (const DbException &e) {
        DbBusyPointer(false);
        releaseConnection();
        DbShowError(e.error());
        rememberFailedOpen(target);
        return false;
    }
    if (failedTarget() == key)
        failedTarget().clear();
    DbBusyPointer(false);
    return true;
}
} // namespace

void DbAnalyzeTables(DbSession &session, const QStringList &tables)
{
    if (session.dialect().isPostgres() || !samplingStatistics(session))
        return;
    for (const QString &table : tables)
        session.exec(QStringLiteral("ANALYZE ") + table);
}

bool DbOpen()
{
    if (DbSettings.DbHost.trimmed().isEmpty()) {
        DbBusyPointer(false);
        DbShowError(DbError{});
        return false;
    }
    return openShared(BusinessDbTarget(), OpenKind::Business);
}

bool DbOpenWithRetry()
{
    return DbOpen() || DbOpen();
}

void WithDbConnection(const DbTarget &target, const std::function<void(DbSession &)> &fn, DbAccess access)
{
    requireDriver(target.driver);
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("Private-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(target.driver, name);
        try {
            // A catalog being filled opens as the business catalog does: empty, but writable.
            openTarget(db, target,
                       access == DbAccess::ReadOnly  ? OpenKind::ReadOnly
                       : access == DbAccess::Filling ? OpenKind::Business
                                                     : OpenKind::Plain);
            DbSession session(db);
            fn(session);
        } catch (...) {
            DbForgetStatements(name);
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        DbForgetStatements(name);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool DbOpenTarget(const DbTarget &target)
{
    return openShared(target, OpenKind::Plain);
}

bool DbOpenRecordset(const QString &sql, const QVariantList &binds)
{
    if (sql.trimmed().isEmpty()) {
        DbShowError(DbError{});
        return false;
    }
    DbRecordset.Clear();
    DbPumpEvents();
    if (!DbIsOpen()) {
        DbShowError(DbError{DbErr::ObjectNotSet, QStringLiteral("Object variable not set"), sql});
        return false;
    }
    try {
        DbSession session(sharedDatabase());
        DbRecordset = session.query(sql, binds);
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
    DbPumpEvents();
    return true;
}

bool DbExecute(const QString &sql, const QVariantList &binds)
{
    DbPumpEvents();
    if (!DbIsOpen()) {
        DbShowError(DbError{DbErr::ObjectNotSet, QStringLiteral("Object variable not set"), sql});
        return false;
    }
    try {
        DbSession session(sharedDatabase());
        session.exec(sql, binds);
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
    DbPumpEvents();
    return true;
}

bool DbOpenProc(const QString &name, const QVariantList &args)
{
    DbRecordset.Clear();
    DbPumpEvents();
    if (!DbIsOpen()) {
        DbShowError(DbError{DbErr::ObjectNotSet, QStringLiteral("Object variable not set"), name});
        return false;
    }
    try {
        ProcArgs procArgs(args);
        DbSession session(sharedDatabase());
        DbRecordset = callInTransaction(session, name, procArgs);
    } catch (const DbException &e) {
        DbRecordset.Clear();
        DbShowError(e.error());
        return false;
    }
    DbPumpEvents();
    return true;
}

bool DbStreamProc(const QString &name, const QVariantList &args, const DbRowFn &row)
{
    DbRecordset.Clear();
    if (!DbIsOpen()) {
        DbShowError(DbError{DbErr::ObjectNotSet, QStringLiteral("Object variable not set"), name});
        return false;
    }
    try {
        ProcArgs procArgs(args);
        if (ProcedureStreams(name))
            procArgs.setRowSink(row);
        DbSession session(sharedDatabase());
        const Recordset returned = callInTransaction(session, name, procArgs);
        DbTextRowBuffer texts;
        for (const QVariantList &r : returned.Rows()) {
            const DbTextRow cells = texts.fill(size_t(r.size()), [&r](size_t i) -> std::optional<QString> {
                const QVariant &v = r.at(qsizetype(i));
                if (v.isNull())
                    return std::nullopt;
                return v.toString();
            });
            if (!row(cells))
                break;
        }
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
    return true;
}

bool DbRun(const std::function<void(DbSession &)> &fn)
{
    if (!DbIsOpen()) {
        DbShowError(DbError{DbErr::ObjectNotSet, QStringLiteral("Object variable not set"), {}});
        return false;
    }
    try {
        DbSession session(sharedDatabase());
        fn(session);
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
    return true;
}

void DbClose()
{
    SharedOpen &open = sharedOpen();
    if (open.depth > 1) {
        --open.depth;
        return;
    }
    // The operation ends; the physical connection stays for the next one.
    DbCommand.Clear();
    open.depth = 0;
    if (!open.connected) {
        releaseConnection();
        return;
    }
    // A connection kept all day refreshes its statistics hourly.
    if (open.sinceStatistics.isValid() && open.sinceStatistics.hasExpired(3600 * 1000)) {
        open.sinceStatistics.start();
        QSqlDatabase db = sharedDatabase();
        refreshStatistics(db);
    }
}

void DbCloseAll()
{
    // The buffered rows stay readable; only the connection and command go.
    DbCommand.Clear();
    releaseConnection();
}
