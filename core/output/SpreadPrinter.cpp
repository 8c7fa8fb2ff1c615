/*
 * Lays out and paints a grid's printed pages. The print settings travel as a dynamic property on
 * the grid. LayoutSpreadPages picks the printed columns and rows, packs the columns into bands
 * that fit the page width and the rows into blocks that fit its height, and makes one page per
 * band and block, with all blocks of the first band first. It then cuts the pages down to the
 * chosen range. PaintSpreadPage draws one such page in engine dots for both the preview and
 * PrintSpreadGrid, which scales dots to the device's resolution. Rows the grid has not read come
 * through SpreadPrintTail, which pulls them from the grid's remaining-row source in chunks.
 */
#include "SpreadPrinter.h"

#include "SpreadGrid.h"
#include "SpreadModel.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include <algorithm>
#include <climits>

namespace {

// The same property name is read by SpreadPrintSettingsOf and written by SetSpreadPrintSettings.
const char *const kSettingsProperty = "spreadPrintSettings";

constexpr double kDotsPerPoint = kSpreadDotsPerInch / 72.0;
// Margins in the settings are in twips (1440 per inch) and are divided by this value to give dots.
constexpr double kTwipsPerDot = 1440.0 / kSpreadDotsPerInch;
constexpr double kCellPadding = 3.0;
// Rows per fetch from a tail source, both when counting and when reading.
constexpr int kTailChunkRows = 1000;

QSizeF paperDots(const QPageSize &paper, int orientation)
{
    const QSizeF points = paper.size(QPageSize::Point);
    QSizeF dots(points.width() * kDotsPerPoint, points.height() * kDotsPerPoint);
    // Orientation 2 is landscape: the paper's width and height swap.
    return orientation == 2 ? dots.transposed() : dots;
}

double columnWidth(const SpreadGrid &grid, int col)
{
    // The grid API counts columns from 1 and Qt counts sections from 0. A width of 0 falls back to
    // the header's default size.
    const int w = grid.columnWidth(col - 1);
    return w > 0 ? w : grid.horizontalHeader()->defaultSectionSize();
}

double rowHeight(const SpreadGrid &grid, int row)
{
    const int h = grid.rowHeight(row - 1);
    return h > 0 ? h : grid.verticalHeader()->defaultSectionSize();
}

bool cellHasData(const SpreadGrid &grid, int col, int row)
{
    // Pictures and check boxes count as data even when they have no text.
    const SpreadCellType type = grid.CellType(col, row);
    return type == SpreadCellType::Picture || type == SpreadCellType::CheckBox
           || !grid.Text(col, row).isEmpty();
}

int headingRowCount(const SpreadGrid &grid)
{
    // At least one heading row is used even when the model reports none.
    return std::max(1, grid.spreadModel()->headerRows());
}

bool hasHeading(const SpreadGrid &grid, int col)
{
    const SpreadModel &m = *grid.spreadModel();
    for (int h = 0; h < headingRowCount(grid); ++h) {
        // A column under a joined heading maps to that heading's anchor cell, so the anchor's text
        // makes every column it spans count as headed.
        const SpreadModel::HeaderCell anchor = m.headerCellAt(col - 1, h);
        if (!m.headerText(anchor.col, anchor.row).isEmpty())
            return true;
    }
    return false;
}

// The columns and rows that print, before pages and ranges.
struct PrintedCells {
    std::vector<int> cols;
    std::vector<int> rows;
};

PrintedCells printedCells(const SpreadGrid &grid, const SpreadPrintSettings &s, const SpreadPrintTail *tail)
{
    PrintedCells cells;
    for (int c = 1; c <= grid.MaxCols(); ++c)
        if (!grid.ColHidden(c) && !grid.isColumnHidden(c - 1))
            cells.cols.push_back(c);
    for (int r = 1; r <= grid.MaxRows(); ++r)
        if (!grid.isRowHidden(r - 1))
            cells.rows.push_back(r);
    // Tail rows follow the grid's own rows, numbered on from the tail's first row.
    const bool tailRows = tail && tail->count() > 0;
    if (tailRows)
        for (int r = tail->firstRow(); r < tail->firstRow() + tail->count(); ++r)
            cells.rows.push_back(r);

    // Rows still to be read are rows with data.
    if (s.dataOnly && !tailRows) {
        auto rowHasData = [&](int r) {
            return std::any_of(cells.cols.begin(), cells.cols.end(),
                               [&](int c) { return cellHasData(grid, c, r); });
        };
        while (!cells.rows.empty() && !rowHasData(cells.rows.back()))
            cells.rows.pop_back();
        // A column with a heading belongs to the layout even while it is empty.
        auto colHasData = [&](int c) {
            if (hasHeading(grid, c))
                return true;
            return std::any_of(cells.rows.begin(), cells.rows.end(),
                               [&](int r) { return cellHasData(grid, c, r); });
        };
        while (!cells.cols.empty() && !colHasData(cells.cols.back()))
            cells.cols.pop_back();
    }

    // A block applies only once its first corner is set, and its corners may come in either order.
    // For example, column 5 to column 2 keeps columns 2 to 5. The filter runs after the data-only
    // trim.
    if (s.range == SpreadPrintRange::Block && s.blockCol1 > 0 && s.blockRow1 > 0) {
        const int c1 = std::min(s.blockCol1, s.blockCol2), c2 = std::max(s.blockCol1, s.blockCol2);
        const int r1 = std::min(s.blockRow1, s.blockRow2), r2 = std::max(s.blockRow1, s.blockRow2);
        std::erase_if(cells.cols, [&](int c) { return c < c1 || c > c2; });
        std::erase_if(cells.rows, [&](int r) { return r < r1 || r > r2; });
    }
    return cells;
}

double rowHeaderWidth(const SpreadGrid &grid)
{
    return std::max(24, grid.verticalHeader()->sizeHint().width());
}

// A font sized in pixels, so that it scales with the painter's dots.
QFont dotFont(const QFont &font)
{
    QFont f = font;
    // QFontInfo resolves the pixel size even for a point-sized font. A pixel size makes text scale
    // with the painter's transform instead of the device's DPI.
    f.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return f;
}

QColor printed(const QColor &colour, bool inColour)
{
    if (inColour)
        return colour;
    // qGray's weighted brightness turns colours into greys when printing in black and white.
    const int g = qGray(colour.rgb());
    return QColor(g, g, g);
}

// Text inside its cell: a text wider than the cell is drawn narrower, never cut.
void drawWholeText(QPainter &p, const QRectF &cell, Qt::Alignment a, const QString &text)
{
    // Text is padded by 3 dots on each side; a cell too narrow for the padding uses its whole
    // width.
    QRectF inner = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
    if (inner.width() <= 1)
        inner = cell;
    const double width = QFontMetricsF(p.font(), p.device()).horizontalAdvance(text);
    p.save();
    p.setClipRect(cell, Qt::IntersectClip);
    // The text is squeezed horizontally: for example, a 120-dot text in a 60-dot space is scaled
    // by 0.5 from the space's left edge. In those scaled units the rectangle is exactly the text's
    // width, so the alignment does not shift it.
    if (width > inner.width() && inner.width() > 0) {
        p.translate(inner.left(), 0);
        p.scale(inner.width() / width, 1);
        inner = QRectF(0, inner.top(), width, inner.height());
    }
    p.drawText(inner, int(a) | Qt::TextSingleLine, text);
    p.restore();
}

void paintHeadingCell(QPainter &p, const QRectF &r, const QString &text, const SpreadPrintSettings &s)
{
    // With shadows, the cell gets a grey fill with white top and left lines and dark bottom and
    // right lines, giving a raised look; otherwise it is plain white.
    p.fillRect(r, s.shadows ? QColor(224, 224, 224) : QColor(Qt::white));
    if (s.shadows) {
        p.setPen(QPen(QColor(Qt::white), 1.0));
        p.drawLine(QPointF(r.left() + 0.5, r.bottom() - 1), QPointF(r.left() + 0.5, r.top() + 0.5));
        p.drawLine(QPointF(r.left() + 0.5, r.top() + 0.5), QPointF(r.right() - 1, r.top() + 0.5));
        p.setPen(QPen(QColor(128, 128, 128), 1.0));
        p.drawLine(QPointF(r.left() + 1, r.bottom() - 0.5), QPointF(r.right() - 0.5, r.bottom() - 0.5));
        p.drawLine(QPointF(r.right() - 0.5, r.bottom() - 0.5), QPointF(r.right() - 0.5, r.top() + 1));
    }
    p.setPen(QPen(QColor(160, 160, 160), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(Qt::black);
    drawWholeText(p, r, Qt::AlignCenter, text);
}

void paintCheckBox(QPainter &p, const QRectF &cell, bool checked)
{
    // The box is at most 10 dots square and shrinks in shorter rows; the tick is drawn as two
    // strokes proportional to its side.
    const double side = std::min(10.0, cell.height() - 4);
    const QRectF box(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
    p.setPen(QPen(Qt::black, 0.75));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    if (checked) {
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(QPointF(box.left() + side * 0.2, box.top() + side * 0.55),
                   QPointF(box.left() + side * 0.42, box.top() + side * 0.78));
        p.drawLine(QPointF(box.left() + side * 0.42, box.top() + side * 0.78),
                   QPointF(box.left() + side * 0.82, box.top() + side * 0.22));
    }
}

// The text of a cell in its rectangle.
void paintCellText(QPainter &p, const QRectF &cell, Qt::Alignment a, SpreadCellType type, const QString &text)
{
    // Without an alignment of their own, numbers and currency align right, other texts align left,
    // and all texts are vertically centred.
    if (!(a & Qt::AlignHorizontal_Mask))
        a |= (type == SpreadCellType::Number || type == SpreadCellType::Currency) ? Qt::AlignRight : Qt::AlignLeft;
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    drawWholeText(p, cell, a, text);
}

// A row the grid has not read: its texts from the tail, the look of its columns.
void paintTailRow(QPainter &p, const SpreadGrid &grid, const SpreadPrintSettings &s, const SpreadPageLayout &layout,
                  const SpreadPage &page, const std::vector<double> &colX, int r, double y, double h)
{
    // Without a tail the list is empty, and value() then gives an empty text for every column.
    const QStringList &texts = layout.tail ? layout.tail->row(r) : QStringList();
    if (layout.rowHeaderWidth > 0) {
        p.setFont(dotFont(grid.verticalHeader()->font()));
        paintHeadingCell(p, QRectF(layout.area.left(), y, layout.rowHeaderWidth, h), QString::number(r), s);
    }
    p.setFont(dotFont(grid.font()));
    const SpreadModel &m = *grid.spreadModel();
    for (size_t i = 0; i < page.cols.size(); ++i) {
        const int c = page.cols[i];
        const QRectF cell(colX[i], y, colX[i + 1] - colX[i], h);
        // Tail rows have no cells of their own, so their colour, alignment and type come from the
        // column, and ShownText formats the raw text the way the column shows it.
        const QColor back = m.columnBackColor(c - 1);
        if (back.isValid() && back != Qt::white)
            p.fillRect(cell, printed(back, s.colour));
        p.setPen(Qt::black);
        paintCellText(p, cell, m.columnAlign(c - 1), m.columnType(c - 1),
                      grid.ShownText(c, texts.value(c - 1)));
    }
}

void paintPicture(QPainter &p, const QRectF &cell, const QPixmap &pm)
{
    if (pm.isNull())
        return;
    QSizeF size = pm.deviceIndependentSize();
    // Pictures are only ever shrunk, never enlarged, keeping their aspect ratio, and they are
    // centred in the cell.
    size.scale(cell.size().boundedTo(size), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(cell.center());
    p.drawPixmap(target, pm, pm.rect());
}

} // namespace

SpreadPrintTail::SpreadPrintTail(std::unique_ptr<SpreadRowSource> origin, int firstRow)
    : m_origin(std::move(origin))
    , m_firstRow(firstRow)
    , m_chunkStart(firstRow)
{
    if (!m_origin)
        return;
    qint64 n = m_origin->remaining();
    // A negative count means the source cannot tell its size. The count is then taken from a fork,
    // so m_origin stays unread for later forks.
    if (n < 0) { // a source that cannot tell: read through once
        n = 0;
        const std::unique_ptr<SpreadRowSource> counter = m_origin->fork();
        // got starts at 1 only so the loop is entered; each fetch's size is added after it, and an
        // empty fetch ends the loop.
        for (size_t got = 1; got > 0; n += qint64(got))
            got = counter->fetch(kTailChunkRows).size();
    }
    // The count is capped so that firstRow + count stays within int.
    m_count = int(std::min<qint64>(n, INT_MAX - firstRow));
}

// Reads forward chunk by chunk from its own fork, and asking for a row before the current chunk
// restarts from a fresh fork. For example, row firstRow + 2500 takes three fetches and ends at
// index 500 of the chunk that starts at firstRow + 2000. The returned reference lasts until the
// next call, which may replace the chunk.
const QStringList &SpreadPrintTail::row(int row)
{
    // The static empty list gives out-of-range rows a reference that stays valid.
    static const QStringList none;
    if (!m_origin || row < m_firstRow || row >= m_firstRow + m_count)
        return none;
    if (!m_reader || row < m_chunkStart) {
        m_reader = m_origin->fork();
        m_chunkStart = m_firstRow;
        m_chunk.clear();
    }
    while (row >= m_chunkStart + int(m_chunk.size())) {
        m_chunkStart += int(m_chunk.size());
        m_chunk = m_reader->fetch(kTailChunkRows);
        if (m_chunk.empty()) {
            // When the source runs out early, the count shrinks, but pages laid out before this
            // still hold those rows, and they paint empty.
            m_count = m_chunkStart - m_firstRow; // fewer than counted: the rest prints empty
            return none;
        }
    }
    return m_chunk[size_t(row - m_chunkStart)];
}

SpreadPrintSettings SpreadPrintSettingsOf(const SpreadGrid *grid)
{
    if (!grid)
        return {};
    const QVariant v = grid->property(kSettingsProperty);
    // A missing or unconvertible property gives default settings.
    return v.canConvert<SpreadPrintSettings>() ? v.value<SpreadPrintSettings>() : SpreadPrintSettings{};
}

void SetSpreadPrintSettings(SpreadGrid *grid, const SpreadPrintSettings &settings)
{
    if (grid)
        grid->setProperty(kSettingsProperty, QVariant::fromValue(settings));
}

// Takes the bounding rectangle of all selected ranges and stores it as 1-based block corners; it
// leaves the settings untouched when nothing is selected and does not change the range kind.
void TakeSelectedBlock(const SpreadGrid *grid, SpreadPrintSettings &settings)
{
    if (!grid || !grid->selectionModel())
        return;
    const QItemSelection selection = grid->selectionModel()->selection();
    if (selection.isEmpty())
        return;
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QItemSelectionRange &range : selection) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    settings.blockCol1 = left + 1;
    settings.blockRow1 = top + 1;
    settings.blockCol2 = right + 1;
    settings.blockRow2 = bottom + 1;
}

QPageSize SpreadPaperSize()
{
    return QPageSize(QPageSize::A4);
}

SpreadPageLayout LayoutSpreadPages(const SpreadGrid &grid, const SpreadPrintSettings &s, const QPageSize &paper)
{
    SpreadPageLayout layout;
    layout.paper = paperDots(paper, s.orientation);
    // Margins wider than the paper still leave one row and one column a page.
    const double left = std::max(0.0, s.marginLeft / kTwipsPerDot);
    const double top = std::max(0.0, s.marginTop / kTwipsPerDot);
    const double width = layout.paper.width() - left - std::max(0.0, s.marginRight / kTwipsPerDot);
    const double height = layout.paper.height() - top - std::max(0.0, s.marginBottom / kTwipsPerDot);
    // Negative margins count as 0, and the area is at least 1 by 1 dot.
    layout.area = QRectF(left, top, std::max(1.0, width), std::max(1.0, height));
    layout.headingHeight = s.colHeaders ? grid.horizontalHeader()->sizeHint().height() : 0;
    layout.rowHeaderWidth = s.rowHeaders ? rowHeaderWidth(grid) : 0;

    // A tail is made only when the grid reports remaining rows, numbered right after the grid's
    // last row.
    if (std::unique_ptr<SpreadRowSource> more = grid.RemainingRows())
        layout.tail = std::make_shared<SpreadPrintTail>(std::move(more), grid.MaxRows() + 1);
    const PrintedCells cells = printedCells(grid, s, layout.tail.get());

    std::vector<std::vector<int>> bands;
    const double bandWidth = layout.area.width() - layout.rowHeaderWidth;
    double used = 0;
    for (int c : cells.cols) {
        const double w = columnWidth(grid, c);
        // Columns are packed greedily: a new band starts when the next column would overflow, but
        // a band is never left empty. For example, a width of 700 with columns of 300, 300 and 200
        // gives {1, 2} and {3}, and a column wider than the page gets a band of its own.
        if (bands.empty() || (used + w > bandWidth && !bands.back().empty())) {
            bands.emplace_back();
            used = 0;
        }
        bands.back().push_back(c);
        used += w;
    }
    if (bands.empty())
        bands.emplace_back();

    std::vector<std::pair<int, int>> rowBlocks; // indexes into cells.rows
    const double blockHeight = layout.area.height() - layout.headingHeight;
    for (size_t i = 0; i < cells.rows.size();) {
        size_t j = i;
        double h = 0;
        // Rows are packed the same way; j == i takes at least one row, even one taller than the
        // block.
        while (j < cells.rows.size() && (j == i || h + rowHeight(grid, cells.rows[j]) <= blockHeight))
            h += rowHeight(grid, cells.rows[j++]);
        rowBlocks.emplace_back(int(i), int(j) - 1);
        i = j;
    }

    std::vector<SpreadPage> pages;
    for (const std::vector<int> &band : bands) {
        if (rowBlocks.empty()) {
            // With no rows, each band gives one page running from row 1 to row 0, which paints
            // only its headings.
            pages.push_back(SpreadPage{1, 0, band});
            continue;
        }
        for (const auto &[first, last] : rowBlocks)
            pages.push_back(SpreadPage{cells.rows[size_t(first)], cells.rows[size_t(last)], band});
    }

    int from = 1, to = int(pages.size());
    if (s.range == SpreadPrintRange::CurrentPage) {
        const int active = grid.ActiveRow();
        // The current page is the page in the first band whose rows hold the active row; if no
        // page does, page 1 is used.
        for (int i = 0; i < int(pages.size()) && !bands.empty(); ++i)
            if (pages[size_t(i)].cols == bands.front() && active >= pages[size_t(i)].firstRow
                && active <= pages[size_t(i)].lastRow)
                from = i + 1;
        to = from;
    } else if (s.range == SpreadPrintRange::Pages) {
        // A range beyond the document still prints one page of it.
        from = std::clamp(s.pageFrom, 1, to);
        // For example, pages 5 to 9 on a 3-page document print page 3 only.
        to = std::clamp(s.pageTo, from, to);
    }
    // The layout holds only the chosen pages, so page indexes count from the first page of the
    // range.
    layout.pages.assign(pages.begin() + (from - 1), pages.begin() + to);
    return layout;
}

int SpreadPageCount(const SpreadGrid &grid, const SpreadPrintSettings &settings, const QPageSize &paper)
{
    return int(LayoutSpreadPages(grid, settings, paper).pages.size());
}

void PaintSpreadPage(QPainter &p, const SpreadGrid &grid, const SpreadPrintSettings &s,
                     const SpreadPageLayout &layout, int index)
{
    if (index < 0 || index >= int(layout.pages.size()))
        return;
    const SpreadPage &page = layout.pages[size_t(index)];
    p.save();
    // Anything wider than the printable area, such as a column wider than the page, is cut at the
    // margins.
    p.setClipRect(layout.area);
    p.setRenderHint(QPainter::TextAntialiasing);

    const double x0 = layout.area.left();
    const double y0 = layout.area.top();
    const double cellsLeft = x0 + layout.rowHeaderWidth;
    const double cellsTop = y0 + layout.headingHeight;

    // colX and rowY hold the edges, one more than the columns or visible rows.
    std::vector<double> colX{cellsLeft};
    for (int c : page.cols)
        colX.push_back(colX.back() + columnWidth(grid, c));
    std::vector<double> rowY{cellsTop};
    for (int r = page.firstRow; r <= page.lastRow; ++r)
        if (r > grid.MaxRows() || !grid.isRowHidden(r - 1))
            rowY.push_back(rowY.back() + rowHeight(grid, r));
    const double right = colX.back();
    const double bottom = rowY.back();

    if (layout.headingHeight > 0) {
        p.setFont(dotFont(grid.horizontalHeader()->font()));
        const SpreadModel &m = *grid.spreadModel();
        const int headingRows = headingRowCount(grid);
        // The heading height is split evenly among the heading rows.
        const double h = layout.headingHeight / headingRows;
        for (int hr = 0; hr < headingRows; ++hr) {
            // A joined heading spans the printed columns it covers on this page.
            for (size_t i = 0; i < page.cols.size();) {
                const SpreadModel::HeaderCell anchor = m.headerCellAt(page.cols[i] - 1, hr);
                size_t j = i + 1;
                // j moves over the following printed columns that lie inside the anchor's span, so
                // a joined heading covers only its columns on this page. A heading is painted only
                // on its anchor row, with rowSpan rows of height. For example, an anchor spanning
                // 3 columns with 2 on this page is painted as one cell 2 columns wide.
                while (j < page.cols.size() && page.cols[j] - 1 >= anchor.col
                       && page.cols[j] - 1 < anchor.col + anchor.colSpan)
                    ++j;
                if (anchor.row == hr)
                    paintHeadingCell(p, QRectF(colX[i], y0 + hr * h, colX[j] - colX[i], h * anchor.rowSpan),
                                     m.headerText(anchor.col, anchor.row), s);
                i = j;
            }
        }
        if (layout.rowHeaderWidth > 0)
            paintHeadingCell(p, QRectF(x0, y0, layout.rowHeaderWidth, layout.headingHeight), QString(), s);
    }

    const QFont cellFont = dotFont(grid.font());
    size_t rowIndex = 0;
    for (int r = page.firstRow; r <= page.lastRow; ++r) {
        // Rows past the grid's own are painted from the tail's texts.
        if (r > grid.MaxRows()) {
            const double y = rowY[rowIndex], h = rowY[rowIndex + 1] - y;
            ++rowIndex;
            paintTailRow(p, grid, s, layout, page, colX, r, y, h);
            continue;
        }
        if (grid.isRowHidden(r - 1))
            continue;
        const double y = rowY[rowIndex], h = rowY[rowIndex + 1] - y;
        ++rowIndex;
        if (layout.rowHeaderWidth > 0) {
            p.setFont(dotFont(grid.verticalHeader()->font()));
            paintHeadingCell(p, QRectF(x0, y, layout.rowHeaderWidth, h), QString::number(r), s);
        }
        p.setFont(cellFont);
        for (size_t i = 0; i < page.cols.size(); ++i) {
            const int c = page.cols[i];
            const QRectF cell(colX[i], y, colX[i + 1] - colX[i], h);
            const QColor back = grid.CellBackColor(c, r);
            if (back.isValid() && back != Qt::white)
                p.fillRect(cell, printed(back, s.colour));
            const SpreadCellType type = grid.CellType(c, r);
            // Check boxes and pictures draw no text.
            if (type == SpreadCellType::CheckBox) {
                paintCheckBox(p, cell, grid.CellChecked(c, r));
                continue;
            }
            if (type == SpreadCellType::Picture) {
                paintPicture(p, cell, grid.CellPicture(c, r));
                continue;
            }
            const QColor fore = grid.CellForeColor(c, r);
            // A cell without a valid text colour prints in black.
            p.setPen(fore.isValid() ? printed(fore, s.colour) : QColor(Qt::black));
            paintCellText(p, cell, grid.CellAlign(c, r), type, grid.Text(c, r));
        }
    }

    // Grid lines are drawn after the cells, so they lie on top of the cell fills, and only when at
    // least one row printed.
    if (s.gridLines && rowY.size() > 1) {
        p.setPen(QPen(QColor(160, 160, 160), 0.5));
        for (size_t i = 1; i < rowY.size(); ++i)
            p.drawLine(QPointF(cellsLeft, rowY[i]), QPointF(right, rowY[i]));
        for (size_t i = 1; i < colX.size(); ++i)
            p.drawLine(QPointF(colX[i], cellsTop), QPointF(colX[i], bottom));
    }
    if (s.border) {
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(Qt::NoBrush);
        // The border frames the headings and cells, inset by half a dot so the 1-dot line stays
        // inside the clip.
        p.drawRect(QRectF(QPointF(x0, y0), QPointF(right, bottom)).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.restore();
}

bool PrintSpreadGrid(const SpreadGrid &grid, QPagedPaintDevice &device)
{
    const SpreadPrintSettings s = SpreadPrintSettingsOf(&grid);
    // The layout swaps the paper's sides itself from s.orientation; the device is set to match so
    // the page comes out the same way.
    device.setPageOrientation(s.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The engine places the margins itself, from the paper's edge.
    auto *printer = dynamic_cast<QPrinter *>(&device);
    if (printer)
        printer->setFullPage(true);
    // With the full page and zero margins, the painter's origin is the paper's corner.
    device.setPageMargins(QMarginsF(0, 0, 0, 0));

    const SpreadPageLayout layout = LayoutSpreadPages(grid, s, device.pageLayout().pageSize());
    int first = 1, last = int(layout.pages.size());
    // The printer's own page range applies within the layout's pages. For example, 3 to 9 on a
    // 4-page layout prints pages 3 and 4.
    if (printer && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = std::clamp(printer->fromPage(), 1, last);
        last = std::clamp(printer->toPage() > 0 ? printer->toPage() : last, first, last);
    }

    QPainter p;
    if (!p.begin(&device))
        return false;
    // Dots are scaled to the device's logical DPI on each axis.
    const double sx = device.logicalDpiX() / kSpreadDotsPerInch;
    const double sy = device.logicalDpiY() / kSpreadDotsPerInch;
    for (int i = first; i <= last; ++i) {
        if (i > first)
            device.newPage();
        p.save();
        p.scale(sx, sy);
        PaintSpreadPage(p, grid, s, layout, i - 1);
        p.restore();
    }
    // Fails when the painter cannot start on the device; otherwise the result of ending the
    // painter is returned.
    return p.end();
}
