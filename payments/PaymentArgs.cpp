#include "PaymentArgs.h"

#include "CurrentUser.h"
#include "SearchPanel.h"
#include "WindowRegistry.h"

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

PanelValues PanelValues::read(const QString &name)
{
    PanelValues v;
    const auto *panel = qobject_cast<const SearchPanel *>(WindowRegistry::instance().find(name));
    if (!panel)
        return v;
    v.loaded = true;
    for (const auto &[i, box] : panel->txtSerch)
        v.boxTag[i] = panel->BoxTag(i);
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

QVariantList DelayListArguments(ContractSearchBar bar, const std::optional<ContractPanelValues> &panel,
                                const ListScope &own, int missedTag)
{
    bar.intake = false;
    bar.statusTag = 1; // running contracts
    QVariantList args = ContractListArguments(bar, panel, own);
    args[36] = QStringLiteral("1");
    args[37] = missedTag == 9 ? kNull : QVariant(missedTag);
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
