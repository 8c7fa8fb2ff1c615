#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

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

// The request at firstArg of args, with keyColumns key values after the mode.
PageRequest ReadPageRequest(const ProcArgs &args, int firstArg, int keyColumns);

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

// The page's rows: "SELECT columns" + from + the filter's WHERE, in order,
// as few as the page holds. Every page is found by a seek on the key: next
// and previous from the key sent, a page chosen by number (or counted from
// the end) from the key of the row before it (after it), which one narrow
// statement reads first, skipping over the key columns alone so the engine
// can walk an index that holds them and the filter's columns.
PageStatement KeysetPageRows(DbSession &s, const QString &columns, const QString &from, const SqlFilter &f,
                             const PageOrder &order, PageRequest request);

// The number of the first row a page statement read (count rows in all).
qlonglong FirstPageRowNumber(const PageRequest &request, qlonglong rows);
