/*
 * Builds a spreadsheet-style grid on QTableView over a SpreadModel, addressed by 1-based column
 * and row numbers, where row 0 stands for the column headings. Column widths are stored in
 * characters. One shared fit scale, derived from the measured pixel width of texts that must not
 * be cut, turns every width into pixels, so all columns widen in proportion. An optional overlay
 * QTableView shares the model and selection model to keep the first columns in place while the
 * rest scroll. SetRedraw(false) holds painting, layout, row heights and the active row until
 * SetRedraw(true) applies them in one pass. Free routines at the end call the grid inside an error
 * trap that shows any DbException.
 */
#include "SpreadGrid.h"

#include "Db.h"
#include "SpreadModel.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// Width in characters of a column whose stored width is zero or less, and, times charWidth, the
// header's default section size.
constexpr double kDefaultColChars = 9;

// Message of every out-of-range DbException raised in this file; the address that failed travels
// separately as its place.
const QString kOutOfRangeText = QStringLiteral("아래 첨자 사용이 잘못되었습니다.");

// Always throws; where names the rejected argument, as in "col 0", so the error tells which
// address failed.
[[noreturn]] void outOfRange(const QString &where)
{
    throw DbException(SpreadErr::OutOfRange, kOutOfRangeText, where);
}

// Heading rows with spans: every section paints its slice of each heading
// cell that covers it, so a span looks like one cell.
class SpreadHeaderView : public QHeaderView {
public:
    // Clickable sections make sectionClicked fire, which the grid turns into headerClicked.
    SpreadHeaderView(SpreadModel *model, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent), m_spread(model)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        // A span is painted by each section it covers, from the positions of all of them, so
        // resizing one section changes what its neighbours draw: the whole viewport repaints, not
        // only the resized section.
        connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
    }

    // m_rowPx is the height of one heading row; updateGeometry makes the layout ask for the new
    // sizeHint.
    void setRowHeight(int px)
    {
        m_rowPx = px;
        updateGeometry();
        viewport()->update();
    }

    // Height is heading rows times the row height, e.g. 3 rows of 20 px give 60 px; the width
    // stays the base class's.
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(m_rowPx * m_spread->headerRows());
        return s;
    }

protected:
    // For each heading row this section draws the whole cell that covers it, clipped to its own
    // rectangle, so neighbouring sections add up to one seamless cell.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // With drawing held the model may already have dropped columns this
        // header still shows until the bulk change ends: those are not drawn.
        const int cols = m_spread->columnCount();
        if (logicalIndex >= cols)
            return;
        const int rows = m_spread->headerRows();
        for (int h = 0; h < rows; ++h) {
            const SpreadModel::HeaderCell cell = m_spread->headerCellAt(logicalIndex, h);
            // The extremes let the first visible column set both ends; when every spanned column
            // is hidden left stays above right and the row is skipped.
            int left = INT_MAX;
            int right = INT_MIN;
            // The span is clamped to the model's column count, so a span reaching past the last
            // column ends there.
            for (int c = cell.col; c < std::min(cell.col + cell.colSpan, cols); ++c) {
                if (isSectionHidden(c))
                    continue;
                const int x = sectionViewportPosition(c);
                left = std::min(left, x);
                right = std::max(right, x + sectionSize(c));
            }
            if (left >= right)
                continue;
            // The top comes from the cell's anchor row, so a cell that spans down from an earlier
            // heading row is drawn from that row, not from h.
            const int top = rect.top() + cell.row * m_rowPx;
            // The cell reaching the last heading row runs to the section's bottom, taking any
            // extra header height; e.g. 2 rows of 20 px in a 45 px header make the last row 25 px
            // tall.
            const bool last = cell.row + cell.rowSpan >= rows;
            const int bottom = last ? rect.bottom() + 1 : top + cell.rowSpan * m_rowPx;
            const QRect cellRect(left, top, right - left, bottom - top);

            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = cellRect;
            opt.section = logicalIndex;
            opt.text = m_spread->headerText(cell.col, cell.row);
            opt.textAlignment = Qt::AlignCenter;
            // Every slice is styled as a middle section, so the style marks no section as first or
            // last inside a span.
            opt.position = QStyleOptionHeader::Middle;
            opt.state |= QStyle::State_Enabled | QStyle::State_Raised;
            painter->save();
            // The style draws the full spanned rectangle; the clip keeps only this section's part
            // of it.
            painter->setClipRect(rect.intersected(cellRect));
            style()->drawControl(QStyle::CE_Header, &opt, painter, this);
            painter->restore();
        }
    }

private:
    SpreadModel *m_spread;
    // Used until setRowHeight gives the grid's own heading height.
    int m_rowPx = 20;
};

// The frozen columns the overlay holds: the first ones that leave at least
// half of the grid's width to the scrolling columns.
int fittingFrozenCols(const SpreadGrid &grid, int frozenCols)
{
    // Example: a 600 px viewport gives 300 px of room; frozen widths 100, 150 and 80 add up to
    // 100, 250, then 330, which passes 300, so 2 columns are kept. Hidden columns add no width but
    // still count.
    const int room = grid.viewport()->width() / 2;
    int width = 0;
    int cols = 0;
    for (int c = 0; c < std::min(frozenCols, grid.MaxCols()); ++c) {
        if (!grid.isColumnHidden(c))
            width += grid.columnWidth(c);
        if (width > room)
            break;
        cols = c + 1;
    }
    return cols;
}

