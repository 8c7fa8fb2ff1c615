#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class DbSession;

// A table of kept counts: its columns (the key's first, then the counts) and
// the SELECT that counts the same columns from the rows themselves.
struct KeptCounts {
    QString table;
    QStringList columns;
    int keyColumns = 0;
    QString realRows;
    // Set where each kept row belongs to one row of this table, keyed alike
    // (a contract's payment figures), which every writer of the kept row
    // locks first (its triggers lock it too).
    QString owner = QString();
};

// Compares the kept counts with a count of the rows and, when they differ,
// replaces them with the real ones. Gives the number of kept rows that were
// wrong or missing (0: they were exact). Writers wait while it compares, so
// the recount and the kept rows describe the same moment. A kept table with
// an owner is repaired a wrong row at a time, each in a transaction of its
// own that locks the owner's row first, as its saves do.
qint64 CheckKeptCounts(DbSession &s, const KeptCounts &kept);

// On the server: triggers <prefix>_I, _D and _U on table that add to
// kept.table, once per statement, what the statement's rows change. delta
// gives a SELECT of the key columns and a change (sign: 1 or -1) for each row
// of a transition table. The changes are summed per key and written in key
// order, so that writers of many rows at once take the kept rows in one order
// and never wait for each other in a circle.
void CreateStatementCountTriggers(DbSession &s, const QString &prefix, const QString &table, const KeptCounts &kept,
                                  const std::function<QString(const QString &rows, int sign)> &delta);
