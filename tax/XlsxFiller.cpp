/*
 * Fills cells of an .xlsx workbook template and writes the result as a new file, working on the
 * zip package in memory. open unpacks every entry, checking sizes and CRCs, and maps each sheet
 * name to its worksheet part through the workbook and its relationships. setText queues text per
 * sheet and cell. saveAs splices the queued cells into each sheet's sheetData as inline strings,
 * keeping the other rows, cells and styles, then repacks all entries.
 */
#include "XlsxFiller.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

#include <limits>

namespace {

constexpr quint32 kLocalSig = 0x04034b50;
constexpr quint32 kCentralSig = 0x02014b50;
constexpr quint32 kEndSig = 0x06054b50;
// A template is small; these bound what a damaged or hostile file can make us
// allocate.
constexpr quint32 kMaxEntryBytes = 64u * 1024 * 1024;
// The total also bounds the size of the template file open will read and the running sum of
// declared unpacked sizes.
constexpr qint64 kMaxTotalBytes = 256LL * 1024 * 1024;

// Little-endian reads, as zip fields are stored; no bounds are checked here, so the zip reader
// tests each offset against the data before reading.
quint32 u16(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8;
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

void put16(QByteArray &b, quint32 v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Raw deflate (negative window bits, no zlib header), as zip entries hold. Inflated in one
// Z_FINISH call into a buffer of the declared size; data longer or shorter than declared fails.
bool inflateRaw(const QByteArray &in, quint32 size, QByteArray *out)
{
    out->resize(qsizetype(size));
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef *>(out->data());
    zs.avail_out = uInt(size);
    const int rc = inflate(&zs, Z_FINISH);
    const bool ok = rc == Z_STREAM_END && zs.total_out == size;
    inflateEnd(&zs);
    return ok;
}

// deflateBound sizes the buffer so a single Z_FINISH call finishes the stream; the buffer is then
// cut to the bytes produced.
QByteArray deflateRaw(const QByteArray &in)
{
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out;
    out.resize(qsizetype(deflateBound(&zs, uLong(in.size()))));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

quint32 crcOf(const QByteArray &data)
{
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
}

// 1-based column of "AB" and row of "12" in "AB12"; false for anything else.
bool parseRef(const QString &ref, int *row, int *col)
{
    int c = 0;
    qsizetype i = 0;
    // Letters form a base-26 number with digits 1 to 26: "AB12" gives column 1*26+2 = 28 and row
    // 12. Only ASCII capitals count; no letters, or no positive row, fails.
    for (; i < ref.size() && ref[i].isUpper() && ref[i].unicode() < 128; ++i)
        c = c * 26 + (ref[i].unicode() - 'A' + 1);
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1 || c > 16384)
        return false;
    *row = r;
    *col = c;
    return true;
}

// Inverse of parseRef: column 28 takes 'B' from (28-1)%26 = 1, then n = 27/26 = 1 gives 'A', so
// refOf(12, 28) is "AB12".
QString refOf(int row, int col)
{
    QString letters;
    for (int n = col; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row);
}

// Drops characters XML 1.0 cannot hold (controls other than tab, line feed and carriage return,
// and U+FFFE, U+FFFF), then escapes markup characters.
QString xmlText(const QString &text)
{
    QString clean;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            continue;
        clean.append(c);
    }
    return clean.toHtmlEscaped();
}

// Finds name="value" after whitespace in a start tag; only double-quoted values are found, and a
// missing attribute gives an empty string.
QString attr(const QString &startTag, const QString &name)
{
    const QRegularExpression re(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(name));
    const QRegularExpressionMatch m = re.match(startTag);
    return m.hasMatch() ? m.captured(1) : QString();
}

// One element <p:name ...>...</p:name> or <p:name .../> found at or after from.
struct Element {
    qsizetype start = -1;    // '<'
    qsizetype tagEnd = -1;   // after the start tag's '>'
    qsizetype end = -1;      // after the element
    bool empty = false;
    QString startTag;
};

// Searches the text, not a parsed tree. The character after "<qname" must be '>', '/' or space, so
// seeking "c" skips "<cfRule"; the '>' and any closing tag must lie before limit, else nothing is
// found.
Element findElement(const QString &xml, const QString &qname, qsizetype from, qsizetype limit)
{
    Element e;
    const QString open = u'<' + qname;
    for (qsizetype at = xml.indexOf(open, from); at >= 0 && at < limit; at = xml.indexOf(open, at + 1)) {
        const qsizetype after = at + open.size();
        if (after >= xml.size())
            break;
        const QChar next = xml[after];
        if (next != u'>' && next != u'/' && !next.isSpace())
            continue;
        const qsizetype gt = xml.indexOf(u'>', after);
        if (gt < 0 || gt >= limit)
            break;
        e.start = at;
        e.tagEnd = gt + 1;
        e.startTag = xml.mid(at, e.tagEnd - at);
        e.empty = xml[gt - 1] == u'/';
        if (e.empty) {
            e.end = e.tagEnd;
        } else {
            const QString close = QStringLiteral("</") + qname + u'>';
            const qsizetype c = xml.indexOf(close, e.tagEnd);
            if (c < 0 || c >= limit)
                return Element{};
            e.end = c + close.size();
        }
        return e;
    }
    return Element{};
}

} // namespace

// Reads the end record to find the central directory, then for each directory entry goes to its
// local header for the data, unpacks it and checks its CRC; any inconsistency ends with a short
// reason in error.
bool ReadZipEntries(const QByteArray &zip, QList<std::pair<QString, QByteArray>> *entries, QString *error)
{
    const auto fail = [error](const char *why) {
        *error = QString::fromLatin1(why);
        return false;
    };
    entries->clear();
    qsizetype end = -1;
    // The end record is 22 bytes plus a comment of at most 65535, so it is sought backwards from
    // the last place it can start, over no more than that span.
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at)
        if (u32(zip, at) == kEndSig) {
            end = at;
            break;
        }
    if (end < 0)
        return fail("not a zip file");
    const quint32 count = u16(zip, end + 10);
    const qint64 cdSize = u32(zip, end + 12);
    const qint64 cdOffset = u32(zip, end + 16);
    if (cdOffset + cdSize > end)
        return fail("damaged zip directory");
    qint64 total = 0;
    qsizetype at = qsizetype(cdOffset);
    for (quint32 i = 0; i < count; ++i) {
        if (at + 46 > end || u32(zip, at) != kCentralSig)
            return fail("damaged zip directory");
        const quint32 method = u16(zip, at + 10);
        const quint32 crc = u32(zip, at + 16);
        const quint32 packed = u32(zip, at + 20);
        const quint32 size = u32(zip, at + 24);
        const quint32 nameLen = u16(zip, at + 28);
        const quint32 extraLen = u16(zip, at + 30);
        const quint32 commentLen = u16(zip, at + 32);
        const qint64 local = u32(zip, at + 42);
        if (at + 46 + nameLen > end)
            return fail("damaged zip directory");
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
        if (local + 30 > zip.size() || u32(zip, qsizetype(local)) != kLocalSig)
            return fail("damaged zip entry");
        // The data begins after the local header's own name and extra lengths, which can differ
        // from the directory's.
        const qint64 data = local + 30 + u16(zip, qsizetype(local) + 26) + u16(zip, qsizetype(local) + 28);
        // These are declared sizes, checked against the caps before anything is allocated for the
        // unpacked content.
        total += size;
        if (size > kMaxEntryBytes || total > kMaxTotalBytes || data + packed > zip.size())
            return fail("zip entry too large or cut short");
        const QByteArray raw = zip.mid(qsizetype(data), qsizetype(packed));
        QByteArray content;
        // Method 0 is stored and 8 deflated; any other method fails. A stored entry is taken as it
        // is, with the CRC as its check.
        if (method == 0)
            content = raw;
        else if (method != 8 || !inflateRaw(raw, size, &content))
            return fail("zip entry cannot be unpacked");
        if (crcOf(content) != crc)
            return fail("zip entry damaged");
        entries->append({name, content});
    }
    return true;
}

