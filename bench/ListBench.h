#pragma once

// A harness for timing a list window against the bare SQL of the same rows,
// on a generated catalog, on every engine at hand. Later lists add their own
// generator and cases; the harness prints each case's ratio at the end.

#include "Db.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QComboBox;

struct BenchEngine {
    std::string name; // "sqlite", "postgres"
    QString driver;
};
// SQLite always; PostgreSQL when VELMORIX_TEST_PG_HOST (and _PORT, _USER,
// _PASSWORD) name a server.
std::vector<BenchEngine> BenchEngines();

// The same statements run without our layers: the SQLite C API or libpq.
class BareSql {
public:
    virtual ~BareSql() = default;
    // A row's columns as text (nullptr for Null), valid during the call.
    using RowFn = std::function<void(const std::vector<const char *> &row)>;
    // Runs sql with '?' placeholders bound to binds, reads every column of
    // every row as text (handed to onRow when given); returns the rows read.
    // firstRowMs gets the time to the first row when given.
    virtual long long run(const QString &sql, const QVariantList &binds, double *firstRowMs = nullptr,
                          const RowFn &onRow = {}) = 0;
};

// A business catalog generated once per engine (SQLite: kept as a file
// between runs, keyed by name), set as the business database.
class BenchCatalog {
public:
    // generate fills a freshly installed catalog; it runs only when the
    // catalog is new. A catalog kept from before is brought up to the schema.
    BenchCatalog(const BenchEngine &engine, const QString &name, const std::function<void(DbSession &)> &generate);
    ~BenchCatalog();
    void useAsBusinessDb() const;
    BareSql &bare() { return *m_bare; }
    // A bare connection of its own, whose engine has read nothing yet.
    std::unique_ptr<BareSql> openBare() const;
    const BenchEngine &engine() const { return m_engine; }

private:
    BenchEngine m_engine;
    DbTarget m_target;
    std::unique_ptr<BareSql> m_bare;
};

// The numbers 1 … count as column i of a bulk INSERT … SELECT: put with
// before the INSERT and from after the SELECT's columns.
struct BenchSeries {
    BenchSeries(bool postgres, qint64 count);
    QString with; // SQLite's recursive CTE; empty on PostgreSQL
    QString from; // " FROM generate_series(1, count) i" or " FROM n"
};
// Runs a bulk "INSERT INTO table (columns) SELECT …": on PostgreSQL the
// rows the SELECT gives are streamed out with COPY … TO STDOUT and loaded
// with COPY table (columns) FROM STDIN (libpq, two connections of the
// catalog being generated); on SQLite the statement runs as it is.
void BenchLoad(DbSession &s, const QString &insertSelect);
// expr as text of width digits, zeros in front.
QString BenchPadded(bool postgres, const QString &expr, int width);

// The plan of sql (SQLite's EXPLAIN QUERY PLAN, PostgreSQL's EXPLAIN), one
// step a line, each SQLite step indented two spaces below the step it is part of.
QString BenchQueryPlan(DbSession &s, const QString &sql, const QVariantList &binds);

// A case that checks the plan the business catalog gives sql: it stops with
// the plan when a step holding `needed` is missing.
void CheckBenchPlan(benchmark::State &state, const QString &sql, const QVariantList &binds, const QString &needed);

// The statements (and their binds) run while action runs.
std::vector<std::pair<QString, QVariantList>> BenchStatementsOf(const std::function<void()> &action);
// A statement run while an action ran, with the time from its start to the
// next one's (or to the action's end): its run, the reading of its rows and
// what the program did with them.
struct BenchStatement {
    QString sql;
    QVariantList binds;
    double ms = 0;
};
// BenchStatementsOf, timed; onStart, when given, gets each statement before
// it runs (its own statements are neither recorded nor timed). Only the
// calling thread's statements count: another thread may run statements
// meanwhile if it starts and ends within action.
std::vector<BenchStatement>
BenchTimedStatementsOf(const std::function<void()> &action,
                       const std::function<void(const QString &sql, const QVariantList &binds)> &onStart = {});

