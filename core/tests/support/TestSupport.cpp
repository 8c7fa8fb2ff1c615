/*
 * Support for the storage and window tests: a scripted message box recorder, catchers of Qt
 * warnings and of standard error, a temporary program folder, and scratch catalogs on SQLite or
 * PostgreSQL. A ScratchDb with an installed schema copies a template catalog that each program
 * builds once per engine, server and schema set, and drops at its end. On PostgreSQL, run() keeps
 * one connection on the creating thread and makes it behave as a new one on each call.
 * BusinessDbTest resets the program-wide database state, makes such a catalog and points
 * DbSettings at it, then in TearDown drops it before resetting again and checking that no box was
 * left.
 */
#include "TestSupport.h"

#include "AppState.h"
#include "DbSchema.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <unistd.h>

// Each box is recorded, shown to the whileUp hook, then answered from the script; with no script
// left, a YesNo or YesNoCancel box gets Yes and any other gets OK.
MsgBoxRecorder::MsgBoxRecorder()
{
    SetMsgBoxHandler([this](const MsgBoxCall &call) {
        m_calls.push_back(call);
        // Called through a local copy, so a hook that calls whileUp itself does not destroy the
        // function it is running in.
        if (const auto whileUp = m_whileUp)
            whileUp(call);
        if (!m_answers.empty()) {
            const MsgAnswer a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        switch (call.buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
        default: return MsgAnswer::OK;
        }
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    // Tests never fall back to a real box.
    SetMsgBoxHandler([](const MsgBoxCall &) { return MsgAnswer::OK; });
}

namespace {
std::mutex g_warningsMutex;
QStringList g_warnings;

// Debug and info messages and the offscreen plugin's "This plugin does not support" notes are
// dropped; the rest are kept under the mutex, since Qt may call the handler from any thread.
void catchWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg || type == QtInfoMsg || text.startsWith(QLatin1String("This plugin does not support")))
        return;
    const std::lock_guard lock(g_warningsMutex);
    g_warnings << text;
}
} // namespace

// The list is emptied first so caught() reports only what came after this catcher was made; the
// destructor puts the saved handler back.
QtWarningCatcher::QtWarningCatcher()
{
    {
        const std::lock_guard lock(g_warningsMutex);
        g_warnings.clear();
    }
    m_previous = qInstallMessageHandler(catchWarning);
}

QtWarningCatcher::~QtWarningCatcher()
{
    qInstallMessageHandler(m_previous);
}

QStringList QtWarningCatcher::caught() const
{
    const std::lock_guard lock(g_warningsMutex);
    return g_warnings;
}

// Flushed first so earlier buffered output does not land in the file; descriptor 2 is then pointed
// at a temporary file and the original is kept in m_saved. If tmpfile fails, nothing is
// redirected.
StderrCatcher::StderrCatcher()
{
    std::fflush(stderr);
    m_file = std::tmpfile();
    if (!m_file)
        return;
    m_saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(m_file), STDERR_FILENO);
}

