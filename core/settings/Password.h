#pragma once

#include <QString>

// A salted slow hash of the password (libsodium's Argon2id string form, with
// the interactive limits) over its UTF-8 bytes; empty if hashing failed.
QString HashPassword(const QString &password);

// True when password matches storedHash; false for an empty or malformed
// stored value.
bool VerifyPassword(const QString &password, const QString &storedHash);
