/*
 * Tests the zip reader and writer pair and the workbook filler built on them. The zip tests write
 * archives with WriteZipEntries, then patch single bytes of the central directory or end record so
 * that ReadZipEntries must refuse them. Each refusal is checked for its exact message and for an
 * emptied output list. The XlsxFill fixture writes hand-made workbooks into a temporary folder,
 * edits them through XlsxTemplate::setText and saveAs, and reads a member back to compare exact
 * sheet XML. The last tests cover output file naming, and a round trip through XlsxWorkbook and
 * XlsxReadBack.
 */
#include "TestSupport.h"
#include "XlsxReadBack.h"
#include "XlsxTemplate.h"
#include "XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Entries = QList<std::pair<QString, QByteArray>>;

// Reads `width` bytes as little-endian, starting from the highest byte and shifting left; bytes
// 0x34 0x12 with width 2 give 0x1234.
quint32 readLe(const QByteArray &b, qsizetype at, int width)
{
    quint32 v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | quint8(b[at + i]);
    return v;
}

// Writes the low byte first and shifts `v` right after each byte, so bytes beyond `width` are
// dropped; 0x0801 with width 2 becomes 01 08. The array must already cover `at` to `at + width -
// 1`.
void writeLe(QByteArray &b, qsizetype at, int width, quint32 v)
{
    for (int i = 0; i < width; ++i, v >>= 8)
        b[at + i] = char(v & 0xFF);
}

// Start of the index-th central directory record.
qsizetype centralRecord(const QByteArray &zip, int index)
{
    // Finds the first central directory signature; a negative result stops the walk below.
    qsizetype at = zip.indexOf(QByteArray("PK\x01\x02", 4));
    // Each central record is 46 fixed bytes plus the name, extra and comment lengths stored at
    // offsets 28, 30 and 32. With the name "a.xml" and no extra or comment, the next record starts
    // 51 bytes on.
    for (int i = 0; i < index && at >= 0; ++i)
        at += 46 + readLe(zip, at + 28, 2) + readLe(zip, at + 30, 2) + readLe(zip, at + 32, 2);
    return at;
}

// Takes the archive by value and returns a copy with one little-endian field of the index-th
// central record overwritten.
QByteArray patchCentral(QByteArray zip, int index, int field, int width, quint32 value)
{
    writeLe(zip, centralRecord(zip, index) + field, width, value);
    return zip;
}

// Covers a small XML part, a 70000-byte part whose size needs more than 16 bits, and an empty
// part.
const Entries kSample{{QStringLiteral("a.xml"), QByteArray("<a/>")},
                      {QStringLiteral("dir/b.bin"), QByteArray(70000, 'x')},
                      {QStringLiteral("empty"), QByteArray()}};

