/*
 * Checks the pure helpers behind the customer and company screens without a database. These cover
 * how a search bar becomes the 15 or 27 positional procedure arguments, the picker's arguments and
 * its minimum text, resident-number masking, registration-number cleaning and byte-length limits.
 * Each table-driven test starts from all-null arguments and overrides numbered positions.
 */
#include "CustomerLogic.h"
#include "Format.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Compares nullness and string form position by position. SCOPED_TRACE reports the 1-based
// argument number, which matches the numbering used in the cases.
void expectArgs(const QVariantList &got, const QVariantList &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(got[i].isNull(), want[i].isNull());
        EXPECT_EQ(got[i].toString(), want[i].toString());
    }
}

// n copies of N, the null every argument starts as.
QVariantList nulls(int n)
{
    return QVariantList(n, N);
}

// Positions are 1-based like the procedure's argument numbers, so {9, "0"} sets args[8]. The list
// is taken by value and returned changed.
QVariantList with(QVariantList args, std::initializer_list<std::pair<int, QVariant>> set)
{
    for (const auto &[pos, v] : set)
        args[pos - 1] = v;
    return args;
}
} // namespace

TEST(CustomerListArguments, FifteenFromTheSearchBar)
{
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    struct Case {
        const char *name;
        CustomerSearch search;
        QVariantList expected;
    };
    // Builds a search with statusTag 99, which means no status, and the fixed date range. The
    // dates reach the arguments only when dateField selects them.
    const auto bar = [&](auto edit) {
        CustomerSearch s;
        s.statusTag = 99;
        s.from = from;
        s.to = to;
        edit(s);
        return s;
    };
    // The text goes to the argument numbered one past the chosen field (field 3 gives argument 4,
    // field 7 gives 8). It is trimmed, blanks turn into null and quotes stay unescaped. Status
    // tags 0 and 1 fill argument 9. Kind index 0 is the heading and gives null. Type data 6002
    // becomes B6002. dateField 1 fills 12–13 and dateField 2 fills 14–15, both as yyyyMMdd.
    const std::vector<Case> cases{
        {"AllTabNoFilter", bar([](CustomerSearch &) {}), nulls(15)},
        {"NameTrimmed", bar([](CustomerSearch &s) { s.text = u8("  김민준 "); }), with(nulls(15), {{1, u8("김민준")}})},
        {"BlankTextIsNull", bar([](CustomerSearch &s) { s.field = 3; s.text = QStringLiteral("   "); }), nulls(15)},
        {"QuoteKeptForBinding", bar([](CustomerSearch &s) { s.field = 7; s.text = u8("O'Neil %_"); }),
         with(nulls(15), {{8, u8("O'Neil %_")}})},
        {"MobileField", bar([](CustomerSearch &s) { s.field = 3; s.text = QStringLiteral("010"); }),
         with(nulls(15), {{4, QStringLiteral("010")}})},
        {"NormalTab", bar([](CustomerSearch &s) { s.statusTag = 0; }), with(nulls(15), {{9, QStringLiteral("0")}})},
        {"WithdrawnTab", bar([](CustomerSearch &s) { s.statusTag = 1; }), with(nulls(15), {{9, QStringLiteral("1")}})},
        {"KindHeadingIsNull", bar([](CustomerSearch &s) { s.kindIndex = 0; s.kindData = 99; }), nulls(15)},
        {"KindCorporate", bar([](CustomerSearch &s) { s.kindIndex = 4; s.kindData = 3; }),
         with(nulls(15), {{10, QStringLiteral("3")}})},
        {"TypeCode", bar([](CustomerSearch &s) { s.typeIndex = 2; s.typeData = 6002; }),
         with(nulls(15), {{11, QStringLiteral("B6002")}})},
        {"RegisteredDates", bar([](CustomerSearch &s) { s.dateField = 1; }),
         with(nulls(15), {{12, QStringLiteral("20240301")}, {13, QStringLiteral("20240331")}})},
        {"ChangedDates", bar([](CustomerSearch &s) { s.dateField = 2; }),
         with(nulls(15), {{14, QStringLiteral("20240301")}, {15, QStringLiteral("20240331")}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectArgs(CustomerListArgs(c.search), c.expected);
    }
}

TEST(CompanyListArguments, TwentySevenFromTheSearchBar)
{
    const QDate from(2024, 1, 2), to(2024, 2, 3);
    const auto bar = [&](auto edit) {
        CompanySearch s;
        s.from = from;
        s.to = to;
        edit(s);
        return s;
    };
    // At load the status combo stands on 정상: argument 23 is '1'.
    const QVariantList start = with(nulls(27), {{23, QStringLiteral("1")}});
    struct Case {
        const char *name;
        CompanySearch search;
        QVariantList expected;
    };
    // Field n again maps to argument n+1 (11 gives 12, 13 gives 14). Status index 0 clears even
    // the starting '1'. dateField 1, 2 and 4 fill 15–16, 17–18 and 21–22. The kind tag goes to 24
    // as it is. Bank and pay-day data are prefixed with B into 26 and 27.
    const std::vector<Case> cases{
        {"Starting", bar([](CompanySearch &) {}), start},
        {"Name", bar([](CompanySearch &s) { s.text = u8(" 클린 "); }), with(start, {{1, u8("클린")}})},
        {"ContactName", bar([](CompanySearch &s) { s.field = 11; s.text = u8("서지민"); }),
         with(start, {{12, u8("서지민")}})},
        {"Remark", bar([](CompanySearch &s) { s.field = 13; s.text = QStringLiteral("%"); }),
         with(start, {{14, QStringLiteral("%")}})},
        {"StatusHeading", bar([](CompanySearch &s) { s.statusIndex = 0; s.statusData = 99; }), nulls(27)},
        {"Stopped", bar([](CompanySearch &s) { s.statusIndex = 2; s.statusData = 0; }),
         with(start, {{23, QStringLiteral("0")}})},
        {"KindTab", bar([](CompanySearch &s) { s.kindTag = QStringLiteral("B8002"); }),
         with(start, {{24, QStringLiteral("B8002")}})},
        {"BankAndPayDay", bar([](CompanySearch &s) {
             s.bankIndex = 3;
             s.bankData = 62002;
             s.payDayIndex = 1;
             s.payDayData = 63005;
         }),
         with(start, {{26, QStringLiteral("B62002")}, {27, QStringLiteral("B63005")}})},
        {"RegisteredDates", bar([](CompanySearch &s) { s.dateField = 1; }),
         with(start, {{15, QStringLiteral("20240102")}, {16, QStringLiteral("20240203")}})},
        {"ChangedDates", bar([](CompanySearch &s) { s.dateField = 2; }),
         with(start, {{17, QStringLiteral("20240102")}, {18, QStringLiteral("20240203")}})},
        {"UserDate2", bar([](CompanySearch &s) { s.dateField = 4; }),
         with(start, {{21, QStringLiteral("20240102")}, {22, QStringLiteral("20240203")}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectArgs(CompanyListArgs(c.search), c.expected);
    }
}

TEST(CustomerPicker, ArgumentsAndTheTwoByteRule)
{
    // A heading type index and a blank scope id, which trims to null, leave all five arguments
    // null.
    expectArgs(CustomerPickerArgs(0, 9999, QString(), QStringLiteral(" "), QString(), QString()), nulls(5));
    // The text goes as typed, blanks and all; the scope ids trimmed.
    expectArgs(CustomerPickerArgs(1, 6001, QStringLiteral(" H00001 "), QStringLiteral("000001"), QString(),
                                  u8("  김")),
               {QStringLiteral("B6001"), QStringLiteral("H00001"), QStringLiteral("000001"), N, u8("  김")});
    // Going by these cases, the rule needs at least two bytes after trimming: "a" and " a " are
    // one byte, two blanks are none, and one Hangul syllable or two symbols pass.
    const std::vector<std::pair<const char *, bool>> texts{{"a", false},  {" a ", false}, {"ab", true},
                                                           {"김", true},  {"  ", false},  {"'%", true}};
    for (const auto &[text, ok] : texts)
        EXPECT_EQ(PickerTextLongEnough(u8(text)), ok) << text;
}

TEST(ResidentNumbers, MaskedAfterSixDigits)
{
    // Only the first six digits survive. If more follow, a dash and seven stars replace them, so
    // 1970-12-15 gives 197012-*******. Exactly six digits stay bare, blanks give empty, and text
    // without digits turns into six stars.
    const std::vector<std::pair<const char *, const char *>> cases{
        {"701215-1234567", "701215-*******"}, {"7012151234567", "701215-*******"}, {"701215", "701215"},
        {"", ""}, {"  ", ""}, {"1970-12-15", "197012-*******"}, {"abc", "******"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(MaskResidentNo(u8(in)), u8(out)) << in;
}

TEST(RegistrationNumbers, DigitsAndPastedLetters)
{
    // Dashes and surrounding blanks are dropped.
    EXPECT_EQ(RegNoDigits(QStringLiteral("123-45-67890")), QStringLiteral("1234567890"));
    EXPECT_EQ(RegNoDigits(QStringLiteral(" 1234567890 ")), QStringLiteral("1234567890"));
    // Empty text counts as valid, and digits with dashes are valid. A letter O in place of a zero,
    // or Hangul, makes the number invalid.
    EXPECT_TRUE(RegNoTextValid(QStringLiteral("123-45-67890")));
    EXPECT_TRUE(RegNoTextValid(QString()));
    EXPECT_FALSE(RegNoTextValid(QStringLiteral("123-45-6789O")));
    EXPECT_FALSE(RegNoTextValid(u8("사업자 123")));
}

TEST(FieldLimits, LongTextsAreFoundNotCut)
{
    // The first member is left null here. Each limit pairs a label and a byte size with the text
    // to check.
    const std::vector<FieldLimit> fields{{nullptr, u8("예금주명"), 30, u8("가나다라마바사아자차카타파하")},
                                         {nullptr, u8("업체명"), 4, u8("가나다")}};
    EXPECT_EQ(FirstTooLong(fields), 1); // 28 bytes fit 30; 6 do not fit 4
    // -1 means every text fits. Otherwise the result is the index of the first text that does not
    // fit.
    EXPECT_EQ(FirstTooLong({fields[0]}), -1);
}
