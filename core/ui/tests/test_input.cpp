/*
 * Tests the input helpers from Input.h with GoogleTest and QTest. Pure text routines get
 * parameterized case tables: key filtering, CP949 byte limits, phone, registration and date masks,
 * amount and number formatting, and date and lookup functions. Widget routines run against a shown
 * dialog fixture, driven by real key presses and input-method commits. Each case struct has a name
 * that caseName turns into the test suffix and PrintTo prints on failure. MsgBoxRecorder captures
 * message boxes so tests can count and inspect them. BusyFlag and CurrentUserLevel are shared
 * globals: tests that change them put them back, and the fixture's TearDown zeroes BusyFlag.
 */
#include "AppState.h"
#include "Cp949.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Latin keys as key presses; Hangul as the input method commits it.
void typeText(QWidget *w, const QString &text)
{
    // Each character is sent on its own, so a byte limit gets one chance to react per character,
    // as it would with real typing.
    for (QChar c : text) {
        // Code points below 0x80 map straight to a char that QTest::keyClick can press; anything
        // else has no key to press.
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            // A commit-only input-method event is how a Korean input method delivers a finished
            // syllable, so the widget sees the same event path as real Hangul entry.
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(w, &commit);
        }
    }
}

// GoogleTest builds each instantiated test's name from this, so every name in one suite must be
// unique and use only letters, digits and underscores.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// ------------------------------------------------------------- key codes

struct KeyCase {
    const char *name;
    int key;
    bool passes;
};
// Lets GoogleTest print a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class FormatNumericKey : public testing::TestWithParam<KeyCase> {};

// FilterNumericKey reports whether the key passes and, when it does not, also clears the key
// through the reference, which is how a key handler swallows it.
TEST_P(FormatNumericKey, PassesOrSwallows)
{
    const KeyCase &c = GetParam();
    int key = c.key;
    EXPECT_EQ(FilterNumericKey(key), c.passes);
    // A passing key must come back unchanged; a swallowed key must be zeroed, since a nonzero code
    // would still reach the widget.
    EXPECT_EQ(key, c.passes ? c.key : 0);
}

// Digits, minus, full stop and slash pass, along with the control codes for Enter (13), Tab (9),
// Backspace (8), Ctrl+C (3), Ctrl+V (22), Ctrl+X (24) and Ctrl+A (1). Ctrl+B (2) is rejected even
// though it is a control code, so the allowed set is explicit and not "all control codes". Comma,
// colon, space, letters and a Hangul code point are swallowed.
INSTANTIATE_TEST_SUITE_P(
    Keys, FormatNumericKey,
    testing::Values(KeyCase{"Digit0", '0', true}, KeyCase{"Digit9", '9', true}, KeyCase{"Minus", '-', true},
                    KeyCase{"FullStop", '.', true}, KeyCase{"Slash", '/', true}, KeyCase{"Enter", 13, true},
                    KeyCase{"Tab", 9, true}, KeyCase{"Backspace", 8, true}, KeyCase{"CtrlC", 3, true},
                    KeyCase{"CtrlV", 22, true}, KeyCase{"CtrlX", 24, true}, KeyCase{"CtrlA", 1, true},
                    KeyCase{"CtrlB", 2, false}, KeyCase{"Comma", ',', false},
                    KeyCase{"Colon", ':', false}, KeyCase{"Space", ' ', false}, KeyCase{"Letter", 'a', false},
                    KeyCase{"Hangul", 0xAC00, false}),
    caseName<KeyCase>);

// ------------------------------------------------------------ byte limit

struct LimitCase {
    const char *name;
    const char *text;
    // Caret position in UTF-16 units; an emoji counts as two, so "a😀" with caret 3 is a caret
    // after the emoji.
    int caret;
    // Budget in CP949 bytes, where ASCII costs one byte and these Hangul syllables cost two; zero
    // or negative means nothing may remain.
    int maxBytes;
    const char *kept;
    int keptCaret;
};
void PrintTo(const LimitCase &c, std::ostream *os) { *os << c.name; }

class InputByteLimit : public testing::TestWithParam<LimitCase> {};

// LimitTextBytes removes whole characters just before the caret until the text fits. When nothing
// precedes the caret, it cuts from the end instead.
TEST_P(InputByteLimit, TakesBackBeforeTheCaret)
{
    const LimitCase &c = GetParam();
    const MaskedText r = LimitTextBytes(u8(c.text), c.caret, c.maxBytes);
    EXPECT_EQ(r.text, u8(c.kept));
    EXPECT_EQ(r.caret, c.keptCaret);
    // The byte count of the result never exceeds the limit, with a negative limit treated as zero
    // by std::max.
    EXPECT_LE(AnsiByteLength(r.text), std::max(c.maxBytes, 0));
}

// Traces: ten Hangul are 20 bytes, so at 19 the syllable before the caret goes (caret 10 to 9).
// "ab가cd" is 6 bytes, so at 5 the 가 before caret 3 goes, leaving "abcd" with caret 2. "ab가나다" is 8
// bytes, so at 5 it loses 다 and then 나 to reach 4. "a가" at 2 drops the whole 가 and never keeps
// half of it. A caret of 99 is clamped to the text's end.
INSTANTIATE_TEST_SUITE_P(
    Cp949, InputByteLimit,
    testing::Values(LimitCase{"TenHangulAtLimit", "가나다라마바사아자차", 10, 20, "가나다라마바사아자차", 10},
                    LimitCase{"TenHangulOneOver", "가나다라마바사아자차", 10, 19, "가나다라마바사아자", 9},
                    LimitCase{"TypedInTheMiddle", "ab가cd", 3, 5, "abcd", 2},
                    LimitCase{"PasteKeepsWhatFits", "ab가나다", 5, 5, "ab가", 3},
                    LimitCase{"HangulNeverHalved", "a가", 2, 2, "a", 1},
                    LimitCase{"CaretAtStartCutsTheEnd", "가나", 0, 2, "가", 0},
                    LimitCase{"SurrogatePairWhole", "a😀", 3, 1, "a", 1},
                    LimitCase{"CaretBeyondText", "abc", 99, 2, "ab", 2},
                    LimitCase{"ZeroLimit", "abc", 3, 0, "", 0},
                    LimitCase{"NegativeLimit", "가", 1, -1, "", 0}),
    caseName<LimitCase>);

