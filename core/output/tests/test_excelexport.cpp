/*
 * Checks the spreadsheet export of a list grid from outside, with the launcher, the clock and the
 * folder picker replaced for each test. Export cases are parameterised: a saved file or a copy in
 * Temp, cancelled or refused runs that leave nothing behind, and failures reported in a box.
 * Written workbooks are read back with XlsxReadBack, when it is available, to check cells, types,
 * styles and widths. The file name is fixed by the replaced clock, so same-second exports collide
 * on purpose. Further cases cover the export file name and the shortened "saved to" text for a
 * narrow status bar pane.
 */
#include "AppState.h"
#include "ExcelExport.h"
#include "LaunchRecorder.h"
#include "Paths.h"
#include "SpreadGrid.h"
#include "TestSupport.h"
#include "XlsxWriter.h"
#include "XlsxReadBack.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// The fixed clock value gives every export the stamp 20240131_093015 after the title.
const QString kTitle = QStringLiteral("고객목록");
const QDateTime kAt(QDate(2024, 1, 31), QTime(9, 30, 15));

// Six columns, the second a hidden key, under a two-row heading.
std::unique_ptr<SpreadGrid> fixtureGrid(bool withRows = true)
{
    // Column 2 is hidden, so the sheet has five columns and grid column c (c > 2) lands in sheet
    // column c − 1. Column 5 is a number column.
    auto g = std::make_unique<SpreadGrid>();
    g->SetMaxCols(6);
    g->SetColHeaderRows(2);
    const QStringList top{"고객", "", "고객", "메모", "금액", "연락처"};
    const QStringList bottom{"고객번호", "KEY", "고객명", "비고", "계약금액", "전화번호"};
    for (int c = 1; c <= 6; ++c) {
        g->SetHeaderText(c, 1, top.at(c - 1));
        g->SetHeaderText(c, 2, bottom.at(c - 1));
    }
    g->SetColHidden(2, true);
    g->SetColType(5, SpreadCellType::Number);
    g->SetColType(6, SpreadCellType::Edit);
    g->SetColWidth(3, 14);
    if (withRows) {
        // These rows hold a line break, formula-like text, leading zeros and a phone number in a
        // text column, each of which the export must keep as text.
        g->AddRow({"00123", "K1", "홍길동", "첫줄\r\n둘째줄", "1234567", "01012345678"});
        g->AddRow({"=1+2", "K2", "김철수", "=SUM(A1:A2)", "-2500", "0212345678"});
        g->AddRow({"12345", "K3", "", "", "", "010-1234-5678"});
    }
    return g;
}

// The expected headings drop hidden column 2's "" and "KEY".
const QStringList kTopHeading{"고객", "고객", "메모", "금액", "연락처"};
const QStringList kBottomHeading{"고객번호", "고객명", "비고", "계약금액", "전화번호"};
// Expected sheet rows: the hidden column is gone, the line break in the memo is gone, and the
// amount column's entries carry "n:" while the blank amount stays empty.
const std::vector<QStringList> kFixtureRows{
    {"00123", "홍길동", "첫줄둘째줄", "n:1234567", "01012345678"},
    {"=1+2", "김철수", "=SUM(A1:A2)", "n:-2500", "0212345678"},
    {"12345", "", "", "", "010-1234-5678"},
};

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Where the first folder dialog starts: the documents folder, or the nearest
// folder above it that exists.
QString documentsStart()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Climbs to parents until one is a folder. It stops at the root, whose absolute path is
    // itself, so the loop always ends; for example, a missing /home/u/Documents gives /home/u.
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

