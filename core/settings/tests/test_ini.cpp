/*
 * Table-driven tests of ReadIniValue and WriteIniValue on files in fresh temporary folders. Each
 * read case writes its bytes, or leaves the file absent, and checks one lookup. Each write case
 * compares the whole file afterwards and reads the value back. Separate tests cover the 1023-byte
 * read limit on CP949 character boundaries, writes that must fail, and line breaks inside a value.
 */
#include "Cp949.h"
#include "Ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A failed ASSERT here returns only from this helper. The calling test carries on and reports its
// own mismatch.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::string ReadBytes(const QString &path)
{
    QFile f(path);
    // A missing file yields a marker text that no expected content equals, so a file that should
    // exist cannot pass as empty.
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

struct ReadCase
{
    const char *name;
    const char *content; // nullptr: the file does not exist
    const char *section;
    const char *key;
    const char *expected;
};

// gtest prints a case by its name instead of dumping its raw fields.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniReadTest : public testing::TestWithParam<ReadCase>
{};

TEST_P(IniReadTest, ReadsValue)
{
    const ReadCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("test.ini");
    // With content null, the file is never created, which tests the missing-file path.
    if (c.content)
        WriteBytes(path, QByteArray(c.content));
    const QString value = ReadIniValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), path);
    EXPECT_EQ(value.toStdString(), std::string(c.expected));
}

