#include "DbInternal.h"

#include "DbSchema.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <atomic>

#include "DbNativeApi.h"
#include "DbServerWatch.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace DbInternal;

Recordset DbRecordset;
DbCommandData DbCommand;

namespace {
std::atomic<quint64> g_connectAttempts{0};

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
        if (errorBoxUp())
            return QObject::eventFilter(watched, event);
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

bool sameTarget(const DbTarget &a, const DbTarget &b)
{
    return a.driver == b.driver && a.host.trimmed() == b.host.trimmed() && a.port.trimmed() == b.port.trimmed()
           && a.catalog.trimmed() == b.catalog.trimmed() && a.user == b.user && a.password == b.password;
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
    DbRemoveConnection(name);
    transactionDepth().remove(name);
}

// What a server session is set to whenever it connects.
QStringList serverSessionSettings()
{
    return {QStringLiteral("SET statement_timeout = %1").arg(kCommandTimeoutSeconds * 1000),
            QStringLiteral("SET lock_timeout = %1").arg(DbLockTimeout() * 1000),
            // Each statement is prepared once per connection and run with
            // every search text: a generic plan, chosen after a few runs,
            // would plan a rare name as a common one.
            QStringLiteral("SET plan_cache_mode = force_custom_plan"),
            // Compiling a statement to machine code costs more than it saves
            // on statements like ours: it was chosen where a cost was
            // estimated high (a name's parts, generated per contract, are
            // guessed at 1,000) and took more than half of a check's range.
            QStringLiteral("SET jit = off")};
}
} // namespace

namespace DbInternal {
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

QSqlDatabase sharedDatabase()
{
    return QSqlDatabase::database(connectionName(), false);
}

bool physicallyOpen()
{
    return sharedOpen().connected && QSqlDatabase::contains(connectionName()) && sharedDatabase().isOpen();
}

bool requireOpen(const QString &source)
{
    if (DbIsOpen())
        return true;
    DbShowError(DbError{DbErr::ObjectNotSet, QStringLiteral("Object variable not set"), source});
    return false;
}

void rememberFailedOpen(const DbTarget &target)
{
    static QPointer<NewActionFilter> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new NewActionFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    failedTarget() = targetKey(target);
}

// The server shut down or restarted, the link dropped.
bool serverConnectionLost(QSqlDatabase &db)
{
    if (!db.driverName().startsWith(QLatin1String("QPSQL")))
        return false;
    const PqApi *api = pq();
    PGconn *conn = serverHandle(db);
    if (!api || !conn)
        return !db.isOpen();
    // A server that ended the session sent its last words, then closed:
    // libpq sees the close only once it reads (never waiting) what came.
    if (api->PQstatus(conn) == CONNECTION_OK)
        api->PQconsumeInput(conn);
    return api->PQstatus(conn) == CONNECTION_BAD;
}

// The kept server connection is checked when a statement fails, not before
// every action: a lost one (the server restarted since the last action) is
// connected again, with no statement of an unfinished transaction lost.
// Gives true when the statement may be retried.
bool reconnectLostConnection(QSqlDatabase &db)
{
    if (db.connectionName() != connectionName() || !sharedOpen().connected
        || transactionDepth().value(db.connectionName()) > 0)
        return false;
    forgetStatementsOfLostConnection(db.connectionName());
    db.close();
    ++g_connectAttempts;
    if (!db.open())
        return false;
    QSqlQuery q(db);
    for (const QString &sql : serverSessionSettings())
        if (!q.exec(sql))
            return false;
    return true;
}

// A server that stopped answering (silent: the watch ended the wait) or
// dropped the connection fails as an unreachable one does: the server's
// box, once per action. The action's later opens give up at once (the next
// key or click tries again).
DbException serverFailure(QSqlDatabase &db, const QString &source, bool silent)
{
    if (db.connectionName() == connectionName() && sharedOpen().connected)
        rememberFailedOpen(sharedOpen().target);
    if (silent)
        return serverSilent(source);
    return DbException(DbErr::Fail, QStringLiteral("The connection to the server was lost."), source);
}

bool connectionOutlives(const DbError &error)
{
    if (error.number != DbErr::Command || error.description != DbText::ServerSlow || !physicallyOpen()
        || transactionDepth().value(connectionName()) > 0)
        return false;
    const PqApi *api = pq();
    PGconn *conn = serverHandle(sharedDatabase());
    return api && conn && api->PQtransactionStatus(conn) == PQTRANS_IDLE;
}

bool retryOnNewConnection(QSqlDatabase &db, const QString &source, bool silent, bool mayRetry)
{
    if (!silent && !serverConnectionLost(db))
        return false;
    if (!silent && mayRetry && reconnectLostConnection(db))
        return true;
    throw serverFailure(db, source, silent);
}
} // namespace DbInternal

