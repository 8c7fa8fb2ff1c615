/*
 * Exercises the grid printing path with GoogleTest suites, most of them parameterised. A
 * SpreadGrid is either handed to the preview window (frmSpreadPrint) or laid out and painted
 * directly with LayoutSpreadPages and PaintSpreadPage, and the tests check page counts, columns
 * and rows per page, cell ink, page moves and zoom choices. The setup-dialog tests drive
 * dlgPrintSetup through its boxes and buttons and check what reaches PrintS.ini,
 * SpreadPrintSettingsOf and the recorded message boxes. Printing goes through SetPrintDialogRunner
 * into a PDF whose pages are counted, and PrintFixture isolates each test's files, boxes and
 * windows.
 */
#include "AppState.h"
#include "Ini.h"
#include "SpreadGrid.h"
#include "SpreadPreview.h"
#include "SpreadPrinter.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "dlgPrintSetup.h"
#include "frmSpreadPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts compared as UTF-8, so that a failure shows them readably.
std::string s8(const QString &s)
{
    return s.toStdString();
}

// Gives each instance the case's own name field, so results read like
// Margins/SpreadPrintPageCount.MarginsGiveThePagesOfTheDocument/DefaultsPortrait; every name must
// therefore be a valid identifier.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// Every page-count and row-range figure below divides usable height by this value, so it must
// match the row height makeGrid sets.
constexpr int kRowPx = 20;

// A customer list: three Hangul columns, every row filled, rows kRowPx high.
std::unique_ptr<SpreadGrid> makeGrid(int rows, int cols = 3)
{
    auto grid = std::make_unique<SpreadGrid>();
    grid->SetMaxCols(cols);
    // Columns past the third fall back to the value() default heading, since headings has only
    // three entries.
    const QStringList headings{u8("고객명"), u8("연락처"), u8("주소")};
    for (int c = 1; c <= cols; ++c)
        grid->SetColHeader(c, headings.value(c - 1, u8("비고")));
    grid->SetRedraw(false);
    for (int r = 1; r <= rows; ++r) {
        QStringList texts;
        for (int c = 1; c <= cols; ++c)
            texts << (c == 1 ? u8("홍길동%1").arg(r) : c == 2 ? u8("010-1234-5678") : u8("서울시 강남구"));
        grid->AddRow(texts);
    }
    grid->SetRedraw(true);
    // Set after the rows exist; the page-count test asserts row 0 really is kRowPx high before
    // relying on it.
    grid->verticalHeader()->setDefaultSectionSize(kRowPx);
    return grid;
}

// Counts page objects in a written PDF; returns -1 when the file cannot be opened, which never
// equals an expected count of pages.
int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The negative lookahead keeps the /Type /Pages tree node from being counted as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 maps each byte to one character, so binary stream bytes cannot break the decoding
    // and the regular expression sees the raw text.
    const QString text = QString::fromLatin1(f.readAll());
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

