/*
 * Checks the client-side argument builders against fixed positions. PaymentListArguments' eighteen
 * list filters are checked through a table of named cases. The file also covers
 * DelayListArguments' contract-list arguments with and without the panel, PaymentStatusArguments'
 * six arguments, and the MonthEnd and PaymentStatusTotals helpers that the collection summary
 * uses. Each case starts from the default bar values and changes only what it tests, so every
 * argument it does not name must come out null.
 */
#include "PaymentArgs.h"
#include "TestSupport.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Builds a loaded panel whose box tags 0 to 3 hold head, first agent, second agent and manager. A
// query without it behaves as if the panel were closed.
PanelValues channelPanel(const char *head, const char *agent1, const char *agent2, const char *manager)
{
    PanelValues p;
    p.loaded = true;
    p.boxTag = {{0, u8(head)}, {1, u8(agent1)}, {2, u8(agent2)}, {3, u8(manager)}};
    return p;
}

// One table row: set changes the default query, and expected lists only the positions that must
// not be null.
struct ArgCase {
    std::string name;
    std::function<void(PaymentListQuery &)> set;
    std::map<int, QVariant> expected; // 1-based position -> value; the rest Null
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const ArgCase &c, std::ostream *os)
{
    *os << c.name;
}

class PaymentListArgs : public testing::TestWithParam<ArgCase> {};

TEST_P(PaymentListArgs, MapsTheSearchBarToEighteenArguments)
{
    PaymentListQuery q;
    // Zero picks no date range. Value 1 sends the paid dates to positions 13 and 14, and value 2
    // sends the registration dates to 15 and 16.
    q.bar.dateField = 0; // the cases add dates where they test them
    GetParam().set(q);
    const QVariantList args = PaymentListArguments(q);
    // Stops before indexing if the count is wrong, since the loop reads all eighteen positions.
    ASSERT_EQ(args.size(), 18);
    for (int i = 1; i <= 18; ++i) {
        const auto it = GetParam().expected.find(i);
        // Any position the case leaves out must be null.
        const QVariant want = it == GetParam().expected.end() ? N : it->second;
        // Nullness is compared first, so a null and an empty string cannot pass as equal. The text
        // is compared only when a value is expected.
        EXPECT_EQ(args.at(i - 1).isNull(), want.isNull()) << "argument " << i;
        if (!want.isNull()) {
            EXPECT_EQ(args.at(i - 1).toString(), want.toString()) << "argument " << i;
        }
    }
}

// The default tab sends "1" at position 6, tab 0 sends "0" and tab 9 sends null. Search text is
// trimmed and goes only to its own field's position; blank text goes nowhere; a quote or percent
// sign passes through as typed. Pay type values are padded to two digits ("02") but methods are
// not ("6"). The user's own head overrides the panel's H00009, while the panel fills the lower
// levels with trimmed codes, and blank panel codes become null.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentListArgs,
    testing::Values(
        ArgCase{"Defaults", [](PaymentListQuery &) {}, {{6, QStringLiteral("1")}}},
        ArgCase{"ArrearsTab", [](PaymentListQuery &q) { q.bar.tabTag = 0; }, {{6, QStringLiteral("0")}}},
        ArgCase{"AllTabSendsNull", [](PaymentListQuery &q) { q.bar.tabTag = 9; }, {}},
        ArgCase{"MobileTextGoesToThirdOnly",
                [](PaymentListQuery &q) {
                    q.bar.searchField = 2;
                    q.bar.searchText = QStringLiteral("  010-12 ");
                },
                {{3, QStringLiteral("010-12")}, {6, QStringLiteral("1")}}},
        ArgCase{"BlankTextIsNullEverywhere",
                [](PaymentListQuery &q) {
                    q.bar.searchField = 1;
                    q.bar.searchText = QStringLiteral("   ");
                },
                {{6, QStringLiteral("1")}}},
        ArgCase{"QuoteAndPercentPassAsTyped",
                [](PaymentListQuery &q) {
                    q.bar.searchField = 4;
                    q.bar.searchText = QStringLiteral("O'Neil 100%");
                },
                {{5, QStringLiteral("O'Neil 100%")}, {6, QStringLiteral("1")}}},
        ArgCase{"PayTypeAndMethod",
                [](PaymentListQuery &q) {
                    q.bar.comboIndex[0] = 2;
                    q.bar.comboValue[0] = 2;
                    q.bar.comboIndex[1] = 6;
                    q.bar.comboValue[1] = 6;
                },
                {{6, QStringLiteral("1")}, {7, QStringLiteral("02")}, {8, QStringLiteral("6")}}},
        ArgCase{"RegistrationDatesOnly",
                [](PaymentListQuery &q) {
                    q.bar.dateField = 2;
                    q.bar.from = QDate(2024, 3, 1);
                    q.bar.to = QDate(2024, 3, 31);
                },
                {{6, QStringLiteral("1")}, {15, QStringLiteral("20240301")}, {16, QStringLiteral("20240331")}}},
        ArgCase{"PaymentDates",
                [](PaymentListQuery &q) {
                    q.bar.dateField = 1;
                    q.bar.from = QDate(2024, 2, 1);
                    q.bar.to = QDate(2024, 2, 29);
                },
                {{6, QStringLiteral("1")}, {13, QStringLiteral("20240201")}, {14, QStringLiteral("20240229")}}},
        ArgCase{"PanelClosedUserChannelOnly",
                [](PaymentListQuery &q) { q.user = {QStringLiteral("H00001"), QString(), QString()}; },
                {{6, QStringLiteral("1")}, {9, QStringLiteral("H00001")}}},
        ArgCase{"UserLevelWinsPanelFillsTheRest",
                [](PaymentListQuery &q) {
                    q.user = {QStringLiteral("H00001"), QString(), QString()};
                    q.panel = channelPanel("H00009", " G00001 ", "G00002", " A000000003 ");
                },
                {{6, QStringLiteral("1")},
                 {9, QStringLiteral("H00001")},
                 {10, QStringLiteral("G00001")},
                 {11, QStringLiteral("G00002")},
                 {12, QStringLiteral("A000000003")}}},
        ArgCase{"BlankPanelCodesAreNull",
                [](PaymentListQuery &q) { q.panel = channelPanel("  ", "", "", " "); },
                {{6, QStringLiteral("1")}}}),
    [](const testing::TestParamInfo<ArgCase> &info) { return info.param.name; });

