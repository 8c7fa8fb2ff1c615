/*
 * Exercises the updater's manifest library: path and URL filters, detached signatures, text
 * formatting and parsing, and the folder scan used by the signing tool. The cases are tables run
 * through one loop, so a failing entry is reported with its input. Signature tests sign the exact
 * manifest bytes and then vary one input at a time. The folder test builds a temporary tree,
 * changes the working folder, and checks that each spelling of the folder gives the same manifest,
 * which must then parse again.
 */
#include "Manifest.h"
#include "UpdateLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <sodium.h>

namespace {
// Each instance generates a fresh random key pair, so two instances give unrelated keys for the
// wrong-key case.
struct Keys {
    QByteArray pk{crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized};
    QByteArray sk{crypto_sign_SECRETKEYBYTES, Qt::Uninitialized};
    Keys()
    {
        // sodium_init returns 0 on first use and 1 when already done; only a negative value is a
        // failure.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(pk.data()), reinterpret_cast<unsigned char *>(sk.data()));
    }
};

// 64 hex characters, the text length of a 32-byte digest, so entries built with it fail only for
// the reason each case introduces.
const QByteArray kHash(64, 'a');
} // namespace

TEST(UpdatePaths, OnlyPlainRelativePathsAreSafe)
{
    // Non-ASCII names and spaces are accepted; empty, absolute, parent-escaping, doubled or
    // trailing slash, dot segment, backslash and control characters are all refused.
    const struct { const char *path; bool safe; } cases[] = {
        {"VELMORIXRun", true},      {"lib/libx.so.1", true},  {"문서/안내 1.txt", true},
        {"", false},                {"/etc/passwd", false},   {"../x", false},
        {"a/../../x", false},       {"a//b", false},          {"./a", false},
        {"a/", false},              {"a\\b", false},          {"a\nb", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsSafeRelativePath(QString::fromUtf8(c.path)), c.safe) << c.path;
}

TEST(UpdatePaths, HttpOnlyOnLoopback)
{
    // Plain http is accepted only for loopback hosts, by name or by IPv4 or IPv6 address; other
    // schemes and an empty URL are refused.
    const struct { const char *url; bool allowed; } cases[] = {
        {"https://update.example.com/", true}, {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},           {"http://[::1]:81/", true},
        {"http://update.example.com/", false}, {"http://10.0.0.5/", false},
        {"ftp://127.0.0.1/", false},           {"file:///etc/", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsAllowedUpdateUrl(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

TEST(UpdateManifest, SignatureBindsTheExactBytesToTheKey)
{
    const Keys keys;
    const Keys other;
    const QByteArray text = "VELMORIX-UPDATE 1\nproduct p\nfile 644 3 " + kHash + " a\n";
    const QByteArray sig = SignManifest(text, keys.sk);
    EXPECT_TRUE(VerifyManifestSignature(text, sig, keys.pk));

    QByteArray changed = text;
    // Index size-2 is the file name just before the final newline, so one byte changes from 'a' to
    // 'b'.
    changed[changed.size() - 2] = 'b';
    EXPECT_FALSE(VerifyManifestSignature(changed, sig, keys.pk));
    EXPECT_FALSE(VerifyManifestSignature(text, sig, other.pk));
    // Bad base64, a truncated signature and a 31-byte public key must each give false rather than
    // an error.
    EXPECT_FALSE(VerifyManifestSignature(text, "not base64!", keys.pk));
    EXPECT_FALSE(VerifyManifestSignature(text, sig.left(20), keys.pk));
    EXPECT_FALSE(VerifyManifestSignature(text, sig, keys.pk.left(31)));
}

TEST(UpdateManifest, FormatAndParseRoundTrip)
{
    Manifest m;
    m.product = QStringLiteral("SOFTWARE\\(주)TARNWELL\\(주)TARNWELL DODAreru");
    m.detailsFileName = QStringLiteral("안내.txt");
    // A size of five billion is above the 32-bit range, so the round trip proves 64-bit sizes
    // survive the text form.
    m.files = {{QStringLiteral("VELMORIXRun"), 5'000'000'000ULL, QByteArray(32, '\x01'), true},
               {QStringLiteral("doc/a b.txt"), 0, QByteArray(32, '\xfe'), false}};
    const std::optional<Manifest> back = ParseManifest(FormatManifest(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->product, m.product);
    EXPECT_EQ(back->detailsFileName, m.detailsFileName);
    ASSERT_EQ(back->files.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back->files[i].path, m.files[i].path);
        EXPECT_EQ(back->files[i].size, m.files[i].size);
        EXPECT_EQ(back->files[i].sha256, m.files[i].sha256);
        EXPECT_EQ(back->files[i].executable, m.files[i].executable);
    }
}

TEST(UpdateManifest, RefusesMalformedEntries)
{
    const QByteArray head = "VELMORIX-UPDATE 1\nproduct p\n";
    // Each case breaks one rule: format version, escaping or absolute path, mode 4755, negative or
    // non-numeric size, short or non-hex hash, missing name, duplicate name, unsafe details name,
    // unknown directive.
    const QByteArray cases[] = {
        "VELMORIX-UPDATE 2\nproduct p\n",
        head + "file 644 3 " + kHash + " ../escape\n",
        head + "file 644 3 " + kHash + " /abs\n",
        head + "file 4755 3 " + kHash + " a\n",
        head + "file 644 -3 " + kHash + " a\n",
        head + "file 644 x " + kHash + " a\n",
        head + "file 644 3 abc a\n",
        head + "file 644 3 " + QByteArray(64, 'g') + " a\n",
        head + "file 644 3 " + kHash + "\n",
        head + "file 644 3 " + kHash + " a\nfile 644 3 " + kHash + " a\n",
        head + "details ../notes.txt\n",
        head + "run rm -rf /\n",
    };
    for (const QByteArray &text : cases)
        EXPECT_FALSE(ParseManifest(text)) << text.constData();
}

// The folder as the signing tool is given it: absolute, or relative to the
// working folder in any spelling.
TEST(UpdateManifest, DescribesAFolderWithoutItsOwnManifest)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("b.txt"), "bee");
    write(QStringLiteral("sub/a.bin"), "a");
    // Stale manifest and signature files must be left out of the listing, so exactly two files
    // remain.
    write(kManifestName, "old");
    write(kSignatureName, "old");
    const QString working = QDir::currentPath();
    // Runs from the temporary folder's parent so the relative spellings below resolve to the same
    // folder.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(dir.path()).path()));
    const QString name = QFileInfo(dir.path()).fileName();
    // Absolute path, bare name, "./name/" and a path that steps up and back down through the
    // parent.
    for (const QString &folder : {dir.path(), name, QStringLiteral("./") + name + QLatin1Char('/'),
                                  QStringLiteral("../") + QFileInfo(QFileInfo(dir.path()).path()).fileName()
                                      + QLatin1Char('/') + name}) {
        SCOPED_TRACE(folder.toStdString());
        const Manifest m = DescribeFolder(folder, QStringLiteral("p"), {});
        ASSERT_EQ(m.files.size(), 2);
        // Entries come out in path order with forward slashes, "b.txt" before "sub/a.bin".
        EXPECT_EQ(m.files[0].path, QStringLiteral("b.txt"));
        EXPECT_EQ(m.files[1].path, QStringLiteral("sub/a.bin"));
        EXPECT_EQ(m.files[0].size, 3u);
        QByteArray expected(crypto_hash_sha256_BYTES, Qt::Uninitialized);
        crypto_hash_sha256(reinterpret_cast<unsigned char *>(expected.data()),
                           reinterpret_cast<const unsigned char *>("bee"), 3);
        EXPECT_EQ(m.files[0].sha256, expected);
        EXPECT_TRUE(ParseManifest(FormatManifest(m)));
    }
    // Restores the working folder so later tests see the original one.
    QDir::setCurrent(working);
}