// Everything the export reaches outside itself, replaced for one test.
class ExcelExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The output folder must exist before an export writes into it.
        QDir().mkpath(outFolder());
        SetSpreadsheetLauncher(&launcher);
        // A fixed time makes filePath predictable and lets two exports share one name.
        SetExcelExportClock([] { return kAt; });
        // Records every prompt and start folder, and answers with pickerResult; clearing that
        // value stands for a cancelled picker.
        SetFolderPicker([this](QWidget *, const QString &prompt, const QString &start) {
            pickerPrompts << prompt;
            pickerStarts << start;
            return pickerResult;
        });
    }
    void TearDown() override
    {
        // Null and empty values restore the real launcher, clock and picker for the next test.
        SetSpreadsheetLauncher(nullptr);
        SetExcelExportClock({});
        SetFolderPicker({});
    }

    QString outFolder() const { return ws.file(QStringLiteral("out")); }
    // Title, then yyyyMMdd_HHmmss from kAt, in the output folder.
    QString filePath() const { return outFolder() + QStringLiteral("/고객목록20240131_093015.xlsx"); }
    QString tempFolder() const { return ProgramPath(QStringLiteral("Temp")); }

    // After any export, success or failure, the busy flag and mouse pointer must be back to idle.
    void expectIdle() const
    {
        EXPECT_EQ(BusyFlag, 0);
        EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
    }

    TestWorkstation ws;
    MsgBoxRecorder boxes;
    LaunchRecorder launcher;
    QString pickerResult = ws.file(QStringLiteral("out"));
    QStringList pickerPrompts;
    QStringList pickerStarts;
    QMainWindow host; // the status bar that says where a file went
};

void expectQuestion(const MsgBoxCall &box)
{
    EXPECT_EQ(box.title, QStringLiteral("파일받기"));
    EXPECT_EQ(box.text, QStringLiteral("EXCEL 변환 : 엑셀저장 형식을 선택 하여 주십시오.!\r\n\r\n\r\n"
                                       "1. 엑셀 통합문서 (*.xlsx) 파일로 저장 = [예] 선택           \r\n\r\n"
                                       "2. 엑셀 통합문서 (*.xlsx)로 바로 열기 = [아니오] 선택           "));
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
}

// headingRowsFlag 1 writes both heading rows to a saved file, and 0 only the bottom one. table
// selects the No answer, the copy in Temp.
struct ExportCase {
    const char *name;
    MsgAnswer answer;
    int headingRowsFlag;
    bool withRows;
    bool table; // the copy's layout rather than the saved file's
    std::vector<QStringList> headings;
};
void PrintTo(const ExportCase &c, std::ostream *os) { *os << c.name; }

class ExcelExportWays : public ExcelExportTest, public testing::WithParamInterface<ExportCase> {};

