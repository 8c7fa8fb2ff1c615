// Prepares an update folder for the update server.
//
//   velmorix-update-manifest keygen SECRET_KEY_FILE
//       writes a new signing key (base64, mode 600) and prints its public key,
//       the value of Install.ini [Update] PublicKey;
//   velmorix-update-manifest sign SECRET_KEY_FILE FOLDER [DETAILS_FILE]
//       lists every file under FOLDER in FOLDER/update.manifest and signs it
//       into FOLDER/update.manifest.sig.
#include "Manifest.h"
#include "UpdateSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <sodium.h>

namespace {
int usage()
{
    QTextStream(stderr) << "usage: velmorix-update-manifest keygen SECRET_KEY_FILE\n"
                           "       velmorix-update-manifest sign SECRET_KEY_FILE FOLDER [DETAILS_FILE]\n";
    return 2;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves the old file in place.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

// NewOnly refuses an existing file and the owner-only permissions apply at creation; the secret
// key is stored base64 with a newline, and the public key goes to stdout.
int keygen(const QString &keyFile)
{
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    QByteArray sk(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    crypto_sign_keypair(pk, reinterpret_cast<unsigned char *>(sk.data()));
    QFile out(keyFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || out.write(sk.toBase64() + '\n') < 0 || !out.flush()) {
        QTextStream(stderr) << keyFile << ": cannot create (an existing key is never overwritten)\n";
        return 1;
    }
    QTextStream(stdout) << QByteArray(reinterpret_cast<const char *>(pk), sizeof pk).toBase64() << '\n';
    return 0;
}

int sign(const QString &keyFile, const QString &folder, const QString &details)
{
    QFile f(keyFile);
    if (!f.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << keyFile << ": cannot read\n";
        return 1;
    }
    // trimmed drops the newline keygen appends before decoding.
    const QByteArray sk = QByteArray::fromBase64(f.readAll().trimmed());
    const QByteArray text = FormatManifest(DescribeFolder(folder, kProductKey, details));
    // An empty signature means the decoded key was not usable for signing.
    const QByteArray sig = SignManifest(text, sk);
    if (sig.isEmpty()) {
        QTextStream(stderr) << keyFile << ": not a signing key\n";
        return 1;
    }
    // Checks the text against the client's own parser before anything is written, so an
    // unacceptable folder changes nothing.
    if (!ParseManifest(text)) {
        QTextStream(stderr) << folder << ": holds a file name the client refuses\n";
        return 1;
    }
    const QDir dir(folder);
    // The manifest is written before its signature.
    if (!writeFile(dir.filePath(kManifestName), text) || !writeFile(dir.filePath(kSignatureName), sig + '\n')) {
        QTextStream(stderr) << folder << ": cannot write the manifest\n";
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Crypto calls need the library initialised first.
    if (sodium_init() < 0)
        return 1;
    if (args.size() == 2 && args[0] == QLatin1String("keygen"))
        return keygen(args[1]);
    if ((args.size() == 3 || args.size() == 4) && args[0] == QLatin1String("sign"))
        return sign(args[1], args[2], args.value(3));
    return usage();
}
