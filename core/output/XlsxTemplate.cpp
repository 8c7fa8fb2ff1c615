#include "XlsxTemplate.h"

#include "XlsxWriter.h" // ExcelColumnName

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <climits>

namespace {
quint32 le32(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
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

// Raw deflate streams, as zip members hold them.
bool inflateRaw(const QByteArray &in, qsizetype size, QByteArray &out)
{
    out.resize(size);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return rc == Z_STREAM_END && z.total_out == uLong(size);
}

QByteArray deflateRaw(const QByteArray &in)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&z, uLong(in.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

// "AB12" -> (12, 28); (0, 0) for a reference that is none.
std::pair<int, int> cellRef(QStringView ref)
{
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    return ok && col > 0 ? std::pair{row, col} : std::pair{0, 0};
}

// Copies the reader's start tag with its own prefixes and declarations.
void copyStart(const QXmlStreamReader &r, QXmlStreamWriter &w)
{
    w.writeStartElement(r.qualifiedName().toString());
    for (const QXmlStreamNamespaceDeclaration &d : r.namespaceDeclarations())
        w.writeAttribute(d.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + d.prefix().toString(),
                         d.namespaceUri().toString());
    for (const QXmlStreamAttribute &a : r.attributes())
        w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

void copyToken(const QXmlStreamReader &r, QXmlStreamWriter &w)
{
    switch (r.tokenType()) {
    case QXmlStreamReader::StartDocument:
        w.writeStartDocument(r.documentVersion().isEmpty() ? QStringLiteral("1.0") : r.documentVersion().toString(),
                             r.isStandaloneDocument());
        break;
    case QXmlStreamReader::StartElement: copyStart(r, w); break;
    case QXmlStreamReader::EndElement: w.writeEndElement(); break;
    case QXmlStreamReader::Characters:
        if (r.isCDATA())
            w.writeCDATA(r.text().toString());
        else
            w.writeCharacters(r.text().toString());
        break;
    case QXmlStreamReader::Comment: w.writeComment(r.text().toString()); break;
    case QXmlStreamReader::ProcessingInstruction:
        w.writeProcessingInstruction(r.processingInstructionTarget().toString(),
                                     r.processingInstructionData().toString());
        break;
    case QXmlStreamReader::EndDocument: w.writeEndDocument(); break;
    default: break;
    }
}

// The current token and, for a start tag, everything up to its end tag.
void copySubtree(QXmlStreamReader &r, QXmlStreamWriter &w)
{
    copyToken(r, w);
    if (!r.isStartElement())
        return;
    for (int depth = 1; depth > 0 && !r.atEnd();) {
        r.readNext();
        if (r.isStartElement())
            ++depth;
        else if (r.isEndElement())
            --depth;
        copyToken(r, w);
    }
}

// A string cell written inline; style is the cell's former style, if any.
void writeCell(QXmlStreamWriter &w, int row, int col, const QString &text, const QString &style)
{
    w.writeStartElement(QStringLiteral("c"));
    w.writeAttribute(QStringLiteral("r"), ExcelColumnName(col) + QString::number(row));
    if (!style.isEmpty())
        w.writeAttribute(QStringLiteral("s"), style);
    if (!text.isEmpty()) {
        w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        w.writeStartElement(QStringLiteral("is"));
        w.writeStartElement(QStringLiteral("t"));
        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeCharacters(text);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
}
} // namespace

XlsxTemplate::XlsxTemplate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = f.errorString();
        return;
    }
    const QByteArray zip = f.readAll();
    // The end record sits in the last 64 KiB (its comment is at most that long).
    qsizetype end = -1;
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at)
        if (le32(zip, at) == 0x06054b50) {
            end = at;
            break;
        }
    if (end < 0) {
        m_error = QStringLiteral("not a workbook");
        return;
    }
    const int count = le16(zip, end + 10);
    qsizetype at = le32(zip, end + 16);
    for (int i = 0; i < count; ++i) {
        if (le32(zip, at) != 0x02014b50) {
            m_error = QStringLiteral("damaged workbook directory");
            return;
        }
        const int method = le16(zip, at + 10);
        const quint32 crc = le32(zip, at + 16);
        const qsizetype packed = le32(zip, at + 20);
        const qsizetype size = le32(zip, at + 24);
        const int nameLen = le16(zip, at + 28);
        const qsizetype local = le32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + le16(zip, at + 30) + le16(zip, at + 32);
        if (le32(zip, local) != 0x04034b50) {
            m_error = QStringLiteral("damaged workbook member ") + name;
            return;
        }
        const qsizetype data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
        if (data + packed > zip.size()) {
            m_error = QStringLiteral("cut workbook member ") + name;
            return;
        }
        const QByteArray raw = zip.mid(data, packed);
        QByteArray content;
        if (method == 0)
            content = raw;
        else if (method != 8 || !inflateRaw(raw, size, content)) {
            m_error = QStringLiteral("unreadable workbook member ") + name;
            return;
        }
        if (crc32(0, reinterpret_cast<const Bytef *>(content.constData()), uInt(content.size())) != crc) {
            m_error = QStringLiteral("damaged workbook member ") + name;
            return;
        }
        m_entries.emplace_back(name, content);
    }
    if (!entry(QStringLiteral("xl/workbook.xml")))
        m_error = QStringLiteral("not a workbook");
}

const QByteArray *XlsxTemplate::entry(const QString &name) const
{
    for (const auto &e : m_entries)
        if (e.first == name)
            return &e.second;
    return nullptr;
}

// The member of the named sheet, through the workbook's relationships.
QString XlsxTemplate::sheetPath(const QString &sheet) const
{
    const QByteArray *book = entry(QStringLiteral("xl/workbook.xml"));
    const QByteArray *rels = entry(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!book || !rels)
        return {};
    QString id;
    for (QXmlStreamReader r(*book); !r.atEnd();) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("sheet")
            && r.attributes().value(QStringLiteral("name")) == sheet) {
            for (const QXmlStreamAttribute &a : r.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
            break;
        }
    }
    if (id.isEmpty())
        return {};
    for (QXmlStreamReader r(*rels); !r.atEnd();) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")
            && r.attributes().value(QStringLiteral("Id")) == id) {
            const QString target = r.attributes().value(QStringLiteral("Target")).toString();
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return {};
}