// Pictures and check boxes centred; no focus frame on the current cell, as
// the grid highlights whole rows.
class SpreadDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Picture and check-box cells get a background without content and then their own drawing;
    // other cells are either left to the style or get the grid's single-line text drawing.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Dropping the focus state removes the focus frame around the current cell.
        opt.state &= ~QStyle::State_HasFocus;
        const QWidget *w = opt.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        const auto type = SpreadCellType(index.data(SpreadModel::CellTypeRole).toInt());
        if (type != SpreadCellType::Picture && type != SpreadCellType::CheckBox) {
            if (!drawsOwnText(opt)) {
                style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
                return;
            }
            // The style paints only the background and selection here, with text and display
            // feature removed, and drawText paints the text over it.
            QStyleOptionViewItem back = opt;
            back.text.clear();
            back.features &= ~QStyleOptionViewItem::HasDisplay;
            style->drawControl(QStyle::CE_ItemViewItem, &back, painter, w);
            drawText(painter, opt, style);
            return;
        }
        // Text, icon and check indicator are stripped so the style draws only the cell background
        // under the centred content.
        QStyleOptionViewItem back = opt;
        back.text.clear();
        back.icon = QIcon();
        back.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration
                           | QStyleOptionViewItem::HasCheckIndicator);
        style->drawControl(QStyle::CE_ItemViewItem, &back, painter, w);

        if (type == SpreadCellType::Picture) {
            const QPixmap pix = index.data(Qt::DecorationRole).value<QPixmap>();
            if (pix.isNull())
                return;
            // The device-independent size keeps a high-DPI pixmap at its logical size; it is only
            // scaled down, keeping its aspect: a 64x32 pixmap in a 40x20 cell becomes 40x20, a
            // 32x16 one stays 32x16, centred.
            QSize size = pix.deviceIndependentSize().toSize();
            if (size.width() > opt.rect.width() || size.height() > opt.rect.height())
                size.scale(opt.rect.size(), Qt::KeepAspectRatio);
            QRect target(QPoint(), size);
            target.moveCenter(opt.rect.center());
            painter->drawPixmap(target, pix);
            return;
        }
        QStyleOptionViewItem check = opt;
        const int iw = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, w);
        const int ih = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, w);
        QRect box(0, 0, iw, ih);
        box.moveCenter(opt.rect.center());
        check.rect = box;
        // Earlier check states are cleared first so only the model's state shows; any value other
        // than Checked, partial included, draws as off.
        check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
        check.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, w);
    }

    // A cell of one line of text and nothing else. The style lays such a
    // text out three times (for its size, its elision and its drawing); the
    // grid lays it out once, twice when it is cut, and places it as the
    // style does.
    static bool drawsOwnText(const QStyleOptionViewItem &opt)
    {
        using F = QStyleOptionViewItem;
        // Cells with an icon, a check indicator, wrapping, an open editor or a line separator are
        // left to the style.
        return (opt.features & F::HasDisplay) && !(opt.features & (F::HasDecoration | F::HasCheckIndicator | F::WrapText))
               && !(opt.state & QStyle::State_Editing) && !opt.text.contains(QChar::LineSeparator);
    }

    static void drawText(QPainter *painter, const QStyleOptionViewItem &opt, const QStyle *style)
    {
        // One more pixel than the focus-frame margin on each side, matching the text margin used
        // for measuring in measureWholeTexts.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        QTextOption option;
        // ManualWrap keeps the text on one line however long it is.
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(opt.direction);
        // visualAlignment turns leading and trailing alignment into left or right for the cell's
        // direction.
        option.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        QTextLayout layout(opt.text, opt.font);
        layout.setTextOption(option);
        // Else the end of the layout drops the glyphs, and the drawing shapes the text again.
        layout.setCacheEnabled(true);
        // Builds one line as wide as the text rectangle at the layout's origin; called again after
        // the text is elided.
        const auto layOut = [&] {
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (line.isValid()) {
                line.setLineWidth(textRect.width());
                line.setPosition(QPointF(0, 0));
            }
            layout.endLayout();
            return line;
        };
        const QTextLine line = layOut();
        // With no line there is nothing to draw beyond the background already painted.
        if (!line.isValid())
            return;
        // Placed by the whole text's height, as the style places it.
        const QRect placed = QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment & Qt::AlignVertical_Mask,
                                                 layout.boundingRect().size().toSize(), textRect);
        // Only a text wider than the room is elided and laid out a second time, with the cell's
        // elide mode.
        if (line.naturalTextWidth() > textRect.width()) {
            layout.setText(QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width()));
            layOut();
        }
        // Disabled cells use the Disabled group, enabled cells of an inactive window the Inactive
        // one, others Normal.
        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                    : QPalette::Text));
        layout.draw(painter, QPointF(textRect.x(), placed.top()));
        painter->restore();
    }

    // A click anywhere in a check cell, or Space on it, toggles it.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Only check-box cells are handled here; every other type keeps the delegate's usual
        // editing behaviour.
        if (SpreadCellType(index.data(SpreadModel::CellTypeRole).toInt()) != SpreadCellType::CheckBox)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(event);
            // Only a left-button release inside the cell toggles; presses and other events return
            // false and are left to the view.
            toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        }
        if (!toggle)
            return false;
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The toggle goes through the model's setData, and its result tells the view whether the
        // event was used.
        return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
};

// Trims spaces only; tabs and line breaks stay.
QString trimSpaces(const QString &text)
{
    // Example: "  a\t " becomes "a\t", as only the plain space is stripped.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// Keys, dates, times, amounts and phone numbers (letters, digits and their
// punctuation, a space only between a date and its time), and button cells,
// whose caption is their column's heading: texts a cut would make wrong.
template <class Heading> bool showsWhole(const QString &text, Heading heading)
{
    // Empty or all-blank texts never count as whole.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // The heading last: reading it costs more than a look at a short count.
    const auto isHeading = [&] { return t == heading().trimmed(); };
    // Texts longer than 32 characters count as whole only when they equal the heading.
    if (t.size() > 32)
        return isHeading();
    bool digit = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        // Only ASCII digits count; any other digit falls to the last branch and sends the text to
        // the heading check.
        if (ch.isDigit() && ch.unicode() < 128) {
            digit = true;
        } else if (ch == u' ') {
            // t is trimmed, so a space never sits at either end and both neighbours exist; it must
            // have a digit on each side and be the only space, e.g. "12 34" passes, "12 34 56"
            // does not.
            if (!t[i - 1].isDigit() || !t[i + 1].isDigit() || t.indexOf(u' ', i + 1) >= 0)
                return isHeading();
        } else if (!(ch.unicode() < 128 && (ch.isLetter() || QStringLiteral("-:/.,()+").contains(ch)))) {
            return isHeading();
        }
    }
    // A text of letters and punctuation without a digit, such as "abc", is whole only as the
    // heading.
    return digit || isHeading();
}

void requireGrid(const SpreadGrid *grid)
{
    // A null grid raises the same DbException type the routines trap, so their callers get the
    // error shown instead of a crash.
    if (!grid)
        throw DbException(DbErr::ObjectNotSet, QStringLiteral("Object variable not set"));
}

