#pragma once

// sR_TOTAL_DT_Status, sR_TOTAL_CODE_Status, sGet_WContract_SUB_TOTAL,
// sGet_CustomerDaySum and sGet_CustomerDaySum2: read-only aggregations.
void RegisterStatisticsProcedures();

// Positions of the procedures' arguments, shared by the windows that fill
// them and the procedures that read them.

// sR_TOTAL_DT_Status and sR_TOTAL_CODE_Status: the period kind (by date) or
// grouping kind (by code), the first and last day, the channel (sales group,
// branch office, branch).
namespace SalesTotalArg {
enum Index : int { Kind, First, Last, Head, Agent1, Agent2, Count };
} // namespace SalesTotalArg

// sGet_WContract_SUB_TOTAL: the first and last day, the period kind, the
// grouping (1 to 6), the channel, the managing staff.
namespace WashTotalArg {
enum Index : int { From, To, Kind, Grouping, Head, Agent1, Agent2, Manager, Count };
} // namespace WashTotalArg

// sGet_CustomerDaySum (Period and Mode) and sGet_CustomerDaySum2: the month
// (yyyymm), the mode ('1' the month's days, else the year's months), the tab
// (1 to 5), one unused.
namespace SignUpArg {
enum Index : int { Period, Mode, Tab, Unused, Count };
} // namespace SignUpArg