bool XlsxTemplate::hasSheet(const QString &name) const
{
    const QString path = sheetPath(name);
    return !path.isEmpty() && entry(path);
}

void XlsxTemplate::setText(const QString &sheet, int row, int col, const QString &text)
{
    const QString path = sheetPath(sheet);
    if (path.isEmpty() || row < 1 || col < 1)
        return;
    m_edits[path][{row, col}] = text.left(kXlsxMaxCellText);
}

// Streams the sheet, replacing the edited cells and adding the missing ones
// in row and column order.
QByteArray XlsxTemplate::filledSheet(const QByteArray &xml, const CellEdits &edits) const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    QXmlStreamReader r(xml);
    auto pending = edits.begin();
    const auto flushRowsBefore = [&](int row) {
        while (pending != edits.end() && pending->first.first < row) {
            const int current = pending->first.first;
            w.writeStartElement(QStringLiteral("row"));
            w.writeAttribute(QStringLiteral("r"), QString::number(current));
            for (; pending != edits.end() && pending->first.first == current; ++pending)
                writeCell(w, current, pending->first.second, pending->second, {});
            w.writeEndElement();
        }
    };
    bool inData = false;
    int lastRow = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.hasError())
            break;
        if (r.isStartElement() && r.name() == QLatin1String("sheetData")) {
            inData = true;
            copyToken(r, w);
            continue;
        }
        if (inData && r.isEndElement() && r.name() == QLatin1String("sheetData")) {
            flushRowsBefore(INT_MAX);
            inData = false;
            copyToken(r, w);
            continue;
        }
        if (!(inData && r.isStartElement() && r.name() == QLatin1String("row"))) {
            copyToken(r, w);
            continue;
        }
        const QStringView rowText = r.attributes().value(QStringLiteral("r"));
        const int row = rowText.isEmpty() ? lastRow + 1 : rowText.toInt();
        lastRow = row;
        flushRowsBefore(row);
        copyToken(r, w);
        int lastCol = 0;
        const auto flushCellsBefore = [&](int col) {
            for (; pending != edits.end() && pending->first.first == row && pending->first.second < col; ++pending)
                writeCell(w, row, pending->first.second, pending->second, {});
        };
        // The cells of the row.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isEndElement() && r.name() == QLatin1String("row")) {
                flushCellsBefore(INT_MAX);
                copyToken(r, w);
                break;
            }
            if (!(r.isStartElement() && r.name() == QLatin1String("c"))) {
                // Anything else inside a row is copied whole.
                copySubtree(r, w);
                continue;
            }
            const QStringView ref = r.attributes().value(QStringLiteral("r"));
            const int col = ref.isEmpty() ? lastCol + 1 : cellRef(ref).second;
            lastCol = col;
            flushCellsBefore(col);
            if (pending != edits.end() && pending->first == std::pair{row, col}) {
                writeCell(w, row, col, pending->second, r.attributes().value(QStringLiteral("s")).toString());
                ++pending;
                r.skipCurrentElement();
                continue;
            }
            copySubtree(r, w);
        }
    }
    return r.hasError() ? QByteArray() : out;
}

bool XlsxTemplate::saveAs(const QString &path)
{
    if (!ok())
        return false;
    QByteArray zip;
    QByteArray directory;
    int count = 0;
    for (const auto &[name, original] : m_entries) {
        QByteArray content = original;
        if (const auto it = m_edits.find(name); it != m_edits.end()) {
            content = filledSheet(original, it->second);
            if (content.isEmpty()) {
                m_error = QStringLiteral("unreadable sheet ") + name;
                return false;
            }
        }
        const QByteArray packed = deflateRaw(content);
        const QByteArray fileName = name.toUtf8();
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef *>(content.constData()), uInt(content.size()));
        const auto header = [&](QByteArray &out, bool central) {
            put32(out, central ? 0x02014b50 : 0x04034b50);
            if (central)
                put16(out, 20);
            put16(out, 20);   // version needed
            put16(out, 0x0800); // names in UTF-8
            put16(out, 8);    // deflate
            put32(out, 0);    // time and date
            put32(out, crc);
            put32(out, quint32(packed.size()));
            put32(out, quint32(content.size()));
            put16(out, quint32(fileName.size()));
            put16(out, 0); // extra
        };
        const quint32 offset = quint32(zip.size());
        header(zip, false);
        zip.append(fileName);
        zip.append(packed);
        header(directory, true);
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory.append(fileName);
        ++count;
    }
    const quint32 directoryAt = quint32(zip.size());
    zip.append(directory);
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, quint32(count));
    put16(zip, quint32(count));
    put32(zip, quint32(directory.size()));
    put32(zip, directoryAt);
    put16(zip, 0);

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(zip) != zip.size() || !out.commit()) {
        m_error = out.errorString();
        return false;
    }
    return true;
}
