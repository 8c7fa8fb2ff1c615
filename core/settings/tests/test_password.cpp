/*
 * Checks that HashPassword yields a salted "$argon2id$" string that VerifyPassword accepts only
 * for the same password. It also checks that VerifyPassword returns false without throwing for any
 * malformed, altered or plain-text stored value.
 */
#include "Password.h"

#include <gtest/gtest.h>

namespace {
struct RoundTrip {
    const char *name;
    const char *password;
};
void PrintTo(const RoundTrip &c, std::ostream *os) { *os << c.name; }

class PasswordRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(PasswordRoundTrip, VerifiesItsOwnHashOnly)
{
    const QString password = QString::fromUtf8(GetParam().password);
    const QString hash = HashPassword(password);
    ASSERT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    // Skipped for the empty password, since every string contains the empty one.
    if (!password.isEmpty()) {
        EXPECT_FALSE(hash.contains(password));
    }
    EXPECT_TRUE(VerifyPassword(password, hash));
    EXPECT_FALSE(VerifyPassword(password + QLatin1Char('x'), hash));
}

INSTANTIATE_TEST_SUITE_P(Password, PasswordRoundTrip,
                         testing::Values(RoundTrip{"ascii", "manager1"}, RoundTrip{"hangul", "비밀번호123"},
                                         RoundTrip{"quote", "p@ss'word"}, RoundTrip{"empty", ""}),
                         [](const testing::TestParamInfo<RoundTrip> &i) { return std::string(i.param.name); });

TEST(Password, SameTextHashesDifferently)
{
    // Equal hashes for equal text would mean there is no fresh salt per call.
    EXPECT_NE(HashPassword(QStringLiteral("manager1")), HashPassword(QStringLiteral("manager1")));
}

const QString &storedHash()
{
    // Computed once and then shared by every case that calls this, since each argon2id hash is
    // deliberately costly to compute.
    static const QString h = HashPassword(QStringLiteral("manager1"));
    return h;
}

QString tampered()
{
    QString h = storedHash();
    const qsizetype at = h.size() - 10; // inside the digest
    // Swapping between 'A' and 'B' guarantees that the character really changes, whichever of the
    // two it held.
    h[at] = h[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    return h;
}

struct Refusal {
    const char *name;
    QString password;
    QString stored;
};
void PrintTo(const Refusal &c, std::ostream *os) { *os << c.name; }

class PasswordRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(PasswordRefusal, IsFalseWithoutThrowing)
{
    EXPECT_FALSE(VerifyPassword(GetParam().password, GetParam().stored));
}

// Besides wrong and case-changed passwords, the cases feed in a half-length hash, an empty one,
// the plain password itself, a cut-off parameter string, 500 '$' characters, and a hash with a NUL
// inserted after its tenth character.
INSTANTIATE_TEST_SUITE_P(
    Password, PasswordRefusal,
    testing::Values(Refusal{"wrongPassword", "manager2", storedHash()},
                    Refusal{"caseDiffers", "Manager1", storedHash()},
                    Refusal{"emptyPassword", "", storedHash()},
                    Refusal{"tamperedHash", "manager1", tampered()},
                    Refusal{"truncatedHash", "manager1", storedHash().left(storedHash().size() / 2)},
                    Refusal{"emptyHash", "", ""},
                    Refusal{"plainTextStored", "manager1", "manager1"},
                    Refusal{"garbage", "manager1", "$argon2id$v=19$m=x"},
                    Refusal{"overlong", "manager1", QString(500, QLatin1Char('$'))},
                    Refusal{"nulInside", "manager1", storedHash().left(10) + QChar(0) + storedHash().mid(10)}),
    [](const testing::TestParamInfo<Refusal> &i) { return std::string(i.param.name); });
} // namespace
