#include "PaymentArgs.h"

#include "CurrentUser.h"
#include "SearchPanel.h"
#include "WindowRegistry.h"

#include <QComboBox>

namespace {
const QVariant kNull;

QVariant trimmedOrNull(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? kNull : QVariant(t);
}

QString yyyymmdd(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// A from/to pair when the chosen date field is `field`, else two Nulls.
void addDatePair(QVariantList &args, int chosen, int field, const QDate &from, const QDate &to)
{
    if (chosen == field && from.isValid() && to.isValid())
        args << yyyymmdd(from) << yyyymmdd(to);
    else
        args << kNull << kNull;
}

// One argument per search field: the trimmed text at the chosen field only.
void addSearchText(QVariantList &args, int fields, int chosen, const QString &text)
{
    const QVariant value = trimmedOrNull(text);
    for (int i = 0; i < fields; ++i)
        args << (i == chosen ? value : kNull);
}
} // namespace

ChannelScope ChannelScope::current()
{
    return {CurrentHeadId, CurrentPreAgentId1, CurrentPreAgentId2};
}

QString PanelValues::tag(int box) const
{
    const auto it = boxTag.find(box);
    return loaded && it != boxTag.end() ? it->second : QString();
}

int PanelValues::index(int combo) const
{
    const auto it = comboIndex.find(combo);
    return loaded && it != comboIndex.end() ? it->second : -1;
}

QVariant PanelValues::data(int combo) const
{
    const auto it = comboData.find(combo);
    return loaded && it != comboData.end() ? it->second : QVariant();
}

QString PanelValues::text(int combo) const
{
    const auto it = comboText.find(combo);
    return loaded && it != comboText.end() ? it->second : QString();
}

PanelValues PanelValues::read(const QString &name)
{
    PanelValues v;
    const auto *panel = qobject_cast<const SearchPanel *>(WindowRegistry::instance().find(name));
    if (!panel)
        return v;
    v.loaded = true;
    for (const auto &[i, box] : panel->txtSerch)
        v.boxTag[i] = panel->BoxTag(i);
    for (const auto &[i, combo] : panel->cbSerchCd) {
        v.comboIndex[i] = combo->currentIndex();
        v.comboData[i] = combo->currentData();
        v.comboText[i] = combo->currentText();
    }
    return v;
}

QVariant ChannelArgument(const ChannelScope &user, const PanelValues &panel, int level)
{
    const QString &own = level == 0 ? user.head : level == 1 ? user.agent1 : user.agent2;
    if (!own.isEmpty())
        return own;
    return trimmedOrNull(panel.tag(level));
}

QVariantList PaymentListArguments(const PaymentListQuery &q)
{
    QVariantList args;
    addSearchText(args, 5, q.searchField, q.searchText);
    args << (q.statusTag == 9 ? kNull : QVariant(QString::number(q.statusTag)));
    args << (q.payTypeIndex < 1 ? kNull : QVariant((QStringLiteral("00") + QString::number(q.payType)).right(2)));
    args << (q.payMethodIndex < 1 ? kNull : QVariant(QString::number(q.payMethod)));
    for (int level = 0; level < 3; ++level)
        args << ChannelArgument(q.user, q.panel, level);
    args << trimmedOrNull(q.panel.tag(3));
    for (int field = 1; field <= 3; ++field)
        addDatePair(args, q.dateField, field, q.from, q.to);
    return args;
}

QVariantList DelayListArguments(const DelayListQuery &q)
{
    const PanelValues &p = q.panel;
    QVariantList args;
    addSearchText(args, 9, q.searchField, q.searchText);
    // 10-12: the address lists' texts as shown.
    for (int combo = 2; combo <= 4; ++combo) {
        const QString text = p.text(combo);
        args << (text.isEmpty() ? kNull : QVariant(text));
    }
    args << QStringLiteral("1"); // 13: running contracts
    args << (q.apartmentIndex < 1 ? kNull : QVariant(QStringLiteral("B") + QString::number(q.apartment)));
    args << trimmedOrNull(p.tag(4)); // 15: car model
    args << (q.joinIndex < 1 ? kNull : QVariant(QStringLiteral("B") + QString::number(q.join)));
    // 17, 18: the wash cycles as two digits.
    for (int combo = 0; combo <= 1; ++combo)
        args << (p.index(combo) < 1 ? kNull : QVariant(QStringLiteral("%1").arg(p.data(combo).toInt(), 2, 10, QLatin1Char('0'))));
    for (int level = 0; level < 3; ++level)
        args << ChannelArgument(q.user, p, level);
    args << trimmedOrNull(p.tag(3)); // 22: manager
    for (int field = 1; field <= 4; ++field)
        addDatePair(args, q.dateField, field, q.from, q.to);
    for (int i = 0; i < 6; ++i) // 31-36: wash and payment dates
        args << kNull;
    args << QStringLiteral("1"); // 37: in arrears
    args << (q.missedTag == 9 ? kNull : QVariant(q.missedTag));
    // 39-41: registered, edited or cancelled by, as the user-kind list says.
    const int kind = p.index(6);
    for (int i = 1; i <= 3; ++i)
        args << (kind == i ? trimmedOrNull(p.tag(5)) : kNull);
    return args;
}

QVariantList PaymentStatusArguments(const PaymentStatusQuery &q)
{
    QVariantList args{yyyymmdd(q.from), yyyymmdd(q.to)};
    args << (q.payMethodIndex < 1 ? kNull : QVariant(QString::number(q.payMethod)));
    for (int level = 0; level < 3; ++level)
        args << ChannelArgument(q.user, q.panel, level);
    return args;
}

QDate MonthEnd(const QDate &date)
{
    return date.isValid() ? QDate(date.year(), date.month(), date.daysInMonth()) : QDate();
}

std::array<qint64, 14> PaymentStatusTotals(const std::vector<QVariantList> &rows)
{
    std::array<qint64, 14> totals{};
    for (const QVariantList &row : rows)
        for (int i = 0; i < 14; ++i)
            if (4 + i < row.size())
                totals[size_t(i)] += row.at(4 + i).toLongLong();
    return totals;
}