// Runs fn for the cell, or every column / row where the address is -1.
template <class Fn>
void forEachCell(SpreadGrid *grid, int col, int row, Fn fn)
{
    // Column -1 means columns 1 to MaxCols and row -1 rows 1 to MaxRows; row 0, the headings, is
    // accepted as a single row, column 0 is not. With no columns or rows the loops run zero times.
    requireGrid(grid);
    if (col != -1 && (col < 1 || col > grid->MaxCols()))
        outOfRange(QStringLiteral("col %1").arg(col));
    if (row != -1 && (row < 0 || row > grid->MaxRows()))
        outOfRange(QStringLiteral("row %1").arg(row));
    const int c0 = col == -1 ? 1 : col;
    const int c1 = col == -1 ? grid->MaxCols() : col;
    const int r0 = row == -1 ? 1 : row;
    const int r1 = row == -1 ? grid->MaxRows() : row;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r)
            fn(c, r);
}

template <class Fn>
void forEachCol(SpreadGrid *grid, int col, Fn fn)
{
    // Row 0 makes each column visited once; the callback drops the row.
    forEachCell(grid, col, 0, [&fn](int c, int) { fn(c); });
}

// The error trap of the routines that handle their own failures.
template <class Fn>
void trapped(Fn fn)
{
    // Only DbException is caught and shown; any other exception still reaches the caller.
    try {
        fn();
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
}

} // namespace

// ---------------------------------------------------------------- grid

SpreadGrid::SpreadGrid(QWidget *parent) : QTableView(parent)
{
    // The model exists before the header, which reads it; the header is installed before setModel
    // so the view uses it from the start.
    m_model = new SpreadModel(this);
    auto *header = new SpreadHeaderView(m_model, this);
    setHorizontalHeader(header);
    setModel(m_model);
    setItemDelegate(new SpreadDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // A minimum of 1 px keeps small heights in units from being raised to the style's minimum
    // section size.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultSectionSize(unitsToPixels(m_dataRowUnits));
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(qRound(kDefaultColChars * charWidth()));
    applyHeaderHeight();

    // The active row is always the highlighted one, also when the view makes
    // a row current on its own (focus).
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && !selectionModel()->isRowSelected(current.row(), {}))
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // syncActiveRow emits activeRowChanged only when the number really changes.
        syncActiveRow();
    });
    // A reset can change every column, so the full layout runs, hidden columns included.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumnLayout(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        // New rows only add texts, so only they are measured and the scale can only grow.
        measureWholeTexts(first, last, 0, MaxCols() - 1);
        growFit(0, MaxCols() - 1);
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                // An empty role list means every role changed; changes to other roles alone cannot
                // change a text's width.
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))
                    return;
                measureWholeTexts(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
                growFit(topLeft.column(), bottomRight.column());
            });
    // These changes can lower a column's need or shift columns, so needs are measured again from
    // zero and the scale may shrink.
    for (auto signal : {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::columnsInserted,
                        &QAbstractItemModel::columnsRemoved})
        connect(m_model, signal, this, [this] {
            remeasureWholeTexts();
            refitColumns();
        });
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] {
        // Headings name the button cells; a grid without rows has nothing to measure.
        if (MaxRows() > 0) {
            remeasureWholeTexts();
            refitColumns();
        }
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { emit cellClicked(i.column() + 1, i.row() + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit cellDoubleClicked(i.column() + 1, i.row() + 1); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) { emit headerClicked(logical + 1); });
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Only a user's drag changes the stored width; hiding reports 0.
        if (m_applyingLayout || size <= 0 || logical >= MaxCols())
            return;
        if (columnPixels(logical) != size) {
            // The stored width divides out the character width and fit scale, so columnPixels
            // gives back the dragged size: with 7 px characters and scale 1.5 a 105 px drag stores
            // 10 characters.
            m_model->setColumnWidth(logical, size / (charWidth() * m_fitScale));
            // A column dragged narrower than its text widens the grid at the next fit.
            m_fitStale = true;
        }
    });
}

SpreadGrid::~SpreadGrid() = default;

void SpreadGrid::checkCol(int col) const
{
    // Columns are 1-based, from 1 to MaxCols.
    if (col < 1 || col > MaxCols())
        outOfRange(QStringLiteral("col %1").arg(col));
}

void SpreadGrid::checkCell(int col, int row) const
{
    checkCol(col);
    // Row 0 is allowed as the heading row; data rows go from 1 to MaxRows.
    if (row < 0 || row > MaxRows())
        outOfRange(QStringLiteral("row %1").arg(row));
}

int SpreadGrid::unitsToPixels(double units) const
{
    // Units are points, 1/72 inch at the logical DPI: 14 units at 96 DPI give 18.67, rounded to 19
    // px.
    return qRound(units * logicalDpiY() / 72.0);
}

