/*
 * Holds the grid's cells as rows of texts, with per-cell attribute overrides on top of per-column
 * settings. Cell type, alignment and colour are resolved cell first, then row (background only),
 * then column. Each row keeps a dense vector of leading texts plus an ordered sparse map, far, for
 * distant columns, and a count of its non-empty texts (filled) that decides when the dense part
 * grows. While bulk mode is on, per-change signals are held back: the first shape change opens one
 * model reset that setBulk(false) closes; otherwise one dataChanged, and a headerDataChanged if
 * headings changed, covers the whole table. A row source can feed further rows through fetchMore,
 * chunk by chunk; setRows, clearAll and sorting drop it, and so does a short fetch.
 */
#include "SpreadModel.h"

#include "Format.h"

#include <QBrush>
#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Number and Currency cells share number display, value conversion and numeric sorting.
bool isNumberType(SpreadCellType type)
{
    return type == SpreadCellType::Number || type == SpreadCellType::Currency;
}

// Removes every comma, not only group separators: " 1,2,3 " becomes "123".
QString unseparated(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u',');
    return t;
}

// Parses with the C locale, so the decimal point is always '.' whatever the system locale:
// "1,234.5" gives 1234.5, while "" or "abc" gives nullopt.
std::optional<double> numberOf(const QString &text)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(unseparated(text), &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A number cell's value: its whole number or its number, else its text.
QVariant numberValue(const QString &raw)
{
    // Integers are tried first so that "1,200" yields the qlonglong 1200 rather than a double;
    // "3.5" fails that and yields 3.5; "abc" comes back as the raw text, commas included.
    const QString digits = unseparated(raw);
    bool ok = false;
    const qlonglong whole = digits.toLongLong(&ok);
    if (ok)
        return whole;
    if (const std::optional<double> number = numberOf(digits))
        return *number;
    return raw;
}

// The alignment a type gets when neither the cell nor the column sets one; StaticText and Edit
// fall to the left.
Qt::Alignment defaultAlign(SpreadCellType type)
{
    switch (type) {
    case SpreadCellType::Number:
    case SpreadCellType::Currency:
        return Qt::AlignRight | Qt::AlignVCenter;
    case SpreadCellType::Picture:
    case SpreadCellType::CheckBox:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Rows without a vertical alignment of their own are centred vertically.
Qt::Alignment withVCenter(Qt::Alignment align)
{
    // For example, AlignRight becomes AlignRight | AlignVCenter, while AlignRight | AlignTop is
    // kept as given.
    return (align & Qt::AlignVertical_Mask) ? align : (align | Qt::AlignVCenter);
}

// A check box's state is stored as the cell's text, so it sorts, clears and exports like other
// texts; any text other than "1" reads as unchecked.
const QString kChecked = QStringLiteral("1");
const QString kUnchecked = QStringLiteral("0");

} // namespace

SpreadModel::SpreadModel(QObject *parent) : QAbstractTableModel(parent) {}

bool SpreadModel::inRange(const QModelIndex &index) const
{
    return index.isValid() && index.row() < rowCount() && index.column() < columnCount();
}

int SpreadModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SpreadModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cols.size());
}

QVariant SpreadModel::data(const QModelIndex &index, int role) const
{
    // Views may still hold indices of a bulk change in progress.
    if (!inRange(index))
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        // Check boxes and pictures draw no text; their stored text stays readable through EditRole
        // and RawTextRole.
        const SpreadCellType type = cellType(r, c);
        if (type == SpreadCellType::CheckBox || type == SpreadCellType::Picture)
            return QString();
        return shownText(r, c);
    }
    case Qt::EditRole:
    case RawTextRole:
        return text(r, c);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cellAlign(r, c));
    case Qt::BackgroundRole: {
        const QColor back = backColor(r, c);
        // An empty variant, rather than a default brush, lets the view's palette paint the cell.
        return back.isValid() ? QVariant(QBrush(back)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor fore = foreColor(r, c);
        return fore.isValid() ? QVariant(QBrush(fore)) : QVariant();
    }
    case Qt::DecorationRole:
        if (cellType(r, c) == SpreadCellType::Picture) {
            const QPixmap p = picture(r, c);
            return p.isNull() ? QVariant() : QVariant(p);
        }
        return {};
    case Qt::CheckStateRole:
        if (cellType(r, c) == SpreadCellType::CheckBox)
            return checked(r, c) ? Qt::Checked : Qt::Unchecked;
        return {};
    case TagRole:
        return tag(r, c);
    case CellTypeRole:
        return int(cellType(r, c));
    default:
        return {};
    }
}

