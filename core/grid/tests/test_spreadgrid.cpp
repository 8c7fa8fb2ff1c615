/*
 * Sets out how SpreadGrid, its SpreadModel and the free Spread* routines behave. This covers the
 * standard look, colour numbers with red in the low byte, one-based cells where -1 means every row
 * or column and row 0 the heading, and number formatting. It also covers out-of-range failures,
 * sorting, the active row, deferred drawing with SetRedraw, column width fitting and sparse rows.
 * Most tests build a grid with makeGrid and hold a MsgBoxRecorder, so any message box is counted;
 * the count must be zero unless a failure is under test. Tests that click or read pixels first
 * call showGrid so cells have geometry.
 */
#include "Db.h"
#include "SpreadGrid.h"
#include "SpreadModel.h"
#include "TestSupport.h"

#include <QBrush>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

template <class Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    // Names each parameterised instance after its case, for example SpreadGridBlock/OneCell. Gtest
    // needs these names to be unique within a suite and usable as identifiers.
    return info.param.name;
}

// A grid with the standard look, `cols` columns and the given rows.
std::unique_ptr<SpreadGrid> makeGrid(int cols, const std::vector<QStringList> &rows = {})
{
    auto grid = std::make_unique<SpreadGrid>();
    // The style comes first: InitSpreadStyle empties the grid and resets column types and
    // headings, so columns and rows set before it would be lost.
    InitSpreadStyle(grid.get());
    grid->SetMaxCols(cols);
    for (const QStringList &r : rows)
        grid->AddRow(r);
    return grid;
}

// On the offscreen screen, so that cells have places to click.
void showGrid(SpreadGrid *grid)
{
    // A fixed size wide enough that the clicked and grabbed cells lie inside the viewport.
    grid->resize(640, 320);
    grid->show();
    // An ASSERT inside a void helper only leaves the helper, so a caller still runs after an
    // unexposed window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
}

QPoint cellCentre(SpreadGrid *grid, int col, int row)
{
    // The model counts from 0 and the grid from 1. For example, cell column 2, row 3 is model
    // index(2, 1).
    return grid->visualRect(grid->spreadModel()->index(row - 1, col - 1)).center();
}

int pointsToPixels(const SpreadGrid *grid, double points)
{
    // Points are 1/72 inch. At 96 dpi, 15 points gives 15 * 96 / 72 = 20 pixels.
    return qRound(points * grid->logicalDpiY() / 72.0);
}

// Everything a failed routine must leave as it was.
QStringList snapshot(SpreadGrid *grid)
{
    // Covers every column's heading, type and hidden flag, and every cell's text, tag, colours,
    // type and alignment. Two snapshots are equal only if a call changed none of these.
    QStringList s;
    for (int c = 1; c <= grid->MaxCols(); ++c) {
        s << grid->ColHeader(c) << QString::number(int(grid->ColType(c))) << QString::number(grid->ColHidden(c));
        for (int r = 1; r <= grid->MaxRows(); ++r)
            s << grid->Text(c, r) << grid->CellTag(c, r) << grid->CellBackColor(c, r).name()
              << grid->CellForeColor(c, r).name() << QString::number(int(grid->CellType(c, r)))
              << QString::number(int(grid->CellAlign(c, r)));
    }
    return s;
}

// ---------------------------------------------------------------- standard look

TEST(SpreadGridStyle, InitSetsTheStandardLookAndEmptiesTheGrid)
{
    MsgBoxRecorder boxes;
    SpreadGrid grid;
    grid.SetMaxCols(3);
    grid.SetColType(2, SpreadCellType::Number);
    grid.SetColHeader(1, u8("번호"));
    grid.AddRow({u8("1"), u8("2"), u8("3")});

    // Runs on a grid already filled, to show that rows go while the column count stays and the
    // column settings reset.
    InitSpreadStyle(&grid);

    EXPECT_EQ(grid.MaxRows(), 0);
    EXPECT_EQ(grid.MaxCols(), 3);
    EXPECT_EQ(grid.ColType(2), SpreadCellType::StaticText);
    EXPECT_EQ(grid.ColHeader(1), QString());
    EXPECT_EQ(grid.font().pointSize(), 9);
    const QString family = QFontInfo(grid.font()).family();
    // QFontInfo reports the family actually matched, which depends on the fonts installed, so any
    // of three names is accepted.
    EXPECT_TRUE(family == u8("굴림") || family == u8("Gulim") || family == u8("NanumGothic")) << family.toStdString();
    // Heading height and default row height are given in points, so they are compared after
    // conversion at the grid's own DPI.
    EXPECT_EQ(grid.horizontalHeader()->sizeHint().height(), pointsToPixels(&grid, 15));
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), pointsToPixels(&grid, 14));
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(grid.palette().color(group, QPalette::Highlight), QColor(195, 221, 248));
        EXPECT_EQ(grid.palette().color(group, QPalette::HighlightedText), QColor(0, 0, 255));
        EXPECT_EQ(grid.palette().color(group, QPalette::Base), QColor(255, 255, 255));
    }
    EXPECT_EQ(boxes.count(), 0u);
}