// The saved file, or the copy in Temp, opens in the spreadsheet program; the
// saved file's place stays in the status bar.
TEST_P(ExcelExportWays, WritesTheGridAndOpensIt)
{
    const ExportCase &c = GetParam();
    // The one question box is answered from the case: Yes saves a file, No makes a copy that opens
    // directly.
    boxes.answer(c.answer);
    const auto grid = fixtureGrid(c.withRows);
    ExportSpreadToExcel(grid.get(), host.statusBar(), kTitle, c.headingRowsFlag, QString());

    ASSERT_EQ(boxes.count(), 1u);
    expectQuestion(boxes.last());
    expectIdle();
    EXPECT_EQ(pickerPrompts, c.table ? QStringList() : QStringList{QStringLiteral("엑셀파일을 저장하실 폴더를 선택하여 주십시오.")});
    // The first folder dialog starts in the documents folder.
    EXPECT_EQ(pickerStarts, c.table ? QStringList() : QStringList{documentsStart()});
    // The pane is looked up by name, and a missing pane reads as empty text, which is what a copy
    // expects.
    const auto *saved = host.statusBar()->findChild<QLabel *>(kExportSavedPane);
    EXPECT_EQ(saved ? saved->text() : QString(),
              c.table ? QString() : QStringLiteral("엑셀파일을 저장하였습니다. ") + QDir::toNativeSeparators(filePath()));
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString opened = launcher.opened.first();
    if (c.table) {
        // A copy goes to Temp under its own name and leaves the output folder empty.
        EXPECT_EQ(QFileInfo(opened).absolutePath(), tempFolder());
        EXPECT_TRUE(QFileInfo(opened).fileName().endsWith(QLatin1String(".xlsx")));
        EXPECT_TRUE(filesIn(outFolder()).isEmpty());
    } else {
        EXPECT_EQ(opened, filePath());
    }
    ASSERT_TRUE(QFileInfo::exists(opened));

    const QString why = XlsxReadBack::unavailable();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const XlsxReadBack read(opened);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    const XlsxReadSheet &s = read.sheet();
    EXPECT_EQ(s.name, QStringLiteral("Sheet1"));
    // Five columns, because the hidden key column is left out.
    EXPECT_EQ(s.maxCol, 5);
    std::vector<QStringList> expected = c.headings;
    if (c.withRows)
        expected.insert(expected.end(), kFixtureRows.begin(), kFixtureRows.end());
    ASSERT_EQ(s.maxRow, int(expected.size()));
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(s.rowTexts(int(r) + 1), expected[r]) << "row " << r + 1;

    const XlsxReadCell firstHeading = s.cell(1, 1);
    EXPECT_TRUE(firstHeading.bold);
    // Only the saved file fills the first heading with yellow; the table layout bolds both heading
    // rows and centres them.
    EXPECT_EQ(firstHeading.fill, c.table ? QString() : QStringLiteral("FFFFFF00"));
    if (c.headings.size() > 1) {
        EXPECT_EQ(s.cell(2, 1).bold, c.table);
    }
    if (c.table) {
        EXPECT_EQ(firstHeading.hAlign, QStringLiteral("center"));
        EXPECT_EQ(firstHeading.vAlign, QStringLiteral("center"));
        EXPECT_DOUBLE_EQ(s.defaultRowHeight, 13.5);
        for (const XlsxReadCell &cell : {firstHeading, s.cell(3, 1), s.cell(5, 2)}) {
            EXPECT_EQ(cell.border, QStringLiteral("thin"));
            EXPECT_EQ(cell.font, QStringLiteral("굴림체"));
        }
    } else {
        // Grid column 3 is sheet column B once hidden column 2 is dropped.
        EXPECT_GE(s.widths.value(QStringLiteral("B")), 14.0); // the grid's width of its third column
    }
    if (c.withRows) {
        // Data starts under the headings, so the first data row is row 2 with one heading row and
        // row 3 with two.
        const int first = int(c.headings.size()) + 1;
        // Column 1 is not a number column, so leading zeros, "=1+2" and "12345" stay strings.
        EXPECT_EQ(s.cell(first, 1).type, QStringLiteral("s"));     // "00123"
        EXPECT_EQ(s.cell(first + 1, 1).type, QStringLiteral("s")); // "=1+2", not a formula
        EXPECT_EQ(s.cell(first + 2, 1).type, QStringLiteral("s")); // "12345"
        // Sheet column 4 is grid column 5, the number column, written as a number with a thousands
        // format.
        EXPECT_EQ(s.cell(first, 4).type, QStringLiteral("n"));
        EXPECT_EQ(s.cell(first, 4).numberFormat, QStringLiteral("#,##0"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Excel, ExcelExportWays,
    testing::Values(ExportCase{"copyAsTable", MsgAnswer::No, 0, true, true, {kTopHeading, kBottomHeading}},
                    ExportCase{"fileWithColumnHeadings", MsgAnswer::Yes, 0, true, false, {kBottomHeading}},
                    ExportCase{"fileWithHeadingRows", MsgAnswer::Yes, 1, true, false, {kTopHeading, kBottomHeading}},
                    ExportCase{"fileOfEmptyGrid", MsgAnswer::Yes, 0, false, false, {kBottomHeading}}),
    [](const testing::TestParamInfo<ExportCase> &i) { return std::string(i.param.name); });

struct QuietCase {
    const char *name;
    std::vector<MsgAnswer> answers;
    bool folderChosen;
    bool fileExists;
    bool withRows;
    int boxes;
};
void PrintTo(const QuietCase &c, std::ostream *os) { *os << c.name; }

class ExcelExportQuiet : public ExcelExportTest, public testing::WithParamInterface<QuietCase> {};

TEST_P(ExcelExportQuiet, WritesAndOpensNothing)
{
    const QuietCase &c = GetParam();
    for (MsgAnswer a : c.answers)
        boxes.answer(a);
    // An empty picker answer stands for a cancelled folder choice.
    if (!c.folderChosen)
        pickerResult.clear();
    // A file already named for this second makes the export ask to replace it, and the second
    // answer, No, keeps it.
    if (c.fileExists)
        ws.writeFile(QStringLiteral("out/고객목록20240131_093015.xlsx"), "old");
    const auto grid = fixtureGrid(c.withRows);
    ExportSpreadToExcel(grid.get(), nullptr, kTitle, 0, QString());

    ASSERT_EQ(int(boxes.count()), c.boxes);
    expectQuestion(boxes.calls().front());
    if (c.fileExists) {
        const MsgBoxCall &exists = boxes.last();
        EXPECT_EQ(exists.title, kTitle);
        EXPECT_EQ(exists.text,
                  QStringLiteral("고객목록20240131을 엑셀파일이 이미 존재합니다. 삭제하신후 계속 진행하시겠습니까?."));
        EXPECT_EQ(exists.icon, MsgIcon::Critical);
        EXPECT_EQ(exists.buttons, MsgButtons::YesNo);
    }
    EXPECT_TRUE(launcher.opened.isEmpty());
    // Nothing is written to Temp, and the kept file reads "old". A file that was never made fails
    // to open, and its empty bytes compare equal to "".
    EXPECT_TRUE(filesIn(tempFolder()).isEmpty());
    QFile kept(filePath());
    EXPECT_EQ(kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray(), c.fileExists ? "old" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Excel, ExcelExportQuiet,
    testing::Values(QuietCase{"cancelled", {MsgAnswer::Cancel}, true, false, true, 1},
                    QuietCase{"noFolderChosen", {MsgAnswer::Yes}, false, false, true, 1},
                    QuietCase{"existingFileKept", {MsgAnswer::Yes, MsgAnswer::No}, true, true, true, 2},
                    QuietCase{"copyOfEmptyGrid", {MsgAnswer::No}, true, false, false, 1}),
    [](const testing::TestParamInfo<QuietCase> &i) { return std::string(i.param.name); });

TEST_F(ExcelExportTest, SecondExportInTheSameSecondReplacesTheFirstAfterAsking)
{
    const auto grid = fixtureGrid();
    boxes.answer(MsgAnswer::Yes);
    // A folder passed in skips the picker.
    ExportSpreadToExcel(grid.get(), host.statusBar(), kTitle, 0, outFolder());
    // The change shows that the second export's content replaced the first.
    grid->SetText(1, 1, QStringLiteral("00999"));
    // The second run needs two answers: save, then replace the file with the same stamp.
    boxes.answer(MsgAnswer::Yes);
    boxes.answer(MsgAnswer::Yes);
    ExportSpreadToExcel(grid.get(), host.statusBar(), kTitle, 0, outFolder());

    EXPECT_TRUE(pickerPrompts.isEmpty()); // the given folder is used
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_EQ(boxes.last().title, kTitle);
    // The same name opens twice, and only one file is left in the folder.
    EXPECT_EQ(launcher.opened, QStringList({filePath(), filePath()}));
    EXPECT_EQ(filesIn(outFolder()), QStringList{QFileInfo(filePath()).fileName()});

    const QString why = XlsxReadBack::unavailable();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const XlsxReadBack read(filePath());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    // Row 2 is the first data row under the single heading row written with flag 0.
    EXPECT_EQ(read.sheet().cell(2, 1).value.toString(), QStringLiteral("00999"));
}

// The folder dialog starts where the last export went.
TEST_F(ExcelExportTest, FolderDialogStartsInTheFolderChosenLast)
{
    const auto grid = fixtureGrid();
    const QString second = ws.file(QStringLiteral("second"));
    QDir().mkpath(second);
    for (const QString &chosen : {outFolder(), second, second}) {
        pickerResult = chosen; // every box answered yes: save, replace the file of the same second
        ExportSpreadToExcel(grid.get(), host.statusBar(), kTitle, 0, QString());
    }
    // The first start is the documents folder; each later one is the folder chosen the run before.
    EXPECT_EQ(pickerStarts, (QStringList{documentsStart(), outFolder(), second}));
    EXPECT_EQ(launcher.opened.size(), 3);
}

// The folder dialog never starts in a folder that is missing (it would open
// the parent with the name typed in and nothing to choose): a home without
// Documents, or a folder chosen last and removed since, gives the nearest
// folder above that exists.
TEST_F(ExcelExportTest, FolderDialogStartsInAFolderThatExists)
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // A temporary home without Documents, and a config folder inside it, keep the real home's
    // Documents and settings out of the test.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const auto grid = fixtureGrid();
    const QString removed = ws.file(QStringLiteral("later/box"));
    QDir().mkpath(removed);
    pickerResult = removed;
    // This first run chose a folder that is then removed, so the next start must climb to its
    // parent, "later".
    ExportSpreadToExcel(grid.get(), host.statusBar(), kTitle, 0, QString());
    QDir(removed).removeRecursively();
    pickerResult = outFolder();
    ExportSpreadToExcel(grid.get(), host.statusBar(), kTitle, 0, QString());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    SetFolderPicker([this](QWidget *, const QString &, const QString &start) {
        pickerStarts << start;
        return pickerResult;
    });
    // Documents now exists under the temporary home and is expected as the third start.
    ExportSpreadToExcel(grid.get(), host.statusBar(), kTitle, 0, QString());
    // The environment is restored right after the last export, before the checks, so later tests
    // see the real home.
    qputenv("HOME", savedHome);
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);

    // Expected starts in order: the temporary home itself (no Documents yet), the removed folder's
    // parent, and the new Documents folder.
    EXPECT_EQ(pickerStarts, (QStringList{QDir(home.path()).absolutePath(), ws.file(QStringLiteral("later")),
                                         QDir(home.filePath(QStringLiteral("Documents"))).absolutePath()}));
    EXPECT_EQ(launcher.opened.size(), 3);
}

TEST_F(ExcelExportTest, TemporaryWorkbooksGoAtTheEnd)
{
    SpreadGrid grid;
    grid.SetMaxCols(2);
    grid.AddRow({QStringLiteral("a"), QStringLiteral("b")});
    // Each copy opens a new workbook in Temp; two copies give two paths.
    CopySpreadToExcel(&grid);
    CopySpreadToExcel(&grid);
    ASSERT_EQ(launcher.opened.size(), 2);
    ws.writeFile(QStringLiteral("Temp/notes.txt"), "kept");
    // Both workbooks must be gone, while a non-workbook file in Temp is left alone.
    RemoveTemporaryWorkbooks();
    for (const QString &path : launcher.opened)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(ws.file(QStringLiteral("Temp/notes.txt"))));
}

TEST_F(ExcelExportTest, CopyLeavesHiddenColumnsOutWithoutGaps)
{
    SpreadGrid grid;
    // 33 columns take the sheet past Z. Columns 5, 17 and 33 are hidden, leaving 30.
    grid.SetMaxCols(33);
    QStringList texts;
    QStringList visible;
    for (int c = 1; c <= 33; ++c) {
        grid.SetColHeader(c, QStringLiteral("h%1").arg(c));
        texts << QStringLiteral("c%1").arg(c);
        if (c == 5 || c == 17 || c == 33)
            grid.SetColHidden(c, true);
        else
            visible << texts.last();
    }
    grid.AddRow(texts);
    CopySpreadToExcel(&grid);

    // A copy asks nothing.
    EXPECT_EQ(boxes.count(), 0u);
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString why = XlsxReadBack::unavailable();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const XlsxReadBack read(launcher.opened.first());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    const XlsxReadSheet &s = read.sheet();
    EXPECT_EQ(s.maxCol, 30);
    // Row 2 because the copy writes one heading row from SetColHeader.
    EXPECT_EQ(s.rowTexts(2), visible);
    // c32 is the 30th visible column, since columns 5 and 17 come before it, and column 30 is AD.
    // This confirms no gap is left where a hidden column was.
    EXPECT_EQ(s.cells.value(QStringLiteral("AD2")).value.toString(), QStringLiteral("c32"));
}

// Rows a list has not read into its grid yet ("전체"), as its page gives them.
class PageRows : public SpreadRowSource {
public:
    explicit PageRows(std::vector<QStringList> rows, size_t next = 0) : m_rows(std::move(rows)), m_next(next) {}
    // Hands out at most max rows from the current position and moves past them; at the end it
    // returns an empty list.
    std::vector<QStringList> fetch(int max) override
    {
        std::vector<QStringList> out;
        for (; m_next < m_rows.size() && int(out.size()) < max; ++m_next)
            out.push_back(m_rows[m_next]);
        return out;
    }
    // The copy starts at this source's current position and then moves on its own, so reading one
    // does not advance the other.
    std::unique_ptr<SpreadRowSource> fork() const override { return std::make_unique<PageRows>(m_rows, m_next); }

private:
    std::vector<QStringList> m_rows;
    size_t m_next;
};

// Texts read from a list's source are written as the grid writes the same
// texts held, in both layouts (the table's widths fitted to them): markup,
// quotes, line breaks and other control characters, characters beyond the
// Basic Multilingual Plane, texts past a cell's length in bytes only or in
// characters too (cut before a split character), formulas and leading
// zeros, and in a number column whole numbers short and long, with and
// without separators, zeros, signs and blanks, fractions, or no number.
TEST_F(ExcelExportTest, RowsFromAListsSourceAreWrittenAsTheGridWritesThem)
{
    if (const QString why = XlsxReadBack::unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString emoji = QStringLiteral("😀");
    std::vector<QStringList> rows{
        {"00123", "K1", "홍길동", "첫줄\r\n둘째줄", "1234567", "01012345678"},
        {"<b>굵게</b> & <i>", "K2", "\"큰따옴표\" 'small'", "a\tb\x01" "c\x1f", "1,234", "=1+2"},
        {emoji + QStringLiteral(" 𝄞 한"), "K3", QString(12000, u'가'), QString(40000, u'x'), "-1,250", "₩1,234"},
        {"", "K4", "", "", "", ""},
        {QString(32766, u'z') + emoji, "K5", QString(32767, u'y'), QStringLiteral(" 앞뒤 공백 "), "abc", "0"},
    };
    // Each text here goes into the number column (grid 5) of a row of its own.
    for (const char *number : {"0", "999", "-1000", "123456789012345", "1234567890123456", "-0", "007", " 12 ", "+5",
                               "12.5", "-0.25", "1,234.75", "3.14159"})
        rows.push_back({"n", "K", "", "", number, ""});
    for (const SpreadSheetLayout layout : {SpreadSheetLayout::File, SpreadSheetLayout::Table}) {
        SCOPED_TRACE(layout == SpreadSheetLayout::File ? "file" : "table");
        // Keeps the first held rows in the grid and serves the rest from a PageRows source. The
        // two workbooks, all rows held and one row held, must then match cell by cell.
        const auto write = [&](int held, const QString &name) {
            std::unique_ptr<SpreadGrid> grid = fixtureGrid(false);
            for (int r = 0; r < held; ++r)
                grid->AddRow(rows[size_t(r)]);
            grid->SetRowSource(std::make_unique<PageRows>(std::vector<QStringList>(rows.begin() + held, rows.end())), 2);
            SpreadWorkbookOptions options;
            options.layout = layout;
            const QString path = ws.file(name);
            QString error;
            EXPECT_TRUE(WriteSpreadWorkbook(*grid, path, options, &error)) << error.toStdString();
            return path;
        };
        const XlsxReadBack held(write(int(rows.size()), QStringLiteral("held.xlsx")));
        const XlsxReadBack read(write(1, QStringLiteral("read.xlsx")));
        ASSERT_TRUE(held.ok() && read.ok()) << held.error().toStdString() << read.error().toStdString();
        const XlsxReadSheet &a = held.sheet();
        const XlsxReadSheet &b = read.sheet();
        ASSERT_EQ(a.maxRow, b.maxRow);
        ASSERT_EQ(a.maxCol, b.maxCol);
        EXPECT_EQ(a.widths, b.widths);
        for (int r = 1; r <= a.maxRow; ++r)
            for (int c = 1; c <= a.maxCol; ++c) {
                const XlsxReadCell x = a.cell(r, c), y = b.cell(r, c);
                // Type, value, number format, border and font must agree. On a mismatch the
                // message names the cell and the first 40 characters of each value.
                EXPECT_TRUE(x.type == y.type && x.value == y.value && x.numberFormat == y.numberFormat
                            && x.border == y.border && x.font == y.font)
                    << "row " << r << " column " << c << ": " << x.value.toVariant().toString().left(40).toStdString()
                    << " / " << y.value.toVariant().toString().left(40).toStdString();
            }
        // The texts as a cell holds them (data row k is sheet row top + k).
        const int top = b.maxRow - int(rows.size());
        // rows[1] is data row 2, and its grid column 4 is sheet column 3: \x01 and \x1f are
        // dropped while the tab stays.
        EXPECT_EQ(b.cell(top + 2, 3).value.toString(), QStringLiteral("a\tbc"));
        EXPECT_EQ(b.cell(top + 3, 1).value.toString(), emoji + QStringLiteral(" 𝄞 한"));
        // 12000 characters of 가 are kept whole; they are over the byte limit but not the character
        // limit.
        EXPECT_EQ(b.cell(top + 3, 2).value.toString(), QString(12000, u'가'));
        // The 40000 x's are cut to kXlsxMaxCellText characters.
        EXPECT_EQ(b.cell(top + 3, 3).value.toString(), QString(kXlsxMaxCellText, u'x'));
        // 32766 z's followed by an emoji: the emoji's two halves would pass the limit, so the cut
        // comes before it and leaves the z's.
        EXPECT_EQ(b.cell(top + 5, 1).value.toString(), QString(32766, u'z'));
    }
}

struct FailureCase {
    const char *name;
    MsgAnswer way;
    bool statusBar;
    bool folderIsAFile;
    bool tempIsAFile;
    bool launcherWorks;
    const char *title;
    const char *textStart;
    MsgIcon icon;
    int launches;
};
void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

class ExcelExportFailure : public ExcelExportTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ExcelExportFailure, IsReportedNotPassedOffAsDone)
{
    const FailureCase &c = GetParam();
    boxes.answer(c.way);
    QString folder = outFolder();
    // A plain file where the folder should be makes the save fail.
    if (c.folderIsAFile) {
        folder = ws.file(QStringLiteral("plain"));
        ws.writeFile(QStringLiteral("plain"), "x");
    }
    // A plain file named Temp makes the copy fail.
    if (c.tempIsAFile)
        ws.writeFile(QStringLiteral("Temp"), "x");
    // A launcher that reports failure stands for a machine with no program for .xlsx files.
    launcher.result = c.launcherWorks;
    const auto grid = fixtureGrid();
    ExportSpreadToExcel(grid.get(), c.statusBar ? host.statusBar() : nullptr, kTitle, 0, folder);

    // Two boxes: the question, then the result box checked here.
    ASSERT_EQ(boxes.count(), 2u);
    const MsgBoxCall &box = boxes.last();
    EXPECT_EQ(box.title, QString::fromUtf8(c.title));
    EXPECT_TRUE(box.text.startsWith(QString::fromUtf8(c.textStart))) << box.text.toStdString();
    EXPECT_EQ(box.icon, c.icon);
    ASSERT_EQ(launcher.opened.size(), c.launches);
    if (c.launches > 0) {
        const QString where = QDir::toNativeSeparators(launcher.opened.first());
        if (c.way == MsgAnswer::Yes) {
            EXPECT_EQ(launcher.opened.first(), filePath());
        }
        // Written, not failed: the box names the file, which stays, and says
        // why it is not open; opened with no status bar to say so, it says where.
        EXPECT_EQ(box.text, QStringLiteral("엑셀파일을 저장하였습니다.\r\n\r\n") + where
                                + (c.launcherWorks ? QString()
                                                   : QStringLiteral("\r\n\r\n.xlsx 파일을 여는 프로그램이 없어 "
                                                                    "파일을 열지 못했습니다.")));
        EXPECT_TRUE(QFileInfo::exists(launcher.opened.first()));
    }
    // The status bar names a file saved, never one that failed or a copy.
    const bool named = c.statusBar && c.way == MsgAnswer::Yes && c.icon == MsgIcon::Information;
    const auto *saved = host.statusBar()->findChild<QLabel *>(kExportSavedPane);
    EXPECT_EQ(saved ? saved->text() : QString(),
              named ? QStringLiteral("엑셀파일을 저장하였습니다. ") + QDir::toNativeSeparators(filePath()) : QString());
    expectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Excel, ExcelExportFailure,
    testing::Values(FailureCase{"folderUnwritable", MsgAnswer::Yes, true, true, false, true, "DODAreru",
                                "엑셀파일을 저장하지 못했습니다.\r\n", MsgIcon::Critical, 0},
                    FailureCase{"tempUnwritable", MsgAnswer::No, false, false, true, true, "DODAreru",
                                "엑셀파일을 저장하지 못했습니다.\r\n", MsgIcon::Critical, 0},
                    FailureCase{"fileWithoutAStatusBar", MsgAnswer::Yes, false, false, false, true, "파일받기",
                                "엑셀파일을 저장하였습니다.\r\n\r\n", MsgIcon::Information, 1},
                    FailureCase{"noProgramForTheFile", MsgAnswer::Yes, true, false, false, false, "파일받기",
                                "엑셀파일을 저장하였습니다.\r\n\r\n", MsgIcon::Information, 1},
                    FailureCase{"noProgramForTheFileNorAStatusBar", MsgAnswer::Yes, false, false, false, false,
                                "파일받기", "엑셀파일을 저장하였습니다.\r\n\r\n", MsgIcon::Information, 1},
                    FailureCase{"noProgramForTheCopy", MsgAnswer::No, true, false, false, false, "파일받기",
                                "엑셀파일을 저장하였습니다.\r\n\r\n", MsgIcon::Information, 1}),
    [](const testing::TestParamInfo<FailureCase> &i) { return std::string(i.param.name); });

struct NameCase {
    const char *name;
    const char *folder;
    const char *title;
    const char *path;
};
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class ExcelFileName : public testing::TestWithParam<NameCase> {};

TEST_P(ExcelFileName, JoinsFolderTitleAndTime)
{
    EXPECT_EQ(SpreadExportFileName(QString::fromUtf8(GetParam().folder), QString::fromUtf8(GetParam().title), kAt),
              QString::fromUtf8(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(
    Excel, ExcelFileName,
    testing::Values(NameCase{"titleThenTime", "/d", "세금계산서", "/d/세금계산서20240131_093015.xlsx"},
                    NameCase{"folderWithSlash", "/d/", "A", "/d/A20240131_093015.xlsx"},
                    NameCase{"contractTab", "/d", "A000000001_세차내역", "/d/A000000001_세차내역20240131_093015.xlsx"},
                    NameCase{"separatorsInTitle", "/d", "a/../b\\c", "/d/a_.._b_c20240131_093015.xlsx"},
                    NameCase{"reservedCharacters", "/d", "a:*?\"<>|\tb", "/d/a________b20240131_093015.xlsx"},
                    NameCase{"noTitle", "/d", "", "/d/20240131_093015.xlsx"}),
    [](const testing::TestParamInfo<NameCase> &i) { return std::string(i.param.name); });

// The saved workbook's place in a pane narrower than it: the folder's middle
// gives way to "…", the message and the file name stay whole.
struct PlaceCase {
    const char *name;
    int narrower; // pixels fewer than the whole text takes; -1: no room at all
    const char *shown; // "" when only measured
};
void PrintTo(const PlaceCase &c, std::ostream *os) { *os << c.name; }

class SavedPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(SavedPlace, TheFolderGivesWayNeverTheFileName)
{
    const QString folder = QStringLiteral("/srv/share/accounts/monthly-customer-exports");
    const QString name = QStringLiteral("고객관리20261215_163159.xlsx");
    const QString path = folder + QLatin1Char('/') + name;
    const QString head = QStringLiteral("엑셀파일을 저장하였습니다. ");
    const QFontMetrics metrics(QApplication::font());
    const QString whole = head + QDir::toNativeSeparators(path);
    // The pane is narrower than the whole text by the case's pixel count; -1 gives zero width.
    const int width = GetParam().narrower < 0 ? 0 : metrics.horizontalAdvance(whole) - GetParam().narrower;
    const QString shown = SavedPlaceText(metrics, path, width);
    // An empty expected text means the case only checks the rules below.
    if (*GetParam().shown) {
        EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
    }
    // The message and the last separator plus the file name must always survive, whatever the
    // width.
    EXPECT_TRUE(shown.startsWith(head)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QDir::separator() + name)) << shown.toStdString();
    // Once shortened, the text must fit the width, hold "…", and keep the folder's first letters
    // ("/s") and last letters ("ts", from "exports").
    if (GetParam().narrower > 0) {
        EXPECT_LE(metrics.horizontalAdvance(shown), width) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("\u2026"))) << shown.toStdString();
        // Both ends of the folder stay: where it starts and its last letters.
        EXPECT_TRUE(shown.startsWith(head + QDir::toNativeSeparators(QStringLiteral("/s")))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("ts/") + name)) << shown.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Excel, SavedPlace,
    testing::Values(PlaceCase{"room", 0, "엑셀파일을 저장하였습니다. /srv/share/accounts/monthly-customer-exports/"
                                         "고객관리20261215_163159.xlsx"},
                    PlaceCase{"aLetterShort", 1, ""}, PlaceCase{"halfTheFolderShort", 120, ""},
                    PlaceCase{"noRoom", -1, "엑셀파일을 저장하였습니다. …/고객관리20261215_163159.xlsx"}),
    [](const testing::TestParamInfo<PlaceCase> &i) { return std::string(i.param.name); });
} // namespace