// Only two edits are taken: toggling a CheckBox cell writes "1" or "0", and editing an Edit cell
// writes its text; anything else returns false and the cell keeps its contents.
bool SpreadModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!inRange(index))
        return false;
    if (role == Qt::CheckStateRole && cellType(index.row(), index.column()) == SpreadCellType::CheckBox) {
        setChecked(index.row(), index.column(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole && cellType(index.row(), index.column()) == SpreadCellType::Edit) {
        setText(index.row(), index.column(), value.toString());
        return true;
    }
    return false;
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex &index) const
{
    if (!inRange(index))
        return Qt::NoItemFlags;
    // Every in-range cell can be selected; only the cell's resolved type adds checking or editing.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (cellType(index.row(), index.column())) {
    case SpreadCellType::CheckBox:
        f |= Qt::ItemIsUserCheckable;
        break;
    case SpreadCellType::Edit:
        f |= Qt::ItemIsEditable;
        break;
    default:
        break;
    }
    return f;
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows are numbered from 1 in the vertical heading; the horizontal heading shows the bottom
    // heading row (see columnHeading).
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= int(m_cols.size()))
        return {};
    return columnHeading(section);
}

// ---------------------------------------------------------------- shape

void SpreadModel::beginReset()
{
    // Outside bulk mode this begins a reset that endReset closes at once; in bulk mode the reset
    // stays open until setBulk(false).
    if (!m_bulk)
        beginResetModel();
    else
        bulkShapeChange();
}

void SpreadModel::bulkShapeChange()
{
    // Inserts and removals cannot be announced piecemeal while signals are held back, so the first
    // shape change opens one reset and later ones add nothing.
    if (m_bulk && !m_bulkReset) {
        beginResetModel();
        m_bulkReset = true;
    }
}

void SpreadModel::endReset()
{
    if (!m_bulk)
        endResetModel();
}

