/*
 * Unit tests for the contract-logic helpers, covering wash days checked against a cycle, amount
 * parsing and totals, the change rows between two contract snapshots, one-month renewal dates,
 * code-to-name lookups, and reducing a stored file name to a local one. Each test compares fixed
 * inputs with exact expected strings, with no dialog or database session involved; Db.h is
 * included only for the DbException that a malformed total throws.
 */
#include "ContractLogic.h"
#include "TestSupport.h"
#include "Db.h"

#include <gtest/gtest.h>

namespace {
} // namespace

TEST(ContractLogic, WashDaysFollowTheCycle)
{
    struct Case {
        int cycle;
        int days;
        bool fits;
        // When true, the expected message is the variant that asks for the day to be chosen once
        // only.
        bool once; // the "(1회만)" text
    } const cases[] = {
        {99, 3, true, false}, {0, 5, true, false},  {1, 1, true, false},  {3, 2, false, false},
        {3, 3, true, false},  {7, 7, true, false},  {7, 6, false, false}, {8, 0, false, true},
        {8, 1, true, false},  {9, 2, false, true},  {13, 1, true, false}, {12, 3, false, true},
    };
    for (const Case &c : cases) {
        // The trace encodes the case as cycle*100+days; for example, cycle 12 with 3 days traces
        // as 1203.
        SCOPED_TRACE(c.cycle * 100 + c.days);
        const QString text = WashDaysProblem(c.cycle, u8("주기"), c.days);
        // An empty text means the day count fits; any other result must match one of the two
        // messages exactly.
        EXPECT_EQ(text.isEmpty(), c.fits);
        if (!c.fits) {
            EXPECT_EQ(text, c.once ? u8("세차횟수 (주기) : 해당 주기의 횟수에 맞게 세차요일을(1회만) 선택 하여 주십시오.")
                                   : u8("세차횟수 (주기) : 해당 주기의 횟수에 맞게 세차요일을 선택 하여 주십시오."));
        }
    }
}

TEST(ContractLogic, AmountsAndTotal)
{
    // Blank text gives no amount, a lone "-" gives 0, and commas are dropped before parsing.
    EXPECT_EQ(AmountOfText(QString()), std::nullopt);
    EXPECT_EQ(AmountOfText(QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(AmountOfText(QStringLiteral("-")), 0);
    EXPECT_EQ(AmountOfText(QStringLiteral("30,000")), 30000);
    EXPECT_EQ(AmountOfText(QStringLiteral("-5,000")), -5000);
    // The total adds two amounts, treats empty text as 0, and formats the sum with thousands
    // separators; for example, "100" plus "-300" gives "-200".
    EXPECT_EQ(TotalAmountText(QStringLiteral("300"), QStringLiteral("-50")), QStringLiteral("250"));
    EXPECT_EQ(TotalAmountText(QString(), QString()), QStringLiteral("0"));
    EXPECT_EQ(TotalAmountText(QStringLiteral("1,234,000"), QStringLiteral("-")), QStringLiteral("1,234,000"));
    EXPECT_EQ(TotalAmountText(QStringLiteral("100"), QStringLiteral("-300")), QStringLiteral("-200"));
    // Text that is not a number, such as "1-2", throws DbException instead of giving a total.
    EXPECT_THROW(TotalAmountText(QStringLiteral("1-2"), QString()), DbException);
}

TEST(ContractLogic, ChangesAreOneRowPerTrackedFieldWithShownValues)
{
    ContractLogRow before;
    before.values = {{QStringLiteral("CON_STATUS"), QStringLiteral("0")},
                     {QStringLiteral("TARGET_NM"), QStringLiteral("B88001")},
                     {QStringLiteral("TARGET_NM_NM"), u8("은마아파트")},
                     {QStringLiteral("BASE_AMT"), QStringLiteral("30000")},
                     {QStringLiteral("WASH_OUT_TYPE"), QStringLiteral("02")},
                     {QStringLiteral("OUT_1"), QStringLiteral("1")},
                     {QStringLiteral("OUT_4"), QStringLiteral("1")},
                     {QStringLiteral("REMARK2"), u8("요청")}};
    ContractLogRow after = before;
    // Untracked fields and unchanged values write nothing.
    after.values[QStringLiteral("REMARK2")] = u8("다른 요청");
    after.values[QStringLiteral("TARGET_NM_NM")] = u8("은마");
    EXPECT_TRUE(ContractChanges(before, after).empty());

    after.values[QStringLiteral("CON_STATUS")] = QStringLiteral("1");
    after.values[QStringLiteral("BASE_AMT")] = QStringLiteral("35000");
    // Flipping OUT_4 off and OUT_5 on yields a single row, type "13", that shows the day lists
    // before and after.
    after.values[QStringLiteral("OUT_4")] = QStringLiteral("0");
    after.values[QStringLiteral("OUT_5")] = QStringLiteral("1");
    // The rows are expected in the order of their type codes: status "01", amount "10" with the
    // amount formatted as 35,000, then days "13".
    const std::vector<ContractChange> changes = ContractChanges(before, after);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].type, QStringLiteral("01"));
    EXPECT_EQ(changes[0].before, u8("상담"));
    EXPECT_EQ(changes[0].after, u8("계약"));
    EXPECT_EQ(changes[1].type, QStringLiteral("10"));
    EXPECT_EQ(changes[1].after, QStringLiteral("35,000"));
    EXPECT_EQ(changes[2].type, QStringLiteral("13"));
    EXPECT_EQ(changes[2].before, u8("주2회 (월,목)"));
    EXPECT_EQ(changes[2].after, u8("주2회 (월,금)"));
}