struct ColorNumberCase {
    const char *name;
    long number;
    QColor color;
};
// Gtest prints a parameter with PrintTo. Printing only the name keeps failure messages short.
void PrintTo(const ColorNumberCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridColorNumber : public testing::TestWithParam<ColorNumberCase> {};

TEST_P(SpreadGridColorNumber, RedIsTheLowByte)
{
    // The number is read as 0xBBGGRR. For example, 16309699 = 0xF8DDC3 gives red 0xC3 = 195, green
    // 0xDD = 221 and blue 0xF8 = 248.
    EXPECT_EQ(ColorFromNumber(GetParam().number), GetParam().color);
}

// Zero and any value above 0xFFFFFF give an invalid QColor, which stands for "no colour".
INSTANTIATE_TEST_SUITE_P(
    Numbers, SpreadGridColorNumber,
    testing::Values(ColorNumberCase{"ZeroIsNoColour", 0, QColor()},
                    ColorNumberCase{"Red", 255, QColor(255, 0, 0)},
                    ColorNumberCase{"LightBlue", 16309699, QColor(195, 221, 248)},
                    ColorNumberCase{"Blue", 16711680, QColor(0, 0, 255)},
                    ColorNumberCase{"White", 16777215, QColor(255, 255, 255)},
                    ColorNumberCase{"BeyondWhite", 0x1000000, QColor()}),
    caseName<ColorNumberCase>);

// ---------------------------------------------------------------- cell colours

struct ColorCase {
    const char *name;
    long firstBack; // colours the cell had before; 0 for none
    long firstFore;
    // Passed to the routine under test; 0 leaves that colour as it was.
    long back;
    long fore;
    QColor wantBack;
    QColor wantFore;
};
void PrintTo(const ColorCase &c, std::ostream *os) { *os << c.name; }

struct ColorRoutine {
    const char *name;
    // Grid, column, row, back colour number, fore colour number: the shape both SetSpreadCellColor
    // and PaintSpreadCell share.
    void (*fn)(SpreadGrid *, int, int, long, long);
};
void PrintTo(const ColorRoutine &r, std::ostream *os) { *os << r.name; }

// Combine runs each colour case through both routines, giving 5 × 2 = 10 instances.
class SpreadGridCellColor : public testing::TestWithParam<std::tuple<ColorCase, ColorRoutine>> {};

TEST_P(SpreadGridCellColor, ZeroLeavesThatColour)
{
    const auto &[c, routine] = GetParam();
    MsgBoxRecorder boxes;
    auto grid = makeGrid(3, {{"a", "b", "c"}, {"d", "e", "f"}});
    // Colours from a first call are applied only when the case has them, so a zero in the second
    // call can be seen to keep them.
    if (c.firstBack || c.firstFore)
        SetSpreadCellColor(grid.get(), 2, 2, c.firstBack, c.firstFore);

    // Cell (2, 2) is in the middle of the grid, so the neighbours checked below lie on both sides.
    routine.fn(grid.get(), 2, 2, c.back, c.fore);

    EXPECT_EQ(grid->CellBackColor(2, 2), c.wantBack);
    EXPECT_EQ(grid->CellForeColor(2, 2), c.wantFore);
    // Model index(1, 1) is grid cell (2, 2).
    const QModelIndex shown = grid->spreadModel()->index(1, 1);
    // Where no colour is wanted, the model shows the colour of a default QBrush.
    EXPECT_EQ(shown.data(Qt::BackgroundRole).value<QBrush>().color(),
              c.wantBack.isValid() ? c.wantBack : QBrush().color());
    EXPECT_EQ(shown.data(Qt::ForegroundRole).value<QBrush>().color(),
              c.wantFore.isValid() ? c.wantFore : QBrush().color());
    // The cells left of and above (2, 2) keep no colour, and the text is not touched.
    EXPECT_FALSE(grid->CellBackColor(1, 2).isValid());
    EXPECT_FALSE(grid->CellForeColor(2, 1).isValid());
    EXPECT_EQ(grid->Text(2, 2), u8("e"));
    EXPECT_EQ(boxes.count(), 0u);
}

// In ForeZeroKeepsEarlierFore, the first fore 65280 = 0x00FF00 is green and stays because the new
// fore is 0. The new back 16711680 = 0xFF0000 has red 0 in its low byte and blue 255 in its high
// byte, so it is blue.
INSTANTIATE_TEST_SUITE_P(
    Colours, SpreadGridCellColor,
    testing::Combine(
        testing::Values(ColorCase{"BackZeroForeRedChangesOnlyText", 0, 0, 0, 255, QColor(), QColor(255, 0, 0)},
                        ColorCase{"BackZeroKeepsEarlierBack", 16309699, 0, 0, 255, QColor(195, 221, 248),
                                  QColor(255, 0, 0)},
                        ColorCase{"ForeZeroKeepsEarlierFore", 0, 65280, 16711680, 0, QColor(0, 0, 255),
                                  QColor(0, 255, 0)},
                        ColorCase{"BothZeroChangeNothing", 16777215, 255, 0, 0, QColor(255, 255, 255),
                                  QColor(255, 0, 0)},
                        ColorCase{"BothReplaced", 16777215, 255, 16309699, 16711680, QColor(195, 221, 248),
                                  QColor(0, 0, 255)}),
        testing::Values(ColorRoutine{"SetSpreadCellColor", SetSpreadCellColor},
                        ColorRoutine{"PaintSpreadCell", PaintSpreadCell})),
    [](const testing::TestParamInfo<std::tuple<ColorCase, ColorRoutine>> &info) {
        // Joins case and routine, for example BothReplaced_PaintSpreadCell.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

struct BlockCase {
    const char *name;
    int col; // -1 for every column
    int row; // -1 for every row
};
void PrintTo(const BlockCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(SpreadGridBlock, MinusOneMeansAll)
{
    const BlockCase &c = GetParam();
    MsgBoxRecorder boxes;
    auto grid = makeGrid(3, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});

    // Back 255 is red; fore 0 leaves the text colour alone.
    SetSpreadCellColor(grid.get(), c.col, c.row, 255, 0);
    SetSpreadCellTag(grid.get(), c.col, c.row, u8("표시"));

    for (int col = 1; col <= 3; ++col) {
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(testing::Message() << "col " << col << " row " << row);
            // A -1 matches every index. WholeRow (-1, 2) marks columns 1 to 3 of row 2 and nothing
            // else.
            const bool inBlock = (c.col == -1 || col == c.col) && (c.row == -1 || row == c.row);
            EXPECT_EQ(grid->CellBackColor(col, row), inBlock ? QColor(255, 0, 0) : QColor());
            EXPECT_EQ(grid->CellTag(col, row), inBlock ? u8("표시") : QString());
        }
    }
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Blocks, SpreadGridBlock,
                         testing::Values(BlockCase{"OneCell", 2, 2}, BlockCase{"WholeRow", -1, 2},
                                         BlockCase{"WholeColumn", 3, -1}, BlockCase{"Everything", -1, -1}),
                         caseName<BlockCase>);

// ---------------------------------------------------------------- headings

TEST(SpreadGridHeading, RowZeroIsTheColumnHeading)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(3, {{"1", "2", "3"}});
    // Leading and trailing spaces are kept by SetColHeader; only GetSpreadCellTrim removes them.
    grid->SetColHeader(2, u8("  고객명 "));
    // Writing row 0 through SetText sets the column's heading.
    grid->SetText(3, 0, u8("금액"));

    EXPECT_EQ(GetSpreadCellText(grid.get(), 2, 0), u8("  고객명 "));
    EXPECT_EQ(GetSpreadCellTrim(grid.get(), 2, 0), u8("고객명"));
    EXPECT_EQ(grid->ColHeader(3), u8("금액"));
    // headerData section 2 is the third column.
    EXPECT_EQ(grid->spreadModel()->headerData(2, Qt::Horizontal).toString(), u8("금액"));
    EXPECT_EQ(GetSpreadCellText(grid.get(), 3, 1), u8("3"));
    EXPECT_EQ(boxes.count(), 0u);
}

// A window repainted while its grid is laid out anew with drawing off (the
// statistics windows show their loading picture then): the header still
// shows the columns the grid has just dropped, and must not read them.
TEST(SpreadGridHeading, APaintWhileDrawingIsHeldSkipsDroppedColumns)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(10, {{"1", "2", "3"}});
    // Two heading rows, each cell of which gets its own text below.
    grid->SetColHeaderRows(2);
    for (int c = 1; c <= 10; ++c) {
        grid->SetHeaderText(c, 1, QStringLiteral("heading %1").arg(c));
        grid->SetHeaderText(c, 2, QStringLiteral("sub %1").arg(c));
    }
    // The span starts at column 7 and covers three columns, which lie past the three columns kept
    // below.
    grid->SetHeaderSpan(7, 1, 3, 1);
    showGrid(grid.get());
    // While drawing is held, the header still has ten sections but the model has three. The
    // repaint must not read headings for columns 4 to 10.
    grid->SetRedraw(false);
    grid->SetMaxCols(3);
    grid->horizontalHeader()->viewport()->repaint();
    grid->SetRedraw(true);
    grid->horizontalHeader()->viewport()->repaint();
    // After drawing resumes, the header has caught up with the three columns.
    EXPECT_EQ(grid->horizontalHeader()->count(), 3);
    // headerText counts column and heading row from 0: (2, 1) is column 3, heading row 2, set to
    // "sub 3" above.
    EXPECT_EQ(grid->spreadModel()->headerText(2, 1), QStringLiteral("sub 3"));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(SpreadGridHeading, MultiRowHeadingsWithSpans)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(4, {{"1", "2024-01-01", "2024-12-31", u8("홍길동")}});
    // The height of one heading row, measured before the second row is added and compared with
    // twice this at the end.
    const int oneRow = grid->horizontalHeader()->sizeHint().height();
    grid->SetColHeaderRows(2);
    grid->SetHeaderText(1, 1, u8("번호"));
    // Arguments are column, heading row, columns spanned and rows spanned. Column 1 spans both
    // heading rows; column 2's top cell spans columns 2 and 3.
    grid->SetHeaderSpan(1, 1, 1, 2);
    grid->SetHeaderText(2, 1, u8("계약기간"));
    grid->SetHeaderSpan(2, 1, 2, 1);
    grid->SetHeaderText(2, 2, u8("시작일"));
    grid->SetHeaderText(3, 2, u8("종료일"));
    grid->SetColHeader(4, u8("고객명"));

    struct Expect {
        int col;
        int headerRow;
        const char *text;
    };
    const Expect expected[] = {
        {1, 1, "번호"}, {1, 0, "번호"},   {2, 1, "계약기간"}, {3, 1, ""},       {2, 0, "시작일"},
        {3, 0, "종료일"}, {4, 1, ""}, {4, 2, "고객명"},   {4, 0, "고객명"},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(testing::Message() << "col " << e.col << " heading row " << e.headerRow);
        EXPECT_EQ(grid->HeaderText(e.col, e.headerRow), u8(e.text));
    }
    EXPECT_EQ(GetSpreadCellText(grid.get(), 1, 0), u8("번호"));
    EXPECT_EQ(GetSpreadCellText(grid.get(), 3, 0), u8("종료일"));
    EXPECT_EQ(grid->horizontalHeader()->sizeHint().height(), 2 * oneRow);

    // The spanned top row has no divider between columns 2 and 3; the bottom row has one.
    showGrid(grid.get());
    QHeaderView *header = grid->horizontalHeader();
    const QImage image = header->viewport()->grab().toImage();
    // The last pixel of the second section, where a divider would be drawn.
    const int boundary = header->sectionViewportPosition(2) - 1;
    // A quarter of the way into the second section, clear of any divider.
    const int inside = header->sectionViewportPosition(1) + header->sectionSize(1) / 4;
    // A quarter of the way into the top heading row and into the bottom one.
    const int topY = oneRow / 4;
    const int bottomY = oneRow + oneRow / 4;
    EXPECT_EQ(image.pixelColor(boundary, topY), image.pixelColor(inside, topY));
    EXPECT_NE(image.pixelColor(boundary, bottomY), image.pixelColor(inside, bottomY));
    EXPECT_EQ(boxes.count(), 0u);
}