// Returns true only when turning bulk off closed a reset, so the caller knows the whole view was
// rebuilt. Setting the current state again does nothing. For example, bulk on, ten setText calls,
// bulk off gives one dataChanged over the table and false; bulk on, appendRow, bulk off gives a
// reset and true.
bool SpreadModel::setBulk(bool on)
{
    if (on == m_bulk)
        return false;
    if (on) {
        m_bulk = true;
        m_bulkReset = false;
        m_bulkHeadings = false;
        return false;
    }
    m_bulk = false;
    // Read and cleared in one step; after a reset the headings need no separate signal.
    const bool headings = std::exchange(m_bulkHeadings, false);
    if (m_bulkReset) {
        m_bulkReset = false;
        endResetModel();
        return true;
    }
    if (!m_cols.empty()) {
        if (!m_rows.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        // A page of new rows under the same headings measures its texts once.
        if (headings)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    return false;
}

void SpreadModel::setColumns(int cols)
{
    // A negative count is treated as 0.
    cols = std::max(cols, 0);
    const int old = int(m_cols.size());
    if (cols == old)
        return;
    if (cols > old) {
        if (!m_bulk)
            beginInsertColumns({}, old, cols - 1);
        else
            bulkShapeChange();
        m_cols.resize(size_t(cols));
        // Every heading row is kept exactly as wide as the column count.
        for (std::vector<QString> &headings : m_headings)
            headings.resize(size_t(cols));
        if (!m_bulk)
            endInsertColumns();
        return;
    }
    if (!m_bulk)
        beginRemoveColumns({}, cols, old - 1);
    else
        bulkShapeChange();
    m_cols.resize(size_t(cols));
    for (std::vector<QString> &headings : m_headings)
        headings.resize(size_t(cols));
    for (Row &row : m_rows) {
        if (int(row.texts.size()) > cols) {
            // Counted before the resize, so filled keeps matching the row's non-empty texts.
            row.filled -= int(std::count_if(row.texts.cbegin() + cols, row.texts.cend(),
                                            [](const QString &t) { return !t.isEmpty(); }));
            row.texts.resize(size_t(cols));
        }
        // far is ordered, so every key from cols on sits after lower_bound; far never holds an
        // empty text (setText erases instead), so each entry removed lowers filled by one.
        const auto cut = row.far.lower_bound(cols);
        row.filled -= int(std::distance(cut, row.far.end()));
        row.far.erase(cut, row.far.end());
        std::erase_if(row.attrs, [cols](const auto &a) { return a.first >= cols; });
    }
    std::erase_if(m_spans, [cols](const HeaderCell &s) { return s.col >= cols; });
    if (!m_bulk)
        endRemoveColumns();
}

void SpreadModel::setRows(int rows)
{
    // Any explicit row count ends on-demand fetching, even when the count does not change, because
    // the source is dropped before the early return.
    m_source.reset();
    rows = std::max(rows, 0);
    const int old = int(m_rows.size());
    if (rows == old)
        return;
    if (rows > old) {
        if (!m_bulk)
            beginInsertRows({}, old, rows - 1);
        else
            bulkShapeChange();
        m_rows.resize(size_t(rows));
        if (!m_bulk)
            endInsertRows();
        return;
    }
    if (!m_bulk)
        beginRemoveRows({}, rows, old - 1);
    else
        bulkShapeChange();
    m_rows.resize(size_t(rows));
    if (!m_bulk)
        endRemoveRows();
}

// Texts beyond the column count are dropped: five texts into a three-column grid keep the first
// three. Returns the new row's 0-based model row.
int SpreadModel::appendRow(const QStringList &texts)
{
    const int r = int(m_rows.size());
    if (!m_bulk)
        beginInsertRows({}, r, r);
    else
        bulkShapeChange();
    Row row;
    const int n = std::min(int(texts.size()), int(m_cols.size()));
    setRowTexts(row, std::vector<QString>(texts.cbegin(), texts.cbegin() + n));
    m_rows.push_back(std::move(row));
    if (!m_bulk)
        endInsertRows();
    return r;
}

void SpreadModel::clearTexts()
{
    // Only texts go; cell attributes, row and column colours and headings stay, and one signal
    // covers the whole table.
    for (Row &row : m_rows)
        setRowTexts(row, {});
    if (!m_bulk && !m_rows.empty() && !m_cols.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SpreadModel::clearAll()
{
    // Row and column counts, column widths and hidden states and the number of heading rows are
    // kept; everything else goes back to defaults, hence one reset.
    m_source.reset();
    beginReset();
    for (Row &row : m_rows) {
        setRowTexts(row, {});
        row.attrs.clear();
        row.back = QColor();
    }
    for (Column &col : m_cols) {
        col.type = SpreadCellType::StaticText;
        col.align = {};
        col.back = QColor();
    }
    for (std::vector<QString> &headings : m_headings)
        std::fill(headings.begin(), headings.end(), QString());
    m_spans.clear();
    endReset();
}

void SpreadModel::sortRows(int col, Qt::SortOrder order)
{
    // Sorting orders the rows at hand; rows not yet fetched are left out.
    m_source.reset();
    // Keys are built once per row so that comparisons do not reparse texts. A blank or spaces-only
    // cell is empty; a number cell whose text parses is a number; everything else is text.
    struct Key {
        int kind = 0; // 0 empty, 1 number, 2 text: empties first, then numbers, then texts
        double number = 0;
        QString text;
    };
    const int n = int(m_rows.size());
    std::vector<Key> keys(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        Key &k = keys[size_t(r)];
        k.text = text(r, col);
        if (k.text.trimmed().isEmpty())
            continue;
        const std::optional<double> number =
            isNumberType(cellType(r, col)) ? numberOf(k.text) : std::nullopt;
        k.kind = number ? 1 : 2;
        k.number = number.value_or(0);
    }
    // Numeric mode orders embedded digits by value, so "항목2" comes before "항목10".
    QCollator collator(QLocale(QLocale::Korean, QLocale::SouthKorea));
    collator.setNumericMode(true);
    auto less = [&](int a, int b) {
        const Key &x = keys[size_t(a)];
        const Key &y = keys[size_t(b)];
        if (x.kind != y.kind)
            return x.kind < y.kind;
        if (x.kind == 1)
            return x.number < y.number;
        // Two empty keys compare equal, so blank rows keep their order.
        return x.kind == 2 && collator.compare(x.text, y.text) < 0;
    };
    std::vector<int> perm(static_cast<size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    // stable_sort keeps rows with equal keys in their current order; the reversed comparator for
    // descending order keeps that too, and puts texts first and empty cells last.
    if (order == Qt::AscendingOrder)
        std::stable_sort(perm.begin(), perm.end(), less);
    else
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return less(b, a); });

    // A reset because any row may move; whole rows are moved, so attributes and row colours travel
    // with their texts.
    beginReset();
    std::vector<Row> sorted;
    sorted.reserve(size_t(n));
    for (int r : perm)
        sorted.push_back(std::move(m_rows[size_t(r)]));
    m_rows = std::move(sorted);
    endReset();
}

// ---------------------------------------------------------------- headings

void SpreadModel::setHeaderRows(int rows)
{
    // At least one heading row always remains. New heading rows are empty and as wide as the
    // columns; spans starting in removed rows go and the rest are clipped: with 3 rows, a span at
    // row 1 with rowSpan 2 gets rowSpan min(2, 2 - 1) = 1 when cut to 2.
    rows = std::max(rows, 1);
    if (rows == m_headerRows)
        return;
    m_headerRows = rows;
    m_headings.resize(size_t(rows), std::vector<QString>(m_cols.size()));
    std::erase_if(m_spans, [rows](const HeaderCell &s) { return s.row >= rows; });
    for (HeaderCell &s : m_spans)
        s.rowSpan = std::min(s.rowSpan, rows - s.row);
    headingsChanged();
}

QString SpreadModel::headerText(int col, int headerRow) const
{
    // Indices are not checked here: col must be below the column count and headerRow below the
    // heading row count.
    return m_headings[size_t(headerRow)][size_t(col)];
}

void SpreadModel::setHeaderText(int col, int headerRow, const QString &text)
{
    QString &heading = m_headings[size_t(headerRow)][size_t(col)];
    // Writing the same text sends no signal.
    if (heading == text)
        return;
    heading = text;
    headingsChanged();
}

void SpreadModel::setHeaderSpan(int col, int headerRow, int colSpan, int rowSpan)
{
    // Spans are clipped to the grid: with 5 columns, col 3 and colSpan 4 give clamp(4, 1, 2) = 2.
    // Every stored span overlapping the new area is removed, so a 1×1 call splits a joined cell
    // without storing anything.
    colSpan = std::clamp(colSpan, 1, columnCount() - col);
    rowSpan = std::clamp(rowSpan, 1, m_headerRows - headerRow);
    const HeaderCell cell{col, headerRow, colSpan, rowSpan};
    auto overlaps = [&cell](const HeaderCell &s) {
        return s.col < cell.col + cell.colSpan && cell.col < s.col + s.colSpan
               && s.row < cell.row + cell.rowSpan && cell.row < s.row + s.rowSpan;
    };
    std::erase_if(m_spans, overlaps);
    if (colSpan > 1 || rowSpan > 1)
        m_spans.push_back(cell);
    headingsChanged();
}

void SpreadModel::headingsChanged()
{
    // In bulk mode heading changes are only noted, and setBulk(false) sends one headerDataChanged
    // for them.
    if (m_bulk)
        m_bulkHeadings = true;
    else if (!m_cols.empty())
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Returns the first stored span covering the heading cell, or the cell alone as a 1×1 span.
SpreadModel::HeaderCell SpreadModel::headerCellAt(int col, int headerRow) const
{
    for (const HeaderCell &s : m_spans)
        if (col >= s.col && col < s.col + s.colSpan && headerRow >= s.row && headerRow < s.row + s.rowSpan)
            return s;
    return HeaderCell{col, headerRow, 1, 1};
}

QString SpreadModel::columnHeading(int col) const
{
    // When the bottom heading cell lies inside a span, the span's top-left text is used: with 2
    // heading rows and a span at col 2, row 0, 2×2, column 3's heading is headerText(2, 0).
    const HeaderCell anchor = headerCellAt(col, m_headerRows - 1);
    return headerText(anchor.col, anchor.row);
}

// ---------------------------------------------------------------- columns

SpreadCellType SpreadModel::columnType(int col) const
{
    return m_cols[size_t(col)].type;
}

void SpreadModel::columnChanged(int col)
{
    // Repaints every row of the column; in bulk mode setBulk(false) covers it.
    if (!m_bulk && !m_rows.empty())
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

void SpreadModel::setColumnType(int col, SpreadCellType type)
{
    Column &c = m_cols[size_t(col)];
    c.type = type;
    c.align = {}; // a new type brings its own alignment
    columnChanged(col);
}

void SpreadModel::setColumnAlign(int col, Qt::Alignment align)
{
    // Stored with a vertical centre unless the caller gave a vertical alignment.
    m_cols[size_t(col)].align = withVCenter(align);
    columnChanged(col);
}

bool SpreadModel::columnHidden(int col) const
{
    return m_cols[size_t(col)].hidden;
}

void SpreadModel::setColumnHidden(int col, bool hidden)
{
    // Hidden state and width are only stored here and send no signal; widths below 0 become 0.
    m_cols[size_t(col)].hidden = hidden;
}

double SpreadModel::columnWidth(int col) const
{
    return m_cols[size_t(col)].width;
}

void SpreadModel::setColumnWidth(int col, double chars)
{
    m_cols[size_t(col)].width = std::max(chars, 0.0);
}

// ---------------------------------------------------------------- cells

const SpreadModel::CellAttr *SpreadModel::attr(int row, int col) const
{
    // Looks up without creating an entry; nullptr means the cell uses its row and column settings.
    const auto &attrs = m_rows[size_t(row)].attrs;
    const auto it = attrs.find(col);
    return it == attrs.end() ? nullptr : &it->second;
}

SpreadModel::CellAttr &SpreadModel::attrFor(int row, int col)
{
    // Creates an empty attribute entry when the cell has none.
    return m_rows[size_t(row)].attrs[col];
}

void SpreadModel::cellChanged(int row, int col)
{
    if (!m_bulk) {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    }
}

// Replaces the row's texts and empties far, then recounts the non-empty ones.
void SpreadModel::setRowTexts(Row &row, std::vector<QString> texts)
{
    row.texts = std::move(texts);
    row.far.clear();
    row.filled = int(std::count_if(row.texts.cbegin(), row.texts.cend(), [](const QString &t) { return !t.isEmpty(); }));
}

QString SpreadModel::text(int row, int col) const
{
    const Row &r = m_rows[size_t(row)];
    // Dense texts first, then far; a column in neither is empty.
    if (size_t(col) < r.texts.size())
        return r.texts[size_t(col)];
    const auto it = r.far.find(col);
    return it == r.far.end() ? QString() : it->second;
}

QString SpreadModel::shownText(int row, int col) const
{
    return shownText(row, col, text(row, col));
}

QString SpreadModel::shownText(int row, int col, const QString &raw) const
{
    // Number cells pass their comma-free text to NumberText; other cells show the raw text.
    return showsNumber(row, col) ? NumberText(unseparated(raw)) : raw;
}

bool SpreadModel::showsNumber(int row, int col) const
{
    return isNumberType(cellType(row, col));
}

QVariant SpreadModel::value(int row, int col) const
{
    const QString raw = text(row, col);
    // Number cells give numberValue's whole number, number or text; every other type gives the raw
    // text.
    return isNumberType(cellType(row, col)) ? numberValue(raw) : QVariant(raw);
}

void SpreadModel::setText(int row, int col, const QString &text)
{
    Row &r = m_rows[size_t(row)];
    if (size_t(col) < r.texts.size()) {
        QString &cell = r.texts[size_t(col)];
        // filled changes by +1 for empty to text, -1 for text to empty and 0 otherwise.
        r.filled += int(!text.isEmpty()) - int(!cell.isEmpty());
        cell = text;
    } else if (text.isEmpty()) {
        // An empty text is never stored in far; when none was there, nothing changes and no signal
        // is sent.
        if (r.far.erase(col) == 0)
            return; // it was empty
        --r.filled;
    } else if (const auto it = r.far.find(col); it != r.far.end()) {
        it->second = text;
    } else {
        ++r.filled;
        // The first columns grow to hold the text while at least about half
        // of them stay filled; the texts they take in leave far.
        if (col < 2 * r.filled + 32) {
            r.texts.resize(size_t(col) + 1);
            const auto end = r.far.lower_bound(col);
            for (auto i = r.far.begin(); i != end; ++i)
                r.texts[size_t(i->first)] = std::move(i->second);
            r.far.erase(r.far.begin(), end);
            r.texts[size_t(col)] = text;
        } else {
            r.far.emplace(col, text);
        }
    }
    cellChanged(row, col);
}

SpreadCellType SpreadModel::cellType(int row, int col) const
{
    const CellAttr *a = attr(row, col);
    // The cell's own type if it has one, else the column's.
    return (a && a->type) ? *a->type : m_cols[size_t(col)].type;
}

void SpreadModel::setCellType(int row, int col, SpreadCellType type)
{
    CellAttr &a = attrFor(row, col);
    a.type = type;
    // Clearing the cell's alignment lets the new type's default alignment apply.
    a.align = {};
    cellChanged(row, col);
}

Qt::Alignment SpreadModel::cellAlign(int row, int col) const
{
    // Order: the cell's alignment, then its own type's default, then the column's alignment, then
    // the column type's default; a cell made CheckBox in a right-aligned column is therefore
    // centred.
    const CellAttr *a = attr(row, col);
    if (a && a->align)
        return a->align;
    if (a && a->type)
        return defaultAlign(*a->type);
    const Column &c = m_cols[size_t(col)];
    return c.align ? c.align : defaultAlign(c.type);
}

void SpreadModel::setCellAlign(int row, int col, Qt::Alignment align)
{
    attrFor(row, col).align = withVCenter(align);
    cellChanged(row, col);
}

Qt::Alignment SpreadModel::columnAlign(int col) const
{
    const Column &c = m_cols[size_t(col)];
    return c.align ? c.align : defaultAlign(c.type);
}

QColor SpreadModel::columnBackColor(int col) const
{
    return m_cols[size_t(col)].back;
}

QColor SpreadModel::backColor(int row, int col) const
{
    // Cell colour, then row colour, then column colour; an invalid result means the palette.
    const CellAttr *a = attr(row, col);
    if (a && a->back.isValid())
        return a->back;
    const QColor &rowBack = m_rows[size_t(row)].back;
    return rowBack.isValid() ? rowBack : m_cols[size_t(col)].back;
}

void SpreadModel::setRowBackColor(int row, const QColor &back)
{
    // Only BackgroundRole is announced, across the whole row.
    m_rows[size_t(row)].back = back;
    if (!m_bulk && !m_cols.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::BackgroundRole});
}

void SpreadModel::setColumnBackColor(int col, const QColor &back)
{
    m_cols[size_t(col)].back = back;
    columnChanged(col);
}

// ---------------------------------------------------------------- rows fetched on demand

void SpreadModel::setRowSource(std::unique_ptr<SpreadRowSource> source, int chunkRows)
{
    m_source = std::move(source);
    // A chunk below 1 becomes 1. Nothing is read here; views call canFetchMore and fetchMore as
    // they scroll.
    m_sourceChunk = std::max(chunkRows, 1);
}

std::unique_ptr<SpreadRowSource> SpreadModel::remainingRows() const
{
    // The fork reads on from where this source stands without moving it, so exports can read past
    // the rows shown.
    return m_source ? m_source->fork() : nullptr;
}

bool SpreadModel::canFetchMore(const QModelIndex &parent) const
{
    // True while a source is held, even when it is not ready; fetchMore then returns without
    // reading.
    return !parent.isValid() && m_source != nullptr;
}

void SpreadModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_source || !m_source->ready())
        return;
    std::vector<QStringList> rows = m_source->fetch(m_sourceChunk);
    // A short fetch means the end: chunk 100 and 40 rows add the 40 rows and drop the source;
    // exactly 100 rows at the end leave it held, and the next fetch gets none and drops it.
    if (int(rows.size()) < m_sourceChunk)
        m_source.reset();
    if (rows.empty())
        return;
    const int first = int(m_rows.size());
    if (!m_bulk)
        beginInsertRows({}, first, first + int(rows.size()) - 1);
    else
        bulkShapeChange();
    m_rows.reserve(m_rows.size() + rows.size());
    const size_t cols = m_cols.size();
    for (QStringList &texts : rows) {
        Row row;
        // The fetched texts are moved in, and those beyond the column count are dropped.
        const size_t n = std::min(size_t(texts.size()), cols);
        setRowTexts(row, std::vector<QString>(std::make_move_iterator(texts.begin()),
                                              std::make_move_iterator(texts.begin() + qsizetype(n))));
        m_rows.push_back(std::move(row));
    }
    if (!m_bulk)
        endInsertRows();
}

QString SpreadModel::shownTextOf(int col, const QString &raw) const
{
    // Uses the column's type only, since a raw text from a source or an export has no cell of its
    // own.
    return isNumberType(m_cols[size_t(col)].type) ? NumberText(unseparated(raw)) : raw;
}

QVariant SpreadModel::valueOf(int col, const QString &raw) const
{
    return isNumberType(m_cols[size_t(col)].type) ? numberValue(raw) : QVariant(raw);
}

QColor SpreadModel::foreColor(int row, int col) const
{
    const CellAttr *a = attr(row, col);
    // Only cells carry a text colour; an invalid colour means the palette.
    return a ? a->fore : QColor();
}

void SpreadModel::setColors(int row, int col, const QColor &back, const QColor &fore)
{
    // With both colours invalid, no attribute entry is created and no signal is sent.
    if (!back.isValid() && !fore.isValid())
        return;
    CellAttr &a = attrFor(row, col);
    if (back.isValid())
        a.back = back;
    if (fore.isValid())
        a.fore = fore;
    cellChanged(row, col);
}

QString SpreadModel::tag(int row, int col) const
{
    const CellAttr *a = attr(row, col);
    return a ? a->tag : QString();
}

void SpreadModel::setTag(int row, int col, const QString &tag)
{
    // An empty tag on a cell without attributes creates no entry; tags are not shown, so no signal
    // is sent.
    if (tag.isEmpty() && !attr(row, col))
        return;
    attrFor(row, col).tag = tag;
}

QPixmap SpreadModel::picture(int row, int col) const
{
    const CellAttr *a = attr(row, col);
    return a ? a->picture : QPixmap();
}

void SpreadModel::setPicture(int row, int col, const QPixmap &picture)
{
    CellAttr &a = attrFor(row, col);
    // Setting a picture makes the cell a centred Picture cell, whatever its column's type and
    // alignment.
    a.type = SpreadCellType::Picture;
    a.picture = picture;
    a.align = Qt::AlignCenter;
    cellChanged(row, col);
}

bool SpreadModel::checked(int row, int col) const
{
    return text(row, col) == kChecked;
}

void SpreadModel::setChecked(int row, int col, bool checked)
{
    // Going through setText keeps filled and the change signal up to date.
    setText(row, col, checked ? kChecked : kUnchecked);
}