double SpreadGrid::charWidth() const
{
    // The width of '0' is the character unit of column widths; the floor of 1 keeps it from being
    // zero, as widths are divided by it.
    return std::max(1.0, QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')));
}

int SpreadGrid::columnPixels(int col) const
{
    return columnPixels(col, charWidth());
}

int SpreadGrid::columnPixels(int col, double charWidth) const
{
    // Example: 9 characters at 7 px with scale 1 give 63 px; ColWidth takes the 1-based column and
    // applies the default for unset widths.
    return qRound(ColWidth(col + 1) * charWidth * m_fitScale);
}

void SpreadGrid::measureWholeTexts(int firstRow, int lastRow, int firstCol, int lastCol)
{
    // Resizing keeps earlier needs and starts new columns at 0; this pass only ever raises needs,
    // remeasureWholeTexts is what lowers them.
    m_wholePx.resize(size_t(MaxCols()), 0);
    if (MaxRows() == 0 || firstRow > lastRow)
        return;
    const QFontMetricsF fm(font());
    // The item view's text margin on both sides, and the grid line.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    // Ranges past the last row or column are clamped, so callers may pass wide ranges.
    lastRow = std::min(lastRow, MaxRows() - 1);
    lastCol = std::min(lastCol, MaxCols() - 1);
    // Only cells with a text can need room; texts repeat (counts, dates), so
    // each is shaped once, and each raw text of text or number cells is
    // looked at once unless its column's heading decides (0: not whole).
    QHash<QString, int> pixels;
    // Raw texts are cached apart for number and non-number cells, so a raw text seen in one kind
    // of cell is not reused for the other.
    std::array<QHash<QString, int>, 2> rawPixels;
    for (int r = std::max(firstRow, 0); r <= lastRow; ++r) {
        m_model->forEachText(r, firstCol, lastCol, [&](int c, const QString &raw) {
            QHash<QString, int> &known = rawPixels[m_model->showsNumber(r, c) ? 1 : 0];
            int &need = m_wholePx[size_t(c)];
            // A raw text already judged adds its known width without being shown or shaped again.
            if (const auto seen = known.constFind(raw); seen != known.constEnd()) {
                need = std::max(need, *seen);
                return;
            }
            const QString text = m_model->shownText(r, c, raw);
            bool byHeading = false;
            // byHeading is set when showsWhole had to read the column's heading; such a result
            // belongs to this column only, so it is not cached by raw text.
            const bool whole = showsWhole(text, [&] {
                byHeading = true;
                return m_model->columnHeading(c);
            });
            int px = 0;
            // Texts that may be cut need 0 px; that 0 is still cached so repeats are skipped.
            if (whole) {
                auto shaped = pixels.constFind(text);
                if (shaped == pixels.constEnd())
                    shaped = pixels.insert(text, int(std::ceil(fm.horizontalAdvance(text))) + margin);
                px = *shaped;
            }
            if (!byHeading)
                known.insert(raw, px);
            need = std::max(need, px);
        });
    }
}

void SpreadGrid::remeasureWholeTexts()
{
    // Every need is reset to 0 before measuring all rows and columns, so needs can shrink.
    m_wholePx.assign(size_t(MaxCols()), 0);
    measureWholeTexts(0, MaxRows() - 1, 0, MaxCols() - 1);
}

double SpreadGrid::fitNeed(int col, double charWidth) const
{
    // No need, a hidden column or an unknown one gives 1, which never raises the scale.
    if (col >= int(m_wholePx.size()) || m_wholePx[size_t(col)] <= 0 || m_model->columnHidden(col))
        return 1;
    // The ratio of needed to base pixels: a 90 px need in a 9-character column of 7 px characters
    // gives 90 / 63, about 1.43.
    return m_wholePx[size_t(col)] / (ColWidth(col + 1) * charWidth);
}

bool SpreadGrid::updateFitScale()
{
    // The scale is the largest need over all columns, never below 1, so one cut text widens every
    // column in proportion; true only when the scale changed, and the stale mark is cleared either
    // way.
    ++m_fitPasses;
    m_fitStale = false;
    double scale = 1;
    const double cw = charWidth();
    for (int c = 0; c < MaxCols(); ++c)
        scale = std::max(scale, fitNeed(c, cw));
    if (scale == m_fitScale)
        return false;
    m_fitScale = scale;
    return true;
}

void SpreadGrid::refitColumns()
{
    // While drawing is held the scale is only marked stale, and the next growFit with drawing on
    // does the full pass.
    if (!m_redraw)
        m_fitStale = true;
    else if (updateFitScale())
        resizeSections();
}

void SpreadGrid::growFit(int firstCol, int lastCol)
{
    // A stale or held scale needs the pass over every column, which refitColumns does or defers.
    if (!m_redraw || m_fitStale) {
        refitColumns();
        return;
    }
    // New texts only widen their own columns' need: the scale of every other
    // column stands, so a cell write costs the same however many columns there are.
    double scale = m_fitScale;
    const double cw = charWidth();
    // Only the changed columns are checked, clamped to the grid; the scale can only rise here.
    for (int c = std::max(firstCol, 0); c <= std::min(lastCol, MaxCols() - 1); ++c)
        scale = std::max(scale, fitNeed(c, cw));
    if (scale == m_fitScale)
        return;
    m_fitScale = scale;
    resizeSections();
}

void SpreadGrid::applyColumnWidth(int col)
{
    // While held, the width waits for the layout that SetRedraw applies.
    if (!m_redraw) {
        m_layoutPending = true;
        return;
    }
    // A new width changes that column's need ratio and may move the shared scale, in which case
    // every section is resized; otherwise only this one.
    if (updateFitScale()) {
        resizeSections();
        return;
    }
    // The flag tells the sectionResized handler this is not a user's drag, so the width is not
    // stored back.
    m_applyingLayout = true;
    horizontalHeader()->resizeSection(col, columnPixels(col));
    m_applyingLayout = false;
}

void SpreadGrid::resizeSections()
{
    // Widths only; hidden flags stay as they are.
    setSectionSizes(false);
}

void SpreadGrid::applyColumnLayout()
{
    // Order matters: needs are measured before the scale is taken from them, and the scale before
    // the pixel sizes.
    remeasureWholeTexts();
    updateFitScale();
    setSectionSizes(true);
}

void SpreadGrid::setSectionSizes(bool hidden)
{
    // The flag keeps the sectionResized handler from storing these sizes as user widths.
    m_applyingLayout = true;
    const double cw = charWidth();
    {
        // The header tells of each section it sizes (a repaint, the frozen
        // view, the view's geometry): on a grid of a hundred thousand
        // columns that is done once, after.
        const QSignalBlocker quiet(horizontalHeader());
        for (int c = 0; c < MaxCols(); ++c) {
            horizontalHeader()->resizeSection(c, columnPixels(c, cw));
            // Hidden flags are copied from the model only on a full layout.
            if (hidden)
                setColumnHidden(c, m_model->columnHidden(c));
        }
    }
    m_applyingLayout = false;
    // With the header's signals blocked, geometry, repaints and the overlay are updated here by
    // hand.
    updateGeometries();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    applyFrozenLayout();
}

void SpreadGrid::applyHeaderHeight()
{
    // The cast holds because the constructor and createFrozenView install SpreadHeaderView on both
    // headers.
    static_cast<SpreadHeaderView *>(horizontalHeader())->setRowHeight(unitsToPixels(m_headerRowUnits));
    if (m_frozen)
        static_cast<SpreadHeaderView *>(m_frozen->horizontalHeader())->setRowHeight(unitsToPixels(m_headerRowUnits));
    updateGeometries();
}

void SpreadGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A new font changes the character width, so the default size and every column's pixels are
    // worked out again; the flag keeps the header's resize from being stored as a drag.
    if (event->type() == QEvent::FontChange) {
        m_applyingLayout = true;
        horizontalHeader()->setDefaultSectionSize(qRound(kDefaultColChars * charWidth()));
        m_applyingLayout = false;
        applyColumnLayout();
    }
}

int SpreadGrid::MaxCols() const
{
    return m_model->columnCount();
}

void SpreadGrid::SetMaxCols(int cols)
{
    m_model->setColumns(cols);
}

int SpreadGrid::MaxRows() const
{
    return m_model->rowCount();
}

void SpreadGrid::SetMaxRows(int rows)
{
    m_model->setRows(rows);
    // A pending active row past the new row count is dropped to 0, as it could not be restored.
    if (!m_redraw && m_pendingActive > MaxRows())
        m_pendingActive = 0;
}

int SpreadGrid::ColHeaderRows() const
{
    return m_model->headerRows();
}

