#pragma once

// The engines' own interfaces on the driver's connections: SQLite's and
// libpq's functions, found in the libraries the drivers loaded, and the text
// reads that go through them without a Qt value per cell.

#include "Db.h"

#include <libpq-fe.h>
#include <sqlite3.h>

class QSqlDriver;

namespace DbInternal {
class ServerWait;

// SQLite's functions for reading text without the driver, from the library
// the Qt driver itself uses: the plugin's own dependencies (or a copy it
// exports). Null where the plugin offers none: the driver reads then.
#define VELMORIX_SQLITE_FUNCTIONS(X) \
    X(sqlite3_prepare_v2) \
    X(sqlite3_finalize) \
    X(sqlite3_step) \
    X(sqlite3_column_count) \
    X(sqlite3_column_type) \
    X(sqlite3_column_text) \
    X(sqlite3_column_bytes) \
    X(sqlite3_column_double) \
    X(sqlite3_bind_null) \
    X(sqlite3_bind_int64) \
    X(sqlite3_bind_double) \
    X(sqlite3_bind_text) \
    X(sqlite3_bind_blob) \
    X(sqlite3_errmsg) \
    X(sqlite3_extended_errcode)
// A table of a library's functions, one member of each one's own type, and
// its filling from library into functions (ok stays true while each is found).
#define VELMORIX_API_MEMBER(f) decltype(&::f) f = nullptr;
#define VELMORIX_API_RESOLVE(f) ok = ok && library.Resolve(functions.f, #f);

struct SqliteApi {
    VELMORIX_SQLITE_FUNCTIONS(VELMORIX_API_MEMBER)
};

const SqliteApi *sqliteApi(const QSqlDriver *driver);
// The embedded catalog's connection handle; null for a server's.
sqlite3 *embeddedHandle(const QSqlDatabase &db);

// The libpq functions used on the server driver's connection, from the
// library the driver itself loaded when it connected (an embedded catalog
// never maps it); null when it cannot be loaded.
#define VELMORIX_PQ_FUNCTIONS(X) \
    X(PQconnectdb) \
    X(PQstatus) \
    X(PQerrorMessage) \
    X(PQfinish) \
    X(PQsocket) \
    X(PQconsumeInput) \
    X(PQsendQueryParams) \
    X(PQsetSingleRowMode) \
    X(PQgetResult) \
    X(PQresultStatus) \
    X(PQresultErrorMessage) \
    X(PQresultErrorField) \
    X(PQnfields) \
    X(PQntuples) \
    X(PQftype) \
    X(PQgetvalue) \
    X(PQgetlength) \
    X(PQgetisnull) \
    X(PQclear) \
    X(PQgetCancel) \
    X(PQcancel) \
    X(PQfreeCancel) \
    X(PQtransactionStatus)
struct PqApi {
    VELMORIX_PQ_FUNCTIONS(VELMORIX_API_MEMBER)
};

const PqApi *pq();
// The server connection's libpq handle; null for an embedded catalog.
PGconn *serverHandle(const QSqlDatabase &db);

// Statements of the driver whose rows this thread is being handed.
extern thread_local int t_driverReads;
struct DriverRead {
    DriverRead() { ++t_driverReads; }
    ~DriverRead() { --t_driverReads; }
    DriverRead(const DriverRead &) = delete;
    DriverRead &operator=(const DriverRead &) = delete;
};

// A statement on a server connection while a text read's rows come from it
// would take them away: refused.
void refuseInsideServerTextRead(const QSqlDatabase &db, const QString &sql);

// Hands row each row of sql on the embedded catalog's handle.
void readSqliteText(const QSqlDatabase &db, const SqliteApi &api, sqlite3 *handle, const QString &sql,
                    const QVariantList &binds, const DbRowFn &row);
// Hands row each row of sql, read one at a time through libpq; false, having
// handed no row, where the driver must read instead.
bool readServerText(QSqlDatabase &db, const PqApi &api, const QString &sql, const QVariantList &binds,
                    const DbRowFn &row, ServerWait &wait, bool &used);
} // namespace DbInternal
