// The car-model list at a million rows, most of them sharing one sort number
// as a real catalog's do: each step of the window beside the bare SQL of the
// same rows, on every engine at hand.
#include "AppState.h"
#include "CarCatalog.h"
#include "Codes.h"
#include "Db.h"
#include "ExcelExport.h"
#include "FrmCAR.h"
#include "ListBench.h"
#include "MsgBox.h"
#include "Organisation.h"
#include "SpreadGrid.h"
#include "SpreadModel.h"
#include "Staff.h"
#include "dlgSerchCAR.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kRows = kBenchCars;

// The statements of the procedures, for the bare runs.
const QString kPageColumns = CarPageSelectSql();
const QString kOrder = QStringLiteral(" ORDER BY COALESCE(ORDER_BY_SEQ, 2147483647), CAR_TYPE_ID");
const QString kOrderDesc = QStringLiteral(" ORDER BY COALESCE(ORDER_BY_SEQ, 2147483647) DESC, CAR_TYPE_ID DESC");
const QString kOuterOrder = QStringLiteral(") C ORDER BY COALESCE(C.ORDER_BY_SEQ, 2147483647), C.CAR_TYPE_ID");

QString pageSql(const QString &where, const QString &order, bool offset)
{
    return kPageColumns + QStringLiteral("FROM (SELECT * FROM CAR_MST WHERE CAR_STATUS = ?") + where + order
           + (offset ? QStringLiteral(" LIMIT ? OFFSET ?") : QStringLiteral(" LIMIT ?")) + kOuterOrder;
}

constexpr int kPageRows = 30;

// The keyset page after or before (sort number, id), as the page procedure
// reads it: a row-value comparison on PostgreSQL, two seeks on the whole key
// on SQLite; binds: status, sort number, id, rows.
QString seekSql(bool next, bool pg)
{
    const QString dir = next ? QString() : QStringLiteral(" DESC");
    const QString than = next ? QStringLiteral(">") : QStringLiteral("<");
    const QString order = QStringLiteral(" ORDER BY COALESCE(ORDER_BY_SEQ, 2147483647)") + dir
                          + QStringLiteral(", CAR_TYPE_ID") + dir;
    if (pg)
        return pageSql(QStringLiteral(" AND (COALESCE(ORDER_BY_SEQ, 2147483647), CAR_TYPE_ID) %1 (?, ?)").arg(than),
                       order, false);
    return kPageColumns
           + QStringLiteral("FROM (SELECT * FROM (SELECT * FROM (SELECT * FROM CAR_MST WHERE CAR_STATUS = ?1 AND "
                            "COALESCE(ORDER_BY_SEQ, 2147483647) = ?2 AND CAR_TYPE_ID %1 ?3 ORDER BY CAR_TYPE_ID%2 "
                            "LIMIT ?4) A UNION ALL SELECT * FROM (SELECT * FROM CAR_MST WHERE CAR_STATUS = ?1 AND "
                            "COALESCE(ORDER_BY_SEQ, 2147483647) %1 ?2")
                 .arg(than, dir)
           + order + QStringLiteral(" LIMIT ?4) B) U") + order + QStringLiteral(" LIMIT ?4") + kOuterOrder;
}


// A name's counters, and those of its models registered in a month, from the
// kept counts of the names' pieces by month.
const QString kNameCounts = QStringLiteral(
    "SELECT CAR_STATUS, sum(CNT), sum(CASE WHEN REG_MONTH = ? THEN CNT ELSE 0 END) FROM CAR_MST_NamePartMonth WHERE "
    "PART = lower(?) GROUP BY CAR_STATUS");
// The counters of F5: the models by status and owner, this month's by day.
const QString kCounters = QStringLiteral(
    "SELECT CAR_STATUS, sum(T), sum(M) FROM (SELECT CAR_STATUS, CNT AS T, 0 AS M FROM CAR_MST_Owner_CNT UNION ALL "
    "SELECT CAR_STATUS, 0, CNT FROM CAR_MST_CNT WHERE REG_DAY >= ? AND REG_DAY < ?) X GROUP BY CAR_STATUS");
