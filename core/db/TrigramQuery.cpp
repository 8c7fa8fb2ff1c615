#include "TrigramQuery.h"

#include <QList>

QString TrigramSubstringQuery(const QString &column, const QString &text)
{
    if (text.toUcs4().size() < 3 || column.isEmpty())
        return {};
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return column + QStringLiteral(" : \"") + quoted + QLatin1Char('"');
}