// Writes every entry deflated, local header and data in turn, gathers the central directory
// alongside and appends it after the last entry, then the end record. One lambda writes both
// headers so their fields agree; sizes and offsets are 32-bit fields and counts 16-bit.
QByteArray WriteZipEntries(const QList<std::pair<QString, QByteArray>> &entries)
{
    QByteArray out;
    QByteArray directory;
    for (const auto &[name, content] : entries) {
        const QByteArray n = name.toUtf8();
        const QByteArray packed = deflateRaw(content);
        const quint32 crc = crcOf(content);
        const quint32 offset = quint32(out.size());
        const auto header = [&](QByteArray &b, bool central) {
            put32(b, central ? kCentralSig : kLocalSig);
            if (central)
                put16(b, 20);
            put16(b, 20);
            put16(b, 0x0800); // UTF-8 names
            put16(b, 8);
            put16(b, 0);
            put16(b, 0x21); // 1980-01-01: the files carry no meaningful time
            put32(b, crc);
            put32(b, quint32(packed.size()));
            put32(b, quint32(content.size()));
            put16(b, quint32(n.size()));
            put16(b, 0);
            if (central) {
                put16(b, 0);
                put16(b, 0);
                put16(b, 0);
                put32(b, 0);
                put32(b, offset);
            }
            b.append(n);
        };
        header(out, false);
        out.append(packed);
        header(directory, true);
    }
    const quint32 cdOffset = quint32(out.size());
    out.append(directory);
    put32(out, kEndSig);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, cdOffset);
    put16(out, 0);
    return out;
}