// With tab 1 alone, only Status, Arrears and Missed are set, the last as an integer rather than
// text.
TEST(DelayListArgs, FortyOneArgumentsWithAndWithoutThePanel)
{
    ListBarValues bar;
    bar.searchField = 1;
    bar.tabTag = 1;
    QVariantList a = DelayListArguments(bar, std::nullopt, {});
    ASSERT_EQ(a.size(), ContractListArg::Count);
    // Panel closed, head office, blank text: only status, arrears and the tab.
    for (int i = 0; i < ContractListArg::Count; ++i) {
        // Status and Arrears come out as "1" even though the search text is blank.
        if (i == ContractListArg::Status || i == ContractListArg::Arrears)
            EXPECT_EQ(a.at(i).toString(), QStringLiteral("1")) << i;
        else if (i == ContractListArg::Missed)
            EXPECT_EQ(a.at(i), QVariant(1)) << i;
        else
            EXPECT_TRUE(a.at(i).isNull()) << i;
    }

    bar.searchField = 7;
    bar.searchText = u8(" 주차 ");
    bar.tabTag = 9; // [전체]
    bar.comboIndex = {2, 1};
    bar.comboValue = {88001, 7004};
    bar.dateField = 4;
    bar.from = QDate(2024, 1, 1);
    bar.to = QDate(2024, 1, 31);
    ContractPanelValues panel;
    panel.head = QStringLiteral("H00002");
    panel.agent1 = QStringLiteral("G00077");
    panel.agent2 = QStringLiteral("G00002");
    panel.manager = QStringLiteral("A000000001");
    panel.carModel = QStringLiteral("00007");
    panel.user = QStringLiteral("A000000002");
    panel.outCycleIndex = 0;
    panel.inCycleIndex = 3;
    panel.inCycle = 2;
    // Index 2 is the completed choice, and the test shows that the arrears argument stays "1"
    // regardless.
    panel.arrearsIndex = 2; // 수납완료: not read
    panel.arrears = 0;
    panel.userKindIndex = 2;
    panel.sido = u8("서울특별시");
    panel.gugun = u8("강남구");
    // The user's own level gives G00001 for the first agent, which overrides the panel's G00077.
    // The apartment value 88001 becomes "B88001" and the join route 7004 becomes "B7004". The
    // in-cycle value 2 becomes "02", while out-cycle index 0 sends null. Date field 4 sends the
    // cancel dates, and at user kind 2 the panel's user goes to EditAdmin. Tab 9 turns Missed to
    // null.
    a = DelayListArguments(bar, panel, {QString(), QStringLiteral("G00001"), QString()});
    ASSERT_EQ(a.size(), ContractListArg::Count);
    EXPECT_EQ(a.at(ContractListArg::Request).toString(), u8("주차"));
    EXPECT_TRUE(a.at(ContractListArg::ContractNo).isNull());
    EXPECT_EQ(a.at(ContractListArg::Sido).toString(), u8("서울특별시"));
    EXPECT_EQ(a.at(ContractListArg::Gugun).toString(), u8("강남구"));
    EXPECT_TRUE(a.at(ContractListArg::Dong).isNull());
    EXPECT_EQ(a.at(ContractListArg::Status).toString(), QStringLiteral("1"));
    EXPECT_EQ(a.at(ContractListArg::Apartment).toString(), QStringLiteral("B88001"));
    EXPECT_EQ(a.at(ContractListArg::CarModel).toString(), QStringLiteral("00007"));
    EXPECT_EQ(a.at(ContractListArg::JoinRoute).toString(), QStringLiteral("B7004"));
    EXPECT_TRUE(a.at(ContractListArg::OutCycle).isNull());
    EXPECT_EQ(a.at(ContractListArg::InCycle).toString(), QStringLiteral("02"));
    EXPECT_EQ(a.at(ContractListArg::Head).toString(), QStringLiteral("H00002"));
    EXPECT_EQ(a.at(ContractListArg::Agent1).toString(), QStringLiteral("G00001")); // the user's own level wins
    EXPECT_EQ(a.at(ContractListArg::Agent2).toString(), QStringLiteral("G00002"));
    EXPECT_EQ(a.at(ContractListArg::Manager).toString(), QStringLiteral("A000000001"));
    EXPECT_TRUE(a.at(ContractListArg::ConDateFrom).isNull());
    EXPECT_EQ(a.at(ContractListArg::CancelDateFrom).toString(), QStringLiteral("20240101"));
    EXPECT_EQ(a.at(ContractListArg::CancelDateTo).toString(), QStringLiteral("20240131"));
    EXPECT_EQ(a.at(ContractListArg::Arrears).toString(), QStringLiteral("1")); // the panel's arrears choice is not read
    EXPECT_TRUE(a.at(ContractListArg::Missed).isNull()); // [전체]
    EXPECT_TRUE(a.at(ContractListArg::RegAdmin).isNull());
    EXPECT_EQ(a.at(ContractListArg::EditAdmin).toString(), QStringLiteral("A000000002")); // 수정자
    EXPECT_TRUE(a.at(ContractListArg::CancelAdmin).isNull());
}

