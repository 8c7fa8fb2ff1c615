/*
 * Checks the staff screens' logic without a database: how the staff-list and login-history search
 * bars become positional procedure arguments, the password rule, resident-number masking, and the
 * rights matrix that the rights dialog shows and saves. Each test walks a table of cases, and
 * SCOPED_TRACE or a streamed value names the case that fails. The matrix tests share a fixture
 * whose three rows are rebuilt before each test. Within one test, though, each step acts on the
 * state the previous step left.
 */
#include "Format.h"
#include "ProcSupport.h"
#include "TestSupport.h"
#include "StaffLogic.h"
#include "dlgUpdateAdminView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// One March range serves every date case; the expected arguments show it as "20240301" and
// "20240331", so dates go out as yyyyMMdd text.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 31);

// Expected argument lists start from n invalid QVariants, the Null that an unused search condition
// sends.
QVariantList nulls(int n)
{
    return QVariantList(n, QVariant());
}

TEST(StaffListArguments, FollowTheSearchBar)
{
    struct Case {
        const char *name;
        StaffListSearch search;
        QVariantList expected;
    };
    // Every case starts from the same baseline, with no use-type filter and the March range, and
    // its lambda changes only the fields under test. The "nothing chosen" case shows that this
    // baseline yields seventeen Nulls.
    const auto search = [](auto edit) {
        StaffListSearch s;
        s.useType = 0; // the cases set only what they test
        s.from = kFrom;
        s.to = kTo;
        edit(s);
        return s;
    };
    // Builds the seventeen-slot expectation as all Null, with the listed positions overwritten.
    // From the cases: 0 is name text, 6 remark text, 7 use type, 8 role, 9 to 11 department,
    // position and channel, 12 and 13 registration dates, 14 and 15 change dates, and 16 the
    // viewer's own channel.
    const auto args = [](std::initializer_list<std::pair<int, QVariant>> set) {
        QVariantList a = nulls(17);
        for (const auto &[i, v] : set)
            a[i] = v;
        return a;
    };
    // List indexes shift down by one: use type 1 and 2 send "0" and "1", and role 1 and 3 send "0"
    // and "2". Slot 16 is filled only for level "1" with a channel id; level "0", or an empty
    // channel, sees everyone.
    const std::vector<Case> cases{
        {"nothing chosen", search([](StaffListSearch &) {}), args({})},
        {"blank text adds no text clause", search([](StaffListSearch &s) { s.field = 3; s.text = QStringLiteral("   "); }),
         args({})},
        {"name text trimmed", search([](StaffListSearch &s) { s.text = QStringLiteral(" 김 "); }),
         args({{0, QStringLiteral("김")}})},
        {"remark text goes to the seventh", search([](StaffListSearch &s) { s.field = 6; s.text = QStringLiteral("50%"); }),
         args({{6, QStringLiteral("50%")}})},
        {"employed", search([](StaffListSearch &s) { s.useType = 1; }), args({{7, QStringLiteral("0")}})},
        {"retired", search([](StaffListSearch &s) { s.useType = 2; }), args({{7, QStringLiteral("1")}})},
        {"administrators tab", search([](StaffListSearch &s) { s.role = 1; }), args({{8, QStringLiteral("0")}})},
        {"contact tab", search([](StaffListSearch &s) { s.role = 3; }), args({{8, QStringLiteral("2")}})},
        {"department, position and channel",
         search([](StaffListSearch &s) {
             // Codes pass through unchanged, while the channel id loses its surrounding spaces, as
             // the "000001" expected at index 11 shows.
             s.buseo = QStringLiteral("B16001");
             s.jikwi = QStringLiteral("B17002");
             s.agentId = QStringLiteral(" 000001 ");
         }),
         args({{9, QStringLiteral("B16001")}, {10, QStringLiteral("B17002")}, {11, QStringLiteral("000001")}})},
        {"registration dates", search([](StaffListSearch &s) { s.dateKind = 1; }),
         args({{12, QStringLiteral("20240301")}, {13, QStringLiteral("20240331")}})},
        {"change dates", search([](StaffListSearch &s) { s.dateKind = 2; }),
         args({{14, QStringLiteral("20240301")}, {15, QStringLiteral("20240331")}})},
        {"channel user sees his channel",
         search([](StaffListSearch &s) { s.userLevel = QStringLiteral("1"); s.userAgentId = QStringLiteral("000002"); }),
         args({{16, QStringLiteral("000002")}})},
        {"administrator of a channel sees everyone",
         search([](StaffListSearch &s) { s.userLevel = QStringLiteral("0"); s.userAgentId = QStringLiteral("000002"); }),
         args({})},
        {"head-office user sees everyone", search([](StaffListSearch &s) { s.userLevel = QStringLiteral("1"); }),
         args({})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StaffListArguments(c.search), c.expected);
    }
}