bool XlsxFiller::open(const QString &path)
{
    m_entries.clear();
    m_sheetParts.clear();
    m_cells.clear();
    m_error.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxTotalBytes) {
        m_error = QStringLiteral("cannot read ") + path;
        return false;
    }
    if (!ReadZipEntries(f.readAll(), &m_entries, &m_error))
        return false;
    QByteArray workbook, rels;
    for (const auto &[name, content] : m_entries) {
        if (name == QLatin1String("xl/workbook.xml"))
            workbook = content;
        else if (name == QLatin1String("xl/_rels/workbook.xml.rels"))
            rels = content;
    }
    QHash<QString, QString> targets;
    for (QXmlStreamReader r(rels); !r.atEnd();)
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship"))
            targets.insert(r.attributes().value(QLatin1String("Id")).toString(),
                           r.attributes().value(QLatin1String("Target")).toString());
    for (QXmlStreamReader r(workbook); !r.atEnd();) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("sheet"))
            continue;
        QString id;
        // Matched by local name, so the relationship id is found whatever prefix the workbook
        // gives it.
        for (const QXmlStreamAttribute &a : r.attributes())
            if (a.name() == QLatin1String("id"))
                id = a.value().toString();
        QString target = targets.value(id);
        if (target.isEmpty())
            continue;
        // Targets are relative to xl/ unless they start with '/': "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet2.xml" just loses its slash.
        target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        m_sheetParts.insert(r.attributes().value(QLatin1String("name")).toString(), target);
    }
    if (workbook.isEmpty() || m_sheetParts.isEmpty()) {
        m_error = QStringLiteral("no worksheets in ") + path;
        return false;
    }
    return true;
}

bool XlsxFiller::hasSheet(const QString &name) const
{
    return m_sheetParts.contains(name);
}

void XlsxFiller::setText(const QString &sheet, int row, int col, const QString &text)
{
    // A later text for the same cell replaces the earlier one; the inner map orders cells by row,
    // then column, the order fillSheet merges in. The sheet name is checked only at saveAs.
    m_cells[sheet][{row, col}] = text;
}

