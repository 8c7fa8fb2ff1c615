/*
 * Reads a zipped workbook into memory, finds each sheet's member path through workbook.xml and its
 * relationships, and collects cell edits per sheet until they are saved. saveAs streams each
 * edited sheet's XML from a reader to a writer, replacing matching cells and inserting missing
 * rows and cells in order. It then repacks every member deflated and writes the result to a new
 * file. The constructor must succeed (ok()) before saveAs does anything. m_badEdit holds the first
 * edit that cannot be made and blocks all later ones. m_error holds the message of the first load
 * or save failure.
 */
#include "XlsxTemplate.h"

#include "Paths.h"
#include "XlsxWriter.h" // ExcelColumnName, kXlsxMaxCellText

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <climits>
#include <vector>

namespace {

// Signatures of the zip local header, central directory entry and end record, read as
// little-endian 32-bit values.
constexpr quint32 kLocalSig = 0x04034b50;
constexpr quint32 kCentralSig = 0x02014b50;
constexpr quint32 kEndSig = 0x06054b50;
// Largest row and column a sheet holds; setText, refColumn and fillSheet bound references with
// them.
constexpr int kSheetRows = 1048576;
constexpr int kSheetCols = 16384;

// Little-endian fields; 0 outside the data, so a damaged offset reads nothing.
quint32 le16(const QByteArray &b, qint64 at)
{
    // A field that would reach past either end reads as 0, so a bad offset fails a later signature
    // or bounds check instead of reading outside the buffer.
    if (at < 0 || at + 2 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 le32(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    // The outer check already covers all four bytes, so the high half is the two bytes that
    // follow, shifted up.
    return le16(b, at) | le16(b, at + 2) << 16;
}

void put16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

quint32 crcOf(const QByteArray &data)
{
    // Starts from a CRC of 0, as zip members are checked. The uInt cast holds because the callers
    // cap member sizes far below 4 GiB.
    return quint32(crc32(0L, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
}

// Raw deflate streams, as zip members hold them; never more than size bytes out.
bool inflateRaw(const QByteArray &in, qint64 size, QByteArray *out)
{
    // The output buffer is exactly the size declared in the directory, and inflate writes only
    // into it.
    out->resize(qsizetype(size));
    z_stream z{};
    // Negative window bits select raw deflate with no zlib header, which is how zip members are
    // stored.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef *>(out->data());
    z.avail_out = uInt(size);
    const int rc = inflate(&z, Z_FINISH);
    // A stream that would expand past `size` runs out of room and does not reach Z_STREAM_END, so
    // a member declaring 100 bytes that would expand to 1 GiB fails after 100. A stream that ends
    // short also fails the total_out test.
    const bool ok = rc == Z_STREAM_END && z.total_out == uLong(size);
    inflateEnd(&z);
    return ok;
}

// Empty when zlib fails (a deflated stream is never empty).
QByteArray deflateRaw(const QByteArray &in)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the worst-case output for this input, so one Z_FINISH call always has
    // room to finish.
    QByteArray out(qsizetype(deflateBound(&z, uLong(in.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    // Trims the buffer to the bytes actually produced.
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

// A plain relative path: no root, drive, backslash, control character, "." or
// ".." step or empty step (a trailing "/" marks a folder).
bool safeEntryName(const QString &name)
{
    // An absolute name is rejected, as is an empty one.
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'\\' || c == u':')
            return false;
    const QStringList steps = name.split(u'/');
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        // Only the last step may be empty, so "xl/" is a folder name, while "xl//a.xml" and "/a"
        // are refused.
        if (step == QLatin1String(".") || step == QLatin1String("..") || (step.isEmpty() && i + 1 < steps.size()))
            return false;
    }
    return true;
}

// Column of "AB12" (28); 0 for a reference that is none.
int refColumn(QStringView ref)
{
    // Letters count in base 26 with A = 1: "AB" gives 1*26 + 2 = 28.
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].unicode() < 128 && ref[i].isLetter(); ++i) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        // The check runs after each letter, so a long run of letters stops before it can overflow.
        if (col > kSheetCols)
            return 0;
    }
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    // What follows the letters must be a row number of at least 1: "AB" alone or "AB0" gives 0,
    // and so does "12", which has no letters.
    return ok && row >= 1 ? col : 0;
}

// The text a cell can hold: without characters XML forbids, at most
// kXlsxMaxCellText long and never ending in half a character.
QString xmlCellText(const QString &text)
{
    QString clean;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is kept or dropped as a unit, so a cut never splits a character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // The pair needs room for both UTF-16 units; the limit counts units, not characters.
            if (clean.size() + 2 > kXlsxMaxCellText)
                break;
            clean += c;
            clean += text[++i];
            continue;
        }
        if (clean.size() >= kXlsxMaxCellText)
            break;
        const char16_t u = c.unicode();
        // Drops what XML 1.0 forbids: lone surrogates, controls other than tab, LF and CR, and
        // U+FFFE and U+FFFF.
        if (c.isSurrogate() || (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            continue;
        clean += c;
    }
    return clean;
}

// Copies the reader's start tag with its own prefixes and declarations.
void copyStart(const QXmlStreamReader &r, QXmlStreamWriter &w)
{
    w.writeStartElement(r.qualifiedName().toString());
    // Namespace declarations are written as plain attributes, so the copy keeps the source's
    // prefixes instead of having the writer choose its own.
    for (const QXmlStreamNamespaceDeclaration &d : r.namespaceDeclarations())
        w.writeAttribute(d.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + d.prefix().toString(),
                         d.namespaceUri().toString());
    for (const QXmlStreamAttribute &a : r.attributes())
        w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

void copyToken(const QXmlStreamReader &r, QXmlStreamWriter &w)
{
    switch (r.tokenType()) {
    case QXmlStreamReader::StartDocument: {
        // A declaration without a version is written as 1.0.
        const QString version = r.documentVersion().isEmpty() ? QStringLiteral("1.0") : r.documentVersion().toString();
        if (r.isStandaloneDocument())
            w.writeStartDocument(version, true);
        else
            w.writeStartDocument(version);
        break;
    }
    case QXmlStreamReader::StartElement: copyStart(r, w); break;
    case QXmlStreamReader::EndElement: w.writeEndElement(); break;
    case QXmlStreamReader::Characters:
        if (r.isCDATA())
            w.writeCDATA(r.text().toString());
        else
            w.writeCharacters(r.text().toString());
        break;
    case QXmlStreamReader::Comment: w.writeComment(r.text().toString()); break;
    case QXmlStreamReader::EntityReference: w.writeEntityReference(r.name().toString()); break;
    case QXmlStreamReader::ProcessingInstruction:
        w.writeProcessingInstruction(r.processingInstructionTarget().toString(),
                                     r.processingInstructionData().toString());
        break;
    case QXmlStreamReader::EndDocument: w.writeEndDocument(); break;
    // DTDs, invalid tokens and NoToken write nothing. fillSheet refuses a DTD before it gets here.
    default: break;
    }
}

// The current token and, for a start tag, everything up to its end tag.
void copySubtree(QXmlStreamReader &r, QXmlStreamWriter &w)
{
    copyToken(r, w);
    if (!r.isStartElement())
        return;
    // Depth counts nested start and end tags, and the atEnd test stops a truncated document from
    // looping.
    for (int depth = 1; depth > 0 && !r.atEnd();) {
        r.readNext();
        if (r.isStartElement())
            ++depth;
        else if (r.isEndElement())
            --depth;
        copyToken(r, w);
    }
}

// A relationship target as a member path below the package root; "" when it
// leaves the package.
QString memberPath(const QString &target)
{
    // A leading "/" is relative to the package root. Any other target is relative to xl/, where
    // workbook.xml lives: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    const QString path =
        QDir::cleanPath(target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target);
    // cleanPath folds ".." steps, so "../../x" becomes "xl/../../x", then "../x", and is refused.
    return path.startsWith(QLatin1String("../")) || path == QLatin1String("..") || path.startsWith(u'/') ? QString()
                                                                                                         : path;
}

} // namespace

bool ReadZipEntries(const QByteArray &zip, QList<std::pair<QString, QByteArray>> *entries, QString *error)
{
    const auto fail = [error](const char *why) {
        *error = QString::fromLatin1(why);
        return false;
    };
    // Cleared first, so a failure always leaves the caller an empty list.
    entries->clear();
    if (zip.size() > kXlsxMaxTotalBytes)
        return fail("zip file too large");
    // The end record sits in the last 64 KiB (its comment is at most that long).
    qint64 end = -1;
    // The fixed end record is 22 bytes, so the scan starts 22 bytes before the end and moves back
    // over at most a 65535-byte comment. The match nearest the end wins.
    for (qint64 at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at)
        if (le32(zip, at) == kEndSig) {
            end = at;
            break;
        }
    if (end < 0)
        return fail("not a zip file");
    // Offsets in the end record: entry count at 10, directory size at 12, directory offset at 16.
    const quint32 count = le16(zip, end + 10);
    const qint64 directorySize = le32(zip, end + 12);
    const qint64 directoryAt = le32(zip, end + 16);
    const qint64 directoryEnd = directoryAt + directorySize;
    // The sum is done in qint64, so two 32-bit values cannot overflow it. A directory that reaches
    // into the end record is refused.
    if (directoryEnd > end)
        return fail("damaged zip directory");

    // The whole directory is checked before anything is unpacked.
    struct Member {
        QString name;
        quint32 method, crc;
        qint64 data, packed, size;
    };
    std::vector<Member> members;
    QSet<QString> seen;
    qint64 total = 0;
    qint64 at = directoryAt;
    for (quint32 i = 0; i < count; ++i) {
        // The fixed part of a central entry is 46 bytes.
        if (at + 46 > directoryEnd || le32(zip, at) != kCentralSig)
            return fail("damaged zip directory");
        const quint32 flags = le16(zip, at + 8);
        // Method at offset 10, CRC at 16, packed size at 20 and unpacked size at 24, in the field
        // order of Member.
        Member m{{}, le16(zip, at + 10), le32(zip, at + 16), 0, le32(zip, at + 20), le32(zip, at + 24)};
        const qint64 nameLen = le16(zip, at + 28);
        // The next entry follows this entry's name, extra field and comment, whose lengths are at
        // 28, 30 and 32.
        const qint64 next = at + 46 + nameLen + le16(zip, at + 30) + le16(zip, at + 32);
        const qint64 local = le32(zip, at + 42);
        if (next > directoryEnd)
            return fail("damaged zip directory");
        const QByteArray rawName = zip.mid(qsizetype(at + 46), qsizetype(nameLen));
        m.name = QString::fromUtf8(rawName);
        // fromUtf8 replaces bad bytes, so the round trip rejects any name that is not valid UTF-8
        // and keeps names one-to-one with their bytes.
        if (m.name.toUtf8() != rawName || !safeEntryName(m.name))
            return fail("unsafe zip entry name");
        // Part names compare without regard to case.
        const QString key = m.name.toLower();
        if (seen.contains(key))
            return fail("repeated zip entry name");
        seen.insert(key);
        // The declared unpacked sizes are summed and capped before anything is inflated.
        total += m.size;
        if (m.size > kXlsxMaxEntryBytes || total > kXlsxMaxTotalBytes)
            return fail("zip entry too large");
        // Flag bit 0 marks encryption. Only stored (0) and deflated (8) members unpack, and a
        // stored member must have equal packed and unpacked sizes.
        if ((flags & 1) || (m.method != 0 && m.method != 8) || (m.method == 0 && m.packed != m.size))
            return fail("zip entry cannot be unpacked");
        // A local header is 30 bytes and must lie wholly before the directory.
        if (local + 30 > directoryAt || le32(zip, local) != kLocalSig)
            return fail("damaged zip entry");
        // Data follows the local header's own name and extra lengths (at 26 and 28), which may
        // differ from the central entry's.
        m.data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
        if (m.data + m.packed > directoryAt)
            return fail("zip entry cut short");
        members.push_back(m);
        at = next;
    }
    // Members go into a local list, and entries is set only after every member has unpacked and
    // matched its CRC.
    QList<std::pair<QString, QByteArray>> read;
    for (const Member &m : members) {
        const QByteArray raw = zip.mid(qsizetype(m.data), qsizetype(m.packed));
        QByteArray content;
        if (m.method == 0)
            content = raw;
        else if (!inflateRaw(raw, m.size, &content))
            return fail("zip entry cannot be unpacked");
        if (crcOf(content) != m.crc)
            return fail("zip entry damaged");
        read.append({m.name, content});
    }
    *entries = read;
    return true;
}

QByteArray WriteZipEntries(const QList<std::pair<QString, QByteArray>> &entries)
{
    // The end record counts entries in 16 bits.
    if (entries.size() > 0xFFFF)
        return {};
    QByteArray out;
    QByteArray directory;
    qint64 total = 0;
    for (const auto &entry : entries) {
        const QString &name = entry.first;
        const QByteArray &content = entry.second;
        total += content.size();
        // The same caps as ReadZipEntries apply, so any archive written here can be read back.
        if (content.size() > kXlsxMaxEntryBytes || total > kXlsxMaxTotalBytes)
            return {};
        const QByteArray packed = deflateRaw(content);
        if (packed.isEmpty())
            return {};
        const QByteArray fileName = name.toUtf8();
        const quint32 crc = crcOf(content);
        // The offset of this member's local header, taken before the header is appended; the
        // central entry records it.
        const quint32 offset = quint32(out.size());
        // One lambda builds both headers. The central form adds a "made by" version and the
        // comment, disk, attribute and offset fields.
        const auto header = [&](QByteArray &b, bool central) {
            put32(b, central ? kCentralSig : kLocalSig);
            if (central)
                put16(b, 20); // made by
            put16(b, 20);     // version needed
            // Flag bit 11 marks names as UTF-8.
            put16(b, 0x0800); // names in UTF-8
            put16(b, 8);      // deflate
            put16(b, 0);
            // The date 0x21 is month 1 << 5 | day 1, with year 0 counting from 1980.
            put16(b, 0x21); // 1980-01-01: the files carry no meaningful time
            put32(b, crc);
            put32(b, quint32(packed.size()));
            put32(b, quint32(content.size()));
            put16(b, quint32(fileName.size()));
            put16(b, 0); // extra
            if (central) {
                put16(b, 0); // comment
                put16(b, 0); // disk
                put16(b, 0); // internal attributes
                put32(b, 0); // external attributes
                put32(b, offset);
            }
            b.append(fileName);
        };
        header(out, false);
        out.append(packed);
        header(directory, true);
    }
    // The directory follows the last member's data.
    const quint32 directoryAt = quint32(out.size());
    out.append(directory);
    put32(out, kEndSig);
    // Disk numbers 0, then the entry count for this disk and in total, the directory size and
    // offset, and an empty comment.
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryAt);
    put16(out, 0);
    return out;
}

XlsxTemplate::XlsxTemplate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = f.errorString();
        return;
    }
    // Bounded even when the size the file system reports is not the truth.
    const QByteArray zip = f.read(kXlsxMaxTotalBytes + 1);
    if (zip.size() > kXlsxMaxTotalBytes) {
        m_error = QStringLiteral("workbook too large");
        return;
    }
    if (!ReadZipEntries(zip, &m_entries, &m_error))
        return;
    // Member lookups are exact and case-sensitive.
    const QByteArray *book = entry(QStringLiteral("xl/workbook.xml"));
    const QByteArray *rels = entry(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!book) {
        m_error = QStringLiteral("not a workbook");
        return;
    }
    QHash<QString, QString> targets; // relationship id -> member path
    // With no relationships part, the reader sees no input, no targets are found and the template
    // has no sheets, yet ok() stays true.
    for (QXmlStreamReader r(rels ? *rels : QByteArray()); !r.atEnd();) {
        // External relationships point outside the package and are skipped.
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("Relationship")
            || r.attributes().value(QStringLiteral("TargetMode")) == QLatin1String("External"))
            continue;
        const QString path = memberPath(r.attributes().value(QStringLiteral("Target")).toString());
        if (!path.isEmpty())
            targets.insert(r.attributes().value(QStringLiteral("Id")).toString(), path);
    }
    for (QXmlStreamReader r(*book); !r.atEnd();) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("sheet"))
            continue;
        QString id;
        // The relationship id is matched by local name, whatever prefix the workbook binds it to.
        for (const QXmlStreamAttribute &a : r.attributes())
            if (a.name() == QLatin1String("id"))
                id = a.value().toString();
        const QString path = targets.value(id);
        // Only a sheet whose member exists is recorded. For a repeated sheet name, the last one
        // wins.
        if (!path.isEmpty() && entry(path))
            m_sheetPaths.insert(r.attributes().value(QStringLiteral("name")).toString(), path);
    }
}

