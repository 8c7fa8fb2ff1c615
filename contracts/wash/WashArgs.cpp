#include "WashArgs.h"

#include "ComboFill.h"
#include "ProcSupport.h"

namespace {
// The user's own channel wins over the panel's.
QVariant channel(const QString &own, bool panel, const QString &panelTag)
{
    if (!own.trimmed().isEmpty())
        return own.trimmed();
    return panel ? ArgText(panelTag) : QVariant();
}

QVariant yyyymmdd(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyyMMdd"))) : QVariant();
}
} // namespace

QVariantList WashListArguments(const WashListQuery &q)
{
    QVariantList a;
    a.reserve(WashArg::Count);
    const QString text = q.searchText.trimmed();
    for (int i = 0; i < 9; ++i)
        a << (i == q.searchField && !text.isEmpty() ? QVariant(text) : QVariant());
    const bool p = q.panelLoaded;
    a << (p ? ArgText(q.sido) : QVariant()) << (p ? ArgText(q.gugun) : QVariant())
      << (p ? ArgText(q.dong) : QVariant());
    a << q.weekday << q.status;
    a << (q.apartmentIndex < 1 ? QVariant() : QVariant(BasicCodeOfItemData(q.apartmentData)));
    a << (p ? ArgText(q.carTypeId) : QVariant());
    a << QVariant(); // not used
    a << q.washType;
    a << channel(q.currentHeadId, p, q.headId) << channel(q.currentPreAgentId1, p, q.agentId1)
      << channel(q.currentPreAgentId2, p, q.agentId2);
    a << (p ? ArgText(q.managerId) : QVariant());
    // The washer's id keeps its leading zeros ("A" and nine digits).
    a << (p && q.washerIndex >= 1 ? ArgText(StaffIdOfItemData(q.washerData)) : QVariant());
    for (int field : {WashDateField::RegDate, WashDateField::WashDate, WashDateField::DoneDate}) {
        const bool on = q.dateField == field;
        a << (on ? yyyymmdd(q.from) : QVariant()) << (on ? yyyymmdd(q.to) : QVariant());
    }
    return a;
}

QVariant WashTabCode(const QVariant &tag)
{
    const QString t = tag.toString().trimmed();
    return t.isEmpty() || t == QLatin1String("8") ? QVariant() : QVariant(t);
}

QVariant WashComboCode(int index, int itemData)
{
    return index < 1 ? QVariant() : QVariant(QString::number(itemData));
}

QDate WeekSunday(const QDate &day)
{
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
