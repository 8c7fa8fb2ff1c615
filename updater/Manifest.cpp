/*
 * Reads, writes, signs and checks the update manifest. The build side calls DescribeFolder to hash
 * every file under a folder, FormatManifest to turn that into text and SignManifest to sign those
 * exact bytes. The updating side calls VerifyManifestSignature on the bytes as received before
 * ParseManifest turns them back into entries. IsSafeRelativePath guards every file path and
 * details name the parser accepts, and FileSha256 serves both describing a folder and comparing
 * installed files. Each libsodium entry point calls sodium_init first, which libsodium allows to
 * be repeated.
 */
#include "Manifest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sodium.h>

namespace {

// Generous bounds: a path never needs more, and a file list this long is an attack.
constexpr qsizetype kMaxPathLength = 1024;
constexpr qsizetype kMaxFiles = 100000;

// Stores why in *error only when the caller passed somewhere to put it, and returns false, so the
// parser can record a reason whether or not the caller wants one.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}
} // namespace

bool IsSafeRelativePath(const QString &path)
{
    // A leading slash would make the path absolute. A backslash and the control characters (below
    // 0x20, and DEL) are refused outright, so no name can carry another separator or break a line
    // of the manifest.
    if (path.isEmpty() || path.size() > kMaxPathLength || path.startsWith(u'/'))
        return false;
    for (const QChar c : path)
        if (c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    // Splitting on '/' also catches doubled and trailing slashes, since each leaves an empty
    // component: "a//b" and "a/" are refused, "a/b" passes.
    for (const QStringView part : QStringView(path).split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

bool VerifyManifestSignature(const QByteArray &manifest, const QByteArray &signatureBase64,
                             const QByteArray &publicKey)
{
    // The public key must be exactly crypto_sign_PUBLICKEYBYTES (32) long; any other length
    // returns false before libsodium sees it.
    if (sodium_init() < 0 || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    // Surrounding whitespace, such as a trailing newline in the signature file, is trimmed first;
    // any other character outside base64 aborts decoding, and the check then fails.
    const auto decoded = QByteArray::fromBase64Encoding(signatureBase64.trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // A detached Ed25519 signature is crypto_sign_BYTES (64) long, so a decoded value of any other
    // size is refused.
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES)
        return false;
    // Verifies over the manifest bytes exactly as given, so the caller must parse the same bytes
    // it checked; libsodium returns 0 only for a valid signature.
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(decoded.decoded.constData()),
                                       reinterpret_cast<const unsigned char *>(manifest.constData()),
                                       quint64(manifest.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
}

std::optional<Manifest> ParseManifest(const QByteArray &text, QString *error)
{
    // Splitting on '\n' leaves any '\r' at the end of each line. The header is compared after
    // trimming, and later lines drop one trailing '\r' below, so CRLF text parses as well.
    QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kManifestHeader) {
        fail(error, QStringLiteral("not an update manifest"));
        return std::nullopt;
    }
    Manifest m;
    QSet<QString> seen;
    // Parsing starts after the header. Blank lines are skipped; an unknown entry, a bad file line
    // or an unsafe details name stops the parse with nullopt. A later product or details line
    // replaces an earlier one.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QString where = QStringLiteral("line %1").arg(i + 1);
        if (line.startsWith("product ")) {
            // mid(8) drops the eight bytes of "product ", keeping the rest of the line, spaces
            // included, as the product key.
            m.product = QString::fromUtf8(line.mid(8));
        } else if (line.startsWith("details ")) {
            // The same eight-byte cut for "details "; the name must pass the same path rules as
            // listed files.
            m.detailsFileName = QString::fromUtf8(line.mid(8));
            if (!IsSafeRelativePath(m.detailsFileName)) {
                fail(error, where + QStringLiteral(": unsafe details file name"));
                return std::nullopt;
            }
        } else if (line.startsWith("file ")) {
            // file <mode> <size> <sha256> <path>; the path may hold spaces.
            const QList<QByteArray> f = line.split(' ');
            if (f.size() < 5) {
                fail(error, where + QStringLiteral(": short file line"));
                return std::nullopt;
            }
            ManifestFile file;
            bool sizeOk = false;
            // toULongLong accepts a leading sign, so '-' and '+' are refused separately below;
            // text that is not a number leaves sizeOk false.
            file.size = f[2].toULongLong(&sizeOk);
            // fromHex skips characters that are not hex instead of failing. The hash check below
            // therefore also compares the re-encoded bytes with the lower-cased field, so a field
            // with a non-hex character cannot pass.
            const QByteArray hash = QByteArray::fromHex(f[3]);
            // Byte offset of the path: the five bytes of "file " plus each of the three fields and
            // the space after it. For "file 644 10 <64 hex digits> a b" that is 5+3+1+2+1+64+1 =
            // 77, so the path is "a b" with its space kept.
            const qsizetype pathStart = 5 + f[1].size() + 1 + f[2].size() + 1 + f[3].size() + 1;
            file.path = QString::fromUtf8(line.mid(pathStart));
            // The checks run in this order and the first that fails names the reason. Every
            // failure falls through to the nullopt after the chain; only success continues with
            // the next line.
            if (f[1] != "755" && f[1] != "644")
                fail(error, where + QStringLiteral(": bad mode"));
            else if (!sizeOk || f[2].startsWith('-') || f[2].startsWith('+'))
                fail(error, where + QStringLiteral(": bad size"));
            else if (f[3].size() != 64 || hash.size() != 32 || hash.toHex() != f[3].toLower())
                fail(error, where + QStringLiteral(": bad hash"));
            else if (!IsSafeRelativePath(file.path))
                fail(error, where + QStringLiteral(": unsafe path"));
            else if (seen.contains(file.path))
                fail(error, where + QStringLiteral(": path listed twice"));
            else if (m.files.size() >= kMaxFiles)
                fail(error, where + QStringLiteral(": too many files"));
            else {
                // Only after every check passes does the entry get its hash and mode and start
                // counting toward the duplicate and file-count limits.
                file.sha256 = hash;
                file.executable = f[1] == "755";
                seen.insert(file.path);
                m.files.append(file);
                continue;
            }
            return std::nullopt;
        } else {
            fail(error, where + QStringLiteral(": unknown entry"));
            return std::nullopt;
        }
    }
    // A manifest holding only the header and a product line is still returned, with an empty file
    // list.
    return m;
}

QByteArray FormatManifest(const Manifest &manifest)
{
    // Fields go out in the order ParseManifest reads them, one space apart, so its output parses
    // back. The product line is always written, the details line only when a name is set.
    QByteArray out = kManifestHeader + '\n';
    out += "product " + manifest.product.toUtf8() + '\n';
    if (!manifest.detailsFileName.isEmpty())
        out += "details " + manifest.detailsFileName.toUtf8() + '\n';
    // The mode comes from the executable flag alone, and the hash is written as lower-case hex,
    // the form the parser's round-trip check expects.
    for (const ManifestFile &f : manifest.files)
        out += "file " + QByteArray(f.executable ? "755" : "644") + ' ' + QByteArray::number(f.size) + ' '
            + f.sha256.toHex() + ' ' + f.path.toUtf8() + '\n';
    return out;
}

// Reads in 64 KiB pieces, so a large file never sits in memory whole. A failed open or read
// returns an empty array, which never equals a 32-byte manifest hash.
QByteArray FileSha256(const QString &path)
{
    QFile file(path);
    if (sodium_init() < 0 || !file.open(QIODevice::ReadOnly))
        return {};
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0)
            return {};
        // read returns 0 at end of file and a negative count on error.
        if (n == 0)
            break;
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char *>(buffer.constData()),
                                  quint64(n));
    }
    QByteArray digest(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char *>(digest.data()));
    return digest;
}

