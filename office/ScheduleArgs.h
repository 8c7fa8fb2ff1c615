#pragma once

#include "Db.h"

#include <QDate>
#include <QString>

// One schedule entry as the entry dialog sends it to sI_DaysMonth / sU_DaysMonth.
struct ScheduleEntry {
    QString monthId;    // "" for a new entry
    QString day;        // "YYYY-MM-DD"; "" is sent as Null
    QString time;       // "HH:MM"
    bool repeated = false;
    QString endDay;     // "" is sent as Null
    QString seriesId;   // as read back; "" is sent as Null
    QString subject, content, result;
    bool personal = false;
    bool acknowledged = false;
    QString adminId;    // "" for the master login
    QString scope;      // "", "0", "1" or "2"; updates only
};

// Fills the shared command for the insert (monthId empty) or the update.
void FillScheduleCommand(DbCommandData &command, const ScheduleEntry &e);
// The same as a procedure's named arguments (seeding, tests).
ProcArgs ScheduleArgs(const ScheduleEntry &e);

// A new repeated entry makes one copy a month up to its end day; a series
// longer than this many years is refused (by the dialog and the procedure).
constexpr int kMaxRepeatYears = 10;
inline const QString kRepeatTooLongText =
    QStringLiteral("반복일정 : 반복 종료일은 일시로부터 10년 이내로 입력하여 주십시오.");
inline bool RepeatTooLong(const QDate &start, const QDate &end)
{
    return start.isValid() && end.isValid() && end > start.addYears(kMaxRepeatYears);
}
