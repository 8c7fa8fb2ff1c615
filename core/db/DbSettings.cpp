/*
 * Holds the workstation's database settings in file-level state: the driver name, the connect and
 * lock timeouts, and DbSettings. BusinessDbTarget joins DbSettings and the driver into one
 * DbTarget.
 */
#include "DbSettings.h"

#include "Paths.h"

DbSettingsData DbSettings;

namespace {
int g_connectTimeoutSeconds = 10;
int g_lockTimeoutSeconds = 5;

QString &driverName()
{
    static QString d = QStringLiteral("QSQLITE");
    return d;
}
} // namespace

void SetDbConnectTimeout(int seconds)
{
    // A zero or negative value falls back to the default; for example, SetDbConnectTimeout(0)
    // leaves 10.
    g_connectTimeoutSeconds = seconds > 0 ? seconds : 10;
}

int DbConnectTimeout()
{
    return g_connectTimeoutSeconds;
}

void SetDbLockTimeout(int seconds)
{
    g_lockTimeoutSeconds = seconds > 0 ? seconds : 5;
}

int DbLockTimeout()
{
    return g_lockTimeoutSeconds;
}

QString DbCleanText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Keeps tab, CR, LF and every code unit from 0x20 up except DEL (0x7F).
        if (u == u'\t' || u == u'\r' || u == u'\n' || !(u < 0x20 || u == 0x7f))
            out += c;
    }
    // When nothing was dropped, the original string is returned instead of the copy.
    return out.size() == text.size() ? text : out;
}

QString DbDriver()
{
    return driverName();
}

void SetDbDriver(const QString &driver)
{
    // Any other name, the empty one included, selects SQLite; " qpsql " and "postgresql" both
    // become QPSQL.
    const QString d = driver.trimmed().toUpper();
    driverName() = (d == QLatin1String("QPSQL") || d == QLatin1String("POSTGRESQL"))
                       ? QStringLiteral("QPSQL")
                       : QStringLiteral("QSQLITE");
}

DbTarget BusinessDbTarget()
{
    return DbTarget{DbDriver(), DbSettings.DbHost, DbSettings.DbPort, DbSettings.DbName,
                    DbSettings.DbUser, DbSettings.DbPassword};
}

QString SqliteCatalogPath(const QString &catalog)
{
    return DataFolder() + QLatin1Char('/') + catalog + QStringLiteral(".db");
}