void flushDeletes()
{
    // Delivers pending deleteLater events so an unloaded window is really destroyed before the
    // test checks the registry or reopens it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmSpreadPrint *openPreview(SpreadGrid *grid, int nMonth = 0)
{
    // qobject_cast gives null if the registry yields nothing or another type; SetPreviewPrint is
    // then skipped and the caller's ASSERT_TRUE reports it.
    auto *preview = qobject_cast<frmSpreadPrint *>(WindowRegistry::instance().load(kSpreadPrintName));
    if (preview)
        preview->SetPreviewPrint(grid, nMonth);
    return preview;
}

dlgPrintSetup *openSetup()
{
    return qobject_cast<dlgPrintSetup *>(WindowRegistry::instance().load(kPrintSetupName));
}

QString storedValue(const QString &key, const TestWorkstation &ws)
{
    // Every stored setting, the SETUP keys included, is read from the Margin section of this
    // workstation's own PrintS.ini.
    return ReadIniValue(QStringLiteral("Margin"), key, ws.file(QStringLiteral("PrintS.ini")));
}

// A workstation with its own PrintS.ini, the boxes recorded, no window left over.
template <class Base>
class PrintFixture : public Base {
protected:
    // BusyFlag is shared application state; starting each test at 0 keeps one test's leftover flag
    // from changing the next.
    void SetUp() override { BusyFlag = 0; }
    void TearDown() override
    {
        // The runner is cleared first because its lambdas capture the finished test's locals by
        // reference; a later print must not call into them.
        SetPrintDialogRunner({});
        WindowRegistry::instance().unload(kPrintSetupName);
        WindowRegistry::instance().unload(kSpreadPrintName);
        flushDeletes();
        BusyFlag = 0;
    }
    void writeIni(const QByteArray &content) const { ws.writeFile(QStringLiteral("PrintS.ini"), content); }

    // Each test object gets its own workstation, so ws.file paths and the ini written there never
    // leak between tests.
    TestWorkstation ws;
    MsgBoxRecorder boxes;
};

// ------------------------------------------------ page count and PDF pages

struct PageCountCase {
    const char *name;
    // The test still feeds these four numbers into its expected page count, so they must equal the
    // defaults the code uses when the file is absent.
    bool withFile; // false: no PrintS.ini, the defaults 1.5, 1.5, 2.0, 1.5
    double left, right, top, bottom;
    int nMonth; // 0 portrait, 1 landscape
};
// Lets GoogleTest show the case's name instead of dumping the raw struct bytes when a parameter is
// reported.
void PrintTo(const PageCountCase &c, std::ostream *os) { *os << c.name; }

class SpreadPrintPageCount : public PrintFixture<testing::TestWithParam<PageCountCase>> {};

TEST_P(SpreadPrintPageCount, MarginsGiveThePagesOfTheDocument)
{
    const PageCountCase &c = GetParam();
    // Only cases with withFile write the Margin section; the others leave the workstation without
    // a PrintS.ini at all.
    if (c.withFile)
        writeIni(QStringLiteral("[Margin]\nLEFT=%1\nRIGHT=%2\nTOP=%3\nBOTTOM=%4\n")
                     .arg(c.left)
                     .arg(c.right)
                     .arg(c.top)
                     .arg(c.bottom)
                     .toUtf8());
    auto grid = makeGrid(200);
    ASSERT_EQ(grid->rowHeight(0), kRowPx);
    frmSpreadPrint *preview = openPreview(grid.get(), c.nMonth);
    ASSERT_TRUE(preview);

    // A4 at 96 dots to the inch; margins of cm * 567 twips, 15 twips a dot.
    const double paperHeight = (c.nMonth ? 210.0 : 297.0) / 25.4 * 96.0;
    // Twips to dots: the default top 2.0 plus bottom 1.5 cm gives 3.5 × 567 / 15 = 132.3 dots
    // against 1122.5 dots of portrait height.
    const double margins = (c.top + c.bottom) * 567.0 / 15.0;
    const double heading = grid->horizontalHeader()->sizeHint().height();
    // Only whole rows fit: with a heading of, say, 30 dots the default portrait page gives
    // floor((1122.5 − 132.3 − 30) / 20) = 48 rows.
    const int rowsPerPage = int(std::floor((paperHeight - margins - heading) / kRowPx));
    // Rounds up: 200 rows at 48 a page is (200 + 47) / 48 = 5 pages, the last one part full.
    const int expected = (200 + rowsPerPage - 1) / rowsPerPage;

    EXPECT_EQ(preview->fpSpreadPreview->pageCount(), expected);
    // The page line ends in a space; the comparison includes it.
    EXPECT_EQ(s8(preview->PLPageView->text()), s8(u8("미리보기 : %1 페이지 중 1 페이지 ").arg(expected)));

    const QString pdf = ws.file(QStringLiteral("grid.pdf"));
    // Stands in for the system print dialog: checks the page count the preview passes, sends the
    // output to a PDF file and returns true so printing goes ahead.
    SetPrintDialogRunner([&](QPrinter &printer, int pageCount, QWidget *) {
        EXPECT_EQ(pageCount, expected);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // Printing through the button must produce as many PDF pages as the preview counted, with no
    // message box on the way.
    preview->BtnPrint->click();
    EXPECT_EQ(pdfPageCount(pdf), expected);
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Margins, SpreadPrintPageCount,
    testing::Values(PageCountCase{"DefaultsPortrait", false, 1.5, 1.5, 2.0, 1.5, 0},
                    PageCountCase{"DefaultsLandscape", false, 1.5, 1.5, 2.0, 1.5, 1},
                    PageCountCase{"NarrowPortrait", true, 0.5, 0.5, 0.5, 0.5, 0},
                    PageCountCase{"NarrowLandscape", true, 0.5, 0.5, 0.5, 0.5, 1},
                    PageCountCase{"WidePortrait", true, 2.5, 2.5, 4.5, 5.0, 0},
                    PageCountCase{"WideLandscape", true, 2.5, 2.5, 4.5, 5.0, 1}),
    caseName<PageCountCase>);

// ------------------------------------------------------ columns on pages

struct ColumnCase {
    const char *name;
    // The count of widths also sets the grid's column count; widths are applied by 0-based index.
    std::vector<int> widths; // pixels
    // Hidden columns and the expected page columns are 1-based grid column numbers, as
    // SetColHidden and SpreadPage::cols use them.
    std::vector<int> hidden;
    // 1 is portrait and 2 landscape, the values SpreadPrintSettings::orientation takes in the
    // setup tests.
    int orientation;
    std::vector<std::vector<int>> pages; // columns of each page
};
void PrintTo(const ColumnCase &c, std::ostream *os) { *os << c.name; }

class SpreadPrintColumns : public testing::TestWithParam<ColumnCase> {};

TEST_P(SpreadPrintColumns, LaysOutTheShownColumns)
{
    const ColumnCase &c = GetParam();
    auto grid = makeGrid(5, int(c.widths.size()));
    // Hidden first: hiding refits the grid's own widths to its texts.
    for (int col : c.hidden)
        grid->SetColHidden(col, true);
    for (size_t i = 0; i < c.widths.size(); ++i)
        grid->setColumnWidth(int(i), c.widths[i]);
    // Default settings apart from orientation, so margins and row headers are whatever
    // SpreadPrintSettings starts with.
    SpreadPrintSettings s;
    s.orientation = c.orientation;

    std::vector<std::vector<int>> pages;
    for (const SpreadPage &page : LayoutSpreadPages(*grid, s).pages)
        pages.push_back(page.cols);
    EXPECT_EQ(pages, c.pages);
}

// A4 portrait with 1.5 cm side margins leaves about 680 dots, landscape 1009.
INSTANTIATE_TEST_SUITE_P(
    Columns, SpreadPrintColumns,
    testing::Values(ColumnCase{"HiddenLeftOut", {80, 80, 80, 80, 80}, {2, 4}, 1, {{1, 3, 5}}},
                    ColumnCase{"SplitAcrossPages", {300, 300, 300, 300, 300, 300}, {}, 1, {{1, 2}, {3, 4}, {5, 6}}},
                    ColumnCase{"LandscapeTakesMore", {300, 300, 300, 300, 300, 300}, {}, 2, {{1, 2, 3}, {4, 5, 6}}},
                    ColumnCase{"HiddenMakesRoom", {300, 300, 300, 300, 300, 300}, {3}, 1, {{1, 2}, {4, 5}, {6}}},
                    ColumnCase{"WiderThanThePageAlone", {100, 1000, 100}, {}, 1, {{1}, {2}, {3}}},
                    ColumnCase{"AllHidden", {80, 80}, {1, 2}, 1, {{}}}),
    caseName<ColumnCase>);

// ------------------------------------------------------ texts in cells

struct CellTextCase {
    const char *name;
    const char *heading;
    const char *text;
    int widthPx; // the column as the user narrowed it
    bool inHeading; // the heading is the text looked at
};
void PrintTo(const CellTextCase &c, std::ostream *os) { *os << c.name; }

class SpreadPrintCellText : public testing::TestWithParam<CellTextCase> {};

// The printed page is drawn on an image; a cut text leaves ink on the
// cell's edge, a whole one leaves the edge clear.
TEST_P(SpreadPrintCellText, TextIsNeverCut)
{
    const CellTextCase &c = GetParam();
    auto grid = std::make_unique<SpreadGrid>();
    // Unlike makeGrid, this grid gets the application's print style, so the fonts measured are the
    // ones really used.
    InitSpreadStyle(grid.get());
    grid->SetMaxCols(2);
    grid->SetColHeader(1, u8(c.heading));
    grid->SetColHeader(2, u8("비고"));
    grid->AddRow({u8(c.text), u8("-")});
    // The column is set narrower than its text, as a user might drag it; the check below reads the
    // column width back after layout and painting.
    grid->horizontalHeader()->resizeSection(0, c.widthPx);
    SpreadPrintSettings s;
    // Row headers, grid lines, border and shadows are off so the only dark pixels in the cell are
    // the text, and the printable area's left edge is column 1's left edge.
    s.rowHeaders = false;
    s.gridLines = false;
    s.border = false;
    s.shadows = false;
    const SpreadPageLayout layout = LayoutSpreadPages(*grid, s);
    ASSERT_EQ(layout.pages.size(), 1u);

    // One image pixel per layout unit, so layout coordinates can be used directly as pixel
    // positions.
    QImage page(layout.paper.toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        PaintSpreadPage(p, *grid, s, layout, 0);
    }
    // The heading cell is the band at the area's top; a data cell is the first row just below the
    // heading.
    const double top = c.inHeading ? layout.area.top() : layout.area.top() + layout.headingHeight;
    const double height = c.inHeading ? layout.headingHeight : grid->rowHeight(0);
    // toAlignedRect rounds outward to whole pixels so no part of the cell is missed.
    const QRect cell = QRectF(layout.area.left(), top, grid->columnWidth(0), height).toAlignedRect();
    auto inkIn = [&](int x) {
        // The cell's own top and bottom pixel rows are skipped, so a line along those edges does
        // not count as ink.
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
        return false;
    };
    int first = -1, last = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        if (inkIn(x)) {
            first = first < 0 ? x : first;
            last = x;
        }
    ASSERT_GE(first, 0) << "no text printed";
    // Ink must start at least two pixels inside each side; a text cut at the cell edge would reach
    // it.
    EXPECT_GT(first, cell.left() + 1);
    EXPECT_LT(last, cell.right() - 1);
    // The text must span over a third of the cell, e.g. more than 40 of 120 pixels, so shrinking
    // it to a speck does not pass.
    EXPECT_GT(last - first, cell.width() / 3) << "the text fills its cell";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpreadPrintCellText,
    testing::Values(CellTextCase{"ContractNumber", "계약번호", "W000000000012", 40, false},
                    CellTextCase{"Date", "계약일", "2026-12-14", 30, false},
                    CellTextCase{"LongName", "주소", "서울특별시 강남구 테헤란로", 50, false},
                    CellTextCase{"Heading", "계약시작일자", "1", 24, true}),
    caseName<CellTextCase>);

// ---------------------------------------------------------- print ranges

struct RangeCase {
    const char *name;
    void (*arrange)(SpreadGrid &grid, SpreadPrintSettings &s);
    // 1-based row numbers; every page of a case must also carry the same column list.
    std::vector<std::pair<int, int>> rows; // first and last row of each page
    std::vector<int> cols;
};
void PrintTo(const RangeCase &c, std::ostream *os) { *os << c.name; }

class SpreadPrintRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(SpreadPrintRanges, PrintsThePagesOfTheRange)
{
    const RangeCase &c = GetParam();
    auto grid = makeGrid(200);
    // No margins and no heading: 56 rows of 20 dots on 1122.5 dots of A4.
    SpreadPrintSettings s;
    // Margins are in twips; top and bottom set to zero, with no column heading, leave the whole
    // paper height for rows.
    s.marginTop = s.marginBottom = 0;
    s.colHeaders = false;
    // Each case changes the grid, the settings or both before the layout is taken.
    c.arrange(*grid, s);

    std::vector<std::pair<int, int>> rows;
    for (const SpreadPage &page : LayoutSpreadPages(*grid, s).pages) {
        rows.emplace_back(page.firstRow, page.lastRow);
        EXPECT_EQ(page.cols, c.cols);
    }
    EXPECT_EQ(rows, c.rows);
}

void clearTail(SpreadGrid &grid)
{
    // Empties rows 181 to 200 while keeping them in the grid; SetText takes the column first, then
    // the row.
    for (int r = 181; r <= 200; ++r)
        for (int col = 1; col <= 3; ++col)
            grid.SetText(col, r, QString());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SpreadPrintRanges,
    testing::Values(
        RangeCase{"WholeDocument", [](SpreadGrid &, SpreadPrintSettings &) {},
                  {{1, 56}, {57, 112}, {113, 168}, {169, 200}}, {1, 2, 3}},
        RangeCase{"PageRange",
                  [](SpreadGrid &, SpreadPrintSettings &s) {
                      s.range = SpreadPrintRange::Pages;
                      s.pageFrom = 2;
                      s.pageTo = 3;
                  },
                  {{57, 112}, {113, 168}}, {1, 2, 3}},
        RangeCase{"PageRangePastTheEnd",
                  [](SpreadGrid &, SpreadPrintSettings &s) {
                      s.range = SpreadPrintRange::Pages;
                      s.pageFrom = 3;
                      s.pageTo = 99;
                  },
                  {{113, 168}, {169, 200}}, {1, 2, 3}},
        RangeCase{"PageRangeBeyondTheDocument",
                  [](SpreadGrid &, SpreadPrintSettings &s) {
                      s.range = SpreadPrintRange::Pages;
                      s.pageFrom = 9;
                      s.pageTo = 12;
                  },
                  {{169, 200}}, {1, 2, 3}},
        RangeCase{"PageRangeReversed",
                  [](SpreadGrid &, SpreadPrintSettings &s) {
                      s.range = SpreadPrintRange::Pages;
                      s.pageFrom = 3;
                      s.pageTo = 2;
                  },
                  {{113, 168}}, {1, 2, 3}},
        RangeCase{"CurrentPageOfTheActiveRow",
                  [](SpreadGrid &grid, SpreadPrintSettings &s) {
                      grid.SetActiveRow(120);
                      s.range = SpreadPrintRange::CurrentPage;
                  },
                  {{113, 168}}, {1, 2, 3}},
        RangeCase{"CurrentPageWithoutActiveRow",
                  [](SpreadGrid &grid, SpreadPrintSettings &s) {
                      grid.SetActiveRow(0);
                      s.range = SpreadPrintRange::CurrentPage;
                  },
                  {{1, 56}}, {1, 2, 3}},
        RangeCase{"CellBlock",
                  [](SpreadGrid &, SpreadPrintSettings &s) {
                      s.range = SpreadPrintRange::Block;
                      s.blockCol1 = 3;
                      s.blockRow1 = 60;
                      s.blockCol2 = 2;
                      s.blockRow2 = 50;
                  },
                  {{50, 60}}, {2, 3}},
        RangeCase{"CellBlockFromTheSelection",
                  [](SpreadGrid &grid, SpreadPrintSettings &s) {
                      grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
                      grid.selectionModel()->select(
                          QItemSelection(grid.model()->index(59, 0), grid.model()->index(129, 1)),
                          QItemSelectionModel::ClearAndSelect);
                      // TakeSelectedBlock copies the selection's corners into s; the range must
                      // still be set to Block for them to be used.
                      TakeSelectedBlock(&grid, s);
                      s.range = SpreadPrintRange::Block;
                  },
                  {{60, 115}, {116, 130}}, {1, 2}},
        RangeCase{"DataOnlyLeavesOutTheEmptyTail",
                  [](SpreadGrid &grid, SpreadPrintSettings &) { clearTail(grid); },
                  {{1, 56}, {57, 112}, {113, 168}, {169, 180}}, {1, 2, 3}},
        RangeCase{"WholeGridPrintsTheEmptyTail",
                  [](SpreadGrid &grid, SpreadPrintSettings &s) {
                      clearTail(grid);
                      s.dataOnly = false;
                  },
                  {{1, 56}, {57, 112}, {113, 168}, {169, 200}}, {1, 2, 3}},
        RangeCase{"MarginsBeyondThePaperStillPrintARowAPage",
                  [](SpreadGrid &grid, SpreadPrintSettings &s) {
                      grid.SetMaxRows(3);
                      // Margins of 99.9 cm each far exceed the paper, yet layout still places one
                      // row per page rather than none.
                      s.marginTop = s.marginBottom = 99.9 * kTwipsPerCm;
                  },
                  {{1, 1}, {2, 2}, {3, 3}}, {1, 2, 3}}),
    caseName<RangeCase>);

// ------------------------------------------------------------ page moves

enum Move { Next = frmSpreadPrint::PageMove::Next, Previous = frmSpreadPrint::PageMove::Previous };

struct MoveCase {
    const char *name;
    int pages;
    // Index into mnuPopupItem triggered before the moves; -1 keeps the starting view.
    int zoom; // mnuPopupItem index, -1 none
    std::vector<Move> moves;
    const char *text;
    bool nextEnabled;
    bool previousEnabled;
};
void PrintTo(const MoveCase &c, std::ostream *os) { *os << c.name; }

class SpreadPrintMoves : public PrintFixture<testing::TestWithParam<MoveCase>> {};

TEST_P(SpreadPrintMoves, PageLineAndButtons)
{
    const MoveCase &c = GetParam();
    // No heading, no top and bottom margin: 56 rows a page.
    writeIni("[Margin]\nLEFT=1.5\nRIGHT=1.5\nTOP=0\nBOTTOM=0\nSETUP1=0\n");
    // One row past full pages: 5 pages need 4 × 56 + 1 = 225 rows, so the last page holds a single
    // row.
    auto grid = makeGrid(56 * (c.pages - 1) + 1);
    frmSpreadPrint *preview = openPreview(grid.get());
    ASSERT_TRUE(preview);
    ASSERT_EQ(preview->fpSpreadPreview->pageCount(), c.pages);
    if (c.zoom >= 0)
        preview->mnuPopupItem[size_t(c.zoom)]->trigger();
    for (Move m : c.moves)
        preview->BtnMovePage[m]->click();
    EXPECT_EQ(s8(preview->PLPageView->text()), c.text);
    EXPECT_EQ(preview->BtnMovePage[Next]->isEnabled(), c.nextEnabled);
    EXPECT_EQ(preview->BtnMovePage[Previous]->isEnabled(), c.previousEnabled);
}

using Zoom = frmSpreadPrint::Zoom;

INSTANTIATE_TEST_SUITE_P(
    Moves, SpreadPrintMoves,
    testing::Values(
        MoveCase{"Start", 5, -1, {}, "미리보기 : 5 페이지 중 1 페이지 ", true, true},
        MoveCase{"OnePageNext", 1, -1, {Next}, "미리보기 : 1 페이지 중 1 페이지 ", false, true},
        MoveCase{"OnePagePrevious", 1, -1, {Previous}, "미리보기 : 1 페이지 중 1 페이지 ", true, false},
        MoveCase{"NextTwice", 5, -1, {Next, Next}, "미리보기 : 5 페이지 중 3 페이지 ", true, true},
        MoveCase{"ToTheLastPage", 3, -1, {Next, Next}, "미리보기 : 3 페이지 중 3 페이지 ", false, true},
        MoveCase{"BackToTheFirst", 3, -1, {Next, Next, Previous, Previous}, "미리보기 : 3 페이지 중 1 페이지 ",
                 true, false},
        MoveCase{"FourOnScreenJumpsFour", 5, Zoom::FourPages, {Next}, "미리보기 : 5 페이지 중 5 페이지 ", false, true},
        MoveCase{"SixOnScreenHeldInTheDocument", 5, Zoom::SixPages, {Next}, "미리보기 : 5 페이지 중 5 페이지 ", false, true},
        MoveCase{"SixOnScreenBackHeldAtOne", 5, Zoom::SixPages, {Next, Previous}, "미리보기 : 5 페이지 중 1 페이지 ", true,
                 false}),
    caseName<MoveCase>);

// ---------------------------------------------------------------- zooms

struct ZoomCase {
    const char *name;
    int index;
    const char *caption;
    SpreadPreview::ViewKind kind;
    int percent; // kind Percentage
    int across;  // kind MultiplePages
    int down;
};
void PrintTo(const ZoomCase &c, std::ostream *os) { *os << c.name; }

class SpreadPrintZoom : public PrintFixture<testing::TestWithParam<ZoomCase>> {};

TEST_P(SpreadPrintZoom, ChoiceSetsTheView)
{
    const ZoomCase &c = GetParam();
    auto grid = makeGrid(10);
    frmSpreadPrint *preview = openPreview(grid.get());
    ASSERT_TRUE(preview);
    // Menu items are looked up by Zoom index; the caption check ties each index to its text.
    QAction *item = preview->mnuPopupItem[size_t(c.index)];
    ASSERT_TRUE(item);
    EXPECT_EQ(s8(item->text()), c.caption);
    item->trigger();
    const SpreadPreview &view = *preview->fpSpreadPreview;
    EXPECT_EQ(view.viewKind(), c.kind);
    // The percentage is only meaningful for Percentage views, and across and down only for
    // MultiplePages.
    if (c.kind == SpreadPreview::Percentage) {
        EXPECT_EQ(view.zoomPercent(), c.percent);
    }
    const bool several = c.kind == SpreadPreview::MultiplePages;
    if (several) {
        EXPECT_EQ(view.pagesAcross(), c.across);
        EXPECT_EQ(view.pagesDown(), c.down);
    }
    // The pages shown are across times down for multiple-page views, e.g. 2 × 2 = 4 for FourPages,
    // and one page otherwise.
    EXPECT_EQ(view.pagesShown(), several ? c.across * c.down : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, SpreadPrintZoom,
    testing::Values(ZoomCase{"Percent200", Zoom::Percent200, "200%", SpreadPreview::Percentage, 200, 0, 0},
                    ZoomCase{"Percent150", Zoom::Percent150, "150%", SpreadPreview::Percentage, 150, 0, 0},
                    ZoomCase{"Percent100", Zoom::Percent100, "100%", SpreadPreview::Percentage, 100, 0, 0},
                    ZoomCase{"Percent75", Zoom::Percent75, "75%", SpreadPreview::Percentage, 75, 0, 0},
                    ZoomCase{"Percent50", Zoom::Percent50, "50%", SpreadPreview::Percentage, 50, 0, 0},
                    ZoomCase{"Percent25", Zoom::Percent25, "25%", SpreadPreview::Percentage, 25, 0, 0},
                    ZoomCase{"Percent10", Zoom::Percent10, "10%", SpreadPreview::Percentage, 10, 0, 0},
                    ZoomCase{"PageWidth", Zoom::PageWidth, "폭 맞춤", SpreadPreview::PageWidth, 0, 0, 0},
                    ZoomCase{"PageHeight", Zoom::PageHeight, "쪽 맞춤", SpreadPreview::PageHeight, 0, 0, 0},
                    ZoomCase{"WholePage", Zoom::WholePage, "전체 보기", SpreadPreview::WholePage, 0, 0, 0},
                    ZoomCase{"TwoPages", Zoom::TwoPages, "두쪽 보기", SpreadPreview::MultiplePages, 0, 2, 1},
                    ZoomCase{"ThreePages", Zoom::ThreePages, "세쪽 보기", SpreadPreview::MultiplePages, 0, 3, 1},
                    ZoomCase{"FourPages", Zoom::FourPages, "네쪽 보기", SpreadPreview::MultiplePages, 0, 2, 2},
                    ZoomCase{"SixPages", Zoom::SixPages, "여섯쪽 보기", SpreadPreview::MultiplePages, 0, 3, 2}),
    caseName<ZoomCase>);

// ------------------------------------------------------ the setup dialog

class SpreadPrintSetup : public PrintFixture<testing::Test> {};

TEST_F(SpreadPrintSetup, WithoutTheFileDefaultsAndNoBox)
{
    auto grid = makeGrid(10);
    openPreview(grid.get());
    const SpreadPrintSettings s = SpreadPrintSettingsOf(grid.get());
    // Settings hold margins in twips, 567 per cm: the 1.5 cm default is 850.5.
    EXPECT_DOUBLE_EQ(s.marginLeft, 1.5 * 567);
    EXPECT_DOUBLE_EQ(s.marginRight, 1.5 * 567);
    EXPECT_DOUBLE_EQ(s.marginTop, 2.0 * 567);
    EXPECT_DOUBLE_EQ(s.marginBottom, 1.5 * 567);
    EXPECT_TRUE(s.colHeaders && s.rowHeaders && s.border && s.dataOnly && s.colour && s.shadows);

    dlgPrintSetup *dlg = openSetup();
    ASSERT_TRUE(dlg);
    const std::vector<std::string> shown{s8(dlg->Text1[PrintMargin::Left]->text()), s8(dlg->Text1[PrintMargin::Right]->text()),
                                         s8(dlg->Text1[PrintMargin::Top]->text()), s8(dlg->Text1[PrintMargin::Bottom]->text())};
    // The dialog shows the defaults with one decimal, so 2 appears as 2.0.
    EXPECT_EQ(shown, (std::vector<std::string>{"1.5", "1.5", "2.0", "1.5"}));
    for (int i : kOptionChecks)
        EXPECT_TRUE(dlg->Check1[size_t(i)]->isChecked()) << i;
    // Opening the preview and the dialog reads defaults only; no file is created until a save.
    EXPECT_FALSE(QFile::exists(ws.file(QStringLiteral("PrintS.ini"))));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SpreadPrintSetup, SavedValuesReachTheFileTheGridAndTheNextOpening)
{
    auto grid = makeGrid(200);
    frmSpreadPrint *preview = openPreview(grid.get());
    dlgPrintSetup *dlg = openSetup();
    ASSERT_TRUE(preview && dlg);
    const std::pair<int, const char *> margins[] = {
        {PrintMargin::Left, "2.5"}, {PrintMargin::Right, "1"}, {PrintMargin::Top, ".5"}, {PrintMargin::Bottom, "3.0"}};
    for (const auto &[box, text] : margins)
        dlg->Text1[size_t(box)]->setText(QString::fromLatin1(text));
    dlg->Check1[PrintCheck::DataOnly]->setChecked(false);
    dlg->Check1[PrintCheck::Shadows]->setChecked(false);
    dlg->porientation[dlgPrintSetup::Orientation::Landscape]->setChecked(true);
    dlg->Option1[dlgPrintSetup::Range::Pages]->click();
    dlg->TxtRange[dlgPrintSetup::PageBox::From]->setText(QStringLiteral("2"));
    dlg->TxtRange[dlgPrintSetup::PageBox::To]->setText(QStringLiteral("3"));
    // The dialog's print button saves and applies the choices; the deferred delete that follows
    // completes its unload.
    dlg->BtnPrint->click();
    flushDeletes();

    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_FALSE(WindowRegistry::instance().find(kPrintSetupName)) << "the save unloads the dialog";
    std::vector<std::string> stored;
    for (const char *key : {"LEFT", "RIGHT", "TOP", "BOTTOM", "SETUP1", "SETUP2", "SETUP3", "SETUP4", "SETUP5", "SETUP6"})
        stored.push_back(s8(storedValue(QString::fromLatin1(key), ws)));
    // The two cleared boxes show as 0 at SETUP4 and SETUP6; all other options stay 1.
    EXPECT_EQ(stored, (std::vector<std::string>{"2.5", "1", ".5", "3.0", "1", "1", "1", "0", "1", "0"}));

    SpreadPrintSettings s = SpreadPrintSettingsOf(grid.get());
    EXPECT_DOUBLE_EQ(s.marginLeft, 2.5 * 567);
    EXPECT_DOUBLE_EQ(s.marginTop, 0.5 * 567);
    EXPECT_EQ(s.orientation, 2);
    EXPECT_FALSE(s.dataOnly);
    EXPECT_FALSE(s.shadows);
    EXPECT_EQ(s.range, SpreadPrintRange::Pages);
    EXPECT_EQ(std::pair(s.pageFrom, s.pageTo), std::pair(2, 3));
    // The preview counts only the chosen pages 2 and 3, not the whole document.
    EXPECT_EQ(preview->fpSpreadPreview->pageCount(), 2);

    // Only the chosen pages print.
    const QString pdf = ws.file(QStringLiteral("range.pdf"));
    SetPrintDialogRunner([&](QPrinter &printer, int, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    preview->BtnPrint->click();
    EXPECT_EQ(pdfPageCount(pdf), 2);

    dlg = openSetup();
    ASSERT_TRUE(dlg);
    EXPECT_EQ(s8(dlg->Text1[PrintMargin::Left]->text()), "2.5");
    EXPECT_EQ(s8(dlg->Text1[PrintMargin::Top]->text()), ".5");
    EXPECT_FALSE(dlg->Check1[PrintCheck::DataOnly]->isChecked());
    EXPECT_TRUE(dlg->Check1[PrintCheck::Colour]->isChecked());
    // Reopening reads margins and options back from the file, but orientation comes back as
    // portrait.
    EXPECT_TRUE(dlg->porientation[dlgPrintSetup::Orientation::Portrait]->isChecked()) << "orientation is not stored";

    // The next preview of the grid starts portrait and keeps the range.
    preview->SetPreviewPrint(grid.get(), 0);
    s = SpreadPrintSettingsOf(grid.get());
    EXPECT_EQ(s.orientation, 1);
    EXPECT_EQ(s.range, SpreadPrintRange::Pages);
}

struct MarginCase {
    const char *name;
    int box;
    const char *text;
    // The message box text expected for a refused value.
    const char *message; // nullptr: accepted and stored
};
void PrintTo(const MarginCase &c, std::ostream *os) { *os << c.name; }

class SpreadPrintMargins : public PrintFixture<testing::TestWithParam<MarginCase>> {};

TEST_P(SpreadPrintMargins, RefusedWithTheBoxOrStored)
{
    const MarginCase &c = GetParam();
    auto grid = makeGrid(10);
    openPreview(grid.get());
    dlgPrintSetup *dlg = openSetup();
    ASSERT_TRUE(dlg);
    // Only one box changes; the others keep the defaults 1.5, 1.5, 2.0 and 1.5 that the sum checks
    // are made against.
    dlg->Text1[size_t(c.box)]->setText(u8(c.text));
    dlg->BtnPrint->click();
    flushDeletes();

    if (!c.message) {
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(s8(storedValue(kMarginKeys[size_t(c.box)], ws)), c.text);
        return;
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(s8(boxes.last().text), c.message);
    EXPECT_EQ(s8(boxes.last().title), "여백설정");
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
    // A refused value writes no file, leaves the dialog loaded and the grid's left margin at its
    // 1.5 cm default.
    EXPECT_FALSE(QFile::exists(ws.file(QStringLiteral("PrintS.ini")))) << "nothing is written";
    EXPECT_TRUE(WindowRegistry::instance().find(kPrintSetupName)) << "the dialog stays";
    EXPECT_DOUBLE_EQ(SpreadPrintSettingsOf(grid.get()).marginLeft, 1.5 * 567);
}

constexpr const char *kBlank = "여백에 공란이 있습니다. 여백을 전부 채워주십시오.";
constexpr const char *kNotNumber = "여백은 0 이상의 숫자로 입력하여 주십시오.";
constexpr const char *kTooWide =
    "여백이 너무 큽니다. 왼쪽과 오른쪽, 위쪽과 아래쪽 여백의 합은 각각 15cm 이하로 입력하여 주십시오.";

INSTANTIATE_TEST_SUITE_P(
    Margins, SpreadPrintMargins,
    testing::Values(MarginCase{"EmptyLeft", PrintMargin::Left, "", kBlank},
                    MarginCase{"BlanksBottom", PrintMargin::Bottom, "   ", kBlank},
                    MarginCase{"Letters", PrintMargin::Right, "ab", kNotNumber},
                    MarginCase{"Negative", PrintMargin::Top, "-1", kNotNumber},
                    MarginCase{"LoneMinus", PrintMargin::Left, "-", kNotNumber},
                    MarginCase{"Fraction", PrintMargin::Bottom, "1/2", kNotNumber},
                    MarginCase{"TwoPoints", PrintMargin::Right, "1.2.", kNotNumber},
                    MarginCase{"Zero", PrintMargin::Left, "0", nullptr},
                    MarginCase{"LeadingPoint", PrintMargin::Top, ".5", nullptr},
                    MarginCase{"Whole", PrintMargin::Bottom, "10", nullptr},
                    MarginCase{"TrailingPoint", PrintMargin::Right, "2.", nullptr},
                    MarginCase{"Huge", PrintMargin::Left, "99999999", kTooWide},
                    MarginCase{"PairLeavesNoRoom", PrintMargin::Right, "14", kTooWide},
                    MarginCase{"PairJustFits", PrintMargin::Top, "13.5", nullptr}),
    caseName<MarginCase>);

TEST_F(SpreadPrintSetup, UnusableStoredValuesTakeTheirDefaults)
{
    // Margins a hand-edited file makes so wide that no room is left count as unusable.
    writeIni("[Margin]\nLEFT=99999999\nRIGHT=1\nTOP=3\nBOTTOM=4\n");
    auto wide = makeGrid(10);
    openPreview(wide.get());
    const SpreadPrintSettings w = SpreadPrintSettingsOf(wide.get());
    EXPECT_DOUBLE_EQ(w.marginLeft + w.marginRight + w.marginTop + w.marginBottom, (1.5 + 1.5 + 2.0 + 1.5) * 567);

    // Each unusable value falls back to its own default while usable ones stand: BOTTOM=1.0 is
    // kept, SETUP2=0 turns row headers off, while SETUP1=x and SETUP3=2 leave their options on.
    writeIni("[Margin]\nLEFT=abc\nRIGHT=\nTOP=-3\nBOTTOM=1.0\nSETUP1=x\nSETUP2=0\nSETUP3=2\n");
    auto grid = makeGrid(10);
    openPreview(grid.get());
    const SpreadPrintSettings s = SpreadPrintSettingsOf(grid.get());
    EXPECT_DOUBLE_EQ(s.marginLeft, 1.5 * 567);
    EXPECT_DOUBLE_EQ(s.marginRight, 1.5 * 567);
    EXPECT_DOUBLE_EQ(s.marginTop, 2.0 * 567);
    EXPECT_DOUBLE_EQ(s.marginBottom, 1.0 * 567);
    EXPECT_TRUE(s.colHeaders);
    EXPECT_FALSE(s.rowHeaders);
    EXPECT_TRUE(s.border);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SpreadPrintSetup, CancelKeepsTheValuesEscapeReloads)
{
    writeIni("[Margin]\nLEFT=1.0\nRIGHT=1.0\nTOP=1.0\nBOTTOM=1.0\n");
    dlgPrintSetup *dlg = openSetup();
    ASSERT_TRUE(dlg);
    dlg->Text1[PrintMargin::Left]->setText(QStringLiteral("3"));
    // Cancel hides the dialog without unloading it, so reopening returns the same object with the
    // unsaved typing still in place.
    dlg->BtnExit->click();
    flushDeletes();
    ASSERT_EQ(openSetup(), dlg) << "cancel leaves the dialog loaded";
    EXPECT_EQ(s8(dlg->Text1[PrintMargin::Left]->text()), "3");

    // Escape unloads the dialog; a fresh one reads the file again and the file still holds its
    // 1.0.
    QTest::keyClick(dlg, Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(WindowRegistry::instance().find(kPrintSetupName));
    dlg = openSetup();
    ASSERT_TRUE(dlg);
    EXPECT_EQ(s8(dlg->Text1[PrintMargin::Left]->text()), "1.0");
    EXPECT_EQ(s8(storedValue(QStringLiteral("LEFT"), ws)), "1.0");
}

TEST_F(SpreadPrintSetup, OnlyThePageRangeOptionEnablesThePageBoxes)
{
    dlgPrintSetup *dlg = openSetup();
    ASSERT_TRUE(dlg);
    using Range = dlgPrintSetup::Range;
    // The sequence goes back and forth between Pages and the other options, so the boxes are
    // checked being both enabled and disabled again.
    for (int option : {Range::Pages, Range::All, Range::Pages, Range::Block, Range::Pages, Range::CurrentPage}) {
        dlg->Option1[size_t(option)]->click();
        EXPECT_EQ(dlg->TxtRange[dlgPrintSetup::PageBox::From]->isEnabled(), option == Range::Pages) << option;
        EXPECT_EQ(dlg->TxtRange[dlgPrintSetup::PageBox::To]->isEnabled(), option == Range::Pages) << option;
    }
}

TEST_F(SpreadPrintSetup, UnwritableFileIsReportedAndTheChoicesStillApply)
{
    // A directory under the ini's name makes the file impossible to write while the rest of the
    // save still runs.
    ASSERT_TRUE(QDir(ws.path()).mkdir(QStringLiteral("PrintS.ini")));
    auto grid = makeGrid(10);
    openPreview(grid.get());
    dlgPrintSetup *dlg = openSetup();
    ASSERT_TRUE(dlg);
    dlg->Text1[PrintMargin::Left]->setText(QStringLiteral("3"));
    dlg->BtnPrint->click();
    flushDeletes();

    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(u8("☞ : PrintS.ini"))) << s8(boxes.last().text);
    EXPECT_EQ(s8(boxes.last().title), "DODAreru - 오류!!!");
    // The new 3 cm margin, 1701 twips, reaches the grid even though it could not be stored, and
    // BusyFlag ends at 0 on this error path.
    EXPECT_DOUBLE_EQ(SpreadPrintSettingsOf(grid.get()).marginLeft, 3 * 567);
    EXPECT_EQ(BusyFlag, 0);
}

// The dialog's boxes in the order Enter walks them, then the save button.
struct KeyTarget {
    // Indexes into the dialog's targets array, in the order Enter moves focus.
    enum : int { Left = 0, Right = 1, Top = 2, Bottom = 3, PageFrom = 4, PageTo = 5, Save = 6 };
};

// Keys typed into a box of the dialog, then Enter when asked.
struct KeyCase {
    const char *name;
    int box; // KeyTarget
    const char *keys;
    bool enter;
    const char *text;
    int focus; // KeyTarget
};
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class SpreadPrintKeys : public PrintFixture<testing::TestWithParam<KeyCase>> {};

TEST_P(SpreadPrintKeys, FilterAndEnter)
{
    const KeyCase &c = GetParam();
    writeIni("[Margin]\nLEFT=1.0\nRIGHT=1.1\nTOP=1.2\nBOTTOM=1.3\n");
    dlgPrintSetup *dlg = openSetup();
    ASSERT_TRUE(dlg);
    // The Pages option enables the page boxes so they can take focus and keys.
    dlg->Option1[dlgPrintSetup::Range::Pages]->click();
    const std::array<QWidget *, 7> targets{ // KeyTarget
        dlg->Text1[PrintMargin::Left],  dlg->Text1[PrintMargin::Right],
        dlg->Text1[PrintMargin::Top],   dlg->Text1[PrintMargin::Bottom],
        dlg->TxtRange[dlgPrintSetup::PageBox::From], dlg->TxtRange[dlgPrintSetup::PageBox::To],
        dlg->BtnPrint};
    auto *box = static_cast<QLineEdit *>(targets[size_t(c.box)]);
    // The dialog must be shown and active for focus changes and QApplication::focusWidget to
    // reflect keyboard input.
    dlg->show();
    QApplication::setActiveWindow(dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    box->setFocus();
    // Cleared first so the resulting text shows only what the key filter let through.
    box->clear();
    QTest::keyClicks(box, u8(c.keys));
    if (c.enter)
        QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(s8(box->text()), c.text);
    EXPECT_EQ(QApplication::focusWidget(), targets[size_t(c.focus)]);
    if (c.enter && c.focus != KeyTarget::Save) {
        auto *next = static_cast<QLineEdit *>(targets[size_t(c.focus)]);
        // After Enter the box that receives focus has its whole text selected, ready to be typed
        // over.
        EXPECT_EQ(s8(next->selectedText()), s8(next->text())) << "the next box is selected whole";
    }
    // Enter on the bottom margin only moves focus to the save button; it never presses it.
    EXPECT_TRUE(dlg->isVisible()) << "Enter never saves";
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpreadPrintKeys,
    testing::Values(KeyCase{"LettersSwallowed", KeyTarget::Left, "1a.b5", false, "1.5", KeyTarget::Left},
                    KeyCase{"SeparatorsPass", KeyTarget::Right, "1/-", false, "1/-", KeyTarget::Right},
                    KeyCase{"FourCharactersAtMost", KeyTarget::Top, "12345", false, "1234", KeyTarget::Top},
                    KeyCase{"LeftToRight", KeyTarget::Left, "2", true, "2", KeyTarget::Right},
                    KeyCase{"RightToTop", KeyTarget::Right, "2", true, "2", KeyTarget::Top},
                    KeyCase{"TopToBottom", KeyTarget::Top, "2", true, "2", KeyTarget::Bottom},
                    KeyCase{"BottomToTheSaveButton", KeyTarget::Bottom, "2", true, "2", KeyTarget::Save},
                    KeyCase{"PageFromToPageTo", KeyTarget::PageFrom, "3", true, "3", KeyTarget::PageTo},
                    KeyCase{"PageBoxLetterBecomesOne", KeyTarget::PageTo, "x", false, "1", KeyTarget::PageTo}),
    caseName<KeyCase>);

} // namespace
