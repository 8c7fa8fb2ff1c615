#pragma once

#include <QString>
#include <QStringList>

// An FTS5 query (for a table made with the trigram tokenizer) that finds
// text as a substring of column; "" when the text is too short for
// trigrams (fewer than three characters) or no column is named.
QString TrigramSubstringQuery(const QString &column, const QString &text);

// The distinct trigrams of text (three characters each), in order.
QStringList Trigrams(const QString &text);

// text as an FTS5 string: quoted, its quotes doubled.
QString FtsString(const QString &text);
