#include "Demo.h"

#include "AppVersion.h"
#include "Db.h"
#include "DbSchema.h"
#include "Ini.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <map>

extern const char *const kDirectorySchema;

namespace {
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

namespace {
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
        const QString tmp = path + QStringLiteral(".new");
        QFile::remove(tmp);
        try {
            WithSqliteCatalog(tmp, fill);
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

void WithSqliteCatalog(const QString &path, const std::function<void(DbSession &)> &fn)
{
    const QString name = QStringLiteral("Setup-") + path;
    // Catalogs hold password hashes and customers: readable by their owner only.
    // SQLite gives its journal files the catalog's permissions.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || !file.setPermissions(kOwnerOnly))
            throw DbException(DbErr::CatalogFile, CatalogFileText(path, QStringLiteral("파일을 만들 수 없습니다.")), path);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            throw DbException(MapSqlError(db.lastError(), path, true));
        try {
            DbSession session(db);
            session.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            fn(session);
        } catch (...) {
            DbForgetStatements(name);
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        DbForgetStatements(name);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString PrepareDemoWorkstation()
{
    const QString iniPath = ProgramPath(QStringLiteral("ZerAvav.ini"));
    const QString dirPath = SqliteCatalogPath(QStringLiteral("TARNCRM"));
    const QString bizPath = SqliteCatalogPath(kDemoCatalog);
    if (const QString error = prepareDemoCatalogs(); !error.isEmpty())
        return error;
    if (QFileInfo(iniPath).isFile() && QFileInfo(dirPath).isFile() && QFileInfo(bizPath).isFile())
        return {};
    if (!QDir().mkpath(DataFolder()))
        return QStringLiteral("Cannot create %1").arg(DataFolder());
    try {
        const QString bizTmp = bizPath + QStringLiteral(".new");
        QFile::remove(bizTmp);
        if (!QFileInfo(bizPath).isFile()) {
            WithSqliteCatalog(bizTmp, [](DbSession &s) {
                InstallSchema(s);
                for (const auto &[order, seed] : seeds())
                    seed(s);
            });
            if (!QFile::rename(bizTmp, bizPath))
                return QStringLiteral("Cannot create %1").arg(bizPath);
        }
        if (!QFileInfo(dirPath).isFile()) {
            const QString dirTmp = dirPath + QStringLiteral(".new");
            QFile::remove(dirTmp);
            WithSqliteCatalog(dirTmp, [](DbSession &s) {
                ApplySchemaText(s, QString::fromUtf8(kDirectorySchema));
                s.exec(QStringLiteral("INSERT INTO Customer (OwnRegNo, CustName, DB_HOST, DB_NAME, DB_PORT, "
                                      "DB_USER, DB_PASS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {QString(kDemoRegNo).remove(QLatin1Char('-')), QStringLiteral("데모 세차"),
                        QStringLiteral("localhost"), kDemoCatalog, QString(), QString(), QString()});
                s.exec(QStringLiteral("INSERT INTO AppVer (ServiceType, AppVersion) VALUES ('19', ?)"),
                       {VersionText()});
            });
            if (!QFile::rename(dirTmp, dirPath))
                return QStringLiteral("Cannot create %1").arg(dirPath);
        }
    } catch (const DbException &e) {
        return e.error().description;
    }
    if (!QFileInfo(iniPath).isFile()
        && !WriteIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), kDemoRegNo, iniPath))
        return QStringLiteral("Cannot write %1").arg(iniPath);
    return {};
}
