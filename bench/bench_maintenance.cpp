// The checks of the kept counts (sU_CAR_MST_CNT_Check and
// sU_WContract_MST_CNT_Check) on catalogs of 100,000 and 1,000,000 rows, on
// every engine at hand: each run as the program runs it, with its longest
// statement, beside the upgrade's recount of the same tables; a check that
// finds and repairs rows made wrong; a check of a catalog whose kept tables
// hold a small catalog's rows and statistics (as an import or a restored
// table leaves them), while another workstation saves once a second, beside
// the recount of the same state; and the plans of every statement a check
// runs, also on such a catalog.
#include "AppState.h"
#include "CarCatalog.h"
#include "Codes.h"
#include "ContractCatalog.h"
#include "ContractSearchIndex.h"
#include "ContractsLists.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Db.h"
#include "ListBench.h"
#include "MsgBox.h"
#include "Organisation.h"
#include "Payments.h"
#include "Staff.h"
#include "Wash.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

struct Size {
    int rows;
    const char *name;
};
constexpr Size kSizes[] = {{100000, "100k"}, {1000000, "1M"}};
// The plan checks' catalogs.
constexpr Size kPlanSize = kSizes[0];
// The catalog whose kept rows a catalog far off holds: one just begun. Its
// statistics of a few rows (WContract_Delay's 2) have SQLite plan a whole
// scan of a table that a few hundred rows' statistics would still seek.
constexpr int kSmallRows = 3;

// A table of kept counts made wrong past the triggers: its first row's
// count one more than its rows give.
struct WrongRow {
    QString table, key, count;
};

// A save of another workstation through the kept tables' triggers: the row
// changed, or as it was.
using Save = std::function<void(DbSession &, bool changed)>;

// The kept counts of one catalog: the check, the upgrade's recount, the rows
// the repair case makes wrong, the tables the check repairs (some are one
// engine's only; those whose triggers write the others first) and the save
// made beside it.
struct KeptKind {
    std::string name;
    QString procedure;
    void (*rebuild)(DbSession &);
    QString (*catalogName)(int rows);
    void (*generate)(DbSession &, int rows);
    std::vector<WrongRow> wrong;
    QStringList kept;
    Save (*saveOf)(DbSession &);
};

DbParam param(const char *name, const QVariant &value)
{
    return DbParam{QString::fromLatin1(name), DbType::VarChar, ParamDir::Input, 0, value};
}

QVariantList firstRow(DbSession &s, const QString &sql)
{
    const std::vector<QVariantList> rows = s.query(sql).Rows();
    if (rows.empty())
        throw std::runtime_error("the catalog has no row to save");
    return rows.front();
}

// The newest model saved in its editor, its name changed or as it was.
Save carSave(DbSession &s)
{
    const QVariantList m = firstRow(s, QStringLiteral("SELECT CAR_TYPE_ID, CAR_STATUS, CAR_WASH_TYPE, CAR_MST_TYPE, "
                                                      "CAR_TYPE_NM, CAR_WASH_AMT, ORDER_BY_SEQ, REMARK, CAR_AGENTID FROM "
                                                      "CAR_MST ORDER BY CAR_TYPE_ID DESC LIMIT 1"));
    return [m](DbSession &s, bool changed) {
        ProcArgs car(QVector<DbParam>{
            param("@CAR_TYPE_ID", m.at(0)), param("@CAR_STATUS", m.at(1)), param("@CAR_WASH_TYPE", m.at(2)),
            param("@CAR_MST_TYPE", m.at(3)),
            param("@CAR_TYPE_NM", changed ? QVariant(m.at(4).toString() + QStringLiteral(" 2")) : m.at(4)),
            param("@CAR_WASH_AMT", m.at(5)), param("@ORDER_BY_SEQ", m.at(6)), param("@REMARK", m.at(7)),
            param("@CAR_AGENTID", m.at(8)), param("@REG_ADMIN", QVariant())});
        CallProcedure(s, QStringLiteral("sU_CAR_MST"), car);
    };
}

