#pragma once

#include <QString>

#include <optional>

// INI access with the Windows profile rules: sections and keys compare
// without regard to case, a missing file, section or key reads as "",
// values come back trimmed and cut to 1023 bytes of the Korean ANSI code page.
// Files are UTF-8.
QString ReadIniValue(const QString &section, const QString &key, const QString &file);
// As ReadIniValue, but nothing at all when the file, section or key is
// missing, so that an entry set empty differs from no entry.
std::optional<QString> ReadIniEntry(const QString &section, const QString &key, const QString &file);

// Writes key=value into section, creating the section or key when needed and
// replacing an existing value; other lines are kept as they are. Creates the
// file when missing (callers that must not create it test for it first).
// Returns false when the file could not be written.
bool WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &file);