void SpreadGrid::SetColHeaderRows(int rows)
{
    m_model->setHeaderRows(rows);
    applyHeaderHeight();
}

void SpreadGrid::SetColHeader(int col, const QString &text)
{
    checkCol(col);
    // The text goes to the heading cell covering the column in the last heading row, so a spanned
    // heading is set on its anchor.
    const SpreadModel::HeaderCell anchor = m_model->headerCellAt(col - 1, ColHeaderRows() - 1);
    m_model->setHeaderText(anchor.col, anchor.row, text);
}

QString SpreadGrid::ColHeader(int col) const
{
    checkCol(col);
    return m_model->columnHeading(col - 1);
}

void SpreadGrid::SetHeaderText(int col, int headerRow, const QString &text)
{
    // Heading row 0 is the column's heading in the last heading row; rows 1 to ColHeaderRows
    // address each heading row directly.
    if (headerRow == 0) {
        SetColHeader(col, text);
        return;
    }
    checkCol(col);
    if (headerRow < 0 || headerRow > ColHeaderRows())
        outOfRange(QStringLiteral("heading row %1").arg(headerRow));
    m_model->setHeaderText(col - 1, headerRow - 1, text);
}

QString SpreadGrid::HeaderText(int col, int headerRow) const
{
    if (headerRow == 0)
        return ColHeader(col);
    checkCol(col);
    if (headerRow < 0 || headerRow > ColHeaderRows())
        outOfRange(QStringLiteral("heading row %1").arg(headerRow));
    return m_model->headerText(col - 1, headerRow - 1);
}

void SpreadGrid::SetHeaderSpan(int col, int headerRow, int colSpan, int rowSpan)
{
    checkCol(col);
    // Spans take heading rows from 1; row 0 is out of range here.
    if (headerRow < 1 || headerRow > ColHeaderRows())
        outOfRange(QStringLiteral("heading row %1").arg(headerRow));
    m_model->setHeaderSpan(col - 1, headerRow - 1, colSpan, rowSpan);
    horizontalHeader()->viewport()->update();
}

void SpreadGrid::SetColWidth(int col, double chars)
{
    checkCol(col);
    m_model->setColumnWidth(col - 1, chars);
    applyColumnWidth(col - 1);
}

double SpreadGrid::ColWidth(int col) const
{
    checkCol(col);
    const double chars = m_model->columnWidth(col - 1);
    // A stored width of zero or less reads as the default width.
    return chars > 0 ? chars : kDefaultColChars;
}

void SpreadGrid::SetColHidden(int col, bool hidden)
{
    checkCol(col);
    m_model->setColumnHidden(col - 1, hidden);
    // Once set, the pending mark stays until SetRedraw applies the layout.
    m_layoutPending = m_layoutPending || !m_redraw;
    if (m_redraw) {
        m_applyingLayout = true;
        setColumnHidden(col - 1, hidden);
        m_applyingLayout = false;
        // Hidden columns have no need, so hiding or showing one can move the scale; when it does
        // not, only the overlay is laid out again.
        if (updateFitScale())
            resizeSections();
        else
            applyFrozenLayout();
    }
}

bool SpreadGrid::ColHidden(int col) const
{
    checkCol(col);
    return m_model->columnHidden(col - 1);
}

void SpreadGrid::SetColAlign(int col, Qt::Alignment align)
{
    checkCol(col);
    m_model->setColumnAlign(col - 1, align);
}

void SpreadGrid::SetColType(int col, SpreadCellType type)
{
    checkCol(col);
    m_model->setColumnType(col - 1, type);
}

SpreadCellType SpreadGrid::ColType(int col) const
{
    checkCol(col);
    return m_model->columnType(col - 1);
}

void SpreadGrid::SetFrozenCols(int cols)
{
    // Negative counts become 0. The overlay is made once and kept; with 0 columns
    // applyFrozenLayout just hides it.
    m_frozenCols = std::max(cols, 0);
    if (m_frozenCols > 0 && !m_frozen)
        createFrozenView();
    // Pixel scrolling lets the scrolled columns pass under the overlay smoothly.
    setHorizontalScrollMode(m_frozenCols > 0 ? ScrollPerPixel : ScrollPerItem);
    applyFrozenLayout();
}

void SpreadGrid::createFrozenView()
{
    // A child view over the grid's viewport, sharing the model and the selection model, so the
    // selection and current row are the same in both.
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("frozenColumns"));
    auto *header = new SpreadHeaderView(m_model, m_frozen);
    m_frozen->setHorizontalHeader(header);
    m_frozen->setModel(m_model);
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setItemDelegate(new SpreadDelegate(m_frozen));
    m_frozen->setSelectionBehavior(selectionBehavior());
    m_frozen->setSelectionMode(selectionMode());
    m_frozen->setEditTriggers(editTriggers());
    m_frozen->setWordWrap(false);
    // No focus, so keys stay with the grid and its current cell.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setMinimumSectionSize(1);
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Its scroll bars are off; its vertical position follows the grid's through the connections
    // below.
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Keeps the grid's viewport under the overlay, so the frozen columns show on top.
    viewport()->stackUnder(m_frozen);
    // A grid made while drawing is held starts with its cells held too.
    m_frozen->viewport()->setUpdatesEnabled(m_redraw);

    // Row heights and the vertical position follow the grid.
    connect(verticalHeader(), &QHeaderView::sectionResized, m_frozen,
            [this](int row, int, int size) { m_frozen->setRowHeight(row, size); });
    // Only frozen columns copy a new width, hidden sections reporting 0 are skipped; any width
    // change can change how many columns fit, which placeFrozenView checks.
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_frozen, [this](int col, int, int size) {
        if (col < m_frozenCols && size > 0)
            m_frozen->setColumnWidth(col, size);
        placeFrozenView();
    });
    // The sync runs both ways; a slider set to its current value emits nothing, so the pair does
    // not loop.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_frozen, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { emit cellClicked(i.column() + 1, i.row() + 1); });
    connect(m_frozen, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit cellDoubleClicked(i.column() + 1, i.row() + 1); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) { emit headerClicked(logical + 1); });
}

