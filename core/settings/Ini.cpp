#include "Ini.h"

#include "Cp949.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <utility>

namespace {

// Windows profile functions read into a 1024-byte buffer, terminator included.
constexpr int kMaxValueBytes = 1023;

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// A settings file is a few lines; anything larger is not one of ours and
// must not be read whole at start-up.
constexpr qint64 kMaxIniBytes = 1024 * 1024;

// A line as text: UTF-8, or CP949 as the peers on Windows write it.
QString LineText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? DecodeAnsiBytes(bytes) : text;
}

// Refusals not yet taken by the window edge.
QStringList &pendingRefusals()
{
    static QStringList pending;
    return pending;
}

// True when the file may be read; an oversized one is refused once per run.
bool AcceptableSize(const QFileInfo &info)
{
    if (info.size() <= kMaxIniBytes)
        return true;
    static QSet<QString> refused;
    const QString path = info.absoluteFilePath();
    if (!refused.contains(path)) {
        refused.insert(path);
        pendingRefusals().append(
            QStringLiteral("설정 파일이 너무 커서(1MB 초과) 읽지 않았습니다. 파일을 확인하여 주십시오.")
            + QStringLiteral("\r\n\r\n파일 : ") + QDir::toNativeSeparators(path));
    }
    return false;
}

// Lines are kept as raw bytes so that a write leaves untouched lines (even
// ones that are not valid UTF-8) exactly as they were.
struct Line
{
    QByteArray text;
    QByteArray eol; // "\r\n", "\n", or "" for a last line without one
};

struct IniText
{
    bool bom = false;
    QList<Line> lines;
};

IniText SplitLines(QByteArray data)
{
    IniText ini;
    if (data.startsWith(kUtf8Bom)) {
        ini.bom = true;
        data.remove(0, kUtf8Bom.size());
    }
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype nl = data.indexOf('\n', start);
        if (nl < 0) {
            ini.lines.append({data.mid(start), QByteArray()});
            break;
        }
        const bool crlf = nl > start && data.at(nl - 1) == '\r';
        const qsizetype end = crlf ? nl - 1 : nl;
        ini.lines.append({data.mid(start, end - start), crlf ? QByteArray("\r\n") : QByteArray("\n")});
        start = nl + 1;
    }
    return ini;
}

QByteArray JoinLines(const IniText &ini)
{
    QByteArray out;
    if (ini.bom)
        out += kUtf8Bom;
    for (const Line &line : ini.lines) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    QString name;  // section or key name, trimmed
    QString value; // raw text after the first '=' of a key line
};

ParsedLine ParseLine(const QByteArray &text)
{
    ParsedLine parsed;
    const QString line = LineText(text).trimmed();
    if (line.isEmpty() || line.startsWith(u';'))
        return parsed;
    if (line.startsWith(u'[')) {
        const qsizetype close = line.indexOf(u']', 1);
        parsed.kind = LineKind::Section;
        parsed.name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return parsed;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = line.left(eq).trimmed();
    parsed.value = line.mid(eq + 1);
    return parsed;
}

bool IsBlank(const Line &line)
{
    return LineText(line.text).trimmed().isEmpty();
}

bool SameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Where a key lives: only the first section with the name counts, and within
// it the first line with the key.
struct Location
{
    qsizetype section = -1;
    qsizetype sectionEnd = -1; // index of the next section header, or line count
    qsizetype key = -1;
    QString keyName;
    QString rawValue;
};

Location Locate(const QList<Line> &lines, const QString &section, const QString &key)
{
    Location loc;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines[i].text);
        if (parsed.kind == LineKind::Section) {
            if (loc.section >= 0) {
                loc.sectionEnd = i;
                return loc;
            }
            if (SameName(parsed.name, section))
                loc.section = i;
        } else if (parsed.kind == LineKind::Key && loc.section >= 0 && loc.key < 0
                   && SameName(parsed.name, key)) {
            loc.key = i;
            loc.keyName = parsed.name;
            loc.rawValue = parsed.value;
        }
    }
    if (loc.section >= 0)
        loc.sectionEnd = lines.size();
    return loc;
}