// A payment of the newest contract that has any, paid or not paid.
Save paymentSave(DbSession &s)
{
    const QVariantList p = firstRow(s, QStringLiteral("SELECT CONTRACTID, PAYMENT_SEQ, PAID_STATUS FROM Payment ORDER BY "
                                                      "CONTRACTID DESC, PAYMENT_SEQ LIMIT 1"));
    const QString other = p.at(2).toString() == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    return [p, other](DbSession &s, bool changed) {
        s.exec(QStringLiteral("UPDATE Payment SET PAID_STATUS = ? WHERE CONTRACTID = ? AND PAYMENT_SEQ = ?"),
               {changed ? QVariant(other) : p.at(2), p.at(0), p.at(1)});
    };
}

QString contractCatalogName(int rows)
{
    return ContractCatalogName(QStringLiteral("contracts"), rows);
}

const KeptKind kCars{"Car",
                     QStringLiteral("sU_CAR_MST_CNT_Check"),
                     RebuildCarCounts,
                     CarCatalogName,
                     GenerateBenchCars,
                     {{QStringLiteral("CAR_MST_NamePartMonth"), QStringLiteral("PART, REG_MONTH, CAR_STATUS"),
                       QStringLiteral("CNT")},
                      {QStringLiteral("CAR_MST_CNT"), QStringLiteral("CAR_STATUS, CAR_AGENTID, REG_DAY"),
                       QStringLiteral("CNT")}},
                     {QStringLiteral("CAR_MST_CNT"), QStringLiteral("CAR_MST_Owner_CNT"), QStringLiteral("CAR_MST_NamePart"),
                      QStringLiteral("CAR_MST_NamePartMonth")},
                     carSave};
const KeptKind kContracts{"Contract",
                          QStringLiteral("sU_WContract_MST_CNT_Check"),
                          RebuildContractCounts,
                          contractCatalogName,
                          GenerateBenchContracts,
                          {{QStringLiteral("WContract_Delay"), QStringLiteral("CONTRACTID"),
                            QStringLiteral("DELAY_CNT")}},
                          {QStringLiteral("WContract_Delay"), QStringLiteral("WContract_MST_CNT"),
                           QStringLiteral("WContract_Delay_CNT"), QStringLiteral("WContract_MST_KeyCNT"),
                           QStringLiteral("WContract_NameFind"), QStringLiteral("WContract_FindFigures"),
                           QStringLiteral("WContract_SUB_CNT")},
                          paymentSave};

// The catalog of kind and size on engine, made on first use, set as the
// business database.
BenchCatalog &catalogFor(const BenchEngine &engine, const KeptKind &kind, int rows)
{
    static std::map<std::string, std::unique_ptr<BenchCatalog>> catalogs;
    static const bool released = [] {
        AtBenchEnd([] { catalogs.clear(); });
        return true;
    }();
    Q_UNUSED(released)
    std::unique_ptr<BenchCatalog> &c = catalogs[engine.name + "/" + kind.name + "/" + std::to_string(rows)];
    if (!c)
        c = std::make_unique<BenchCatalog>(engine, kind.catalogName(rows),
                                           [&kind, rows](DbSession &s) { kind.generate(s, rows); });
    c->useAsBusinessDb();
    return *c;
}

// The saves of another workstation: how many, the longest (from its
// transaction's start, waits for locks included, to its commit or failure),
// and those that failed, with the first one's message.
struct SaveFigures {
    int saves = 0;
    int failed = 0;
    double longestMs = 0;
    QString firstFailure;
};

// Another workstation saving once a second, each save in its own
// transaction, on a connection of its own opened with the program's lock
// waits, until it is let go.
class SavingWorkstation {
public:
    SavingWorkstation(const DbTarget &target, Save save, SaveFigures &figures)
        : m_figures(figures)
        , m_thread([this, target, save = std::move(save)] { work(target, save); })
    {
        // Connected before the work it saves beside starts.
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_connected; });
    }
    ~SavingWorkstation()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    SavingWorkstation(const SavingWorkstation &) = delete;
    SavingWorkstation &operator=(const SavingWorkstation &) = delete;

