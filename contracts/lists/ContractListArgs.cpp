/*
 * Turns the search bar, the loaded search panel and the user's scope into the positional argument
 * lists of the contract, progress-note and change-log procedures. Each builder starts from a
 * PositionalArgs indexed by its procedure's Index enum. It sets only the slots that a filter fills
 * and returns the list, so an untouched slot stays as PositionalArgs starts it. The helpers format
 * dates as yyyyMMdd, let the scope's own id win over a panel value, and pad cycle codes to two
 * digits.
 */
#include "ContractListArgs.h"
#include "ProcSupport.h"

#include <array>
#include <utility>

namespace {
// An empty own falls back to other, which may itself be a null QVariant, so the scope trio is null
// when neither side gives a value.
QVariant ownOr(const QString &own, const QVariant &other)
{
    return own.isEmpty() ? other : QVariant(own);
}

QString yyyymmdd(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// An index below 1 means no cycle was chosen and gives a null argument; otherwise the number is
// padded, e.g. 3 becomes "03" and 12 stays "12".
QVariant cycle(int index, int number)
{
    return index < 1 ? QVariant() : QVariant(QString::number(number).rightJustified(2, QLatin1Char('0')));
}
} // namespace

QVariantList ContractListArguments(const ContractSearchBar &bar, const std::optional<ContractPanelValues> &panel,
                                   const ListScope &own)
{
    using namespace ContractListArg;
    PositionalArgs<Index> a;
    a.setChosen(ContractNo, Memo, bar.searchField, ArgText(bar.searchText));
    // Takes a pointer to a QString member, so one lambda serves sido, gugun and dong; it yields
    // null when there is no panel or the text is empty.
    const auto region = [&](const QString ContractPanelValues::*field) {
        return panel && !((*panel).*field).isEmpty() ? QVariant((*panel).*field) : QVariant();
    };
    a[Sido] = region(&ContractPanelValues::sido);
    a[Gugun] = region(&ContractPanelValues::gugun);
    a[Dong] = region(&ContractPanelValues::dong);
    // Tag 8 sends "N" for the intake list and "C" for the contract list; any other tag goes as its
    // number, e.g. 3 as "3".
    a[Status] = bar.statusTag == 8 ? QVariant(bar.intake ? QStringLiteral("N") : QStringLiteral("C"))
                                   : QVariant(QString::number(bar.statusTag));
    // Index 0 is the combo's heading item, so only a real selection sends "B" with the item's
    // number, e.g. 12 gives "B12".
    if (bar.apartmentIndex >= 1)
        a[Apartment] = QStringLiteral("B%1").arg(bar.apartmentNumber);
    if (panel)
        a[CarModel] = ArgText(panel->carModel);
    if (bar.joinIndex >= 1)
        a[JoinRoute] = QStringLiteral("B%1").arg(bar.joinNumber);
    if (panel) {
        a[OutCycle] = cycle(panel->outCycleIndex, panel->outCycle);
        a[InCycle] = cycle(panel->inCycleIndex, panel->inCycle);
    }
    a[Head] = ownOr(own.head, panel ? ArgText(panel->head) : QVariant());
    a[Agent1] = ownOr(own.agent1, panel ? ArgText(panel->agent1) : QVariant());
    a[Agent2] = ownOr(own.agent2, panel ? ArgText(panel->agent2) : QVariant());
    if (panel)
        a[Manager] = ArgText(panel->manager);
    // CbDays' date fields 1 to 7; the intake list has the first four.
    static constexpr std::array<std::pair<Index, Index>, 7> dates{{{ConDateFrom, ConDateTo},
                                                                   {RegDateFrom, RegDateTo},
                                                                   {EditDateFrom, EditDateTo},
                                                                   {CancelDateFrom, CancelDateTo},
                                                                   {OutWashFrom, OutWashTo},
                                                                   {InWashFrom, InWashTo},
                                                                   {PaidDateFrom, PaidDateTo}}};
    // dateField counts from 1 into dates, e.g. 2 fills RegDateFrom and RegDateTo; the intake list
    // accepts only 1 to 4, and 0 or an out-of-range value sends no dates.
    const int lastField = bar.intake ? 4 : 7;
    if (bar.dateField >= 1 && bar.dateField <= lastField) {
        const auto &[from, to] = dates[bar.dateField - 1];
        a[from] = yyyymmdd(bar.from);
        a[to] = yyyymmdd(bar.to);
    }
    if (panel && panel->arrearsIndex >= 1)
        a[Arrears] = QString::number(panel->arrears);
    // Missed stays Null: the arrears list's.
    static constexpr std::array<Index, 3> users{RegAdmin, EditAdmin, CancelAdmin}; // 등록자, 수정자, 취소자
    // userKindIndex 1 to 3 puts the user's text in RegAdmin, EditAdmin or CancelAdmin; any other
    // value leaves all three unset.
    if (panel && panel->userKindIndex >= 1 && panel->userKindIndex <= 3)
        a[users[panel->userKindIndex - 1]] = ArgText(panel->user);
    return a.list();
}

QVariantList DayReportArguments(int searchField, const QString &text, int typeNumber, int staffNumber,
                                const QDate &from, const QDate &to, const ListScope &own)
{
    using namespace DayReportArg;
    PositionalArgs<Index> a;
    a.setChosen(CustName, Report, searchField, ArgText(text));
    // A number of 0 or below sends no filter; otherwise the type gets "B" and the registrant "A",
    // e.g. 5 gives "B5" or "A5".
    if (typeNumber > 0)
        a[ReportType] = QStringLiteral("B%1").arg(typeNumber);
    if (staffNumber > 0)
        a[Registrant] = QStringLiteral("A%1").arg(staffNumber);
    // The note dates are always sent; RegDateFrom, RegDateTo and Unused are never set here.
    a[ReportDateFrom] = yyyymmdd(from);
    a[ReportDateTo] = yyyymmdd(to);
    // There is no panel to fall back to, so the scope trio goes in as it is.
    a[Head] = ArgText(own.head);
    a[Agent1] = ArgText(own.agent1);
    a[Agent2] = ArgText(own.agent2);
    return a.list();
}

QVariantList ChangeLogArguments(const QString &contractNo, int changeType, int staffNumber, bool withDates,
                                const QDate &from, const QDate &to, const ListScope &own)
{
    using namespace ChangeLogArg;
    PositionalArgs<Index> a;
    a[ContractNo] = ArgText(contractNo);
    // The type is padded to two digits (7 becomes "07"), while the changer goes as the bare number
    // with no "A".
    if (changeType > 0)
        a[Type] = QString::number(changeType).rightJustified(2, QLatin1Char('0'));
    if (staffNumber > 0)
        a[Changer] = QString::number(staffNumber);
    if (withDates) {
        a[DateFrom] = yyyymmdd(from);
        a[DateTo] = yyyymmdd(to);
    }
    a[Head] = ArgText(own.head);
    a[Agent1] = ArgText(own.agent1);
    a[Agent2] = ArgText(own.agent2);
    return a.list();
}
