/*
 * Turns a WashListQuery into the 29 positional arguments of the wash list procedures, indexed by
 * WashArg, and holds the small code, name and week helpers that the wash screens share. Fields
 * read from the search panel are used only while it is loaded. The channel ids prefer the
 * logged-in user's own ids, and the date range fills only the pair that the date combo picks.
 */
#include "WashArgs.h"

#include "ComboFill.h"
#include "ProcSupport.h"

namespace {
// The user's own channel wins over the panel's.
QVariant channel(const QString &own, bool panel, const QString &panelTag)
{
    // For example, a user whose own head id is "H00001" always searches that head, whatever the
    // panel shows. Without one, the panel's tag applies only when the panel is loaded; otherwise
    // the result is Null.
    if (!own.trimmed().isEmpty())
        return own.trimmed();
    return panel ? ArgText(panelTag) : QVariant();
}

QVariant yyyymmdd(const QDate &d)
{
    // An invalid date gives Null; 2024-03-04 gives "20240304".
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyyMMdd"))) : QVariant();
}
} // namespace

QVariantList WashListArguments(const WashListQuery &q)
{
    using namespace WashArg;
    PositionalArgs<Index> a;
    const QString text = q.searchText.trimmed();
    if (!text.isEmpty())
        a.setChosen(ContractNo, Memo, q.searchField, text);
    // Region, car type, manager and washer come from the panel, so they are skipped while it is
    // not loaded.
    const bool p = q.panelLoaded;
    if (p) {
        a[Sido] = ArgText(q.sido);
        a[Gugun] = ArgText(q.gugun);
        a[Dong] = ArgText(q.dong);
    }
    a[Weekday] = q.weekday;
    a[Status] = q.status;
    // Index 0 is the combo's heading, which filters nothing.
    if (q.apartmentIndex >= 1)
        a[Apartment] = BasicCodeOfItemData(q.apartmentData);
    if (p)
        a[CarType] = ArgText(q.carTypeId);
    a[Type] = q.washType;
    a[Head] = channel(q.currentHeadId, p, q.headId);
    a[Agent1] = channel(q.currentPreAgentId1, p, q.agentId1);
    a[Agent2] = channel(q.currentPreAgentId2, p, q.agentId2);
    if (p)
        a[Manager] = ArgText(q.managerId);
    // The washer's id keeps its leading zeros ("A" and nine digits).
    if (p && q.washerIndex >= 1)
        a[Washer] = ArgText(StaffIdOfItemData(q.washerData));
    // Only the pair that matches dateField is filled. For example, dateField 2 (DoneDate) sets
    // DoneFrom and DoneTo, and None (0) sets no pair at all.
    const auto dates = [&](int field, Index from, Index to) {
        if (q.dateField == field) {
            a[from] = yyyymmdd(q.from);
            a[to] = yyyymmdd(q.to);
        }
    };
    dates(WashDateField::RegDate, RegFrom, RegTo);
    dates(WashDateField::WashDate, WashFrom, WashTo);
    dates(WashDateField::DoneDate, DoneFrom, DoneTo);
    return a.list();
}

QVariant WashTabCode(const QVariant &tag)
{
    const QString t = tag.toString().trimmed();
    // Tag "8" and a blank tag both mean every tab, so they give Null.
    return t.isEmpty() || t == QLatin1String("8") ? QVariant() : QVariant(t);
}

QVariant WashComboCode(int index, int itemData)
{
    return index < 1 ? QVariant() : QVariant(QString::number(itemData));
}

QDate WeekSunday(const QDate &day)
{
    // Wednesday 2024-03-06 has dayOfWeek 3 and gives 2024-03-03. For a Sunday, 7 % 7 = 0, so the
    // day itself is returned.
    return day.addDays(-(day.dayOfWeek() % 7));
}

QDate WeekSaturday(const QDate &day)
{
    return WeekSunday(day).addDays(6);
}

QString WashStatusName(const QString &code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("1"))
        return QStringLiteral("세차완료");
    if (c == QLatin1String("0"))
        return QStringLiteral("세차미결");
    return {};
}

QString WashTypeName(const QString &code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("0"))
        return QStringLiteral("외부세차");
    if (c == QLatin1String("1"))
        return QStringLiteral("내부세차");
    return {};
}

QString WashWeekdayName(const QDate &date)
{
    static const char *const names[] = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
    // The same % 7 mapping as WeekSunday puts Sunday at index 0 of names.
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() % 7]) : QString();
}

int WashCodeIndex(const QString &code, int fallback)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("0"))
        return 0;
    if (c == QLatin1String("1"))
        return 1;
    return fallback;
}