private:
    void failed(const QString &why)
    {
        if (m_figures.failed++ == 0)
            m_figures.firstFailure = why;
    }
    void connected()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_connected = true;
        }
        m_changed.notify_all();
    }
    void work(const DbTarget &target, const Save &save)
    {
        try {
            WithDbConnection(target, [&](DbSession &s) {
                connected();
                auto next = std::chrono::steady_clock::now();
                for (int round = 0;; ++round) {
                    QElapsedTimer t;
                    t.start();
                    try {
                        DbTransaction tx(s);
                        save(s, round % 2 == 0);
                        tx.commit();
                    } catch (const DbException &e) {
                        failed(e.error().description);
                    } catch (const std::exception &e) {
                        failed(QString::fromUtf8(e.what()));
                    }
                    ++m_figures.saves;
                    m_figures.longestMs = std::max(m_figures.longestMs, t.nsecsElapsed() / 1e6);
                    next = std::max(next + std::chrono::seconds(1), std::chrono::steady_clock::now());
                    std::unique_lock lock(m_mutex);
                    if (m_changed.wait_until(lock, next, [this] { return m_stop; }))
                        return;
                }
            });
        } catch (const DbException &e) {
            failed(e.error().description);
        } catch (const std::exception &e) {
            failed(QString::fromUtf8(e.what()));
        }
        connected();
    }

    SaveFigures &m_figures;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_connected = false;
    bool m_stop = false;
    std::thread m_thread; // last: started once the rest is there
};

// A check as the program runs it: the procedure by name on the shared
// connection, its boxes recorded.
struct CheckRun {
    qint64 diff = -1; // DIFF_CNT; -1 when the procedure failed
    QString boxes;
    double ms = 0;
    std::vector<BenchStatement> statements;
};

// beside, when given, starts what runs beside the check, from just before
// the procedure's call to just after its return.
CheckRun runCheck(const QString &procedure, const std::function<std::unique_ptr<SavingWorkstation>()> &beside = {})
{
    CheckRun run;
    QStringList boxes;
    InstallDbUiHooks();
    SetMsgBoxHandler([&](const MsgBoxCall &box) {
        boxes << box.text;
        return MsgAnswer::OK;
    });
    if (DbOpen()) {
        bool ok = false;
        // The workstation's thread ends within the statements' recording,
        // whose observer its statements also reach.
        run.statements = BenchTimedStatementsOf([&] {
            std::unique_ptr<SavingWorkstation> other = beside ? beside() : nullptr;
            QElapsedTimer t;
            t.start();
            ok = DbOpenProc(procedure);
            run.ms = t.nsecsElapsed() / 1e6;
        });
        if (ok)
            run.diff = DbRecordset.Value(QStringLiteral("DIFF_CNT")).toLongLong();
        DbClose();
    }
    SetMsgBoxHandler({});
    SetDbUiHooks({});
    run.boxes = boxes.join(u'\n');
    return run;
}

// The longest statement of a run (what: its figures' prefix): its time and
// its first 100 characters.
void recordLongest(const BenchEngine &e, const std::string &caseName, const std::string &what,
                   const std::vector<BenchStatement> &statements)
{
    const auto longest = std::max_element(statements.begin(), statements.end(),
                                          [](const BenchStatement &a, const BenchStatement &b) { return a.ms < b.ms; });
    RecordFigure(e.name, caseName, what + "statements", double(statements.size()));
    if (longest == statements.end())
        return;
    RecordFigure(e.name, caseName, what + "longest-statement-ms", longest->ms);
    RecordNote(e.name, caseName, what + "longest statement", longest->sql.simplified().left(100));
    // Where the time went, by statement (its first 90 characters), on ask.
    if (qEnvironmentVariableIsEmpty("VELMORIX_BENCH_PROFILE"))
        return;
    struct Shape {
        int count = 0;
        double ms = 0, longest = 0;
    };
    std::map<QString, Shape> byShape;
    for (const BenchStatement &st : statements) {
        Shape &shape = byShape[st.sql.simplified().left(90)];
        ++shape.count;
        shape.ms += st.ms;
        shape.longest = std::max(shape.longest, st.ms);
    }
    std::vector<std::pair<QString, Shape>> shapes(byShape.begin(), byShape.end());
    std::sort(shapes.begin(), shapes.end(), [](const auto &a, const auto &b) { return a.second.ms > b.second.ms; });
    for (const auto &[sql, shape] : shapes)
        if (shape.ms >= 10)
            std::fprintf(stderr, "%10.1f ms %6d x (longest %8.1f ms)  %s\n", shape.ms, shape.count, shape.longest,
                         qPrintable(sql));
}

