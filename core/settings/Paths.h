#pragma once

#include <QFileDevice>
#include <QString>

// The workstation folder: where ZerAvav.ini, PrintS.ini, Install.ini, Temp,
// Reports, SMSData and the embedded catalogs (Data/) live. Defaults to a
// per-user data folder; the command line may name another.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);
QString DefaultProgramFolder();

// Full path of a file in the workstation folder ("ZerAvav.ini", "Temp", ...).
QString ProgramPath(const QString &name);

// Files holding personal data (names, telephone numbers, logins): their
// owner's alone, whatever the umask.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Folder of the embedded SQLite catalogs.
QString DataFolder();
