// The contract list at a million contracts (ContractCatalog.h): the first
// search, a page move, a deep page, substring searches on name, telephone
// and car number and the Excel file of a tab's "전체", each beside the bare
// indexed SQL of the same rows (the file: the rows of one statement written
// by libxlsxwriter) and the bare LIKE scan, on every engine at hand.
#include "BenchTexts.h"
#include "Codes.h"
#include "ContractCatalog.h"
#include "ContractExportBench.h"
#include "ContractListArgs.h"
#include "ContractSearchIndex.h"
#include "ContractsLists.h"
#include "ContractsRecord.h"
#include "Customers.h"
#include "Db.h"
#include "ListBench.h"
#include "Organisation.h"
#include "SpreadGrid.h"
#include "Staff.h"
#include "frmContract_Setp2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kCommonName = kBenchCommonName;
const QString kRareName = kBenchRareName;

// Head of every page statement, ending in "WHERE " so callers append the condition, the order and
// the limit. The LEFT JOIN keeps a contract whose CUSTID has no Customer row, with CUSTNM and
// HTELNO null.
const QString kPage = QStringLiteral(
    "SELECT W.*, C.CUSTNM, C.HTELNO FROM WContract_MST W LEFT JOIN Customer C ON C.CUSTID = W.CUSTID WHERE ");
// Reads the list's counters from the kept count table WContract_MST_CNT instead of counting
// contracts. It gives one row per CON_STATUS, with the summed counts and amounts.
const QString kKeptCount = QStringLiteral(
    "SELECT CON_STATUS, sum(CNT), sum(PAID_CNT), sum(PAID_AMT), sum(DELAY_CNT), sum(DELAY_AMT) FROM WContract_MST_CNT "
    "GROUP BY CON_STATUS");

// One window and one catalog per engine. The catalog is given a generator that fills a session
// with kBenchContracts contracts. The window is made and activated only after the catalog is the
// business database, and its page count is read once at that point.
struct ContractBench {
    explicit ContractBench(const BenchEngine &engine)
        : catalog(engine, ContractCatalogName(), [](DbSession &s) { GenerateBenchContracts(s, kBenchContracts); })
    {
        // Must come before the window is created, so that its activation queries the generated
        // contracts.
        use();
        list = std::make_unique<frmContract_Setp2>();
        list->show();
        list->Form_Activate();
        // The page count after activation, for a plain search on the first tab. Cases derive their
        // starting pages from it: a third, a half, two thirds.
        pages = list->cbPage->count();
        // On PostgreSQL, bareSearch uses ILIKE and leaves out the WContract_Find trigram
        // condition.
        pg = engine.driver == QLatin1String("QPSQL");
    }
    void use() const { catalog.useAsBusinessDb(); }
    // A text search on field (CbSerch index) for text.
    void search(int field, const QString &text)
    {
        list->CbSerch->setCurrentIndex(field);
        list->txtSerch->setText(text);
        // Calls the handler directly, so no key event is part of what is timed, unlike typeSearch.
        list->BtnSerch_Click();
    }
    // The same search as typed: Enter in the search text is the timed press.
    void typeSearch(int field, const QString &text)
    {
        list->CbSerch->setCurrentIndex(field);
        list->txtSerch->setText(text);
        // The Return press goes through the line edit's own key handling, as a user's would.
        QTest::keyClick(list->txtSerch, Qt::Key_Return);
    }
    // A page number typed into the page combo and confirmed with Enter.
    void typePage(int page)
    {
        list->cbPage->lineEdit()->setText(QString::number(page));
        // Typed page numbers count from one, while the combo index counts from zero; hence the +1
        // in the window cases.
        QTest::keyClick(list->cbPage->lineEdit(), Qt::Key_Return);
    }
    QWidget *viewport() const { return list->fpSpread->viewport(); }
    // The bare statements of a substring search on column: through the
    // trigram index, or as a plain scan.
    void bareSearch(const QString &column, const QString &text, bool indexed, bool customer)
    {
        // ILIKE matches without regard to case on PostgreSQL. The other engines use LIKE.
        const QString like = (pg ? QStringLiteral(" ILIKE ?") : QStringLiteral(" LIKE ?"));
        // The status set of the [전체] tab, also used by the jump statements below.
        QString where = QStringLiteral("W.CON_STATUS IN ('1', '2', '4') AND ") + column + like;
        // The text is wrapped for a substring match: "2345" binds as "%2345%".
        QVariantList binds{QLatin1Char('%') + text + QLatin1Char('%')};
        if (indexed && !pg) {
            // Drops the two-character table prefix: "C.HTELNO" becomes "HTELNO", the column name
            // in WContract_Find.
            const QString field = column.mid(2);
            where += QStringLiteral(" AND W.CONTRACTID IN (SELECT 'W' || substr('000000000000' || rowid, -12) FROM "
                                    "WContract_Find WHERE WContract_Find MATCH ?)");
            // A column filter with a phrase, e.g. HTELNO : "2345-12". It binds after the LIKE
            // text, in placeholder order.
            binds << QStringLiteral("%1 : \"%2\"").arg(field, text);
        }
        // Used for the count only; the page statement below starts from kPage instead.
        const QString from = QStringLiteral(" FROM WContract_MST W JOIN Customer C ON C.CUSTID = W.CUSTID WHERE ");
        if (!indexed && !pg && customer) // a scan of the customers, as an unindexed LIKE runs
            where.replace(column + like, QStringLiteral("+") + column + like);
        // Count first, then the newest 30, in the same order as a list search.
        catalog.bare().run(QStringLiteral("SELECT count(*)") + from + where, binds);
        catalog.bare().run(kPage + where + QStringLiteral(" ORDER BY W.CONTRACTID DESC LIMIT 30"), binds);
    }
    BenchCatalog catalog;
    std::unique_ptr<frmContract_Setp2> list;
    int pages = 0;
    bool pg = false;
};

