#pragma once

#include "SpreadGrid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// Storage of SpreadGrid: rows of texts, with the few cells that carry
// attributes (type, colours, tag, picture, alignment) listed per row.
// Indices here are the model's own, counted from 0; SpreadGrid turns the
// 1-based addresses of the windows into them.
class SpreadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        TagRole = Qt::UserRole + 1, // QString
        CellTypeRole,               // int of SpreadCellType
        RawTextRole,                // the text as put, before number formatting
    };

    struct HeaderCell { // a heading cell or the anchor of the span covering it
        int col = 0;
        int row = 0;
        int colSpan = 1;
        int rowSpan = 1;
    };

    explicit SpreadModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Rows appended from source as the view scrolls to the end, chunkRows at a
    // time, until it gives fewer. Replacing or sorting the rows drops it.
    void setRowSource(std::unique_ptr<SpreadRowSource> source, int chunkRows);
    bool hasMoreRows() const { return m_source != nullptr; }
    // The rows the source has yet to give, read apart from the grid; nullptr when none.
    std::unique_ptr<SpreadRowSource> remainingRows() const;
    // A raw text of column col as the grid shows it, and as value() gives
    // it (a number column's number).
    QString shownTextOf(int col, const QString &raw) const;
    QVariant valueOf(int col, const QString &raw) const;

    // While on, changes send no signals. The first change of shape (rows,
    // columns, order) begins one model reset; changes of cells alone end as one
    // dataChanged, so a page of the same shape keeps the view's rows and
    // columns. Turning it off tells whether the model was reset.
    bool setBulk(bool on);
    bool bulk() const { return m_bulk; }

    void setColumns(int cols);
    void setRows(int rows);
    int appendRow(const QStringList &texts);
    void clearTexts();
    void clearAll(); // texts, cell and column formatting, headings
    void sortRows(int col, Qt::SortOrder order);

    int headerRows() const { return m_headerRows; }
    void setHeaderRows(int rows);
    QString headerText(int col, int headerRow) const;
    void setHeaderText(int col, int headerRow, const QString &text);
    void setHeaderSpan(int col, int headerRow, int colSpan, int rowSpan);
    HeaderCell headerCellAt(int col, int headerRow) const;
    // The heading shown over the column on the last heading row.
    QString columnHeading(int col) const;

    SpreadCellType columnType(int col) const;
    void setColumnType(int col, SpreadCellType type);
    void setColumnAlign(int col, Qt::Alignment align);
    bool columnHidden(int col) const;
    void setColumnHidden(int col, bool hidden);
    double columnWidth(int col) const; // characters; 0 = the grid's default
    void setColumnWidth(int col, double chars);

    QString text(int row, int col) const;
    QString shownText(int row, int col) const;
    // shownText of the cell's raw text, already at hand.
    QString shownText(int row, int col, const QString &raw) const;
    // Whether the cell shows its text formatted as a number.
    bool showsNumber(int row, int col) const;
    // Calls fn(col, text) for each cell of the row from firstCol to lastCol
    // that holds a text, in column order; empty cells cost nothing, so a wide
    // grid of few texts is read in the time of its texts.
    template <class Fn> void forEachText(int row, int firstCol, int lastCol, Fn fn) const;
    QVariant value(int row, int col) const;
    void setText(int row, int col, const QString &text);
    SpreadCellType cellType(int row, int col) const;
    void setCellType(int row, int col, SpreadCellType type);
    Qt::Alignment cellAlign(int row, int col) const;
    void setCellAlign(int row, int col, Qt::Alignment align);
    // The cell's own background, else its row's, else its column's.
    QColor backColor(int row, int col) const;
    // The background of every cell of the row without one of its own: a sum
    // row coloured across thousands of columns holds one colour, not one a cell.
    void setRowBackColor(int row, const QColor &back);
    void setColumnBackColor(int col, const QColor &back);
    // A cell of the column without attributes of its own (rows the grid has
    // not read, printed from its source).
    Qt::Alignment columnAlign(int col) const;
    QColor columnBackColor(int col) const;
    QColor foreColor(int row, int col) const;
    void setColors(int row, int col, const QColor &back, const QColor &fore);
    QString tag(int row, int col) const;
    void setTag(int row, int col, const QString &tag);
    QPixmap picture(int row, int col) const;
    void setPicture(int row, int col, const QPixmap &picture);
    bool checked(int row, int col) const;
    void setChecked(int row, int col, bool checked);

private:
    // Tells the views now, or at the end of a bulk change.
    void headingsChanged();
    struct CellAttr {
        std::optional<SpreadCellType> type;
        Qt::Alignment align;
        QColor back;
        QColor fore;
        QString tag;
        QPixmap picture;
    };
    struct Row {
        // Texts of the first columns, at least about half of them filled;
        // texts beyond lie in far, so a row of a few cells spread over
        // thousands of columns holds only those cells.
        std::vector<QString> texts;
        std::map<int, QString> far; // by column, every one past texts
        int filled = 0; // cells with a text
        QColor back; // every cell's without a colour of its own, over its column's
        // By column: a sum row colours every one of thousands of columns.
        std::unordered_map<int, CellAttr> attrs;
    };
    struct Column {
        SpreadCellType type = SpreadCellType::StaticText;
        Qt::Alignment align;
        bool hidden = false;
        double width = 0;
        QColor back; // every cell's without a colour of its own
    };

    bool inRange(const QModelIndex &index) const;
    static void setRowTexts(Row &row, std::vector<QString> texts);
    const CellAttr *attr(int row, int col) const;
    CellAttr &attrFor(int row, int col);
    void cellChanged(int row, int col);
    void columnChanged(int col);
    void beginReset();
    void endReset();
    // In bulk: the reset begins before the first change of shape.
    void bulkShapeChange();

    std::vector<Row> m_rows;
    std::vector<Column> m_cols;
    // By heading row, then column: one array a row, not one per column.
    std::vector<std::vector<QString>> m_headings = std::vector<std::vector<QString>>(1);
    std::vector<HeaderCell> m_spans;
    int m_headerRows = 1;
    bool m_bulk = false;
    bool m_bulkReset = false; // a reset begun in bulk
    bool m_bulkHeadings = false; // headings changed in bulk
    std::unique_ptr<SpreadRowSource> m_source;
    int m_sourceChunk = 1;
};

template <class Fn> void SpreadModel::forEachText(int row, int firstCol, int lastCol, Fn fn) const
{
    const Row &r = m_rows[size_t(row)];
    const int dense = std::min(lastCol + 1, int(r.texts.size()));
    for (int c = std::max(firstCol, 0); c < dense; ++c)
        if (!r.texts[size_t(c)].isEmpty())
            fn(c, r.texts[size_t(c)]);
    for (auto it = r.far.lower_bound(firstCol); it != r.far.end() && it->first <= lastCol; ++it)
        fn(it->first, it->second);
}
