#pragma once

#include <QString>

class frmMonthDays;

// Writes the office's month template (Reports/Month.xlsx, sheet "TARNWELL":
// title in A1, weekday headings, day areas of four columns and five rows from
// A3). False when it could not be written.
bool CreateMonthTemplate(const QString &path);

// Fills the month the window shows into a copy of Reports/Month.xlsx (made
// first when missing) saved as Temp/<yyyyMMddhhmmss>.xlsx, and opens it.
// Returns the file written, "" after a failure (reported).
QString PrintMonthSchedule(const frmMonthDays &window);