// The check run once per iteration after prepare, timed from the call of
// the procedure to its return; the time recorded as the case's own.
CheckRun timedCheck(benchmark::State &st, const BenchEngine &e, const std::string &caseName, const KeptKind &kind,
                    const std::function<void()> &prepare = {})
{
    CheckRun run;
    for (auto _ : st) {
        if (prepare)
            prepare();
        run = runCheck(kind.procedure);
        st.SetIterationTime(run.ms / 1000.0);
    }
    RecordBench(e.name, caseName, true, run.ms);
    recordLongest(e, caseName, {}, run.statements);
    return run;
}

// Stops a case whose check failed or found rows wrong where it should not.
bool checkFailed(benchmark::State &st, const CheckRun &run, const char *what)
{
    if (run.diff >= 0 && run.boxes.isEmpty())
        return false;
    const std::string message = (QString::fromLatin1(what) + QStringLiteral(" failed: ") + run.boxes).toStdString();
    st.SkipWithError(message.c_str());
    return true;
}

// The row that each of kind's tables of wrong rows gets one more than its
// rows give; gives the rows changed.
int makeRowsWrong(const KeptKind &kind)
{
    int changed = 0;
    WithDbConnection(BusinessDbTarget(), [&](DbSession &s) {
        for (const WrongRow &w : kind.wrong) {
            const QVariantList key =
                s.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 > 0 ORDER BY %1 LIMIT 1").arg(w.key, w.table, w.count))
                    .Rows()
                    .front();
            changed += s.exec(QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = ?")
                                  .arg(w.table, w.count, w.key.split(QStringLiteral(", ")).join(QStringLiteral(" = ? AND "))),
                              key);
        }
    });
    return changed;
}

// The upgrade's recount, as a schema step runs it: in one transaction on a
// connection of its own.
void rebuild(const KeptKind &kind)
{
    WithDbConnection(BusinessDbTarget(), [&](DbSession &s) {
        DbTransaction tx(s);
        kind.rebuild(s);
        tx.commit();
    });
}

std::string countsCase(const KeptKind &kind, const Size &size)
{
    return kind.name + " counts " + size.name;
}

// Those of kind's kept tables that the catalog has.
QStringList keptTablesOf(DbSession &s, const KeptKind &kind)
{
    const QStringList present = s.database().tables();
    QStringList tables;
    for (const QString &t : kind.kept)
        if (present.contains(t, Qt::CaseInsensitive))
            tables << t;
    return tables;
}

