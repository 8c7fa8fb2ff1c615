#include "ContractListArgs.h"
#include "ProcSupport.h"

namespace {
QVariant ownOr(const QString &own, const QVariant &other)
{
    return own.isEmpty() ? other : QVariant(own);
}

QString yyyymmdd(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

QVariant cycle(int index, int number)
{
    return index < 1 ? QVariant() : QVariant(QString::number(number).rightJustified(2, QLatin1Char('0')));
}
} // namespace

QVariantList ContractListArguments(const ContractSearchBar &bar, const std::optional<ContractPanelValues> &panel,
                                   const ListScope &own)
{
    QVariantList a;
    for (int i = 0; i < 9; ++i)
        a << (bar.searchField == i ? ArgText(bar.searchText) : QVariant());
    const auto region = [&](const QString ContractPanelValues::*field) {
        return panel && !((*panel).*field).isEmpty() ? QVariant((*panel).*field) : QVariant();
    };
    a << region(&ContractPanelValues::sido) << region(&ContractPanelValues::gugun) << region(&ContractPanelValues::dong);
    a << (bar.statusTag == 8 ? QVariant(bar.intake ? QStringLiteral("N") : QStringLiteral("C"))
                             : QVariant(QString::number(bar.statusTag)));
    a << (bar.apartmentIndex < 1 ? QVariant() : QVariant(QStringLiteral("B%1").arg(bar.apartmentNumber)));
    a << (panel ? ArgText(panel->carModel) : QVariant());
    a << (bar.joinIndex < 1 ? QVariant() : QVariant(QStringLiteral("B%1").arg(bar.joinNumber)));
    a << (panel ? cycle(panel->outCycleIndex, panel->outCycle) : QVariant());
    a << (panel ? cycle(panel->inCycleIndex, panel->inCycle) : QVariant());
    a << ownOr(own.head, panel ? ArgText(panel->head) : QVariant());
    a << ownOr(own.agent1, panel ? ArgText(panel->agent1) : QVariant());
    a << ownOr(own.agent2, panel ? ArgText(panel->agent2) : QVariant());
    a << (panel ? ArgText(panel->manager) : QVariant());
    const int lastField = bar.intake ? 4 : 7;
    for (int n = 1; n <= 7; ++n) {
        const bool on = n == bar.dateField && n <= lastField;
        a << (on ? QVariant(yyyymmdd(bar.from)) : QVariant()) << (on ? QVariant(yyyymmdd(bar.to)) : QVariant());
    }
    a << (panel && panel->arrearsIndex >= 1 ? QVariant(QString::number(panel->arrears)) : QVariant());
    a << QVariant(); // missed payments: the arrears list's
    for (int kind = 1; kind <= 3; ++kind)
        a << (panel && panel->userKindIndex == kind ? ArgText(panel->user) : QVariant());
    return a;
}

QVariantList DayReportArguments(int searchField, const QString &text, int typeNumber, int staffNumber,
                                const QDate &from, const QDate &to, const ListScope &own)
{
    QVariantList a;
    for (int i = 0; i < 3; ++i)
        a << (searchField == i ? ArgText(text) : QVariant());
    a << (typeNumber > 0 ? QVariant(QStringLiteral("B%1").arg(typeNumber)) : QVariant());
    a << (staffNumber > 0 ? QVariant(QStringLiteral("A%1").arg(staffNumber)) : QVariant());
    a << yyyymmdd(from) << yyyymmdd(to) << QVariant() << QVariant();
    a << ArgText(own.head) << ArgText(own.agent1) << ArgText(own.agent2) << QVariant();
    return a;
}

QVariantList ChangeLogArguments(const QString &contractNo, int changeType, int staffNumber, bool withDates,
                                const QDate &from, const QDate &to, const ListScope &own)
{
    QVariantList a;
    a << ArgText(contractNo);
    a << (changeType > 0 ? QVariant(QString::number(changeType).rightJustified(2, QLatin1Char('0'))) : QVariant());
    a << (staffNumber > 0 ? QVariant(QString::number(staffNumber)) : QVariant());
    a << (withDates ? QVariant(yyyymmdd(from)) : QVariant()) << (withDates ? QVariant(yyyymmdd(to)) : QVariant());
    a << ArgText(own.head) << ArgText(own.agent1) << ArgText(own.agent2) << QVariant();
    return a;
}
