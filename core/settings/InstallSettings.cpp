/*
 * Reads Install.ini next to the program and passes its database driver and wait times on to the Db
 * layer.
 */
#include "InstallSettings.h"

#include "Db.h"
#include "Ini.h"
#include "Paths.h"

#include <QFileInfo>

QString InstallSettingsPath()
{
    return ProgramPath(QStringLiteral("Install.ini"));
}

QString InstallSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const QString path = InstallSettingsPath();
    // A missing file, a missing entry and an empty value all give the default. An empty entry can
    // switch a built-in value off only through InstallSettingOrEmpty.
    if (!QFileInfo(path).isFile())
        return defaultValue;
    const QString v = ReadIniValue(section, key, path);
    return v.isEmpty() ? defaultValue : v;
}

QString InstallSettingOrEmpty(const QString &section, const QString &key, const QString &defaultValue)
{
    return ReadIniEntry(section, key, InstallSettingsPath()).value_or(defaultValue);
}

void LoadInstallSettings()
{
    SetDbDriver(InstallSetting(QStringLiteral("Database"), QStringLiteral("Driver"), QStringLiteral("QSQLITE")));
    // toInt turns non-numeric text into 0, which is passed on unchanged, as with the lock wait
    // below.
    SetDbConnectTimeout(InstallSetting(QStringLiteral("Database"), QStringLiteral("ConnectTimeout"), QStringLiteral("10")).toInt());
    SetDbLockTimeout(InstallSetting(QStringLiteral("Database"), QStringLiteral("LockTimeout"), QStringLiteral("5")).toInt());
}
