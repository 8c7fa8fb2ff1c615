/*
 * Builds the UpdateServer for an installation from the [Update] section of its Install.ini, one
 * key per field. A missing or empty key takes its built-in value.
 */
#include "UpdateSettings.h"

#include "Ini.h"

#include <QDir>

namespace {
const QString kSection = QStringLiteral("Update");
// The maker's release signing key.
const char *const kDefaultPublicKey = "WjkZFbhoHtTEpTuMLxHpcGewRF6EXvWr1giH8z3+BKY=";

QString setting(const QString &file, const char *key, const QString &defaultValue)
{
    const QString v = ReadIniValue(kSection, QString::fromLatin1(key), file);
    // An empty value counts as missing, so a key written with no value still gets the default.
    return v.isEmpty() ? defaultValue : v;
}
} // namespace

UpdateServer UpdateServerFromSettings(const QString &installFolder)
{
    const QString file = QDir(installFolder).filePath(QStringLiteral("Install.ini"));
    UpdateServer s;
    // Server has no default, so an empty address comes back as it is.
    s.address = setting(file, "Server", QString()).trimmed();
    s.account = setting(file, "Account", QStringLiteral("twUpdate"));
    s.password = setting(file, "Password", QStringLiteral("wbMorlex7351"));
    s.folder = setting(file, "Folder", QStringLiteral("VELMORIX/")).trimmed();
    // The base64 text is trimmed and then decoded into the raw key bytes the library checks
    // signatures with.
    s.publicKey = QByteArray::fromBase64(setting(file, "PublicKey", QString::fromLatin1(kDefaultPublicKey)).trimmed().toLatin1());
    return s;
}