// Dates go out as yyyyMMdd, and the other four positions are null when nothing else is set.
TEST(PaymentStatusArgs, SixArguments)
{
    PaymentStatusQuery q;
    q.bar.from = QDate(2024, 2, 10);
    q.bar.to = QDate(2024, 2, 29);
    QVariantList a = PaymentStatusArguments(q);
    ASSERT_EQ(a.size(), PaymentStatusArg::Count);
    EXPECT_EQ(a.at(PaymentStatusArg::From).toString(), QStringLiteral("20240210"));
    EXPECT_EQ(a.at(PaymentStatusArg::To).toString(), QStringLiteral("20240229"));
    for (int i = PaymentStatusArg::PaidType; i < PaymentStatusArg::Count; ++i)
        EXPECT_TRUE(a.at(i).isNull()) << i;

    q.bar.comboIndex[0] = 1;
    q.bar.comboValue[0] = 1;
    q.user = {QStringLiteral("H00001"), QString(), QString()};
    q.panel = channelPanel("H00002", "G00001", " ", "");
    // The method value 1 goes out as "1", not padded. The user's head H00001 overrides the panel's
    // H00002, and the panel's blank second agent becomes null.
    a = PaymentStatusArguments(q);
    EXPECT_EQ(a.at(PaymentStatusArg::PaidType).toString(), QStringLiteral("1"));
    EXPECT_EQ(a.at(PaymentStatusArg::Head).toString(), QStringLiteral("H00001"));
    EXPECT_EQ(a.at(PaymentStatusArg::Agent1).toString(), QStringLiteral("G00001"));
    EXPECT_TRUE(a.at(PaymentStatusArg::Agent2).isNull());
}

// Covers the leap-year rules: 2024 and 2000 have 29 February, while 2023 and 1900 do not. A date
// already at its month's end returns itself, and an invalid date stays invalid.
TEST(PaymentStatusArgs, MonthEndIsTheRealLastDay)
{
    const std::pair<QDate, QDate> cases[] = {
        {QDate(2024, 2, 10), QDate(2024, 2, 29)}, {QDate(2023, 2, 10), QDate(2023, 2, 28)},
        {QDate(2024, 4, 30), QDate(2024, 4, 30)}, {QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {QDate(1900, 2, 1), QDate(1900, 2, 28)},  {QDate(2000, 2, 1), QDate(2000, 2, 29)},
    };
    for (const auto &[from, end] : cases)
        EXPECT_EQ(MonthEnd(from), end) << from.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(MonthEnd(QDate()).isValid());
}

TEST(PaymentStatusArgs, TotalsOfColumnsFiveToEighteen)
{
    std::vector<QVariantList> rows;
    // Four leading columns (date and three channel names) come before the fourteen values that get
    // summed.
    QVariantList a{QStringLiteral("2024-02-01"), u8("서울"), N, N};
    QVariantList b = a;
    for (int i = 0; i < 14; ++i) {
        a << qint64(1000000 + i);
        b << QString::number(i * 2);
    }
    rows = {a, b};
    // Sums positions 4 to 17 of each row and reads text as numbers. The first total is 1000000 +
    // "0", and the last is 1000013 + "26". An empty list gives zeros, checked here at index 5.
    const auto t = PaymentStatusTotals(rows);
    EXPECT_EQ(t[0], 1000000);
    EXPECT_EQ(t[13], 1000013 + 26);
    EXPECT_EQ(PaymentStatusTotals({})[5], 0);
}
} // namespace
