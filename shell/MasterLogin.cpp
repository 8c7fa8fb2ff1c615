#include "MasterLogin.h"

#include "InstallSettings.h"
#include "Password.h"

namespace {
// Hash of the original built-in password.
constexpr auto kDefaultMasterHash =
    "$argon2id$v=19$m=65536,t=2,p=1$irWug5FbyXH6RLZxroXRNw$vF+Ep7rMSDJGcmwh3OisqUb4WQOBqlZDZBMPvkY3EQk";
} // namespace

bool IsMasterLogin(const QString &loginId, const QString &password)
{
    const QString id = InstallSetting(QStringLiteral("Master"), QStringLiteral("LoginID"), QStringLiteral("tavel"));
    if (id.isEmpty() || loginId != id)
        return false;
    const QString hash =
        InstallSetting(QStringLiteral("Master"), QStringLiteral("PasswordHash"), QString::fromLatin1(kDefaultMasterHash));
    return VerifyPassword(password, hash);
}
