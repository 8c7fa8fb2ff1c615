#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class SpreadModel;

// A row's cell texts as UTF-8, column 1 first (a view without data: none),
// valid only during the call.
using SpreadTextRow = std::span<const std::string_view>;

// Rows a grid reads on demand (a list's "전체"): each fetch gives the texts of
// the next rows, column 1 first, at most max; fewer only at the end.
class SpreadRowSource {
public:
    virtual ~SpreadRowSource() = default;
    virtual std::vector<QStringList> fetch(int max) = 0;
    // False while rows cannot be read now (the view asks again later).
    virtual bool ready() const { return true; }
    // Rows left to give; -1 when unknown.
    virtual qint64 remaining() const { return -1; }
    // A source that gives the same rows from where this one stands, without
    // moving it (exports read past the rows shown).
    virtual std::unique_ptr<SpreadRowSource> fork() const = 0;
    // Hands every row left to fn, one at a time, as fetch gives them; fn
    // returns false to stop. By default fetch reads them, chunk rows at a time.
    virtual void forEach(int chunk, const std::function<bool(SpreadTextRow texts)> &fn);
};

// Run-time failure of an address outside the grid ("subscript out of range").
namespace SpreadErr {
constexpr quint32 OutOfRange = 0x800A0009;
} // namespace SpreadErr

// Cell kinds the windows use.
enum class SpreadCellType { StaticText, Number, Currency, Picture, CheckBox, Edit };

// The program's one grid: a model-based table addressed as the lists address
// it, columns and rows counted from 1, heading row 0 (multi-row headings are
// heading rows 1..ColHeaderRows, row 0 being the last of them).
// A column or row outside the grid throws DbException(SpreadErr::OutOfRange);
// row 0 in the cell attribute setters is ignored.
class SpreadGrid : public QTableView {
    Q_OBJECT
public:
    explicit SpreadGrid(QWidget *parent = nullptr);
    ~SpreadGrid() override;

    // Shape.
    int MaxCols() const;
    void SetMaxCols(int cols);
    int MaxRows() const;
    void SetMaxRows(int rows); // grows with empty rows or cuts
    int ColHeaderRows() const;
    void SetColHeaderRows(int rows);

    // Headings: row 0 is the column heading; heading row h (1-based) of a
    // multi-row heading is addressed by HeaderText(col, h).
    void SetColHeader(int col, const QString &text);
    QString ColHeader(int col) const;
    void SetHeaderText(int col, int headerRow, const QString &text);
    QString HeaderText(int col, int headerRow) const;
    // Joins heading cells (heading rows and columns from col/headerRow).
    void SetHeaderSpan(int col, int headerRow, int colSpan, int rowSpan);

    // Columns. Widths are in characters of the grid's font, as the lists give them.
    void SetColWidth(int col, double chars);
    double ColWidth(int col) const;
    void SetColHidden(int col, bool hidden);
    bool ColHidden(int col) const;
    void SetColAlign(int col, Qt::Alignment align);
    void SetColType(int col, SpreadCellType type);
    SpreadCellType ColType(int col) const;
    // The first cols columns stay in view while the others scroll: an overlaid
    // view on the same model, selection and row heights.
    void SetFrozenCols(int cols);
    int FrozenCols() const;
    // The overlay (null while no column is frozen).
    QTableView *frozenView() const { return m_frozen; }

    // Cells. Text() is the text as shown (number cells with separators).
    void SetText(int col, int row, const QString &text);
    QString Text(int col, int row) const;
    // fn(col, Text(col, row)) for each cell of the data row that holds a
    // text, left to right; the empty cells of a wide grid are not visited.
    void ForEachText(int row, const std::function<void(int col, const QString &text)> &fn) const;
    void SetValue(int col, int row, const QVariant &value);
    QVariant Value(int col, int row) const;
    void SetCellTag(int col, int row, const QString &tag);
    QString CellTag(int col, int row) const;
    void SetCellType(int col, int row, SpreadCellType type);
    SpreadCellType CellType(int col, int row) const;
    // An invalid colour leaves that colour unchanged.
    void SetCellColor(int col, int row, const QColor &back, const QColor &fore);
    // The cell's own colours; invalid where the grid's palette applies.
    QColor CellBackColor(int col, int row) const;
    // The background of every cell of a row (1..MaxRows) without a colour of
    // its own, whatever columns it has now or later.
    void SetRowBackColor(int row, const QColor &back);
    QColor CellForeColor(int col, int row) const;
    void SetCellPicture(int col, int row, const QPixmap &picture);
    void SetCellChecked(int col, int row, bool checked);
    bool CellChecked(int col, int row) const;
    void SetCellAlign(int col, int row, Qt::Alignment align);
    // Background of every cell of the column that has none of its own; kept
    // by the column, so rows added later have it too.
    void SetColBackColor(int col, const QColor &back);
    QPixmap CellPicture(int col, int row) const;
    Qt::Alignment CellAlign(int col, int row) const; // as shown

