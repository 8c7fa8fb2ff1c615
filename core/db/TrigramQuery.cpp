/*
 * Builds FTS5 queries that find a text as a substring in a trigram-tokenized column, quoting the
 * text as an FTS5 string, and lists a text's distinct trigrams.
 */
#include "TrigramQuery.h"

#include <QList>

QString TrigramSubstringQuery(const QString &column, const QString &text)
{
    // Length counts code points, not UTF-16 units: an emoji plus one letter is three units but two
    // characters, so it gives "".
    if (text.toUcs4().size() < 3 || column.isEmpty())
        return {};
    return column + QStringLiteral(" : ") + FtsString(text);
}

QStringList Trigrams(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    QStringList out;
    // Each window of three code points: "abcd" gives "abc" and "bcd"; a repeat is kept only where
    // it first appears.
    for (qsizetype i = 0; i + 3 <= points.size(); ++i) {
        const QString t = QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData() + i), 3);
        if (!out.contains(t))
            out << t;
    }
    return out;
}

QString FtsString(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