TEST(LoginHistoryArguments, FollowTheSearchBar)
{
    struct Case {
        const char *name;
        int field;
        const char *text;
        bool dates;
        const char *tag;
        QVariantList expected;
    };
    const QVariant from(QStringLiteral("20240301"));
    const QVariant to(QStringLiteral("20240331"));
    // The field index picks which of positions 0 to 2 gets the trimmed text, and blank text fills
    // none. Positions 4 and 5 hold the dates only when datesOn is set. Tag "99" sends Null at
    // position 6, while "1" and "0" pass through.
    const std::vector<Case> cases{
        {"today, both kinds", 0, "", true, "99", {N, N, N, N, from, to, N}},
        {"no dates", 0, "", false, "99", {N, N, N, N, N, N, N}},
        {"name", 0, " 김 ", false, "99", {QStringLiteral("김"), N, N, N, N, N, N}},
        {"staff id", 1, "A0001", false, "99", {N, QStringLiteral("A0001"), N, N, N, N, N}},
        {"host", 2, "PC-1", false, "99", {N, N, QStringLiteral("PC-1"), N, N, N, N}},
        {"blank text", 2, "  ", false, "99", {N, N, N, N, N, N, N}},
        {"logins", 0, "", false, "1", {N, N, N, N, N, N, QStringLiteral("1")}},
        {"logouts", 0, "", false, "0", {N, N, N, N, N, N, QStringLiteral("0")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoginHistorySearch s;
        s.field = c.field;
        s.text = QString::fromUtf8(c.text);
        s.datesOn = c.dates;
        s.from = kFrom;
        s.to = kTo;
        s.typeTag = QString::fromLatin1(c.tag);
        EXPECT_EQ(LoginHistoryArguments(s), c.expected);
    }
}

TEST(PasswordRule, CountsCharactersLettersAndDigits)
{
    struct Case {
        const char *password;
        bool passes;
    };
    // The cases show the rule: after trimming, at least eight characters, including an ASCII
    // letter and an ASCII digit. Hangul and full-width forms count as neither, so "가나다라마바사1" fails
    // with eight characters, yet they and symbols may fill out the length.
    const Case cases[] = {
        {"abc1234", false},    {"abcdefgh", false},  {"12345678", false}, {"a1######", true},
        {"ABCDEFG1", true},    {" abc1234 ", false}, {"  a1가나다라마바 ", true}, {"가나다라마바사1", false},
        {"비밀번호12345a", true}, {"", false},         {"ａ１ａ１ａ１ａ１", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PasswordFollowsRule(QString::fromUtf8(c.password)), c.passes) << c.password;
}

TEST(ResidentNumberMask, ShowsSixDigitsOnly)
{
    struct Case {
        const char *stored;
        const char *shown;
    };
    // Only digits are kept. "1990.01.01" gives 19900101, whose first six, 199001, are shown with
    // "-*******" after them. Exactly six digits get no mask, and empty or blank input gives an
    // empty string.
    const Case cases[] = {
        {"900101-1234567", "900101-*******"}, {"9001011234567", "900101-*******"},
        {"1990.01.01", "199001-*******"},     {"900101", "900101"},
        {"", ""},                             {"   ", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MaskResidentNo(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}

using Col = dlgUpdateAdminView::Col;
using Right = dlgUpdateAdminView::Right;

// The matrix of three rows: all granted, one refused, and unusual stored values.
class Matrix : public testing::Test {
protected:
    void SetUp() override
    {
        const QVariant one(QStringLiteral("1"));
        const QVariant zero(QStringLiteral("0"));
        // Row 3 mixes Null, empty, blank, "Y" and "0 "; flags(3) reads back "0001010", so only "Y"
        // and "1" count as granted there.
        m.setRows({{one, one, one, one, one, one, one},
                    {one, zero, one, one, one, one, one},
                    {QVariant(), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("Y"), zero, one, QStringLiteral("0 ")}});
    }
    RightsMatrix m;
};

TEST_F(Matrix, ShowsStoredFlagsAndSavesWhatIsShown)
{
    // The three stored rows are addressed as rows 1 to 3, because row 0 is the heading.
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_TRUE(m.ticked(Col::All, 1));
    EXPECT_FALSE(m.ticked(Col::All, 2));
    EXPECT_EQ(m.flags(1), QStringLiteral("1111111"));
    EXPECT_EQ(m.flags(2), QStringLiteral("1011111"));
    // Null and blank flags show blank and stay "0".
    EXPECT_EQ(m.flags(3), QStringLiteral("0001010"));
    // Screen and code columns are never ticked, and row 4 lies past the data, so ticked reports
    // false for both.
    EXPECT_FALSE(m.ticked(Col::Screen, 1));
    EXPECT_FALSE(m.ticked(Col::Code, 1));
    EXPECT_FALSE(m.ticked(Col::Read, 4));
}

TEST_F(Matrix, ToggleTable)
{
    struct Step {
        const char *name;
        int col;
        int row;
        bool changes;
        const char *row1; // 전체 cell then the seven flags
        const char *row2;
    };
    // Steps run in order on one matrix, so each expected pair is the state after all earlier
    // steps. Row 2 starts as "01011111" because its 전체 cell is clear while one right is refused.
    // Double-clicking 전체 sets the whole row to the opposite of that cell's own tick.
    const Step steps[] = {
        {"menu column does nothing", Col::Menu, 1, false, "11111111", "01011111"},
        {"heading row does nothing", Col::Read, 0, false, "11111111", "01011111"},
        {"one right of a full row; 전체 stays", Col::ReadSum, 1, true, "11011111", "01011111"},
        {"전체 still ticked clears the whole row", Col::All, 1, true, "00000000", "01011111"},
        {"blank 전체 grants the whole row", Col::All, 2, true, "00000000", "11111111"},
        {"a right toggles back", Col::Sms, 2, true, "00000000", "11111110"},
    };
    // Reads the 전체 cell and then the seven right columns as a string of 1s and 0s, the layout that
    // row1 and row2 use.
    const auto shown = [this](int row) {
        QString s;
        for (int c = RightsMatrix::kAllCol; c <= RightsMatrix::kLastRightCol; ++c)
            s += m.ticked(c, row) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.name);
        EXPECT_EQ(m.doubleClick(st.col, st.row), st.changes);
        EXPECT_EQ(shown(1), QLatin1String(st.row1));
        EXPECT_EQ(shown(2), QLatin1String(st.row2));
    }
}

TEST_F(Matrix, SelectBoxesMarkColumnsAndEverything)
{
    // Marking a column ticks that right on every data row, including row 3, whose stored flag was
    // Null.
    m.markRight(Right::ReadSum, true);
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(m.ticked(Col::ReadSum, r)) << r;
    EXPECT_FALSE(m.ticked(Col::All, 2)); // 전체 not recomputed
    m.markRight(Right::Sms, false);
    EXPECT_EQ(m.flags(1), QStringLiteral("1111110"));
    m.markRight(RightsMatrix::kRights, true); // no such box
    // markAll overwrites every flag, so the out-of-range call above is only required to return.
    m.markAll(false);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(m.flags(r), QStringLiteral("0000000"));
    // Marking everything also ticks each row's 전체 cell, which markRight does not.
    m.markAll(true);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(m.flags(r), QStringLiteral("1111111"));
        EXPECT_TRUE(m.ticked(Col::All, r));
    }
}
} // namespace