// Merges the sorted queued cells into the part's rows in one pass: new rows go before the first
// existing row with a higher number, a row without queued cells is copied as it is, and in a row
// with queued cells each cell is copied, replaced or preceded by new cells by column.
bool XlsxFiller::fillSheet(const QString &part, const std::map<std::pair<int, int>, QString> &cells)
{
    for (auto &[name, content] : m_entries) {
        if (name != part)
            continue;
        QString xml = QString::fromUtf8(content);
        const QRegularExpression dataTag(QStringLiteral("<(\\w+:)?sheetData(\\s[^>]*)?(/?)>"));
        const QRegularExpressionMatch m = dataTag.match(xml);
        if (!m.hasMatch()) {
            m_error = QStringLiteral("no cell data in ") + part;
            return false;
        }
        // The sheetData prefix, colon included, is reused for every element written, so prefixed
        // sheets stay consistent.
        const QString p = m.captured(1);
        const bool emptyData = m.captured(3) == QLatin1String("/");
        const qsizetype from = m.capturedEnd();
        const QString closeData = QStringLiteral("</") + p + QStringLiteral("sheetData>");
        const qsizetype to = emptyData ? from : xml.indexOf(closeData, from);
        if (to < 0) {
            m_error = QStringLiteral("damaged cell data in ") + part;
            return false;
        }
        const auto cellXml = [&](int row, int col, const QString &style, const QString &text) {
            const QString head = u'<' + p + QStringLiteral("c r=\"") + refOf(row, col) + u'"'
                                 + (style.isEmpty() ? QString() : QStringLiteral(" s=\"") + style + u'"');
            // Empty text writes a cell with only its reference and style, which clears the value.
            if (text.isEmpty())
                return head + QStringLiteral("/>");
            // Text goes in as an inline string, so the shared strings part need not change;
            // xml:space keeps leading and trailing spaces.
            return head + QStringLiteral(" t=\"inlineStr\"><") + p + QStringLiteral("is><") + p
                   + QStringLiteral("t xml:space=\"preserve\">") + xmlText(text) + QStringLiteral("</") + p
                   + QStringLiteral("t></") + p + QStringLiteral("is></") + p + QStringLiteral("c>");
        };

        QString rows;
        auto pending = cells.begin();
        // Writes whole new rows for queued cells whose row lies below beforeRow.
        const auto newRows = [&](int beforeRow) {
            while (pending != cells.end() && pending->first.first < beforeRow) {
                const int row = pending->first.first;
                rows += u'<' + p + QStringLiteral("row r=\"") + QString::number(row) + QStringLiteral("\">");
                for (; pending != cells.end() && pending->first.first == row; ++pending)
                    rows += cellXml(row, pending->first.second, QString(), pending->second);
                rows += QStringLiteral("</") + p + QStringLiteral("row>");
            }
        };
        int lastRow = 0;
        for (qsizetype at = from;;) {
            const Element row = findElement(xml, p + QStringLiteral("row"), at, to);
            if (row.start < 0)
                break;
            at = row.end;
            bool ok = false;
            const int r = attr(row.startTag, QStringLiteral("r")).toInt(&ok);
            // A row without a numeric r takes the number after the previous row, as a cell without
            // a parseable reference takes the column after the previous cell.
            const int rowNumber = ok ? r : lastRow + 1;
            lastRow = rowNumber;
            newRows(rowNumber);
            if (pending == cells.end() || pending->first.first != rowNumber) {
                rows += xml.mid(row.start, row.end - row.start);
                continue;
            }
            QString startTag = row.startTag;
            // A self-closing row that gets cells is reopened by swapping its final "/>" for ">";
            // its closing tag is added after the cells.
            if (row.empty)
                startTag.replace(startTag.size() - 2, 2, QStringLiteral(">"));
            rows += startTag;
            // In a row with content the cells end where "</" + prefix + "row>" begins, p.size() +
            // 6 characters before the row's end.
            const qsizetype contentEnd = row.empty ? row.end : row.end - (p.size() + 6);
            int lastCol = 0;
            for (qsizetype c = row.tagEnd;;) {
                const Element cell = findElement(xml, p + u'c', c, contentEnd);
                if (cell.start < 0)
                    break;
                c = cell.end;
                int cr = 0, cc = 0;
                if (!parseRef(attr(cell.startTag, QStringLiteral("r")), &cr, &cc))
                    cc = lastCol + 1;
                lastCol = cc;
                for (; pending != cells.end() && pending->first.first == rowNumber && pending->first.second < cc;
                     ++pending)
                    rows += cellXml(rowNumber, pending->first.second, QString(), pending->second);
                // A replaced cell keeps only its style index; its type, formula and value give way
                // to the new text.
                if (pending != cells.end() && pending->first == std::make_pair(rowNumber, cc)) {
                    rows += cellXml(rowNumber, cc, attr(cell.startTag, QStringLiteral("s")), pending->second);
                    ++pending;
                } else {
                    rows += xml.mid(cell.start, cell.end - cell.start);
                }
            }
            for (; pending != cells.end() && pending->first.first == rowNumber; ++pending)
                rows += cellXml(rowNumber, pending->first.second, QString(), pending->second);
            rows += QStringLiteral("</") + p + QStringLiteral("row>");
        }
        newRows(std::numeric_limits<int>::max());

        // The part is rebuilt from the text before sheetData, its start tag, the merged rows, the
        // closing tag and the text after the original sheetData.
        QString filled = xml.left(m.capturedStart());
        filled += emptyData ? m.captured(0).replace(QStringLiteral("/>"), QStringLiteral(">")) : m.captured(0);
        filled += rows;
        filled += closeData;
        filled += xml.mid(emptyData ? from : to + closeData.size());
        content = filled.toUtf8();
        return true;
    }
    m_error = QStringLiteral("missing part ") + part;
    return false;
}

bool XlsxFiller::saveAs(const QString &path)
{
    // Fills each queued sheet into its entry; a name open did not find fails before the file is
    // created.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const QString part = m_sheetParts.value(it.key());
        if (part.isEmpty()) {
            m_error = QStringLiteral("no sheet ") + it.key();
            return false;
        }
        if (!fillSheet(part, it.value()))
            return false;
    }
    // The queued cells are now in the entries, so clearing them keeps a later saveAs from applying
    // them again.
    m_cells.clear();
    QFile f(path);
    // NewOnly refuses a path that already exists, so the template or an earlier result is not
    // overwritten.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_error = QStringLiteral("cannot create ") + path;
        return false;
    }
    const QByteArray zip = WriteZipEntries(m_entries);
    if (f.write(zip) != zip.size() || !f.flush()) {
        f.close();
        f.remove();
        m_error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}
