#pragma once

#include <QMetaType>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class SpreadGrid;
class SpreadRowSource;

// Twips per centimetre, as the stored margins are converted.
constexpr double kTwipsPerCm = 567.0;

// What part of the document prints.
enum class SpreadPrintRange { All = 0, Block = 1, CurrentPage = 2, Pages = 3 };

// The print settings a grid carries. They stay on the grid (see
// SpreadPrintSettingsOf) so that the next preview of the same grid keeps the
// range and page range last given to it.
struct SpreadPrintSettings {
    // Margins in twips.
    double marginLeft = 1.5 * kTwipsPerCm;
    double marginRight = 1.5 * kTwipsPerCm;
    double marginTop = 2.0 * kTwipsPerCm;
    double marginBottom = 1.5 * kTwipsPerCm;
    int orientation = 1; // 1 portrait, 2 landscape
    bool colHeaders = true; // the column-heading row(s), repeated on every page
    bool rowHeaders = true; // the column of row numbers
    bool border = true;
    bool dataOnly = true; // trailing rows and columns without data are left out
    bool colour = true;
    bool shadows = true; // shaded headings
    bool gridLines = true;
    SpreadPrintRange range = SpreadPrintRange::All;
    // Cell block of SpreadPrintRange::Block, 1-based and inclusive; 0 = none.
    int blockCol1 = 0;
    int blockRow1 = 0;
    int blockCol2 = 0;
    int blockRow2 = 0;
    // Page range of SpreadPrintRange::Pages.
    int pageFrom = 1;
    int pageTo = 1;

    bool operator==(const SpreadPrintSettings &) const = default;
};
Q_DECLARE_METATYPE(SpreadPrintSettings)

SpreadPrintSettings SpreadPrintSettingsOf(const SpreadGrid *grid);
void SetSpreadPrintSettings(SpreadGrid *grid, const SpreadPrintSettings &settings);

// Copies the grid's selected block (whole rows in row mode) into the block of
// the settings; leaves it unchanged when nothing is selected.
void TakeSelectedBlock(const SpreadGrid *grid, SpreadPrintSettings &settings);

// The paper of previews and page counts; the print dialog starts on it.
QPageSize SpreadPaperSize();

// The engine lays out in dots, 96 to the inch: a grid column prints as wide
// and a row as high as it is in the grid, the heading as high as the grid's
// heading (horizontalHeader()->sizeHint()).
constexpr double kSpreadDotsPerInch = 96.0;

struct SpreadPage {
    int firstRow = 0; // 1-based, inclusive; firstRow > lastRow for a page of headings only
    int lastRow = -1;
    std::vector<int> cols; // 1-based grid columns, left to right
};

// The rows of a grid showing "전체" that it has not read yet: printed too,
// read from a source of their own a chunk at a time (in order for a print; a
// preview page before the chunk at hand reads from the start again).
class SpreadPrintTail {
public:
    SpreadPrintTail(std::unique_ptr<SpreadRowSource> origin, int firstRow);
    int firstRow() const { return m_firstRow; }
    int count() const { return m_count; }
    // Texts of grid row `row` (firstRow() or later); empty past the end.
    const QStringList &row(int row);

private:
    std::unique_ptr<SpreadRowSource> m_origin; // never read: readers start here
    std::unique_ptr<SpreadRowSource> m_reader;
    int m_firstRow;
    int m_count = 0;
    int m_chunkStart = 0; // grid row of m_chunk's first row
    std::vector<QStringList> m_chunk;
};

struct SpreadPageLayout {
    QSizeF paper;  // dots, oriented
    QRectF area;   // paper less margins
    double headingHeight = 0;  // 0 when headings do not print
    double rowHeaderWidth = 0; // 0 when row numbers do not print
    std::vector<SpreadPage> pages; // the pages that print, in order
    // Rows past the grid's own, when it has more to read; they follow its
    // last row with the column's look.
    std::shared_ptr<SpreadPrintTail> tail;
};

// Pages of the grid for the settings on paper of the given size (taken
// portrait; the settings turn it). Columns that do not fit across are split
// onto further pages (down, then over); headings repeat on every page; hidden
// columns and rows are left out; the range of the settings is applied.
SpreadPageLayout LayoutSpreadPages(const SpreadGrid &grid, const SpreadPrintSettings &settings,
                                   const QPageSize &paper = SpreadPaperSize());
int SpreadPageCount(const SpreadGrid &grid, const SpreadPrintSettings &settings,
                    const QPageSize &paper = SpreadPaperSize());

// Paints page `index` of the layout; the painter works in dots with the
// paper's top-left corner at the origin.
void PaintSpreadPage(QPainter &painter, const SpreadGrid &grid, const SpreadPrintSettings &settings,
                     const SpreadPageLayout &layout, int index);

// Prints the grid with the settings it holds (paper size from the device).
// For a QPrinter a page range chosen in its print dialog counts in the pages
// of the document. False when the device could not be painted on.
bool PrintSpreadGrid(const SpreadGrid &grid, QPagedPaintDevice &device);