// Makes the business catalog (kind's of rows rows on e) far off: each of its
// kept tables holds the rows a small catalog of the same shape holds, with
// statistics of those few rows, while the counted tables keep theirs; as an
// import, a restored table or payments written with their triggers off leave
// it. The shared connection is let go first, so that the next one reads
// those statistics as a workstation starting the program does.
void makeFarOff(const BenchEngine &e, const KeptKind &kind, int rows)
{
    catalogFor(e, kind, kSmallRows);
    const DbTarget small = BusinessDbTarget();
    catalogFor(e, kind, rows);
    DbCloseAll();
    const bool pg = e.driver == QLatin1String("QPSQL");
    WithDbConnection(BusinessDbTarget(), [&](DbSession &s) {
        const QStringList tables = keptTablesOf(s, kind);
        std::map<QString, QStringList> columns;
        std::map<QString, std::vector<QVariantList>> smallRows;
        for (const QString &t : tables) {
            // The server folds the schema's unquoted names to lower case.
            const QSqlRecord record = s.database().record(pg ? t.toLower() : t);
            for (int i = 0; i < record.count(); ++i)
                columns[t] << record.fieldName(i);
        }
        WithDbConnection(small, [&](DbSession &from) {
            for (const QString &t : tables)
                smallRows[t] =
                    from.query(QStringLiteral("SELECT %1 FROM %2").arg(columns[t].join(QStringLiteral(", ")), t)).Rows();
        });
        DbTransaction tx(s);
        // The server's TRUNCATE leaves a table as small as a restored one, and
        // runs none of the row triggers that SQLite's DELETE runs.
        for (const QString &t : tables) {
            s.exec((pg ? QStringLiteral("TRUNCATE ") : QStringLiteral("DELETE FROM ")) + t);
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(t, columns[t].join(QStringLiteral(", ")),
                                            QStringList(columns[t].size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            for (const QVariantList &row : smallRows[t])
                s.exec(insert, row);
        }
        // A later table's triggers must not have written an earlier one.
        for (const QString &t : tables)
            if (s.scalar(QStringLiteral("SELECT count(*) FROM ") + t).toLongLong() != qint64(smallRows[t].size()))
                throw std::runtime_error(("the far-off rows of " + t + " did not stay").toStdString());
        for (const QString &t : tables)
            s.exec(QStringLiteral("ANALYZE ") + t);
        tx.commit();
    });
}

// Leaves the business catalog as the other cases want it: exact (recounted
// where a check left it wrong) and its kept tables' statistics those of their
// rows (on the server vacuumed too, for the lists' index-only reads).
void settle(const BenchEngine &e, const KeptKind &kind, bool recount)
{
    DbCloseAll();
    if (recount)
        rebuild(kind);
    const bool pg = e.driver == QLatin1String("QPSQL");
    WithDbConnection(BusinessDbTarget(), [&](DbSession &s) {
        // A vacuum of a million contracts' name rows is no server gone silent.
        if (pg)
            s.exec(QStringLiteral("SET statement_timeout = 0"));
        for (const QString &t : keptTablesOf(s, kind))
            s.exec((pg ? QStringLiteral("VACUUM ANALYZE ") : QStringLiteral("ANALYZE ")) + t);
    });
}

// The steps of a plan that run over a whole set again for each row of
// another (empty: none). SQLite (its steps indented under the step they belong to):
// a RIGHT-JOIN step, or a SCAN (of a table, a subquery or a CTE, or along a
// whole index) after another SCAN, or after a SEARCH of a range, among the
// steps of one loop nest (steps of one parent), where the inner one is not a
// SEARCH; the pieces' places (CAR_MST_NamePartSpan, a fixed table) scanned
// under each name are fine.
// PostgreSQL: a Nested Loop whose outer side gives more than one row and
// whose inner side is a Seq Scan, CTE Scan, Materialize or Subquery Scan (a
// Function Scan, such as CarNameParts of each name, or an Index Scan is fine).
QString nestedScan(const QString &plan, bool pg, const QString &sql)
{
    const QStringList lines = plan.split(u'\n');
    QStringList found;
    if (!pg) {
        QStringList fixed{QStringLiteral("CAR_MST_NamePartSpan")};
        static const QRegularExpression span(QStringLiteral("CAR_MST_NamePartSpan\\s+(?:AS\\s+)?(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (auto m = span.globalMatch(sql); m.hasNext();)
            fixed << m.next().captured(1);
        static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
        // A check's statements read a range of keys at a time.
        static const QRegularExpression rangeSearch(QStringLiteral("^SEARCH \\S+ .*\\(.*[<>].*\\)"));
        const auto outer = [&](const QString &step) {
            return scan.match(step).hasMatch() || rangeSearch.match(step).hasMatch();
        };
        const auto depth = [](const QString &line) { return int(line.size() - line.trimmed().size()) / 2; };
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString step = lines.at(i).trimmed();
            if (step.startsWith(QLatin1String("RIGHT-JOIN")))
                found << step;
            const QRegularExpressionMatch inner = scan.match(step);
            if (!inner.hasMatch() || step == QLatin1String("SCAN CONSTANT ROW") || fixed.contains(inner.captured(1)))
                continue;
            const int d = depth(lines.at(i));
            for (qsizetype j = i - 1; j >= 0 && depth(lines.at(j)) >= d; --j)
                if (depth(lines.at(j)) == d && outer(lines.at(j).trimmed())) {
                    found << lines.at(j).trimmed() + QStringLiteral(", then ") + step;
                    break;
                }
        }
        return found.join(QStringLiteral("; "));
    }
    // A node's line holds "->  " (but the first); its children are the node
    // lines whose arrow stands 6 further in, up to the next node line no
    // further in than it.
    const auto arrow = [&](qsizetype i) { return i == 0 ? qsizetype(-4) : lines.at(i).indexOf(QLatin1String("->  ")); };
    const auto node = [&](qsizetype i) { return lines.at(i).mid(i == 0 ? 0 : arrow(i) + 4).trimmed(); };
    static const QRegularExpression wholeSet(QStringLiteral("^(Parallel )?(Seq Scan|CTE Scan|Materialize|Subquery Scan)"));
    static const QRegularExpression rows(QStringLiteral("rows=(\\d+)"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if ((i != 0 && arrow(i) < 0) || !node(i).startsWith(QLatin1String("Nested Loop")))
            continue;
        std::vector<qsizetype> children;
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            const qsizetype a = arrow(j);
            if (a < 0)
                continue;
            if (a <= arrow(i))
                break;
            if (a == arrow(i) + 6)
                children.push_back(j);
        }
        if (children.size() != 2)
            continue;
        const qlonglong outerRows = rows.match(node(children[0])).captured(1).toLongLong();
        if (outerRows > 1 && wholeSet.match(node(children[1])).hasMatch())
            found << node(i) + QStringLiteral(", inner ") + node(children[1]);
    }
    return found.join(QStringLiteral("; "));
}

// The read of a whole table in a statement that deletes or updates rows of
// it by keys given (binds: a range's, or a list's), as a plan made on the
// statistics of the few rows the table held before the check rewrote it
// reads it for each range (empty: none); the check's temporary tables are
// fine.
QString wholeTarget(const QString &plan, bool pg, const QString &sql, const QVariantList &binds)
{
    static const QRegularExpression write(QStringLiteral("^\\s*(?:DELETE\\s+FROM|UPDATE)\\s+(?:temp\\.|pg_temp\\.)?(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Keys given as a range or a list, not one key's row.
    static const QRegularExpression many(QStringLiteral("[<>]|\\bBETWEEN\\b|\\bIN\\s*\\(|\\bANY\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = write.match(sql);
    if (binds.isEmpty() || !m.hasMatch() || m.captured(1).startsWith(QLatin1String("KeptCount"))
        || !many.match(sql).hasMatch())
        return {};
    const QString table = m.captured(1);
    for (const QString &line : plan.split(u'\n')) {
        const QString step = line.trimmed();
        if (pg ? step.contains(QStringLiteral("Seq Scan on ") + table.toLower() + u' ')
                     || step.endsWith(QStringLiteral("Seq Scan on ") + table.toLower())
               : line == QStringLiteral("SCAN ") + table || line.startsWith(QStringLiteral("SCAN ") + table + u' '))
            return step;
    }
    return {};
}

// Statements whose plan is read: reads, inserts of what a read gives, and
// deletes and updates.
bool explainable(const QString &sql)
{
    static const QRegularExpression read(QStringLiteral("^\\s*(SELECT|WITH|DELETE|UPDATE)\\b|^\\s*INSERT\\b[\\s\\S]*\\bSELECT\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(sql).hasMatch();
}

struct NestedScan {
    QString sql, plan, step;
};

// Runs kind's check on a connection of its own, each statement's plan read
// on that connection just before it runs (its temporary tables there); stops
// at the first statement whose plan runs a whole set in a nested loop.
// Gives the statements explained.
int checkPlans(const KeptKind &kind, bool pg)
{
    int explained = 0;
    WithDbConnection(BusinessDbTarget(), [&](DbSession &s) {
        BenchTimedStatementsOf(
            [&] {
                ProcArgs none;
                CallProcedure(s, kind.procedure, none);
            },
            [&](const QString &sql, const QVariantList &binds) {
                if (!explainable(sql))
                    return;
                const QString plan = BenchQueryPlan(s, sql, binds);
                ++explained;
                if (const QString step = nestedScan(plan, pg, sql); !step.isEmpty())
                    throw NestedScan{sql, plan, step};
                if (const QString step = wholeTarget(plan, pg, sql, binds); !step.isEmpty())
                    throw NestedScan{sql, plan, QStringLiteral("the whole table for the keys given: ") + step};
            });
    });
    return explained;
}

// settle after a case that stopped midway; the case's own failure is the one
// reported.
void settleAfterFailure(const BenchEngine &e, const KeptKind &kind)
{
    try {
        settle(e, kind, true);
    } catch (const std::exception &) {
    }
}

// A failure with the statement it stopped at, where it is the database's.
QString failureText(const std::exception &x)
{
    const auto *db = dynamic_cast<const DbException *>(&x);
    return db ? db->error().description + QStringLiteral(": ") + db->error().source.simplified().left(300)
              : QString::fromUtf8(x.what());
}

void skip(benchmark::State &st, const QString &why)
{
    const std::string message = why.toStdString();
    st.SkipWithError(message.c_str());
}

// The plans of kind's check on the plan checks' catalog, made far off first
// where farOff (and left exact afterwards, whether the check ran to its end
// or not).
void planCase(benchmark::State &st, const BenchEngine &e, const KeptKind &kind, bool farOff)
{
    catalogFor(e, kind, kPlanSize.rows);
    int explained = 0;
    QString failure;
    try {
        if (farOff)
            makeFarOff(e, kind, kPlanSize.rows);
        try {
            explained = checkPlans(kind, e.driver == QLatin1String("QPSQL"));
        } catch (const NestedScan &n) {
            failure = QStringLiteral("the statement runs a whole set in a nested loop (%1):\n%2\n%3")
                          .arg(n.step, n.sql, n.plan);
        }
        if (farOff)
            settle(e, kind, true);
    } catch (const std::exception &x) {
        failure = failureText(x);
        if (farOff)
            settleAfterFailure(e, kind);
    }
    for (auto _ : st)
        st.SetIterationTime(0);
    if (!failure.isEmpty()) {
        skip(st, failure);
        return;
    }
    RecordFigure(e.name, kind.name + (farOff ? " check plans far off" : " check plans"), "statements-explained",
                 explained);
}

// Far off, then the upgrade's recount; far off again, then the check as the
// program runs it while another workstation saves once a second; then a
// second check, which must find the catalog exact.
void farOffCase(benchmark::State &st, const BenchEngine &e, const KeptKind &kind, const Size &size)
{
    const std::string caseName = kind.name + " counts far off " + size.name;
    CheckRun run, again;
    double recountMs = 0;
    SaveFigures saves;
    try {
        catalogFor(e, kind, size.rows);
        for (auto _ : st) {
            makeFarOff(e, kind, size.rows);
            QElapsedTimer t;
            t.start();
            rebuild(kind);
            recountMs = t.nsecsElapsed() / 1e6;
            makeFarOff(e, kind, size.rows);
            const DbTarget target = BusinessDbTarget();
            Save save;
            WithDbConnection(target, [&](DbSession &s) { save = kind.saveOf(s); });
            saves = {};
            run = runCheck(kind.procedure, [&] { return std::make_unique<SavingWorkstation>(target, save, saves); });
            st.SetIterationTime(run.ms / 1000.0);
            // The row saved as it was.
            WithDbConnection(target, [&](DbSession &s) {
                DbTransaction tx(s);
                save(s, false);
                tx.commit();
            });
        }
        again = runCheck(kind.procedure);
        settle(e, kind, again.diff != 0);
    } catch (const std::exception &x) {
        skip(st, failureText(x));
        settleAfterFailure(e, kind);
        return;
    }
    RecordBench(e.name, caseName, true, run.ms);
    RecordBench(e.name, caseName, false, recountMs);
    RecordFigure(e.name, caseName, "check-ms", run.ms);
    RecordFigure(e.name, caseName, "recount-ms", recountMs);
    RecordFigure(e.name, caseName, "check/recount", recountMs > 0 ? run.ms / recountMs : -1);
    RecordFigure(e.name, caseName, "DIFF_CNT", double(run.diff));
    RecordFigure(e.name, caseName, "second-DIFF_CNT", double(again.diff));
    RecordFigure(e.name, caseName, "longest-save-ms", saves.longestMs);
    RecordFigure(e.name, caseName, "saves", saves.saves);
    RecordFigure(e.name, caseName, "failed-saves", saves.failed);
    if (!saves.firstFailure.isEmpty())
        RecordNote(e.name, caseName, "first failed save", saves.firstFailure.simplified().left(100));
    recordLongest(e, caseName, {}, run.statements);
    if (checkFailed(st, run, "the check") || checkFailed(st, again, "the second check"))
        return;
    if (again.diff != 0)
        st.SkipWithError("a second check found kept rows wrong");
}

void registerKind(const BenchEngine &e, const KeptKind &kind)
{
    const auto reg = [&e](const std::string &name, std::function<void(benchmark::State &)> fn) {
        RegisterBenchCase(e, "Maintenance", name, std::move(fn))->Iterations(1);
    };
    for (const Size &size : kSizes) {
        const std::string at = std::string("/") + size.name;
        // The catalog alone, made when missing.
        reg("Catalog/" + kind.name + at, [e, &kind, size](benchmark::State &st) {
            QElapsedTimer t;
            t.start();
            catalogFor(e, kind, size.rows);
            for (auto _ : st)
                st.SetIterationTime(t.nsecsElapsed() / 1e9);
        });
        reg(kind.name + "CountCheck" + at, [e, &kind, size](benchmark::State &st) {
            catalogFor(e, kind, size.rows);
            const std::string caseName = countsCase(kind, size);
            const CheckRun run = timedCheck(st, e, caseName, kind);
            if (checkFailed(st, run, "the check"))
                return;
            RecordFigure(e.name, caseName, "DIFF_CNT", double(run.diff));
            if (run.diff != 0)
                st.SkipWithError("the check found kept rows wrong on an exact catalog");
        });
        reg(kind.name + "CountRebuild" + at, [e, &kind, size](benchmark::State &st) {
            catalogFor(e, kind, size.rows);
            const std::string caseName = countsCase(kind, size);
            std::vector<BenchStatement> statements;
            TimedCase(st, e, caseName.c_str(), false,
                      [&] { statements = BenchTimedStatementsOf([&] { rebuild(kind); }); });
            recordLongest(e, caseName, "rebuild-", statements);
        });
        // The check that finds the rows made wrong and writes them again;
        // a second check then finds the catalog exact (else the recount
        // makes it so, and the case fails).
        reg(kind.name + "CountRepair" + at, [e, &kind, size](benchmark::State &st) {
            catalogFor(e, kind, size.rows);
            const std::string caseName = kind.name + " counts repaired " + size.name;
            int madeWrong = 0;
            const CheckRun run = timedCheck(st, e, caseName, kind, [&] { madeWrong = makeRowsWrong(kind); });
            const CheckRun again = runCheck(kind.procedure);
            RecordFigure(e.name, caseName, "rows-made-wrong", madeWrong);
            RecordFigure(e.name, caseName, "DIFF_CNT", double(run.diff));
            RecordFigure(e.name, caseName, "second-DIFF_CNT", double(again.diff));
            RecordFigure(e.name, caseName, "second-check-ms", again.ms);
            if (again.diff != 0)
                rebuild(kind);
            if (checkFailed(st, run, "the repairing check") || checkFailed(st, again, "the second check"))
                return;
            if (run.diff < madeWrong)
                st.SkipWithError("the check missed kept rows made wrong");
            else if (again.diff != 0)
                st.SkipWithError("a second check found kept rows wrong");
        });
        reg(kind.name + "CountFarOff" + at,
            [e, &kind, size](benchmark::State &st) { farOffCase(st, e, kind, size); });
    }
    reg("CheckPlan/" + kind.name, [e, &kind](benchmark::State &st) { planCase(st, e, kind, false); });
    // Statements planned on the statistics of a table the check has just
    // filled (a whole scan of it for each row of another).
    reg("CheckPlan/" + kind.name + "/FarOff", [e, &kind](benchmark::State &st) { planCase(st, e, kind, true); });
}

const bool registered = RegisterBenchCases({RegisterCodes, RegisterOrganisation, RegisterStaff, RegisterCustomers,
                                            RegisterContractsRecord, RegisterContractsLists, RegisterPayments,
                                            RegisterWash},
                                           [](const BenchEngine &e) {
                                               registerKind(e, kCars);
                                               registerKind(e, kContracts);
                                           });

} // namespace
