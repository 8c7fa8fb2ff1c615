/*
 * Database-free tests of how WashListArguments turns the wash list's control state into the
 * procedures' positional arguments, plus the week, weekday-name and code helpers. Each
 * parameterised case starts from loaded(), the window as first shown, applies one change and names
 * only the positions expected to be non-null; every other position must be Null. kWeek and week()
 * add the this-week date pair that most cases share. Cases that move the dates to another field
 * write their map out in full.
 */
#include "WashArgs.h"
#include "TestSupport.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// 2026-12-13 is a Sunday and 2026-12-19 the Saturday after it, so one week spans these two dates.
const QDate kSunday(2026, 12, 13);
const QDate kSaturday(2026, 12, 19);

// The window as loaded: tab 미결, both combos on their heading, 세차예정일
// for this week, panel closed, head-office user.
WashListQuery loaded()
{
    WashListQuery q;
    q.searchField = 1;
    q.status = QStringLiteral("0");
    q.from = kSunday;
    q.to = kSaturday;
    return q;
}

struct ArgCase {
    std::string name;
    std::function<void(WashListQuery &)> change;
    // Keys are zero-based argument positions; any position missing here must be Null.
    std::map<int, QVariant> expected; // positions that are not Null
};

class WashArguments : public testing::TestWithParam<ArgCase> {};

TEST_P(WashArguments, EveryPositionAsTheControlsStand)
{
    WashListQuery q = loaded();
    // The case's change is applied on top of the loaded state, so each case states only what
    // differs from it.
    GetParam().change(q);
    const QVariantList args = WashListArguments(q);
    // ASSERT stops the case before the loop indexes past a short list.
    ASSERT_EQ(args.size(), WashArg::Count);
    for (int i = 0; i < WashArg::Count; ++i) {
        const auto it = GetParam().expected.find(i);
        if (it == GetParam().expected.end())
            EXPECT_TRUE(args[i].isNull()) << "argument " << i + 1 << " is " << args[i].toString().toStdString();
        else
            EXPECT_EQ(args[i].toString(), it->second.toString()) << "argument " << i + 1;
    }
}

// Dates go out as yyyyMMdd with no separators: kSunday becomes "20261213".
const std::map<int, QVariant> kWeek{{WashArg::WashFrom, QStringLiteral("20261213")},
                                    {WashArg::WashTo, QStringLiteral("20261219")}};

std::map<int, QVariant> week(std::map<int, QVariant> more)
{
    // std::map::insert keeps existing keys, so a case's own WashFrom or WashTo entry would win
    // over kWeek's.
    more.insert(kWeek.begin(), kWeek.end());
    return more;
}