// ---------------------------------------------------------------- masks

struct MaskCase {
    const char *name;
    // A function pointer lets one parameterized test run each mask function against its own case
    // list.
    QString (*mask)(const QString &);
    const char *text;
    const char *expected;
};
void PrintTo(const MaskCase &c, std::ostream *os) { *os << c.name; }

class FormatMask : public testing::TestWithParam<MaskCase> {};

TEST_P(FormatMask, ShapesText)
{
    const MaskCase &c = GetParam();
    // Each mask is a pure string-to-string function, so no widget or caret is involved here.
    EXPECT_EQ(c.mask(u8(c.text)), u8(c.expected));
}

// Separators and a closing bracket are stripped and the digits regrouped by count. Under
// PhoneMaskText: 7→3-4, 8→4-4, 9 or 10 starting "02"→2-3-4 or 2-4-4, other 10→3-3-4, 11→3-4-4
// (even for 0505), 12→4-4-4, and 14→6-4-4. PhoneNoMaskText gives an 11-digit 0505 number a 4-3-4
// split. Six digits under PhoneMaskText and thirteen under PhoneNoMaskText are returned exactly as
// typed. Text that is not digits only loses its separators.
INSTANTIATE_TEST_SUITE_P(
    Phone, FormatMask,
    testing::Values(MaskCase{"Seven", PhoneMaskText, "1234567", "123-4567"},
                    MaskCase{"Eight", PhoneMaskText, "12345678", "1234-5678"},
                    MaskCase{"NineSeoul", PhoneMaskText, "021234567", "02-123-4567"},
                    MaskCase{"TenSeoul", PhoneMaskText, "0212345678", "02-1234-5678"},
                    MaskCase{"TenOther", PhoneMaskText, "0311234567", "031-123-4567"},
                    MaskCase{"ElevenMobile", PhoneMaskText, "01012345678", "010-1234-5678"},
                    MaskCase{"Eleven0505", PhoneMaskText, "05051234567", "050-5123-4567"},
                    MaskCase{"Eleven0505NoRule", PhoneNoMaskText, "05051234567", "0505-123-4567"},
                    MaskCase{"ElevenMobileNoRule", PhoneNoMaskText, "010-1234-5678", "010-1234-5678"},
                    MaskCase{"Twelve", PhoneMaskText, "123456789012", "1234-5678-9012"},
                    MaskCase{"FourteenFirstGroupSix", PhoneMaskText, "12345678901234", "123456-7890-1234"},
                    MaskCase{"SixAsTyped", PhoneMaskText, "12-3456", "12-3456"},
                    MaskCase{"ThirteenAsTyped", PhoneNoMaskText, "1234567890123", "1234567890123"},
                    MaskCase{"Reshaped", PhoneMaskText, "0101-2345-678", "010-1234-5678"},
                    MaskCase{"ClosingBracket", PhoneMaskText, "02)1234-5678", "02-1234-5678"},
                    MaskCase{"AllZeros", PhoneMaskText, "0000000", "000-0000"},
                    MaskCase{"NotDigitsLoseSeparators", PhoneMaskText, "abc-defg", "abcdefg"},
                    MaskCase{"Empty", PhoneNoMaskText, "", ""}),
    caseName<MaskCase>);

// Digit counts pick the shape: 10→3-2-5 (business number), 11→6-5, 12→6-6, 13→6-7, and leading
// zeros are kept as digits. Nine or fourteen digits come back as typed, separators included.
INSTANTIATE_TEST_SUITE_P(
    RegNo, FormatMask,
    testing::Values(MaskCase{"Business", RegNoMaskText, "1234567890", "123-45-67890"},
                    MaskCase{"Eleven", RegNoMaskText, "12345678901", "123456-78901"},
                    MaskCase{"Twelve", RegNoMaskText, "123456789012", "123456-789012"},
                    MaskCase{"ResidentLeadingZeros", RegNoMaskText, "0012313456789", "001231-3456789"},
                    MaskCase{"AlreadyShaped", RegNoMaskText, "123-45-67890", "123-45-67890"},
                    MaskCase{"NineAsTyped", RegNoMaskText, "123-45-6789", "123-45-6789"},
                    MaskCase{"FourteenAsTyped", RegNoMaskText, "12345678901234", "12345678901234"}),
    caseName<MaskCase>);

// DateMaskText turns 6 digits into yyyy-MM and 8 into yyyy-MM-dd, and leaves 7 as typed.
// DateInputText treats slashes, dots, brackets and asterisks as separators. A 4-2-2 grouping is
// joined with dashes even when it is no real date or holds letters. When a group has one digit,
// the pieces are joined with no dashes, as in "2024.1.15" becoming "2024115".
INSTANTIATE_TEST_SUITE_P(
    Date, FormatMask,
    testing::Values(MaskCase{"Month", DateMaskText, "202401", "2024-01"},
                    MaskCase{"Day", DateMaskText, "20240105", "2024-01-05"},
                    MaskCase{"SevenAsTyped", DateMaskText, "2024-015", "2024-015"},
                    MaskCase{"InputSlashes", DateInputText, "2024/01/05", "2024-01-05"},
                    MaskCase{"InputDotsOneDigit", DateInputText, "2024.1.15", "2024115"},
                    MaskCase{"InputMixedSeparators", DateInputText, "(2024)[01]*05", "2024-01-05"},
                    MaskCase{"InputNoDateStaysJoined", DateInputText, "2024/02/30", "2024-02-30"},
                    MaskCase{"InputLettersKept", DateInputText, "2024.ab.05", "2024-ab-05"},
                    MaskCase{"InputShort", DateInputText, "24-1-5", "2415"}),
    caseName<MaskCase>);

struct SeparatorCase {
    const char *name;
    const char *text;
    int caret;
    // Mode as a string: "3" shapes 3-2-5, "2" shapes 6-7, and "1" here removes every separator.
    const char *mode;
    const char *expected;
    int expectedCaret;
};
void PrintTo(const SeparatorCase &c, std::ostream *os) { *os << c.name; }

class FormatSeparatorMask : public testing::TestWithParam<SeparatorCase> {};