void SpreadGrid::applyFrozenLayout()
{
    if (!m_frozen)
        return;
    // The number shown can be lower than asked when the columns take more than half the viewport;
    // with none fitting the overlay hides.
    const int shown = fittingFrozenCols(*this, m_frozenCols);
    m_frozenShown = shown;
    m_frozen->setVisible(shown > 0);
    if (shown == 0)
        return;
    static_cast<SpreadHeaderView *>(m_frozen->horizontalHeader())->setRowHeight(unitsToPixels(m_headerRowUnits));
    for (int c = 0; c < MaxCols(); ++c) {
        // Columns past the shown ones are hidden in the overlay so it shows only the frozen
        // columns, at the grid's widths.
        const bool hidden = c >= shown || isColumnHidden(c);
        m_frozen->setColumnHidden(c, hidden);
        if (!hidden)
            m_frozen->setColumnWidth(c, columnWidth(c));
    }
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // Rows at the default height take it from the default size; only rows resized one by one are
    // copied.
    for (int r = 0; r < MaxRows(); ++r)
        if (rowHeight(r) != verticalHeader()->defaultSectionSize())
            m_frozen->setRowHeight(r, rowHeight(r));
    placeFrozenView();
}

int SpreadGrid::frozenWidth() const
{
    int width = 0;
    // Width of the shown frozen columns that are not hidden: the overlay's width and the left edge
    // scrolled columns must clear.
    for (int c = 0; c < std::min(m_frozenShown, MaxCols()); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

void SpreadGrid::placeFrozenView()
{
    if (!m_frozen || m_frozenCols == 0)
        return;
    // A narrower grid or wider columns freeze fewer of them, a wider grid more.
    if (fittingFrozenCols(*this, m_frozenCols) != m_frozenShown) {
        applyFrozenLayout();
        return;
    }
    if (m_frozenShown == 0)
        return;
    // The overlay starts right of the frame and of the row numbers when they show.
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // It covers the header and the viewport from the frame's top, its own header laid over the
    // grid's.
    m_frozen->setGeometry(left, frameWidth(), frozenWidth(), viewport()->height() + horizontalHeader()->height());
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void SpreadGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeFrozenView();
}

void SpreadGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeFrozenView();
}

void SpreadGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A scrolled column must not end up beneath the frozen ones.
    const int frozen = m_frozenShown;
    // After the normal scroll, a target left of the overlay's edge is scrolled back by the
    // overlap: with a 120 px overlay and the cell at x 50 the value drops by 70, putting the cell
    // at x 120.
    if (frozen > 0 && index.isValid() && index.column() >= frozen) {
        QTableView::scrollTo(index, hint);
        const QRect r = visualRect(index);
        if (r.left() < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth() - r.left()));
        return;
    }
    // The frozen columns are always in view; only the rows scroll for them.
    if (frozen > 0 && index.isValid()) {
        const int h = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(h);
        return;
    }
    QTableView::scrollTo(index, hint);
}

int SpreadGrid::FrozenCols() const
{
    return m_frozenCols;
}

void SpreadGrid::SetText(int col, int row, const QString &text)
{
    checkCell(col, row);
    // checkCell runs first, so the column is checked also for a heading write; row 0 writes the
    // heading.
    if (row == 0)
        SetColHeader(col, text);
    else
        m_model->setText(row - 1, col - 1, text);
}

void SpreadGrid::ForEachText(int row, const std::function<void(int col, const QString &text)> &fn) const
{
    // Row 0 is valid but visits nothing; fn gets 1-based columns and the shown text, not the raw
    // one.
    if (row < 0 || row > MaxRows())
        outOfRange(QStringLiteral("row %1").arg(row));
    if (row == 0)
        return;
    m_model->forEachText(row - 1, 0, MaxCols() - 1,
                         [&](int c, const QString &) { fn(c + 1, m_model->shownText(row - 1, c)); });
}

QString SpreadGrid::Text(int col, int row) const
{
    checkCell(col, row);
    return row == 0 ? ColHeader(col) : m_model->shownText(row - 1, col - 1);
}

void SpreadGrid::SetValue(int col, int row, const QVariant &value)
{
    QString text;
    // Booleans become "1" or "0"; doubles and floats use the C locale in fixed notation with the
    // shortest exact digits, so 0.1 gives "0.1"; anything else goes through QVariant's toString.
    // The address is checked later, in SetText.
    switch (value.typeId()) {
    case QMetaType::Bool:
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        text = QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        break;
    default:
        text = value.toString();
        break;
    }
    SetText(col, row, text);
}

QVariant SpreadGrid::Value(int col, int row) const
{
    checkCell(col, row);
    // Row 0 yields the heading text as a string variant.
    return row == 0 ? QVariant(ColHeader(col)) : m_model->value(row - 1, col - 1);
}

template <class Fn>
void SpreadGrid::setCell(int col, int row, Fn set)
{
    // Row 0 is a valid address but sets nothing; set gets the 0-based row, then column.
    checkCell(col, row);
    if (row > 0)
        set(row - 1, col - 1);
}

template <class T, class Fn>
T SpreadGrid::cell(int col, int row, T heading, Fn get) const
{
    // Row 0 returns the given heading value without asking the model.
    checkCell(col, row);
    return row > 0 ? T(get(row - 1, col - 1)) : heading;
}

void SpreadGrid::SetCellTag(int col, int row, const QString &tag)
{
    setCell(col, row, [&](int r, int c) { m_model->setTag(r, c, tag); });
}

QString SpreadGrid::CellTag(int col, int row) const
{
    return cell(col, row, QString(), [&](int r, int c) { return m_model->tag(r, c); });
}

void SpreadGrid::SetCellType(int col, int row, SpreadCellType type)
{
    setCell(col, row, [&](int r, int c) { m_model->setCellType(r, c, type); });
}

SpreadCellType SpreadGrid::CellType(int col, int row) const
{
    return cell(col, row, SpreadCellType::StaticText, [&](int r, int c) { return m_model->cellType(r, c); });
}

void SpreadGrid::SetCellColor(int col, int row, const QColor &back, const QColor &fore)
{
    setCell(col, row, [&](int r, int c) { m_model->setColors(r, c, back, fore); });
}

void SpreadGrid::SetRowBackColor(int row, const QColor &back)
{
    if (row < 1 || row > MaxRows())
        outOfRange(QStringLiteral("row %1").arg(row));
    m_model->setRowBackColor(row - 1, back);
}

QColor SpreadGrid::CellBackColor(int col, int row) const
{
    return cell(col, row, QColor(), [&](int r, int c) { return m_model->backColor(r, c); });
}

QColor SpreadGrid::CellForeColor(int col, int row) const
{
    return cell(col, row, QColor(), [&](int r, int c) { return m_model->foreColor(r, c); });
}

void SpreadGrid::SetCellPicture(int col, int row, const QPixmap &picture)
{
    setCell(col, row, [&](int r, int c) { m_model->setPicture(r, c, picture); });
}

