/*
 * Checks the xlsx writer against the read-back helper in three ways: it turns column numbers into
 * sheet letters, it writes a two-sheet workbook in both memory modes and reads it back cell by
 * cell, and it tries workbooks that must refuse to save. The round-trip cases skip themselves when
 * XlsxReadBack::unavailable() gives a reason. Each failure case runs its lambda on a fresh
 * workbook. It then expects close() to fail, failed() to be set, an error text to be present and
 * no file at the path.
 */
#include "XlsxReadBack.h"
#include "XlsxWriter.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {
// One column-letter case: name labels the generated test, n is the 1-based column number and
// letters is the text expected back.
struct WriterColumnCase {
    const char *name;
    int n;
    const char *letters;
};

class XlsxColumnName : public testing::TestWithParam<WriterColumnCase> {};

TEST_P(XlsxColumnName, CountsInLetters)
{
    EXPECT_EQ(ExcelColumnName(GetParam().n), QString::fromLatin1(GetParam().letters));
}

// The cases sit on each letter-count boundary: 26 is the last single letter Z, 27 starts AA, 702 =
// 26 + 26*26 is ZZ, 703 starts AAA and 16384 is XFD. Column 0 must give an empty string. The last
// argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Xlsx, XlsxColumnName,
                         testing::Values(WriterColumnCase{"first", 1, "A"}, WriterColumnCase{"lastSingle", 26, "Z"},
                                         WriterColumnCase{"firstDouble", 27, "AA"}, WriterColumnCase{"twoAlphabets", 52, "AZ"},
                                         WriterColumnCase{"afterAZ", 53, "BA"}, WriterColumnCase{"lastDouble", 702, "ZZ"},
                                         WriterColumnCase{"firstTriple", 703, "AAA"}, WriterColumnCase{"sheetEnd", 16384, "XFD"},
                                         WriterColumnCase{"none", 0, ""}),
                         [](const testing::TestParamInfo<WriterColumnCase> &i) { return std::string(i.param.name); });

struct ModeCase {
    const char *name;
    bool constantMemory;
};

class XlsxRoundTrip : public testing::TestWithParam<ModeCase> {
protected:
    // A missing read-back helper turns the test into a skip with the helper's reason, not a
    // failure.
    void SetUp() override
    {
        const QString why = XlsxReadBack::unavailable();
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    // Each test instance gets its own fixture, so the two modes never share a folder or file.
    QTemporaryDir dir;
};

TEST_P(XlsxRoundTrip, ReadsBackAsWritten)
{
    const QString path = dir.filePath(QStringLiteral("round.xlsx"));
    // A character that would straddle the length limit is left out whole.
    const QString tooLong = QString(kXlsxMaxCellText - 1, u'x') + QStringLiteral("😀yyyy");
    {
        // The inner block ends the workbook before the file is read back. The parameter picks
        // in-memory or constant-memory writing, and both must give the same result.
        XlsxWorkbook book(path, XlsxWorkbook::Options{GetParam().constantMemory});
        XlsxFormat headingFormat;
        headingFormat.bold = true;
        headingFormat.center = true;
        headingFormat.border = true;
        // Pure yellow, which the reader reports below as the ARGB text FFFFFF00.
        headingFormat.background = QColor(255, 255, 0);
        headingFormat.fontName = QStringLiteral("굴림체");
        const int heading = book.addFormat(headingFormat);
        XlsxFormat amountFormat;
        amountFormat.numberFormat = QStringLiteral("#,##0");
        const int amount = book.addFormat(amountFormat);

        XlsxSheet &sheet = book.addSheet(QStringLiteral("세금계산서"));
        // Merges row 0, columns 0 to 2 (zero-based). The reader reports this as A1:C1 and finds
        // the title at 1-based cell (1, 1).
        sheet.mergeRange(0, 0, 0, 2, QStringLiteral("월별 집계"), heading);
        // Formula-like and zero-padded texts go in through writeString. The checks below require
        // type s and the exact text, not a formula result or the number 123.
        sheet.writeString(1, 0, QStringLiteral("=1+2"));
        sheet.writeString(1, 1, QStringLiteral("00123"));
        sheet.writeString(1, 2, QStringLiteral("홍길동"));
        sheet.writeNumber(1, 3, 1234567, amount);
        // Column 4 gets kXlsxMaxCellText - 1 x's, then a two-unit emoji that would cross the
        // limit, then yyyy.
        sheet.writeString(1, 4, tooLong);
        sheet.setColumnWidth(0, 20);
        book.addSheet(QStringLiteral("Month")).writeString(0, 0, QStringLiteral("@SUM(A1)"));
        // A failed close stops the test here with the writer's own error text.
        ASSERT_TRUE(book.close()) << book.errorText().toStdString();
    }

    const XlsxReadBack read(path);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    ASSERT_EQ(read.sheets().size(), 2u);
    const XlsxReadSheet &s = read.sheet(0);
    EXPECT_EQ(s.name, QStringLiteral("세금계산서"));
    EXPECT_EQ(s.merged, QStringList{QStringLiteral("A1:C1")});
    const XlsxReadCell title = s.cell(1, 1);
    EXPECT_EQ(title.value.toString(), QStringLiteral("월별 집계"));
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.fill, QStringLiteral("FFFFFF00"));
    EXPECT_EQ(title.font, QStringLiteral("굴림체"));
    EXPECT_EQ(title.hAlign, QStringLiteral("center"));
    EXPECT_EQ(title.vAlign, QStringLiteral("center"));
    EXPECT_EQ(title.border, QStringLiteral("thin"));