QString CleanValue(const QString &raw)
{
    QString value = raw.trimmed();
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.mid(1, value.size() - 2);
    return LeftAnsiBytes(value, kMaxValueBytes);
}

QByteArray DetectEol(const IniText &ini)
{
    for (const Line &line : ini.lines) {
        if (!line.eol.isEmpty())
            return line.eol;
    }
    return QByteArrayLiteral("\n");
}

} // namespace

QString ReadIniValue(const QString &section, const QString &key, const QString &file)
{
    return ReadIniEntry(section, key, file).value_or(QString());
}

std::optional<QString> ReadIniEntry(const QString &section, const QString &key, const QString &file)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (sectionName.isEmpty() || keyName.isEmpty())
        return std::nullopt;
    if (!AcceptableSize(QFileInfo(file)))
        return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const IniText ini = SplitLines(in.readAll());
    const Location loc = Locate(ini.lines, sectionName, keyName);
    if (loc.key < 0)
        return std::nullopt;
    return CleanValue(loc.rawValue);
}

bool WriteIniValues(const QString &section, const QList<QPair<QString, QString>> &entries, const QString &file)
{
    const QString sectionName = section.trimmed();
    if (sectionName.isEmpty() || sectionName.contains(u']') || sectionName.contains(u'\n')
        || sectionName.contains(u'\r'))
        return false;
    for (const auto &entry : entries) {
        const QString keyName = entry.first.trimmed();
        // Such names could never be read back from the file.
        if (keyName.isEmpty() || keyName.contains(u'=') || keyName.startsWith(u';') || keyName.startsWith(u'[')
            || keyName.contains(u'\n') || keyName.contains(u'\r'))
            return false;
    }

    QByteArray data;
    const QFileInfo info(file);
    const bool existed = info.exists();
    if (existed) {
        if (!info.isFile() || !info.isWritable() || !AcceptableSize(info))
            return false;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return false; // never replace a file whose content we could not see
        data = in.readAll();
    }

    IniText ini = SplitLines(data);
    const QByteArray eol = DetectEol(ini);
    for (const auto &[key, value] : entries) {
        const QString keyName = key.trimmed();
        // A line break would split the entry into lines of its own.
        QString oneLine = value;
        oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
        oneLine.replace(u'\r', u' ');
        oneLine.replace(u'\n', u' ');
        const QByteArray valueBytes = oneLine.toUtf8();

        const Location loc = Locate(ini.lines, sectionName, keyName);
        if (loc.key >= 0) {
            ini.lines[loc.key].text = loc.keyName.toUtf8() + '=' + valueBytes;
        } else if (loc.section >= 0) {
            qsizetype pos = loc.sectionEnd;
            while (pos - 1 > loc.section && IsBlank(ini.lines[pos - 1]))
                --pos;
            if (ini.lines[pos - 1].eol.isEmpty())
                ini.lines[pos - 1].eol = eol;
            ini.lines.insert(pos, {keyName.toUtf8() + '=' + valueBytes, eol});
        } else {
            if (!ini.lines.isEmpty()) {
                if (ini.lines.last().eol.isEmpty())
                    ini.lines.last().eol = eol;
                if (!IsBlank(ini.lines.last()))
                    ini.lines.append({QByteArray(), eol});
            }
            ini.lines.append({'[' + sectionName.toUtf8() + ']', eol});
            ini.lines.append({keyName.toUtf8() + '=' + valueBytes, eol});
        }
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = JoinLines(ini);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    // Settings hold login names and hashes: a new file is its owner's alone.
    if (!existed)
        QFile::setPermissions(file, kOwnerOnly);
    return true;
}

bool WriteIniValue(const QString &section, const QString &key, const QString &value, const QString &file)
{
    return WriteIniValues(section, {{key, value}}, file);
}

QStringList TakeIniRefusals()
{
    return std::exchange(pendingRefusals(), {});
}
