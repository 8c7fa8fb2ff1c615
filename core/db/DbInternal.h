#pragma once

// What the database layer's own files share; callers include Db.h.

#include "Db.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

class QSqlError;

namespace DbInternal {
constexpr int kCommandTimeoutSeconds = 120;

// The shared connection of this thread. The physical connection stays open
// between actions (opening costs a schema check on an embedded catalog and a
// round of authentication on the server); depth counts the opens still
// unmatched by a close, and only while it is above 0 is the connection open
// for the program.
struct SharedOpen {
    DbTarget target;
    int depth = 0;
    bool connected = false;     // a physical connection to target is kept
    bool schemaChecked = false; // the schema installer ran on it
    // The embedded catalog's file as it was opened: a file replaced or made
    // read-only since then is opened afresh, so its faults are still named.
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    QElapsedTimer sinceStatistics; // of an embedded business catalog
};
SharedOpen &sharedOpen();

// Connections belong to the thread that opened them: the main thread's is
// "DbConnection", any other thread gets one of its own.
const QString &connectionName();
QSqlDatabase sharedDatabase();
// The shared connection is open for the program and physically.
bool physicallyOpen();
// The shared connection is open for an operation; otherwise shows the
// released-object failure of source and gives false.
bool requireOpen(const QString &source);

// Per thread: open transactions by connection name.
QHash<QString, int> &transactionDepth();

// One wait and one box per action: the target's later opens in this action
// give up at once.
void rememberFailedOpen(const DbTarget &target);
// After a statement on db failed: false when the failure is the statement's
// own; true when the connection was lost and has been made again, so the
// statement may run once more (mayRetry); otherwise throws the server's
// failure. silent: the watch ended the wait.
bool retryOnNewConnection(QSqlDatabase &db, const QString &source, bool silent, bool mayRetry);
// Whether db is a server connection that libpq reports broken.
bool serverConnectionLost(QSqlDatabase &db);
// The statements of a lost connection, before it is made again on the same
// driver: kept unasked until the driver is removed.
void forgetStatementsOfLostConnection(const QString &connectionName);

// While the error routine's box is up: a key or click there closes the box
// and belongs to the action that failed.
bool &errorBoxUp();
// Whether the shared connection stays with the action after error is
// reported: a statement the server cancelled at its time-out ended alone,
// and once its transaction rolled back the connection is idle and answering.
// Any other reported failure ends the action's connection.
bool connectionOutlives(const DbError &error);

// A failure of a statement on db: an embedded catalog's file faults name the file.
DbException sqlFailure(const QSqlDatabase &db, const QSqlError &error, const QString &source);

// Runs a procedure called by the program: a read as plain statements, a
// write in one transaction unless it is registered as keeping its own
// (ProcRun::OwnTransactions).
Recordset callInTransaction(DbSession &session, const QString &name, ProcArgs &args);
} // namespace DbInternal