// Unlike the plain masks, this one must also move the caret so that it stays among the same digits
// once separators are added or dropped.
TEST_P(FormatSeparatorMask, PlacesSeparatorsAndCaret)
{
    const SeparatorCase &c = GetParam();
    const MaskedText r = SeparatorMaskText(u8(c.text), c.caret, u8(c.mode));
    EXPECT_EQ(r.text, u8(c.expected));
    EXPECT_EQ(r.caret, c.expectedCaret);
}

// A dash appears only once a digit follows it: "1234" with caret 4 becomes "123-4" with caret 5,
// because the caret moves past the inserted dash. A trailing dash left by Backspace is dropped,
// moving caret 7 to 6. In "1293-45" with caret 3, the digits 129345 are reshaped to "129-34-5"
// while the caret stays after the third digit. Mode "1" counts the caret over digits only: 8
// becomes 6.
INSTANTIATE_TEST_SUITE_P(
    Modes, FormatSeparatorMask,
    testing::Values(SeparatorCase{"BusinessThree", "123", 3, "3", "123", 3},
                    SeparatorCase{"BusinessFourth", "1234", 4, "3", "123-4", 5},
                    SeparatorCase{"BusinessFifth", "123-45", 6, "3", "123-45", 6},
                    SeparatorCase{"BusinessSixth", "123-456", 7, "3", "123-45-6", 8},
                    SeparatorCase{"BusinessFull", "123-45-67890", 12, "3", "123-45-67890", 12},
                    SeparatorCase{"BusinessBackspace", "123-45-", 7, "3", "123-45", 6},
                    SeparatorCase{"BusinessCaretInside", "1293-45", 3, "3", "129-34-5", 3},
                    SeparatorCase{"ResidentSix", "123456", 6, "2", "123456", 6},
                    SeparatorCase{"ResidentSeventh", "1234567", 7, "2", "123456-7", 8},
                    SeparatorCase{"ResidentFull", "123456-1234567", 14, "2", "123456-1234567", 14},
                    SeparatorCase{"OtherModeDropsSeparators", "12:34-56", 8, "1", "123456", 6}),
    caseName<SeparatorCase>);

// -------------------------------------------------------------- numbers

struct AmountCase {
    const char *name;
    const char *value;
    const char *separator;
    // Both amount routines under test report a bad number by throwing DbException, not by
    // returning a marker value.
    const char *expected; // nullptr: a type mismatch is thrown
};
void PrintTo(const AmountCase &c, std::ostream *os) { *os << c.name; }

class FormatAmount : public testing::TestWithParam<AmountCase> {};

TEST_P(FormatAmount, FormatsOrThrows)
{
    const AmountCase &c = GetParam();
    // A missing expected text marks a case that must throw. A different exception type escapes the
    // catch, and GoogleTest records it as a failure.
    if (!c.expected) {
        try {
            FormatAmountText(u8(c.value), u8(c.separator));
            ADD_FAILURE() << "no failure";
        } catch (const DbException &e) {
            // Only the error number is checked, so the message text can change without breaking
            // this test.
            EXPECT_EQ(e.error().number, RunErr::TypeMismatch);
        }
        return;
    }
    EXPECT_EQ(FormatAmountText(u8(c.value), u8(c.separator)), u8(c.expected));
}

// Cases cover both branches. With a separator, empty input gives "0", grouped input is regrouped,
// halves round away from zero (-1234.5→-1,235), and non-numbers come back unchanged. Without a
// separator, separators are stripped, minus is kept, zeros before the number and after its point
// are dropped, -0.0 becomes "0", and values past 64 bits keep every digit. Rounding can carry past
// 64 bits: twenty nines plus .5 gives 1 followed by twenty zeros. Letters, a slash, a blank or two
// points throw in plain mode.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatAmount,
    testing::Values(AmountCase{"EmptyGrouped", "", ",", "0"}, AmountCase{"EmptyPlain", "", "", "0"},
                    AmountCase{"ZeroPlain", "0", "", "0"},
                    AmountCase{"SevenDigitsTwoSeparators", "1234567", ",", "1,234,567"},
                    AmountCase{"NegativeGrouped", "-1234567", ",", "-1,234,567"},
                    AmountCase{"GroupedAgain", "1,234,567", ",", "1,234,567"},
                    AmountCase{"HalfRoundsAway", "-1234.5", ",", "-1,235"},
                    AmountCase{"NumericZeroGrouped", "000", ",", "0"},
                    AmountCase{"NotNumberGroupedAsIs", "abc", ",", "abc"},
                    AmountCase{"PlainDropsSeparators", "1,234,567", "", "1234567"},
                    AmountCase{"PlainKeepsMinus", "-1,234", "", "-1234"},
                    AmountCase{"LoneMinus", "-", "", "0"}, AmountCase{"PlainDecimal", "1.50", "", "1.5"},
                    AmountCase{"PlainLeadingZeros", "007", "", "7"},
                    AmountCase{"PlainNegativeZero", "-0.0", "", "0"},
                    AmountCase{"PlainBeyond64Bits", "123456789012345678901234", "", "123456789012345678901234"},
                    AmountCase{"GroupedCarryBeyond64Bits", "99999999999999999999.5", ",",
                               "100,000,000,000,000,000,000"},
                    AmountCase{"LettersThrow", "12a", "", nullptr}, AmountCase{"SlashThrows", "1/2", "", nullptr},
                    AmountCase{"BlankThrows", " ", "", nullptr}, AmountCase{"TwoPointsThrow", "1.2.3", "", nullptr}),
    caseName<AmountCase>);

struct NumberCase {
    const char *name;
    const char *text;
    const char *expected;
};
void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.name; }

class FormatNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumber, GroupsThousands)
{
    // NumberText regroups text already being edited, so a digit typed after a group ("1,2345") is
    // absorbed into "12,345".
    EXPECT_EQ(NumberText(u8(GetParam().text)), u8(GetParam().expected));
}