// ---------------------------------------------------------------- clearing

struct ClearCase {
    const char *name;
    // The second argument of ClearSpreadRows. Both 0 and -1 must empty the rows.
    int clear;
};
void PrintTo(const ClearCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridClearRows : public testing::TestWithParam<ClearCase> {};

TEST_P(SpreadGridClearRows, EmptiesRowsKeepsColumns)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(3, {{"a", "1000", "x"}, {"b", "2000", "y"}, {"c", "3000", "z"}});
    grid->SetColHeader(1, u8("이름"));
    SetSpreadNumberCol(grid.get(), 2);
    SetSpreadColAlign(grid.get(), 3, 2);
    SetSpreadCellTag(grid.get(), 1, 1, u8("A000000001"));
    SetSpreadCellColor(grid.get(), 1, 1, 255, 0);

    ClearSpreadRows(grid.get(), GetParam().clear);

    EXPECT_EQ(grid->MaxRows(), 0);
    EXPECT_EQ(grid->spreadModel()->rowCount(), 0);
    EXPECT_EQ(grid->ColHeader(1), u8("이름"));
    EXPECT_EQ(grid->ColType(2), SpreadCellType::Number);
    // Growing the rows again shows that no text, tag or colour was left behind. The column's
    // centre alignment (2) and number type remain.
    grid->SetMaxRows(2);
    EXPECT_EQ(grid->Text(1, 1), QString());
    EXPECT_EQ(grid->Text(2, 1), QString());
    EXPECT_EQ(grid->CellTag(1, 1), QString());
    EXPECT_FALSE(grid->CellBackColor(1, 1).isValid());
    EXPECT_EQ(grid->CellAlign(3, 1), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Clear, SpreadGridClearRows,
                         testing::Values(ClearCase{"ZeroWithoutClearAction", 0},
                                         ClearCase{"MinusOneWithClearAction", -1}),
                         caseName<ClearCase>);

// ---------------------------------------------------------------- numbers

struct NumberCase {
    const char *name;
    // Written to all three columns; shown is what columns 1 and 2 display, and value is what Value
    // returns.
    const char *text;
    const char *shown;
    QVariant value;
};
void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(SpreadGridNumber, ShowsThousandsRightAligned)
{
    const NumberCase &c = GetParam();
    MsgBoxRecorder boxes;
    auto grid = makeGrid(3);
    SetSpreadNumberCol(grid.get(), 1);
    grid->SetColType(2, SpreadCellType::Currency);
    // Columns 1 (number) and 2 (currency) must format alike, while column 3 stays plain text.
    grid->AddRow({u8(c.text), u8(c.text), u8(c.text)});

    for (int col : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "col " << col);
        EXPECT_EQ(grid->Text(col, 1), u8(c.shown));
        EXPECT_EQ(GetSpreadCellText(grid.get(), col, 1), u8(c.shown));
        EXPECT_EQ(grid->Value(col, 1), c.value);
        const QModelIndex shown = grid->spreadModel()->index(0, col - 1);
        EXPECT_EQ(shown.data().toString(), u8(c.shown));
        EXPECT_EQ(shown.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    }
    EXPECT_EQ(grid->Text(3, 1), u8(c.text));
    EXPECT_EQ(boxes.count(), 0u);
}

// FractionRounds shows "1,235" yet Value keeps 1234.5. SmallNegativeIsZero rounds -0.4 to "0" with
// no sign. Whole numbers come back as qlonglong, text that is not a number as the string itself,
// and empty as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Format, SpreadGridNumber,
    testing::Values(NumberCase{"Zero", "0", "0", QVariant(0LL)},
                    NumberCase{"Millions", "1234567", "1,234,567", QVariant(1234567LL)},
                    NumberCase{"Negative", "-1000", "-1,000", QVariant(-1000LL)},
                    NumberCase{"Empty", "", "", QVariant(QString())},
                    NumberCase{"NotANumber", "abc", "abc", QVariant(QStringLiteral("abc"))},
                    NumberCase{"AlreadySeparated", "12,345", "12,345", QVariant(12345LL)},
                    NumberCase{"FractionRounds", "1234.5", "1,235", QVariant(1234.5)},
                    NumberCase{"SmallNegativeIsZero", "-0.4", "0", QVariant(-0.4)}),
    caseName<NumberCase>);

// ---------------------------------------------------------------- addressing

TEST(SpreadGridAddress, ColumnsAndRowsCountFromOne)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(3);
    // AddRow returns the new row's number, counting from 1.
    EXPECT_EQ(grid->AddRow({"a1", "b1", "c1"}), 1);
    EXPECT_EQ(grid->AddRow({"a2", "b2", "c2"}), 2);
    grid->SetText(3, 2, u8("끝"));

    for (int col = 1; col <= 3; ++col) {
        for (int row = 1; row <= 2; ++row) {
            // Column letter a to c followed by the row number, except the one cell overwritten
            // above.
            const QString want = (col == 3 && row == 2) ? u8("끝") : QString(QChar('a' + col - 1)) + QString::number(row);
            EXPECT_EQ(GetSpreadCellText(grid.get(), col, row), want);
            EXPECT_EQ(grid->spreadModel()->index(row - 1, col - 1).data().toString(), want);
        }
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// Done: no box. Box: one critical box and the grid unchanged. Throws: a DbException with
// OutOfRange, no box, and the grid unchanged.
enum class Outcome { Done, Box, Throws };

struct RangeCase {
    const char *name;
    std::function<void(SpreadGrid *)> call; // on a grid of 4 columns and 3 rows
    Outcome outcome;
};
void PrintTo(const RangeCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridRange : public testing::TestWithParam<RangeCase> {};

TEST_P(SpreadGridRange, OutsideTheGridFails)
{
    const RangeCase &c = GetParam();
    MsgBoxRecorder boxes;
    // Column 4 row 1 is " d " so that TrimLastCell can see the spaces removed.
    auto grid = makeGrid(4, {{"a", "b", "c", " d "}, {"e", "f", "g", "h"}, {"i", "j", "k", "l"}});
    const QStringList before = snapshot(grid.get());

    switch (c.outcome) {
    case Outcome::Done:
        EXPECT_NO_THROW(c.call(grid.get()));
        EXPECT_EQ(boxes.count(), 0u);
        break;
    case Outcome::Box:
        EXPECT_NO_THROW(c.call(grid.get()));
        ASSERT_EQ(boxes.count(), 1u);
        // Besides the prefix, the box must use kDbErrorTitle and the critical icon.
        EXPECT_TRUE(boxes.last().text.startsWith(u8("☞ : "))) << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().title, kDbErrorTitle);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_EQ(snapshot(grid.get()), before);
        break;
    case Outcome::Throws:
        // Try and catch rather than EXPECT_THROW, so the error number carried by the exception can
        // be checked.
        try {
            c.call(grid.get());
            ADD_FAILURE() << "no exception";
        } catch (const DbException &e) {
            EXPECT_EQ(e.error().number, SpreadErr::OutOfRange);
        }
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(snapshot(grid.get()), before);
        break;
    }
}

// A row's colour: every cell of the row without a colour of its own shows
// it over its column's, columns added later too, until the grid is cleared.
TEST(SpreadGridRowColor, CellsWithoutTheirOwnColourShowTheRows)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(3, {{"a", "b", "c"}, {"d", "e", "f"}});
    const QColor green(204, 255, 204);
    grid->SetColBackColor(3, Qt::blue);
    SetSpreadCellColor(grid.get(), 2, 2, 255, 0);
    grid->SetRowBackColor(2, green);
    const auto backs = [&](int row) {
        QList<QColor> out;
        for (int c = 1; c <= grid->MaxCols(); ++c)
            out << grid->CellBackColor(c, row);
        return out;
    };
    // Column 2 has its own red, so it keeps it. Columns 1 and 3 show the row's green, which covers
    // column 3's blue.
    EXPECT_EQ(backs(2), (QList<QColor>{green, QColor(255, 0, 0), green}));
    EXPECT_EQ(backs(1), (QList<QColor>{QColor(), QColor(), QColor(Qt::blue)}));
    // Model index(1, 2) is cell (3, 2): the shown brush is also the row's green, not the column's
    // blue.
    EXPECT_EQ(grid->spreadModel()->index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color(), green);
    grid->SetMaxCols(4);
    // Column 4 did not exist when the row was coloured, and still shows green.
    EXPECT_EQ(grid->CellBackColor(4, 2), green);
    grid->ClearAll();
    EXPECT_FALSE(grid->CellBackColor(1, 2).isValid());
    EXPECT_EQ(boxes.count(), 0u);
}

