/*
 * Checks the address area table SIDO on each engine: the provinces and district rows a new catalog
 * starts with, the import of address files in the public layout and code page or in a caller's
 * column layout, and the combo boxes filled from the result. AddressAreas runs ImportAddressFile
 * in a session through DbRun and reads SIDO back with plain queries, so each test sees the seeded
 * rows plus what it imported itself. The last test compares the planner's row estimate before and
 * after imports of different sizes to show which of them renew the table's statistics.
 */
#include "CodesTest.h"

#include "AddressImport.h"
#include "ComboFill.h"

#include <QComboBox>

#include <vector>

namespace {
// CP949 fixture: its first import reads 7 lines, adds 4 rows and skips 2, and a second import of
// it adds nothing.
const QString kFixture = QStringLiteral(CODES_TEST_DATA "/address_cp949.txt");

// Item texts in display order, so a whole combo can be compared with one expected list.
QStringList comboTexts(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

class AddressAreas : public CodesTest {
protected:
    // A failing DbRun fails the test but still returns the result as it stood before the import,
    // so the count checks that follow then fail too.
    AddressImportResult import(const QString &path, const AddressFileLayout &layout = {})
    {
        AddressImportResult result;
        EXPECT_TRUE(DbRun([&](DbSession &s) { result = ImportAddressFile(s, path, layout); }));
        return result;
    }
    // Counts every row of the province with a non-empty GUGUN; the province's own row, whose GUGUN
    // is empty, is left out.
    int districtCount(const char *province)
    {
        return rows(QStringLiteral("SELECT count(*) FROM SIDO WHERE SIDO = ? AND GUGUN <> ''"), {u8(province)})
            .Value(0)
            .toInt();
    }
};

} // namespace

TEST_P(AddressAreas, SeventeenProvincesWithTheirDistricts)
{
    // GROUP BY gives each province once however many rows it has; the list is in the order the
    // query's ORDER BY returns these names.
    const QStringList provinces{"강원특별자치도", "경기도",         "경상남도",       "경상북도",   "광주광역시",
                                "대구광역시",     "대전광역시",     "부산광역시",     "서울특별시", "세종특별자치시",
                                "울산광역시",     "인천광역시",     "전라남도",       "전북특별자치도", "제주특별자치도",
                                "충청남도",       "충청북도"};
    EXPECT_EQ(column(rows(QStringLiteral("SELECT SIDO FROM SIDO GROUP BY SIDO ORDER BY SIDO")), QStringLiteral("SIDO")),
              provinces);
    // The self-governing city has 0 districts: its only row is the one with an empty GUGUN, which
    // the known pairs below check.
    const std::vector<std::pair<const char *, int>> counts{
        {"서울특별시", 25}, {"부산광역시", 16}, {"대구광역시", 9},  {"인천광역시", 10}, {"광주광역시", 5},
        {"대전광역시", 5},  {"울산광역시", 5},  {"세종특별자치시", 0}, {"제주특별자치도", 2}, {"경상북도", 23}};
    for (const auto &[province, n] : counts)
        EXPECT_EQ(districtCount(province), n) << province;
    // Each pair must exist exactly once with an empty DONG; a city split into wards is stored as
    // city and ward in one GUGUN value, and the empty district stands for the province's own row.
    const std::vector<std::pair<const char *, const char *>> known{
        {"경기도", "부천시 원미구"},        {"경기도", "용인시 수지구"},   {"대구광역시", "군위군"},
        {"강원특별자치도", "춘천시"},       {"전북특별자치도", "전주시 완산구"}, {"인천광역시", "미추홀구"},
        {"경상남도", "창원시 마산합포구"}, {"세종특별자치시", ""}};
    for (const auto &[province, district] : known)
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM SIDO WHERE SIDO = ? AND GUGUN = ? AND DONG = ''"),
                       {u8(province), u8(district)})
                      .Value(0)
                      .toInt(),
                  1)
            << province << ' ' << district;
    // The county must appear only under the metropolitan city listed above, not also under this
    // province.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM SIDO WHERE SIDO = '경상북도' AND GUGUN = '군위군'")).Value(0).toInt(), 0);
}

