#pragma once

#include <QString>
#include <QStringList>

class DbSession;

// A table of kept counts: its columns (the key's first, then the counts) and
// the SELECT that counts the same columns from the rows themselves.
struct KeptCounts {
    QString table;
    QStringList columns;
    int keyColumns = 0;
    QString realRows;
};

// Compares the kept counts with a count of the rows and, when they differ,
// replaces them with the real ones. Gives the number of kept rows that were
// wrong or missing (0: they were exact). Writers wait while it runs, so the
// recount and the kept rows describe the same moment.
qint64 CheckKeptCounts(DbSession &s, const KeptCounts &kept);