// A -1 column only widens the column range, so row 4 still fails. A -2 is below the one negative
// value allowed. PaintSpreadCell, GetSpreadCellTrim and SetRowBackColor throw, while the other
// routines raise a box. SetRowBackColor rejects row 0 even though row 0 means the heading
// elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Routines, SpreadGridRange,
    testing::Values(
        RangeCase{"AlignLastCol", [](SpreadGrid *g) { SetSpreadColAlign(g, 4, 1); }, Outcome::Done},
        RangeCase{"AlignPastLastCol", [](SpreadGrid *g) { SetSpreadColAlign(g, 5, 1); }, Outcome::Box},
        RangeCase{"NumberColZero", [](SpreadGrid *g) { SetSpreadNumberCol(g, 0); }, Outcome::Box},
        RangeCase{"HiddenPastLastCol", [](SpreadGrid *g) { SetSpreadColHidden(g, 5, true); }, Outcome::Box},
        RangeCase{"ColourLastCell", [](SpreadGrid *g) { SetSpreadCellColor(g, 4, 3, 255, 0); }, Outcome::Done},
        RangeCase{"ColourRowPastLastRow", [](SpreadGrid *g) { SetSpreadCellColor(g, -1, 4, 255, 0); },
                  Outcome::Box},
        RangeCase{"ColourBelowMinusOne", [](SpreadGrid *g) { SetSpreadCellColor(g, -2, 1, 255, 0); },
                  Outcome::Box},
        RangeCase{"PicturePastLastCol",
                  [](SpreadGrid *g) { SetSpreadCellPicture(g, 5, 1, QPixmap(4, 4)); }, Outcome::Box},
        RangeCase{"TagPastLastRow", [](SpreadGrid *g) { SetSpreadCellTag(g, 1, 4, u8("x")); }, Outcome::Box},
        RangeCase{"TextPastLastColIsEmpty",
                  [](SpreadGrid *g) { EXPECT_EQ(GetSpreadCellText(g, 5, 1), QString()); }, Outcome::Box},
        RangeCase{"TextNegativeRowIsEmpty",
                  [](SpreadGrid *g) { EXPECT_EQ(GetSpreadCellText(g, 1, -1), QString()); }, Outcome::Box},
        RangeCase{"PaintPastLastCol", [](SpreadGrid *g) { PaintSpreadCell(g, 5, 1, 255, 0); }, Outcome::Throws},
        RangeCase{"TrimPastLastRow", [](SpreadGrid *g) { GetSpreadCellTrim(g, 1, 4); }, Outcome::Throws},
        RangeCase{"TrimLastCell", [](SpreadGrid *g) { EXPECT_EQ(GetSpreadCellTrim(g, 4, 1), u8("d")); },
                  Outcome::Done},
        RangeCase{"RowColourLastRow", [](SpreadGrid *g) { g->SetRowBackColor(3, Qt::green); }, Outcome::Done},
        RangeCase{"RowColourPastLastRow", [](SpreadGrid *g) { g->SetRowBackColor(4, Qt::green); },
                  Outcome::Throws},
        RangeCase{"RowColourHeadingRow", [](SpreadGrid *g) { g->SetRowBackColor(0, Qt::green); },
                  Outcome::Throws}),
    caseName<RangeCase>);

// ---------------------------------------------------------------- sorting

struct SortCase {
    const char *name;
    int col;
    Qt::SortOrder order;
    // Expected top to bottom after the sort; each key names a source row below.
    std::vector<const char *> keys; // the tags of column 3, top to bottom
};
void PrintTo(const SortCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridSort : public testing::TestWithParam<SortCase> {};

TEST_P(SpreadGridSort, RowsMoveWithTheirTagsAndColours)
{
    const SortCase &c = GetParam();
    MsgBoxRecorder boxes;
    struct Row {
        const char *name;
        const char *amount;
        const char *key;
        long color;
    };
    // Amounts compare as numbers, with the empty one lowest: ascending gives k4 (empty), k2 (200),
    // k1 (1,000), k3 (30000). The names in Hangul order are 가나다 k2, 나비 k4, 다람쥐 k3 and 홍길동 k1.
    const Row rows[] = {{"홍길동", "1,000", "k1", 255},
                        {"가나다", "200", "k2", 65280},
                        {"다람쥐", "30000", "k3", 16711680},
                        {"나비", "", "k4", 16309699}};
    auto grid = makeGrid(3);
    SetSpreadNumberCol(grid.get(), 2);
    // Column 3 holds only the key, hidden, as a list keeps a record id.
    SetSpreadColHidden(grid.get(), 3, true);
    for (const Row &r : rows) {
        // Only two texts are given for three columns; column 3 gets its key as a tag.
        const int row = grid->AddRow({u8(r.name), u8(r.amount)});
        SetSpreadCellTag(grid.get(), 3, row, u8(r.key));
        // Column -1 colours the whole row's background, so the colour can be followed through the
        // sort.
        SetSpreadCellColor(grid.get(), -1, row, r.color, 0);
    }

    grid->SortByColumn(c.col, c.order);

    ASSERT_EQ(grid->MaxRows(), int(c.keys.size()));
    for (int row = 1; row <= grid->MaxRows(); ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const QString key = u8(c.keys[size_t(row - 1)]);
        EXPECT_EQ(grid->CellTag(3, row), key);
        for (const Row &r : rows) {
            if (key != u8(r.key))
                continue;
            EXPECT_EQ(grid->Text(1, row), u8(r.name));
            // Column 2 is read because it was the one sorted on, and its colour must have moved
            // with the row.
            EXPECT_EQ(grid->CellBackColor(2, row), ColorFromNumber(r.color));
        }
    }
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SpreadGridSort,
    testing::Values(SortCase{"AmountAscendingNumerically", 2, Qt::AscendingOrder, {"k4", "k2", "k1", "k3"}},
                    SortCase{"AmountDescendingNumerically", 2, Qt::DescendingOrder, {"k3", "k1", "k2", "k4"}},
                    SortCase{"NameAscendingHangul", 1, Qt::AscendingOrder, {"k2", "k4", "k3", "k1"}},
                    SortCase{"NameDescendingHangul", 1, Qt::DescendingOrder, {"k1", "k3", "k4", "k2"}}),
    caseName<SortCase>);

// ---------------------------------------------------------------- clicks and the active row

struct ClickCase {
    const char *name;
    int col;
    int row;
};
void PrintTo(const ClickCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridClick : public testing::TestWithParam<ClickCase> {};

TEST_P(SpreadGridClick, SignalsCountFromOne)
{
    const ClickCase &c = GetParam();
    MsgBoxRecorder boxes;
    auto grid = makeGrid(4);
    for (int r = 1; r <= 5; ++r)
        grid->AddRow({QString::number(r), u8("이름"), u8("서울"), u8("010")});
    showGrid(grid.get());
    // Focus alone makes the first row active; start from none.
    grid->SetActiveRow(0);
    QSignalSpy clicked(grid.get(), &SpreadGrid::cellClicked);
    QSignalSpy doubleClicked(grid.get(), &SpreadGrid::cellDoubleClicked);
    QSignalSpy active(grid.get(), &SpreadGrid::activeRowChanged);
    QSignalSpy header(grid.get(), &SpreadGrid::headerClicked);
    EXPECT_EQ(grid->ActiveRow(), 0);

    // Clicks the centre of the cell, so the click lands on that cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid.get(), c.col, c.row));

    EXPECT_EQ(grid->ActiveRow(), c.row);
    EXPECT_EQ(GetSpreadCellText(grid.get(), 1, grid->ActiveRow()), QString::number(c.row));
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(c.row - 1, {}));
    ASSERT_EQ(clicked.count(), 1);
    // Signals carry column then row, both counting from 1.
    EXPECT_EQ(clicked.at(0), (QVariantList{c.col, c.row}));
    ASSERT_EQ(active.count(), 1);
    EXPECT_EQ(active.at(0), (QVariantList{c.row}));

    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid.get(), c.col, c.row));
    ASSERT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked.at(0), (QVariantList{c.col, c.row}));

    QHeaderView *h = grid->horizontalHeader();
    // The middle of the column's header section.
    const QPoint headerPoint(h->sectionViewportPosition(c.col - 1) + h->sectionSize(c.col - 1) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, headerPoint);
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0), (QVariantList{c.col}));
    // Clicking a heading does not change the active row.
    EXPECT_EQ(grid->ActiveRow(), c.row);
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cells, SpreadGridClick,
                         testing::Values(ClickCase{"FirstCell", 1, 1}, ClickCase{"Middle", 2, 3},
                                         ClickCase{"LastCell", 4, 5}),
                         caseName<ClickCase>);

