/*
 * Shared machinery for the list benchmarks: it builds and caches named catalogs, reads them bare
 * through the SQLite and libpq C APIs, and tallies timings. BenchCatalog makes a catalog once, an
 * SQLite file guarded by a lock and a done marker, or a PostgreSQL database created when absent,
 * with large inserts streamed through COPY on two connections. Cases store their times, figures
 * and notes in one table keyed by engine and case name, which PrintBenchRatios writes out at the
 * end. Other helpers register cases, measure peak memory through /proc, count grid paints per
 * action and capture the statements an action issues through the database layer's observer.
 */
#include "ListBench.h"

#include "DbSchema.h"
#include "Demo.h"
#include "Paths.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QStringList>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <malloc.h>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

// A folder under the system temp path, created if missing, so catalogs made there are found again
// by later runs.
QString benchFolder()
{
    const QString dir = QDir::tempPath() + QStringLiteral("/velmorix-bench");
    QDir().mkpath(dir);
    return dir;
}

// Opens the catalog read-only and prepares each distinct SQL text once; the prepared statements
// stay in m_statements until the destructor finalizes them.
class SqliteBare : public BareSql {
public:
    explicit SqliteBare(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the catalog with the C API");
    }
    ~SqliteBare() override
    {
        for (auto &[sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    long long run(const QString &sql, const QVariantList &binds, double *firstRowMs, const RowFn &onRow) override
    {
        QElapsedTimer clock;
        clock.start();
        // A new map entry starts as null; preparing into this reference stores the statement in
        // the map for later runs.
        sqlite3_stmt *&stmt = m_statements[sql.toStdString()];
        if (!stmt && sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        // SQLite parameter indices start at 1. Ints and long longs bind as int64 and other
        // non-null values as UTF-8 text; SQLITE_TRANSIENT makes SQLite copy the text, since t dies
        // at the end of the block.
        for (int i = 0; i < binds.size(); ++i) {
            const QVariant &v = binds.at(i);
            if (v.isNull())
                sqlite3_bind_null(stmt, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            else {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        long long rows = 0;
        const int cols = sqlite3_column_count(stmt);
        // One row buffer is reused; its pointers belong to SQLite and are valid only until the
        // next step, so onRow must copy what it keeps.
        std::vector<const char *> row(size_t(cols), nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Taken at the first row, so the figure includes any preparing and binding done in
            // this call.
            if (rows == 0 && firstRowMs)
                *firstRowMs = clock.nsecsElapsed() / 1e6;
            for (int c = 0; c < cols; ++c)
                row[size_t(c)] = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            if (onRow)
                onRow(row);
            ++rows;
        }
        // Resetting lets the cached statement run again next call; its bindings stay until
        // overwritten.
        sqlite3_reset(stmt);
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

// The PostgreSQL catalog being generated, for BenchLoad's own connections.
DbTarget &loadingTarget()
{
    // Set by the BenchCatalog constructor just before a PostgreSQL catalog is generated, so
    // BenchLoad can open connections of its own.
    static DbTarget t;
    return t;
}

PGconn *connectPostgres(const DbTarget &t)
{
    const QByteArray info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                .arg(t.host, t.port, t.catalog, t.user, t.password)
                                .toUtf8();
    PGconn *c = PQconnectdb(info.constData());
    // PQconnectdb returns a connection object even on failure; it is finished here before
    // throwing.
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string why = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error(why);
    }
    return c;
}

// Starts a COPY on c; throws unless the server is ready to stream.
void startCopy(PGconn *c, const QString &sql, ExecStatusType expected)
{
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == expected;
    PQclear(r);
    if (!ok)
        throw std::runtime_error(PQerrorMessage(c));
}

// The result of a finished COPY; throws when it failed.
void endCopy(PGconn *c)
{
    std::string why;
    // Every pending result must be read until null before the connection is usable again; the
    // first error message is kept.
    while (PGresult *r = PQgetResult(c)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && why.empty())
            why = PQerrorMessage(c);
        PQclear(r);
    }
    if (!why.empty())
        throw std::runtime_error(why);
}

class PostgresBare : public BareSql {
public:
    explicit PostgresBare(const DbTarget &t)
        : m_conn(connectPostgres(t))
    {
    }
    ~PostgresBare() override { PQfinish(m_conn); }
    long long run(const QString &sql, const QVariantList &binds, double *firstRowMs, const RowFn &onRow) override
    {
        QElapsedTimer clock;
        clock.start();
        // '?' to $n, prepared once.
        auto it = m_names.find(sql.toStdString());
        if (it == m_names.end()) {
            QString text;
            int n = 0;
            // Each '?' becomes the next numbered marker, so "a = ? AND b = ?" is sent as "a = $1
            // AND b = $2".
            for (const QChar ch : sql)
                text += ch == u'?' ? QStringLiteral("$%1").arg(++n) : QString(ch);
            // Statement names s0, s1 and so on, numbered by how many texts are already prepared on
            // this connection.
            const std::string name = "s" + std::to_string(m_names.size());
            PGresult *r = PQprepare(m_conn, name.c_str(), text.toUtf8().constData(), 0, nullptr);
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            if (!ok)
                throw std::runtime_error(PQerrorMessage(m_conn));
            it = m_names.emplace(sql.toStdString(), name).first;
        }
        std::vector<QByteArray> values;
        for (const QVariant &v : binds)
            values.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
        std::vector<const char *> params;
        for (qsizetype i = 0; i < binds.size(); ++i)
            params.push_back(binds.at(i).isNull() ? nullptr : values[size_t(i)].constData());
        PGresult *r = PQexecPrepared(m_conn, it->second.c_str(), int(params.size()), params.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const std::string why = PQerrorMessage(m_conn);
            PQclear(r);
            throw std::runtime_error(why);
        }
        // libpq returns the whole result at once, so here the first-row time is the time of the
        // complete query.
        if (firstRowMs)
            *firstRowMs = clock.nsecsElapsed() / 1e6;
        const long long rows = PQntuples(r);
        const int cols = PQnfields(r);
        std::vector<const char *> row(size_t(cols), nullptr);
        for (int i = 0; i < rows; ++i) {
            for (int c = 0; c < cols; ++c)
                row[size_t(c)] = PQgetisnull(r, i, c) ? nullptr : PQgetvalue(r, i, c);
            if (onRow)
                onRow(row);
        }
        PQclear(r);
        return rows;
    }

private:
    PGconn *m_conn = nullptr;
    std::map<std::string, std::string> m_names;
};

// -1 means not recorded; PrintBenchRatios shows a ratio only when both times are present.
struct Timing {
    double ours = -1;
    double bare = -1;
    std::vector<std::pair<std::string, double>> figures;
    std::map<std::string, QString> notes;
};

// Ordered by engine then case name, which is the order of the printed table.
std::map<std::pair<std::string, std::string>, Timing> &timings()
{
    static std::map<std::pair<std::string, std::string>, Timing> t;
    return t;
}

void withConnection(const DbTarget &t, const std::function<void(DbSession &)> &fn)
{
    WithDbConnection(t, fn);
}
} // namespace

// SQLite is always run; PostgreSQL only when VELMORIX_TEST_PG_HOST is set.
std::vector<BenchEngine> BenchEngines()
{
    std::vector<BenchEngine> engines{{"sqlite", QStringLiteral("QSQLITE")}};
    if (!qEnvironmentVariableIsEmpty("VELMORIX_TEST_PG_HOST"))
        engines.push_back({"postgres", QStringLiteral("QPSQL")});
    return engines;
}

BenchCatalog::BenchCatalog(const BenchEngine &engine, const QString &name, const std::function<void(DbSession &)> &generate)
    : m_engine(engine)
{
    m_target.driver = engine.driver;
    m_target.catalog = QStringLiteral("bench_") + name;
    if (engine.driver == QLatin1String("QSQLITE")) {
        // Points the program's folder at the bench folder before DataFolder and SqliteCatalogPath
        // are read below.
        SetProgramFolder(benchFolder());
        QDir().mkpath(DataFolder());
        const QString path = SqliteCatalogPath(m_target.catalog);
        const QString done = path + QStringLiteral(".done");
        // Another bench program may be making the same catalog.
        QLockFile making(path + QStringLiteral(".lock"));
        // With a stale time of 0, Qt never treats the lock as stale, so lock() waits for the other
        // program however long its generation takes.
        making.setStaleLockTime(0);
        making.lock();
        // The marker is written only after generation and ANALYZE finish; a file left by an
        // interrupted run has none and is removed and made again.
        if (!QFileInfo::exists(done)) {
            QFile::remove(path);
            // The database layer refuses an empty file: the catalog is made here.
            QElapsedTimer generating;
            generating.start();
            WithSqliteCatalog(m_target.catalog, [&](DbSession &s) {
                InstallSchema(s);
                generate(s);
                s.exec(QStringLiteral("ANALYZE"));
            });
            std::fprintf(stderr, "%s: made in %.1f s\n", qPrintable(m_target.catalog), generating.nsecsElapsed() / 1e9);
            QFile marker(done);
            // The empty file's existence is the marker; the lock is released when `making` leaves
            // this branch, after the marker exists.
            marker.open(QIODevice::WriteOnly);
        } else {
            // A catalog kept from an earlier build gets the schema's later steps.
            WithSqliteCatalog(m_target.catalog, [](DbSession &s) { InstallSchema(s); });
        }
    } else {
        m_target.host = qEnvironmentVariable("VELMORIX_TEST_PG_HOST");
        m_target.port = qEnvironmentVariable("VELMORIX_TEST_PG_PORT");
        m_target.user = qEnvironmentVariable("VELMORIX_TEST_PG_USER");
        m_target.password = qEnvironmentVariable("VELMORIX_TEST_PG_PASSWORD");
        // The existence check and CREATE DATABASE run on the server's postgres database, since the
        // target may not exist yet.
        DbTarget admin = m_target;
        admin.catalog = QStringLiteral("postgres");
        bool exists = false;
        withConnection(admin, [&](DbSession &s) {
            // A row from pg_database means a valid value; no row gives an invalid one.
            exists = s.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {m_target.catalog}).isValid();
            if (!exists)
                s.exec(QStringLiteral("CREATE DATABASE ") + m_target.catalog);
        });
        if (!exists) {
            // A load of millions of rows is one long statement: not a server
            // that stopped answering.
            const int timeout = DbConnectTimeout();
            // Raised to one day for the load and put back afterwards.
            SetDbConnectTimeout(24 * 3600);
            QElapsedTimer loading;
            loading.start();
            loadingTarget() = m_target;
            // Vacuumed as autovacuum would have done by the time a list
            // opens: index-only scans need the visibility map.
            withConnection(m_target, [&](DbSession &s) {
                InstallSchema(s);
                generate(s);
                s.exec(QStringLiteral("VACUUM ANALYZE"));
            });
            std::fprintf(stderr, "%s: loaded in %.1f s\n", qPrintable(m_target.catalog), loading.nsecsElapsed() / 1e9);
            SetDbConnectTimeout(timeout);
        } else {
            withConnection(m_target, [](DbSession &s) { InstallSchema(s); });
        }
    }
    // Opened only once the catalog exists, so the bare reader never sees a half-made catalog.
    m_bare = openBare();
}

BenchCatalog::~BenchCatalog() = default;

std::unique_ptr<BareSql> BenchCatalog::openBare() const
{
    if (m_engine.driver == QLatin1String("QSQLITE"))
        return std::make_unique<SqliteBare>(SqliteCatalogPath(m_target.catalog));
    return std::make_unique<PostgresBare>(m_target);
}

void ReleaseFreedMemory()
{
    // Hands freed heap memory back to the system, so later peak readings start lower.
    malloc_trim(0);
}

void BenchCatalog::useAsBusinessDb() const
{
    SetDbDriver(m_target.driver);
    // "local" stands in for the empty host of an SQLite target.
    DbSettings.DbHost = m_target.host.isEmpty() ? QStringLiteral("local") : m_target.host;
    DbSettings.DbPort = m_target.port;
    DbSettings.DbName = m_target.catalog;
    DbSettings.DbUser = m_target.user;
    DbSettings.DbPassword = m_target.password;
}

void ResetPeakMemory()
{
    // Writing 5 to clear_refs resets the kernel's peak resident size, which PeakMemoryMb reads as
    // VmHWM.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemoryMb()
{
    // VmHWM is given in kB, converted to MB; -1 when the line is absent.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return -1;
}

void RecordBench(const std::string &engine, const std::string &caseName, bool ours, double ms)
{
    Timing &t = timings()[{engine, caseName}];
    (ours ? t.ours : t.bare) = ms;
}

void RecordFigure(const std::string &engine, const std::string &caseName, const std::string &what, double value)
{
    // A case runs more than once while the library settles its iterations:
    // the last run's figure stands.
    auto &figures = timings()[{engine, caseName}].figures;
    for (auto &[name, v] : figures)
        if (name == what) {
            v = value;
            return;
        }
    figures.emplace_back(what, value);
}

void RecordNote(const std::string &engine, const std::string &caseName, const std::string &what, const QString &text)
{
    timings()[{engine, caseName}].notes[what] = text;
}

// For ours 120.0 ms and bare 40.0 ms the ratio reads 3.00; without a bare time above 0 or an ours
// time it reads "-".
void PrintBenchRatios()
{
    if (timings().empty())
        return;
    std::printf("\n%-9s %-28s %12s %12s %8s\n", "engine", "case", "ours ms", "bare ms", "ratio");
    for (const auto &[key, t] : timings()) {
        std::printf("%-9s %-28s %12.3f %12.3f %8s", key.first.c_str(), key.second.c_str(), t.ours, t.bare,
                    t.ours >= 0 && t.bare > 0 ? QByteArray::number(t.ours / t.bare, 'f', 2).constData() : "-");
        for (const auto &[what, value] : t.figures)
            std::printf("  %s %.1f", what.c_str(), value);
        std::printf("\n");
        // Notes go on their own lines, indented past the engine column.
        for (const auto &[what, text] : t.notes)
            std::printf("%9s %s: %s\n", "", what.c_str(), text.toUtf8().constData());
    }
}

namespace {
std::vector<std::function<void()>> &endWork()
{
    static std::vector<std::function<void()>> w;
    return w;
}
} // namespace

namespace {
// Counts the viewport's paint events and returns false, so painting goes on unchanged.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

void TimedWindowCase(benchmark::State &state, const BenchEngine &e, const std::string &caseName, QWidget *gridViewport,
                     const std::function<void()> &press, const std::function<void()> &prepare)
{
    PaintCounter counter;
    gridViewport->installEventFilter(&counter);
    // Leftover paints are delivered and then zeroed, so the count covers only this case.
    QCoreApplication::processEvents(); // nothing of the previous case left to paint
    counter.paints = 0;
    long long actions = 0;
    int prepared = 0;
    // Paints caused by prepare are tallied in `prepared` and taken off the per-action figure.
    const auto untimed = [&] {
        if (!prepare)
            return;
        const int before = counter.paints;
        prepare();
        QCoreApplication::processEvents();
        prepared += counter.paints - before;
    };
    const double ms = TimeIterations(state, untimed, [&] {
        press();
        const int during = counter.paints;
        QElapsedTimer bound;
        bound.start();
        // A changed grid always paints once more after the handler.
        while (counter.paints == during && bound.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        ++actions;
    });
    QCoreApplication::processEvents();
    gridViewport->removeEventFilter(&counter);
    RecordFigure(e.name, caseName, "window-ms", ms);
    // For 30 paints over 10 actions, 10 of them from prepare, this records 2.0 paints per action.
    RecordFigure(e.name, caseName, "paints", actions ? double(counter.paints - prepared) / double(actions) : 0);
}

// Named "<engine>/<group>/<name>", timed manually and reported in milliseconds.
benchmark::internal::Benchmark *RegisterBenchCase(const BenchEngine &e, const std::string &group,
                                                  const std::string &name, std::function<void(benchmark::State &)> fn)
{
    return benchmark::RegisterBenchmark((e.name + "/" + group + "/" + name).c_str(),
                                        [fn = std::move(fn)](benchmark::State &st) { fn(st); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

extern const char *const kCoreSchema;

// The core schema is registered before the callers' own registrations, then cases are registered
// once for each engine from BenchEngines.
bool RegisterBenchCases(std::initializer_list<void (*)()> registrations, void (*cases)(const BenchEngine &))
{
    // The tables every catalog of the program has (the key routine's).
    RegisterSchema(100, QStringLiteral("core"), kCoreSchema);
    for (void (*registration)() : registrations)
        registration();
    for (const BenchEngine &e : BenchEngines())
        cases(e);
    return true;
}

void AtBenchEnd(std::function<void()> fn)
{
    endWork().push_back(std::move(fn));
}

// Runs in the order added, then clears, so a second call does nothing.
void RunBenchEnd()
{
    for (const auto &fn : endWork())
        fn();
    endWork().clear();
}

// A source of the integers 1 to count in a column named i: generate_series on PostgreSQL, a
// recursive CTE on SQLite; with count 3 both give 1, 2, 3.
BenchSeries::BenchSeries(bool postgres, qint64 count)
    : with(postgres ? QString()
                    : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                          .arg(count))
    , from(postgres ? QStringLiteral(" FROM generate_series(1, %1) i").arg(count) : QStringLiteral(" FROM n"))
{
}

// On PostgreSQL, "INSERT INTO Payment (A, B) SELECT …" becomes COPY (SELECT …) TO STDOUT on one
// connection and COPY Payment (A, B) FROM STDIN on another, with rows streamed between them.
void BenchLoad(DbSession &s, const QString &insertSelect)
{
    if (!s.dialect().isPostgres()) {
        s.exec(insertSelect);
        return;
    }
    static const QRegularExpression statement(QStringLiteral(R"(^\s*INSERT INTO (\w+) \(([^)]*)\) (SELECT .*)$)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = statement.match(insertSelect);
    if (!m.hasMatch())
        throw std::runtime_error("BenchLoad takes INSERT INTO table (columns) SELECT …");
    // Both connections go to loadingTarget, not to s, so this runs against the catalog the
    // BenchCatalog constructor is generating.
    PGconn *source = connectPostgres(loadingTarget());
    PGconn *sink = nullptr;
    try {
        sink = connectPostgres(loadingTarget());
        startCopy(source, QStringLiteral("COPY (%1) TO STDOUT").arg(m.captured(3)), PGRES_COPY_OUT);
        startCopy(sink, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(m.captured(1), m.captured(2)), PGRES_COPY_IN);
        char *line = nullptr;
        int size = 0;
        // With async set to 0 the call blocks; it returns -1 when the COPY is done and -2 on an
        // error.
        while ((size = PQgetCopyData(source, &line, 0)) > 0) {
            const bool sent = PQputCopyData(sink, line, size) == 1;
            PQfreemem(line);
            if (!sent)
                throw std::runtime_error(PQerrorMessage(sink));
        }
        if (size == -2)
            throw std::runtime_error(PQerrorMessage(source));
        endCopy(source);
        if (PQputCopyEnd(sink, nullptr) != 1)
            throw std::runtime_error(PQerrorMessage(sink));
        endCopy(sink);
    } catch (...) {
        PQfinish(source);
        PQfinish(sink);
        throw;
    }
    PQfinish(source);
    PQfinish(sink);
}

// Width 5 and expression i give lpad((i)::text, 5, '0') or printf('%05d', i); both turn 42 into
// 00042.
QString BenchPadded(bool postgres, const QString &expr, int width)
{
    // Texts joined, not arg(): printf's "%05d" would read as a place marker.
    return postgres ? QStringLiteral("lpad((") + expr + QStringLiteral(")::text, ") + QString::number(width)
                          + QStringLiteral(", '0')")
                    : QStringLiteral("printf('%0") + QString::number(width) + QStringLiteral("d', ") + expr
                          + QLatin1Char(')');
}

// setCurrentIndex does not emit activated, which only a user's choice sends, so it is emitted by
// hand for handlers connected to it.
void BenchChoose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QString BenchQueryPlan(DbSession &s, const QString &sql, const QVariantList &binds)
{
    const bool pg = s.dialect().isPostgres();
    QStringList plan;
    std::map<std::string, int> depth; // of each SQLite step, by its id
    s.forEachText((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql, binds,
                  [&](DbTextRow row) {
                      // SQLite's plan rows are id, parent, unused and detail; PostgreSQL's single
                      // column is the line's text.
                      const std::string_view step = row[pg ? 0 : 3];
                      QString line = QString::fromUtf8(step.data(), qsizetype(step.size()));
                      if (!pg) {
                          const auto parent = depth.find(std::string(row[1]));
                          // A step is one level deeper than its parent; an unknown parent, as for
                          // the top steps, gives depth 0 and two spaces of indent per level.
                          const int d = parent == depth.end() ? 0 : parent->second + 1;
                          depth[std::string(row[0])] = d;
                          line.prepend(QString(2 * d, u' '));
                      }
                      plan << line;
                      return true;
                  });
    return plan.join(u'\n');
}

void CheckBenchPlan(benchmark::State &state, const QString &sql, const QVariantList &binds, const QString &needed)
{
    QString plan;
    WithDbConnection(BusinessDbTarget(), [&](DbSession &s) { plan = BenchQueryPlan(s, sql, binds); });
    // The manual-time loop must still run; each iteration is recorded as zero time.
    for (auto _ : state)
        state.SetIterationTime(0);
    // The case fails with the whole plan in its message when the needed text is absent.
    if (!plan.contains(needed)) {
        const std::string message = ("the statement leaves its index:\n" + plan).toStdString();
        state.SkipWithError(message.c_str());
    }
}

// The same capture as BenchTimedStatementsOf with the times dropped.
std::vector<std::pair<QString, QVariantList>> BenchStatementsOf(const std::function<void()> &action)
{
    std::vector<std::pair<QString, QVariantList>> statements;
    for (BenchStatement &s : BenchTimedStatementsOf(action))
        statements.emplace_back(std::move(s.sql), std::move(s.binds));
    return statements;
}

std::vector<BenchStatement> BenchTimedStatementsOf(const std::function<void()> &action,
                                                   const std::function<void(const QString &, const QVariantList &)> &onStart)
{
    std::vector<BenchStatement> statements;
    QElapsedTimer clock;
    double started = 0;
    // A statement's time runs until the next statement starts or the action ends, so it includes
    // the work the action does between them.
    const auto endLast = [&] {
        if (!statements.empty())
            statements.back().ms = clock.nsecsElapsed() / 1e6 - started;
    };
    bool inStart = false;
    // Another thread's connection (a workstation saving beside) is not the action's.
    const std::thread::id caller = std::this_thread::get_id();
    SetDbStatementObserver([&](const QString &sql, const QVariantList &binds) {
        // Statements issued by onStart itself are not recorded, and inStart also keeps them from
        // ending the current statement's time.
        if (std::this_thread::get_id() != caller || inStart)
            return;
        endLast();
        if (onStart) {
            inStart = true;
            // Clears inStart even when onStart throws.
            const auto done = qScopeGuard([&] { inStart = false; });
            onStart(sql, binds);
        }
        statements.push_back({sql, binds});
        started = clock.nsecsElapsed() / 1e6;
    });
    clock.start();
    try {
        action();
    } catch (...) {
        // The observer is removed on failure too, so it never outlives the locals it captured.
        SetDbStatementObserver({});
        throw;
    }
    endLast();
    SetDbStatementObserver({});
    return statements;
}