// The key before a page in the list's second half, counted from its end.
const QString kJumpKey = QStringLiteral(
    "SELECT COALESCE(ORDER_BY_SEQ, 2147483647), CAR_TYPE_ID FROM CAR_MST WHERE CAR_STATUS = ? ORDER BY "
    "COALESCE(ORDER_BY_SEQ, 2147483647) DESC, CAR_TYPE_ID DESC LIMIT 1 OFFSET ?");

// The first 30 models in use whose names hold a text, walking the list's
// sort index; binds: the LIKE pattern.
QString walkRowsSql(bool pg)
{
    return QStringLiteral("SELECT * FROM CAR_MST WHERE CAR_STATUS = '1' AND CASE WHEN CAR_TYPE_NM %1 ? THEN 1 ELSE 0 "
                          "END = 1")
               .arg(pg ? QStringLiteral("ILIKE") : QStringLiteral("LIKE"))
           + kOrder + QStringLiteral(" LIMIT 30");
}

// The keys the server reads first for them, in the index that holds the
// names.
QString walkKeysSql(bool pg)
{
    QString sql = walkRowsSql(pg);
    if (pg)
        sql.replace(QStringLiteral("SELECT * "), QStringLiteral("SELECT CAR_TYPE_ID AS PAGE_ID "));
    return sql;
}

// Their page.
QString walkSql(bool pg)
{
    return kPageColumns + QStringLiteral("FROM (") + walkRowsSql(pg) + kOuterOrder;
}

// A page number typed into the page combo; the Enter key is the timed press.
void typePage(QComboBox *pages, int page)
{
    pages->lineEdit()->setText(QString::number(page));
}

double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// One engine's catalog and windows, made at the first case that needs them.
struct CarBench {
    explicit CarBench(const BenchEngine &engine)
        : catalog(engine, CarCatalogName(kRows), [](DbSession &s) { GenerateBenchCars(s, kRows); })
    {
        catalog.useAsBusinessDb();
        list = std::make_unique<FrmCAR>();
        list->show();
        list->Form_Activate(); // the first search
        pages = list->cbPage->count();
        month = thisMonth();
        monthKey = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
        // The pages of the large group of sort number 1 among the models in use.
        const auto rowsBelow = [&](const char *op) {
            qlonglong n = 0;
            catalog.bare().run(QStringLiteral("SELECT count(*) FROM CAR_MST WHERE CAR_STATUS = '1' AND "
                                              "COALESCE(ORDER_BY_SEQ, 2147483647) %1 1")
                                   .arg(QLatin1String(op)),
                               {}, nullptr, [&](const std::vector<const char *> &row) { n = atoll(row[0]); });
            return n;
        };
        const qlonglong before = rowsBelow("<");
        const qlonglong through = rowsBelow("<=");
        groupPages = {int(before / kPageRows), int((before + through) / 2 / kPageRows),
                      int((through - 1) / kPageRows) - 1};
        for (const int page : groupPages) {
            QVariantList key;
            catalog.bare().run(QStringLiteral("SELECT COALESCE(ORDER_BY_SEQ, 2147483647), CAR_TYPE_ID FROM CAR_MST "
                                              "WHERE CAR_STATUS = '1'")
                                   + kOrder + QStringLiteral(" LIMIT 1 OFFSET ?"),
                               {qlonglong(page) * kPageRows + kPageRows - 1}, nullptr,
                               [&](const std::vector<const char *> &row) {
                                   key = {atoll(row[0]), QString::fromUtf8(row[1])};
                               });
            pageEnds.push_back(key);
        }
    }
    // The first days of this month and the next.
    static QVariantList thisMonth()
    {
        const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
        return {first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)};
    }
    BenchCatalog catalog;
    std::unique_ptr<FrmCAR> list;
    int pages = 0;
    QVariantList month;
    QString monthKey; // 'yyyy-MM'

    // Page indexes at the start, the middle and the end of the group, and
    // each page's last key.
    std::vector<int> groupPages;
    std::vector<QVariantList> pageEnds;
};

const char *const kGroupPlaces[] = {"GroupStart", "GroupMiddle", "GroupEnd"};