struct ActiveCase {
    const char *name;
    std::function<void(SpreadGrid *)> act; // on a grid of 3 rows, row 2 active
    int expected;
};
void PrintTo(const ActiveCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridActiveRow : public testing::TestWithParam<ActiveCase> {};

TEST_P(SpreadGridActiveRow, FollowsTheRowNumber)
{
    const ActiveCase &c = GetParam();
    MsgBoxRecorder boxes;
    // Column 1 reads c, a, b and row 2 ("a") is active before each change.
    auto grid = makeGrid(2, {{"c", "3"}, {"a", "1"}, {"b", "2"}});
    grid->SetActiveRow(2);
    QSignalSpy active(grid.get(), &SpreadGrid::activeRowChanged);

    c.act(grid.get());

    EXPECT_EQ(grid->ActiveRow(), c.expected);
    if (c.expected > 0)
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(c.expected - 1, {}));
    else
        EXPECT_FALSE(grid->selectionModel()->hasSelection());
    // Staying on row 2 sends no signal. Any other result must be the value of the last signal
    // sent.
    if (c.expected == 2)
        EXPECT_EQ(active.count(), 0);
    else
        ASSERT_TRUE(!active.isEmpty() && active.last() == QVariantList{c.expected});
    EXPECT_EQ(boxes.count(), 0u);
}

// SortKeepsTheNumber: sorting makes the rows a, b, c, and row 2 stays active although it now holds
// "b". A refill or clear drops the active row to 0, while colouring with drawing off keeps it.
INSTANTIATE_TEST_SUITE_P(
    Changes, SpreadGridActiveRow,
    testing::Values(ActiveCase{"ColouringWithRedrawOff",
                               [](SpreadGrid *g) {
                                   g->SetRedraw(false);
                                   SetSpreadCellColor(g, -1, -1, 255, 0);
                                   g->SetRedraw(true);
                               },
                               2},
                    ActiveCase{"RefillWithRedrawOff",
                               [](SpreadGrid *g) {
                                   g->SetRedraw(false);
                                   ClearSpreadRows(g, -1);
                                   for (int i = 0; i < 3; ++i)
                                       g->AddRow({u8("새"), QString::number(i)});
                                   g->SetRedraw(true);
                               },
                               0},
                    ActiveCase{"SetWhileRedrawOff",
                               [](SpreadGrid *g) {
                                   g->SetRedraw(false);
                                   g->AddRow({u8("d"), u8("4")});
                                   g->SetActiveRow(4);
                                   g->SetRedraw(true);
                               },
                               4},
                    ActiveCase{"SortKeepsTheNumber", [](SpreadGrid *g) { g->SortByColumn(1, Qt::AscendingOrder); },
                               2},
                    ActiveCase{"ClearRows", [](SpreadGrid *g) { ClearSpreadRows(g, 0); }, 0},
                    ActiveCase{"SetZero", [](SpreadGrid *g) { g->SetActiveRow(0); }, 0}),
    caseName<ActiveCase>);

// ---------------------------------------------------------------- drawing off

TEST(SpreadGridRedraw, BulkFillSendsOneReset)
{
    MsgBoxRecorder boxes;
    // 58 columns by 300 rows, with a number column, a hidden column and a set width, so every kind
    // of column setting must survive the single reset.
    auto grid = makeGrid(58);
    SetSpreadNumberCol(grid.get(), 2);
    SetSpreadColHidden(grid.get(), 1, true);
    grid->SetColWidth(3, 20);
    SpreadModel *model = grid->spreadModel();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    grid->SetRedraw(false);
    EXPECT_FALSE(grid->Redraw());
    // Rows are grown and every cell written while drawing is off, so the model must announce none
    // of it yet.
    grid->SetMaxRows(300);
    for (int r = 1; r <= 300; ++r)
        for (int c = 1; c <= 58; ++c)
            grid->SetText(c, r, QString::number(r * 1000 + c));
    grid->SetRedraw(true);

    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    // The whole fill reaches the view as one model reset, with no row inserts and no cell changes.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model->rowCount(), 300);
    // Column 2 is a number column, so 300002 shows as "300,002"; column 58 keeps the plain text.
    EXPECT_EQ(grid->Text(2, 300), u8("300,002"));
    EXPECT_EQ(grid->Text(58, 300), u8("300058"));
    // Grid column 1 is view column 0.
    EXPECT_TRUE(grid->isColumnHidden(0));
    // A width of 20 means 20 times the advance of '0' in the grid's font, rounded to pixels.
    EXPECT_EQ(grid->columnWidth(2), qRound(20 * QFontMetricsF(grid->font()).horizontalAdvance(QLatin1Char('0'))));
    EXPECT_EQ(boxes.count(), 0u);
}

// A page of the same shape (a list's next page) changes cells only: one
// dataChanged and no reset, so the view keeps its rows, column layout and
// active row; a width or hidden column set meanwhile still applies; a page
// of another size resets once.
TEST(SpreadGridRedraw, SameShapeRefillChangesCellsOnly)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(58);
    // The first 30 rows are made with drawing on, so the refill below keeps the same shape.
    grid->SetMaxRows(30);
    grid->SetActiveRow(5);
    SpreadModel *model = grid->spreadModel();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    grid->SetRedraw(false);
    // Asking again for the same 30 rows is not a change of shape.
    grid->SetMaxRows(30);
    for (int r = 1; r <= 30; ++r)
        for (int c = 1; c <= 58; ++c)
            grid->SetText(c, r, QString::number(r * 1000 + c));
    grid->SetColWidth(3, 20);
    SetSpreadColHidden(grid.get(), 1, true);
    grid->SetRedraw(true);

    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model->index(29, 57).data().toString(), u8("30058"));
    EXPECT_EQ(grid->ActiveRow(), 5);
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->columnWidth(2), qRound(20 * QFontMetricsF(grid->font()).horizontalAdvance(QLatin1Char('0'))));

    grid->SetRedraw(false);
    // A page of 12 rows changes the shape, so it resets once, and the hidden column stays hidden.
    grid->SetMaxRows(12);
    grid->SetRedraw(true);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model->rowCount(), 12);
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(boxes.count(), 0u);
}

// ---------------------------------------------------------------- columns