// One substring search, timed through the window's button and through typing. It is also timed as
// bare SQL through the trigram index (when trigram is set) and as a bare LIKE scan.
struct TextCase {
    const char *name;
    int field;          // CbSerch index
    const char *column; // of the bare SQL
    // The column lives on Customer. The bare scan then gets the + prefix in bareSearch.
    bool customer;
    QString text;
    bool trigram = true; // long enough for the trigram index
};

void registerCases(const BenchEngine &e)
{
    // Every case of this file is registered under the group "ContractList" for engine e.
    const auto reg = [&e](const std::string &name, std::function<void(benchmark::State &)> fn) {
        RegisterBenchCase(e, "ContractList", name, std::move(fn));
    };
    reg("FirstSearch", [e](benchmark::State &st) {
        // A plain search before timing puts the window on the first page of the unfiltered list.
        // Each timed click then repeats the same search.
        ContractBench &b = BenchFixture<ContractBench>(e);
        b.search(1, QString());
        TimedCase(st, e, "contracts: search (counters + first page)", true, [&] { b.list->BtnSerch_Click(); });
    });
    reg("FirstSearchWindow", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        b.search(1, QString());
        TimedWindowCase(st, e, "contracts: search (counters + first page)", b.viewport(),
                        [&] { QTest::keyClick(b.list->fpSpread, Qt::Key_F5); });
    });
    reg("FirstSearchBare", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        TimedCase(st, e, "contracts: search (counters + first page)", false, [&] {
            // The bare pair of a first search: the kept counters, then the newest 30 contracts of
            // status '1'.
            b.catalog.bare().run(kKeptCount, {});
            b.catalog.bare().run(kPage + QStringLiteral("W.CON_STATUS = ? ORDER BY W.CONTRACTID DESC LIMIT 30"),
                                 {QStringLiteral("1")});
        });
    });
    reg("NextPage", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        b.search(1, QString());
        // Starts a third into the list, so the next page exists for repeated presses.
        BenchChoose(b.list->cbPage, b.pages / 3);
        TimedCase(st, e, "contracts: next page", true,
                  [&] { b.list->cmdMovePage[ListScreen::PageMove::Next]->click(); });
    });
    reg("NextPageWindow", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        b.search(1, QString());
        BenchChoose(b.list->cbPage, b.pages / 3);
        TimedWindowCase(st, e, "contracts: next page", b.viewport(),
                        [&] { QTest::mouseClick(b.list->cmdMovePage[ListScreen::PageMove::Next], Qt::LeftButton); });
    });
    reg("PreviousPageWindow", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        b.search(1, QString());
        // Starts two thirds in, so the previous page exists.
        BenchChoose(b.list->cbPage, 2 * b.pages / 3);
        TimedWindowCase(st, e, "contracts: previous page", b.viewport(), [&] {
            QTest::mouseClick(b.list->cmdMovePage[ListScreen::PageMove::Previous], Qt::LeftButton);
        });
    });
    // [전체] (every status but 상담 and 취소), each run from the same page.
    reg("NextPageAllTabWindow", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        // Tab index 3 is [전체].
        b.list->TabControl->setCurrentIndex(3);
        b.search(1, QString());
        TimedWindowCase(
            st, e, "contracts: next page in [전체]", b.viewport(),
            [&] { QTest::mouseClick(b.list->cmdMovePage[ListScreen::PageMove::Next], Qt::LeftButton); },
            [&] { BenchChoose(b.list->cbPage, 100); });
        // Back to the first tab, so later cases on the same fixture open on it.
        b.list->TabControl->setCurrentIndex(0);
    });
    reg("LastPageWindow", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        b.search(1, QString());
        // The page count typed as a number is the last page.
        TimedWindowCase(st, e, "contracts: last page", b.viewport(), [&] { b.typePage(b.pages); });
    });
    // The bare statements of the page moves, in the list's order.
    struct BarePage {
        const char *name;
        const char *label;
        const char *where;
        QVariantList binds;
    };
    // Key seeks from the middle id 'W000000500000' instead of offsets. The last page reads the
    // smallest ids ascending, the first 30 from the list's end.
    const BarePage barePages[] = {
        {"NextPageBare", "contracts: next page",
         "W.CON_STATUS = ? AND W.CONTRACTID < ? ORDER BY W.CONTRACTID DESC LIMIT 30",
         {QStringLiteral("1"), QStringLiteral("W000000500000")}},
        {"PreviousPageBare", "contracts: previous page",
         "W.CON_STATUS = ? AND W.CONTRACTID > ? ORDER BY W.CONTRACTID LIMIT 30",
         {QStringLiteral("1"), QStringLiteral("W000000500000")}},
        {"LastPageBare", "contracts: last page", "W.CON_STATUS = ? ORDER BY W.CONTRACTID LIMIT 30", {QStringLiteral("1")}},
    };
    for (const BarePage &p : barePages)
        reg(p.name, [e, p](benchmark::State &st) {
            ContractBench &b = BenchFixture<ContractBench>(e);
            TimedCase(st, e, p.label, false,
                      [&] { b.catalog.bare().run(kPage + QString::fromLatin1(p.where), p.binds); });
        });
    reg("DeepPage", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        b.search(1, QString());
        int flip = 0;
        TimedCase(st, e, "contracts: deep page (jump)", true,
                  [&] { BenchChoose(b.list->cbPage, b.pages / 2 + 2 * (flip++ % 2)); });
    });
    reg("DeepPageWindow", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        b.search(1, QString());
        int flip = 0;
        TimedWindowCase(st, e, "contracts: deep page (jump)", b.viewport(),
                        [&] { b.typePage(b.pages / 2 + 1 + 2 * (flip++ % 2)); });
    });
    reg("DeepPageBare", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        TimedCase(st, e, "contracts: deep page (jump)", false, [&] {
            b.catalog.bare().run(kPage + QStringLiteral("W.CON_STATUS = ? ORDER BY W.CONTRACTID DESC LIMIT 30 OFFSET ?"),
                                 {QStringLiteral("1"), qlonglong(b.pages / 2) * 30});
        });
    });
    // A page chosen far into a tab: in its first half (counted from the
    // start) and in its second (from the end), in 계약 and [전체].
    const struct {
        const char *name;
        int tab;
        int percent;
    } jumps[] = {{"계약 45%", 0, 45}, {"계약 60%", 0, 60}, {"전체 45%", 3, 45}, {"전체 50%", 3, 50},
                 {"전체 60%", 3, 60}};
    for (const auto &j : jumps) {
        const std::string label = std::string("contracts: jump to page at ") + j.name;
        const auto open = [j](ContractBench &b) {
            b.list->TabControl->setCurrentIndex(j.tab);
            b.search(1, QString());
            // The combo count scaled down: 33334 pages at 45% gives 1500030 / 100 = 15000.
            return qlonglong(b.list->cbPage->count()) * j.percent / 100;
        };
        reg(std::string("Jump/") + j.name, [e, open, label](benchmark::State &st) {
            ContractBench &b = BenchFixture<ContractBench>(e);
            const qlonglong page = open(b);
            int flip = 0;
            TimedCase(st, e, label.c_str(), true, [&] { BenchChoose(b.list->cbPage, int(page) + 2 * (flip++ % 2)); });
            // Leaves the fixture on the first tab for the cases that follow.
            b.list->TabControl->setCurrentIndex(0);
        });
        reg(std::string("JumpWindow/") + j.name, [e, open, label](benchmark::State &st) {
            ContractBench &b = BenchFixture<ContractBench>(e);
            const qlonglong page = open(b);
            int flip = 0;
            TimedWindowCase(st, e, label, b.viewport(), [&] { b.typePage(int(page) + 1 + 2 * (flip++ % 2)); });
            b.list->TabControl->setCurrentIndex(0);
        });
        reg(std::string("JumpComboWindow/") + j.name, [e, open, label](benchmark::State &st) {
            ContractBench &b = BenchFixture<ContractBench>(e);
            const qlonglong page = open(b);
            int flip = 0;
            TimedWindowCase(st, e, label + " from the page combo", b.viewport(),
                            [&] { BenchChoose(b.list->cbPage, int(page) + 2 * (flip++ % 2)); });
            b.list->TabControl->setCurrentIndex(0);
        });
        // The skip over the narrow index, then the page's rows from the key found.
        reg(std::string("JumpBare/") + j.name, [e, j, open, label](benchmark::State &st) {
            ContractBench &b = BenchFixture<ContractBench>(e);
            // Recovers the page count from open's result: 15000 × 100 / 45 = 33333, one below
            // 33334 through integer division.
            const qlonglong pages = open(b) * 100 / j.percent;
            // The bare statements carry their own status condition, so the window is put back on
            // the first tab right away.
            b.list->TabControl->setCurrentIndex(0);
            const bool all = j.tab == 3;
            const QString status = all ? QStringLiteral("W.CON_STATUS IN ('1', '2', '4')") : QStringLiteral("W.CON_STATUS = '1'");
            // From the 50% mark on, the key is sought from the smallest id upward, over the
            // shorter distance.
            const bool fromEnd = 2 * j.percent >= 100;
            // With 33333 pages at 60%: 33333 × 60 / 100 = 19999, so (33333 − 19999) × 30 = 400020
            // rows skipped ascending. At 45%: 14999 × 30 = 449970 rows skipped descending.
            const qlonglong skip = fromEnd ? (pages - pages * j.percent / 100) * 30 : pages * j.percent / 100 * 30;
            TimedCase(st, e, label.c_str(), false, [&] {
                QByteArray key;
                // Reads only the single id at the skip; the callback copies its text into key.
                b.catalog.bare().run(QStringLiteral("SELECT W.CONTRACTID FROM WContract_MST W WHERE ") + status
                                         + (fromEnd ? QStringLiteral(" ORDER BY W.CONTRACTID") : QStringLiteral(" ORDER BY W.CONTRACTID DESC"))
                                         + QStringLiteral(" LIMIT 1 OFFSET ?"),
                                     {skip}, nullptr, [&](const std::vector<const char *> &row) { key = row[0]; });
                // The page starts strictly past the found key, in the same direction as the skip.
                b.catalog.bare().run(kPage + status + (fromEnd ? QStringLiteral(" AND W.CONTRACTID > ? ORDER BY W.CONTRACTID")
                                                               : QStringLiteral(" AND W.CONTRACTID < ? ORDER BY W.CONTRACTID DESC"))
                                         + QStringLiteral(" LIMIT 30"),
                                     {QString::fromUtf8(key)});
            });
        });
    }
    // A jump's count over the key: on the narrowest index that holds the key
    // and the tab's status, never on the contracts' rows; within the range of
    // ids that the kept counts by range leave (after reading those counts in
    // their key's order); a name's counters from its trigram matches, each
    // with its figures row by number.
    if (e.name == "sqlite") {
        // %1 takes the condition and %2 the order suffix, " DESC" or empty.
        const QString skip = QStringLiteral("SELECT W.CONTRACTID FROM WContract_MST W WHERE %1 ORDER BY W.CONTRACTID%2 "
                                            "LIMIT 1 OFFSET ?");
        const QVariantList all{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
        const QVariantList one{QStringLiteral("1")};
        // All ids from 'W00000050' up to but not including 'W00000051'. Since ids are W plus
        // twelve digits, that is 'W000000500000' through 'W000000509999', 10000 ids.
        const QVariant low = QStringLiteral("W00000050"), high = QStringLiteral("W00000051");
        const ContractKeyRangeRead ranges = ContractKeyRangeStatement({QStringLiteral("1"), QStringLiteral("2"),
                                                                       QStringLiteral("4")},
                                                                      {}, true);
        // Each entry pairs a statement and its binds with the text its query plan is checked for.
        const struct {
            const char *name;
            QString sql;
            QVariantList binds;
            const char *needed;
        } plans[] = {
            {"JumpPlan/W.CON_STATUS = ?", skip.arg(QStringLiteral("W.CON_STATUS = ?"), QStringLiteral(" DESC")),
             one + QVariantList{400000}, "COVERING INDEX IX_WContract_MST_StatusId"},
            {"JumpPlan/W.CON_STATUS IN (?, ?, ?)",
             skip.arg(QStringLiteral("W.CON_STATUS IN (?, ?, ?)"), QStringLiteral(" DESC")), all + QVariantList{400000},
             "COVERING INDEX IX_WContract_MST_IdStatus"},
            {"JumpPlan/W.CON_STATUS = ? within a range",
             skip.arg(QStringLiteral("W.CON_STATUS = ? AND W.CONTRACTID >= ? AND W.CONTRACTID < ?"),
                      QStringLiteral(" DESC")),
             one + QVariantList{low, high, 5000},
             "COVERING INDEX IX_WContract_MST_StatusId (CON_STATUS=? AND CONTRACTID>? AND CONTRACTID<?)"},
            {"JumpPlan/W.CON_STATUS IN (?, ?, ?) within a range",
             skip.arg(QStringLiteral("W.CON_STATUS IN (?, ?, ?) AND W.CONTRACTID >= ? AND W.CONTRACTID < ?"),
                      QString()),
             all + QVariantList{low, high, 5000},
             "COVERING INDEX IX_WContract_MST_IdStatus (CONTRACTID>? AND CONTRACTID<?)"},
            {"JumpPlan/ranges of ids", ranges.sql, ranges.binds, "SCAN WContract_MST_KeyCNT"},
            {"NameCountPlan",
             QStringLiteral("SELECT W.CON_STATUS, count(*), sum(W.PAID_AMT) FROM ") + ContractFindFiguresFrom()
                 + QStringLiteral(" WHERE WContract_Find MATCH ? GROUP BY W.CON_STATUS"),
             {ContractFindQuery(ContractFindColumn(ContractListArg::CustName), kCommonName)},
             "SEARCH W USING INTEGER PRIMARY KEY (rowid=?)"},
        };
        for (const auto &p : plans)
            reg(p.name, [e, p](benchmark::State &st) {
                // Fetched only so that the engine's catalog is made and selected before the plan
                // is read.
                BenchFixture<ContractBench>(e);
                CheckBenchPlan(st, p.sql, p.binds, QString::fromLatin1(p.needed));
            });
    }
    // "전체" of the 중지 tab (about 50,000 rows) saved from the Excel button.
    RegisterContractExportCases(e, "ContractList", "contracts: export of 전체 (중지)", 2, QStringLiteral("4"),
                                [e]() -> ContractExportTarget {
                                    ContractBench &b = BenchFixture<ContractBench>(e);
                                    // The export cases get the catalog and the window of the
                                    // shared fixture.
                                    return {b.catalog, *b.list};
                                });
    const TextCase texts[] = {
        {"name", 1, "C.CUSTNM", true, kBenchOrdinaryName},
        {"common name", 1, "C.CUSTNM", true, kCommonName},
        {"telephone", 2, "C.HTELNO", true, QStringLiteral("2345-12")},
        {"car number", 3, "W.CAR_NO", false, QStringLiteral("37가 12")},
        {"four telephone digits", 2, "C.HTELNO", true, QStringLiteral("2345")},
        {"four car-number digits", 3, "W.CAR_NO", false, QStringLiteral("1234")},
        {"company", 1, "C.CUSTNM", true, QStringLiteral("한빛물")},
        {"car number 4567", 3, "W.CAR_NO", false, QStringLiteral("4567")},
        {"two-letter name", 1, "C.CUSTNM", true, kBenchOrdinaryName.left(2), false},
        {"two telephone digits", 2, "C.HTELNO", true, QStringLiteral("45"), false},
        {"two car-number digits", 3, "W.CAR_NO", false, QStringLiteral("37"), false},
    };
    // A rare name searched after other names in the same session: a server
    // reusing one prepared statement must still plan for the text given.
    const auto otherNames = [](ContractBench &b) {
        // Six other names searched in one session before the rare one.
        for (const char *name : {"박지훈", "최서연", "정민서", "강도윤", "조하은", "윤지우"})
            b.search(1, QString::fromUtf8(name));
    };
    reg("Substring_rare name after others", [e, otherNames](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        TimedCase(
            st, e, "contracts: substring rare name after others", true, [&] { otherNames(b); },
            [&] { b.search(1, kRareName); });
        // Back to a plain search, so later cases start from the unfiltered list.
        b.search(1, QString());
    });
    reg("Substring_rare name after others_Window", [e, otherNames](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        otherNames(b);
        TimedWindowCase(st, e, "contracts: substring rare name after others", b.viewport(),
                        [&] { b.typeSearch(1, kRareName); });
        b.search(1, QString());
    });
    reg("Substring_rare name after others_Bare", [e](benchmark::State &st) {
        ContractBench &b = BenchFixture<ContractBench>(e);
        TimedCase(st, e, "contracts: substring rare name after others", false,
                  [&] { b.bareSearch(QStringLiteral("C.CUSTNM"), kRareName, true, true); });
    });
    for (const TextCase &t : texts) {
        const std::string label = std::string("contracts: substring ") + t.name;
        reg(std::string("Substring_") + t.name, [e, t, label](benchmark::State &st) {
            ContractBench &b = BenchFixture<ContractBench>(e);
            TimedCase(st, e, label.c_str(), true, [&] { b.search(t.field, t.text); });
            // Clears the search text so the next case does not start filtered.
            b.search(1, QString());
        });
        reg(std::string("Substring_") + t.name + "_Window", [e, t, label](benchmark::State &st) {
            ContractBench &b = BenchFixture<ContractBench>(e);
            TimedWindowCase(st, e, label, b.viewport(), [&] { b.typeSearch(t.field, t.text); });
            b.search(1, QString());
        });
        // Texts too short for the trigram index get no indexed bare case.
        if (t.trigram)
            reg(std::string("Substring_") + t.name + "_Bare", [e, t, label](benchmark::State &st) {
                ContractBench &b = BenchFixture<ContractBench>(e);
                TimedCase(st, e, label.c_str(), false,
                          [&] { b.bareSearch(QString::fromLatin1(t.column), t.text, true, t.customer); });
            });
        reg(std::string("Substring_") + t.name + "_BareScan", [e, t, label](benchmark::State &st) {
            ContractBench &b = BenchFixture<ContractBench>(e);
            // Timed by TimeIterations rather than TimedCase. The milliseconds are recorded as the
            // figure "bare-LIKE-scan-ms" under the same label.
            const double ms = TimeIterations(
                st, [&] { b.bareSearch(QString::fromLatin1(t.column), t.text, false, t.customer); });
            RecordFigure(e.name, label, "bare-LIKE-scan-ms", ms);
        });
    }
}

// Runs during static initialisation of the namespace. The bool exists only so that the
// registration call is made.
const bool registered = RegisterBenchCases({RegisterCodes, RegisterOrganisation, RegisterStaff, RegisterCustomers,
                                            RegisterContractsRecord, RegisterContractsLists}, registerCases);

} // namespace