TEST(ContractLogic, RenewalEndDateAndCodeNames)
{
    const std::pair<const char *, const char *> months[] = {{"2026-01-31", "2026-02-28"}, {"2024-01-31", "2024-02-29"},
                                                            {"2026-03-31", "2026-04-30"}, {"2026-12-15", "2027-01-15"},
                                                            {"2026-02-30", ""},           {"", ""}};
    // The result is clamped to the end of the month: 2026-01-31 becomes 2026-02-28, but 2024-01-31
    // becomes 2024-02-29; an invalid or empty date gives empty text.
    for (const auto &[from, to] : months)
        EXPECT_EQ(OneMonthLater(u8(from)), u8(to)) << from;
    EXPECT_EQ(PayTypeName(u8("02")), u8("내부세차비"));
    // Lookups match the exact code, so "2" does not match "02" and gives empty text.
    EXPECT_EQ(PayTypeName(u8("2")), QString());
    EXPECT_EQ(PaidTypeName(u8("6")), u8("지로수금"));
    EXPECT_EQ(PaidTypeName(u8("7")), QString());
    EXPECT_EQ(ContractChangeTypeName(u8("01")), u8("계약상태"));
    EXPECT_EQ(ContractChangeTypeName(u8("18")), u8("관리담당"));
    EXPECT_EQ(ContractChangeTypeName(u8("19")), QString());
}

TEST(ContractLogic, AStoredFileNameIsWrittenLocallyUnderItsBaseNameOnly)
{
    // Directories separated by either slash are dropped, a name that is or ends in ".." gives
    // empty text, and CR and LF are removed.
    const std::pair<const char *, const char *> names[] = {
        {"note.txt", "note.txt"},          {"REPORT/20261213_W1/계약서.pdf", "계약서.pdf"},
        {"..\\..\\autostart.sh", "autostart.sh"}, {"../../.bashrc", ".bashrc"},
        {"..", ""},                        {"a/..", ""},
        {"bad\r\nname.txt", "badname.txt"}, {"", ""}};
    for (const auto &[stored, local] : names)
        EXPECT_EQ(LocalFileName(u8(stored)), u8(local)) << stored;
}