struct WholeTextCase {
    const char *name;
    const char *heading;
    // A width given in characters, counted in advances of '0'.
    double width; // characters, as the window gives it
    const char *text;
    // Whole texts must fit their cell; free text may be cut.
    bool whole; // keys, dates, times and button captions show whole
    int pointSize;
};
void PrintTo(const WholeTextCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridWholeText : public testing::TestWithParam<WholeTextCase> {};

// Column 1 holds the case; columns 2 and 3 (20 and 8 characters) show that
// every width scales alike.
TEST_P(SpreadGridWholeText, ColumnHoldsItsText)
{
    const WholeTextCase &c = GetParam();
    MsgBoxRecorder boxes;
    auto grid = makeGrid(3);
    grid->SetColHeader(1, u8(c.heading));
    grid->SetColWidth(1, c.width);
    grid->SetColWidth(2, 20);
    grid->SetColWidth(3, 8);
    grid->AddRow({u8(c.text), u8("홍길동"), u8("메모")});
    grid->AddRow({QString(), u8("김철수"), QString()});
    // The font is changed only for the large-font cases, after the rows are written, so the fit
    // must follow the new font.
    if (c.pointSize != grid->font().pointSize()) {
        QFont font = grid->font();
        font.setPointSize(c.pointSize);
        grid->setFont(font);
    }
    grid->resize(900, 300);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));

    const QFontMetrics fm(grid->font());
    // The text room is the cell width less the style's focus frame margin plus one pixel on each
    // side.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.get()) + 1;
    const int textRoom = grid->visualRect(grid->spreadModel()->index(0, 0)).width() - 2 * margin;
    // The width the column is given before any fitting.
    const int given = qRound(c.width * fm.horizontalAdvance(QLatin1Char('0')));
    if (c.whole) {
        EXPECT_GE(textRoom, fm.horizontalAdvance(u8(c.text)));
    } else {
        EXPECT_NEAR(grid->columnWidth(0), given, 1) << "free text does not widen the grid";
    }
    // Order and proportions of the given widths.
    EXPECT_NEAR(double(grid->columnWidth(1)) / grid->columnWidth(0), 20 / c.width, 0.05);
    EXPECT_NEAR(double(grid->columnWidth(2)) / grid->columnWidth(1), 8 / 20.0, 0.02);
    // ColWidth keeps returning the width in characters as given, whatever the pixels became.
    EXPECT_DOUBLE_EQ(grid->ColWidth(1), c.width);
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpreadGridWholeText,
    testing::Values(WholeTextCase{"ContractNumber", "계약번호", 12, "W000000000012", true, 9},
                    WholeTextCase{"Date", "계약일", 10, "2026-12-14", true, 9},
                    WholeTextCase{"Time", "시간", 3, "03:00", true, 9},
                    WholeTextCase{"DateTime", "등록일시", 18, "2026-12-14 09:30:00", true, 9},
                    WholeTextCase{"EditButton", "수정", 4, "수정", true, 9},
                    WholeTextCase{"FreeTextMayBeCut", "비고", 5, "서울특별시 강남구 테헤란로 123", false, 9},
                    WholeTextCase{"ContractNumberLargeFont", "계약번호", 12, "W000000000012", true, 14},
                    WholeTextCase{"DateLargeFont", "계약일", 10, "2026-12-14", true, 14},
                    WholeTextCase{"TimeLargeFont", "시간", 3, "03:00", true, 14},
                    WholeTextCase{"DeleteButtonLargeFont", "삭제", 4, "삭제", true, 14}),
    caseName<WholeTextCase>);

TEST(SpreadGridWholeTextLayout, EmptyingTheGridGivesTheWidthsBack)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(2);
    // Column 1 is 4 characters wide, too narrow for a 13-character key.
    grid->SetColWidth(1, 4);
    grid->SetColWidth(2, 10);
    const int given = grid->columnWidth(0);
    grid->AddRow({QStringLiteral("W000000000012"), QString()});
    EXPECT_GT(grid->columnWidth(0), given);
    ClearSpreadRows(grid.get(), 0);
    // Once no rows are left, the column falls back to exactly the width it was given.
    EXPECT_EQ(grid->columnWidth(0), given);
    SetSpreadColHidden(grid.get(), 1, true);
    grid->AddRow({QStringLiteral("W000000000012"), QString()});
    // The key is in a hidden column, so column 2 stays at exactly 10 characters.
    EXPECT_EQ(grid->columnWidth(1), qRound(10 * QFontMetricsF(grid->font()).horizontalAdvance(QLatin1Char('0'))))
        << "a hidden column widens nothing";
}