// Empty text and a lone minus pass through, while "-0" loses its sign. Text with letters is left
// alone. A trailing point is dropped, 0.4 rounds to 0, and surrounding blanks are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Text, FormatNumber,
    testing::Values(NumberCase{"Thousand", "1234", "1,234"}, NumberCase{"DigitTypedAfterGroup", "1,2345", "12,345"},
                    NumberCase{"Empty", "", ""}, NumberCase{"LoneMinus", "-", "-"},
                    NumberCase{"NegativeZero", "-0", "0"}, NumberCase{"Letters", "12a", "12a"},
                    NumberCase{"TrailingPoint", "12.", "12"}, NumberCase{"BelowHalf", "0.4", "0"},
                    NumberCase{"Negative", "-1234567", "-1,234,567"}, NumberCase{"Blanks", " 42 ", "42"}),
    caseName<NumberCase>);

TEST(FormatThousands, GroupsEveryThreeDigits)
{
    // The minimum qint64 is included because its magnitude has no positive qint64 value, so
    // negating before grouping would overflow.
    const struct {
        qint64 value;
        const char *text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {-1234567, "-1,234,567"},
                 {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatThousands(c.value), u8(c.text)) << c.value;
}

// ---------------------------------------------------------------- dates

struct DateCase {
    const char *name;
    const char *text;
    bool valid;
};
void PrintTo(const DateCase &c, std::ostream *os) { *os << c.name; }

class FormatDateCheck : public testing::TestWithParam<DateCase> {};

// IsDateText wants four-digit year and two-digit month and day joined by dashes. It trims blanks
// and applies the Gregorian leap rules: 1900 is not a leap year, 2000 is. Year 0000 is refused.
TEST_P(FormatDateCheck, AcceptsOnlyRealDays)
{
    EXPECT_EQ(IsDateText(u8(GetParam().text)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, FormatDateCheck,
    testing::Values(DateCase{"LeapDay", "2024-02-29", true}, DateCase{"LeapDayCommonYear", "2023-02-29", false},
                    DateCase{"LeapDayCentury", "1900-02-29", false}, DateCase{"LeapDay400", "2000-02-29", true},
                    DateCase{"Trimmed", " 2024-01-05 ", true}, DateCase{"OneDigitMonthDay", "2024-1-5", false},
                    DateCase{"Month13", "2024-13-01", false}, DateCase{"Month0", "2024-00-10", false},
                    DateCase{"April31", "2024-04-31", false}, DateCase{"Slashes", "2024/01/05", false},
                    DateCase{"YearZero", "0000-01-01", false}, DateCase{"Letters", "abcd-ef-gh", false},
                    DateCase{"Empty", "", false}),
    caseName<DateCase>);

struct LastDayCase {
    const char *name;
    const char *month;
    // An empty expected day means the month text was rejected.
    const char *day; // "" for no month
};
void PrintTo(const LastDayCase &c, std::ostream *os) { *os << c.name; }

class FormatLastDay : public testing::TestWithParam<LastDayCase> {};

TEST_P(FormatLastDay, GivesTwoDigits)
{
    // "Now" is resolved against the date passed in, fixed here at February 2024, so the "Now" case
    // expects 29 whatever today is.
    EXPECT_EQ(LastDayOfMonthText(u8(GetParam().month), QDate(2024, 2, 10)), u8(GetParam().day));
}

// The keyword "Now" is matched case-sensitively, so "now" is refused. A six-digit month without a
// dash is accepted, but a one-digit month is not. Results are always two digits.
INSTANTIATE_TEST_SUITE_P(
    Months, FormatLastDay,
    testing::Values(LastDayCase{"FebruaryCommon", "2023-02", "28"}, LastDayCase{"FebruaryLeap", "2024-02", "29"},
                    LastDayCase{"FebruaryCentury", "1900-02", "28"}, LastDayCase{"WithoutDash", "202402", "29"},
                    LastDayCase{"December", "2024-12", "31"}, LastDayCase{"April", "2024-04", "30"},
                    LastDayCase{"Now", "Now", "29"}, LastDayCase{"NowOtherCase", "now", ""},
                    LastDayCase{"Month13", "2024-13", ""}, LastDayCase{"Month0", "2024-00", ""},
                    LastDayCase{"OneDigitMonth", "2024-2", ""}, LastDayCase{"Letters", "abcd-ef", ""},
                    LastDayCase{"Empty", "", ""}),
    caseName<LastDayCase>);

TEST(FormatWeekday, SundayFirst)
{
    const struct {
        QDate date;
        const char *name;
    } cases[] = {{QDate(2024, 1, 7), "일요일"},  {QDate(2024, 1, 8), "월요일"},  {QDate(2024, 1, 9), "화요일"},
                 {QDate(2024, 1, 10), "수요일"}, {QDate(2024, 1, 11), "목요일"}, {QDate(2024, 1, 12), "금요일"},
                 {QDate(2024, 1, 13), "토요일"}, {QDate(), ""}};
    // Seven consecutive days starting on 2024-01-07 cover each weekday name once; an invalid QDate
    // maps to an empty name.
    for (const auto &c : cases)
        EXPECT_EQ(WeekdayName(c.date), u8(c.name)) << c.date.toString(Qt::ISODate).toStdString();
    // DateFromText reads the leading date of a date-time string; the same date followed by
    // non-time text gives an invalid date.
    EXPECT_EQ(DateFromText(u8("2024-01-05 10:20:30")), QDate(2024, 1, 5));
    EXPECT_FALSE(DateFromText(u8("2024-01-05 later")).isValid());
}

// A bad date or month is reported by the trapping routines and thrown by the
// one that leaves failures to its caller.
TEST(InputDateLookups, ReportOrThrowBadDates)
{
    MsgBoxRecorder boxes;
    EXPECT_EQ(GetWeekdayName(u8("2024-01-05")), u8("금요일"));
    EXPECT_EQ(GetDayOfWeekName(QDate(2024, 1, 6)), u8("토요일"));
    // GetLastDayOfMonth resolves "Now" against the current date, so it is compared with the pure
    // function fed QDate::currentDate().
    EXPECT_EQ(GetLastDayOfMonth(u8("Now")), LastDayOfMonthText(u8("Now"), QDate::currentDate()));
    EXPECT_EQ(boxes.count(), 0u);

    const QString mismatch = u8("☞ : 형식이 일치하지 않습니다.");
    // BusyFlag is set first so the next check can prove that the error path resets it to 0.
    BusyFlag = -1;
    // The trapping routines return an empty string after showing the mismatch box titled
    // kDbErrorTitle, so callers get a value and need no try block.
    EXPECT_EQ(GetWeekdayName(u8("2024-02-30")), QString());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, mismatch);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_EQ(GetLastDayOfMonth(u8("2024-13")), QString());
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().text, mismatch);

    try {
        // The text overload of GetDayOfWeekName leaves the failure to its caller: it throws, and
        // the unchanged box count shows it displays nothing.
        GetDayOfWeekName(u8("tomorrow"));
        ADD_FAILURE() << "no failure";
    } catch (const DbException &e) {
        EXPECT_EQ(e.error().number, RunErr::TypeMismatch);
    }
    EXPECT_EQ(boxes.count(), 2u);
}

// ---------------------------------------------------------------- lookups

TEST(FormatLookups, FileNameAndUserLevel)
{
    const struct {
        const char *path;
        const char *name;
    } paths[] = {{"", ""},
                 {"   ", ""},
                 {"C:\\Reports\\memo.txt", "memo.txt"},
                 {"/home/kim/계약서.pdf", "계약서.pdf"},
                 {"memo.txt", "memo.txt"},
                 {"C:\\Reports\\", ""}};
    // The name is whatever follows the last slash or backslash, so both Windows and Unix paths
    // work. Blank paths and a trailing separator give an empty name.
    for (const auto &p : paths)
        EXPECT_EQ(GetFileNameFromPath(u8(p.path)), u8(p.name)) << p.path;

    // CurrentUserLevel is a global read by GetUserLevelText, so it is saved here and restored
    // after the loop for the tests that follow.
    const QString saved = CurrentUserLevel;
    const struct {
        const char *level;
        const char *text;
    } levels[] = {{"0", "[관리자 권한]"}, {"1", "[사용자 권한]"}, {"2", ""}, {"", ""}, {" 0", ""}};
    for (const auto &l : levels) {
        CurrentUserLevel = u8(l.level);
        EXPECT_EQ(GetUserLevelText(), u8(l.text)) << l.level;
    }
    CurrentUserLevel = saved;
}

// ---------------------------------------------------------------- widgets

// A shown window with two line edits, a memo and a default button.
class InputForm : public testing::Test {
protected:
    void SetUp() override
    {
        // The layout and all four widgets become children of the dialog, so the unique_ptr alone
        // frees them after each test.
        dialog = std::make_unique<QDialog>();
        auto *layout = new QVBoxLayout(dialog.get());
        first = new QLineEdit;
        second = new QLineEdit;
        memo = new QPlainTextEdit;
        okButton = new QPushButton(QStringLiteral("OK"));
        // With a default button, an unhandled Enter in a line edit clicks it; counting those
        // clicks shows whether a handler swallowed the key.
        okButton->setDefault(true);
        QObject::connect(okButton, &QPushButton::clicked, [this] { ++defaultClicks; });
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                           static_cast<QWidget *>(memo), static_cast<QWidget *>(okButton)})
            layout->addWidget(w);
        // Focus changes and key delivery behave as in a real window only once it is exposed; the
        // ASSERT stops the test early if it never is.
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Zeroing BusyFlag here keeps a test that fails midway from leaving the busy state for the
    // next test.
    void TearDown() override { BusyFlag = 0; }

    // Types text one key at a time, checking the box after each key.
    void typeAndExpect(QLineEdit *edit, const std::vector<const char *> &after)
    {
        for (const char *step : after) {
            const QString s = u8(step);
            // The key pressed is the last character of the expected text, so every step must end
            // in an ASCII character.
            QTest::keyClick(edit, s.back().toLatin1());
            EXPECT_EQ(edit->text(), s);
            // Masks and grouping rewrite the text after each key, and the caret must still end up
            // past the last character.
            EXPECT_EQ(edit->cursorPosition(), edit->text().size()) << step;
        }
    }

    // Declared before the dialog, so the recorder outlives every widget and catches boxes raised
    // while the dialog is torn down.
    MsgBoxRecorder boxes;
    std::unique_ptr<QDialog> dialog;
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    QPlainTextEdit *memo = nullptr;
    QPushButton *okButton = nullptr;
    int defaultClicks = 0;
};

