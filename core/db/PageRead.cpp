/*
 * Builds keyset-paged SELECT statements from the page request that trails a procedure's arguments.
 * ReadPageRequest turns those arguments into a PageRequest holding the row range, the mode and the
 * seek key. KeysetPageRows takes that request by value, so it can rewrite the mode and key without
 * touching the caller's copy. For a page chosen by number or counted from the end, it first reads
 * one edge row's key and turns the request into a key seek, then emits the page statement and its
 * binds. FirstPageRowNumber maps the rows read back to the number of the first one.
 */
#include "PageRead.h"

#include "Db.h"
#include "ProcSupport.h"

#include <algorithm>
#include <limits>

namespace {

// Null (missing or blank) gives the fallback, and non-numeric text throws through ArgInt, labelled
// with the 1-based position, e.g. index 4 is reported as "row number 5".
qlonglong rowNumber(const ProcArgs &args, int index, qlonglong fallback)
{
    const QVariant v = ArgInt(args.at(index), QStringLiteral("row number %1").arg(index + 1));
    return v.isNull() ? fallback : v.toLongLong();
}

// Every key column gets the same direction, e.g. {"A","B"} descending gives " ORDER BY A DESC, B
// DESC".
QString orderBy(const QStringList &key, bool descending)
{
    QStringList parts;
    for (const QString &k : key)
        parts << (descending ? k + QStringLiteral(" DESC") : k);
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

// One placeholder per key column, e.g. 3 gives "?, ?, ?", to sit inside a row value.
QString marks(qsizetype n)
{
    QStringList m;
    m.fill(QStringLiteral("?"), n);
    return m.join(QStringLiteral(", "));
}

// A single column stands alone and several are wrapped as a row value, e.g. {"A","B"} gives "(A,
// B)", so it can be compared with "(?, ?)".
QString rowValue(const QStringList &key)
{
    return key.size() == 1 ? key.front() : QLatin1Char('(') + key.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

// first is clamped to at least 1, and a Null last means no upper bound (qint32 max). "N" and "P"
// read one value per key entry from firstArg+3 on. "L" reads the rows-after count, where Null or a
// negative count becomes 0. Any other mode text, Null included, leaves Offset with an empty key.
PageRequest ReadPageRequest(const ProcArgs &args, int firstArg, std::initializer_list<PageKey> key)
{
    PageRequest r;
    r.first = std::max<qlonglong>(1, rowNumber(args, firstArg, 1));
    r.last = rowNumber(args, firstArg + 1, std::numeric_limits<qint32>::max());
    const QString mode = ArgText(args.at(firstArg + 2)).toString();
    if (mode == QLatin1String("N") || mode == QLatin1String("P")) {
        r.mode = mode == QLatin1String("N") ? PageRequest::Mode::After : PageRequest::Mode::Before;
        int i = firstArg + 3;
        for (const PageKey kind : key) {
            const QVariant v = args.at(i++);
            // Stored keeps the text untrimmed, blank included; Text trims and maps blank to Null;
            // Number parses and throws on non-numeric text.
            r.key << (kind == PageKey::Stored ? QVariant(v.toString())
                      : kind == PageKey::Text ? ArgText(v)
                                              : ArgInt(v, QStringLiteral("seek key")));
        }
    } else if (mode == QLatin1String("L")) {
        r.mode = PageRequest::Mode::Last;
        const QVariant after = ArgInt(args.at(firstArg + 3), QStringLiteral("rows after the page"));
        r.rowsAfter = after.isNull() ? 0 : std::max<qlonglong>(0, after.toLongLong());
    }
    return r;
}

// Runs in two phases: an optional narrow query that turns a numbered page into a key seek, then
// the page statement. That statement is built as a plain LIMIT/OFFSET read, a row-value seek, or
// the split two-branch seek.
PageStatement KeysetPageRows(DbSession &s, const QString &columns, const QString &from, const SqlFilter &f,
                             const PageOrder &order, PageRequest request, const PageRanges &ranges)
{
    const QString where = f.where();
    // A page chosen by number: the key of the row before it (or, counted from
    // the end, after it), skipping over the key columns alone.
    const bool fromStart = request.mode == PageRequest::Mode::Offset && request.first > 1;
    const bool fromEnd = request.mode == PageRequest::Mode::Last && request.rowsAfter > 0;
    if (fromStart || fromEnd) {
        const bool descending = fromStart ? order.descending : !order.descending;
        // From the start, with first = 21 ascending, skip 19 makes OFFSET return row 20, the row
        // just before the page. From the end, with rowsAfter = 5 read in reverse, skip 4 returns
        // the 5th row from the end, and the page reads the rows before it.
        qlonglong skip = fromStart ? request.first - 2 : request.rowsAfter - 1;
        SqlFilter edgeFilter = f;
        if (ranges) {
            // The callback leaves out whole counted ranges by a key condition, and skip drops by
            // the rows they held. For example, skip 10000 with 9800 rows left out leaves OFFSET
            // 200.
            const PageSkip whole = ranges(skip, descending);
            if (!whole.condition.isEmpty()) {
                edgeFilter.add(whole.condition, whole.binds);
                skip -= whole.skipped;
            }
        }
        QVariantList binds = edgeFilter.binds;
        binds << skip;
        const Recordset edge = s.query(QStringLiteral("SELECT ") + order.key.join(QStringLiteral(", ")) + from
                                           + edgeFilter.where() + orderBy(order.key, descending)
                                           + QStringLiteral(" LIMIT 1 OFFSET ?"),
                                       binds);
        // One row found means the edge exists: its key values become the seek key, After when
        // counting from the start and Before when counting from the end.
        if (edge.RecordCount() == 1) {
            request.key = edge.Rows().front();
            request.mode = fromStart ? PageRequest::Mode::After : PageRequest::Mode::Before;
        } else {
            // Fewer rows than the page's place: read by number, finding what is left.
            request.mode = PageRequest::Mode::Offset;
        }
    }

    PageStatement out;
    // Before and Last read against the list's order, so the direction is order.descending XOR
    // reversed; e.g. a descending list read Before is scanned ascending.
    const bool reversed = request.mode == PageRequest::Mode::Before || request.mode == PageRequest::Mode::Last;
    const bool descending = order.descending != reversed;
    const QString select = QStringLiteral("SELECT ") + columns + from;
    // Offset, and Last with no edge key, use a plain LIMIT. OFFSET first-1 is added only past row
    // 1, and Last in reverse order yields the final size() rows.
    if (!request.seeksKey()) {
        const bool offset = request.mode == PageRequest::Mode::Offset && request.first > 1;
        out.sql = select + where + orderBy(order.key, descending)
                  + (offset ? QStringLiteral(" LIMIT ? OFFSET ?") : QStringLiteral(" LIMIT ?"));
        // Binds follow placeholder order: the filter's WHERE values, then LIMIT, then OFFSET.
        out.binds << f.binds << request.size();
        if (offset)
            out.binds << (request.first - 1);
        return out;
    }
    // In reading order the rows sought have greater keys, or smaller ones.
    const QString than = descending ? QStringLiteral(" < ") : QStringLiteral(" > ");
    // Each branch copies f, so adding a seek condition never changes the shared filter the other
    // branches start from.
    const auto withCondition = [&f](const QString &condition, const QVariantList &values) {
        SqlFilter g = f;
        g.add(condition, values);
        return g;
    };
    const QStringList &key = order.key;
    if (key.size() == 1 || s.dialect().isPostgres()) {
        // One column, or the server, which seeks on a row-value comparison;
        // the first column alone as well, so that any index on it starts there.
        SqlFilter g = withCondition(rowValue(key) + than + (key.size() == 1 ? QStringLiteral("?")
                                                                             : QLatin1Char('(') + marks(key.size()) + QLatin1Char(')')),
                                    request.key);
        // This first-column bound is implied by the row-value comparison, so it drops no rows; it
        // only gives the planner a plain range on the leading column.
        if (key.size() > 1)
            g.add(key.front() + (descending ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?")), {request.key.front()});
        out.sql = select + g.where() + orderBy(key, descending) + QStringLiteral(" LIMIT ?");
        out.binds << g.binds << request.size();
        return out;
    }
    // SQLite seeks on a row value only by its first column, reading a large
    // group of equal first values up to the key: two seeks on the whole key
    // instead, the rest of the key's own first value, then the values beyond.
    const QStringList rest = key.mid(1);
    // same takes the rows sharing the key's first value and beyond the rest of the key, while
    // beyond takes the rows whose first column alone lies past it. Together they are exactly the
    // rows after the key, with no overlap.
    SqlFilter same = withCondition(key.front() + QStringLiteral(" = ?"), {request.key.front()});
    same.add(rowValue(rest) + than + (rest.size() == 1 ? QStringLiteral("?") : QLatin1Char('(') + marks(rest.size()) + QLatin1Char(')')),
             request.key.mid(1));
    const SqlFilter beyond = withCondition(key.front() + than + QLatin1Char('?'), {request.key.front()});
    // The key columns are also selected as PAGE_K0, PAGE_K1 and so on, so the outer query can
    // order the union by them whatever columns names them.
    QString named = columns;
    QStringList outerKey;
    for (qsizetype i = 0; i < key.size(); ++i) {
        named += QStringLiteral(", %1 AS PAGE_K%2").arg(key[i]).arg(i);
        outerKey << QStringLiteral("PAGE_K%1").arg(i);
    }
    const QString both = QStringLiteral("SELECT ") + named + from;
    // Each branch is capped at size() rows and the outer ORDER BY and LIMIT keep the first size()
    // in reading order. Ordering same by rest alone suffices because its first column is fixed.
    out.sql = QStringLiteral("SELECT * FROM (SELECT * FROM (") + both + same.where() + orderBy(rest, descending)
              + QStringLiteral(" LIMIT ?) UNION ALL SELECT * FROM (") + both + beyond.where() + orderBy(key, descending)
              + QStringLiteral(" LIMIT ?)) PAGE_U") + orderBy(outerKey, descending) + QStringLiteral(" LIMIT ?");
    // Five groups follow placeholder order: same's WHERE values, its LIMIT, beyond's WHERE values,
    // its LIMIT, then the outer LIMIT.
    out.binds << same.binds << request.size() << beyond.binds << request.size() << request.size();
    return out;
}

// A Last page ends at last, so its first number counts back, e.g. last 100 with 7 rows read gives
// 94. Every other mode starts at first.
qlonglong FirstPageRowNumber(const PageRequest &request, qlonglong rows)
{
    return request.mode == PageRequest::Mode::Last ? request.last - rows + 1 : request.first;
}