// A cell write fits the widths by its own column only: filling a grid of
// thousands of columns cell by cell makes no pass over every column, drawn
// or not, so the work does not grow with cells times columns. The fit
// itself still follows: a key wider than its column widens the grid.
TEST(SpreadGridWholeTextLayout, CellWritesMakeNoPassOverEveryColumn)
{
    MsgBoxRecorder boxes;
    // Enough columns that a pass over every column on each cell write would show as many more
    // passes.
    constexpr int cols = 3000;
    for (const bool redraw : {true, false}) {
        SCOPED_TRACE(redraw ? "drawn" : "drawing off");
        std::vector<int> passes;
        // With 1 and then 3 rows, three times the cells must take no more fit passes.
        for (const int rows : {1, 3}) {
            auto grid = makeGrid(cols);
            grid->SetRedraw(false);
            // Widths are set with drawing off, and FitPasses is read only after the rows are set,
            // so passes spent on setup are not counted.
            for (int c = 1; c <= cols; ++c)
                grid->SetColWidth(c, 8);
            grid->SetRedraw(true);
            grid->SetMaxRows(rows);
            const int given = grid->columnWidth(cols - 1);
            const int before = grid->FitPasses();
            grid->SetRedraw(redraw);
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= cols; ++c)
                    grid->SetText(c, r, QString::number(c * 10 + r));
            // A date in column 7 of the last row needs more than 8 characters, so a fit must
            // happen.
            grid->SetText(7, rows, QStringLiteral("2026-12-14 09:30:00"));
            grid->SetRedraw(true);
            passes.push_back(grid->FitPasses() - before);
            EXPECT_GT(grid->columnWidth(cols - 1), given) << "the date widens every column alike";
            // View column 6 is grid column 7, which must hold the whole date.
            EXPECT_GE(grid->columnWidth(6), QFontMetrics(grid->font()).horizontalAdvance(u8("2026-12-14 09:30:00")));
        }
        // The date's fit takes at most two passes whether the cells were written drawn or with
        // drawing off.
        EXPECT_LE(passes[0], 2);
        EXPECT_EQ(passes[1], passes[0]) << "three times the cells, as many passes";
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// A layout with drawing off looks at each raw text once per kind of cell,
// and not at all when its column's heading decides: the same text in a
// number and a text column, or in its heading's column and another, fits
// the columns as the texts written one by one, drawn. The narrow column is
// the one whose fit a text looked at once too few would get wrong.
TEST(SpreadGridWholeTextLayout, RepeatedTextsFitAsWhenWrittenOneByOne)
{
    MsgBoxRecorder boxes;
    struct Column {
        const char *heading;
        bool number;
        double width;
    };
    const struct {
        const char *name;
        Column left, right;
        const char *text;
    } cases[] = {
        {"a wide text column, then a narrow number column", {"가", false, 12}, {"나", true, 3}, "1234567"},
        {"a wide number column, then a narrow text column", {"가", true, 12}, {"나", false, 3}, "1234567"},
        {"its heading's wide column, then a narrow other", {"보기", false, 12}, {"나", false, 3}, "보기"},
        {"a wide other column, then its heading's narrow one", {"나", false, 12}, {"보기", false, 3}, "보기"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Lays out the same two columns and texts, with drawing on or off, and returns both
        // columns' pixel widths.
        const auto lay = [&](bool drawn) {
            auto grid = makeGrid(2);
            int col = 1;
            for (const Column &k : {c.left, c.right}) {
                grid->SetColHeader(col, u8(k.heading));
                grid->SetColWidth(col, k.width);
                if (k.number)
                    SetSpreadNumberCol(grid.get(), col);
                ++col;
            }
            grid->SetRedraw(drawn);
            grid->SetMaxRows(2);
            for (int r = 1; r <= 2; ++r)
                for (int k = 1; k <= 2; ++k)
                    grid->SetText(k, r, u8(c.text));
            grid->SetRedraw(true);
            return std::pair{grid->columnWidth(0), grid->columnWidth(1)};
        };
        // The layout done with drawing off must equal the one built up write by write.
        EXPECT_EQ(lay(false), lay(true));
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// A list's next page refills the grid with drawing off (the same rows and
// headings, new texts): its texts are measured once, and still fit the
// columns as the same page written into a fresh grid does, also where the
// refill renames a heading that makes its cells button captions.
TEST(SpreadGridWholeTextLayout, RefilledPageFitsAsAFreshGrid)
{
    MsgBoxRecorder boxes;
    const struct {
        const char *name;
        const char *heading;     // of column 1 on the first page
        const char *nextHeading; // set in the refill
        const char *text;        // column 1 on the first page
        const char *nextText;    // on the next
    } cases[] = {
        {"a wider key on the next page", "번호", "번호", "W1", "W000000000012"},
        {"the same key length", "번호", "번호", "W000000000011", "W000000000012"},
        {"a heading renamed to its cells' caption", "비고", "보기", "보기", "보기"},
        {"free text, cut", "비고", "비고", "메모", "서울특별시 강남구 테헤란로12길 34 지하2층"},
    };
    // Column 1 is given only 2 characters, so whole text in it must widen the grid; column 2 gets
    // 10.
    const auto lay = [](SpreadGrid *grid, const char *heading) {
        grid->SetColHeader(1, u8(heading));
        grid->SetColWidth(1, 2);
        grid->SetColWidth(2, 10);
    };
    const auto fill = [](SpreadGrid *grid, const char *text) {
        grid->SetMaxRows(3);
        for (int r = 1; r <= 3; ++r) {
            grid->SetText(1, r, u8(text));
            grid->SetText(2, r, u8("홍길동%1").arg(r));
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto refilled = makeGrid(2);
        lay(refilled.get(), c.heading);
        fill(refilled.get(), c.text);
        showGrid(refilled.get());
        // The refill: drawing held, heading renamed, then three rows written again.
        refilled->SetRedraw(false);
        refilled->SetColHeader(1, u8(c.nextHeading));
        fill(refilled.get(), c.nextText);
        refilled->SetRedraw(true);

        // A grid laid out and filled once with the next page's heading and texts, as the
        // reference.
        auto fresh = makeGrid(2);
        lay(fresh.get(), c.nextHeading);
        fill(fresh.get(), c.nextText);
        showGrid(fresh.get());
        EXPECT_EQ(refilled->columnWidth(0), fresh->columnWidth(0));
        EXPECT_EQ(refilled->columnWidth(1), fresh->columnWidth(1));
        EXPECT_EQ(refilled->ColHeader(1), u8(c.nextHeading));
        // No row is active in either grid, so no selection colour differs between the grabs.
        refilled->SetActiveRow(0);
        fresh->SetActiveRow(0);
        // Both the cells and the headings must paint pixel for pixel alike.
        EXPECT_EQ(refilled->viewport()->grab().toImage(), fresh->viewport()->grab().toImage());
        EXPECT_EQ(refilled->horizontalHeader()->grab().toImage(), fresh->horizontalHeader()->grab().toImage());
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// A row holds only the cells written when they lie few and far apart (a
// column per car model). Cells written in any order, overwritten, emptied,
// then the row filled from the left over them, its columns cut and the rows
// sorted read as the same cells given whole through AddRow, with the same
// widths and the same cells visited by ForEachText.
TEST(SpreadGridSparseRows, ScatteredCellsReadAndFitAsTheSameCellsGivenWhole)
{
    MsgBoxRecorder boxes;
    constexpr int cols = 4000;
    constexpr int rows = 3;
    // Keyed by (row, column), both counting from 1.
    std::map<std::pair<int, int>, QString> cells; // (row, col) -> text, 1-based
    std::vector<std::pair<int, int>> order;
    for (int r = 1; r <= rows; ++r)
        for (int c = r; c <= cols; c += 37 + r) {
            order.emplace_back(r, c);
            // Each cell's text is column * 10 + row, for example 3901 for row 1, column 390.
            cells[{r, c}] = QString::number(c * 10 + r);
        }
    cells[{2, 3001}] = QStringLiteral("2026-12-14 09:30:00"); // the widest whole text, far right
    order.emplace_back(2, 3001);
    // A fixed seed, so the writing order is the same on every run.
    std::shuffle(order.begin(), order.end(), std::mt19937(40));

    auto sparse = makeGrid(cols);
    sparse->SetMaxRows(rows);
    for (const auto &[r, c] : order) {
        // Each cell is first written with a throwaway text, so that an overwrite must replace it
        // rather than add a second entry.
        sparse->SetText(c, r, QStringLiteral("overwritten"));
        sparse->SetText(c, r, cells[{r, c}]);
    }
    for (const auto &[r, c] : std::vector<std::pair<int, int>>{{1, 1}, {3, 3}, {3, 3963}}) {
        sparse->SetText(c, r, QString()); // emptied: the leftmost, a middle one, the rightmost
        cells.erase({r, c});
    }
    // Columns 1 to 400 of row 1 are written over the scattered cells already there, some of them
    // emptied above.
    for (int c = 1; c <= 400; ++c) { // the first row filled from the left, over cells written before
        sparse->SetText(c, 1, QStringLiteral("k%1").arg(c));
        cells[{1, c}] = QStringLiteral("k%1").arg(c);
    }

    const auto check = [&](int maxCols, const char *step) {
        SCOPED_TRACE(step);
        // The same cells given whole through AddRow. A missing map entry reads as an empty text.
        auto whole = makeGrid(maxCols);
        for (int r = 1; r <= rows; ++r) {
            QStringList texts;
            for (int c = 1; c <= maxCols; ++c)
                texts << cells[{r, c}];
            whole->AddRow(texts);
        }
        ASSERT_EQ(sparse->MaxCols(), maxCols);
        for (int r = 1; r <= rows; ++r) {
            std::vector<std::pair<int, QString>> visited, expected;
            // ForEachText must visit only the non-empty cells, in column order.
            sparse->ForEachText(r, [&](int c, const QString &t) { visited.emplace_back(c, t); });
            for (int c = 1; c <= maxCols; ++c) {
                ASSERT_EQ(sparse->Text(c, r), whole->Text(c, r)) << "row " << r << " col " << c;
                if (!whole->Text(c, r).isEmpty())
                    expected.emplace_back(c, whole->Text(c, r));
            }
            EXPECT_EQ(visited, expected) << "row " << r;
        }
        // The pixel widths must match too, since the far date widens every column alike.
        for (int c = 0; c < maxCols; ++c)
            ASSERT_EQ(sparse->columnWidth(c), whole->columnWidth(c)) << "col " << c + 1;
    };
    check(cols, "written");
    EXPECT_GT(sparse->columnWidth(0), QFontMetrics(sparse->font()).horizontalAdvance(QStringLiteral("2026-12-14")))
        << "the far date widens every column alike";

    // Columns past 3000 go, taking the date's column and its widening with them. Growing back to
    // 4000 adds only empty columns.
    sparse->SetMaxCols(3000); // the date's column goes, and the widths with it
    std::erase_if(cells, [](const auto &cell) { return cell.first.second > 3000; });
    sparse->SetMaxCols(cols);
    check(cols, "cut and grown again");

    // Column 2 holds "k2", "22" and nothing: ascending, the rows turn round.
    sparse->SortByColumn(2, Qt::AscendingOrder);
    std::map<std::pair<int, int>, QString> sorted;
    // The rows turn round, row r going to rows + 1 - r: row 1 becomes row 3 and row 3 becomes row
    // 1.
    for (const auto &[key, text] : cells)
        sorted[{rows + 1 - key.first, key.second}] = text;
    cells = sorted;
    check(cols, "sorted");
    EXPECT_EQ(boxes.count(), 0u);
}


TEST(SpreadGridColumns, HiddenColumnsStayReadable)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(3, {{"A000000001", u8("홍길동"), "1000"}});
    grid->SetColWidth(1, 12);
    // The width in pixels before hiding, compared again once the column is shown.
    const int width = grid->columnWidth(0);

    SetSpreadColHidden(grid.get(), 1, true);
    EXPECT_TRUE(grid->ColHidden(1));
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_FALSE(grid->isColumnHidden(1));
    // A hidden column's text still reads through the routines.
    EXPECT_EQ(GetSpreadCellText(grid.get(), 1, 1), u8("A000000001"));

    grid->SetRedraw(false);
    // A drawing hold and release must not bring the hidden column back.
    grid->SetRedraw(true);
    EXPECT_TRUE(grid->isColumnHidden(0));

    // A -1 shows every column again, at the width in characters given before hiding.
    SetSpreadColHidden(grid.get(), -1, false);
    for (int c = 1; c <= 3; ++c)
        EXPECT_FALSE(grid->isColumnHidden(c - 1));
    EXPECT_EQ(grid->columnWidth(0), width);
    EXPECT_DOUBLE_EQ(grid->ColWidth(1), 12);
    EXPECT_EQ(boxes.count(), 0u);
}

struct AlignCase {
    const char *name;
    // Passed to SetSpreadColAlign: 0 left, 1 right, 2 centre. The vertical part is always centred.
    long hAlign;
    Qt::Alignment expected;
};
void PrintTo(const AlignCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridAlign : public testing::TestWithParam<AlignCase> {};

TEST_P(SpreadGridAlign, ColumnTakesTheAlignment)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(2, {{"a", "b"}, {"c", "d"}});
    SetSpreadColAlign(grid.get(), 2, GetParam().hAlign);
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(grid->CellAlign(2, row), GetParam().expected);
        // Column 1 keeps the default left, vertically centred.
        EXPECT_EQ(grid->CellAlign(1, row), Qt::AlignLeft | Qt::AlignVCenter);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Values, SpreadGridAlign,
                         testing::Values(AlignCase{"Left", 0, Qt::AlignLeft | Qt::AlignVCenter},
                                         AlignCase{"Right", 1, Qt::AlignRight | Qt::AlignVCenter},
                                         AlignCase{"Centre", 2, Qt::AlignHCenter | Qt::AlignVCenter}),
                         caseName<AlignCase>);

// ---------------------------------------------------------------- check and picture cells

struct CheckCase {
    const char *name;
    // The second row is always the one clicked; column 1 is the check column and column 2 holds
    // text.
    int col;    // the column clicked
    int clicks;
    bool space; // Space on the active row's check cell
    bool expected;
};
void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class SpreadGridCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(SpreadGridCheck, ClickToggles)
{
    const CheckCase &c = GetParam();
    MsgBoxRecorder boxes;
    auto grid = makeGrid(2);
    grid->SetColType(1, SpreadCellType::CheckBox);
    for (int r = 1; r <= 3; ++r)
        grid->AddRow({QString(), u8("항목%1").arg(r)});
    showGrid(grid.get());

    for (int i = 0; i < c.clicks; ++i) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid.get(), c.col, 2));
    }
    if (c.space) {
        // Model row 1 is grid row 2, so Space acts on the same cell the clicks do.
        grid->setCurrentIndex(grid->spreadModel()->index(1, 0));
        grid->setFocus();
        QTest::keyClick(grid.get(), Qt::Key_Space);
    }

    EXPECT_EQ(grid->CellChecked(1, 2), c.expected);
    EXPECT_EQ(grid->spreadModel()->index(1, 0).data(Qt::CheckStateRole).toInt(),
              c.expected ? Qt::Checked : Qt::Unchecked);
    // Only the row acted on changes; its neighbours stay unchecked and its text stays.
    EXPECT_FALSE(grid->CellChecked(1, 1));
    EXPECT_FALSE(grid->CellChecked(1, 3));
    EXPECT_EQ(grid->Text(2, 2), u8("항목2"));
    EXPECT_EQ(boxes.count(), 0u);
}

// Two clicks toggle back to unchecked; a click on the text column checks nothing.
INSTANTIATE_TEST_SUITE_P(Toggles, SpreadGridCheck,
                         testing::Values(CheckCase{"OneClick", 1, 1, false, true},
                                         CheckCase{"TwoClicks", 1, 2, false, false},
                                         CheckCase{"SpaceKey", 1, 0, true, true},
                                         CheckCase{"ClickOnTextCell", 2, 1, false, false}),
                         caseName<CheckCase>);

// The grid draws a cell's line of text itself (laid out once); what it
// paints is what the style's own item drawing paints: short and cut texts,
// Korean and Latin, every alignment, the cells' and the selected row's
// colours, a disabled grid.
TEST(SpreadGridTextPaint, PaintsAsTheStyleDrawsTheItem)
{
    // The style's drawing of the whole item, without the focus frame that
    // the grid never shows.
    class StyleDrawn : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        // Copies the option, fills it from the index as the base delegate does, and clears the
        // focus flag. The whole item is then drawn with the style's own control.
        void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
        {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            opt.state &= ~QStyle::State_HasFocus;
            opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        }
    };
    // Short, cut, Korean and Latin texts, including a ligature-prone string, an empty cell and a
    // long date-time.
    auto grid = makeGrid(5, {{"W000000123456", "김민준", "서울특별시 강남구 테헤란로12길 34 지하2층 B구역 17번 기둥 옆",
                              "1234567", "010-1234-5678"},
                             {"W000000123455", "(주)한빛물류 강남지점", "Tango AVAW fi ffl", "-1000", ""},
                             {"W000000123454", "이서진", "트렁크 정리 금지", "0", "2026-01-01 10:00:00"}});
    SetSpreadNumberCol(grid.get(), 4);
    grid->SetColWidth(2, 6);
    grid->SetColWidth(3, 14);
    grid->SetColAlign(1, Qt::AlignHCenter | Qt::AlignBottom);
    grid->SetColAlign(3, Qt::AlignLeft | Qt::AlignVCenter);
    grid->SetColAlign(5, Qt::AlignRight | Qt::AlignTop);
    // 0xFF0000 has red 0 in its low byte and blue 255 in its high byte, so the back is blue.
    // 0x00FFFF has red 255 and green 255, so the fore is yellow.
    SetSpreadCellColor(grid.get(), 2, 3, 0xFF0000, 0x00FFFF);
    // View row 1 is grid row 2, made tall so that top, bottom and centre alignments land on
    // different lines.
    grid->setRowHeight(1, 40);
    showGrid(grid.get());
    // Row 2 is selected, so the selected row's colours are compared too.
    grid->SetActiveRow(2);
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        grid->setEnabled(enabled);
        // The grid's delegate is put back before the stack delegate goes out of scope, since
        // setItemDelegate does not take ownership.
        QAbstractItemDelegate *own = grid->itemDelegate();
        const QImage ours = grid->viewport()->grab().toImage();
        StyleDrawn style;
        grid->setItemDelegate(&style);
        const QImage styles = grid->viewport()->grab().toImage();
        grid->setItemDelegate(own);
        EXPECT_EQ(ours, styles);
    }
}

TEST(SpreadGridPicture, PictureIsCentred)
{
    MsgBoxRecorder boxes;
    auto grid = makeGrid(2, {{"a", ""}, {"b", ""}});
    // A column of 20 characters is far wider than the 8-pixel picture.
    grid->SetColWidth(2, 20);
    QPixmap red(8, 8);
    red.fill(Qt::red);

    SetSpreadCellPicture(grid.get(), 2, 1, red);

    EXPECT_EQ(grid->CellType(2, 1), SpreadCellType::Picture);
    // Setting a picture also makes the cell centred, whatever the column's alignment.
    EXPECT_EQ(grid->CellAlign(2, 1), Qt::AlignCenter);
    EXPECT_EQ(grid->CellPicture(2, 1).size(), QSize(8, 8));
    // Only the cell given the picture changes type.
    EXPECT_EQ(grid->CellType(2, 2), SpreadCellType::StaticText);
    showGrid(grid.get());
    const QRect cell = grid->visualRect(grid->spreadModel()->index(0, 1));
    const QImage image = grid->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(cell.center()), QColor(Qt::red));
    // Two pixels in from the cell's left edge lies outside the centred 8-pixel picture, so the
    // pixel there must not be red.
    EXPECT_NE(image.pixelColor(cell.left() + 2, cell.center().y()), QColor(Qt::red));
    EXPECT_EQ(boxes.count(), 0u);
}

} // namespace
