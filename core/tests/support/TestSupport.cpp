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
#include <unistd.h>

MsgBoxRecorder::MsgBoxRecorder()
{
    SetMsgBoxHandler([this](const MsgBoxCall &call) {
        m_calls.push_back(call);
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

std::vector<TestEngine> TestEngines()
{
    std::vector<TestEngine> engines{{"sqlite", QStringLiteral("QSQLITE")}};
    if (!qEnvironmentVariableIsEmpty("VELMORIX_TEST_PG_HOST"))
        engines.push_back({"postgres", QStringLiteral("QPSQL")});
    return engines;
}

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

void TestWorkstation::writeFile(const QString &name, const QByteArray &content) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

namespace {
std::atomic<int> g_counter{0};

QString uniqueName(const QString &label)
{
    return QStringLiteral("t_%1_%2_%3").arg(label.toLower()).arg(getpid()).arg(++g_counter);
}

void withConnection(const QString &driver, const QString &host, const QString &port, const QString &db,
                    const QString &user, const QString &password, const std::function<void(DbSession &)> &fn)
{
    const QString name = QStringLiteral("test-") + QString::number(++g_counter);
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(driver, name);
        c.setDatabaseName(db);
        if (driver == QLatin1String("QPSQL")) {
            c.setHostName(host);
            c.setPort(port.toInt());
            c.setUserName(user);
            c.setPassword(password);
        }
        if (!c.open())
            throw DbException(MapSqlError(c.lastError(), db, true));
        try {
            DbSession s(c);
            fn(s);
        } catch (...) {
            DbForgetStatements(name);
            c.close();
            c = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        DbForgetStatements(name);
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString pgEnv(const char *name)
{
    return qEnvironmentVariable(name);
}
} // namespace

ScratchDb::ScratchDb(const TestEngine &engine, const QString &label)
{
    m_target.driver = engine.driver;
    m_target.catalog = uniqueName(label);
    if (engine.driver == QLatin1String("QPSQL")) {
        m_target.host = pgEnv("VELMORIX_TEST_PG_HOST");
        m_target.port = pgEnv("VELMORIX_TEST_PG_PORT");
        m_target.user = pgEnv("VELMORIX_TEST_PG_USER");
        withConnection(m_target.driver, m_target.host, m_target.port, QStringLiteral("postgres"), m_target.user, {},
                       [this](DbSession &s) {
                           s.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                                      .arg(m_target.catalog));
                       });
    } else {
        m_target.host = QStringLiteral("localhost");
        m_sqlitePath = SqliteCatalogPath(m_target.catalog);
        QDir().mkpath(DataFolder());
        withConnection(m_target.driver, {}, {}, m_sqlitePath, {}, {}, [](DbSession &) {});
    }
}

ScratchDb::~ScratchDb()
{
    // The shared connection, kept between actions, may still point here.
    DbCloseAll();
    if (m_target.driver == QLatin1String("QPSQL")) {
        try {
            withConnection(m_target.driver, m_target.host, m_target.port, QStringLiteral("postgres"), m_target.user,
                           {}, [this](DbSession &s) {
                               s.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_target.catalog));
                           });
        } catch (const DbException &) {
        }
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
} // namespace

void ScratchDb::useAsBusinessDb() const
{
    useAsBusiness(m_target);
}

void ScratchDb::run(const std::function<void(DbSession &)> &fn) const
{
    if (m_target.driver == QLatin1String("QPSQL"))
        withConnection(m_target.driver, m_target.host, m_target.port, m_target.catalog, m_target.user, {}, fn);
    else
        withConnection(m_target.driver, {}, {}, m_sqlitePath, {}, {}, fn);
}

void ScratchDb::installSchema() const
{
    run([](DbSession &s) { InstallSchema(s); });
}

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

void BusinessDbTest::SetUp()
{
    ResetDbState();
    db = std::make_unique<ScratchDb>(GetParam());
    db->installSchema();
    db->useAsBusinessDb();
}

void BusinessDbTest::TearDown()
{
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

void OwnPgServer::useAsBusinessDb() const
{
    withConnection(target.driver, target.host, target.port, target.catalog, target.user, {},
                   [](DbSession &s) { InstallSchema(s); });
    useAsBusiness(target);
}