// A group that differs from the H00001 used as the user's own group below, so
// OwnGroupWinsOverPanel can tell which one was sent.
QString panelGroup() { return QStringLiteral("H00002"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, WashArguments,
    testing::Values(
        ArgCase{"AsLoaded", [](WashListQuery &) {}, week({{WashArg::Status, QStringLiteral("0")}})},
        ArgCase{"PhoneTextTrimmed",
                [](WashListQuery &q) {
                    q.searchField = 2;
                    // The leading and trailing spaces are dropped and the inner hyphen is kept:
                    // position 2 gets "010-1234".
                    q.searchText = QStringLiteral("  010-1234 ");
                },
                week({{2, QStringLiteral("010-1234")}, {WashArg::Status, QStringLiteral("0")}})},
        ArgCase{"BlankTextIsNull",
                [](WashListQuery &q) {
                    q.searchField = 2;
                    // Text made only of spaces sends Null, not an empty string.
                    q.searchText = QStringLiteral("   ");
                },
                week({{WashArg::Status, QStringLiteral("0")}})},
        ArgCase{"QuoteAndPercentAreValues",
                [](WashListQuery &q) {
                    q.searchField = 8;
                    // The quote and the percent sign reach position 8 unchanged, as a value rather
                    // than as pattern characters.
                    q.searchText = QStringLiteral("O'Neil 50%");
                },
                week({{8, QStringLiteral("O'Neil 50%")}, {WashArg::Status, QStringLiteral("0")}})},
        ArgCase{"AllTabSendsNoStatus", [](WashListQuery &q) { q.status = WashTabCode(8); }, kWeek},
        ArgCase{"InsideWashType",
                [](WashListQuery &q) { q.washType = WashComboCode(2, 1); },
                week({{WashArg::Status, QStringLiteral("0")}, {WashArg::Type, QStringLiteral("1")}})},
        ArgCase{"TypeHeadingNeverSendsNine", [](WashListQuery &q) { q.washType = WashComboCode(0, 9); },
                week({{WashArg::Status, QStringLiteral("0")}})},
        ArgCase{"Apartment",
                [](WashListQuery &q) {
                    q.apartmentIndex = 1;
                    // Apartment data 88001 is sent as "B88001", with a B in front of the number.
                    q.apartmentData = 88001;
                },
                week({{WashArg::Status, QStringLiteral("0")}, {WashArg::Apartment, QStringLiteral("B88001")}})},
        ArgCase{"ScheduleWednesdayPending",
                [](WashListQuery &q) {
                    q.weekday = WashTabCode(QStringLiteral("4"));
                    // The weekday tab code "4" and the status combo code "0" each land in their
                    // own position.
                    q.status = WashComboCode(2, 0);
                },
                week({{WashArg::Weekday, QStringLiteral("4")}, {WashArg::Status, QStringLiteral("0")}})},
        ArgCase{"PanelIgnoredWhileClosed",
                [](WashListQuery &q) {
                    // These panel fields are set while panelLoaded stays false, so none of them
                    // may reach the arguments.
                    q.sido = u8("서울특별시");
                    q.headId = panelGroup();
                    q.washerIndex = 1;
                    q.washerData = 7;
                },
                week({{WashArg::Status, QStringLiteral("0")}})},
        ArgCase{"PanelLoaded",
                [](WashListQuery &q) {
                    q.panelLoaded = true;
                    q.sido = u8("서울특별시");
                    q.gugun = u8("강남구");
                    q.dong = QString();
                    // The car type is trimmed to "00007", and the empty dong is sent as Null.
                    q.carTypeId = QStringLiteral(" 00007 ");
                    q.headId = panelGroup();
                    q.agentId1 = QStringLiteral("G00001");
                    q.managerId = QStringLiteral("A000000001");
                    q.washerIndex = 2;
                    // Washer data 12 becomes "A000000012": an A, then the number padded with zeros
                    // to ten characters in all.
                    q.washerData = 12;
                },
                week({{WashArg::Sido, u8("서울특별시")},
                      {WashArg::Gugun, u8("강남구")},
                      {WashArg::Status, QStringLiteral("0")},
                      {WashArg::CarType, QStringLiteral("00007")},
                      {WashArg::Head, QStringLiteral("H00002")},
                      {WashArg::Agent1, QStringLiteral("G00001")},
                      {WashArg::Manager, QStringLiteral("A000000001")},
                      // The washer's id keeps its zeros.
                      {WashArg::Washer, QStringLiteral("A000000012")}})},
        ArgCase{"WasherHeadingIsNull",
                [](WashListQuery &q) {
                    q.panelLoaded = true;
                    // The heading item (index 0) sends Null whatever its data holds, here 9999.
                    q.washerIndex = 0;
                    q.washerData = 9999;
                },
                week({{WashArg::Status, QStringLiteral("0")}})},
        ArgCase{"OwnGroupWinsOverPanel",
                [](WashListQuery &q) {
                    q.panelLoaded = true;
                    q.headId = panelGroup();
                    // The user's own group H00001 and agent G00009 replace the panel's H00002 even
                    // though the panel is loaded.
                    q.currentHeadId = QStringLiteral("H00001");
                    q.currentPreAgentId1 = QStringLiteral("G00009");
                },
                week({{WashArg::Status, QStringLiteral("0")},
                      {WashArg::Head, QStringLiteral("H00001")},
                      {WashArg::Agent1, QStringLiteral("G00009")}})},
        ArgCase{"OwnGroupWithoutPanel",
                [](WashListQuery &q) { q.currentHeadId = QStringLiteral("H00001"); },
                week({{WashArg::Status, QStringLiteral("0")}, {WashArg::Head, QStringLiteral("H00001")}})},
        ArgCase{"DoneDates",
                [](WashListQuery &q) { q.dateField = WashDateField::DoneDate; },
                {{WashArg::Status, QStringLiteral("0")},
                 {WashArg::DoneFrom, QStringLiteral("20261213")},
                 {WashArg::DoneTo, QStringLiteral("20261219")}}},
        ArgCase{"RegistrationDates",
                [](WashListQuery &q) { q.dateField = WashDateField::RegDate; },
                {{WashArg::Status, QStringLiteral("0")},
                 {WashArg::RegFrom, QStringLiteral("20261213")},
                 {WashArg::RegTo, QStringLiteral("20261219")}}},
        ArgCase{"NoDateField", [](WashListQuery &q) { q.dateField = WashDateField::None; },
                {{WashArg::Status, QStringLiteral("0")}}}),
    [](const testing::TestParamInfo<ArgCase> &info) { return info.param.name; });

TEST(WashWeek, SundayToSaturday)
{
    // Each of the seven days from kSunday must map back to the same Sunday and Saturday.
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(WeekSunday(kSunday.addDays(d)), kSunday);
        EXPECT_EQ(WeekSaturday(kSunday.addDays(d)), kSaturday);
    }
    EXPECT_EQ(WashWeekdayName(QDate(2026, 12, 16)), u8("수요일"));
    // An invalid date gives an empty name instead of a weekday.
    EXPECT_EQ(WashWeekdayName(QDate()), QString());
}

TEST(WashCodes, UnknownCodesFallBack)
{
    // Here only "0" and "1" are accepted as codes, even with a leading space; anything else,
    // including "01" and the empty string, returns the fallback.
    EXPECT_EQ(WashCodeIndex(QStringLiteral("1"), 0), 1);
    EXPECT_EQ(WashCodeIndex(QStringLiteral(" 0"), 1), 0);
    for (const char *bad : {"", "2", "x", "01"})
        EXPECT_EQ(WashCodeIndex(QString::fromLatin1(bad), 7), 7) << bad;
    EXPECT_EQ(WashStatusName(QStringLiteral("1")), u8("세차완료"));
    EXPECT_EQ(WashTypeName(QStringLiteral("1")), u8("내부세차"));
    // An unknown type code such as "9" has no name.
    EXPECT_EQ(WashTypeName(QStringLiteral("9")), QString());
}

} // namespace
