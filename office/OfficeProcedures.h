#pragma once

#include "PositionalArgs.h"

// Positions of the procedures' arguments, shared by the windows that fill
// them and the procedures that read them.
// sR_DaysMonth: the day ("YYYY-MM-DD", or the month "YYYY-MM"), the kind ("0"
// the month, else the day), the user.
namespace ScheduleListArg {
enum Index : int { Date, Kind, Admin, Count };
} // namespace ScheduleListArg
// sD_DaysMonth: the entry and the scope of a repeated entry's delete.
namespace ScheduleDeleteArg {
enum Index : int { Entry, Scope, Count };
} // namespace ScheduleDeleteArg
// sS_Holiday: the day ("YYYY-MM-DD") and its name.
namespace HolidayArg {
enum Index : int { Day, Name, Count };
} // namespace HolidayArg
// sR_BoardCategory: the board (Null every board) and the search text.
namespace BoardCategoryListArg {
enum Index : int { Board, Text, Count };
} // namespace BoardCategoryListArg
// sR_BoardCategorySame: the board, the name, the category left out (Null for a new one).
namespace BoardCategorySameArg {
enum Index : int { Board, Name, Excluded, Count };
} // namespace BoardCategorySameArg

// The schedule, holiday and board-category procedures.
void RegisterOfficeProcedures();