TEST(XlsxZip, EntriesRoundTrip)
{
    Entries entries = kSample;
    // Names as workbooks have them.
    entries << std::pair{QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>")}
            << std::pair{QStringLiteral("_rels/.rels"), QByteArray("<Relationships/>")}
            << std::pair{QStringLiteral("xl/"), QByteArray()}
            << std::pair{QStringLiteral("xl/media/그림 1.png"), QByteArray("\x89PNG\0\1", 6)};
    Entries back;
    QString error;
    // The list read back must equal the one written, including its order.
    ASSERT_TRUE(ReadZipEntries(WriteZipEntries(entries), &back, &error)) << error.toStdString();
    EXPECT_EQ(back, entries);
    // XORing one early byte of a freshly written archive must make the read fail.
    QByteArray damaged = WriteZipEntries(entries);
    damaged[40] = char(damaged[40] ^ 0x55);
    EXPECT_FALSE(ReadZipEntries(damaged, &back, &error));
    EXPECT_FALSE(ReadZipEntries(QByteArray("PK"), &back, &error));
    // After the two failed reads, `back` is empty rather than still holding the earlier round-trip
    // result.
    EXPECT_TRUE(back.isEmpty());
}

TEST(XlsxZip, WritesNothingItWouldNotReadBack)
{
    // An entry one byte above the reader's per-entry cap makes the writer return an empty array,
    // not an archive the reader would refuse.
    EXPECT_TRUE(WriteZipEntries({{QStringLiteral("big"), QByteArray(qsizetype(kXlsxMaxEntryBytes + 1), '\0')}}).isEmpty());
}

// `name` becomes the test name suffix, `make` builds the archive bytes, and `error` is the exact
// message expected.
struct ZipCase {
    const char *name;
    std::function<QByteArray()> make;
    const char *error;
};

class XlsxZipRefusal : public testing::TestWithParam<ZipCase> {};

TEST_P(XlsxZipRefusal, ReadsNothing)
{
    // Starts with a stale entry so that the test shows a refusal clears the output.
    Entries back{{QStringLiteral("stale"), QByteArray("x")}};
    QString error;
    EXPECT_FALSE(ReadZipEntries(GetParam().make(), &back, &error));
    EXPECT_EQ(error, QString::fromLatin1(GetParam().error));
    EXPECT_TRUE(back.isEmpty());
}

QByteArray sample()
{
    return WriteZipEntries(kSample);
}

// One-entry archive with an arbitrary name; the name cases below rely on the writer passing that
// name through unchanged.
QByteArray named(const char *name)
{
    return WriteZipEntries({{QString::fromUtf8(name), QByteArray("x")}});
}

// Central directory fields: 8 flags, 10 method, 16 CRC, 20 packed size, 24 size, 42 local header.
const ZipCase kZipCases[] = {
    {"notAZip", [] { return QByteArray("PK"); }, "not a zip file"},
    {"wrongCrc", [] { return patchCentral(sample(), 0, 16, 4, 0x12345678); }, "zip entry damaged"},
    {"entryAboveCap", [] { return patchCentral(sample(), 1, 24, 4, quint32(kXlsxMaxEntryBytes + 1)); },
     "zip entry too large"},
    {"totalAboveCap",
     [] {
         // Five entries, each patched to exactly the per-entry cap, so no single entry exceeds it
         // and only their sum can cause the refusal.
         Entries many;
         for (int i = 0; i < 5; ++i)
             many.append({QStringLiteral("part%1").arg(i), QByteArray("x")});
         QByteArray zip = WriteZipEntries(many);
         for (int i = 0; i < 5; ++i)
             zip = patchCentral(zip, i, 24, 4, quint32(kXlsxMaxEntryBytes));
         return zip;
     },
     "zip entry too large"},
    // A bomb that declares a small size is never unpacked beyond it.
    {"unpacksBeyondItsSize", [] { return patchCentral(sample(), 1, 24, 4, 100); }, "zip entry cannot be unpacked"},
    {"encrypted", [] { return patchCentral(sample(), 0, 8, 2, 0x0801); }, "zip entry cannot be unpacked"},
    {"unknownPacking", [] { return patchCentral(sample(), 0, 10, 2, 12); }, "zip entry cannot be unpacked"},
    {"storedSizeMismatch", [] { return patchCentral(sample(), 0, 10, 2, 0); }, "zip entry cannot be unpacked"},
    {"packedBeyondData", [] { return patchCentral(sample(), 0, 20, 4, 0x7FFFFFFF); }, "zip entry cut short"},
    {"localHeaderMissing", [] { return patchCentral(sample(), 2, 42, 4, 1); }, "damaged zip entry"},
    {"directoryBeyondEnd",
     [] {
         QByteArray zip = sample();
         // The end record is the last 22 bytes when it has no comment, and offset 16 holds where
         // the central directory starts; pointing it at the file size puts the directory past the
         // data.
         writeLe(zip, zip.size() - 22 + 16, 4, quint32(zip.size()));
         return zip;
     },
     "damaged zip directory"},
    {"moreEntriesThanDirectory",
     [] {
         QByteArray zip = sample();
         // Offset 10 of the end record is the total entry count; claiming 4 when three were
         // written must be refused.
         writeLe(zip, zip.size() - 22 + 10, 2, 4);
         return zip;
     },
     "damaged zip directory"},
    {"fileAboveCap", [] { return QByteArray(qsizetype(kXlsxMaxTotalBytes + 1), 'P'); }, "zip file too large"},
    {"parentStep", [] { return named("../evil.xml"); }, "unsafe zip entry name"},
    {"innerParentStep", [] { return named("xl/../../evil.xml"); }, "unsafe zip entry name"},
    {"rooted", [] { return named("/etc/evil.xml"); }, "unsafe zip entry name"},
    {"backslash", [] { return named("xl\\..\\evil.xml"); }, "unsafe zip entry name"},
    {"drive", [] { return named("C:evil.xml"); }, "unsafe zip entry name"},
    {"emptyStep", [] { return named("xl//evil.xml"); }, "unsafe zip entry name"},
    {"controlCharacter", [] { return named("evil\n.xml"); }, "unsafe zip entry name"},
    {"emptyName", [] { return named(""); }, "unsafe zip entry name"},
    {"notUtf8", [] { return named("xx.xml").replace("xx.xml", "\xff\xfe.xml"); }, "unsafe zip entry name"},
    {"repeatedName",
     [] {
         // The two names differ only in letter case, and are still treated as repeated.
         return WriteZipEntries({{QStringLiteral("xl/a.xml"), QByteArray("1")}, {QStringLiteral("XL/A.xml"), QByteArray("2")}});
     },
     "repeated zip entry name"},
};

// Uses each case's `name` as its test name.
INSTANTIATE_TEST_SUITE_P(Xlsx, XlsxZipRefusal, testing::ValuesIn(kZipCases),
                         [](const testing::TestParamInfo<ZipCase> &i) { return std::string(i.param.name); });

// A workbook of one sheet "S", made by hand so that its XML is exactly known.
Entries handBook(const QByteArray &sheet, const QByteArray &target = "worksheets/sheet1.xml")
{
    // Four members: content types, a workbook naming one sheet "S" with id rId1, its
    // relationships, and the sheet part. `target` lets a test point rId1 elsewhere.
    return {{QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>")},
            {QStringLiteral("xl/workbook.xml"),
             QByteArray("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                        "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")},
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\""
                 + target + "\"/></Relationships>"},
            {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}};
}

// One row, 2, holding cell B2 with style 1 and value 1.
const QByteArray kPlainSheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                               "<sheetData><row r=\"2\"><c r=\"B2\" s=\"1\"><v>1</v></c></row></sheetData></worksheet>";

class XlsxFill : public testing::Test {
protected:
    QString file(const QString &name) const { return dir.filePath(name); }
    // Failures are reported through EXPECT, so the test continues and returns the path either way.
    QString write(const Entries &entries, const QString &name = QStringLiteral("template.xlsx")) const
    {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WriteZipEntries(entries));
        return f.fileName();
    }
    // Returns the named member's bytes, or an empty array if the archive has no such member.
    static QByteArray member(const QString &path, const QString &name)
    {
        QFile f(path);
        Entries entries;
        QString error;
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(ReadZipEntries(f.readAll(), &entries, &error)) << error.toStdString();
        for (const auto &[n, content] : entries)
            if (n == name)
                return content;
        return {};
    }
    QTemporaryDir dir;
};

// New cells and rows take the sheet's own prefix, in row and column order;
// a replaced cell keeps its style; text is escaped, never a formula.
TEST_F(XlsxFill, WritesCellsInPlaceWithTheSheetsPrefix)
{
    // Uses the "x:" prefix, a declaration followed by a newline, a row with spans, an empty row 5,
    // and a row whose cells carry no references.
    const QByteArray prefixed = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                "<x:sheetData><x:row r=\"2\" spans=\"2:2\"><x:c r=\"B2\" s=\"1\"><x:v>1</x:v></x:c>"
                                "</x:row><x:row r=\"5\"/><x:row><x:c><x:v>3</x:v></x:c><x:c><x:v>4</x:v></x:c></x:row>"
                                "</x:sheetData><x:pageMargins left=\"0.7\"/></x:worksheet>";
    XlsxTemplate book(write(handBook(prefixed)));
    ASSERT_TRUE(book.ok()) << book.errorText().toStdString();
    ASSERT_TRUE(book.hasSheet(QStringLiteral("S")));
    // Sheet names are matched with case.
    EXPECT_FALSE(book.hasSheet(QStringLiteral("s")));
    book.setText(QStringLiteral("S"), 2, 2, QStringLiteral("<b>&\"'=1+2"));
    book.setText(QStringLiteral("S"), 2, 3, QStringLiteral("c"));
    // The control characters \x01 and \x1f are dropped and the tab is kept, giving "a\tb" below.
    book.setText(QStringLiteral("S"), 1, 1, QStringLiteral("a\x01\x1f\tb"));
    // Empty text yields a bare cell `<x:c r="A5"/>` inside the existing empty row 5.
    book.setText(QStringLiteral("S"), 5, 1, QString());
    // Column 28 is AB: 1 to 26 are A to Z, 27 is AA, and 28 is AB.
    book.setText(QStringLiteral("S"), 7, 28, QStringLiteral("한글"));
    // Rows and cells without a reference count on from the one before.
    book.setText(QStringLiteral("S"), 6, 2, QStringLiteral("six"));
    const QString out = file(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(book.saveAs(out)) << book.errorText().toStdString();
    // %2 carries the style attribute only when the replaced cell had one; every written cell is an
    // inline string with space preserved.
    const QString cell = QStringLiteral("<x:c r=\"%1\"%2 t=\"inlineStr\"><x:is><x:t xml:space=\"preserve\">%3</x:t></x:is></x:c>");
    // Row 1 is inserted before row 2, C2 follows B2, row 2 keeps its spans, and pageMargins after
    // sheetData is kept.
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
                       "<x:row r=\"1\">")
        + cell.arg(QStringLiteral("A1"), QString(), QStringLiteral("a\tb")) + QStringLiteral("</x:row><x:row r=\"2\" spans=\"2:2\">")
        + cell.arg(QStringLiteral("B2"), QStringLiteral(" s=\"1\""), QStringLiteral("&lt;b&gt;&amp;&quot;'=1+2"))
        + cell.arg(QStringLiteral("C2"), QString(), QStringLiteral("c"))
        + QStringLiteral("</x:row><x:row r=\"5\"><x:c r=\"A5\"/></x:row><x:row><x:c><x:v>3</x:v></x:c>")
        + cell.arg(QStringLiteral("B6"), QString(), QStringLiteral("six")) + QStringLiteral("</x:row><x:row r=\"7\">")
        + cell.arg(QStringLiteral("AB7"), QString(), QStringLiteral("한글"))
        + QStringLiteral("</x:row></x:sheetData><x:pageMargins left=\"0.7\"/></x:worksheet>");
    QString actual = QString::fromUtf8(member(out, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Newlines are removed so the comparison ignores line breaks, such as the one after the
    // declaration.
    actual.remove(u'\n');
    EXPECT_EQ(actual, expected);
    // The other members are copied byte for byte.
    EXPECT_EQ(member(out, QStringLiteral("xl/workbook.xml")), handBook(prefixed)[1].second);
}

TEST_F(XlsxFill, CutsOverLongTextWhole)
{
    XlsxTemplate book(write(handBook(kPlainSheet)));
    ASSERT_TRUE(book.ok());
    // The text is the limit minus one x's, a two-unit surrogate pair, then "yyyy"; the limit falls
    // between the two halves of the pair.
    book.setText(QStringLiteral("S"), 1, 1, QString(kXlsxMaxCellText - 1, u'x') + QStringLiteral("😀yyyy"));
    ASSERT_TRUE(book.saveAs(file(QStringLiteral("out.xlsx"))));
    const QByteArray sheet = member(file(QStringLiteral("out.xlsx")), QStringLiteral("xl/worksheets/sheet1.xml"));
    // Only the x's remain between `>` and `</`, so the whole pair and everything after it are
    // dropped.
    EXPECT_TRUE(sheet.contains(">" + QByteArray(kXlsxMaxCellText - 1, 'x') + "</"));
}

struct FillCase {
    const char *name;
    QByteArray sheet;
    const char *target;
    std::function<void(XlsxTemplate &)> edit;
};

// Combines the temporary-folder fixture with a FillCase parameter.
class XlsxFillRefusal : public XlsxFill, public testing::WithParamInterface<FillCase> {};

// Each refusal says why and leaves no file.
TEST_P(XlsxFillRefusal, WritesNothing)
{
    XlsxTemplate book(write(handBook(GetParam().sheet, GetParam().target)));
    // Every case opens cleanly; the failure must come only from saveAs.
    ASSERT_TRUE(book.ok()) << book.errorText().toStdString();
    GetParam().edit(book);
    const QString out = file(QStringLiteral("out.xlsx"));
    EXPECT_FALSE(book.saveAs(out));
    EXPECT_FALSE(book.errorText().isEmpty());
    EXPECT_FALSE(QFile::exists(out));
}

const auto kSetA1 = [](XlsxTemplate &b) { b.setText(QStringLiteral("S"), 1, 1, QStringLiteral("x")); };

INSTANTIATE_TEST_SUITE_P(
    Xlsx, XlsxFillRefusal,
    testing::Values(
        FillCase{"unknownSheet", kPlainSheet, "worksheets/sheet1.xml",
                 [](XlsxTemplate &b) { b.setText(QStringLiteral("Sheet9"), 1, 1, QStringLiteral("x")); }},
        FillCase{"rowZero", kPlainSheet, "worksheets/sheet1.xml",
                 [](XlsxTemplate &b) { b.setText(QStringLiteral("S"), 0, 1, QStringLiteral("x")); }},
        FillCase{"rowBeyondSheet", kPlainSheet, "worksheets/sheet1.xml",
                 [](XlsxTemplate &b) { b.setText(QStringLiteral("S"), 1048577, 1, QStringLiteral("x")); }},
        FillCase{"columnBeyondSheet", kPlainSheet, "worksheets/sheet1.xml",
                 [](XlsxTemplate &b) { b.setText(QStringLiteral("S"), 1, 16385, QStringLiteral("x")); }},
        FillCase{"noCellData", "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>",
                 "worksheets/sheet1.xml", kSetA1},
        FillCase{"damagedXml", kPlainSheet.left(kPlainSheet.size() - 20), "worksheets/sheet1.xml", kSetA1},
        FillCase{"dtd",
                 "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">]>" + kPlainSheet, "worksheets/sheet1.xml", kSetA1},
        FillCase{"absoluteTarget", kPlainSheet, "/xl/worksheets/sheet1.xml", [](XlsxTemplate &b) {
                     // The rooted target names the same sheet; a good edit with a bad one fails whole.
                     ASSERT_TRUE(b.hasSheet(QStringLiteral("S")));
                     // Valid edit, followed by a negative row that invalidates the whole save.
                     b.setText(QStringLiteral("S"), 1, 1, QStringLiteral("x"));
                     b.setText(QStringLiteral("S"), -1, 1, QStringLiteral("x"));
                 }}),
    [](const testing::TestParamInfo<FillCase> &i) { return std::string(i.param.name); });

TEST_F(XlsxFill, UnreadableTemplatesAreNoWorkbook)
{
    // A zip with no workbook part, and a file that is not a zip at all.
    const struct {
        const char *name;
        Entries entries;
    } cases[] = {
        {"noWorkbookPart", {{QStringLiteral("a.xml"), QByteArray("<a/>")}}},
        {"notAZip", {}},
    };
    for (const auto &c : cases) {
        // For the empty case the path is created by writing plain text, not an archive.
        const QString path = c.entries.isEmpty() ? file(QStringLiteral("plain.xlsx")) : write(c.entries);
        if (c.entries.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a zip");
        }
        XlsxTemplate book(path);
        EXPECT_FALSE(book.ok()) << c.name;
        // A template that failed to open also refuses to save.
        EXPECT_FALSE(book.saveAs(file(QStringLiteral("out.xlsx")))) << c.name;
    }
    EXPECT_FALSE(XlsxTemplate(file(QStringLiteral("missing.xlsx"))).ok());
    // None of the refused saves above left an output file.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("out.xlsx"))));

    // A sheet whose part lies outside the package, or is missing, is no sheet.
    for (const char *target : {"../../evil.xml", "worksheets/none.xml"}) {
        // Both the escaping target and the target naming an absent member still give an openable
        // book, but no sheet "S".
        XlsxTemplate book(write(handBook(kPlainSheet, target)));
        EXPECT_TRUE(book.ok()) << target;
        EXPECT_FALSE(book.hasSheet(QStringLiteral("S"))) << target;
    }
}

TEST_F(XlsxFill, NeverReplacesAFileOrLeavesAPartialOne)
{
    XlsxTemplate book(write(handBook(kPlainSheet)));
    kSetA1(book);
    const QString taken = file(QStringLiteral("taken.xlsx"));
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("first printout");
    }
    // An existing file is never overwritten; its contents stay intact.
    EXPECT_FALSE(book.saveAs(taken));
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("first printout"));
    XlsxTemplate again(write(handBook(kPlainSheet)));
    // Saving into a folder that does not exist fails.
    EXPECT_FALSE(again.saveAs(file(QStringLiteral("no/such/folder/out.xlsx"))));
    // Exactly template.xlsx and taken.xlsx remain (`again` rewrote template.xlsx), so no temporary
    // or partial file was left behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size() == 2);
}

TEST(XlsxFilledPath, GivesEachPrintoutOfASecondItsOwnName)
{
    TestWorkstation ws;
    const QString first = NewFilledWorkbookPath();
    // The path lies in the workstation's Temp folder and has a 14-digit stem.
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(ws.file(QStringLiteral("Temp"))).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(first).fileName().contains(QRegularExpression(QStringLiteral("^\\d{14}\\.xlsx$"))));
    // Creating the first file makes its name taken for the next call.
    QFile(first).open(QIODevice::WriteOnly);
    const QString second = NewFilledWorkbookPath();
    EXPECT_NE(second, first);
    // Unless the clock turned over between the two calls.
    if (QFileInfo(second).fileName().left(14) == QFileInfo(first).fileName().left(14)) {
        EXPECT_EQ(QFileInfo(second).fileName().mid(14), QStringLiteral("_1.xlsx"));
    }
}

// A workbook libxlsxwriter made, restyled by an office: what the sheet held
// stays, the filled cells keep their format, and the other sheet is untouched.
TEST_F(XlsxFill, KeepsAWrittenWorkbooksOwnCells)
{
    // Skipped when no read-back is available in this environment.
    if (!XlsxReadBack::unavailable().isEmpty())
        GTEST_SKIP() << XlsxReadBack::unavailable().toStdString();
    const QString path = file(QStringLiteral("styled.xlsx"));
    {
        // XlsxSheet rows and columns count from 0, while setText and the read-back count from 1;
        // writeString(1, 1) is B2, and writeNumber(4, 0) is A5.
        XlsxWorkbook styled(path);
        styled.addSheet(QStringLiteral("Cover")).writeString(0, 0, QStringLiteral("cover"));
        XlsxSheet &sheet = styled.addSheet(QStringLiteral("TARNWELL"));
        XlsxFormat boldFormat;
        boldFormat.bold = true;
        const int bold = styled.addFormat(boldFormat);
        sheet.writeString(1, 1, QStringLiteral("OLD"), bold);
        sheet.writeString(2, 1, QStringLiteral("emptied"), bold);
        sheet.writeString(2, 3, QStringLiteral("kept"));
        sheet.writeNumber(4, 0, 5);
        ASSERT_TRUE(styled.close());
    }
    XlsxTemplate book(path);
    ASSERT_TRUE(book.ok()) << book.errorText().toStdString();
    const QString sheet = QStringLiteral("TARNWELL");
    // Replaces bold "OLD" in B2, then adds A2 before it in the same row.
    book.setText(sheet, 2, 2, QStringLiteral("new"));
    book.setText(sheet, 2, 1, QStringLiteral("before"));
    // Empties bold B3; the cell stays, with no value but its bold format.
    book.setText(sheet, 3, 2, QString());
    // Row 4 did not exist (rows 2, 3 and 5 did), so a new row is inserted between them.
    book.setText(sheet, 4, 3, QStringLiteral("between\nrows"));
    // Text with leading zeros must stay text and not become the number 123.
    book.setText(sheet, 10, 1, QStringLiteral("00123"));
    const QString out = file(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(book.saveAs(out)) << book.errorText().toStdString();

    const XlsxReadBack back(out);
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    ASSERT_EQ(back.sheets().size(), 2u);
    EXPECT_EQ(back.sheet(0).rowTexts(1), QStringList{QStringLiteral("cover")});
    const XlsxReadSheet &s = back.sheet(1);
    EXPECT_EQ(s.rowTexts(2), (QStringList{QStringLiteral("before"), QStringLiteral("new"), QString(), QString()}));
    EXPECT_TRUE(s.cell(2, 2).bold);
    EXPECT_TRUE(s.cell(3, 2).value.isNull());
    EXPECT_TRUE(s.cell(3, 2).bold);
    EXPECT_EQ(s.cell(3, 4).value.toString(), QStringLiteral("kept"));
    EXPECT_EQ(s.cell(4, 3).value.toString(), QStringLiteral("between\nrows"));
    // The number 5 in A5, written before the fill, survives unchanged.
    EXPECT_EQ(s.cell(5, 1).value.toDouble(), 5.0);
    EXPECT_EQ(s.cell(10, 1).type, QStringLiteral("s"));
    EXPECT_EQ(s.cell(10, 1).value.toString(), QStringLiteral("00123"));
}

} // namespace
