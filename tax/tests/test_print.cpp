/*
 * Tests that printing a stored tax invoice produces a new filled workbook from the template and
 * passes that file to the spreadsheet launcher. The fixture installs a RecordingLauncher for each
 * test, so every path a print would open is collected in call order. store saves an invoice
 * through DbRun and returns its key. Each test skips when XlsxReadBack::unavailable() reports a
 * reason, then reads printed workbooks back cell by cell. The refusal test also checks that
 * nothing lands in the Temp folder and nothing is launched.
 */
#include "ExcelExport.h"
#include "Paths.h"
#include "TaxPrint.h"
#include "TaxTest.h"
#include "XlsxReadBack.h"
#include "XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace {

// Records each requested path in call order and reports success, so a print runs to its end
// without starting a spreadsheet program.
class RecordingLauncher : public SpreadsheetLauncher {
public:
    bool open(const QString &file) override
    {
        opened << file;
        return true;
    }
    QStringList opened;
};

class TaxPrintout : public TaxDbTest {
protected:
    void SetUp() override
    {
        TaxDbTest::SetUp();
        // Installed after the base setup; TearDown resets it to nullptr first, so no later test
        // keeps a pointer to this fixture's member.
        SetSpreadsheetLauncher(&launcher);
    }
    void TearDown() override
    {
        SetSpreadsheetLauncher(nullptr);
        TaxDbTest::TearDown();
    }
    qint64 store(const TaxInvoice &inv)
    {
        qint64 key = 0;
        // Key 0 saves a new invoice. If DbRun fails, the EXPECT is recorded, the test goes on and
        // 0 is returned.
        EXPECT_TRUE(DbRun([&](DbSession &s) { key = SaveTaxInvoice(s, inv, 0, QString(), QString()); }));
        return key;
    }
    static QStringList tempFiles()
    {
        return QDir(ProgramPath(QStringLiteral("Temp"))).entryList(QDir::Files, QDir::Name);
    }
    RecordingLauncher launcher;
};

QString cellText(const XlsxReadSheet &sheet, int row, int col)
{
    const XlsxReadCell c = sheet.cell(row, col);
    // A numeric cell reads back as empty here, so amounts such as 26000 in the table below pass
    // only when they were written as text.
    return c.value.isString() ? c.value.toString() : QString();
}

