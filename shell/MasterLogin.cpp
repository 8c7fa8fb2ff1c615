#include "MasterLogin.h"

#include "InstallSettings.h"
#include "Password.h"

namespace {
// Hash of the built-in default password.
constexpr auto kDefaultMasterHash =
    "$argon2id$v=19$m=65536,t=2,p=1$irWug5FbyXH6RLZxroXRNw$vF+Ep7rMSDJGcmwh3OisqUb4WQOBqlZDZBMPvkY3EQk";
} // namespace

bool IsMasterLogin(const QString &loginId, const QString &password)
{
    // An entry set empty switches the master login off.
    const QString id =
        InstallSettingOrEmpty(QStringLiteral("Master"), QStringLiteral("LoginID"), QStringLiteral("tavel"));
    if (id.isEmpty() || loginId != id)
        return false;
    const QString hash = InstallSettingOrEmpty(QStringLiteral("Master"), QStringLiteral("PasswordHash"),
                                               QString::fromLatin1(kDefaultMasterHash));
    return !hash.isEmpty() && VerifyPassword(password, hash);
}