TEST_F(InputForm, EnterMovesFocusAndIsSwallowed)
{
    // OnKeyPress passes the key code by reference. MoveFocusOnEnter moves focus to the target and
    // zeroes the key, so the edit never inserts it and the default button never sees it.
    OnKeyPress(first, [this](int &key) { MoveFocusOnEnter(key, second); });
    first->setFocus();
    QTest::keyClick(first, Qt::Key_X);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(first->text(), QStringLiteral("x"));
    EXPECT_EQ(dialog->focusWidget(), second);
    EXPECT_EQ(defaultClicks, 0);
    // Without a handler the dialog's default button takes Enter.
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(defaultClicks, 1);
}

TEST_F(InputForm, EnterInMemoAppendsLineAtTheEnd)
{
    OnKeyPress(memo, [this](int &key) { AppendNewLineOnEnter(key, memo); });
    memo->setPlainText(QStringLiteral("ab"));
    // The caret is put at the start on purpose, to show that the line break is still appended at
    // the end.
    QTextCursor start = memo->textCursor();
    start.setPosition(0);
    memo->setTextCursor(start);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab\n"));
    EXPECT_EQ(memo->textCursor().position(), 3);
    EXPECT_EQ(defaultClicks, 0);

    // On a line edit the same routine appends "\r\n" to the text and zeroes the key.
    int key = KeyAscii::Enter;
    AppendNewLineOnEnter(key, first);
    EXPECT_EQ(first->text(), QStringLiteral("\r\n"));
    EXPECT_EQ(key, 0);
}

TEST_F(InputForm, NumericKeysOnly)
{
    OnKeyPress(first, [](int &key) { FilterNumericKey(key); });
    // Letters, the space and the comma are dropped one by one, leaving digits, minus, full stop
    // and slash.
    QTest::keyClicks(first, QStringLiteral("12a -3.b/,"));
    EXPECT_EQ(first->text(), QStringLiteral("12-3./"));
}

