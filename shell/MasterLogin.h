#pragma once

#include <QString>

// The built-in master login: an installation setting ([Master] LoginID and
// PasswordHash of Install.ini) whose defaults are the built-in ID and the
// hash of the built-in password. An entry set empty switches it off.
bool IsMasterLogin(const QString &loginId, const QString &password);
