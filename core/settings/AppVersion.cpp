/*
 * Formats this program's version as four dot-separated fields with the third always 0. Compares a
 * stored version text against it numerically.
 */
#include "AppVersion.h"

#include <QStringList>

#include <array>

QString VersionText(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.0.%3").arg(major).arg(minor).arg(revision);
}

bool IsNewerVersion(const QString &latest, int major, int minor, int revision)
{
    // Over four fields is unreadable. Fewer are padded with zeros, so "1.0" compares as 1.0.0.0.
    const QStringList parts = latest.trimmed().split(QLatin1Char('.'));
    if (latest.trimmed().isEmpty() || parts.size() > 4)
        return false;
    std::array<qulonglong, 4> theirs{0, 0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        theirs[size_t(i)] = parts.at(i).trimmed().toULongLong(&ok);
        if (!ok)
            return false;
    }
    const std::array<qulonglong, 4> ours{qulonglong(major), qulonglong(minor), 0, qulonglong(revision)};
    return theirs > ours;
}
