// The checks of the kept counts (sU_CAR_MST_CNT_Check and
// sU_WContract_MST_CNT_Check) on catalogs of 100,000 and 1,000,000 rows, on
// every engine at hand: each run as the program runs it, with its longest
// statement, beside the upgrade's recount of the same tables; a check that
// finds and repairs rows made wrong; and the plans of every statement a check
// runs.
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

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct Size {
    int rows;
    const char *name;
};
constexpr Size kSizes[] = {{100000, "100k"}, {1000000, "1M"}};
// The plan checks' catalogs.
constexpr Size kPlanSize = kSizes[0];

// A table of kept counts made wrong past the triggers: its first row's
// count one more than its rows give.
struct WrongRow {
    QString table, key, count;
};

// The kept counts of one catalog: the check, the upgrade's recount, the rows
// the repair case makes wrong.
struct KeptKind {
    std::string name;
    QString procedure;
    void (*rebuild)(DbSession &);
    QString (*catalogName)(int rows);
    void (*generate)(DbSession &, int rows);
    std::vector<WrongRow> wrong;
};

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
                       QStringLiteral("CNT")}}};
const KeptKind kContracts{"Contract",
                          QStringLiteral("sU_WContract_MST_CNT_Check"),
                          RebuildContractCounts,
                          contractCatalogName,
                          GenerateBenchContracts,
                          {{QStringLiteral("WContract_Delay"), QStringLiteral("CONTRACTID"),
                            QStringLiteral("DELAY_CNT")}}};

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

// A check as the program runs it: the procedure by name on the shared
// connection, its boxes recorded.
struct CheckRun {
    qint64 diff = -1; // DIFF_CNT; -1 when the procedure failed
    QString boxes;
    double ms = 0;
    std::vector<BenchStatement> statements;
};

CheckRun runCheck(const QString &procedure)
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
        QElapsedTimer t;
        t.start();
        run.statements = BenchTimedStatementsOf([&] { ok = DbOpenProc(procedure); });
        run.ms = t.nsecsElapsed() / 1e6;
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

// The steps of a plan that run over a whole set again for each row of
// another (empty: none). SQLite (its steps indented under the step they belong to):
// a RIGHT-JOIN step, or a SCAN (of a table, a subquery or a CTE, or along a
// whole index) after another SCAN among the steps of one loop nest (steps of
// one parent), where the inner one is not a SEARCH; the pieces' places
// (CAR_MST_NamePartSpan, a fixed table) scanned under each name are fine.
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
                if (depth(lines.at(j)) == d && scan.match(lines.at(j).trimmed()).hasMatch()) {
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

// Statements whose plan is read: reads, and inserts of what a read gives.
bool explainable(const QString &sql)
{
    static const QRegularExpression read(QStringLiteral("^\\s*(SELECT|WITH)\\b|^\\s*INSERT\\b[\\s\\S]*\\bSELECT\\b"),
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
            });
    });
    return explained;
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
    }
    reg("CheckPlan/" + kind.name, [e, &kind](benchmark::State &st) {
        catalogFor(e, kind, kPlanSize.rows);
        int explained = 0;
        QString failure;
        try {
            explained = checkPlans(kind, e.driver == QLatin1String("QPSQL"));
        } catch (const NestedScan &n) {
            failure = QStringLiteral("the statement runs a whole set in a nested loop (%1):\n%2\n%3")
                          .arg(n.step, n.sql, n.plan);
        }
        for (auto _ : st)
            st.SetIterationTime(0);
        if (!failure.isEmpty()) {
            const std::string message = failure.toStdString();
            st.SkipWithError(message.c_str());
            return;
        }
        RecordFigure(e.name, kind.name + " check plans", "statements-explained", explained);
    });
}

const bool registered = RegisterBenchCases({RegisterCodes, RegisterOrganisation, RegisterStaff, RegisterCustomers,
                                            RegisterContractsRecord, RegisterContractsLists, RegisterPayments},
                                           [](const BenchEngine &e) {
                                               registerKind(e, kCars);
                                               registerKind(e, kContracts);
                                           });

} // namespace
