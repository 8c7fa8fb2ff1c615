/*
 * Builds the demo workstation's files on first use: registered extra catalogs, the business
 * catalog filled by the registered seeds, the directory catalog, and the ini that carries the demo
 * registration number. Subsystems register seeds and catalogs first; PrepareDemoWorkstation then
 * creates only the files that are missing. Each catalog is built under a name ending in .new and
 * renamed into place only after it was filled without a DbException. A failed run therefore leaves
 * no half-filled catalog at the final path.
 */
#include "Demo.h"

#include "AppVersion.h"
#include "Db.h"
#include "DbSchema.h"
#include "Ini.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

extern const char *const kDirectorySchema;

namespace {
// A function-local static, so registrations made while other files are statically initialised find
// the map already built. The multimap keeps seeds that share an order value and runs them by
// ascending order.
std::multimap<int, std::function<void(DbSession &)>> &seeds()
{
    static std::multimap<int, std::function<void(DbSession &)>> s;
    return s;
}
} // namespace

void RegisterDemoSeed(int order, std::function<void(DbSession &)> seed)
{
    seeds().emplace(order, std::move(seed));
}

void SeedDemoBusiness(DbSession &s)
{
    for (const auto &[order, seed] : seeds())
        seed(s);
}

namespace {
// Keyed by catalog name: registering the same name again replaces the earlier fill.
std::map<QString, std::function<void(DbSession &)>> &demoCatalogs()
{
    static std::map<QString, std::function<void(DbSession &)>> c;
    return c;
}

// Creates each registered catalog whose file is missing, as a whole or not at all.
QString prepareDemoCatalogs()
{
    for (const auto &[catalog, fill] : demoCatalogs()) {
        const QString path = SqliteCatalogPath(catalog);
        if (QFileInfo(path).isFile())
            continue;
        if (!QDir().mkpath(DataFolder()))
            return QStringLiteral("Cannot create %1").arg(DataFolder());
        const QString tmpCatalog = catalog + QStringLiteral(".new");
        const QString tmp = SqliteCatalogPath(tmpCatalog);
        // Clears a .new file left by an earlier run that failed before its rename.
        QFile::remove(tmp);
        try {
            WithSqliteCatalog(tmpCatalog, fill);
        } catch (const DbException &e) {
            QFile::remove(tmp);
            return e.error().description;
        }
        if (!QFile::rename(tmp, path))
            return QStringLiteral("Cannot create %1").arg(path);
    }
    return {};
}
} // namespace

void RegisterDemoCatalog(const QString &catalog, std::function<void(DbSession &)> fill)
{
    demoCatalogs()[catalog] = std::move(fill);
}

QString PrepareDemoWorkstation()
{
    const QString iniPath = ProgramPath(QStringLiteral("ZerAvav.ini"));
    const QString dirPath = SqliteCatalogPath(QStringLiteral("TARNCRM"));
    const QString bizPath = SqliteCatalogPath(kDemoCatalog);
    // Extra catalogs are checked on every call, even when the three main files already exist.
    if (const QString error = prepareDemoCatalogs(); !error.isEmpty())
        return error;
    // Nothing more to do when the ini and both catalogs are present. Otherwise only the missing
    // ones are built below.
    if (QFileInfo(iniPath).isFile() && QFileInfo(dirPath).isFile() && QFileInfo(bizPath).isFile())
        return {};
    if (!QDir().mkpath(DataFolder()))
        return QStringLiteral("Cannot create %1").arg(DataFolder());
    try {
        const QString bizTmpCatalog = kDemoCatalog + QStringLiteral(".new");
        const QString bizTmp = SqliteCatalogPath(bizTmpCatalog);
        // A stale business .new from an earlier failure is removed before the new build.
        QFile::remove(bizTmp);
        if (!QFileInfo(bizPath).isFile()) {
            WithSqliteCatalog(bizTmpCatalog, [](DbSession &s) {
                InstallSchema(s);
                SeedDemoBusiness(s);
                // Statistics of the rows just loaded, for the planner.
                s.exec(QStringLiteral("ANALYZE"));
            });
            if (!QFile::rename(bizTmp, bizPath))
                return QStringLiteral("Cannot create %1").arg(bizPath);
        }
        if (!QFileInfo(dirPath).isFile()) {
            const QString dirTmpCatalog = QStringLiteral("TARNCRM.new");
            const QString dirTmp = SqliteCatalogPath(dirTmpCatalog);
            QFile::remove(dirTmp);
            WithSqliteCatalog(dirTmpCatalog, [](DbSession &s) {
                ApplySchemaText(s, QString::fromUtf8(kDirectorySchema));
                // The directory's customer row names the registration number without dashes and
                // points at the demo catalog on localhost. Port, user and password are empty.
                s.exec(QStringLiteral("INSERT INTO Customer (OwnRegNo, CustName, DB_HOST, DB_NAME, DB_PORT, "
                                      "DB_USER, DB_PASS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {QString(kDemoRegNo).remove(QLatin1Char('-')), QStringLiteral("데모 세차"),
                        QStringLiteral("localhost"), kDemoCatalog, QString(), QString(), QString()});
                // Stores the current version text as the AppVer entry for service type '19'.
                s.exec(QStringLiteral("INSERT INTO AppVer (ServiceType, AppVersion) VALUES ('19', ?)"),
                       {VersionText()});
            });
            if (!QFile::rename(dirTmp, dirPath))
                return QStringLiteral("Cannot create %1").arg(dirPath);
        }
    } catch (const DbException &e) {
        return e.error().description;
    }
    // The ini is written last, only when missing, so an existing one keeps its values.
    if (!QFileInfo(iniPath).isFile()
        && !WriteIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), kDemoRegNo, iniPath))
        return QStringLiteral("Cannot write %1").arg(iniPath);
    return {};
}
