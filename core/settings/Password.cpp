#include "Password.h"

#include "OnDemandLibrary.h"

#include <sodium.h>

namespace {
// libsodium is opened on first use, so start-up does not map it.
struct SodiumApi {
    decltype(&crypto_pwhash_str) pwhashStr = nullptr;
    decltype(&crypto_pwhash_str_verify) pwhashStrVerify = nullptr;
};

// Null when the library cannot be loaded or initialised: no hash is made and
// none is accepted.
const SodiumApi *sodium()
{
    static const SodiumApi *const api = []() -> const SodiumApi * {
        static OnDemandLibrary library("libsodium.so.23");
        static SodiumApi functions;
        decltype(&sodium_init) init = nullptr;
        const bool ok = library.Resolve(init, "sodium_init")
                        && library.Resolve(functions.pwhashStr, "crypto_pwhash_str")
                        && library.Resolve(functions.pwhashStrVerify, "crypto_pwhash_str_verify") && init() >= 0;
        return ok ? &functions : nullptr;
    }();
    return api;
}
} // namespace

QString HashPassword(const QString &password)
{
    const SodiumApi *api = sodium();
    if (!api)
        return {};
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (api->pwhashStr(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString &password, const QString &storedHash)
{
    const QByteArray hash = storedHash.toLatin1();
    // The library reads a NUL-terminated string of bounded length.
    const SodiumApi *api = sodium();
    if (hash.isEmpty() || hash.size() >= qsizetype(crypto_pwhash_STRBYTES) || hash.contains('\0') || !api)
        return false;
    const QByteArray bytes = password.toUtf8();
    return api->pwhashStrVerify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}