void DbForgetFailedOpen()
{
    failedTarget().clear();
}

quint64 DbConnectAttempts()
{
    return g_connectAttempts;
}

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
    session.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(DbLockTimeout() * 1000));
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
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(DbLockTimeout() * 1000);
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
    ++g_connectAttempts;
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
    // hanging the next statement. The server's notices (an IF EXISTS that
    // found nothing) would go to the program's output; its warnings and
    // errors still come.
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=30;keepalives_interval=5;"
                                        "keepalives_count=3;tcp_user_timeout=%2;options=-cclient_min_messages=warning")
                             .arg(DbConnectTimeout())
                             .arg(DbConnectTimeout() * 1000));
    DbPumpEvents();
    if (!db.open())
        throw DbException(MapSqlError(db.lastError(), target.catalog, true));
    DbSession session(db);
    for (const QString &sql : serverSessionSettings())
        session.exec(sql);
}

void requireDriver(const QString &driver)
{
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DbException(DbErr::Fail, QStringLiteral("Provider cannot be found: %1").arg(driver));
}

// The planner's statistics of an embedded catalog: gathered once when it has
// none, refreshed by PRAGMA optimize where the rows changed much since.
// Without them SQLite may plan a per-row subquery on the wrong index. They
// are never sampled (analysis_limit): SQLite samples the first rows of each
// index, which for a column of few values (a weekday, a status) reads one
// value and rates every index alike, so a count of today's washes would walk
// a weekday's. The server keeps its own (autovacuum); the program's own bulk
// changes refresh those of the tables they changed much on both engines
// (DbAnalyzeChangedTables).
// Whether an embedded catalog has planner statistics.
bool hasStatistics(DbSession &session)
{
    session.exec(QStringLiteral("PRAGMA analysis_limit = 0"));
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
    session.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(DbLockTimeout() * 1000));
}

