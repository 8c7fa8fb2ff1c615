#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <initializer_list>

class DbSession;
class ProcArgs;
struct SqlFilter;

// The rows a page procedure is asked for, as ListScreen appends them after
// the list's own arguments: the first and last row (1-based), then, where the
// list seeks, a mode and its values: "N" and the key of the page shown's last
// row (the rows after it), "P" and its first row's key (the rows before it),
// "L" and the number of rows that follow the last one asked for (none or 0:
// the list's last rows). Without a mode the rows are read by their numbers.
struct PageRequest {
    enum class Mode { Offset, After, Before, Last };
    qlonglong first = 1;
    qlonglong last = 0;
    Mode mode = Mode::Offset;
    QVariantList key;          // After, Before: one value a key column, as sent
    qlonglong rowsAfter = 0;   // Last

    bool empty() const { return last < first; }
    qlonglong size() const { return last - first + 1; }
    bool seeksKey() const { return mode == Mode::After || mode == Mode::Before; }
};

// How a key value sent is read: as stored (a text kept whole, blank
// included), as a trimmed text (blank: Null), or as a whole number.
enum class PageKey { Stored, Text, Number };

// The request at firstArg of args, with a key value of each kind after the mode.
PageRequest ReadPageRequest(const ProcArgs &args, int firstArg, std::initializer_list<PageKey> key = {});

// A list's order: key expressions that are unique together, all ascending
// or all descending.
struct PageOrder {
    QStringList key;
    bool descending = false;
};

// A statement that reads a page's rows, in either order (the caller orders
// them as the list does).
struct PageStatement {
    QString sql;
    QVariantList binds;
};

// Where a list keeps the number of its rows by ranges of its key: for a
// skip over `rows` rows read from the list's start in `descending` key
// order, a condition on the key (its binds after it) that leaves out whole
// ranges before the row sought, and the number of rows it leaves out. An
// empty condition leaves out none.
struct PageSkip {
    QString condition;
    QVariantList binds;
    qlonglong skipped = 0;
};
using PageRanges = std::function<PageSkip(qlonglong rows, bool descending)>;

// The page's rows: "SELECT columns" + from + the filter's WHERE, in order,
// as few as the page holds. Every page is found by a seek on the key: next
// and previous from the key sent, a page chosen by number (or counted from
// the end) from the key of the row before it (after it), which one narrow
// statement reads first, skipping over the key columns alone so the engine
// can walk an index that holds them and the filter's columns; with ranges,
// it skips the whole ranges before that row first and walks one range.
PageStatement KeysetPageRows(DbSession &s, const QString &columns, const QString &from, const SqlFilter &f,
                             const PageOrder &order, PageRequest request, const PageRanges &ranges = {});

// The number of the first row a page statement read (count rows in all).
qlonglong FirstPageRowNumber(const PageRequest &request, qlonglong rows);
