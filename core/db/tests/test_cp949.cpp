/*
 * Tests AnsiByteLength and LeftAnsiBytes against CP949 byte counts. In these cases characters the
 * code page maps take their encoded width, while unmappable ones, emoji and lone surrogates count
 * one byte each. Table cases run as gtest value parameters, with PrintTo and a name lambda naming
 * each case. Further tests check that a cut never leaves half a surrogate pair and that another
 * thread counts the same.
 */
#include "Cp949.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>

namespace {

struct LengthCase
{
    const char *name;
    const char *text; // UTF-8
    int bytes;
};

// gtest finds this overload by argument-dependent lookup and prints only the case name in failure
// output, not the raw bytes.
void PrintTo(const LengthCase &c, std::ostream *os)
{
    *os << c.name;
}

class AnsiByteLengthTest : public testing::TestWithParam<LengthCase>
{};

TEST_P(AnsiByteLengthTest, CountsCp949Bytes)
{
    const LengthCase &c = GetParam();
    EXPECT_EQ(AnsiByteLength(QString::fromUtf8(c.text)), c.bytes);
}

// The last argument makes each case's name the test's suffix, as in
// Cp949/AnsiByteLengthTest.CountsCp949Bytes/Emoji. The Emoji cases show that counting is per code
// point: two UTF-16 units give one byte.
INSTANTIATE_TEST_SUITE_P(
    Cp949, AnsiByteLengthTest,
    testing::Values(LengthCase{"Empty", "", 0},
                    LengthCase{"Ascii", "abc", 3},
                    LengthCase{"HangulSyllables", "가나", 4},
                    LengthCase{"AsciiThenHangul", "a가", 3},
                    LengthCase{"LastHangulSyllable", "힣", 2},
                    LengthCase{"Hanja", "漢", 2},
                    LengthCase{"CompatibilityJamo", "ㄱ", 2},
                    LengthCase{"CircledDigit", "①", 2},
                    LengthCase{"MiddleDot", "·", 2},
                    LengthCase{"FullwidthLetter", "Ａ", 2},
                    LengthCase{"Emoji", "😀", 1},
                    LengthCase{"EmojiBetweenAscii", "a😀b", 3},
                    LengthCase{"LatinNotInCp949", "ñ", 1},
                    LengthCase{"Thai", "ก", 1},
                    LengthCase{"ConjoiningJamo", "ᄀ", 1},
                    LengthCase{"Mixed", "가a漢😀ñ", 2 + 1 + 2 + 1 + 1}),
    [](const testing::TestParamInfo<LengthCase> &info) { return std::string(info.param.name); });

// Each unpaired surrogate counts like any unmappable character: a high one before "a", a low one
// with no high before it, and a high one at the end, plus "a", give 4.
TEST(AnsiByteLength, LoneSurrogatesCountOneByteEach)
{
    QString text;
    text.append(QChar(0xD83D)); // high surrogate with nothing after it
    text.append(u'a');
    text.append(QChar(0xDE00)); // low surrogate with no high one before it
    text.append(QChar(0xD83D));
    EXPECT_EQ(AnsiByteLength(text), 4);
}

struct LeftCase
{
    const char *name;
    const char *text; // UTF-8
    int maxBytes;
    const char *expected; // UTF-8
};

void PrintTo(const LeftCase &c, std::ostream *os)
{
    *os << c.name;
}

class LeftAnsiBytesTest : public testing::TestWithParam<LeftCase>
{};

TEST_P(LeftAnsiBytesTest, CutsOnCharacterBoundary)
{
    const LeftCase &c = GetParam();
    const QString result = LeftAnsiBytes(QString::fromUtf8(c.text), c.maxBytes);
    EXPECT_EQ(result.toStdString(), std::string(c.expected));
    // Holds for every case: the result never exceeds the limit, and a negative limit acts as 0.
    EXPECT_LE(AnsiByteLength(result), std::max(c.maxBytes, 0));
}

// A one-byte limit still keeps the emoji, which counts one byte. A two-byte character that does
// not fit is dropped whole, never split: "a가나" at 2 gives "a". For ñ then 가, 1 + 2 = 3 fits
// exactly.
INSTANTIATE_TEST_SUITE_P(
    Cp949, LeftAnsiBytesTest,
    testing::Values(LeftCase{"EmptyText", "", 5, ""},
                    LeftCase{"ZeroBytes", "abc", 0, ""},
                    LeftCase{"NegativeBytes", "abc", -1, ""},
                    LeftCase{"MidHangulDropsIt", "a가나", 2, "a"},
                    LeftCase{"ExactHangulKeepsIt", "a가나", 3, "a가"},
                    LeftCase{"OneByteCutsHangul", "가", 1, ""},
                    LeftCase{"WholeTextFits", "a가나", 5, "a가나"},
                    LeftCase{"LimitBeyondText", "a가나", 100, "a가나"},
                    LeftCase{"AsciiCut", "abcdef", 4, "abcd"},
                    LeftCase{"HanjaCut", "漢字", 3, "漢"},
                    LeftCase{"SurrogatePairKeptWhole", "😀a", 1, "😀"},
                    LeftCase{"SurrogatePairThenHangul", "😀가", 2, "😀"},
                    LeftCase{"UnmappableCountsOne", "ñ가", 3, "ñ가"}),
    [](const testing::TestParamInfo<LeftCase> &info) { return std::string(info.param.name); });

TEST(LeftAnsiBytes, NeverSplitsSurrogatePair)
{
    const QString text = QString::fromUtf8("a😀😀");
    // Limits 0 to 4 cover every cut point of "a😀😀", three bytes in all, and one beyond; a result
    // ending in a high surrogate would be a split pair.
    for (int max = 0; max <= 4; ++max) {
        const QString cut = LeftAnsiBytes(text, max);
        ASSERT_TRUE(cut.isEmpty() || !cut.back().isHighSurrogate()) << "max=" << max;
        EXPECT_TRUE(text.startsWith(cut)) << "max=" << max;
    }
}

TEST(AnsiByteLength, AgreesAcrossThreads)
{
    // The converter handle is per thread; a fresh thread must give the same counts.
    const QString text = QString::fromUtf8("가漢😀ñ①");
    const int here = AnsiByteLength(text);
    int there = -1;
    // The worker writes there through the captured reference; join() comes before the read, so the
    // write is visible and text outlives the thread.
    std::thread worker([&] { there = AnsiByteLength(text); });
    worker.join();
    // Checks the count itself, so two threads agreeing on a wrong number still fail.
    EXPECT_EQ(here, 2 + 2 + 1 + 1 + 2);
    EXPECT_EQ(there, here);
}

} // namespace