    // The zero-based columns 0, 1, 2 and 4 read back as 1-based 1, 2, 3 and 5. All are shared
    // strings; column 4 (1-based) is the number.
    for (int col : {1, 2, 3, 5})
        EXPECT_EQ(s.cell(2, col).type, QStringLiteral("s")) << col;
    EXPECT_EQ(s.cell(2, 1).value.toString(), QStringLiteral("=1+2"));
    EXPECT_EQ(s.cell(2, 2).value.toString(), QStringLiteral("00123"));
    EXPECT_EQ(s.cell(2, 3).value.toString(), QStringLiteral("홍길동"));
    EXPECT_EQ(s.cell(2, 4).type, QStringLiteral("n"));
    EXPECT_EQ(s.cell(2, 4).value.toDouble(), 1234567.0);
    EXPECT_EQ(s.cell(2, 4).numberFormat, QStringLiteral("#,##0"));
    // Only the x's remain: the emoji that straddles the limit is dropped whole, and the yyyy after
    // it is not kept either.
    EXPECT_EQ(s.cell(2, 5).value.toString(), QString(kXlsxMaxCellText - 1, u'x'));
    // The stored width may differ a little from the 20 that was set, so only the range [20, 21) is
    // required.
    EXPECT_GE(s.widths.value(QStringLiteral("A")), 20.0);
    EXPECT_LT(s.widths.value(QStringLiteral("A")), 21.0);

    EXPECT_EQ(read.sheet(1).name, QStringLiteral("Month"));
    EXPECT_EQ(read.sheet(1).cell(1, 1).type, QStringLiteral("s"));
    EXPECT_EQ(read.sheet(1).cell(1, 1).value.toString(), QStringLiteral("@SUM(A1)"));
}

INSTANTIATE_TEST_SUITE_P(Xlsx, XlsxRoundTrip,
                         testing::Values(ModeCase{"inMemory", false}, ModeCase{"constantMemory", true}),
                         [](const testing::TestParamInfo<ModeCase> &i) { return std::string(i.param.name); });

struct WriterFailureCase {
    const char *name;
    const char *file; // inside the test folder
    std::function<void(XlsxWorkbook &)> write;
};
// Lets gtest print a failing case by its name instead of dumping the struct, which holds a
// std::function.
void PrintTo(const WriterFailureCase &c, std::ostream *os) { *os << c.name; }

class XlsxFailure : public testing::TestWithParam<WriterFailureCase> {};

TEST_P(XlsxFailure, RefusesToSaveAndLeavesNoFile)
{
    // Created per run and removed with its contents at the end, so a file left behind would be
    // seen only by the check below.
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(GetParam().file));
    XlsxWorkbook book(path);
    GetParam().write(book);
    EXPECT_FALSE(book.close());
    EXPECT_TRUE(book.failed());
    EXPECT_FALSE(book.errorText().isEmpty());
    // Refusing must also leave nothing at the path, not even a partial file.
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The cases are a sheet name with brackets and row 1048576, one past the last zero-based row. They
// also cover column 16384, one past XFD, a negative row, and a path whose folder does not exist.
INSTANTIATE_TEST_SUITE_P(
    Xlsx, XlsxFailure,
    testing::Values(
        WriterFailureCase{"badSheetName", "a.xlsx",
                    [](XlsxWorkbook &b) { b.addSheet(QStringLiteral("a[b]")).writeString(0, 0, QStringLiteral("x")); }},
        WriterFailureCase{"rowOutsideSheet", "a.xlsx",
                    [](XlsxWorkbook &b) {
                        b.addSheet(QStringLiteral("S")).writeString(1048576, 0, QStringLiteral("x"));
                    }},
        WriterFailureCase{"columnOutsideSheet", "a.xlsx",
                    [](XlsxWorkbook &b) { b.addSheet(QStringLiteral("S")).writeNumber(0, 16384, 1); }},
        WriterFailureCase{"negativeRow", "a.xlsx",
                    [](XlsxWorkbook &b) { b.addSheet(QStringLiteral("S")).writeBlank(-1, 0, 0); }},
        WriterFailureCase{"folderMissing", "missing/a.xlsx",
                    [](XlsxWorkbook &b) { b.addSheet(QStringLiteral("S")).writeString(0, 0, QStringLiteral("x")); }}),
    [](const testing::TestParamInfo<WriterFailureCase> &i) { return std::string(i.param.name); });
} // namespace
