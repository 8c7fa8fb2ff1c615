#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// One period row of a statistics grid: its label (column 1), the key that
// result rows are matched against, and the label's text colour (invalid:
// the grid's own).
struct PeriodRow {
    QString label;
    QString key;
    QColor fore;
};

// Days of a month ("YYYY-MM"): "1일(월)", keys "YYYY-MM-DD", Saturdays blue and
// Sundays red.
std::vector<PeriodRow> DayRows(const QString &month);
// The twelve months of a year: "2011년 01월", keys "YYYY-MM".
std::vector<PeriodRow> MonthRows(const QString &year);
// Years from..to: "2010년 ", keys "YYYY"; none when from > to.
std::vector<PeriodRow> YearRows(int from, int to);
// Dates from..to: label and key "YYYY-MM-DD"; none when from > to.
std::vector<PeriodRow> DateRows(const QDate &from, const QDate &to);

// A period typed into the from/to boxes: years (yearsOnly) or dates. nullopt
// when a box holds no such value or the range is too long to lay out.
struct TypedPeriod {
    QDate from;
    QDate to;
};
std::optional<TypedPeriod> ParseTypedPeriod(const QString &from, const QString &to, bool yearsOnly);
// The box that refuses a period: "기간을 정확하게 입력하여 주십시오."
extern const QString kBadPeriodText;

// First and last date ("yyyy-MM-dd") of the month, the year or the years.
QString MonthFirstDay(const QString &month);
QString MonthLastDay(const QString &month);

// The three channel arguments (sales group, branch office, branch): the
// user's own id where set, else the panel's code where given, else Null.
QVariantList ChannelArgs(const QStringList &userIds, const QStringList &panelTags);

// Whole numbers of a result cell as the grids show them; "" for 0 or blank.
QString CountText(const QVariant &value);
// The whole number of a count text (separators tolerated); 0 for a blank
// or no number.
qint64 TextNumber(const QString &text);

// The sales total columns (grid columns 2 to 22): the result fields in order.
const QStringList &SalesTotalFields();

// The fields of the wash totals' rows, in their order: a window reading the
// rows streamed finds each by its place.
enum WashTotalField { WashValueNm, WashPeriod, WashTotal, WashDone, WashPending };
const QStringList &WashTotalFields();
// The whole number of a count's text as a procedure gives it; 0 for none.
qint64 CountNumber(std::string_view text);

// Items numbered 0, 1, … found by their keys through one table of their
// numbers (open addressing, at most half full): no allocation for each of a
// hundred thousand keys. keyOf(item) gives an item's key while it is in.
template <class Key> class KeyIndex {
public:
    using KeyOf = std::function<Key(int item)>;
    explicit KeyIndex(KeyOf keyOf, qsizetype items = 0)
        : m_keyOf(std::move(keyOf))
    {
        grow(size_t(std::max<qsizetype>(items, 8)));
    }
    void reserve(qsizetype items)
    {
        if (2 * size_t(items) > m_slots.size())
            grow(size_t(items));
    }
    // The item of key, or -1.
    template <class K> int find(const K &key) const { return m_slots[slot(key)] - 1; }
    // The item in of item's key, which item replaces where last is set;
    // item itself when its key is new.
    int insert(int item, bool last = false)
    {
        if (2 * (m_count + 1) > m_slots.size())
            grow(m_slots.size());
        int &s = m_slots[slot(m_keyOf(item))];
        if (s == 0)
            ++m_count;
        if (s == 0 || last)
            s = item + 1;
        return s - 1;
    }

private:
    static size_t hashOf(std::string_view key) { return qHash(QByteArrayView(key.data(), qsizetype(key.size()))); }
    static size_t hashOf(const QString &key) { return qHash(key); }
    template <class K> size_t slot(const K &key) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = hashOf(key) & mask;
        while (m_slots[at] && !(m_keyOf(m_slots[at] - 1) == key))
            at = (at + 1) & mask;
        return at;
    }
    // A table for twice as many items as asked, its items put back.
    void grow(size_t items)
    {
        size_t size = 16;
        while (size < 2 * items)
            size *= 2;
        std::vector<int> old(size, 0);
        old.swap(m_slots);
        for (const int s : old)
            if (s)
                m_slots[slot(m_keyOf(s - 1))] = s;
    }

    KeyOf m_keyOf;
    std::vector<int> m_slots; // an item's number plus one; 0 free
    size_t m_count = 0;
};

// Placing the wash counts of one result row: the record's group column
// (0 when none) given the group headings (from column 5) and whether the
// last column is the unassigned "미지정". Looked up by name, as a tab may
// have a column for each of tens of thousands of car models; records that
// come in the columns' order are found by a look at the column after the
// last one found, or at that one again.
class WashGroupColumns {
public:
    WashGroupColumns(QStringList headings, bool lastIsUnassigned);
    int of(const QString &valueName);

private:
    QStringList m_headings; // trimmed, from column 5
    std::vector<int> m_counted; // the column that takes a heading's counts
    KeyIndex<const QString &> m_first; // the first heading of each name
    size_t m_next = 0;               // the heading after the last one found
    int m_unassigned = 0;
};
