#pragma once

// The connection cycle of the program's shared connection and private
// connections.

#include "DbProcedures.h"
#include "DbSettings.h"

#include <QStringList>

#include <functional>

// After a failed open, later opens of the same target return false with no
// box and no attempt until the user's next key or click (not the one that
// closes the error box): one wait and one box per action. Tests that stand
// in for a new action call this.
void DbForgetFailedOpen();

// Connections tried so far, program-wide (tests): opens and reconnects.
quint64 DbConnectAttempts();

extern Recordset DbRecordset;
extern DbCommandData DbCommand;

// The connection cycle. Failures are reported through DbShowError.
// Opens nest: an open of the target that is already open only counts, and
// only the matching outermost DbClose ends the operation, so a routine
// called while another one reads keeps the caller's connection.
// The physical connection (one per thread) outlives the operation: the next
// DbOpen of the same target reuses it once it has checked that it still
// works (the catalog file unchanged, the server answering), with its
// prepared statements. A reported failure drops it, so the next action
// connects afresh; but a statement the server cancelled at its time-out
// ended alone: the connection, idle again, stays with the operation.
bool DbOpen();
// DbOpen, tried once more when it fails, as the office and mail windows open.
bool DbOpenWithRetry();
bool DbOpenTarget(const DbTarget &target);
bool DbIsOpen();
// How a private connection uses its catalog. A catalog being filled may be an
// empty file still (it is being made); the others must hold tables.
enum class DbAccess { ReadWrite, ReadOnly, Filling };
// Runs fn on a private connection to target, configured as the shared one
// (a lookup's own catalog, seeding). Throws DbException.
void WithDbConnection(const DbTarget &target, const std::function<void(DbSession &)> &fn,
                      DbAccess access = DbAccess::ReadWrite);
// Creates an embedded catalog's file (SQLite) when missing and runs fn on it.
// Throws DbException.
void WithSqliteCatalog(const QString &catalog, const std::function<void(DbSession &)> &fn);
bool DbOpenRecordset(const QString &sql, const QVariantList &binds = {});
bool DbExecute(const QString &sql, const QVariantList &binds = {});
// Runs a registered procedure with positional arguments on DbConnection;
// its rows land in DbRecordset.
bool DbOpenProc(const QString &name, const QVariantList &args = {});
// DbOpenProc for a read whose rows go to row one at a time instead of
// DbRecordset: as they are read where the procedure streams, else once it
// has returned them.
bool DbStreamProc(const QString &name, const QVariantList &args, const DbRowFn &row);
void DbClose();
// Releases the shared connection whatever the nesting, the physical
// connection included (a failure ends the whole operation; a catalog that is
// about to be dropped or replaced).
void DbCloseAll();

// Planner statistics of tables (trusted names) for a step that adds
// indexes the embedded engine must weigh; a catalog without any statistics
// yet gets them all at its next connection, and the server keeps its own.
void DbAnalyzeTables(DbSession &session, const QStringList &tables);
// After an action that added or deleted many rows, in its write
// transaction: statistics of each of the tables (all when none are
// named) whose row count moved by more than a tenth and 1,000 from the one
// its statistics hold, so that plans fit its new size at once; on an
// embedded catalog without statistics, those of the tables (all when none
// are named). The server's ANALYZE blocks no reader or writer.
void DbAnalyzeChangedTables(DbSession &session, const QStringList &tables = {});

// Runs fn on the open connection; a DbException goes to DbShowError and
// gives false.
bool DbRun(const std::function<void(DbSession &)> &fn);
