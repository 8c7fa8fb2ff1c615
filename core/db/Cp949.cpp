#include "Cp949.h"

#include <QByteArray>

#include <cerrno>
#include <iconv.h>

#include <limits>

namespace {

// One conversion handle per thread: iconv_t carries state and is not
// thread-safe, and opening it per character would dominate the cost.
class Cp949Encoder
{
public:
    Cp949Encoder() : m_cd(iconv_open("CP949", "UTF-8")) {}
    ~Cp949Encoder()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Cp949Encoder(const Cp949Encoder &) = delete;
    Cp949Encoder &operator=(const Cp949Encoder &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Bytes the code point takes in CP949, or 0 when CP949 cannot hold it.
    int encodedLength(char32_t cp) { return int(encode(cp).size()); }

    // The code point in CP949, empty when CP949 cannot hold it.
    QByteArray encode(char32_t cp)
    {
        char in[4];
        size_t inLeft = 0;
        if (cp < 0x800) {
            in[0] = char(0xC0 | (cp >> 6));
            in[1] = char(0x80 | (cp & 0x3F));
            inLeft = 2;
        } else if (cp < 0x10000) {
            in[0] = char(0xE0 | (cp >> 12));
            in[1] = char(0x80 | ((cp >> 6) & 0x3F));
            in[2] = char(0x80 | (cp & 0x3F));
            inLeft = 3;
        } else {
            in[0] = char(0xF0 | (cp >> 18));
            in[1] = char(0x80 | ((cp >> 12) & 0x3F));
            in[2] = char(0x80 | ((cp >> 6) & 0x3F));
            in[3] = char(0x80 | (cp & 0x3F));
            inLeft = 4;
        }
        char out[16];
        char *inPtr = in;
        char *outPtr = out;
        size_t outLeft = sizeof out;

        iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // clear state left by a failed call
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
            return {};
        iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
        return QByteArray(out, qsizetype(sizeof out - outLeft));
    }

private:
    iconv_t m_cd;
};

bool IsHangulSyllable(char32_t cp)
{
    return cp >= 0xAC00 && cp <= 0xD7A3;
}

int CodePointBytes(char32_t cp)
{
    if (cp < 0x80)
        return 1;
    // All 11,172 syllables are in CP949 (Unified Hangul Code).
    if (IsHangulSyllable(cp))
        return 2;
    if (cp >= 0xD800 && cp <= 0xDFFF) // lone surrogate becomes "?"
        return 1;

    thread_local Cp949Encoder encoder;
    if (!encoder.valid())
        return 2; // no converter: overestimate so cuts never exceed a limit
    const int n = encoder.encodedLength(cp);
    return n > 0 ? n : 1; // unmappable characters become one "?" byte
}

// Reads the code point at i and how many UTF-16 units it spans.
char32_t CodePointAt(const QString &text, qsizetype i, qsizetype *units)
{
    const char16_t u = text.at(i).unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size()) {
        const char16_t low = text.at(i + 1).unicode();
        if (QChar::isLowSurrogate(low)) {
            *units = 2;
            return QChar::surrogateToUcs4(u, low);
        }
    }
    *units = 1;
    return u;
}

} // namespace

int AnsiByteLength(const QString &text)
{
    qint64 total = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
            ++total;
            ++i;
            continue;
        }
        qsizetype units = 1;
        const char32_t cp = CodePointAt(text, i, &units);
        total += CodePointBytes(cp);
        i += units;
    }
    return total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(total);
}

QString LeftAnsiBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return {};
    qint64 total = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype units = 1;
        const char32_t cp = CodePointAt(text, i, &units);
        const int bytes = CodePointBytes(cp);
        if (total + bytes > maxBytes)
            break;
        total += bytes;
        i += units;
    }
    return i == n ? text : text.left(i);
}

QByteArray EncodeAnsiBytes(const QString &text)
{
    thread_local Cp949Encoder encoder;
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        qsizetype units = 1;
        const char32_t cp = CodePointAt(text, i, &units);
        i += units;
        if (cp < 0x80) {
            out.append(char(cp));
            continue;
        }
        const QByteArray bytes = encoder.valid() ? encoder.encode(cp) : QByteArray();
        out.append(bytes.isEmpty() ? QByteArray("?") : bytes);
    }
    return out;
}

QString DecodeAnsiBytes(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes);
    QByteArray out;
    char buffer[1024];
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (r == size_t(-1) && errno != E2BIG) {
            // A byte CP949 does not define: shown as "?" and skipped.
            out.append('?');
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return QString::fromUtf8(out);
}
