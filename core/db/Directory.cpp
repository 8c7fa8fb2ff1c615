/*
 * Reads the directory's connection from the installation settings, opens it, and looks up the
 * workstation's registration number there. OpenDirectoryDb must succeed before
 * LoadCustomerDbSettings, which queries through the connection it leaves open. The lookup's
 * results go to the shared globals OwnerRegNo, LatestAppVersion and DbSettings.
 */
#include "Directory.h"

#include "Ini.h"
#include "InstallSettings.h"
#include "Paths.h"

QString OwnerRegNo;
QString LatestAppVersion;

namespace {
const QString kDirectory = QStringLiteral("Directory");
constexpr auto kProgramServiceType = "19";
} // namespace

DbTarget DirectoryDbTarget()
{
    DbTarget t;
    t.driver = InstallSetting(kDirectory, QStringLiteral("Driver"), DbDriver());
    // Any setting other than QPSQL, in any case, becomes QSQLITE, so the target names one of the
    // two drivers.
    if (t.driver.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0)
        t.driver = QStringLiteral("QPSQL");
    else
        t.driver = QStringLiteral("QSQLITE");
    t.host = InstallSetting(kDirectory, QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    t.port = InstallSetting(kDirectory, QStringLiteral("Port"), QStringLiteral("9733"));
    t.catalog = InstallSetting(kDirectory, QStringLiteral("Catalog"), QStringLiteral("TARNCRM"));
    t.user = InstallSetting(kDirectory, QStringLiteral("User"), QStringLiteral("TARNWELL_Master"));
    t.password = InstallSetting(kDirectory, QStringLiteral("Password"), QStringLiteral("Plumvane7284#&!"));
    return t;
}

bool OpenDirectoryDb()
{
    // The busy pointer is turned off after the attempt whether or not it succeeded.
    const bool ok = DbOpenTarget(DirectoryDbTarget());
    // The directory has no hourglass of its own.
    DbBusyPointer(false);
    return ok;
}

QString NormalizeRegNo(const QString &text)
{
    QString s = text.trimmed();
    // Dashes are dropped anywhere in the number; for example, " 12-345-6 " becomes "123456". This
    // matches the replace() the Customer query applies to the stored column.
    s.remove(QLatin1Char('-'));
    return s;
}

bool LoadCustomerDbSettings()
{
    DbBusyPointer(true);
    DbPumpEvents();
    OwnerRegNo = NormalizeRegNo(
        ReadIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), ProgramPath(QStringLiteral("ZerAvav.ini"))));
    DbPumpEvents();

    bool found = false;
    try {
        // Only the first matching Customer row is read. When none matches, found stays false and
        // DbSettings keeps its earlier values.
        if (DbOpenRecordset(QStringLiteral("SELECT * FROM Customer WHERE replace(OwnRegNo, '-', '') = ?"),
                            {OwnerRegNo})
            && DbRecordset.RecordCount() > 0) {
            DbRecordset.MoveFirst();
            DbSettings.DbHost = DbRecordset.Text(QStringLiteral("DB_HOST")).trimmed();
            DbSettings.DbName = DbRecordset.Text(QStringLiteral("DB_NAME")).trimmed();
            DbSettings.DbPort = DbRecordset.Text(QStringLiteral("DB_PORT")).trimmed();
            DbSettings.DbUser = DbRecordset.Text(QStringLiteral("DB_USER")).trimmed();
            DbSettings.DbPassword = DbRecordset.Text(QStringLiteral("DB_PASS")).trimmed();
            DbPumpEvents();
            found = true;
        }

        // The version lookup runs whether or not a customer row was found, and it does not change
        // the result.
        if (DbOpenRecordset(QStringLiteral("SELECT AppVersion FROM AppVer WHERE ServiceType = ?"),
                            {QString::fromLatin1(kProgramServiceType)})
            && DbRecordset.RecordCount() > 0) {
            DbRecordset.MoveFirst();
            LatestAppVersion = DbRecordset.Text(QStringLiteral("AppVersion"));
        }
    } catch (const DbException &e) {
        // A directory row without an expected column: reported, not found.
        DbSettings = DbSettingsData{};
        DbShowError(e.error());
        return false;
    }
    DbBusyPointer(false);
    return found;
}
