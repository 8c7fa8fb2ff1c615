/*
 * Keeps one workstation folder for the whole process. SetProgramFolder stores it; otherwise the
 * first ProgramFolder call fills in the per-user default. Every other path is built under that
 * folder.
 */
#include "Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString &folder()
{
    static QString f;
    return f;
}
} // namespace

QString DefaultProgramFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/VELMORIX");
}

QString ProgramFolder()
{
    if (folder().isEmpty())
        folder() = DefaultProgramFolder();
    return folder();
}

void SetProgramFolder(const QString &f)
{
    // A relative folder is resolved against the current directory at this call.
    folder() = QDir::cleanPath(QDir(f).absolutePath());
}

QString ProgramPath(const QString &name)
{
    return ProgramFolder() + QLatin1Char('/') + name;
}

QString DataFolder()
{
    return ProgramPath(QStringLiteral("Data"));
}
