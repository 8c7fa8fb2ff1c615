#include "DbNativeApi.h"

#include "DbInternal.h"
#include "DbServerWatch.h"
#include "OnDemandLibrary.h"

#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <utility>

#include <dlfcn.h>

namespace DbInternal {
thread_local int t_driverReads = 0;

const SqliteApi *sqliteApi(const QSqlDriver *driver)
{
    static const SqliteApi *const api = [driver]() -> const SqliteApi * {
        // The driver's class lies in its plugin (or in Qt Sql when built in).
        Dl_info info{};
        if (!dladdr(driver->metaObject(), &info) || !info.dli_fname)
            return nullptr;
        static const QByteArray file(info.dli_fname);
        static OnDemandLibrary library(file.constData(), true);
        static SqliteApi functions;
        bool ok = true;
        VELMORIX_SQLITE_FUNCTIONS(VELMORIX_API_RESOLVE)
        return ok ? &functions : nullptr;
    }();
    return api;
}

// The embedded catalog's connection handle; null for a server's.
sqlite3 *embeddedHandle(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QSQLITE"))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

const PqApi *pq()
{
    static const PqApi *const api = []() -> const PqApi * {
        static OnDemandLibrary library("libpq.so.5");
        static PqApi functions;
        bool ok = true;
        VELMORIX_PQ_FUNCTIONS(VELMORIX_API_RESOLVE)
        return ok ? &functions : nullptr;
    }();
    return api;
}

// The server connection's libpq handle; null for an embedded catalog.
PGconn *serverHandle(const QSqlDatabase &db)
{
    if (!db.driverName().startsWith(QLatin1String("QPSQL")))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver names the handle by the struct behind libpq's typedef.
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

// The server connection this thread is reading a text read's rows from.
thread_local const void *t_serverTextRead = nullptr;

// A statement on that connection while its rows come would take them away.
void refuseInsideServerTextRead(const QSqlDatabase &db, const QString &sql)
{
    if (t_serverTextRead && t_serverTextRead == serverHandle(db))
        throw DbException(DbErr::Command, DbText::Command.arg(QStringLiteral("-")), sql);
}
} // namespace DbInternal

using namespace DbInternal;

namespace {
// A failure of SQLite's own interface as the driver reports one.
DbException sqliteFailure(const QSqlDatabase &db, const SqliteApi &api, sqlite3 *handle, const QString &sql)
{
    const QSqlError error(QStringLiteral("Unable to execute statement"), QString::fromUtf8(api.sqlite3_errmsg(handle)),
                          QSqlError::StatementError, QString::number(api.sqlite3_extended_errcode(handle)));
    return sqlFailure(db, error, sql);
}

// A real number in QVariant's own text, as the driver gives it.
QByteArray realText(double v)
{
    return QVariant(v).toString().toUtf8();
}

// sql with its ? marks numbered as the server's $1, $2, … (a mark inside a
// quoted text or name stays).
QByteArray numberedMarks(const QString &sql)
{
    const QByteArray in = sql.toUtf8();
    QByteArray out;
    out.reserve(in.size() + 32);
    char quote = 0;
    int n = 0;
    for (const char c : in) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            out += '$' + QByteArray::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

// The bound values as texts the server reads; false for a kind of value only
// the driver sends.
bool serverParams(const QVariantList &binds, std::vector<QByteArray> &texts, std::vector<const char *> &values)
{
    texts.resize(size_t(binds.size()));
    values.resize(size_t(binds.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        const QVariant &v = binds.at(qsizetype(i));
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: break;
        case QMetaType::Bool: texts[i] = v.toBool() ? "true" : "false"; break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong: texts[i] = QByteArray::number(v.toLongLong()); break;
        case QMetaType::ULongLong: texts[i] = QByteArray::number(v.toULongLong()); break;
        case QMetaType::Double: texts[i] = QByteArray::number(v.toDouble(), 'g', 17); break;
        case QMetaType::QString: texts[i] = DbCleanText(v.toString()).toUtf8(); break;
        default: return false;
        }
        values[i] = v.isNull() ? nullptr : texts[i].constData();
    }
    return true;
}

// How a server column's text becomes the driver's text of its value.
enum class ServerText { AsRead, Real, Bool, Other };

ServerText serverText(Oid type)
{
    switch (type) {
    case 16: return ServerText::Bool; // bool
    case 700:                         // float4
    case 701:                         // float8
    case 1700: return ServerText::Real; // numeric, a double in the driver
    case 18:                          // char
    case 19:                          // name
    case 20:                          // int8
    case 21:                          // int2
    case 23:                          // int4
    case 25:                          // text
    case 26:                          // oid
    case 705:                         // unknown (a literal)
    case 1042:                        // bpchar
    case 1043: return ServerText::AsRead; // varchar
    default: return ServerText::Other;
    }
}

// Hands row each row of sql, read one at a time through libpq on the server
// driver's connection, as the driver's texts of the values. Gives false,
// having handed no row, where the driver must read instead: a bound value or
} // namespace

namespace DbInternal {
// Hands row each row of sql on the embedded catalog's handle: a real in
// QVariant's own text (SQLite writes fewer digits), other values as SQLite
// gives them, which is the driver's text of them.
void readSqliteText(const QSqlDatabase &db, const SqliteApi &api, sqlite3 *handle, const QString &sql,
                    const QVariantList &binds, const DbRowFn &row)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (api.sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        throw sqliteFailure(db, api, handle, sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> held(stmt, api.sqlite3_finalize);
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        int rc = SQLITE_OK;
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: rc = api.sqlite3_bind_null(stmt, i + 1); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: rc = api.sqlite3_bind_int64(stmt, i + 1, v.toLongLong()); break;
        case QMetaType::Double: rc = api.sqlite3_bind_double(stmt, i + 1, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            rc = api.sqlite3_bind_blob(stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = DbCleanText(v.toString()).toUtf8();
            rc = api.sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw sqliteFailure(db, api, handle, sql);
    }
    const int columns = api.sqlite3_column_count(stmt);
    std::vector<std::string_view> cells(static_cast<size_t>(columns));
    std::vector<QByteArray> numbers(static_cast<size_t>(columns)); // reals in QVariant's own text
    int rc;
    while ((rc = api.sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (api.sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL: cells[size_t(i)] = {}; break;
            case SQLITE_FLOAT:
                numbers[size_t(i)] = realText(api.sqlite3_column_double(stmt, i));
                cells[size_t(i)] = {numbers[size_t(i)].constData(), size_t(numbers[size_t(i)].size())};
                break;
            default: {
                const auto *p = reinterpret_cast<const char *>(api.sqlite3_column_text(stmt, i));
                cells[size_t(i)] = {p ? p : "", size_t(api.sqlite3_column_bytes(stmt, i))};
                break;
            }
            }
        }
        if (!row(cells))
            return;
    }
    if (rc != SQLITE_DONE)
        throw sqliteFailure(db, api, handle, sql);
}

// read inside the rows of a statement of the driver.
bool readServerText(QSqlDatabase &db, const PqApi &api, const QString &sql, const QVariantList &binds,
                    const DbRowFn &row, ServerWait &wait, bool &used)
{
    PGconn *conn = serverHandle(db);
    std::vector<QByteArray> params;
    std::vector<const char *> values;
    if (!conn || !serverParams(binds, params, values))
        return false;
    refuseInsideServerTextRead(db, sql);
    if (api.PQtransactionStatus(conn) == PQTRANS_ACTIVE) {
        // Rows of a statement of the driver still to come (a read inside
        // another's rows) are the driver's; what a statement it read to the
        // end leaves is only the server's last word.
        if (t_driverReads > 0)
            return false;
        while (PGresult *r = api.PQgetResult(conn))
            api.PQclear(r);
    }
    const QByteArray text = numberedMarks(sql);
    const auto failure = [&](const char *message, const PGresult *result) {
        const char *state = result ? api.PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        return sqlFailure(db,
                          QSqlError(QStringLiteral("Unable to create query"), QString::fromUtf8(message).trimmed(),
                                    QSqlError::StatementError, QString::fromLatin1(state ? state : "")),
                          sql);
    };
    if (!api.PQsendQueryParams(conn, text.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0))
        throw failure(api.PQerrorMessage(conn), nullptr);
    api.PQsetSingleRowMode(conn);

    // The connection is left idle however the read ends. Rows not wanted are
    // cancelled, but read to the end inside a transaction, which a cancel
    // would abort.
    struct Results {
        const PqApi &api;
        PGconn *conn;
        bool inTransaction;
        bool cancelled = false;
        bool ended = false; // every result read
        void cancel()
        {
            if (cancelled || inTransaction)
                return;
            cancelled = true;
            if (PGcancel *c = api.PQgetCancel(conn)) {
                char error[256];
                api.PQcancel(c, error, int(sizeof error));
                api.PQfreeCancel(c);
            }
        }
        ~Results()
        {
            if (ended)
                return;
            cancel();
            while (PGresult *r = api.PQgetResult(conn))
                api.PQclear(r);
        }
    } results{api, conn, transactionDepth().value(db.connectionName()) > 0};

    struct Reading {
        const void *outer = std::exchange(t_serverTextRead, nullptr);
        explicit Reading(const void *conn) { t_serverTextRead = conn; }
        ~Reading() { t_serverTextRead = outer; }
    } reading(conn);
    std::vector<ServerText> kinds;
    std::vector<std::string_view> cells;
    std::vector<QByteArray> converted;
    std::optional<DbException> failed;
    bool handled = true;
    bool stopped = false;
    while (PGresult *result = api.PQgetResult(conn)) {
        const std::unique_ptr<PGresult, void (*)(PGresult *)> held(result, api.PQclear);
        const ExecStatusType status = api.PQresultStatus(result);
        if (stopped)
            continue; // the rest of what was cancelled
        if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK) {
            if (!failed)
                failed = failure(api.PQresultErrorMessage(result), result);
            continue;
        }
        if (kinds.empty()) {
            const int columns = api.PQnfields(result);
            for (int i = 0; i < columns; ++i)
                kinds.push_back(serverText(api.PQftype(result, i)));
            cells.resize(kinds.size());
            converted.resize(kinds.size());
            if (std::find(kinds.begin(), kinds.end(), ServerText::Other) != kinds.end()) {
                handled = false;
                stopped = true;
                results.cancel();
                continue;
            }
        }
        // One row a result; the last result holds none (or every row, had
        // the single-row mode not been taken).
        const int rows = api.PQntuples(result);
        for (int r = 0; r < rows && !stopped; ++r) {
            wait.answered(); // the caller's work on a row is no wait for the server
            used = true;
            for (size_t i = 0; i < cells.size(); ++i) {
                const int c = int(i);
                if (api.PQgetisnull(result, r, c)) {
                    cells[i] = {};
                    continue;
                }
                const char *v = api.PQgetvalue(result, r, c);
                const size_t length = size_t(api.PQgetlength(result, r, c));
                switch (kinds[i]) {
                case ServerText::Real: {
                    double d = 0;
                    const char *end = v + length;
                    if (length && *v == '+')
                        ++v;
                    std::from_chars(v, end, d);
                    converted[i] = realText(d);
                    cells[i] = {converted[i].constData(), size_t(converted[i].size())};
                    break;
                }
                case ServerText::Bool:
                    cells[i] = *v == 't' ? std::string_view("true") : std::string_view("false");
                    break;
                default: cells[i] = {v, length}; break;
                }
            }
            if (!row(cells)) {
                stopped = true;
                results.cancel();
            }
        }
    }
    results.ended = true;
    if (failed)
        throw *failed;
    return handled;
}
} // namespace DbInternal
