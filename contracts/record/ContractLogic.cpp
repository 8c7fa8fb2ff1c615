/*
 * Turns stored contract codes into display names, checks wash weekdays against the chosen cycle,
 * parses and totals amount texts, and builds the contract change log. ContractChanges walks a
 * fixed table of tracked fields that trackedFields builds once. Each entry lists the stored fields
 * it compares and a function that renders its value for a reader. An entry's position plus one
 * becomes its two-digit change type, which ContractChangeTypeName turns back into a name. The
 * other helpers are independent conversions with no shared state.
 */
#include "ContractLogic.h"

#include "ComboFill.h"
#include "Db.h"
#include "Format.h"

#include <QDate>
#include <QStringList>

#include <functional>

QString ContractStatusName(const QString &code)
{
    static const QStringList names{QStringLiteral("상담"), QStringLiteral("계약"), QStringLiteral("종료"),
                                   QStringLiteral("취소"), QStringLiteral("중지")};
    bool ok = false;
    // Only a single character passes, so "01" or "+1" give "" even though toInt reads them as 1; "
    // 2 " trims to "2" and gives names[2].
    const int n = code.trimmed().toInt(&ok);
    return ok && code.trimmed().size() == 1 && n >= 0 && n < names.size() ? names[n] : QString();
}

QString WashDaysProblem(int cycle, const QString &cycleText, int checkedDays)
{
    // For example, cycle 3 with two days checked returns the first message, and cycle 9 with two
    // days checked returns the second.
    if (cycle >= 1 && cycle <= 7 && checkedDays != cycle)
        return QStringLiteral("세차횟수 (") + cycleText
               + QStringLiteral(") : 해당 주기의 횟수에 맞게 세차요일을 선택 하여 주십시오.");
    if (cycle >= 8 && cycle <= 13 && checkedDays != 1)
        return QStringLiteral("세차횟수 (") + cycleText
               + QStringLiteral(") : 해당 주기의 횟수에 맞게 세차요일을(1회만) 선택 하여 주십시오.");
    return {};
}

std::optional<qint64> AmountOfText(const QString &text)
{
    const QString t = text.trimmed();
    // Blank text means no amount rather than 0, so the caller can send Null instead of a zero.
    if (t.isEmpty())
        return std::nullopt;
    const QString digits = FormatAmountText(t, QString());
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    // Never 0 for a number too large: the save fails instead.
    if (!ok)
        throw DbException(DbErr::OutOfRange, QStringLiteral("저장할 수 있는 숫자의 범위를 벗어났습니다."), t);
    return n;
}

QString TotalAmountText(const QString &base, const QString &discount)
{
    // A blank box counts as 0 here, unlike AmountOfText's nullopt: "30,000" with "" gives 30000,
    // shown with thousands separators.
    return FormatThousands(AmountOfText(base).value_or(0) + AmountOfText(discount).value_or(0));
}

namespace {
// Field dayPrefix + "0" is Sunday (일) through dayPrefix + "6" Saturday (토), and only a stored "1"
// counts as checked. With IN_1 and IN_4 set this gives "<cycle name> (월,목)". With no cycle name it
// gives "(월,목)" alone, and with no day checked only the cycle name.
QString washText(const ContractLogRow &r, const QString &cycleField, const QString &dayPrefix)
{
    static const QStringList days{QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"),
                                  QStringLiteral("수"), QStringLiteral("목"), QStringLiteral("금"),
                                  QStringLiteral("토")};
    QStringList on;
    for (int d = 0; d < 7; ++d)
        if (r.value(dayPrefix + QString::number(d)) == QLatin1String("1"))
            on << days[d];
    const QString cycle = WashCycleName(r.value(cycleField));
    if (on.isEmpty())
        return cycle;
    return (cycle.isEmpty() ? QString() : cycle + QLatin1Char(' ')) + QLatin1Char('(') + on.join(QLatin1Char(','))
           + QLatin1Char(')');
}

QString amountText(const QString &stored)
{
    bool ok = false;
    const qint64 n = stored.toLongLong(&ok);
    // Anything toLongLong cannot read, including "", is shown as stored.
    return ok ? FormatThousands(n) : stored;
}

// A code shown by its name, the code itself when it has none.
QString named(const ContractLogRow &r, const QString &code, const QString &name)
{
    const QString n = r.value(name);
    return n.isEmpty() ? r.value(code) : n;
}

// One change type: a difference in any field of compared counts as a change, while shown renders
// the row for the log and may draw on fields that are not compared, such as a name beside its
// code.
struct Tracked {
    QStringList compared; // fields whose stored values decide a change
    std::function<QString(const ContractLogRow &)> shown;
};

// The position of each entry is its change type, so this order must match the names in
// ContractChangeTypeName; reordering one without the other mislabels the log.
const std::vector<Tracked> &trackedFields()
{
    const auto plain = [](const char *f) {
        const QString field = QString::fromLatin1(f);
        return Tracked{{field}, [field](const ContractLogRow &r) { return r.value(field); }};
    };
    const auto code = [](const char *c, const char *n) {
        const QString codeField = QString::fromLatin1(c);
        const QString nameField = QString::fromLatin1(n);
        return Tracked{{codeField},
                       [codeField, nameField](const ContractLogRow &r) { return named(r, codeField, nameField); }};
    };
    const auto amount = [](const char *f) {
        const QString field = QString::fromLatin1(f);
        return Tracked{{field}, [field](const ContractLogRow &r) { return amountText(r.value(field)); }};
    };
    const auto wash = [](const char *cycle, const char *prefix) {
        const QString c = QString::fromLatin1(cycle);
        const QString p = QString::fromLatin1(prefix);
        QStringList compared{c};
        // The cycle and all seven day flags are compared, so checking another weekday under the
        // same cycle still counts as a change.
        for (int d = 0; d < 7; ++d)
            compared << p + QString::number(d);
        return Tracked{compared, [c, p](const ContractLogRow &r) { return washText(r, c, p); }};
    };
    // Built on the first call only. Each entry's function holds its own copies of the field names,
    // so nothing refers to the helper lambdas after this returns.
    static const std::vector<Tracked> fields = [&] {
        std::vector<Tracked> t{
            Tracked{{QStringLiteral("CON_STATUS")},
                    [](const ContractLogRow &r) { return ContractStatusName(r.value(QStringLiteral("CON_STATUS"))); }},
            plain("CON_DATE"),
            plain("CON_S_DATE"),
            plain("CON_E_DATE"),
            code("TARGET_NM", "TARGET_NM_NM"),
            plain("TARGET_NO1"),
            plain("TARGET_NO2"),
            Tracked{{QStringLiteral("CAR_TYPE_ID")},
                    [](const ContractLogRow &r) {
                        // When both names are blank, trimming the lone space leaves "" and the
                        // stored id is shown instead.
                        const QString n = (r.value(QStringLiteral("CAR_MST_TYPE_NM")) + QLatin1Char(' ')
                                           + r.value(QStringLiteral("CAR_TYPE_NM")))
                                              .trimmed();
                        return n.isEmpty() ? r.value(QStringLiteral("CAR_TYPE_ID")) : n;
                    }},
            plain("CAR_NO"),
            amount("BASE_AMT"),
            amount("DOWN_AMT"),
            amount("TOTAL_AMT"),
            wash("WASH_OUT_TYPE", "OUT_"),
            wash("WASH_IN_TYPE", "IN_"),
            code("cHeadID", "cHeadNm"),
            code("cAgentID1", "cAgentNm1"),
            code("cAgentID2", "cAgentNm2"),
            code("cAdminID", "cAdminNm")};
        return t;
    }();
    return fields;
}
} // namespace

