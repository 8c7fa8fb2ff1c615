#pragma once

#include <QString>

class frmMonthDays;

// Writes the month the window shows into Temp/<yyyyMMddhhmmss>.xlsx (sheet
// "TARNWELL": title in A1, day areas of four columns and five rows from A3)
// and opens it. Returns the file written, "" after a failure (reported).
QString PrintMonthSchedule(const frmMonthDays &window);
