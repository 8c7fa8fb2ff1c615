/*
 * Turns a list's search-bar snapshot, the user's channel scope and the criteria panel's codes into
 * the positional argument lists of the payment, arrears and collection-summary procedures.
 * PanelValues::read finds the panel through the WindowRegistry and copies each box's code.
 * ChannelArgument lets the user's own channel take precedence over that code. Each builder fills a
 * PositionalArgs by index and returns its list; positions no rule fills are left as PositionalArgs
 * holds them.
 */
#include "PaymentArgs.h"

#include "SearchPanel.h"
#include "WindowRegistry.h"
#include "ProcSupport.h"

namespace {
// A default QVariant, written where a position must be Null.
const QVariant kNull;

QString yyyymmdd(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}
} // namespace

QString PanelValues::tag(int box) const
{
    const auto it = boxTag.find(box);
    // A panel that was not loaded, or a box it lacks, both give an empty QString.
    return loaded && it != boxTag.end() ? it->second : QString();
}

PanelValues PanelValues::read(const QString &name)
{
    PanelValues v;
    // A null result, whether no window has that name or the window is no SearchPanel, returns v
    // with loaded still false.
    const auto *panel = qobject_cast<const SearchPanel *>(WindowRegistry::instance().find(name));
    if (!panel)
        return v;
    v.loaded = true;
    for (const auto &[i, box] : panel->txtSerch)
        v.boxTag[i] = panel->BoxTag(i);
    return v;
}

QVariant ChannelArgument(const ListScope &user, const PanelValues &panel, int level)
{
    // Level 0 reads head, level 1 reads agent1, and any other level reads agent2.
    const QString &own = level == 0 ? user.head : level == 1 ? user.agent1 : user.agent2;
    // A user bound to a channel at this level sends that value whatever the panel shows.
    if (!own.isEmpty())
        return own;
    return ArgText(panel.tag(level));
}

QVariantList PaymentListArguments(const PaymentListQuery &q)
{
    using namespace PaymentArg;
    PositionalArgs<Index> args;
    const ListBarValues &b = q.bar;
    args.setChosen(ContractNo, Remark, b.searchField, ArgText(b.searchText));
    // A tab without data counts as 9, the all tab, and leaves Status unset.
    const int status = b.tabTag.isValid() ? b.tabTag.toInt() : 9;
    if (status != 9)
        args[Status] = QString::number(status);
    // Index 0 is the heading item, so only a real choice filters. The value is padded to two
    // digits: 3 gives "003", and right(2) keeps "03".
    if (b.comboIndex[0] >= 1)
        args[PayType] = (QStringLiteral("00") + QString::number(b.comboValue[0])).right(2);
    if (b.comboIndex[1] >= 1)
        args[PaidType] = QString::number(b.comboValue[1]);
    args[Head] = ChannelArgument(q.user, q.panel, 0);
    args[Agent1] = ChannelArgument(q.user, q.panel, 1);
    args[Agent2] = ChannelArgument(q.user, q.panel, 2);
    args[Manager] = ArgText(q.panel.tag(SearchPanel::Box::Staff));
    // CbDays' date fields 1 to 3.
    const auto dates = [&](int field, Index from, Index to) {
        if (b.dateField == field && b.from.isValid() && b.to.isValid()) {
            args[from] = yyyymmdd(b.from);
            args[to] = yyyymmdd(b.to);
        }
    };
    dates(1, PaidDateFrom, PaidDateTo);
    dates(2, RegDateFrom, RegDateTo);
    dates(3, EditDateFrom, EditDateTo);
    return args.list();
}

QVariantList DelayListArguments(const ListBarValues &bar, const std::optional<ContractPanelValues> &panel,
                                const ListScope &own)
{
    ContractSearchBar contract;
    contract.statusTag = 1; // running contracts
    contract.searchField = bar.searchField;
    contract.searchText = bar.searchText;
    contract.apartmentIndex = bar.comboIndex[0];
    contract.apartmentNumber = bar.comboValue[0];
    contract.joinIndex = bar.comboIndex[1];
    contract.joinNumber = bar.comboValue[1];
    contract.dateField = bar.dateField;
    contract.from = bar.from;
    contract.to = bar.to;
    QVariantList args = ContractListArguments(contract, panel, own);
    // Tabs 1 to 5 send their number of missed payments (5 is the "4회 이상" tab). Tab 9, or no tab
    // data, sends Null.
    const int missed = bar.tabTag.isValid() ? bar.tabTag.toInt() : 9;
    // Written after ContractListArguments, so it overrides whatever arrears choice the panel held.
    args[ContractListArg::Arrears] = QStringLiteral("1");
    args[ContractListArg::Missed] = missed == 9 ? kNull : QVariant(missed);
    return args;
}

QVariantList PaymentStatusArguments(const PaymentStatusQuery &q)
{
    namespace Arg = PaymentStatusArg;
    PositionalArgs<Arg::Index> args;
    args[Arg::From] = yyyymmdd(q.bar.from);
    args[Arg::To] = yyyymmdd(q.bar.to);
    if (q.bar.comboIndex[0] >= 1)
        args[Arg::PaidType] = QString::number(q.bar.comboValue[0]);
    args[Arg::Head] = ChannelArgument(q.user, q.panel, 0);
    args[Arg::Agent1] = ChannelArgument(q.user, q.panel, 1);
    args[Arg::Agent2] = ChannelArgument(q.user, q.panel, 2);
    return args.list();
}

QDate MonthEnd(const QDate &date)
{
    // For example, any day of a 30-day month gives that month's 30th. An invalid date stays
    // invalid.
    return date.isValid() ? QDate(date.year(), date.month(), date.daysInMonth()) : QDate();
}

std::array<qint64, 14> PaymentStatusTotals(const std::vector<QVariantList> &rows)
{
    // Starts at zero, so an empty rows vector gives fourteen zeros. Result columns 5 to 18 are row
    // indexes 4 to 17, and a short row adds only the columns it has.
    std::array<qint64, 14> totals{};
    for (const QVariantList &row : rows)
        for (int i = 0; i < 14; ++i)
            if (4 + i < row.size())
                totals[size_t(i)] += row.at(4 + i).toLongLong();
    return totals;
}