// The cases pin the reading rules. Section and key names match case-insensitively once trimmed.
// The value is trimmed, then loses one pair of surrounding quotes. The first matching key and the
// first matching section win, and the search ends with that section. Names must match whole, not
// as a prefix. The last argument names each test after its case, so the names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniReadTest,
    testing::Values(
        ReadCase{"MissingFile", nullptr, "Login", "LoginID", ""},
        ReadCase{"MissingSection", "[Other]\nLoginID=kim\n", "Login", "LoginID", ""},
        ReadCase{"MissingKey", "[Login]\nPassword=x\n", "Login", "LoginID", ""},
        ReadCase{"NamesIgnoreCase", "[Login]\nLoginID=kim\n", "LOGIN", "LOGINID", "kim"},
        ReadCase{"NamesIgnoreSurroundingBlanks", "  [ Login ]  \n  LoginID \t= kim\n", " Login ",
                 "LoginID ", "kim"},
        ReadCase{"ValueBlanksTrimmed", "[A]\nk= \t kim lee \t \n", "A", "k", "kim lee"},
        ReadCase{"QuotesUnwrapped", "[A]\nk=\"  kim  \"\n", "A", "k", "  kim  "},
        ReadCase{"QuotesUnwrappedAfterTrim", "[A]\nk=  \"kim\"  \n", "A", "k", "kim"},
        ReadCase{"UnmatchedQuoteKept", "[A]\nk=\"kim\n", "A", "k", "\"kim"},
        ReadCase{"LoneQuoteKept", "[A]\nk=\"\n", "A", "k", "\""},
        ReadCase{"InnerQuotesKept", "[A]\nk=a\"b\"c\n", "A", "k", "a\"b\"c"},
        ReadCase{"EmptyValue", "[A]\nk=\nj=x\n", "A", "k", ""},
        ReadCase{"EqualsInsideValue", "[A]\nk=a=b=c\n", "A", "k", "a=b=c"},
        ReadCase{"Utf8Bom", "\xEF\xBB\xBF[Login]\nLoginID=kim\n", "Login", "LoginID", "kim"},
        ReadCase{"CrLf", "[A]\r\nk=v\r\n[B]\r\nk=w\r\n", "A", "k", "v"},
        ReadCase{"NoTrailingNewline", "[A]\nk=v", "A", "k", "v"},
        ReadCase{"HangulValue", "[상호]\n이름=세차장\n", "상호", "이름", "세차장"},
        ReadCase{"CommentIgnored", "[A]\n;k=comment\nk=v\n", "A", "k", "v"},
        ReadCase{"CommentedSectionIgnored", ";[A]\nk=v\n", "A", "k", ""},
        ReadCase{"KeyWithoutEqualsIgnored", "[A]\nk\n", "A", "k", ""},
        ReadCase{"KeyBeforeAnySectionIgnored", "k=v\n[A]\nj=w\n", "A", "k", ""},
        ReadCase{"KeyInLaterSectionNotFound", "[A]\nj=1\n[B]\nk=2\n", "A", "k", ""},
        ReadCase{"FirstKeyWins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
        ReadCase{"FirstSectionWins", "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n", "A", "k", "1"},
        ReadCase{"DuplicateSectionNotSearched", "[A]\nj=1\n[A]\nk=3\n", "A", "k", ""},
        ReadCase{"KeyPrefixNotMatched", "[A]\nkey=1\n", "A", "k", ""},
        ReadCase{"SectionPrefixNotMatched", "[AB]\nk=1\n", "A", "k", ""}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// Values of 1,500 CP949 bytes whose 1023rd byte is either the first half of a
// Hangul syllable or the end of one.
TEST(IniRead, LongValueCutTo1023BytesOnCharacterBoundary)
{
    // '가' counts 2 CP949 bytes. In the first case, syllable n fills bytes 2n+1 and 2n+2, so byte
    // 1023 is the first half of syllable 511; 510 syllables are kept, 1022 bytes. In the second
    // case, syllable n fills bytes 2n and 2n+1, so byte 1023 ends syllable 511; 511 are kept,
    // exactly 1023 bytes.
    struct
    {
        const char *name;
        QString value;
        QString expected;
    } const cases[] = {
        {"CutFallsInsideHangul", "ab" + QString(749, u'가'), "ab" + QString(510, u'가')},
        {"CutFallsAfterHangul", "a" + QString(749, u'가') + "b", "a" + QString(511, u'가')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Confirms the premise of the arithmetic above: 2 + 749×2 and 1 + 749×2 + 1 both give
        // 1500.
        ASSERT_EQ(AnsiByteLength(c.value), 1500);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("long.ini");
        // The file itself is UTF-8 (3 bytes per syllable); the limit is measured in CP949 bytes
        // through AnsiByteLength.
        WriteBytes(path, "[A]\nk=" + c.value.toUtf8() + "\n");
        const QString read = ReadIniValue("A", "k", path);
        EXPECT_EQ(read, c.expected);
        EXPECT_LE(AnsiByteLength(read), 1023);
        // A cut drops at most the half character that would straddle the limit.
        EXPECT_GE(AnsiByteLength(read), 1022);
    }
}

struct WriteCase
{
    const char *name;
    const char *initial; // nullptr: the file does not exist
    const char *section;
    const char *key;
    const char *value;
    const char *expected; // whole file afterwards
};

void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniWriteTest : public testing::TestWithParam<WriteCase>
{};

TEST_P(IniWriteTest, WritesFile)
{
    const WriteCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("test.ini");
    if (c.initial)
        WriteBytes(path, QByteArray(c.initial));
    const QString section = QString::fromUtf8(c.section);
    const QString key = QString::fromUtf8(c.key);
    const QString value = QString::fromUtf8(c.value);
    ASSERT_TRUE(WriteIniValue(section, key, value, path));
    EXPECT_EQ(ReadBytes(path), std::string(c.expected));
    // The round trip checks that whatever the writer produces, the reader parses back to the same
    // value.
    EXPECT_EQ(ReadIniValue(section, key, path), value);
}

// The cases pin the writing rules. A replaced key keeps its spelling and every other line stays
// untouched. A new key goes after the section's last non-blank line, before trailing blank lines.
// A new section is appended after one blank line. The file's CRLF endings and BOM are reused. A
// missing final newline is kept on replace but added when a line is appended.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniWriteTest,
    testing::Values(
        WriteCase{"CreatesMissingFile", nullptr, "Login", "LoginID", "kim",
                  "[Login]\nLoginID=kim\n"},
        WriteCase{"EmptyFile", "", "Login", "LoginID", "kim", "[Login]\nLoginID=kim\n"},
        WriteCase{"ReplacesValueKeepsOtherLines",
                  "; settings\n[Other]\nLoginID=x\n\n[Login]\n; who\nLoginID = old value \n"
                  "Password=p\n\n[Tail]\nz=1\n",
                  "Login", "LoginID", "new",
                  "; settings\n[Other]\nLoginID=x\n\n[Login]\n; who\nLoginID=new\n"
                  "Password=p\n\n[Tail]\nz=1\n"},
        WriteCase{"KeepsKeySpelling", "[Login]\nLoginID=old\n", "LOGIN", "loginid", "new",
                  "[Login]\nLoginID=new\n"},
        WriteCase{"ReplacesOnlyFirstDuplicateKey", "[A]\nk=1\nk=2\n", "A", "k", "3",
                  "[A]\nk=3\nk=2\n"},
        WriteCase{"ReplacesInFirstDuplicateSection", "[A]\nk=1\n[A]\nk=2\n", "A", "k", "3",
                  "[A]\nk=3\n[A]\nk=2\n"},
        WriteCase{"AppendsKeyBeforeTrailingBlanks", "[A]\nx=1\n\n\n[B]\ny=2\n", "A", "k", "v",
                  "[A]\nx=1\nk=v\n\n\n[B]\ny=2\n"},
        WriteCase{"AppendsKeyToEmptySection", "[A]\n\n[B]\ny=2\n", "a", "k", "v",
                  "[A]\nk=v\n\n[B]\ny=2\n"},
        WriteCase{"AppendsKeyAtEndOfLastSection", "[A]\nx=1\n", "A", "k", "v",
                  "[A]\nx=1\nk=v\n"},
        WriteCase{"AppendsNewSection", "; top\n[A]\nx=1\n", "B", "k", "v",
                  "; top\n[A]\nx=1\n\n[B]\nk=v\n"},
        WriteCase{"AppendsNewSectionAfterBlankLine", "[A]\nx=1\n\n", "B", "k", "v",
                  "[A]\nx=1\n\n[B]\nk=v\n"},
        WriteCase{"NoTrailingNewlineReplace", "[A]\nk=1", "A", "k", "2", "[A]\nk=2"},
        WriteCase{"NoTrailingNewlineAppendKey", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
        WriteCase{"NoTrailingNewlineAppendSection", "[A]\nx=1", "B", "k", "v",
                  "[A]\nx=1\n\n[B]\nk=v\n"},
        WriteCase{"CrLfKeptOnReplace", "[A]\r\nk=1\r\nx=2\r\n", "A", "k", "v",
                  "[A]\r\nk=v\r\nx=2\r\n"},
        WriteCase{"CrLfKeptOnAppendKey", "[A]\r\nx=1\r\n\r\n[B]\r\n", "A", "k", "v",
                  "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\n"},
        WriteCase{"CrLfKeptOnAppendSection", "[A]\r\nx=1\r\n", "B", "k", "v",
                  "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        WriteCase{"BomKept", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
        WriteCase{"EqualsInsideValue", "[A]\nk=1\n", "A", "k", "a=b", "[A]\nk=a=b\n"},
        WriteCase{"HangulNames", "[상호]\n이름=구\n", "상호", "이름", "세차장",
                  "[상호]\n이름=세차장\n"},
        WriteCase{"KeyInLaterSectionNotReplaced", "[A]\nj=1\n[B]\nk=2\n", "A", "k", "v",
                  "[A]\nj=1\nk=v\n[B]\nk=2\n"},
        WriteCase{"OtherBytesKeptVerbatim", "[X]\nbad=\xB0\xA1\n[A]\nk=1\n", "A", "k", "2",
                  "[X]\nbad=\xB0\xA1\n[A]\nk=2\n"}),
    [](const testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

// The write does not create parent folders; the folder must still be absent afterwards.
TEST(IniWrite, MissingFolderFailsAndIsNotCreated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("absent");
    EXPECT_FALSE(WriteIniValue("A", "k", "v", folder + "/test.ini"));
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(IniWrite, DirectoryInPlaceOfFileFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("test.ini"));
    EXPECT_FALSE(WriteIniValue("A", "k", "v", dir.filePath("test.ini")));
}

// The whole value is stored. Only reading stops at 1023 bytes, giving the same 510-syllable cut as
// the first long-value case.
TEST(IniWrite, LongValueWrittenWholeButReadCut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("test.ini");
    const QString value = "ab" + QString(749, u'가');
    ASSERT_TRUE(WriteIniValue("A", "k", value, path));
    EXPECT_EQ(ReadBytes(path), ("[A]\nk=" + value.toUtf8() + "\n").toStdString());
    EXPECT_EQ(ReadIniValue("A", "k", path), LeftAnsiBytes(value, 1023));
}

// "\r\n" and "\n" each become one space. "[B]" therefore stays inside the value and never starts a
// section, so section B has no key k.
TEST(IniWrite, LineBreakInValueDoesNotAddLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("test.ini");
    ASSERT_TRUE(WriteIniValue("A", "k", "one\r\ntwo\n[B]", path));
    EXPECT_EQ(ReadBytes(path), "[A]\nk=one two [B]\n");
    EXPECT_EQ(ReadIniValue("B", "k", path), "");
}

} // namespace
