// The arrears list (연체내역) on the contract list's catalog (ContractCatalog.h,
// a million contracts and their payments): its tabs' first search (counters
// and first page) and next page beside the bare SQL of the same rows, on every
// engine at hand.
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
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

struct ArrearsBench {
    explicit ArrearsBench(const BenchEngine &engine)
        : catalog(engine, ContractCatalogName(), GenerateBenchContracts)
    {
        catalog.useAsBusinessDb();
        list = std::make_unique<frmContract_Delay>();
        list->show();
        list->Form_Activate();
    }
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
               GenerateBenchContracts)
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
        WithSqliteCatalog(fullName, [](DbSession &s) { s.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
        const QString stale = SqliteCatalogPath(staleName);
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(stale + QLatin1String(suffix));
        QFile::copy(SqliteCatalogPath(fullName), stale);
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
        SetDbDriver(full.engine().driver);
        DbSettings.DbHost = QStringLiteral("local");
        DbSettings.DbName = staleName;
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

void registerCases(const BenchEngine &e)
{
    registerStaleCases(e);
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
