#pragma once

#include <QString>

// The workstation folder: where ZerAvav.ini, PrintS.ini, Install.ini, Temp,
// Reports, SMSData and the embedded catalogs (Data/) live. Defaults to a
// per-user data folder; the command line may name another.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);
QString DefaultProgramFolder();

// Full path of a file in the workstation folder ("ZerAvav.ini", "Temp", ...).
QString ProgramPath(const QString &name);

// Folder of the embedded SQLite catalogs.
QString DataFolder();
