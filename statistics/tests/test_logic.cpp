/*
 * Checks the statistics helpers that need no database: rows for days, months, years and date
 * ranges, the check of typed periods, month ends, the choice of channel ids, the key index as it
 * grows, and the column lookup for wash groups.
 */
#include "StatisticsLogic.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
} // namespace

TEST(StatisticsPeriods, DayRowsFollowTheCalendar)
{
    // 2012 is a leap year, so February gives 29 day rows, keyed by full date.
    const auto feb = DayRows(QStringLiteral("2012-02"));
    ASSERT_EQ(feb.size(), 29u);
    EXPECT_EQ(feb.front().key, QStringLiteral("2012-02-01"));
    EXPECT_EQ(feb.back().key, QStringLiteral("2012-02-29"));

    const auto aug = DayRows(QStringLiteral("2011-08"));
    ASSERT_EQ(aug.size(), 31u);
    // 6 August 2011 is a Saturday and is coloured blue, the 7th is a Sunday and is red, and a
    // weekday's colour is an invalid QColor.
    EXPECT_EQ(aug[5].label, u8("6일(토)"));
    EXPECT_EQ(aug[5].fore, QColor(0, 0, 255));
    EXPECT_EQ(aug[6].label, u8("7일(일)"));
    EXPECT_EQ(aug[6].fore, QColor(255, 0, 0));
    EXPECT_FALSE(aug[7].fore.isValid());

    // Month 13 gives no rows rather than a failure.
    EXPECT_TRUE(DayRows(QStringLiteral("2011-13")).empty());
}

TEST(StatisticsPeriods, MonthYearAndDateRows)
{
    // Any month gives the twelve months of its year, 01 to 12.
    const auto months = MonthRows(QStringLiteral("2011-08"));
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[0].label, u8("2011년 01월"));
    EXPECT_EQ(months[11].key, QStringLiteral("2011-12"));

    // Years run inclusive, and a reversed pair gives none; the year label ends in a space.
    const auto years = YearRows(2010, 2011);
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].label, u8("2010년 "));
    EXPECT_EQ(years[1].key, QStringLiteral("2011"));
    EXPECT_TRUE(YearRows(2012, 2011).empty());

    // Date rows are inclusive: 1 to 9 August gives nine rows labelled by ISO date.
    const auto dates = DateRows(QDate(2011, 8, 1), QDate(2011, 8, 9));
    ASSERT_EQ(dates.size(), 9u);
    EXPECT_EQ(dates[8].label, QStringLiteral("2011-08-09"));
}

TEST(StatisticsPeriods, TypedPeriodsAreCheckedBeforeAnyQuery)
{
    // With years set, both ends must be four-digit years; otherwise both must be valid yyyy-MM-dd
    // dates. The year 1500 and the span 0001 to 9999 are refused, as are 30 February, an empty end
    // and slashes, while a reversed range is accepted.
    struct Case {
        const char *from;
        const char *to;
        bool years;
        bool ok;
    } cases[] = {
        {"2010", "2011", true, true},     {"2010", "20x1", true, false},  {"201", "2011", true, false},
        {"1500", "2011", true, false},    {"2011-08-01", "2011-08-09", false, true},
        {"2011-02-30", "2011-03-01", false, false}, {"2011-08-01", "", false, false},
        {"2011/08/01", "2011-08-09", false, false}, {"0001-01-01", "9999-12-31", false, false},
        {"2011-08-09", "2011-08-01", false, true}, // laid as no rows, as typed
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseTypedPeriod(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.years).has_value(), c.ok)
            << c.from << " ~ " << c.to;
}

TEST(StatisticsPeriods, MonthEndsUseTheRealLastDay)
{
    EXPECT_EQ(MonthFirstDay(QStringLiteral("2024-02")), QStringLiteral("2024-02-01"));
    // The last day comes from the calendar: 2024-02 ends on the 29th and 2023-02 on the 28th, and
    // text that is not a month gives a null QString.
    EXPECT_EQ(MonthLastDay(QStringLiteral("2024-02")), QStringLiteral("2024-02-29"));
    EXPECT_EQ(MonthLastDay(QStringLiteral("2023-02")), QStringLiteral("2023-02-28"));
    EXPECT_EQ(MonthLastDay(QStringLiteral("2011-08")), QStringLiteral("2011-08-31"));
    EXPECT_EQ(MonthLastDay(QStringLiteral("nonsense")), QString());
}