const QByteArray *XlsxTemplate::entry(const QString &name) const
{
    // Linear and case-sensitive. The pointer stays valid only while m_entries is unchanged.
    for (const auto &e : m_entries)
        if (e.first == name)
            return &e.second;
    return nullptr;
}

bool XlsxTemplate::hasSheet(const QString &name) const
{
    return m_sheetPaths.contains(name);
}

void XlsxTemplate::setText(const QString &sheet, int row, int col, const QString &text)
{
    // Once an edit has failed, later edits are ignored, so the first failure's message is the one
    // saveAs reports.
    if (!m_badEdit.isEmpty())
        return;
    if (!hasSheet(sheet))
        m_badEdit = QStringLiteral("no sheet ") + sheet;
    else if (row < 1 || row > kSheetRows || col < 1 || col > kSheetCols)
        m_badEdit = QStringLiteral("no cell (%1, %2) in sheet ").arg(row).arg(col) + sheet;
    else
        m_edits[sheet][{row, col}] = xmlCellText(text);
}

// Streams the sheet, replacing the edited cells and adding the missing ones
// in row and column order. False for a sheet that cannot be read or has no
// cell data, or one with a DTD (no workbook has one; it could hide entities).
bool XlsxTemplate::fillSheet(const QByteArray &xml, const CellEdits &edits, QByteArray *filled) const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    QXmlStreamReader r(xml);
    // Taken from the sheetData tag, so inserted rows and cells use the same prefix as the sheet.
    QString prefix; // of the sheet's own elements: new ones are written with it
    const auto tag = [&prefix](const char *local) { return prefix + QLatin1String(local); };
    // A string cell written inline; style is the cell's former style, if any.
    const auto writeCell = [&](int row, int col, const QString &text, const QString &style) {
        w.writeStartElement(tag("c"));
        // Row 3, column 28 gives "AB3".
        w.writeAttribute(QStringLiteral("r"), ExcelColumnName(col) + QString::number(row));
        if (!style.isEmpty())
            w.writeAttribute(QStringLiteral("s"), style);
        if (!text.isEmpty()) {
            w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            w.writeStartElement(tag("is"));
            w.writeStartElement(tag("t"));
            w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            w.writeCharacters(text);
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    };
    // Row and cell flushing share one iterator over the sorted edits, so each edit is written once
    // and in order.
    auto pending = edits.begin();
    // Writes whole new rows for edits in rows the sheet lacks. With edits in rows 2 and 5 and
    // existing rows 1 and 5, row 2 is written when row 5 is reached.
    const auto flushRowsBefore = [&](int row) {
        while (pending != edits.end() && pending->first.first < row) {
            const int current = pending->first.first;
            w.writeStartElement(tag("row"));
            w.writeAttribute(QStringLiteral("r"), QString::number(current));
            for (; pending != edits.end() && pending->first.first == current; ++pending)
                writeCell(current, pending->first.second, pending->second, {});
            w.writeEndElement();
        }
    };
    bool sawData = false;
    bool inData = false;
    int lastRow = 0;
    while (!r.atEnd()) {
        r.readNext();
        // Stops at the first parse error or a DTD.
        if (r.hasError() || r.tokenType() == QXmlStreamReader::DTD)
            return false;
        // Only the first sheetData counts. Everything before it and after it is copied.
        if (!sawData && r.isStartElement() && r.name() == QLatin1String("sheetData")) {
            sawData = inData = true;
            prefix = r.prefix().isEmpty() ? QString() : r.prefix().toString() + u':';
            copyToken(r, w);
            continue;
        }
        if (inData && r.isEndElement() && r.name() == QLatin1String("sheetData")) {
            // Edits below the last existing row are written as new rows before sheetData closes.
            flushRowsBefore(INT_MAX);
            inData = false;
            copyToken(r, w);
            continue;
        }
        if (!(inData && r.isStartElement() && r.name() == QLatin1String("row"))) {
            copyToken(r, w);
            continue;
        }
        bool numbered = false;
        const int given = r.attributes().value(QStringLiteral("r")).toInt(&numbered);
        // A row without a usable number counts as the one after the previous row.
        const int row = numbered && given >= 1 && given <= kSheetRows ? given : lastRow + 1;
        lastRow = row;
        flushRowsBefore(row);
        copyToken(r, w);
        int lastCol = 0;
        // Inserts this row's new cells to the left of `col`.
        const auto flushCellsBefore = [&](int col) {
            for (; pending != edits.end() && pending->first.first == row && pending->first.second < col; ++pending)
                writeCell(row, pending->first.second, pending->second, {});
        };
        // The cells of the row.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isEndElement() && r.name() == QLatin1String("row")) {
                // This row's remaining edits go after its last cell.
                flushCellsBefore(INT_MAX);
                copyToken(r, w);
                break;
            }
            if (!(r.isStartElement() && r.name() == QLatin1String("c"))) {
                // Anything else inside a row is copied whole.
                copySubtree(r, w);
                continue;
            }
            const int refCol = refColumn(r.attributes().value(QStringLiteral("r")));
            // A cell without a usable reference follows the previous cell.
            const int col = refCol > 0 ? refCol : lastCol + 1;
            lastCol = col;
            flushCellsBefore(col);
            // The cell is rewritten in place with its style. skipCurrentElement then drops its old
            // children, so the former value and formula are not copied.
            if (pending != edits.end() && pending->first == std::pair{row, col}) {
                writeCell(row, col, pending->second, r.attributes().value(QStringLiteral("s")).toString());
                ++pending;
                r.skipCurrentElement();
                continue;
            }
            copySubtree(r, w);
        }
    }
    // A truncated sheet or one without sheetData gives false, and filled is set only on success.
    if (r.hasError() || !sawData)
        return false;
    *filled = out;
    return true;
}