// The editing keys work in a numeric box; a paste keeps only what typing would.
TEST_F(InputForm, NumericBoxTakesEditingKeysAndFiltersPaste)
{
    // The second argument selects the numeric filter; an empty routine means Enter runs nothing.
    OnTextBoxKeys(first, true, {});
    OnTextBoxKeys(second, false, {});
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("1234"));
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(first->selectedText(), QStringLiteral("1234"));
    QTest::keyClick(first, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(first->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1234"));

    // Comma, Hangul and newline are dropped from the pasted text, leaving the digits "12345".
    QApplication::clipboard()->setText(u8("1,234원\n5"));
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first->text(), QStringLiteral("12345"));
    // Shift+Home and Ctrl+C still work in a numeric box even though letters are filtered.
    QTest::keyClick(first, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(first->selectedText(), QStringLiteral("12345"));
    QTest::keyClick(first, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12345"));

    // A text box pastes the clipboard as it is.
    QApplication::clipboard()->setText(u8("가 1,2"));
    second->setFocus();
    QTest::keyClick(second, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(second->text(), u8("가 1,2"));
}

TEST_F(InputForm, TextBoxKeysRunEnterOnLinesAndBreakLinesInMemos)
{
    int enters = 0;
    OnTextBoxKeys(first, true, [&enters] { ++enters; });
    OnTextBoxKeys(second, false, {});
    OnTextBoxKeys(memo, true, [&enters] { ++enters; });
    // The numeric filter drops "a", and Enter runs the routine once without putting a character
    // into the box.
    QTest::keyClicks(first, QStringLiteral("1a2"));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(first->text(), QStringLiteral("12"));
    EXPECT_EQ(enters, 1);
    // Enter without a routine is swallowed all the same.
    QTest::keyClicks(second, QStringLiteral("a1"));
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(second->text(), QStringLiteral("a1"));
    EXPECT_EQ(defaultClicks, 0);
    // A memo takes the line break, and no routine runs.
    memo->setPlainText(QStringLiteral("12"));
    // Enter in a memo is not routed to the routine, even though the same routine was installed on
    // it.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("12\n"));
    EXPECT_EQ(enters, 1);
}

TEST_F(InputForm, TypingStopsAtTheByteLimit)
{
    // Limit of 5 bytes: "ab가" is 4 bytes, so 나 (6) is removed. Then c fits at 5 and d (6) is
    // removed.
    InstallByteLimit(first, 5);
    typeText(first, u8("ab가나"));
    EXPECT_EQ(first->text(), u8("ab가"));
    typeText(first, u8("cd"));
    EXPECT_EQ(first->text(), u8("ab가c"));
    EXPECT_EQ(first->cursorPosition(), 4);
    // Typed in front: the character typed goes, the rest stays.
    first->setCursorPosition(0);
    typeText(first, u8("가"));
    EXPECT_EQ(first->text(), u8("ab가c"));
    EXPECT_EQ(first->cursorPosition(), 0);
    // Text set by code is not cut.
    first->setText(u8("가나다라"));
    EXPECT_EQ(first->text(), u8("가나다라"));
}

TEST_F(InputForm, MemoLimitHoldsUnlessBusy)
{
    InstallByteLimit(memo, 19);
    // While BusyFlag is nonzero the limit does not act on text changes, so a 20-byte value stays
    // whole under a 19-byte limit.
    BusyFlag = -1;
    memo->setPlainText(u8("가나다라마바사아자차"));
    EXPECT_EQ(memo->toPlainText(), u8("가나다라마바사아자차"));
    BusyFlag = 0;
    // LimitInputBytes returns true only when it removed something, so a second call on text that
    // already fits returns false.
    EXPECT_TRUE(LimitInputBytes(memo, 19));
    EXPECT_EQ(memo->toPlainText(), u8("가나다라마바사아자"));
    EXPECT_FALSE(LimitInputBytes(memo, 19));
    memo->moveCursor(QTextCursor::End);
    // After the cut the text is 18 bytes: "a" brings it to 19 and fits, while 가 would reach 21 and
    // is removed.
    typeText(memo, u8("a가"));
    EXPECT_EQ(memo->toPlainText(), u8("가나다라마바사아자a"));
}

TEST_F(InputForm, AStoredTextLongerThanTheLimitIsNeverCut)
{
    // A value stored before the limit (or by another program) is shown whole;
    // typing into it stops, deleting works, and the limit holds again below it.
    InstallByteLimit(first, 5);
    first->setText(u8("가나다라"));
    first->setFocus();
    first->end(false);
    // Trace at limit 5: "가나다라" is 8 bytes, so x and 가 are both removed. One Backspace leaves 6
    // bytes, still too many for "a". Two more leave "가" (2 bytes), where a, b and c fit and d
    // would make 6.
    typeText(first, u8("x가"));
    EXPECT_EQ(first->text(), u8("가나다라"));
    QTest::keyClick(first, Qt::Key_Backspace);
    EXPECT_EQ(first->text(), u8("가나다"));
    typeText(first, u8("a"));
    EXPECT_EQ(first->text(), u8("가나다"));
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_Backspace);
    typeText(first, u8("abcd"));
    EXPECT_EQ(first->text(), u8("가abc"));

    InstallByteLimit(memo, 6);
    // The busy flag is the only way this test loads an over-limit memo, since the memo's limit
    // would otherwise cut the stored text.
    BusyFlag = -1;
    memo->setPlainText(u8("가나다라마"));
    BusyFlag = 0;
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    typeText(memo, u8("a"));
    EXPECT_EQ(memo->toPlainText(), u8("가나다라마"));
    memo->moveCursor(QTextCursor::Start);
    typeText(memo, u8("가"));
    EXPECT_EQ(memo->toPlainText(), u8("가나다라마"));
}

TEST_F(InputForm, MasksWhileTyping)
{
    // ApplyInputMask runs on textEdited, which fires only for user edits; the mask's own rewrite
    // of the text therefore does not trigger it again.
    QObject::connect(first, &QLineEdit::textEdited, [this] { ApplyInputMask(first, QStringLiteral("3")); });
    typeAndExpect(first, {"1", "12", "123", "123-4", "123-45", "123-45-6", "123-45-67"});

    QObject::connect(second, &QLineEdit::textEdited, [this] { FormatPhoneNoText(second); });
    // Only the final text is checked: after the eleventh digit the result matches the
    // PhoneNoMaskText 0505 shape.
    QTest::keyClicks(second, QStringLiteral("0505123456"));
    typeAndExpect(second, {"0505-123-4567"});
}

TEST_F(InputForm, AmountGroupsWhileTyping)
{
    // The byte limit runs before grouping, on the raw edited text including its commas. Typing 9
    // into "12,345,678" makes 11 bytes, so the 9 is removed before regrouping.
    QObject::connect(first, &QLineEdit::textEdited, [this] {
        LimitInputBytes(first, 10);
        FormatNumberText(first);
    });
    typeAndExpect(first, {"1", "12", "123", "1,234", "12,345", "123,456", "1,234,567", "12,345,678"});
    QTest::keyClick(first, '9');
    EXPECT_EQ(first->text(), QStringLiteral("12,345,678"));
}

// Edits in an amount box act where the user makes them: the caret stays
// among the same digits, so no digit the user did not touch changes.
TEST_F(InputForm, AmountBoxKeepsTheCaretWhereTheUserTypes)
{
    // Builds an edit step that replays a list of key and modifier presses on the box.
    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> ks) {
        return [ks = std::vector(ks)](QLineEdit *e) {
            for (const auto &[k, m] : ks)
                QTest::keyClick(e, k, m);
        };
    };
    // Builds an edit step that puts text on the clipboard and pastes it with Ctrl+V.
    const auto paste = [](const char *text) {
        return [text](QLineEdit *e) {
            QGuiApplication::clipboard()->setText(u8(text));
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        };
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    struct Case {
        const char *name;
        const char *start;
        int caret;
        std::function<void(QLineEdit *)> edit;
        const char *text;
        int caretAfter;
    };
    // Carets count characters including commas. In "15,000", caret 1 sits after the 1; typing 99
    // gives the digits 1995000, and the caret stays after the third digit at 4 in "1,995,000".
    // Backspace at caret 3 removes the first 9, giving "195,000" with caret 1. The last case types
    // twenty nines and keeps eighteen, so extra digits are refused.
    const Case cases[] = {
        {"TypeInTheMiddle", "15,000", 1, keys({{Qt::Key_9, none}, {Qt::Key_9, none}}), "1,995,000", 4},
        {"BackspaceInTheMiddle", "1,995,000", 3, keys({{Qt::Key_Backspace, none}}), "195,000", 1},
        {"DeleteAtTheStart", "15,000", 0, keys({{Qt::Key_Delete, none}}), "5,000", 0},
        {"CtrlAThenType", "15,000", 3, keys({{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_7, none}}), "7", 1},
        {"ShiftArrowsThenType", "15,000", 6,
         keys({{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier},
               {Qt::Key_5, none}}),
         "155", 3},
        {"PasteGrouped", "", 0, paste("15,000"), "15,000", 6},
        {"PastePlain", "", 0, paste("15000"), "15,000", 6},
        {"PasteInTheMiddle", "1,000", 1, paste("15000"), "115,000,000", 8},
        {"NoMoreDigitsThanTheColumn", "", 0,
         [](QLineEdit *e) { QTest::keyClicks(e, QStringLiteral("99999999999999999999")); }, "999,999,999,999,999,999",
         23},
    };
    // The numeric key filter is installed first, and the amount box grouping is layered on top of
    // it.
    OnTextBoxKeys(first, true, {});
    int changes = 0;
    // The callback only counts changes; the final check just requires that it ran at least once.
    InstallAmountBox(first, kAmountDigits, [&changes] { ++changes; });
    // Every case reuses the same box and resets it with setText, so a previous case's caret or
    // selection cannot carry over. SCOPED_TRACE tags failures with the case name.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        first->setFocus();
        first->setText(u8(c.start));
        first->setCursorPosition(c.caret);
        c.edit(first);
        EXPECT_EQ(first->text(), u8(c.text));
        EXPECT_EQ(first->cursorPosition(), c.caretAfter);
    }
    EXPECT_GT(changes, 0);
}

TEST_F(InputForm, SelectAllStopsAtTrailingBlanks)
{
    first->setText(QStringLiteral("abc  "));
    SelectAllText(first);
    EXPECT_EQ(first->selectedText(), QStringLiteral("abc"));
    memo->setPlainText(QStringLiteral("ab\ncd \n"));
    SelectAllText(memo);
    // QTextCursor reports a paragraph break as U+2029, which is why the expected selection joins
    // the two lines with it. The trailing blank and final newline are left out of the selection.
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("ab") + QChar(QChar::ParagraphSeparator) + QStringLiteral("cd"));
}