// The peak resident memory of the program since the last reset, in MB.
void ResetPeakMemory();
double PeakMemoryMb();

// Records a case's time (ms per run) as ours or bare, for the ratio table.
void RecordBench(const std::string &engine, const std::string &caseName, bool ours, double ms);
// Records a figure printed as it is (peak memory, time to first rows).
void RecordFigure(const std::string &engine, const std::string &caseName, const std::string &what, double value);
// Records a text printed on a line of its own under the case's figures.
void RecordNote(const std::string &engine, const std::string &caseName, const std::string &what, const QString &text);
// Times fn per iteration after an untimed prepare (manual time); returns the
// mean in ms.
template <class Prepare, class Fn> double TimeIterations(benchmark::State &state, Prepare prepare, Fn fn)
{
    double total = 0;
    for (auto _ : state) {
        prepare();
        QElapsedTimer t;
        t.start();
        fn();
        const double ms = t.nsecsElapsed() / 1e6;
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    return total / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
// Times fn per iteration (manual time); returns the mean in ms.
template <class Fn> double TimeIterations(benchmark::State &state, Fn fn)
{
    return TimeIterations(state, [] {}, fn);
}
// Gives the memory the program freed back to the system, so that the next
// run pays for fresh pages as the first one in a program does.
void ReleaseFreedMemory();
// Times fn per iteration after an untimed prepare (manual time); records
// the mean as ours or bare.
template <class Prepare, class Fn>
void TimedCase(benchmark::State &state, const BenchEngine &e, const char *caseName, bool ours, Prepare prepare, Fn fn)
{
    RecordBench(e.name, caseName, ours, TimeIterations(state, prepare, fn));
}
// Times fn per iteration (manual time); records the mean as ours or bare.
template <class Fn>
void TimedCase(benchmark::State &state, const BenchEngine &e, const char *caseName, bool ours, Fn fn)
{
    TimedCase(state, e, caseName, ours, [] {}, fn);
}
// The window path of a case: press sends the key or click (its handler runs
// within), then events are handled until the grid's viewport has painted
// after it. Records the mean time as the case's "window-ms" figure and the
// viewport's paint events per action as "paints". prepare, when given, runs
// untimed before each press, its paints handled and not counted.
void TimedWindowCase(benchmark::State &state, const BenchEngine &e, const std::string &caseName, QWidget *gridViewport,
                     const std::function<void()> &press, const std::function<void()> &prepare = {});
// Chooses index in combo as a user's pick does (its activated signal).
void BenchChoose(QComboBox *combo, int index);
// Registers "<engine>/<group>/<name>", timed manually, in milliseconds.
benchmark::internal::Benchmark *RegisterBenchCase(const BenchEngine &e, const std::string &group, const std::string &name,
                       std::function<void(benchmark::State &)> fn);
// Runs the subsystems' registrations, then registers the cases of every
// engine at hand; true, for a file's registration flag.
bool RegisterBenchCases(std::initializer_list<void (*)()> registrations, void (*cases)(const BenchEngine &));
// Prints ours, bare and ours/bare per engine and case.
void PrintBenchRatios();

// Work run by main after the benchmarks, while the application lives
// (windows and catalogs of the cases).
void AtBenchEnd(std::function<void()> fn);
void RunBenchEnd();

// The fixture B of an engine (a catalog and its windows), made on first use
// and kept for every case until the benchmarks end. A fixture with a use()
// (its catalog set as the business database) has it called on each fetch,
// so that cases of fixtures on other catalogs can run in one program.
template <class B> B &BenchFixture(const BenchEngine &engine)
{
    static std::map<std::string, std::unique_ptr<B>> fixtures;
    static const bool released = [] {
        AtBenchEnd([] { fixtures.clear(); });
        return true;
    }();
    Q_UNUSED(released)
    std::unique_ptr<B> &b = fixtures[engine.name];
    if (!b)
        b = std::make_unique<B>(engine);
    if constexpr (requires { b->use(); })
        b->use();
    return *b;
}