TEST(StatisticsArgs, ChannelArgumentsPreferTheUsersOwnIds)
{
    const QVariant null;
    // Position by position, the user's own id wins, then the given one trimmed, and empty on both
    // sides gives null: own ids H00009, '', '' with given H00001, A00001, '' give H00009, A00001,
    // null.
    EXPECT_EQ(ChannelArgs({"", "", ""}, {}), (QVariantList{null, null, null}));
    EXPECT_EQ(ChannelArgs({"", "", ""}, {" H00001 ", "", "A00002"}),
              (QVariantList{QStringLiteral("H00001"), null, QStringLiteral("A00002")}));
    EXPECT_EQ(ChannelArgs({"H00009", "", ""}, {"H00001", "A00001", ""}),
              (QVariantList{QStringLiteral("H00009"), QStringLiteral("A00001"), null}));
}

// Keys added one by one past any size given at first: each finds its first
// item, or its last where asked, after the table has grown many times.
TEST(StatisticsArgs, KeyIndexFindsEveryKeyAsItGrows)
{
    // 5000 keys over 2000 names: K0 to K999 occur at i, i+2000 and i+4000, and K1000 to K1999 only
    // at i and i+2000.
    std::vector<std::string> keys;
    for (int i = 0; i < 5000; ++i)
        keys.push_back("K" + std::to_string(i % 2000)); // each key three times or so
    KeyIndex<std::string_view> first([&](int i) { return std::string_view(keys[size_t(i)]); });
    KeyIndex<std::string_view> last([&](int i) { return std::string_view(keys[size_t(i)]); });
    for (int i = 0; i < int(keys.size()); ++i) {
        EXPECT_EQ(first.insert(i), i % 2000);
        // Inserting with true keeps the latest index of a key, so last finds K5 at 4005 and K1500
        // at 3500.
        last.insert(i, true);
    }
    for (int k = 0; k < 2000; ++k) {
        const std::string key = "K" + std::to_string(k);
        EXPECT_EQ(first.find(std::string_view(key)), k);
        EXPECT_EQ(last.find(std::string_view(key)), k + 4000 < 5000 ? k + 4000 : k + 2000);
    }
    // A key that was never inserted, and the empty key, both give -1.
    EXPECT_EQ(first.find(std::string_view("K2000")), -1);
    EXPECT_EQ(first.find(std::string_view("")), -1);
}

TEST(StatisticsArgs, WashRecordsFindTheirGroupColumn)
{
    const QStringList apartments{u8("래미안"), u8("자이"), u8("래미안"), u8("미지정")};
    // Columns start at 5 in list order: the first name gets 5, the second 6, the repeat of the
    // first 7 and the unassigned name 8. Lookups trim the name, and any name not in the list gives
    // 0.
    WashGroupColumns apartmentColumns(apartments, true);
    EXPECT_EQ(apartmentColumns.of(u8(" 자이 ")), 6);
    EXPECT_EQ(apartmentColumns.of(u8("래미안")), 5); // the leftmost of two
    EXPECT_EQ(apartmentColumns.of(u8("미지정")), 8);
    EXPECT_EQ(apartmentColumns.of(u8("힐스테이트")), 0);
    // Records in the columns' order: the column after the last one found is
    // the second 래미안, whose counts still go to the leftmost.
    WashGroupColumns inOrder(apartments, true);
    const std::pair<const char *, int> records[] = {
        {"래미안", 5}, {"자이", 6}, {"래미안", 5}, {"미지정", 8}, {"미지정", 8}, {"자이", 6}, {"힐스테이트", 0}};
    for (const auto &[name, column] : records)
        EXPECT_EQ(inOrder.of(u8(name)), column) << name;
    // The wash-type tab has no unassigned column: such a record is not
    // counted as an inside wash.
    const QStringList types{u8("외부세차"), u8("내부세차")};
    // With false, and no unassigned name in the list, a record under that name maps to column 0.
    EXPECT_EQ(WashGroupColumns(types, false).of(u8("미지정")), 0);
}
