#pragma once

// sR_TOTAL_DT_Status, sR_TOTAL_CODE_Status, sGet_WContract_SUB_TOTAL,
// sGet_CustomerDaySum and sGet_CustomerDaySum2: read-only aggregations.
void RegisterStatisticsProcedures();