std::map<std::string, std::unique_ptr<CarBench>> &benches()
{
    static std::map<std::string, std::unique_ptr<CarBench>> b;
    return b;
}

const bool released = [] {
    AtBenchEnd([] { benches().clear(); }); // windows go before the application
    return true;
}();

CarBench &benchFor(const BenchEngine &engine)
{
    auto &b = benches()[engine.name];
    if (!b)
        b = std::make_unique<CarBench>(engine);
    return *b;
}

void registerCases(const BenchEngine &e)
{
    const auto reg = [&](const std::string &name, std::function<void(benchmark::State &)> fn) {
        benchmark::RegisterBenchmark((e.name + "/CarList/" + name).c_str(), [fn](benchmark::State &st) { fn(st); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    reg("FirstSearch", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        TimedCase(st, e, "first search", true, [&] { b.list->BtnSerch_Click(); });
    });
    reg("FirstSearchWindow", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        TimedWindowCase(st, e, "first search", b.list->fpSpread->viewport(),
                        [&] { QTest::keyClick(b.list->fpSpread, Qt::Key_F5); });
    });
    reg("FirstSearchBare", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        TimedCase(st, e, "first search", false, [&] {
            b.catalog.bare().run(kCounters, b.month);
            b.catalog.bare().run(pageSql({}, kOrder, true), {QStringLiteral("1"), 30, 0});
        });
    });
    // Next and previous page at the start, the middle and the end of the
    // large group of equal sort numbers.
    for (int place = 0; place < 3; ++place) {
        const std::string where = kGroupPlaces[place];
        for (const bool next : {true, false}) {
            const std::string caseName = (next ? "next page, " : "previous page, ") + where;
            const int move = next ? ListScreen::PageMove::Next : ListScreen::PageMove::Previous;
            // Every run moves from the same page: next from the place's
            // page, previous from the page after it (onto the place's page).
            const auto start = [place, next](CarBench &b) {
                BenchChoose(b.list->cbPage, b.groupPages[size_t(place)] + (next ? 0 : 1));
            };
            reg((next ? "NextPage/" : "PreviousPage/") + where, [e, move, start, caseName](benchmark::State &st) {
                CarBench &b = benchFor(e);
                TimedCase(
                    st, e, caseName.c_str(), true, [&] { start(b); }, [&] { b.list->cmdMovePage[move]->click(); });
            });
            reg((next ? "NextPageWindow/" : "PreviousPageWindow/") + where,
                [e, move, start, caseName](benchmark::State &st) {
                    CarBench &b = benchFor(e);
                    TimedWindowCase(
                        st, e, caseName, b.list->fpSpread->viewport(),
                        [&] { QTest::mouseClick(b.list->cmdMovePage[move], Qt::LeftButton); }, [&] { start(b); });
                });
            reg((next ? "NextPageBare/" : "PreviousPageBare/") + where, [e, place, next, caseName](benchmark::State &st) {
                CarBench &b = benchFor(e);
                const QVariantList &key = b.pageEnds[size_t(place)];
                const QVariantList binds{QStringLiteral("1"), key[0], key[1], kPageRows};
                const QString sql = seekSql(next, e.driver == QLatin1String("QPSQL"));
                TimedCase(st, e, caseName.c_str(), false, [&] { b.catalog.bare().run(sql, binds); });
                // One row-value comparison on the key, which seeks on the sort number only.
                const QString rowValue = pageSql(QStringLiteral(" AND COALESCE(ORDER_BY_SEQ, 2147483647) %1 ? AND "
                                                                "(COALESCE(ORDER_BY_SEQ, 2147483647), CAR_TYPE_ID) %2 (?, ?)")
                                                     .arg(next ? QStringLiteral(">=") : QStringLiteral("<="),
                                                          next ? QStringLiteral(">") : QStringLiteral("<")),
                                                 next ? kOrder : kOrderDesc, false);
                QElapsedTimer t;
                t.start();
                b.catalog.bare().run(rowValue, {QStringLiteral("1"), key[0], key[0], key[1], kPageRows});
                RecordFigure(e.name, caseName, "bare-row-value-ms", msSince(t));
            });
        }
    }
    // Next page while another connection is in the middle of a large
    // uncommitted write: on SQLite its cache spilled, so it holds the file's
    // write lock; on PostgreSQL it holds the table against other writers.
    reg("NextPageWhileWriting", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        const bool pg = e.driver == QLatin1String("QPSQL");
        const char *caseName = "next page, another writing";
        BenchChoose(b.list->cbPage, b.groupPages[1]);
        long long actions = 0;
        long long moved = 0;
        long long boxes = 0;
        InstallDbUiHooks(); // the program's busy box
        SetMsgBoxHandler([&](const MsgBoxCall &) {
            ++boxes;
            return MsgAnswer::OK;
        });
        WithDbConnection(BusinessDbTarget(), [&](DbSession &writer) {
            if (!pg)
                writer.exec(QStringLiteral("PRAGMA cache_size = 8"));
            DbTransaction tx(writer);
            if (pg)
                writer.exec(QStringLiteral("LOCK TABLE CAR_MST IN EXCLUSIVE MODE"));
            writer.exec(QStringLiteral("UPDATE CAR_MST SET REMARK = 'x' WHERE CAR_TYPE_ID <= ?"),
                        {QStringLiteral("0010000")});
            TimedCase(st, e, caseName, true, [&] {
                const int page = b.list->cbPage->currentIndex();
                b.list->cmdMovePage[ListScreen::PageMove::Next]->click();
                ++actions;
                moved += b.list->cbPage->currentIndex() == page + 1;
            });
            // The same page's statement on a connection of its own.
            const QVariantList &key = b.pageEnds[1];
            const QString sql = seekSql(true, pg);
            const QVariantList binds{QStringLiteral("1"), key[0], key[1], kPageRows};
            try {
                std::unique_ptr<BareSql> reader = b.catalog.openBare();
                const long long rows = reader->run(sql, binds); // prepared, untimed
                constexpr int kRuns = 20;
                QElapsedTimer t;
                t.start();
                for (int i = 0; i < kRuns; ++i)
                    reader->run(sql, binds);
                RecordBench(e.name, caseName, false, msSince(t) / kRuns);
                RecordFigure(e.name, caseName, "bare-rows", double(rows));
            } catch (const std::runtime_error &) {
                RecordFigure(e.name, caseName, "bare-busy", 1); // the writer's lock refused the read
            }
        }); // rolled back
        SetMsgBoxHandler({});
        SetDbUiHooks({});
        RecordFigure(e.name, caseName, "moved", actions ? double(moved) / double(actions) : 0);
        RecordFigure(e.name, caseName, "boxes", actions ? double(boxes) / double(actions) : 0);
    });
    reg("LastPage", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        TimedCase(st, e, "last page", true, [&] { BenchChoose(b.list->cbPage, b.pages - 1); });
    });
    reg("LastPageWindow", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        TimedWindowCase(st, e, "last page", b.list->fpSpread->viewport(), [&] {
            typePage(b.list->cbPage, b.pages);
            QTest::keyClick(b.list->cbPage->lineEdit(), Qt::Key_Return);
        });
    });
    reg("LastPageBare", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        TimedCase(st, e, "last page", false,
              [&] { b.catalog.bare().run(pageSql({}, kOrderDesc, false), {QStringLiteral("1"), 30}); });
        static std::set<std::string> measured;
        if (measured.insert(e.name).second) {
            QElapsedTimer t;
            t.start();
            b.catalog.bare().run(pageSql({}, kOrder, true), {QStringLiteral("1"), 30, qlonglong(b.pages - 1) * 30});
            RecordFigure(e.name, "last page", "bare-OFFSET-ms", msSince(t));
        }
    });
    reg("JumpToMiddle", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        int flip = 0;
        TimedCase(st, e, "jump to middle", true, [&] { BenchChoose(b.list->cbPage, b.pages / 2 + 2 * (flip++ % 2)); });
    });
    reg("JumpToMiddleWindow", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        int flip = 0;
        TimedWindowCase(st, e, "jump to middle", b.list->fpSpread->viewport(), [&] {
            typePage(b.list->cbPage, b.pages / 2 + 1 + 2 * (flip++ % 2));
            QTest::keyClick(b.list->cbPage->lineEdit(), Qt::Key_Return);
        });
    });
    // A page number typed three pages past the one shown, from just before
    // the middle into the list's second half.
    reg("TypedPageForwardWindow", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        const int from = b.pages / 2 - 2;
        TimedWindowCase(
            st, e, "typed page 3 forward", b.list->fpSpread->viewport(),
            [&] {
                typePage(b.list->cbPage, from + 1 + 3);
                QTest::keyClick(b.list->cbPage->lineEdit(), Qt::Key_Return);
            },
            [&] { BenchChoose(b.list->cbPage, from); });
    });
    reg("JumpToMiddleBare", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        TimedCase(st, e, "jump to middle", false, [&] {
            b.catalog.bare().run(pageSql({}, kOrder, true), {QStringLiteral("1"), 30, qlonglong(b.pages / 2) * 30});
        });
    });
    // A name searched among the models (counters and first page): counted
    // in the trigram table (SQLite FTS5) or the kept counts of the names'
    // pieces (PostgreSQL); the first page of a name that enough models hold
    // read along the list's order, of a rarer one from the name's matches.
    struct NameCase {
        const char *text;
        bool walked;
    };
    for (const NameCase &name : {NameCase{"쏘나타", true}, NameCase{"프리미엄", true}, NameCase{"G80 2019", true},
                                 NameCase{"팰리세이드", true}}) {
        const QString text = QString::fromUtf8(name.text);
        const std::string caseName = std::string("name search '") + name.text + "'";
        const auto search = [text](CarBench &b) {
            b.list->CbSerch->setCurrentIndex(0);
            b.list->txtSerch->setText(text);
        };
        reg(std::string("NameSearch/") + name.text, [e, search, caseName](benchmark::State &st) {
            CarBench &b = benchFor(e);
            search(b);
            TimedCase(st, e, caseName.c_str(), true, [&] { b.list->BtnSerch_Click(); });
            b.list->txtSerch->clear();
            b.list->BtnSerch_Click();
        });
        reg(std::string("NameSearchWindow/") + name.text, [e, search, caseName](benchmark::State &st) {
            CarBench &b = benchFor(e);
            search(b);
            TimedWindowCase(st, e, caseName, b.list->fpSpread->viewport(),
                            [&] { QTest::keyClick(b.list->txtSerch, Qt::Key_Return); });
            b.list->txtSerch->clear();
            b.list->BtnSerch_Click();
        });
        reg(std::string("NameSearchBare/") + name.text, [e, text, walked = name.walked, caseName](benchmark::State &st) {
            CarBench &b = benchFor(e);
            const bool pg = e.driver == QLatin1String("QPSQL");
            const QString like = QStringLiteral("%") + text + QStringLiteral("%");
            const QString match = QStringLiteral("CAR_TYPE_NM : \"%1\"").arg(text.toLower());
            const qlonglong r = qlonglong(1) << 40;
            const QString found =
                pg ? kPageColumns + QStringLiteral("FROM (SELECT * FROM (SELECT * FROM CAR_MST WHERE CAR_TYPE_NM ILIKE ? "
                                                   "OFFSET 0) CAR_MST WHERE CAR_STATUS = '1'")
                         + kOrder + QStringLiteral(" LIMIT 30") + kOuterOrder
                   : kPageColumns + QStringLiteral("FROM (SELECT * FROM (SELECT K.CAR_TYPE_ID AS FOUND_ID FROM CAR_MST_Find F "
                                                   "JOIN CAR_MST_FindKey K ON K.FINDID = F.rowid % ? WHERE CAR_MST_Find "
                                                   "MATCH ? AND F.rowid >= ? AND F.rowid < ?) FOUND CROSS JOIN CAR_MST ON "
                                                   "CAR_MST.CAR_TYPE_ID = FOUND.FOUND_ID")
                         + kOrder + QStringLiteral(" LIMIT 30") + kOuterOrder;
            const QVariantList foundBinds = pg ? QVariantList{like} : QVariantList{r, match, 0, r};
            TimedCase(st, e, caseName.c_str(), false, [&] {
                if (pg)
                    b.catalog.bare().run(QStringLiteral("SELECT CAR_STATUS, CNT FROM CAR_MST_NamePart WHERE PART = lower(?)"),
                                         {text});
                b.catalog.bare().run(kNameCounts, {b.monthKey, text});
                if (walked)
                    b.catalog.bare().run(walkSql(pg), {like});
                else
                    b.catalog.bare().run(found, foundBinds);
            });
        });
    }
    // The statements the goals rest on read through their indexes: a
    // text's count (longer than the pieces) in the trigram table alone;
    // a name's counters and the counters of F5 from the kept counts' keys; a
    // page of a common name along the list's sort index, unsorted (on the
    // server its keys, the names tested in the index alone); a page jump's
    // key counted in the index alone.
    struct PlanCase {
        const char *name;
        bool sqliteOnly;
        std::function<QString(bool pg)> sql;
        QVariantList binds;
        QStringList sqliteSteps, serverSteps; // steps the plan holds
        QStringList sorts;                    // steps it must not hold
    };
    const QVariantList month = CarBench::thisMonth();
    const std::vector<PlanCase> plans{
        {"NameSearchPlan", true,
         [](bool) {
             return QStringLiteral("SELECT count(*) FROM CAR_MST_Find WHERE CAR_MST_Find MATCH ? AND rowid >= ? AND "
                                   "rowid < ?");
         },
         {QStringLiteral("CAR_TYPE_NM : \"쏘나타\""), 0, qlonglong(1) << 40},
         {QStringLiteral("VIRTUAL TABLE INDEX")},
         {},
         {}},
        {"NameCountsPlan", false, [](bool) { return kNameCounts; },
         {QDate::currentDate().toString(QStringLiteral("yyyy-MM")), QStringLiteral("G80 2019")},
         {QStringLiteral("USING PRIMARY KEY (PART=?)")},
         {QStringLiteral("car_mst_namepartmonth_pkey")},
         {}},
        {"NamePagePlan", false, walkKeysSql, {QStringLiteral("%G80 2019%")},
         {QStringLiteral("USING INDEX IX_CAR_MST_Status (CAR_STATUS=?)")},
         {QStringLiteral("Index Only Scan using ix_car_mst_sortname")},
         {QStringLiteral("TEMP B-TREE"), QStringLiteral("Sort")}},
        {"CountersPlan", false, [](bool) { return kCounters; }, month,
         {QStringLiteral("COVERING INDEX IX_CAR_MST_CNT_Day (REG_DAY>? AND REG_DAY<?)")},
         {QStringLiteral("ix_car_mst_cnt_day")},
         {}},
        {"JumpKeyPlan", false, [](bool) { return kJumpKey; }, {QStringLiteral("1"), 439950},
         {QStringLiteral("USING COVERING INDEX IX_CAR_MST_Status (CAR_STATUS=?)")},
         {QStringLiteral("Index Only Scan Backward using ix_car_mst_status")},
         {QStringLiteral("TEMP B-TREE"), QStringLiteral("Sort")}},
    };
    for (const PlanCase &plan : plans) {
        if (plan.sqliteOnly && e.name != "sqlite")
            continue;
        reg(plan.name, [e, plan](benchmark::State &st) {
            benchFor(e);
            const bool pg = e.driver == QLatin1String("QPSQL");
            QString steps;
            WithDbConnection(BusinessDbTarget(),
                             [&](DbSession &s) { steps = BenchQueryPlan(s, plan.sql(pg), plan.binds); });
            for (auto _ : st)
                st.SetIterationTime(0);
            const QStringList &needed = pg ? plan.serverSteps : plan.sqliteSteps;
            const bool reads = std::all_of(needed.begin(), needed.end(), [&](const QString &n) { return steps.contains(n); });
            const bool sorts = std::any_of(plan.sorts.begin(), plan.sorts.end(), [&](const QString &n) { return steps.contains(n); });
            if (!reads || sorts) {
                const std::string message = ("the statement leaves its index:\n" + steps).toStdString();
                st.SkipWithError(message.c_str());
            }
        });
    }
    reg("AllRows", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        double first = 0;
        double scrolled = 0;
        ResetPeakMemory();
        for (auto _ : st) {
            BenchChoose(b.list->cbViewCount, 0);
            QElapsedTimer t;
            t.start();
            BenchChoose(b.list->cbViewCount, 6); // the first rows shown
            first = msSince(t);
            st.SetIterationTime(first / 1000.0);
            // Then scrolling through 20,000 rows.
            QElapsedTimer s;
            s.start();
            SpreadModel *m = b.list->fpSpread->spreadModel();
            while (m->canFetchMore({}) && m->rowCount() < 20000)
                m->fetchMore({});
            scrolled = msSince(s);
        }
        RecordBench(e.name, "all rows: first rows", true, first);
        RecordFigure(e.name, "all rows: first rows", "scroll-20000-rows-ms", scrolled);
        RecordFigure(e.name, "all rows: first rows", "peak-MB", PeakMemoryMb());
        BenchChoose(b.list->cbViewCount, 0);
    });
    reg("AllRowsBare", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        double first = 0;
        double total = 0;
        for (auto _ : st) {
            QElapsedTimer t;
            t.start();
            b.catalog.bare().run(pageSql({}, kOrder, true), {QStringLiteral("1"), kRows, 0}, &first);
            total = msSince(t);
            st.SetIterationTime(first / 1000.0);
        }
        RecordBench(e.name, "all rows: first rows", false, first);
        RecordFigure(e.name, "all rows: first rows", "bare-every-row-ms", total);
    });
    reg("AllRowsExport", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        QTemporaryDir dir;
        BenchChoose(b.list->cbViewCount, 6);
        ResetPeakMemory();
        TimedCase(st, e, "all rows: export", true, [&] {
            QString error;
            WriteSpreadWorkbook(*b.list->fpSpread, dir.filePath(QStringLiteral("all.xlsx")), SpreadWorkbookOptions{},
                                &error);
        });
        RecordFigure(e.name, "all rows: export", "peak-MB", PeakMemoryMb());
        BenchChoose(b.list->cbViewCount, 0);
    });
    reg("PickerEmptySearch", [e](benchmark::State &st) {
        benchFor(e);
        dlgSerchCAR picker;
        TimedCase(st, e, "picker, empty search", true, [&] { picker.BtnSerch_Click(); });
    });
    reg("PickerEmptySearchBare", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        const QString sql = QStringLiteral(
            "SELECT C.CAR_TYPE_ID, C.CAR_WASH_TYPE, (SELECT Value1 FROM BasicCode WHERE BasicCd = C.CAR_MST_TYPE), "
            "C.CAR_TYPE_NM, C.CAR_WASH_AMT, C.ORDER_BY_SEQ, C.REMARK FROM CAR_MST C WHERE CAR_STATUS = '1'")
                            + kOrder + QStringLiteral(" LIMIT ?");
        TimedCase(st, e, "picker, empty search", false, [&] { b.catalog.bare().run(sql, {501}); });
    });
    reg("DuplicateCheck", [e](benchmark::State &st) {
        benchFor(e);
        DbOpen();
        int n = 0;
        TimedCase(st, e, "duplicate check", true, [&] {
            DbOpenProc(QStringLiteral("sR_CAR_MST_SameName"), {QStringLiteral("차량 %1").arg(++n % kRows), QVariant()});
        });
        DbClose();
    });
    reg("DuplicateCheckBare", [e](benchmark::State &st) {
        CarBench &b = benchFor(e);
        int n = 0;
        TimedCase(st, e, "duplicate check", false, [&] {
            b.catalog.bare().run(
                QStringLiteral("SELECT CAR_TYPE_ID, CAR_TYPE_NM FROM CAR_MST WHERE CAR_TYPE_NM = ? ORDER BY CAR_TYPE_ID"),
                {QStringLiteral("차량 %1").arg(++n % kRows)});
        });
    });
}

const bool registered = [] {
    RegisterCodes();
    RegisterOrganisation();
    RegisterStaff();
    for (const BenchEngine &e : BenchEngines())
        registerCases(e);
    return true;
}();

} // namespace