QPixmap SpreadGrid::CellPicture(int col, int row) const
{
    return cell(col, row, QPixmap(), [&](int r, int c) { return m_model->picture(r, c); });
}

void SpreadGrid::SetCellChecked(int col, int row, bool checked)
{
    setCell(col, row, [&](int r, int c) { m_model->setChecked(r, c, checked); });
}

bool SpreadGrid::CellChecked(int col, int row) const
{
    return cell(col, row, false, [&](int r, int c) { return m_model->checked(r, c); });
}

void SpreadGrid::SetCellAlign(int col, int row, Qt::Alignment align)
{
    setCell(col, row, [&](int r, int c) { m_model->setCellAlign(r, c, align); });
}

Qt::Alignment SpreadGrid::CellAlign(int col, int row) const
{
    // Row 0 reads as centred.
    return cell(col, row, Qt::Alignment(Qt::AlignCenter), [&](int r, int c) { return m_model->cellAlign(r, c); });
}

int SpreadGrid::AddRow(const QStringList &texts)
{
    // The model's 0-based index of the new row becomes its 1-based row number.
    return m_model->appendRow(texts) + 1;
}

void SpreadGrid::SetColBackColor(int col, const QColor &back)
{
    checkCol(col);
    m_model->setColumnBackColor(col - 1, back);
}

void SpreadRowSource::forEach(int chunk, const std::function<bool(SpreadTextRow)> &fn)
{
    // Chunks are fetched until one comes back shorter than asked, e.g. chunks of 100 returning
    // 100, 100 and 37 rows stop after 237. The buffer is reused for every row, and fn returning
    // false stops at once.
    DbTextRowBuffer buffer;
    for (;;) {
        const std::vector<QStringList> rows = fetch(chunk);
        for (const QStringList &texts : rows) {
            const auto text = [&texts](size_t c) -> std::optional<QString> { return texts.at(qsizetype(c)); };
            if (!fn(buffer.fill(size_t(texts.size()), text)))
                return;
        }
        if (int(rows.size()) < chunk)
            return;
    }
}

void SpreadGrid::SetRowSource(std::unique_ptr<SpreadRowSource> source, int chunkRows)
{
    m_model->setRowSource(std::move(source), chunkRows);
}

bool SpreadGrid::HasMoreRows() const
{
    return m_model->hasMoreRows();
}

std::unique_ptr<SpreadRowSource> SpreadGrid::RemainingRows() const
{
    return m_model->remainingRows();
}

QString SpreadGrid::ShownText(int col, const QString &raw) const
{
    checkCol(col);
    return m_model->shownTextOf(col - 1, raw);
}

QVariant SpreadGrid::ValueOf(int col, const QString &raw) const
{
    checkCol(col);
    return m_model->valueOf(col - 1, raw);
}

void SpreadGrid::ClearRows()
{
    SetMaxRows(0);
}

// Work that resets the model keeps the active row by its number.
template <class Fn>
void SpreadGrid::keepingActiveRow(Fn fn)
{
    // While held the pending row number already stands, so fn just runs.
    if (!m_redraw) {
        fn();
        return;
    }
    // The row is restored by its number, not its content: after a sort the same position stays
    // active; a number past the new row count is not restored.
    const int active = ActiveRow();
    fn();
    if (active >= 1 && active <= MaxRows())
        SetActiveRow(active);
    syncActiveRow();
}

void SpreadGrid::ClearAll()
{
    keepingActiveRow([this] { m_model->clearAll(); });
    // Clearing can change the headings, which the header does not repaint on its own.
    horizontalHeader()->viewport()->update();
}

void SpreadGrid::ClearText()
{
    m_model->clearTexts();
}

void SpreadGrid::SetRowHeight(int row, double units)
{
    // Row 0 sets the heading row height and -1 the default height of all data rows; any other row
    // must be a data row from 1 to MaxRows.
    if (row == 0) {
        m_headerRowUnits = units;
        applyHeaderHeight();
    } else if (row == -1) {
        m_dataRowUnits = units;
        // While the grid is laid out only the last height counts: every
        // resize of the rows is painted again later, on the view's timer.
        m_rowHeightPending = !m_redraw;
        if (m_redraw)
            applyRowHeight();
    } else {
        checkCell(1, row);
        // One row's size; the overlay follows through the sectionResized connection.
        verticalHeader()->resizeSection(row - 1, unitsToPixels(units));
    }
}

void SpreadGrid::applyRowHeight()
{
    verticalHeader()->setDefaultSectionSize(unitsToPixels(m_dataRowUnits));
    if (m_frozen)
        m_frozen->verticalHeader()->setDefaultSectionSize(unitsToPixels(m_dataRowUnits));
}

double SpreadGrid::RowHeight(int row) const
{
    if (row == 0)
        return m_headerRowUnits;
    if (row == -1)
        return m_dataRowUnits;
    checkCell(1, row);
    // Pixels back to units, so the value read can differ from the value set by rounding: 19 px at
    // 96 DPI reads as 14.25.
    return verticalHeader()->sectionSize(row - 1) * 72.0 / logicalDpiY();
}

