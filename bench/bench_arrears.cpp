// The arrears list (연체내역) on the contract list's catalog (ContractCatalog.h,
// a million contracts and their payments): its tabs' first search (counters
// and first page) and page moves beside the bare SQL of the same rows, and the
// plans of the statements it runs, on every engine at hand.
#include "Codes.h"
#include "ContractCatalog.h"
#include "ContractExportBench.h"
#include "ContractSearchIndex.h"
#include "ContractsLists.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "ListBench.h"
#include "Organisation.h"
#include "Payments.h"
#include "SpreadGrid.h"
#include "Staff.h"
#include "frmContract_Delay.h"
#include "frmContract_Setp2.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// An SQLite catalog copied (from and to as WithSqliteCatalog names them),
// its log written into it first.
void copyCatalog(const QString &from, const QString &to)
{
    WithSqliteCatalog(from, [](DbSession &s) { s.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
    const QString path = SqliteCatalogPath(to);
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    QFile::copy(SqliteCatalogPath(from), path);
}

// SQLite's statistics of a table as they were when it held a 24th of its
// rows: each number divided, none below 1.
QString fewerRows(const QString &stat)
{
    QStringList out;
    for (const QString &part : stat.split(QLatin1Char(' '))) {
        bool number = false;
        const qlonglong n = part.toLongLong(&number);
        out << (number ? QString::number(std::max<qlonglong>(1, n / 24)) : part);
    }
    return out.join(QLatin1Char(' '));
}

// The catalog the arrears cases run on. On SQLite a copy of the contract
// catalog (made once) whose contracts' statistics were taken when it held a
// 24th of them, the kept payment counts' now: the program analyses a table
// again when it has grown 25 times, or when a bulk step of its own has
// refilled it (as the kept counts' upgrade steps do). The list's plans must
// not rest on statistics of such different ages.
QString arrearsCatalogName(const BenchEngine &engine)
{
    const QString shared = ContractCatalogName();
    if (engine.driver != QLatin1String("QSQLITE"))
        return shared;
    {
        const BenchCatalog made(engine, shared, [](DbSession &s) { GenerateBenchContracts(s, kBenchContracts); });
    }
    const QString name = ContractCatalogName(QStringLiteral("contracts_grown"));
    const QString path = SqliteCatalogPath(QStringLiteral("bench_") + name);
    QLockFile making(path + QStringLiteral(".lock"));
    making.setStaleLockTime(0);
    making.lock();
    if (QFileInfo::exists(path + QStringLiteral(".done")))
        return name;
    copyCatalog(QStringLiteral("bench_") + shared, QStringLiteral("bench_") + name);
    WithSqliteCatalog(QStringLiteral("bench_") + name, [](DbSession &s) {
        const Recordset stats =
            s.query(QStringLiteral("SELECT idx, stat FROM sqlite_stat1 WHERE tbl = 'WContract_MST' AND idx IS NOT NULL"));
        for (const QVariantList &row : stats.Rows())
            s.exec(QStringLiteral("UPDATE sqlite_stat1 SET stat = ? WHERE tbl = 'WContract_MST' AND idx = ?"),
                   {fewerRows(row[1].toString()), row[0]});
    });
    QFile done(path + QStringLiteral(".done"));
    done.open(QIODevice::WriteOnly);
    return name;
}

struct ArrearsBench {
    explicit ArrearsBench(const BenchEngine &engine)
        : catalog(engine, arrearsCatalogName(engine), [](DbSession &s) { GenerateBenchContracts(s, kBenchContracts); })
    {
        use();
        list = std::make_unique<frmContract_Delay>();
        list->show();
        list->Form_Activate();
    }
    void use() const { catalog.useAsBusinessDb(); }
    BenchCatalog catalog;
    std::unique_ptr<frmContract_Delay> list;
    std::unique_ptr<frmContract_Setp2> contracts; // opened by the export cases
};

// The counters and first page of a tab as bare SQL over the kept unpaid
// counts and sums of each contract (the fifth tab: four or more).
QString bareFilter(int tab)
{
    return QStringLiteral(" FROM WContract_MST W WHERE W.CON_STATUS = '1' AND W.CONTRACTID IN (SELECT D.CONTRACTID "
                          "FROM WContract_Delay D WHERE D.DELAY_CNT ")
           + (tab < 4 ? QStringLiteral("= ?)") : QStringLiteral(">= ?)"));
}
QString bareCount(int tab)
{
    return QStringLiteral("SELECT count(*), sum(D.DELAY_CNT), sum(D.DELAY_AMT) FROM WContract_Delay D JOIN "
                          "WContract_MST W ON W.CONTRACTID = D.CONTRACTID WHERE W.CON_STATUS = '1' AND D.DELAY_CNT ")
           + (tab < 4 ? QStringLiteral("= ?") : QStringLiteral(">= ?"));
}
QString barePage(int tab)
{
    return QStringLiteral("SELECT W.*, C.CUSTNM, C.HTELNO FROM WContract_MST W LEFT JOIN Customer C ON C.CUSTID = "
                          "W.CUSTID WHERE W.CONTRACTID IN (SELECT W.CONTRACTID")
           + bareFilter(tab) + QStringLiteral(" ORDER BY W.CONTRACTID DESC LIMIT 30) ORDER BY W.CONTRACTID DESC");
}

// The catalog as one that grew over sessions keeps it: the statistics of the
// demo catalog on the full one's rows, put anew for each run (on SQLite on a
// copy of the arrears catalog; on the server on a catalog of its own whose
// tables autovacuum leaves alone). The contract list is then opened in a new
// session; its first search's time (with whatever the session does to the
// statistics) is a figure, the page moves after it the timed cases.
struct StaleStatisticsBench {
    explicit StaleStatisticsBench(const BenchEngine &engine)
        : full(engine,
               engine.driver == QLatin1String("QSQLITE") ? ContractCatalogName()
                                                         : ContractCatalogName(QStringLiteral("contracts_stale")),
               [](DbSession &s) { GenerateBenchContracts(s, kBenchContracts); })
    {
        if (engine.driver == QLatin1String("QSQLITE"))
            staleCopy();
        else
            staleServerStatistics();
        QElapsedTimer t;
        t.start();
        list = std::make_unique<frmContract_Setp2>();
        list->show();
        list->Form_Activate(); // the first search, in a new session
        RecordFigure(engine.name, "stale statistics: contracts, first search", "new-session-ms",
                     t.nsecsElapsed() / 1e6);
        pages = list->cbPage->count();
    }

    void staleCopy()
    {
        const QString fullName = QStringLiteral("bench_") + ContractCatalogName();
        const QString staleName = fullName + QStringLiteral("_stale");
        std::vector<QVariantList> demo;
        PrepareDemoWorkstation(); // the demo catalog, with its few contracts
        WithSqliteCatalog(QStringLiteral("VELMORIX_DEMO"), [&](DbSession &s) {
            s.exec(QStringLiteral("ANALYZE"));
            demo = s.query(QStringLiteral("SELECT tbl, idx, stat FROM sqlite_stat1")).Rows();
        });
        copyCatalog(fullName, staleName);
        WithSqliteCatalog(staleName, [&](DbSession &s) {
            s.exec(QStringLiteral("DELETE FROM sqlite_stat1"));
            for (const QVariantList &row : demo)
                s.exec(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)"), row);
            // The tables the demo left empty (its statistics hold no row for
            // them) get those of a table of 2 rows, as a demo with a couple of
            // contracts with payments gives WContract_Delay.
            const Recordset empty = s.query(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' AND upper(sql) NOT "
                "LIKE 'CREATE VIRTUAL%' AND name NOT IN (SELECT tbl FROM sqlite_stat1)"));
            for (const QVariantList &table : empty.Rows()) {
                const Recordset indexes = s.query(
                    QStringLiteral("SELECT I.name, (SELECT count(*) FROM pragma_index_info(I.name)) FROM "
                                   "pragma_index_list(?) I"),
                    {table[0]});
                if (indexes.Rows().empty())
                    s.exec(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, NULL, '2')"), {table[0]});
                for (const QVariantList &index : indexes.Rows())
                    s.exec(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)"),
                           {table[0], index[0], QStringLiteral("2") + QStringLiteral(" 1").repeated(index[1].toInt())});
            }
        });
        stale = staleName;
        use();
    }

    void use() const
    {
        full.useAsBusinessDb();
        if (!stale.isEmpty())
            DbSettings.DbName = stale;
    }

    // The server's statistics of a catalog analysed when each table held 2
    // rows on 1 page, no column's values sampled, written into the system
    // catalogs (the bench's user is the server's superuser); then the
    // program's own bulk change: an upgrade step that rebuilds the contracts'
    // kept counts (WContract_Delay's rows written anew), as the next
    // connection installs it.
    void staleServerStatistics()
    {
        const QString step = QStringLiteral("bench-kept-counts");
        full.useAsBusinessDb();
        const QString ours = QStringLiteral("relnamespace = to_regnamespace(current_schema())");
        DbOpen();
        DbRun([&](DbSession &s) {
            const Recordset tables =
                s.query(QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'r' AND ") + ours);
            for (const QVariantList &table : tables.Rows())
                s.exec(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false)").arg(table[0].toString()));
            s.exec(QStringLiteral("UPDATE pg_class SET reltuples = 2, relpages = 1, relallvisible = 0 WHERE relkind "
                                  "IN ('r', 'i') AND ")
                   + ours);
            s.exec(QStringLiteral("DELETE FROM pg_statistic WHERE starelid IN (SELECT oid FROM pg_class WHERE ") + ours
                   + QStringLiteral(")"));
            s.exec(QStringLiteral("DELETE FROM SchemaVersion WHERE Component = ?"), {step});
        });
        DbCloseAll();
        RegisterSchema(1000000, step, "-- version 1\n");
        RegisterSchemaStepHook(step, 1, RebuildContractCounts);
        QElapsedTimer t;
        t.start();
        DbOpen();
        RecordFigure(full.engine().name, "stale statistics: kept counts rebuilt by an upgrade step", "ms",
                     t.nsecsElapsed() / 1e6);
        DbCloseAll();
        UnregisterSchema(step);
    }

    BenchCatalog full;
    QString stale; // SQLite: the copy carrying the demo's statistics
    std::unique_ptr<frmContract_Setp2> list;
    int pages = 0;
};

void registerStaleCases(const BenchEngine &e)
{
    const auto reg = [&e](const std::string &name, std::function<void(benchmark::State &)> fn) {
        RegisterBenchCase(e, "StaleStatistics", name, std::move(fn));
    };
    reg("NextPage", [e](benchmark::State &st) {
        StaleStatisticsBench &b = BenchFixture<StaleStatisticsBench>(e);
        BenchChoose(b.list->cbPage, b.pages / 3);
        TimedCase(st, e, "stale statistics: contracts, next page", true, [&] { b.list->cmdMovePage[ListScreen::PageMove::Next]->click(); });
    });
    reg("Jump", [e](benchmark::State &st) {
        StaleStatisticsBench &b = BenchFixture<StaleStatisticsBench>(e);
        int flip = 0;
        TimedCase(st, e, "stale statistics: contracts, jump", true,
                  [&] { BenchChoose(b.list->cbPage, b.pages / 2 + 2 * (flip++ % 2)); });
    });
    reg("Search", [e](benchmark::State &st) {
        StaleStatisticsBench &b = BenchFixture<StaleStatisticsBench>(e);
        TimedCase(st, e, "stale statistics: contracts, search", true, [&] { b.list->BtnSerch_Click(); });
    });
}

// The plans of the statements the list runs for an action, as the engine
// gives them on the catalog the cases run on: a page of a tab of one number
// of unpaid payments (and the key of a page chosen by number) walks the kept
// counts' index of that number and finds each contract by its id, whatever
// the statistics say of the contracts' statuses (no step led by the status,
// no join of whole tables, no Bloom filter made of a table's rows, no
// trigram index read for an id); the counters read the kept counts alone. A
// case stops with the plan of a statement that does otherwise.
struct PlanRule {
    QRegularExpression needed, refused;
};

void checkArrearsPlans(benchmark::State &st, ArrearsBench &b, const std::function<void()> &action)
{
    const bool pg = b.catalog.engine().driver == QLatin1String("QPSQL");
    const auto rule = [](const char *needed, const char *refused) {
        return PlanRule{QRegularExpression(QString::fromLatin1(needed), QRegularExpression::CaseInsensitiveOption),
                        QRegularExpression(QString::fromLatin1(refused), QRegularExpression::CaseInsensitiveOption)};
    };
    // On SQLite each contract of the walk is tested in the index by id that
    // holds status and scope, not read from its row.
    static const PlanRule sqlitePage =
        rule("^(?=[\\s\\S]*SEARCH PC USING COVERING INDEX IX_WContract_Delay_Cnt )"
             "(?=[\\s\\S]*SEARCH W USING COVERING INDEX IX_WContract_MST_IdCount \\(CONTRACTID=)",
             "SEARCH W USING (COVERING )?INDEX \\w+ \\(CON_STATUS=|BLOOM FILTER");
    static const PlanRule serverPage =
        rule("ix_wcontract_delay_cnt on wcontract_delay pc\\b",
             "(Merge|Hash)( \\w+)* Join|Seq Scan on (wcontract_mst|wcontract_delay|customer|payment)\\b|_trgm\\b|"
             "ix_wcontract_mst_status");
    static const PlanRule counters = rule("WContract_Delay_CNT", "WContract_MST");
    const auto statements = BenchStatementsOf(action);
    for (auto _ : st)
        st.SetIterationTime(0);
    int checked = 0, pages = 0;
    for (const auto &[sql, binds] : statements) {
        const bool page = sql.contains(QLatin1String("FROM WContract_Delay PC"));
        if (!page && !sql.contains(QLatin1String("FROM WContract_Delay_CNT")))
            continue;
        const PlanRule &r = page ? (pg ? serverPage : sqlitePage) : counters;
        QString plan;
        WithDbConnection(BusinessDbTarget(), [&](DbSession &s) { plan = BenchQueryPlan(s, sql, binds); });
        if (!r.needed.match(plan).hasMatch() || r.refused.match(plan).hasMatch()) {
            const std::string message = ("the statement leaves its index:\n" + sql + QStringLiteral("\n") + plan).toStdString();
            st.SkipWithError(message.c_str());
            return;
        }
        ++checked;
        pages += page ? 1 : 0;
    }
    if (pages == 0) {
        st.SkipWithError("the action read no page of a tab");
        return;
    }
    RecordFigure(b.catalog.engine().name, "arrears: plans checked", "statements", checked);
}

void registerPlanCases(const BenchEngine &e)
{
    const auto reg = [&e](const std::string &name, const std::function<void(ArrearsBench &)> &action) {
        RegisterBenchCase(e, "ArrearsList", "Plan/" + name, [e, action](benchmark::State &st) {
            ArrearsBench &b = BenchFixture<ArrearsBench>(e);
            checkArrearsPlans(st, b, [&] { action(b); });
        });
    };
    for (int tab = 0; tab < 4; ++tab)
        reg("Tab" + std::to_string(tab + 1), [tab](ArrearsBench &b) {
            b.list->TabControl->setCurrentIndex(tab == 0 ? 1 : 0);
            b.list->TabControl->setCurrentIndex(tab);
        });
    const auto onTab1 = [](ArrearsBench &b, int page) {
        b.list->TabControl->setCurrentIndex(0);
        BenchChoose(b.list->cbPage, page);
    };
    reg("NextPage", [onTab1](ArrearsBench &b) {
        onTab1(b, 0);
        b.list->cmdMovePage[ListScreen::PageMove::Next]->click();
    });
    reg("PreviousPage", [onTab1](ArrearsBench &b) {
        onTab1(b, 2);
        b.list->cmdMovePage[ListScreen::PageMove::Previous]->click();
    });
    reg("Jump", [](ArrearsBench &b) {
        b.list->TabControl->setCurrentIndex(0);
        BenchChoose(b.list->cbPage, b.list->cbPage->count() / 2);
    });
}

void registerCases(const BenchEngine &e)
{
    registerStaleCases(e);
    registerPlanCases(e);
    const auto reg = [&e](const std::string &name, std::function<void(benchmark::State &)> fn) {
        RegisterBenchCase(e, "ArrearsList", name, std::move(fn));
    };
    // Each tab's search: its counters and first page.
    for (int tab = 0; tab < 5; ++tab) {
        const std::string label = "arrears: tab " + std::to_string(tab + 1) + " (counters + first page)";
        reg("Tab" + std::to_string(tab + 1), [e, tab, label](benchmark::State &st) {
            ArrearsBench &b = BenchFixture<ArrearsBench>(e);
            b.list->TabControl->setCurrentIndex(tab);
            TimedCase(st, e, label.c_str(), true, [&] { b.list->BtnSerch_Click(); });
        });
        reg("Tab" + std::to_string(tab + 1) + "Bare", [e, tab, label](benchmark::State &st) {
            ArrearsBench &b = BenchFixture<ArrearsBench>(e);
            const QVariantList binds{std::min(tab + 1, 4)};
            TimedCase(st, e, label.c_str(), false, [&] {
                b.catalog.bare().run(bareCount(tab), binds);
                b.catalog.bare().run(barePage(tab), binds);
            });
        });
    }
    // The same as the user does it, key or click to the grid painted: F5 on
    // tab 1, and a click on each tab (from the tab beside it).
    reg("SearchWindow/F5 tab 1", [e](benchmark::State &st) {
        ArrearsBench &b = BenchFixture<ArrearsBench>(e);
        b.list->TabControl->setCurrentIndex(0);
        BenchChoose(b.list->cbPage, 0); // F5 searches the page shown
        TimedWindowCase(st, e, "arrears: F5 on tab 1 (counters + first page)", b.list->fpSpread->viewport(),
                        [&] { QTest::keyClick(b.list->fpSpread, Qt::Key_F5); });
    });
    for (int tab = 0; tab < 5; ++tab) {
        const std::string label = "arrears: click on tab " + std::to_string(tab + 1) + " (counters + first page)";
        reg("SearchWindow/Tab" + std::to_string(tab + 1), [e, tab, label](benchmark::State &st) {
            ArrearsBench &b = BenchFixture<ArrearsBench>(e);
            QTabBar *tabs = b.list->TabControl;
            TimedWindowCase(
                st, e, label, b.list->fpSpread->viewport(),
                [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center()); },
                [&] { tabs->setCurrentIndex(tab == 0 ? 1 : tab - 1); });
            tabs->setCurrentIndex(0);
        });
    }
    // The contract list's 완료 tab (150,000 contracts, their payments joined)
    // saved from the Excel button.
    RegisterContractExportCases(e, "ArrearsList", "contracts with payments: export of 전체 (완료)", 1,
                                QStringLiteral("2"), [e]() -> ContractExportTarget {
                                    ArrearsBench &b = BenchFixture<ArrearsBench>(e);
                                    return {b.catalog, ContractListIn(b.contracts)};
                                });
    // Tab 1's next page as the user clicks it, each run from the same page.
    reg("NextPageWindow", [e](benchmark::State &st) {
        ArrearsBench &b = BenchFixture<ArrearsBench>(e);
        b.list->TabControl->setCurrentIndex(0);
        b.list->BtnSerch_Click();
        const int from = b.list->cbPage->count() / 3;
        TimedWindowCase(
            st, e, "arrears: next page (tab 1)", b.list->fpSpread->viewport(),
            [&] { QTest::mouseClick(b.list->cmdMovePage[ListScreen::PageMove::Next], Qt::LeftButton); },
            [&] { BenchChoose(b.list->cbPage, from); });
    });
    reg("PreviousPageWindow", [e](benchmark::State &st) {
        ArrearsBench &b = BenchFixture<ArrearsBench>(e);
        b.list->TabControl->setCurrentIndex(0);
        b.list->BtnSerch_Click();
        const int from = 2 * b.list->cbPage->count() / 3;
        TimedWindowCase(
            st, e, "arrears: previous page (tab 1)", b.list->fpSpread->viewport(),
            [&] { QTest::mouseClick(b.list->cmdMovePage[ListScreen::PageMove::Previous], Qt::LeftButton); },
            [&] { BenchChoose(b.list->cbPage, from); });
    });
    // A page chosen in the middle of tab 1 from the page combo (two pages
    // apart in turn), and F5 there: the counters and that page again.
    reg("JumpWindow", [e](benchmark::State &st) {
        ArrearsBench &b = BenchFixture<ArrearsBench>(e);
        b.list->TabControl->setCurrentIndex(0);
        b.list->BtnSerch_Click();
        const int middle = b.list->cbPage->count() / 2;
        int flip = 0;
        TimedWindowCase(st, e, "arrears: page chosen in the middle of tab 1", b.list->fpSpread->viewport(),
                        [&] { BenchChoose(b.list->cbPage, middle + 2 * (flip++ % 2)); });
    });
    reg("JumpF5Window", [e](benchmark::State &st) {
        ArrearsBench &b = BenchFixture<ArrearsBench>(e);
        b.list->TabControl->setCurrentIndex(0);
        b.list->BtnSerch_Click();
        BenchChoose(b.list->cbPage, b.list->cbPage->count() / 2);
        TimedWindowCase(st, e, "arrears: F5 on the middle page of tab 1", b.list->fpSpread->viewport(),
                        [&] { QTest::keyClick(b.list->fpSpread, Qt::Key_F5); });
    });
    reg("NextPageTab1Bare", [e](benchmark::State &st) {
        ArrearsBench &b = BenchFixture<ArrearsBench>(e);
        QByteArray key;
        b.catalog.bare().run(QStringLiteral("SELECT CONTRACTID FROM WContract_Delay WHERE DELAY_CNT = 1 ORDER BY CONTRACTID "
                                            "DESC LIMIT 1 OFFSET 30000"),
                             {}, nullptr, [&](const std::vector<const char *> &row) { key = row[0]; });
        TimedCase(st, e, "arrears: next page, tab 1", false, [&] {
            b.catalog.bare().run(QStringLiteral("SELECT W.* FROM WContract_Delay PC JOIN WContract_MST W ON W.CONTRACTID = "
                                                "PC.CONTRACTID WHERE PC.DELAY_CNT = ? AND PC.CONTRACTID < ? ORDER BY "
                                                "PC.CONTRACTID DESC LIMIT 30"),
                                 {1, QString::fromUtf8(key)});
        });
    });
    reg("NextPage", [e](benchmark::State &st) {
        ArrearsBench &b = BenchFixture<ArrearsBench>(e);
        b.list->TabControl->setCurrentIndex(0);
        TimedCase(st, e, "arrears: next and previous page", true, [&] {
            b.list->cmdMovePage[ListScreen::PageMove::Next]->click();
            b.list->cmdMovePage[ListScreen::PageMove::Previous]->click();
        });
    });
}

const bool registered = RegisterBenchCases({RegisterCodes, RegisterOrganisation, RegisterStaff, RegisterCustomers,
                                            RegisterContractsRecord, RegisterContractsLists, RegisterPayments},
                                           registerCases);

} // namespace