// Flushed before the original descriptor is restored, so text still buffered reaches the file;
// closing the tmpfile deletes it.
StderrCatcher::~StderrCatcher()
{
    std::fflush(stderr);
    if (m_saved >= 0) {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    if (m_file)
        std::fclose(m_file);
}

// Reads through a duplicate descriptor, which the QFile closes, so m_file stays open; the seek to
// 0 is needed because the shared offset stands at the end of what was written. Empty lines are
// skipped.
QStringList StderrCatcher::lines() const
{
    std::fflush(stderr);
    if (!m_file)
        return {QStringLiteral("(standard error not caught)")};
    QFile written;
    if (!written.open(::dup(::fileno(m_file)), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || !written.seek(0))
        return {QStringLiteral("(standard error not read)")};
    return QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// SQLite comes first, and PostgreSQL is added only when VELMORIX_TEST_PG_HOST is non-empty; this
// is the parameter order of the suites.
std::vector<TestEngine> TestEngines()
{
    std::vector<TestEngine> engines{{"sqlite", QStringLiteral("QSQLITE")}};
    if (!qEnvironmentVariableIsEmpty("VELMORIX_TEST_PG_HOST"))
        engines.push_back({"postgres", QStringLiteral("QPSQL")});
    return engines;
}

// The previous program folder is taken before the switch, and the data folder is made after it.
TestWorkstation::TestWorkstation()
    : m_previous(ProgramFolder())
{
    SetProgramFolder(m_dir.path());
    QDir().mkpath(DataFolder());
}

TestWorkstation::~TestWorkstation()
{
    SetProgramFolder(m_previous);
}

// A file that cannot be opened is left unwritten without a report.
void TestWorkstation::writeFile(const QString &name, const QByteArray &content) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

// E.g. section "Public" with a QPSQL target gives "[Public]\nDriver=QPSQL\nHost=…" through
// "Password=…\n"; more follows on its own line, as the format ends with a newline.
void TestWorkstation::writeInstallIni(const QString &section, const DbTarget &target, const QString &more) const
{
    writeFile(QStringLiteral("Install.ini"),
              (QStringLiteral("[%1]\nDriver=%2\nHost=%3\nPort=%4\nCatalog=%5\nUser=%6\nPassword=%7\n")
                   .arg(section, target.driver, target.host, target.port, target.catalog, target.user, target.password)
               + more)
                  .toUtf8());
}

namespace {
// Shared by catalog names and connection names, and atomic because run() may be called from other
// threads.
std::atomic<int> g_counter{0};

// E.g. label "Biz" in process 4242 at count 7 gives "t_biz_4242_7"; the pid keeps test programs
// sharing one server apart, and lower case matches the unquoted names in CREATE and DROP DATABASE.
QString uniqueName(const QString &label)
{
    return QStringLiteral("t_%1_%2_%3").arg(label.toLower()).arg(getpid()).arg(++g_counter);
}

// Opens connection `name`; on failure removes it and throws the mapped error.
// The server tells it what it tells the program's connections: warnings, no
// notices.
QSqlDatabase openConnection(const QString &name, const QString &driver, const QString &host, const QString &port,
                            const QString &db, const QString &user, const QString &password)
{
    {
        // The handle lives in an inner scope so that none is left when removeDatabase runs on
        // failure; Qt warns when a connection is removed while still in use.
        QSqlDatabase c = QSqlDatabase::addDatabase(driver, name);
        c.setDatabaseName(db);
        if (driver == QLatin1String("QPSQL")) {
            c.setHostName(host);
            c.setPort(port.toInt());
            c.setUserName(user);
            c.setPassword(password);
            c.setConnectOptions(QStringLiteral("options=-cclient_min_messages=warning"));
        }
        if (c.open())
            return c;
    }
    const DbError error = MapSqlError(QSqlDatabase::database(name, false).lastError(), db, true);
    QSqlDatabase::removeDatabase(name);
    throw DbException(error);
}

// On an exception the handle is emptied before the connection is removed, then the exception goes
// on; on success the scope closes first, then the same removal.
void withConnection(const QString &driver, const QString &host, const QString &port, const QString &db,
                    const QString &user, const QString &password, const std::function<void(DbSession &)> &fn)
{
    const QString name = QStringLiteral("test-") + QString::number(++g_counter);
    {
        QSqlDatabase c = openConnection(name, driver, host, port, db, user, password);
        try {
            DbSession s(c);
            fn(s);
        } catch (...) {
            c = QSqlDatabase();
            DbRemoveConnection(name);
            throw;
        }
    }
    DbRemoveConnection(name);
}

QString pgEnv(const char *name)
{
    return qEnvironmentVariable(name);
}

// Created over the maintenance catalog "postgres" with no password; both names are spliced in
// unquoted, so they must be plain lower-case identifiers, as uniqueName makes them.
void createPgCatalog(const DbTarget &t, const QString &catalog, const QString &from)
{
    withConnection(t.driver, t.host, t.port, QStringLiteral("postgres"), t.user, {}, [&](DbSession &s) {
        // Copying the files is quicker than logging every page of a small catalog.
        s.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE %2 STRATEGY FILE_COPY").arg(catalog, from));
    });
}

// FORCE ends any session still on the catalog; errors are swallowed, so teardown goes on when the
// server is down or the catalog is already gone.
void dropPgCatalog(const DbTarget &t, const QString &catalog)
{
    try {
        withConnection(t.driver, t.host, t.port, QStringLiteral("postgres"), t.user, {}, [&](DbSession &s) {
            s.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(catalog));
        });
    } catch (const DbException &) {
    }
}

// Installing every schema takes far longer than copying a catalog, so each
// program installs once per engine, server and set of registered schemas,
// and copies that catalog for every test.
struct SchemaTemplate {
    DbTarget target;    // PostgreSQL: the template database
    QString sqlitePath; // SQLite: the installed file
};

std::map<QString, SchemaTemplate> &schemaTemplates()
{
    static std::map<QString, SchemaTemplate> templates;
    return templates;
}

// E.g. key "QPSQL|<host>|5432|<fingerprint>": registering another set of schemas changes the
// fingerprint and so builds a new template. PostgreSQL copies template0 and installs into the
// copy, while SQLite installs into a file.
const SchemaTemplate &schemaTemplate(const DbTarget &t)
{
    const QString key = t.driver + QLatin1Char('|') + t.host + QLatin1Char('|') + t.port + QLatin1Char('|')
        + QString::fromLatin1(RegisteredSchemaFingerprint());
    auto &templates = schemaTemplates();
    if (auto it = templates.find(key); it != templates.end())
        return it->second;
    SchemaTemplate tpl;
    tpl.target = t;
    tpl.target.catalog = uniqueName(QStringLiteral("template"));
    const auto install = [](DbSession &s) { InstallSchema(s); };
    if (t.driver == QLatin1String("QPSQL")) {
        createPgCatalog(t, tpl.target.catalog, QStringLiteral("template0"));
        withConnection(t.driver, t.host, t.port, tpl.target.catalog, t.user, {}, install);
    } else {
        // Static, so the template files live until the program exits and are removed with the
        // folder.
        static QTemporaryDir folder;
        tpl.sqlitePath = folder.filePath(tpl.target.catalog + QStringLiteral(".db"));
        withConnection(t.driver, {}, {}, tpl.sqlitePath, {}, {}, install);
    }
    // A reference into a std::map stays valid as later templates are added.
    return templates.emplace(key, tpl).first->second;
}
} // namespace

// Only PostgreSQL templates need dropping; SQLite files go with their temporary folder.
void DropSchemaTemplates()
{
    for (const auto &[key, tpl] : schemaTemplates()) {
        if (tpl.target.driver == QLatin1String("QPSQL"))
            dropPgCatalog(tpl.target, tpl.target.catalog);
    }
    schemaTemplates().clear();
}

// m_owner is the creating thread that run() compares against. An empty PostgreSQL catalog copies
// template0; an empty SQLite one is made by opening a connection that does nothing, which leaves
// the file.
ScratchDb::ScratchDb(const TestEngine &engine, const QString &label, Schema schema)
    : m_owner(QThread::currentThread())
{
    m_target.driver = engine.driver;
    m_target.catalog = uniqueName(label);
    if (engine.driver == QLatin1String("QPSQL")) {
        m_target.host = pgEnv("VELMORIX_TEST_PG_HOST");
        m_target.port = pgEnv("VELMORIX_TEST_PG_PORT");
        m_target.user = pgEnv("VELMORIX_TEST_PG_USER");
        createPgCatalog(m_target, m_target.catalog,
                        schema == Schema::Installed ? schemaTemplate(m_target).target.catalog
                                                    : QStringLiteral("template0"));
    } else {
        m_target.host = QStringLiteral("localhost");
        m_sqlitePath = SqliteCatalogPath(m_target.catalog);
        QDir().mkpath(DataFolder());
        if (schema == Schema::Installed) {
            if (!QFile::copy(schemaTemplate(m_target).sqlitePath, m_sqlitePath))
                throw DbException(DbErr::CatalogFile, QStringLiteral("cannot copy the schema template"), m_sqlitePath);
        } else {
            withConnection(m_target.driver, {}, {}, m_sqlitePath, {}, {}, [](DbSession &) {});
        }
    }
}

ScratchDb::~ScratchDb()
{
    // The shared connection, kept between actions, may still point here.
    DbCloseAll();
    closeKept();
    if (m_target.driver == QLatin1String("QPSQL")) {
        dropPgCatalog(m_target, m_target.catalog);
    } else {
        QFile::remove(m_sqlitePath);
    }
}

namespace {
void useAsBusiness(const DbTarget &t)
{
    SetDbDriver(t.driver);
    DbSettings.DbHost = t.host;
    DbSettings.DbName = t.catalog;
    DbSettings.DbPort = t.port;
    DbSettings.DbUser = t.user;
    DbSettings.DbPassword = t.password;
}

// Ends a transaction a call left open; a ROLLBACK outside one would warn.
// Outside a transaction the question is a transaction of its own, begun with
// it; inside one it comes after the start. A failed one answers nothing but
// its end.
void rollBackLeftOpen(DbSession &s)
{
    // Starts true so that a failing question (an aborted transaction) still leads to the ROLLBACK
    // that ends it.
    bool open = true;
    try {
        open = s.scalar(QStringLiteral("SELECT transaction_timestamp() <> statement_timestamp()")).toBool();
    } catch (const DbException &) {
    }
    if (open)
        s.exec(QStringLiteral("ROLLBACK"));
}
} // namespace

void ScratchDb::useAsBusinessDb() const
{
    useAsBusiness(m_target);
}

// SQLite and calls from other threads get a fresh connection each time, since a Qt connection may
// be used only by the thread that made it. The loop runs at most twice: a failed RESET ALL on a
// reused connection marks it lost, it is closed, and the second pass opens a new one with reused
// false. If fn throws, the connection is closed and the exception rethrown, so the next call
// starts fresh.
void ScratchDb::run(const std::function<void(DbSession &)> &fn) const
{
    if (m_target.driver != QLatin1String("QPSQL")) {
        withConnection(m_target.driver, {}, {}, m_sqlitePath, {}, {}, fn);
        return;
    }
    if (QThread::currentThread() != m_owner) {
        withConnection(m_target.driver, m_target.host, m_target.port, m_target.catalog, m_target.user, {}, fn);
        return;
    }
    // A kept connection behaves as a new one would: no transaction or setting
    // of an earlier call survives, and a connection lost meanwhile (a stopped
    // server) is replaced once.
    for (bool reused = !m_kept.isEmpty();; reused = false) {
        if (m_kept.isEmpty()) {
            const QString name = QStringLiteral("test-kept-") + QString::number(++g_counter);
            // The returned handle is discarded; the connection stays registered under name and is
            // found again by that name.
            openConnection(name, m_target.driver, m_target.host, m_target.port, m_target.catalog, m_target.user, {});
            m_kept = name;
        }
        bool lost = false;
        std::exception_ptr failed;
        {
            DbSession s(QSqlDatabase::database(m_kept, false));
            try {
                if (reused)
                    s.exec(QStringLiteral("RESET ALL"));
            } catch (const DbException &) {
                lost = true;
            }
            try {
                if (!lost) {
                    fn(s);
                    // Only after fn succeeded; when fn throws, closing the connection ends its
                    // transaction instead.
                    rollBackLeftOpen(s);
                }
            } catch (...) {
                failed = std::current_exception();
            }
        }
        if (!lost && !failed)
            return;
        // Closed once the session has gone: a connection closed in use warns.
        closeKept();
        if (failed)
            std::rethrow_exception(failed);
    }
}

// Clearing the name makes the next run() open a new connection.
void ScratchDb::closeKept() const
{
    if (m_kept.isEmpty())
        return;
    DbRemoveConnection(m_kept);
    m_kept.clear();
}

void ScratchDb::installSchema() const
{
    run([](DbSession &s) { InstallSchema(s); });
}

// Called before and after each test, so no connection, setting, pending error, remembered failed
// open, busy flag or pointer shape carries over into the next test; the driver goes back to
// QSQLITE.
void ResetDbState()
{
    DbCloseAll();
    DbSettings = DbSettingsData{};
    DbRecordset.Clear();
    DbSetPendingError(DbError{});
    DbForgetFailedOpen();
    SetDbDriver(QStringLiteral("QSQLITE"));
    BusyFlag = 0;
    SetMousePointer(MousePointer::Default);
}

// The state is reset before the catalog is made, so the copy and DbSettings start from defaults.
void BusinessDbTest::SetUp()
{
    ResetDbState();
    db = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("biz"), ScratchDb::Schema::Installed);
    db->useAsBusinessDb();
}

void BusinessDbTest::TearDown()
{
    // The catalog is dropped first, its destructor closing the shared connection that may point at
    // it, and only then is the state reset; the box check comes last and only when expectNoBoxes
    // is set.
    db.reset();
    ResetDbState();
    if (expectNoBoxes) {
        EXPECT_EQ(boxes.count(), 0u);
    }
}

std::string EngineParamName(const testing::TestParamInfo<TestEngine> &info)
{
    return info.param.name;
}

// The schema goes into target's catalog over a connection of its own, which is removed before
// DbSettings is pointed at the server.
void OwnPgServer::useAsBusinessDb() const
{
    withConnection(target.driver, target.host, target.port, target.catalog, target.user, {},
                   [](DbSession &s) { InstallSchema(s); });
    useAsBusiness(target);
}
