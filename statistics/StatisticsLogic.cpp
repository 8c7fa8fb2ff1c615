/*
 * Provides plain helpers for the statistics windows. They build the period rows a grid lays out,
 * check typed periods, turn month text into date bounds, choose channel arguments, convert count
 * text, and name result fields in column order. WashGroupColumns maps a wash record's value name
 * to its grid column through a KeyIndex over its trimmed headings. It first checks the next
 * heading and then the last one found, so records in heading order skip the hash lookup.
 */
#include "StatisticsLogic.h"

#include <QLocale>

#include <charconv>

namespace {
// Monday comes first, so dayOfWeek() - 1 indexes the names, since Qt numbers Monday 1 through
// Sunday 7.
const QString kDayNames[] = {QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"), QStringLiteral("목"),
                             QStringLiteral("금"), QStringLiteral("토"), QStringLiteral("일")};
// Longest date range laid as rows: ten years of days.
constexpr qint64 kMaxDays = 3660;
// Longest year range: the to year may be at most 100 past the from year, which lays 101 rows.
constexpr int kMaxYears = 100;

// Zero-pads to two digits: 3 gives "03", and 12 stays "12".
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

const QString kBadPeriodText = QStringLiteral("기간을 정확하게 입력하여 주십시오.");

std::vector<PeriodRow> DayRows(const QString &month)
{
    std::vector<PeriodRow> rows;
    // "2024-02" becomes "2024-02-01"; text that does not parse, trailing characters included,
    // gives no rows.
    const QDate first = QDate::fromString(month.trimmed() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!first.isValid())
        return rows;
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        const QDate day(first.year(), first.month(), d);
        const QString name = kDayNames[day.dayOfWeek() - 1];
        QColor fore;
        // Saturday is blue and Sunday red; other days keep an invalid colour, so the grid uses its
        // own.
        if (day.dayOfWeek() == 6)
            fore = QColor(0, 0, 255);
        else if (day.dayOfWeek() == 7)
            fore = QColor(255, 0, 0);
        // 1 February 2024 is a Thursday, so its label is "1일(목)" and its key "2024-02-01".
        rows.push_back({QString::number(d) + QStringLiteral("일(") + name + u')', day.toString(Qt::ISODate), fore});
    }
    return rows;
}

std::vector<PeriodRow> MonthRows(const QString &year)
{
    std::vector<PeriodRow> rows;
    // Only the first four characters are used, unchecked, so "2024-05" acts as "2024".
    const QString y = year.left(4);
    for (int m = 1; m <= 12; ++m)
        rows.push_back({y + QStringLiteral("년 ") + two(m) + QStringLiteral("월"), y + u'-' + two(m), {}});
    return rows;
}

