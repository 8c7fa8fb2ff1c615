/*
 * Reads a pipe-separated address file, taking its text as UTF-8 or, failing that, CP949. Each
 * line's sido, gugun and dong columns, at the positions the layout gives, are checked against the
 * SIDO table and against the file's earlier lines. Only triples not seen before are inserted, all
 * in one transaction, followed by a statistics refresh of SIDO. The result counts the non-empty
 * lines, the skipped lines and the added triples, or carries an error text when the file cannot be
 * opened or decoded.
 */
#include "AddressImport.h"

#include "Db.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <iconv.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {
// The public files come in CP949; iconv decodes it (Qt may lack the codec).
bool decodeCp949(const QByteArray &bytes, QString &text)
{
    // iconv_open reports a missing converter by returning (iconv_t)-1.
    const iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // A two-byte CP949 character becomes at most three UTF-8 bytes, so twice the input size is
    // enough. The extra 16 bytes leave room even for empty input.
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    // A single call converts the whole buffer. An invalid or cut-off sequence, or a full output
    // buffer, makes it return -1.
    const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok)
        return false;
    // outLeft is the unused tail of the buffer, and cutting it off leaves only the converted
    // bytes.
    out.truncate(out.size() - int(outLeft));
    text = QString::fromUtf8(out);
    return true;
}

bool decodeFile(const QByteArray &bytes, QString &text)
{
    // Any invalid byte anywhere in the buffer sets hasError, which sends the whole file to CP949.
    // An empty file decodes as UTF-8 to empty text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return true;
    }
    return decodeCp949(bytes, text);
}

using Place = std::tuple<QString, QString, QString>;

// The \x1f separator keeps the parts apart, so "AB"+"C" and "A"+"BC" give different keys.
QString key(const Place &p)
{
    return std::get<0>(p) + QLatin1Char('\x1f') + std::get<1>(p) + QLatin1Char('\x1f') + std::get<2>(p);
}
} // namespace

AddressImportResult ImportAddressFile(DbSession &session, const QString &path, const AddressFileLayout &layout)
{
    AddressImportResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return result;
    }
    QString text;
    if (!decodeFile(file.readAll(), text)) {
        result.error = QStringLiteral("%1: neither UTF-8 nor CP949 text").arg(path);
        return result;
    }

    QSet<QString> known;
    // The stored values are trimmed, as the file's fields are, so both sides compare alike.
    for (Recordset r = session.query(QStringLiteral("SELECT SIDO, GUGUN, DONG FROM SIDO")); !r.Eof(); r.MoveNext())
        known.insert(key({r.Text(0).trimmed(), r.Text(1).trimmed(), r.Text(2).trimmed()}));

    // Gives the field count a line must reach. With sido 0, gugun 1 and dong 3, a line needs 4
    // fields.
    const int needed = std::max({layout.sido, layout.gugun, layout.dong}) + 1;
    std::vector<Place> fresh;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        // Trimming also drops the \r that CRLF line endings leave after splitting on \n.
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        ++result.lines;
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() < needed) {
            ++result.skipped;
            continue;
        }
        const Place place{fields[layout.sido].trimmed(), fields[layout.gugun].trimmed(),
                          fields[layout.dong].trimmed()};
        // An empty gugun is allowed, but a line with an empty sido or dong is skipped.
        if (std::get<0>(place).isEmpty() || std::get<2>(place).isEmpty()) {
            ++result.skipped;
            continue;
        }
        // The file's own triples go into known as well, so a triple repeated within the file is
        // inserted only once.
        if (!known.contains(key(place))) {
            known.insert(key(place));
            fresh.push_back(place);
        }
    }

    DbTransaction tx(session);
    for (const Place &p : fresh)
        session.exec(QStringLiteral("INSERT INTO SIDO (SIDO, GUGUN, DONG) VALUES (?, ?, ?)"),
                     {std::get<0>(p), std::get<1>(p), std::get<2>(p)});
    DbAnalyzeChangedTables(session, {QStringLiteral("SIDO")});
    tx.commit();
    // With nothing new, the transaction still runs and commits with no inserts, and added is 0.
    result.added = int(fresh.size());
    return result;
}
