/*
 * Builds the named parameter list for a schedule entry and either loads it into a shared command
 * or wraps it as procedure arguments, so the dialog and the seeding send the same parameters. A
 * non-blank monthId switches both the procedure name and the parameter list to the update form.
 */
#include "ScheduleArgs.h"
#include "ProcSupport.h"

namespace {
QVector<DbParam> parameters(const ScheduleEntry &e)
{
    const auto p = [](const char *name, DbType type, int size, const QVariant &value) {
        return DbParam{QString::fromLatin1(name), type, ParamDir::Input, size, value};
    };
    QVector<DbParam> params;
    // A monthId that is only blanks counts as a new entry; FillScheduleCommand makes the same
    // trimmed test, so the procedure name and the parameter list always agree.
    const bool update = !e.monthId.trimmed().isEmpty();
    if (update)
        params << p("@MonthID", DbType::Char, 13, ArgText(e.monthId));
    // The series link is a whole key, as wide as the key itself.
    params << p("@MonthDt", DbType::Char, 10, ArgText(e.day)) << p("@MonthTime", DbType::Char, 5, e.time)
           << p("@MLoop", DbType::Char, 1, e.repeated ? QStringLiteral("1") : QStringLiteral("0"))
           << p("@EMonthDt", DbType::Char, 10, ArgText(e.endDay))
           << p("@MstMonthID", DbType::Char, 13, ArgText(e.seriesId))
           << p("@SubJect", DbType::VarChar, 50, ArgText(e.subject))
           << p("@MContent", DbType::VarChar, 255, ArgText(e.content))
           << p("@MResult", DbType::VarChar, 255, ArgText(e.result))
           << p("@MonthType", DbType::Char, 1, e.personal ? QStringLiteral("1") : QStringLiteral("0"))
           << p("@KnewType", DbType::Char, 1, e.acknowledged ? QStringLiteral("1") : QStringLiteral("0"))
           << p("@AdminID", DbType::Char, 10, e.adminId);
    if (update)
        params << p("@Loop", DbType::Char, 1, e.scope);
    return params;
}
} // namespace

void FillScheduleCommand(DbCommandData &command, const ScheduleEntry &e)
{
    // The command is shared, so clearing it keeps parameters from an earlier call from being sent
    // along with these.
    command.Clear();
    command.CommandText = e.monthId.trimmed().isEmpty() ? QStringLiteral("sI_DaysMonth") : QStringLiteral("sU_DaysMonth");
    for (const DbParam &p : parameters(e))
        command.Append(p.name, p.type, p.dir, p.size, p.value);
}

ProcArgs ScheduleArgs(const ScheduleEntry &e)
{
    // Carries the same list as FillScheduleCommand, for callers such as the demo seed that call
    // the procedure directly.
    return ProcArgs(parameters(e));
}
