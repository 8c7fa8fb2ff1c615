#pragma once

#include <QString>

// Installation settings: Install.ini in the workstation folder. They hold what
// the program must not carry in code (the directory's login, the database
// driver). A missing file or key gives the default.
QString InstallSettingsPath();
QString InstallSetting(const QString &section, const QString &key, const QString &defaultValue = {});
// A setting whose entry, when present, holds even when empty (an empty entry
// switches a built-in value off); defaultValue only without the entry.
QString InstallSettingOrEmpty(const QString &section, const QString &key, const QString &defaultValue);

// Reads [Database] Driver into the workstation's driver choice and
// [Database] ConnectTimeout (seconds, default 10) into the connection wait and
// LockTimeout (seconds, default 5) into the wait for another connection's lock.
void LoadInstallSettings();