TEST_P(TaxPrintout, FillsTheMappedCellsOfANewWorkbook)
{
    if (!XlsxReadBack::unavailable().isEmpty())
        GTEST_SKIP() << XlsxReadBack::unavailable().toStdString();
    const qint64 sales = store(SampleInvoice("OUT"));
    TaxInvoice purchaseInvoice = SampleInvoice("IN");
    purchaseInvoice.indexNo = QStringLiteral("000042");
    purchaseInvoice.taxType = QStringLiteral("1");
    const qint64 purchase = store(purchaseInvoice);

    const QString first = PrintTaxInvoice(QString::number(sales));
    const QString second = PrintTaxInvoice(QString::number(purchase));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(launcher.opened, (QStringList{first, second}));
    EXPECT_TRUE(QFile::exists(TaxViewTemplatePath()));
    // Fourteen digits and an optional _n suffix; the suffix lets two prints that share one digit
    // stamp still get different names, as first and second must.
    EXPECT_TRUE(QFileInfo(first).fileName().contains(QRegularExpression(QStringLiteral("^\\d{14}(_\\d+)?\\.xlsx$"))));

    const XlsxReadBack book(first);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    const XlsxReadSheet &s = book.sheet();
    EXPECT_EQ(s.name, QStringLiteral("TARNWELL"));
    // Row and column are the read-back's 1-based numbers; the writer in the restyled test is
    // 0-based, so its (5, 4) is (6, 5) here. An empty text expects a blank or non-text cell, as at
    // (19, 3), the row after the sample's three items in rows 16 to 18. The totals agree: supply
    // 26000 plus VAT 2600 gives 28600.
    const struct {
        int row, col;
        const char *text;
    } cells[] = {
        {2, 27, "2024"}, {2, 30, "0008"}, {3, 27, "000041"}, {4, 80, "123-45-67890"}, {6, 5, "데모 세차"},
        {6, 12, "김세차"}, {8, 5, "서울"}, {10, 5, "서비스"}, {10, 12, "세차"}, {4, 81, "214-86-12345"},
        {6, 21, "O'Neil 상사"}, {6, 28, "박대표"}, {8, 21, "부산"}, {10, 21, "도소매"}, {10, 28, ""},
        {14, 1, "2024"}, {14, 3, "08"}, {14, 4, "19"}, {13, 28, "100% 확인"}, {14, 80, "26000"},
        {15, 80, "2600"}, {21, 1, "28600"}, {21, 6, "28600"}, {21, 11, "0"}, {20, 30, "과세"},
        {16, 1, "08"}, {16, 2, "01"}, {16, 3, "세차"}, {16, 9, "EA"}, {16, 12, "2"}, {16, 15, "10000"},
        {16, 20, "20000"}, {16, 26, "2000"}, {17, 2, "02"}, {18, 3, "코팅"}, {19, 3, ""},
        {1, 1, "세 금 계 산 서"}, {15, 3, "품목"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(cellText(s, c.row, c.col), u8(c.text)) << c.row << "," << c.col;
    // Type s is the xlsx shared-string cell type, so the name is stored in the shared string table
    // rather than inline.
    EXPECT_EQ(s.cell(6, 5).type, QStringLiteral("s"));

    // A purchase invoice puts the counterpart in the supplier's cells.
    const XlsxReadBack other(second);
    ASSERT_TRUE(other.ok());
    // The registration numbers at (4, 80) and (4, 81) swap places compared with the sales print.
    EXPECT_EQ(cellText(other.sheet(), 4, 80), QStringLiteral("214-86-12345"));
    EXPECT_EQ(cellText(other.sheet(), 6, 5), u8("O'Neil 상사"));
    EXPECT_EQ(cellText(other.sheet(), 4, 81), QStringLiteral("123-45-67890"));
    EXPECT_EQ(cellText(other.sheet(), 20, 30), u8("면세"));
}

TEST_P(TaxPrintout, TemplateProblemsWriteNothing)
{
    if (!XlsxReadBack::unavailable().isEmpty())
        GTEST_SKIP() << XlsxReadBack::unavailable().toStdString();
    const qint64 key = store(SampleInvoice());
    // No invoice of that key, and a key that is no number.
    EXPECT_TRUE(PrintTaxInvoice(QStringLiteral("999")).isEmpty());
    // An unknown key yields an empty path without any message box.
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(PrintTaxInvoice(QStringLiteral("1 OR 1=1")).isEmpty());
    // A key that is not a number is refused with exactly one message.
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();

    // An office renamed the sheet.
    QFile::remove(TaxViewTemplatePath());
    {
        // The replacement template's only sheet is Sheet1, so the print must refuse it with the
        // sheet-name title rather than fill the first sheet.
        XlsxWorkbook wrong(TaxViewTemplatePath());
        wrong.addSheet(QStringLiteral("Sheet1")).writeString(0, 0, QStringLiteral("x"));
        ASSERT_TRUE(wrong.close());
    }
    EXPECT_TRUE(PrintTaxInvoice(QString::number(key)).isEmpty());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("출력양식 시트명 임의변경 불가!!!"));
    boxes.clear();

    // A file that is no workbook.
    QFile::remove(TaxViewTemplatePath());
    // Bytes that are no zip archive at the template path end with the general database error
    // title.
    ws.writeFile(QStringLiteral("Reports/TaxView.xlsx"), "not a zip");
    EXPECT_TRUE(PrintTaxInvoice(QString::number(key)).isEmpty());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    boxes.clear();
    // None of the refusals leaves a file in Temp or opens anything.
    EXPECT_TRUE(tempFiles().isEmpty());
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_P(TaxPrintout, ARestyledTemplateKeepsItsOwnCells)
{
    if (!XlsxReadBack::unavailable().isEmpty())
        GTEST_SKIP() << XlsxReadBack::unavailable().toStdString();
    const qint64 key = store(SampleInvoice());
    // The template is written from scratch here, so its Reports folder must exist first.
    QDir().mkpath(ProgramPath(QStringLiteral("Reports")));
    {
        XlsxWorkbook styled(TaxViewTemplatePath());
        XlsxSheet &cover = styled.addSheet(QStringLiteral("Cover"));
        cover.writeString(0, 0, QStringLiteral("cover"));
        // TARNWELL is the second sheet, after Cover, so the print has to find it by name, not by
        // position.
        XlsxSheet &sheet = styled.addSheet(QStringLiteral("TARNWELL"));
        XlsxFormat boldFormat;
        boldFormat.bold = true;
        const int bold = styled.addFormat(boldFormat);
        sheet.writeString(5, 4, QStringLiteral("OLD"), bold);  // the supplier's name cell
        // Cells beside the mapped ones, and a number far below them, must come through the print
        // untouched.
        sheet.writeString(5, 2, QStringLiteral("left"));
        sheet.writeString(5, 40, QStringLiteral("right"));
        sheet.writeNumber(29, 0, 7);
        ASSERT_TRUE(styled.close());
    }
    const QString path = PrintTaxInvoice(QString::number(key));
    ASSERT_FALSE(path.isEmpty());
    const XlsxReadBack book(path);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    ASSERT_EQ(book.sheets().size(), 2u);
    EXPECT_EQ(cellText(book.sheet(0), 1, 1), QStringLiteral("cover"));
    const XlsxReadSheet &s = book.sheet(1);
    EXPECT_EQ(cellText(s, 6, 5), u8("데모 세차"));
    // The print writes the new text but keeps the template cell's bold format.
    EXPECT_TRUE(s.cell(6, 5).bold);
    EXPECT_EQ(cellText(s, 6, 3), QStringLiteral("left"));
    EXPECT_EQ(cellText(s, 6, 41), QStringLiteral("right"));
    EXPECT_EQ(cellText(s, 6, 12), u8("김세차"));
    EXPECT_EQ(s.cell(30, 1).value.toDouble(), 7.0);
    EXPECT_EQ(cellText(s, 16, 3), u8("세차"));
}

// Runs every test once for each engine TestEngines lists, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, TaxPrintout, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