TEST_P(AddressAreas, ImportAddsEachNeighbourhoodOnce)
{
    // Province, district and neighbourhood first; one neighbourhood twice.
    ws.writeFile(QStringLiteral("own.txt"),
                 u8("부산광역시|해운대구|우동\n부산광역시|해운대구|중동\n부산광역시|해운대구|우동\n").toUtf8());

    struct Case {
        const char *name;
        QString path;
        AddressFileLayout layout;
        int lines, added, skipped;
    };
    // The cases share one table in order: the second import of the fixture finds all its rows
    // present, so it still reads 7 lines and skips 2 but adds 0; the own file's repeated line is
    // neither added again nor counted as skipped, giving 3 lines, 2 added, 0 skipped.
    const Case cases[]{
        {"PublicFileInCp949", kFixture, {}, 7, 4, 2},
        {"SameFileAgainAddsNothing", kFixture, {}, 7, 0, 2},
        {"OwnLayoutInUtf8", ws.file(QStringLiteral("own.txt")), {0, 1, 2}, 3, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AddressImportResult r = import(c.path, c.layout);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.added, c.added);
        EXPECT_EQ(r.skipped, c.skipped);
    }

    struct Level {
        const char *province, *district;
        QStringList names;
    };
    // After the imports each district's neighbourhoods fill the combo; the own file's repeated
    // neighbourhood shows once.
    const Level levels[]{
        {"서울특별시", "종로구", Codes({"사직동", "청운동"})},
        {"세종특별자치시", "", Codes({"조치원읍"})},
        {"경기도", "수원시 장안구", Codes({"파장동"})},
        {"부산광역시", "해운대구", Codes({"우동", "중동"})},
    };
    for (const Level &l : levels) {
        SCOPED_TRACE(l.province);
        QComboBox combo;
        // Level 2 lists the neighbourhoods of the given province and district, and the first item
        // ends up selected.
        FillAddressCombo(&combo, 2, u8(l.province), u8(l.district), {}, 0);
        EXPECT_EQ(comboTexts(combo), l.names);
        EXPECT_EQ(combo.currentIndex(), 0);
    }
}

TEST_P(AddressAreas, UnreadableFileAddsNothing)
{
    // A file that cannot be opened must give an error text and leave SIDO's row count unchanged.
    const int before = rows(QStringLiteral("SELECT count(*) FROM SIDO")).Value(0).toInt();
    const AddressImportResult r = import(ws.file(QStringLiteral("missing.txt")));
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM SIDO")).Value(0).toInt(), before);
}

// An import that adds many neighbourhoods renews the planner's statistics of
// SIDO in its own transaction (the server's autovacuum, off for the table
// here, would only come later); one that adds a few leaves them.
TEST_P(AddressAreas, ALargeImportRenewsTheTablesStatistics)
{
    // Only the server driver has autovacuum and the statistics flush; the local engine keeps its
    // estimate in sqlite_stat1, which only ANALYZE writes.
    const bool server = GetParam().driver == QLatin1String("QPSQL");
    if (server) {
        exec(QStringLiteral("ALTER TABLE SIDO SET (autovacuum_enabled = false)"));
        // The rows the catalog's making wrote are counted by the server when
        // this connection hands its counts over; an ANALYZE before that
        // would count them twice.
        exec(QStringLiteral("SELECT pg_stat_force_next_flush()"));
    }
    exec(QStringLiteral("ANALYZE SIDO"));
    // On SQLite the stat text begins with the table's row count, which the CAST keeps; on the
    // server reltuples is the planner's estimate.
    const QString planned = server ? QStringLiteral("SELECT CAST(reltuples AS BIGINT) FROM pg_class WHERE relname = 'sido'")
                                   : QStringLiteral("SELECT max(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE tbl = 'SIDO'");
    const auto plannedRows = [&] { return rows(planned).Value(0).toLongLong(); };
    // Right after ANALYZE the estimate must equal the real count, so every case below starts from
    // a known base.
    ASSERT_EQ(plannedRows(), rows(QStringLiteral("SELECT count(*) FROM SIDO")).Value(0).toLongLong());

    struct Case {
        const char *name;
        int neighbourhoods;
        bool renewed;
    };
    const Case cases[]{
        {"AFewNeighbourhoods", 20, false},
        {"ThousandsOfNeighbourhoods", 3000, true},
        {"AFewMoreAfterThem", 20, false},
    };
    // made runs across all cases so each generated neighbourhood is new; 100 of them share one
    // district, e.g. made 3019 writes district 30 and neighbourhood 3019.
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        for (int i = 0; i < c.neighbourhoods; ++i, ++made)
            text += u8("대량시|%1구|%2동\n").arg(made / 100).arg(made);
        ws.writeFile(QStringLiteral("many.txt"), text.toUtf8());
        const qlonglong before = plannedRows();
        // All generated lines are new, so added must equal the number written; renewed then means
        // the estimate rose by more than half of that, e.g. over 1500 for 3000 rows, and at most
        // 10 for 20 rows.
        ASSERT_EQ(import(ws.file(QStringLiteral("many.txt")), {0, 1, 2}).added, c.neighbourhoods);
        // Sampled statistics may count the rows roughly.
        EXPECT_EQ(plannedRows() > before + c.neighbourhoods / 2, c.renewed);
    }
}

// Runs each AddressAreas test once per engine that TestEngines lists.
INSTANTIATE_TEST_SUITE_P(Engines, AddressAreas, testing::ValuesIn(TestEngines()), EngineParamName);
