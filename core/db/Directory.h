#pragma once

#include "Db.h"

#include <QString>

// Values the start-up lookup fills once per run.
extern QString OwnerRegNo;       // OWNREGNO, trimmed, without "-"
extern QString LatestAppVersion; // latest released version of this program

// The directory's connection: an installation setting ([Directory] of
// Install.ini) whose defaults are the maker's built-in values.
DbTarget DirectoryDbTarget();

// Opens DbConnection on the directory. Failures are reported.
bool OpenDirectoryDb();

// Looks the workstation's registration number up in the directory and fills
// OwnerRegNo, DbSettings and LatestAppVersion. Uses the open connection.
bool LoadCustomerDbSettings();

// The registration number as the directory compares it.
QString NormalizeRegNo(const QString &text);