bool XlsxTemplate::saveAs(const QString &path)
{
    // A load failure keeps its own message.
    if (!ok())
        return false;
    if (!m_badEdit.isEmpty()) {
        m_error = m_badEdit;
        return false;
    }
    // Everything is made in memory first: a failure leaves the disk untouched.
    QList<std::pair<QString, QByteArray>> entries = m_entries;
    for (const auto &[sheet, edits] : m_edits) {
        // Each edited sheet's member is refilled from its stored content.
        const QString member = m_sheetPaths.value(sheet);
        for (auto &[name, content] : entries) {
            if (name != member)
                continue;
            QByteArray filled;
            if (!fillSheet(content, edits, &filled)) {
                m_error = QStringLiteral("unreadable sheet ") + name;
                return false;
            }
            content = filled;
        }
    }
    // Empty when the filled workbook passes the caps or deflate fails.
    const QByteArray zip = WriteZipEntries(entries);
    if (zip.isEmpty()) {
        m_error = QStringLiteral("filled workbook too large");
        return false;
    }
    // The name is taken first, so an existing file is never replaced.
    QFile reserved(path);
    // NewOnly fails when the name exists, and the file is created with owner-only permissions.
    if (!reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        m_error = QStringLiteral("cannot create ") + path + QStringLiteral(": ") + reserved.errorString();
        return false;
    }
    reserved.close();
    // QSaveFile writes to a temporary file and renames it over the empty reserved file on commit.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(kOwnerOnly) || out.write(zip) != zip.size()
        || !out.commit()) {
        m_error = QStringLiteral("cannot write ") + path + QStringLiteral(": ") + out.errorString();
        // Removes the reserved name, so a failed save leaves no file behind.
        QFile::remove(path);
        return false;
    }
    return true;
}

QString NewFilledWorkbookPath()
{
    const QString folder = ProgramPath(QStringLiteral("Temp"));
    QDir().mkpath(folder);
    // The timestamp has one-second resolution, so several files in one second are told apart by
    // the suffix.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString path = QDir(folder).filePath(stamp + QStringLiteral(".xlsx"));
    // Tries "_1", "_2" and so on until the name is free.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(stamp + QStringLiteral("_%1.xlsx").arg(n));
    return path;
}
