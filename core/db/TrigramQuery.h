#pragma once

#include <QString>

// An FTS5 query (for a table made with the trigram tokenizer) that finds
// text as a substring of column; "" when the text is too short for
// trigrams (fewer than three characters) or no column is named.
QString TrigramSubstringQuery(const QString &column, const QString &text);