int SpreadGrid::ActiveRow() const
{
    // While held the stored number is returned, as the view's selection can be reset by bulk
    // changes.
    if (!m_redraw)
        return m_pendingActive;
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void SpreadGrid::SetActiveRow(int row)
{
    // Row 0 is always accepted and clears the active row.
    if (row != 0)
        checkCell(1, row);
    if (!m_redraw) {
        m_pendingActive = row;
        return;
    }
    if (row == 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex current = selectionModel()->currentIndex();
        // The current column is kept, so making a row active does not move horizontally.
        const int col = current.isValid() ? current.column() : 0;
        selectionModel()->setCurrentIndex(m_model->index(row - 1, col),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    syncActiveRow();
}

void SpreadGrid::syncActiveRow()
{
    const int row = ActiveRow();
    // Emits only on a change, so repeated syncs after the same row stay quiet.
    if (row == m_lastActive)
        return;
    m_lastActive = row;
    emit activeRowChanged(row);
}

void SpreadGrid::SortByColumn(int col, Qt::SortOrder order)
{
    checkCol(col);
    // keepingActiveRow keeps the active row number across the sort's reset.
    keepingActiveRow([&] { m_model->sortRows(col - 1, order); });
}

void SpreadGrid::SetRedraw(bool on)
{
    if (on == m_redraw)
        return;
    if (!on) {
        // The active row is captured before the hold, as ActiveRow reads the pending value from
        // then on.
        m_pendingActive = ActiveRow();
        m_redraw = false;
        // The scale is marked stale, so the first fit after the hold runs over every column.
        m_fitStale = true;
        holdCellPaints(true);
        m_model->setBulk(true);
        return;
    }
    const int active = m_pendingActive;
    // Drawing is on before the bulk change ends, so the model's closing signals run their handlers
    // with it on.
    m_redraw = true;
    // A model reset lays the columns out again; without one, only widths or
    // hidden columns set meanwhile need it.
    if (!m_model->setBulk(false) && m_layoutPending)
        applyColumnLayout();
    m_layoutPending = false;
    if (m_rowHeightPending)
        applyRowHeight();
    m_rowHeightPending = false;
    // The captured row is restored only if it still exists.
    if (active >= 1 && active <= MaxRows())
        SetActiveRow(active);
    // The model's signals at the end of the bulk change (its headers' data)
    // leave the view a layout it would do on a timer, after the grid has
    // painted, and paint it all again: done now, before the one paint. A
    // layout that finds fewer rows than before asks for one more.
    executeDelayedItemsLayout();
    executeDelayedItemsLayout();
    // Cell painting resumes only after the layout above, so the grid paints once.
    holdCellPaints(false);
    syncActiveRow();
}

void SpreadGrid::holdCellPaints(bool hold)
{
    // The cells only: the headings and scroll bars repaint when they change,
    // not on every refill (enabling the whole grid's updates repaints them all).
    viewport()->setUpdatesEnabled(!hold);
    if (m_frozen)
        m_frozen->viewport()->setUpdatesEnabled(!hold);
}

// ---------------------------------------------------------------- routines

QColor ColorFromNumber(long number)
{
    // Zero gives an invalid colour, so 0 means no colour rather than black.
    const auto n = quint32(number);
    if (n == 0)
        return {};
    if (n & 0x80000000u) {
        // A set high bit names a system colour by its index, taken from the palette.
        const QPalette pal = QGuiApplication::palette();
        // The low byte is the index; indexes without a mapping here give an invalid colour.
        switch (n & 0xFFu) {
        case 5: return pal.color(QPalette::Base);
        case 8: return pal.color(QPalette::Text);
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);
        case 18: return pal.color(QPalette::ButtonText);
        default: return {};
        }
    }
    // Any other bit above the low 24 makes the number invalid.
    if (n > 0xFFFFFFu)
        return {};
    // The low byte is red, the next green, the third blue: 0x0000FF is pure red, 0xFF0000 pure
    // blue.
    return QColor(int(n & 0xFFu), int((n >> 8) & 0xFFu), int((n >> 16) & 0xFFu));
}

void InitSpreadStyle(SpreadGrid *grid)
{
    trapped([grid] {
        // Rows and texts are cleared and the grid reset before the font, heights and palette are
        // set; every column then becomes static text and the rows are emptied again.
        requireGrid(grid);
        ClearSpreadRows(grid, -1);
        grid->ClearAll();

        QFont font = grid->font();
        font.setFamilies({QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("NanumGothic")});
        font.setPointSize(9);
        grid->setFont(font);
        grid->SetRowHeight(0, 15);
        grid->SetRowHeight(-1, 14);

        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

        // Light blue highlighted row with blue text, on white.
        QPalette pal = grid->palette();
        // Only the Active and Inactive groups change; disabled colours stay the style's.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Highlight, ColorFromNumber(16309699));
            pal.setColor(group, QPalette::HighlightedText, ColorFromNumber(16711680));
            pal.setColor(group, QPalette::Base, ColorFromNumber(16777215));
        }
        grid->setPalette(pal);

        for (int c = 1; c <= grid->MaxCols(); ++c)
            grid->SetColType(c, SpreadCellType::StaticText);
        grid->SetMaxRows(0);
    });
}

void SetSpreadColAlign(SpreadGrid *grid, int col, long hAlign)
{
    trapped([&] {
        // 1 means right, 2 centre, any other value left; the vertical alignment is always centred.
        const Qt::Alignment h = hAlign == 1 ? Qt::AlignRight : hAlign == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        forEachCol(grid, col, [&](int c) { grid->SetColAlign(c, h | Qt::AlignVCenter); });
    });
}

void SetSpreadNumberCol(SpreadGrid *grid, int col)
{
    trapped([&] { forEachCol(grid, col, [&](int c) { grid->SetColType(c, SpreadCellType::Number); }); });
}

void SetSpreadColHidden(SpreadGrid *grid, int col, bool hidden)
{
    trapped([&] { forEachCol(grid, col, [&](int c) { grid->SetColHidden(c, hidden); }); });
}

void SetSpreadCellColor(SpreadGrid *grid, int col, int row, long backColor, long foreColor)
{
    // Trapped, unlike PaintSpreadCell, which lets its errors reach its caller.
    trapped([&] { PaintSpreadCell(grid, col, row, backColor, foreColor); });
}

void PaintSpreadCell(SpreadGrid *grid, int col, int row, long backColor, long foreColor)
{
    // Colours are converted once and not per cell; column and row -1 paint every column or row.
    const QColor back = ColorFromNumber(backColor);
    const QColor fore = ColorFromNumber(foreColor);
    forEachCell(grid, col, row, [&](int c, int r) { grid->SetCellColor(c, r, back, fore); });
}

void SetSpreadCellPicture(SpreadGrid *grid, int col, int row, const QPixmap &picture)
{
    trapped([&] { forEachCell(grid, col, row, [&](int c, int r) { grid->SetCellPicture(c, r, picture); }); });
}

void SetSpreadCellTag(SpreadGrid *grid, int col, int row, const QString &tag)
{
    trapped([&] { forEachCell(grid, col, row, [&](int c, int r) { grid->SetCellTag(c, r, tag); }); });
}

void ClearSpreadRows(SpreadGrid *grid, int clear)
{
    trapped([&] {
        requireGrid(grid);
        grid->ClearRows();
        // Rows are always emptied; only -1 also clears the texts with ClearText.
        if (clear == -1)
            grid->ClearText();
    });
}

QString GetSpreadCellText(SpreadGrid *grid, int col, int row)
{
    // Errors are shown and an empty string is returned.
    try {
        requireGrid(grid);
        return grid->Text(col, row);
    } catch (const DbException &e) {
        DbShowError(e.error());
        return QString();
    }
}

QString GetSpreadCellTrim(SpreadGrid *grid, int col, int row)
{
    // Not trapped: a null grid or a bad address throws to the caller.
    requireGrid(grid);
    return trimSpaces(grid->Text(col, row));
}