// The tables (all when none are named) whose row count differs by more than
// 1,000 and by more than share times the rows their statistics counted
// (none: the table was empty then) from the rows they hold now. On SQLite
// those are read from the highest row id (the row count where no rows were
// deleted), which costs one seek per table; tables whose row ids do not
// count their rows are left to PRAGMA optimize: those without row ids, the
// shadow tables of virtual ones (FTS5 numbers its segments' rows from 2^37
// on), and those whose row id is a key of their own (INTEGER PRIMARY KEY
// without AUTOINCREMENT: codes and numbers the program chooses). On the server they are its live-row counter plus this
// connection's changes not yet added to it (pg_stat_xact_*), which an ANALYZE
// in the same transaction leaves consistent. Only plain names, which the
// schema's own tables have, are ever put into a statement.
QStringList outgrownTables(DbSession &session, const QStringList &tables, double share)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList outgrown;
    const bool server = session.dialect().isPostgres();
    const Recordset stats = session.query(
        server ? QStringLiteral("SELECT C.relname, greatest(C.reltuples, 0), S.n_live_tup + COALESCE(X.n_tup_ins - "
                                "X.n_tup_del, 0) FROM pg_class C JOIN pg_stat_user_tables S ON S.relid = C.oid "
                                "LEFT JOIN pg_stat_xact_user_tables X ON X.relid = C.oid WHERE S.schemaname = "
                                "current_schema()")
               : QStringLiteral("SELECT T.name, max(CAST(S.stat AS INTEGER)) FROM pragma_table_list T JOIN "
                                "sqlite_master M ON M.name = T.name LEFT JOIN sqlite_stat1 S ON S.tbl = T.name WHERE "
                                "T.schema = 'main' AND T.type = 'table' AND NOT T.wr AND T.name NOT LIKE 'sqlite%' "
                                "AND (upper(M.sql) LIKE '%AUTOINCREMENT%' OR NOT EXISTS (SELECT 1 FROM "
                                "pragma_table_info(T.name) I WHERE I.pk = 1 AND upper(I.type) = 'INTEGER' AND NOT "
                                "EXISTS (SELECT 1 FROM pragma_table_info(T.name) J WHERE J.pk = 2))) GROUP BY T.name"));
    for (const QVariantList &row : stats.Rows()) {
        const QString table = row[0].toString();
        if (!plainName.match(table).hasMatch()
            || (!tables.isEmpty() && !tables.contains(table, Qt::CaseInsensitive)))
            continue;
        const qlonglong counted = row[1].toLongLong();
        const qlonglong rows = server ? row[2].toLongLong()
                                      : session.scalar(QStringLiteral("SELECT max(rowid) FROM ") + table).toLongLong();
        const qlonglong changed = std::abs(rows - counted);
        if (changed > 1000 && double(changed) > share * double(counted))
            outgrown << table;
    }
    return outgrown;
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
    QStringList statements;
    if (!hasStatistics(session)) {
        statements << QStringLiteral("ANALYZE");
    } else {
        // Grown 25 times: SQLite's own measure.
        for (const QString &table : outgrownTables(session, {}, 24))
            statements << QStringLiteral("ANALYZE ") + table;
    }
    if (statements.isEmpty())
        return;
    // A large catalog's analysis takes seconds.
    const std::function<void(bool)> &preparing = DbPreparingHook();
    if (preparing)
        preparing(true);
    try {
        writeStatistics(session, statements);
    } catch (...) {
        if (preparing)
            preparing(false);
        throw;
    }
    if (preparing)
        preparing(false);
}

// PRAGMA optimize on a connection that served actions: it analyses again the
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
    for (bool pumped = false;; pumped = true) {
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
        // Another target, or a connection that died: a fresh one. The events
        // let run meanwhile may run an open of their own (a window's
        // activation), whose connection is then used or let go, never
        // replaced by a second one of the same name.
        releaseConnection();
        if (pumped)
            break;
        DbPumpEvents();
    }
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
    if (session.dialect().isPostgres() || !hasStatistics(session))
        return;
    for (const QString &table : tables)
        session.exec(QStringLiteral("ANALYZE ") + table);
}

void DbAnalyzeChangedTables(DbSession &session, const QStringList &tables)
{
    // An embedded catalog without statistics gets them now: only the business
    // catalog's connection gathers them, not the public address catalog's.
    if (!session.dialect().isPostgres() && !hasStatistics(session)) {
        if (tables.isEmpty())
            session.exec(QStringLiteral("ANALYZE"));
        for (const QString &table : tables)
            session.exec(QStringLiteral("ANALYZE ") + table);
        return;
    }
    for (const QString &table : outgrownTables(session, tables, 0.1))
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
            db = QSqlDatabase();
            DbRemoveConnection(name);
            throw;
        }
    }
    DbRemoveConnection(name);
}

void WithSqliteCatalog(const QString &catalog, const std::function<void(DbSession &)> &fn)
{
    const QString path = SqliteCatalogPath(catalog);
    // Catalogs hold password hashes and customers: readable by their owner only.
    // SQLite gives its journal files the catalog's permissions.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || !file.setPermissions(kOwnerOnly))
            throw DbException(DbErr::CatalogFile, CatalogFileText(path, QStringLiteral("파일을 만들 수 없습니다.")), path);
    }
    WithDbConnection(DbTarget{QStringLiteral("QSQLITE"), {}, {}, catalog, {}, {}}, fn, DbAccess::Filling);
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
    if (!requireOpen(sql))
        return false;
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
    if (!requireOpen(sql))
        return false;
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
    if (!requireOpen(name))
        return false;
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
    if (!requireOpen(name))
        return false;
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
    if (!requireOpen(QString()))
        return false;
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