std::vector<ContractChange> ContractChanges(const ContractLogRow &before, const ContractLogRow &after)
{
    std::vector<ContractChange> out;
    const std::vector<Tracked> &fields = trackedFields();
    // The type is the index plus one, padded to two digits: the BASE_AMT entry at index 9 becomes
    // "10" (기본요금). Both sides are rendered by the same function, so before and after read alike.
    for (size_t i = 0; i < fields.size(); ++i) {
        const Tracked &t = fields[i];
        bool changed = false;
        for (const QString &f : t.compared)
            changed = changed || before.value(f) != after.value(f);
        if (changed)
            out.push_back({QStringLiteral("%1").arg(int(i) + 1, 2, 10, QLatin1Char('0')), t.shown(before),
                           t.shown(after)});
    }
    return out;
}

namespace {
QString nameOfCode(const QString &code, int width, const QStringList &names)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    // Codes are 1-based and must be exactly width characters after trimming: with width 2, "05"
    // gives names[4], while "5" and "005" give "".
    if (!ok || n < 1 || n > names.size() || code.trimmed().size() != width)
        return {};
    return names[n - 1];
}
} // namespace

QString ContractChangeTypeName(const QString &code)
{
    static const QStringList names{
        QStringLiteral("계약상태"), QStringLiteral("계약일시"), QStringLiteral("계약시작일"), QStringLiteral("계약종료일"),
        QStringLiteral("아파트명"), QStringLiteral("아파트동"), QStringLiteral("아파트호수"), QStringLiteral("차종타입"),
        QStringLiteral("차량번호"), QStringLiteral("기본요금"), QStringLiteral("할인요금"), QStringLiteral("전체요금"),
        QStringLiteral("외부세차"), QStringLiteral("내부세차"), QStringLiteral("영업그룹"), QStringLiteral("영업지사"),
        QStringLiteral("영업지점"), QStringLiteral("관리담당")};
    return nameOfCode(code, 2, names);
}

QString PayTypeName(const QString &code)
{
    static const QStringList names{QStringLiteral("외부세차비"), QStringLiteral("내부세차비"),
                                   QStringLiteral("소모품비"), QStringLiteral("기타비용")};
    return nameOfCode(code, 2, names);
}

QString PaidTypeName(const QString &code)
{
    static const QStringList names{QStringLiteral("자동이체"), QStringLiteral("신용카드"), QStringLiteral("현금결제"),
                                   QStringLiteral("일시납부"), QStringLiteral("계좌이체"), QStringLiteral("지로수금")};
    return nameOfCode(code, 1, names);
}

QString OneMonthLater(const QString &isoDate)
{
    // Only the exact yyyy-MM-dd layout parses. addMonths clamps to the end of a shorter month, so
    // a 31st followed by a 30-day month becomes the 30th.
    const QDate d = QDate::fromString(isoDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.addMonths(1).toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString LocalFileName(const QString &storedName)
{
    QString name = storedName;
    // Backslashes are made separators too, so a Windows-style path also loses its folders:
    // "a\b/c.txt" keeps "c.txt". A name without a separator is kept whole, because lastIndexOf
    // gives -1.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    QString out;
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control)
            out += c;
    out = out.trimmed();
    if (out == QLatin1String(".") || out == QLatin1String(".."))
        return {};
    return out;
}
