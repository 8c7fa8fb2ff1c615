#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// INI access with the Windows profile rules: sections and keys compare
// without regard to case, a missing file, section or key reads as "",
// values come back trimmed and cut to 1023 bytes of the Korean ANSI code page.
// Files are written in UTF-8; a line that is not UTF-8 is read as CP949 and
// kept byte for byte unless its key is written. A file over 1 MB reads as
// missing and is not written; its refusal waits in TakeIniRefusals. A file
// this creates is readable by its owner only.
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

// Writes several keys of one section with a single write of the file.
bool WriteIniValues(const QString &section, const QList<QPair<QString, QString>> &entries, const QString &file);

// The box texts of files refused for their size since the last call, each
// file once per run; the window edge shows them (ShowIniRefusals).
QStringList TakeIniRefusals();