std::vector<PeriodRow> YearRows(int from, int to)
{
    std::vector<PeriodRow> rows;
    for (int y = from; y <= to; ++y)
        rows.push_back({QString::number(y) + QStringLiteral("년 "), QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')), {}});
    return rows;
}

std::vector<PeriodRow> DateRows(const QDate &from, const QDate &to)
{
    std::vector<PeriodRow> rows;
    // An invalid from date lays nothing, and the loop itself sets no length limit.
    for (QDate d = from; d.isValid() && d <= to; d = d.addDays(1))
        rows.push_back({d.toString(Qt::ISODate), d.toString(Qt::ISODate), {}});
    return rows;
}

std::optional<TypedPeriod> ParseTypedPeriod(const QString &from, const QString &to, bool yearsOnly)
{
    const QString a = from.trimmed();
    const QString b = to.trimmed();
    TypedPeriod p;
    if (yearsOnly) {
        bool okA = false, okB = false;
        const int ya = a.toInt(&okA);
        const int yb = b.toInt(&okB);
        // Years need exactly four characters each, both at least 1900 and at most kMaxYears apart.
        // "2000" to "2100" passes as 2000-01-01 to 2100-12-31, but "2000" to "2101" fails.
        if (!okA || !okB || a.size() != 4 || b.size() != 4 || ya < 1900 || yb < 1900 || yb - ya > kMaxYears)
            return std::nullopt;
        p.from = QDate(ya, 1, 1);
        p.to = QDate(yb, 12, 31);
        return p;
    }
    // Both dates must match "yyyy-MM-dd" exactly and lie at most kMaxDays apart; for example,
    // 2020-01-01 to 2020-12-31 is 365 days.
    p.from = QDate::fromString(a, QStringLiteral("yyyy-MM-dd"));
    p.to = QDate::fromString(b, QStringLiteral("yyyy-MM-dd"));
    if (!p.from.isValid() || !p.to.isValid() || p.from.daysTo(p.to) > kMaxDays)
        return std::nullopt;
    return p;
}

QString MonthFirstDay(const QString &month)
{
    // Keeps the first seven characters, so "2024-05-17" and "2024-05" both give "2024-05-01".
    return month.trimmed().left(7) + QStringLiteral("-01");
}

QString MonthLastDay(const QString &month)
{
    const QDate first = QDate::fromString(MonthFirstDay(month), QStringLiteral("yyyy-MM-dd"));
    // The last day is the first plus the month's days minus one, so "2024-02" gives "2024-02-29";
    // a month that does not parse gives an empty string.
    return first.isValid() ? first.addDays(first.daysInMonth() - 1).toString(Qt::ISODate) : QString();
}

QVariantList ChannelArgs(const QStringList &userIds, const QStringList &panelTags)
{
    QVariantList args;
    // Always three arguments. A missing list entry reads as empty, so short lists fall through to
    // the panel tag or to a null QVariant.
    for (int i = 0; i < 3; ++i) {
        const QString own = userIds.value(i).trimmed();
        const QString panel = panelTags.value(i).trimmed();
        args << (!own.isEmpty() ? QVariant(own) : !panel.isEmpty() ? QVariant(panel) : QVariant());
    }
    return args;
}

QString CountText(const QVariant &value)
{
    const QString t = value.toString().trimmed();
    // Only a trimmed "0" or blank is cleared; text such as "0.0" is kept.
    return t.isEmpty() || t == QLatin1String("0") ? QString() : t;
}

qint64 TextNumber(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QString t = text;
    // Commas are removed before converting, so "1,234" gives 1234; text that is no whole number
    // gives 0 from toLongLong.
    t.remove(u',');
    return t.trimmed().toLongLong();
}

const QStringList &WashTotalFields()
{
    // The order matches WashTotalField, so a field's enum value is its place.
    static const QStringList fields{QStringLiteral("ValueNm"), QStringLiteral("nMonth"), QStringLiteral("TCnt"),
                                    QStringLiteral("WaskOKCnt"), QStringLiteral("WaskNOCnt")};
    return fields;
}

qint64 CountNumber(std::string_view text)
{
    qint64 n = 0;
    // from_chars reads a leading number, minus sign allowed, and leaves n at 0 when the text does
    // not start with one: "12abc" gives 12, and " 12" gives 0.
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

const QStringList &SalesTotalFields()
{
    // 21 names, one for each column from Group (2) through ArrearsTotal (22), in column order.
    static const QStringList fields{
        QStringLiteral("cHeadNm"),           QStringLiteral("PreAgentNm1"),       QStringLiteral("PreAgentNm2"),
        QStringLiteral("CONCNT"),            QStringLiteral("T_BASE_AMT"),        QStringLiteral("T_DOWN_AMT"),
        QStringLiteral("T_TOTAL_AMT"),       QStringLiteral("T_P_CNT"),           QStringLiteral("T_P_AMT"),
        QStringLiteral("T_PAY_TYPE_01_CNT"), QStringLiteral("T_PAY_TYPE_01_AMT"), QStringLiteral("T_PAY_TYPE_02_CNT"),
        QStringLiteral("T_PAY_TYPE_02_AMT"), QStringLiteral("T_PAY_TYPE_03_CNT"), QStringLiteral("T_PAY_TYPE_03_AMT"),
        QStringLiteral("T_PAY_TYPE_04_CNT"), QStringLiteral("T_PAY_TYPE_04_AMT"), QStringLiteral("T_PAID_CNT"),
        QStringLiteral("T_PAID_AMT"),        QStringLiteral("T_DELAY_CNT"),       QStringLiteral("T_DELAY_AMT")};
    return fields;
}

WashGroupColumns::WashGroupColumns(QStringList headings, bool lastIsUnassigned)
    : m_headings(std::move(headings))
    , m_first([this](int i) -> const QString & { return m_headings.at(i); }, m_headings.size())
{
    m_counted.reserve(size_t(m_headings.size()));
    for (qsizetype i = 0; i < m_headings.size(); ++i) {
        // A heading is trimmed before it is inserted because the index hashes and compares the
        // stored text.
        m_headings[i] = std::move(m_headings[i]).trimmed();
        // The leftmost of two columns of one name takes the counts.
        m_counted.push_back(5 + m_first.insert(int(i)));
    }
    // The unassigned column is the last heading's column: three headings give 4 + 3 = 7.
    if (lastIsUnassigned && !m_headings.isEmpty())
        m_unassigned = 4 + int(m_headings.size());
}

int WashGroupColumns::of(const QString &valueName)
{
    const QString name = valueName.trimmed();
    // Tries the heading after the last one found, then the last one found again. With m_next at 0,
    // the second index wraps to the largest size_t and fails the bound check. Headings A, B, C
    // read as A, B, B, C all resolve here.
    for (const size_t i : {m_next, m_next - 1})
        if (i < size_t(m_headings.size()) && m_headings[qsizetype(i)] == name) {
            m_next = i + 1;
            return m_counted[i];
        }
    // Any other name goes through the hash lookup, which also moves m_next past the heading found.
    if (const int first = m_first.find(name); first >= 0) {
        m_next = size_t(first) + 1;
        return m_counted[size_t(first)];
    }
    // A name matching no heading gives the unassigned column for "미지정" (0 when there is none) and
    // 0 otherwise.
    return name == QLatin1String("미지정") ? m_unassigned : 0;
}
