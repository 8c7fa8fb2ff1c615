#include "UpdateSettings.h"

#include "InstallSettings.h"

namespace {
const QString kSection = QStringLiteral("Update");
// The maker's release signing key.
const char *const kDefaultPublicKey = "WjkZFbhoHtTEpTuMLxHpcGewRF6EXvWr1giH8z3+BKY=";

QString setting(const char *key, const QString &defaultValue)
{
    return InstallSetting(kSection, QString::fromLatin1(key), defaultValue);
}
} // namespace

UpdateServer UpdateServerFromSettings()
{
    UpdateServer s;
    s.address = setting("Server", QString()).trimmed();
    s.account = setting("Account", QStringLiteral("twUpdate"));
    s.password = setting("Password", QStringLiteral("wbMorlex7351"));
    s.folder = setting("Folder", QStringLiteral("VELMORIX/")).trimmed();
    s.publicKey = QByteArray::fromBase64(setting("PublicKey", QString::fromLatin1(kDefaultPublicKey)).trimmed().toLatin1());
    return s;
}