    // Rows.
    // Appends one row of texts (column 1 first); returns its row number.
    int AddRow(const QStringList &texts = {});
    void ClearRows();      // MaxRows 0
    void ClearAll();       // contents, formatting and headings
    void ClearText();      // texts of every data cell; formatting stays
    // Heights in the grid's row-height units (points): row 0 sets each
    // heading row, -1 every data row.
    void SetRowHeight(int row, double units);
    double RowHeight(int row) const;
    int ActiveRow() const; // 0 when none
    void SetActiveRow(int row);
    void SortByColumn(int col, Qt::SortOrder order);
    // Further rows read from source as the user scrolls to the end, chunkRows
    // at a time (MaxRows counts the rows read so far). SetMaxRows, ClearRows
    // and sorting end it.
    void SetRowSource(std::unique_ptr<SpreadRowSource> source, int chunkRows);
    bool HasMoreRows() const;
    // The rows not yet read, from a source of their own; nullptr when none.
    std::unique_ptr<SpreadRowSource> RemainingRows() const;
    // A raw text of the column as its cells show it (number separators),
    // and as Value() gives it (a number column's number).
    QString ShownText(int col, const QString &raw) const;
    QVariant ValueOf(int col, const QString &raw) const;
    // Drawing off while a window fills many rows.
    void SetRedraw(bool on);
    bool Redraw() const { return m_redraw; }
    // Passes of the width fit over every column, for tests: cell writes
    // must not each make one.
    int FitPasses() const { return m_fitPasses; }

    SpreadModel *spreadModel() const { return m_model; }
    // Keeps a scrolled-to cell clear of the frozen columns.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void cellClicked(int col, int row);
    void cellDoubleClicked(int col, int row);
    void headerClicked(int col);
    void activeRowChanged(int row);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void checkCol(int col) const;
    void checkCell(int col, int row) const;
    // Checks the cell, then runs set(modelRow, modelCol); the heading row keeps nothing.
    template <class Fn> void setCell(int col, int row, Fn set);
    // Checks the cell and reads get(modelRow, modelCol); the heading row gives heading.
    template <class T, class Fn> T cell(int col, int row, T heading, Fn get) const;
    int unitsToPixels(double units) const;
    double charWidth() const;
    // Pixels of a column at its width in characters and the grid's fit scale
    // (charWidth passed by a loop over every column, measured once).
    int columnPixels(int col) const;
    int columnPixels(int col, double charWidth) const;
    void applyColumnWidth(int col);
    void applyRowHeight();
    void applyColumnLayout();
    void resizeSections();
    // Every column's section to its width, and its hidden state when hidden.
    void setSectionSizes(bool hidden);
    // Keys, dates, times and button captions show whole: each column's widest
    // such text is measured, and every width scales by one factor so that the
    // neediest column holds its text (order and proportions stay).
    void measureWholeTexts(int firstRow, int lastRow, int firstCol, int lastCol);
    void remeasureWholeTexts();
    void holdCellPaints(bool hold);
    // The factor a column needs so that its widest whole text fits.
    double fitNeed(int col, double charWidth) const;
    bool updateFitScale();
    void refitColumns();
    // Texts written to these columns only: the scale grows by their need alone.
    void growFit(int firstCol, int lastCol);
    void applyHeaderHeight();
    void syncActiveRow();
    void createFrozenView();
    void applyFrozenLayout();
    void placeFrozenView();
    int frozenWidth() const;
    template <class Fn> void keepingActiveRow(Fn fn);

    SpreadModel *m_model = nullptr;
    int m_frozenCols = 0;
    int m_frozenShown = 0; // those that fit: see applyFrozenLayout
    QTableView *m_frozen = nullptr;
    double m_headerRowUnits = 15;
    double m_dataRowUnits = 14;
    bool m_redraw = true;
    bool m_layoutPending = false; // widths or hidden columns set while not redrawing
    bool m_rowHeightPending = false; // the rows' height set while not redrawing
    bool m_applyingLayout = false;
    std::vector<int> m_wholePx; // per column: pixels its widest whole-showing text needs
    double m_fitScale = 1;
    bool m_fitStale = false; // the scale may not be every column's greatest need
    int m_fitPasses = 0;
    int m_lastActive = 0;
    int m_pendingActive = 0; // the active row while drawing is off
};

// Colour numbers as the windows give them (red in the low byte); 0 = unchanged.
QColor ColorFromNumber(long number);

// The grid routines every window calls. A column or row of -1 means all of
// them. A failure (such as an address outside the grid) goes to DbShowError
// and ends the routine, except in PaintSpreadCell and GetSpreadCellTrim,
// which throw the DbException to their caller.
void InitSpreadStyle(SpreadGrid *grid);
void SetSpreadColAlign(SpreadGrid *grid, int col, long hAlign); // 0 left, 1 right, 2 centre
void SetSpreadNumberCol(SpreadGrid *grid, int col);
void SetSpreadColHidden(SpreadGrid *grid, int col, bool hidden);
void SetSpreadCellColor(SpreadGrid *grid, int col, int row, long backColor, long foreColor);
void PaintSpreadCell(SpreadGrid *grid, int col, int row, long backColor, long foreColor);
void SetSpreadCellPicture(SpreadGrid *grid, int col, int row, const QPixmap &picture);
void SetSpreadCellTag(SpreadGrid *grid, int col, int row, const QString &tag);
void ClearSpreadRows(SpreadGrid *grid, int clear);
QString GetSpreadCellText(SpreadGrid *grid, int col, int row);
QString GetSpreadCellTrim(SpreadGrid *grid, int col, int row);