Manifest DescribeFolder(const QString &folder, const QString &product, const QString &detailsFileName)
{
    Manifest m;
    m.product = product;
    m.detailsFileName = detailsFileName;
    // Absolute, so the paths found below it are relative to it whatever the
    // working folder (QDir::relativeFilePath gives a relative path back as is).
    const QDir root(QFileInfo(folder).absoluteFilePath());
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) {
        // Results are relative to root with '/' between components. The manifest and its signature
        // are left out only where their relative path matches the bare name, that is at the top
        // level.
        const QString rel = root.relativeFilePath(it.next());
        if (rel != kManifestName && rel != kSignatureName)
            paths.append(rel);
    }
    // Sorting makes the file list, and so the manifest text and its signature, the same for the
    // same folder whatever order the directory listing returns.
    paths.sort();
    for (const QString &rel : paths) {
        const QFileInfo info(root.filePath(rel));
        // Only the owner's execute bit decides whether the file is written with mode 755.
        m.files.append({rel, quint64(info.size()), FileSha256(info.filePath()),
                        info.permissions().testFlag(QFileDevice::ExeOwner)});
    }
    return m;
}

QByteArray SignManifest(const QByteArray &text, const QByteArray &secretKey)
{
    // The secret key must be crypto_sign_SECRETKEYBYTES (64) long; a wrong length or a failed init
    // returns an empty array rather than a signature.
    if (sodium_init() < 0 || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray sig(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(text.constData()), quint64(text.size()),
                         reinterpret_cast<const unsigned char *>(secretKey.constData()));
    // Encoded as base64, the form VerifyManifestSignature decodes.
    return sig.toBase64();
}