struct RequiredCase {
    const char *name;
    const char *text;
    bool passes;
};
void PrintTo(const RequiredCase &c, std::ostream *os) { *os << c.name; }

// Combines the widget fixture with a parameter so each required-field case runs in a freshly shown
// dialog.
class InputRequired : public InputForm, public testing::WithParamInterface<RequiredCase> {};

TEST_P(InputRequired, BoxNamesTheField)
{
    const RequiredCase &c = GetParam();
    first->setText(u8(c.text));
    second->setFocus();
    // Focus is first put elsewhere, so the checks below can tell whether a failure moved it back
    // to the box.
    EXPECT_EQ(CheckRequiredText(first, u8("고객성명")), c.passes);
    if (c.passes) {
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(dialog->focusWidget(), second);
        return;
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("필수항목! : 고객성명은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(boxes.last().title, u8("고객성명"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
    EXPECT_EQ(dialog->focusWidget(), first);
}

// Plain blanks and the ideographic space (U+3000) both count as empty; text with blanks around it
// passes.
INSTANTIATE_TEST_SUITE_P(Fields, InputRequired,
                         testing::Values(RequiredCase{"Empty", "", false}, RequiredCase{"Blanks", "   ", false},
                                         RequiredCase{"IdeographicSpace", "\u3000", false},
                                         RequiredCase{"Filled", " 김 ", true}),
                         caseName<RequiredCase>);

struct DateBoxCase {
    const char *name;
    const char *text;
    bool passes;
};
void PrintTo(const DateBoxCase &c, std::ostream *os) { *os << c.name; }

class InputDateBox : public InputForm, public testing::WithParamInterface<DateBoxCase> {};

TEST_P(InputDateBox, EmptiesABadDate)
{
    const DateBoxCase &c = GetParam();
    first->setText(u8(c.text));
    second->setFocus();
    // Empty or blank text passes untouched. A bad date empties the box, focuses it and shows a
    // Critical box. A one-digit month or day is bad, as it is for IsDateText.
    EXPECT_EQ(ValidateDateText(first), c.passes);
    if (c.passes) {
        EXPECT_EQ(first->text(), u8(c.text));
        EXPECT_EQ(boxes.count(), 0u);
        return;
    }
    EXPECT_EQ(first->text(), QString());
    EXPECT_EQ(dialog->focusWidget(), first);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("잘못된 날짜형식 : 올바른 날짜형식이 아닙니다. 다시 확인하여 주십시오."));
    EXPECT_EQ(boxes.last().title, u8("잘못된 날짜형식"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
}

INSTANTIATE_TEST_SUITE_P(Dates, InputDateBox,
                         testing::Values(DateBoxCase{"Empty", "", true}, DateBoxCase{"Blank", "  ", true},
                                         DateBoxCase{"LeapDay", "2024-02-29", true},
                                         DateBoxCase{"LeapDayCommonYear", "2023-02-29", false},
                                         DateBoxCase{"OneDigitMonthDay", "2024-1-5", false},
                                         DateBoxCase{"NoDate", "abc", false}),
                         caseName<DateBoxCase>);

TEST_F(InputForm, DateInputCaretAtTen)
{
    first->setText(QStringLiteral("2024/01/05"));
    // FormatDateInputText applies DateInputText to the box and puts the caret at the end of the
    // result: 10 for a full date, 6 for the joined "202415".
    FormatDateInputText(first);
    EXPECT_EQ(first->text(), QStringLiteral("2024-01-05"));
    EXPECT_EQ(first->cursorPosition(), 10);
    first->setText(QStringLiteral("2024.1.5"));
    FormatDateInputText(first);
    EXPECT_EQ(first->text(), QStringLiteral("202415"));
    EXPECT_EQ(first->cursorPosition(), 6);
}

TEST_F(InputForm, FocusColoursBoxAndPanel)
{
    // Owned by the dialog; it stands in the role of the surrounding panel that also gets the focus
    // colour.
    auto *panel = new QFrame(dialog.get());
    first->setStyleSheet(QStringLiteral("color: blue;"));
    InstallFocusColour(first, panel);
    const QString colour = QStringLiteral("#ffe0c0");

    // Focus events are sent directly, so the test controls the reason without moving real focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(first, &in);
    EXPECT_TRUE(first->styleSheet().contains(colour));
    // The focus colour is added to the box's own style sheet rather than replacing it.
    EXPECT_TRUE(first->styleSheet().contains(QStringLiteral("color: blue;")));
    EXPECT_TRUE(panel->styleSheet().contains(colour));
    EXPECT_EQ(first->palette().color(QPalette::Base), kFocusBoxColour);

    // A popup taking focus is treated as focus still held, so the colour stays.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(first, &popup);
    EXPECT_TRUE(panel->styleSheet().contains(colour));

    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(first, &out);
    // Any other focus loss restores the box's original style sheet exactly and clears the panel's.
    EXPECT_EQ(first->styleSheet(), QStringLiteral("color: blue;"));
    EXPECT_EQ(panel->styleSheet(), QString());
}

TEST_F(InputForm, BusyCursorOnTheWindow)
{
    // Every nonzero value (-1 and 5 here) is stored in BusyFlag and shows the wait cursor; only 0
    // restores the arrow.
    SetBusyCursor(-1, dialog.get());
    EXPECT_EQ(BusyFlag, -1);
    EXPECT_EQ(dialog->cursor().shape(), Qt::WaitCursor);
    // The program pointer's reset at the end of DbOpen leaves it on.
    SetMousePointer(MousePointer::Default);
    EXPECT_EQ(dialog->cursor().shape(), Qt::WaitCursor);
    SetBusyCursor(5, dialog.get());
    EXPECT_EQ(BusyFlag, 5);
    EXPECT_EQ(dialog->cursor().shape(), Qt::WaitCursor);
    SetBusyCursor(0, dialog.get());
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);

    SetBusyCursor(-1, dialog.get());
    // ClearBusyCursors returns the window to the arrow even while BusyFlag is still -1 from the
    // line before.
    ClearBusyCursors();
    EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(InputForm, ComboDropWidthFitsWidestItem)
{
    auto *combo = new QComboBox(dialog.get());
    combo->addItems({u8("전체"), u8("서울특별시 강남구 테헤란로 아파트"), u8("부산")});
    FitComboDropWidth(dialog.get(), combo);
    const QFontMetrics metrics(combo->font());
    // The drop-down list gets the pixel width of its widest item text plus 100; item 1 is the
    // widest here.
    EXPECT_EQ(combo->view()->minimumWidth(), metrics.horizontalAdvance(combo->itemText(1)) + 100);
}

// A control that has no text is handled by each routine's failure rule.
TEST(InputControls, FailureRules)
{
    MsgBoxRecorder boxes;
    QLabel label;
    // A QLabel is not one of the controls CheckRequiredText reads text from, so it reports the
    // "not supported" error in a kDbErrorTitle box and returns false.
    EXPECT_FALSE(CheckRequiredText(&label, u8("고객성명")));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("☞ : 개체가 이 속성 또는 메서드를 지원하지 않습니다."));
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);

    // The three routines handle the same label differently. FormatRegNoText does nothing and shows
    // no box. FormatPhoneNoText throws DbException to its caller.
    FormatRegNoText(&label);
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_THROW(FormatPhoneNoText(&label), DbException);

    int key = KeyAscii::Enter;
    // A null target leaves the key unchanged, so Enter is not swallowed.
    MoveFocusOnEnter(key, nullptr);
    EXPECT_EQ(key, KeyAscii::Enter);
    EXPECT_EQ(boxes.count(), 1u); // an unset object is not shown

    // A combo without an edit part is judged by its current item's text: the empty first item
    // fails, and the filled second item passes.
    QComboBox combo; // without an edit part: its current item's text
    combo.addItems({QString(), u8("세차")});
    EXPECT_FALSE(CheckRequiredText(&combo, u8("구분")));
    combo.setCurrentIndex(1);
    EXPECT_TRUE(CheckRequiredText(&combo, u8("구분")));
}

} // namespace
