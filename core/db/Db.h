#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Failure numbers of the error routine's table.
namespace DbErr {
constexpr quint32 None = 0;
constexpr quint32 ObjectNotSet = 91;            // use of a released object
constexpr quint32 Disconnected = 0x80010108;    // object disconnected from its clients
constexpr quint32 Fail = 0x80004005;            // server unreachable, catalog unusable
constexpr quint32 Integrity = 0x80040E2F;       // constraint violation
constexpr quint32 Command = 0x80040E14;         // statement or procedure error
constexpr quint32 Raised = 50000;               // a procedure's own message
constexpr quint32 AuthFailed = 0x80040E4D;      // login refused by the server
constexpr quint32 Truncated = 0x80040E57;       // value longer than its parameter
constexpr quint32 CantConvert = 0x80040E07;     // value of the wrong type
constexpr quint32 ItemNotFound = 0x800A0CC1;    // unknown field or parameter
constexpr quint32 CatalogFile = 0x80030002;     // an embedded catalog's file is unusable
constexpr quint32 SchemaNewer = 0x80040E21;     // catalog made by a newer program
constexpr quint32 OutOfRange = 0x80040E7D;      // a number its column cannot hold
constexpr quint32 FileAccess = 75;              // a local file cannot be read, written or run
} // namespace DbErr

struct DbError {
    DbError() = default;
    DbError(quint32 number_, QString description_, QString source_ = {}, QString detail_ = {})
        : number(number_)
        , description(std::move(description_))
        , source(std::move(source_))
        , detail(std::move(detail_))
    {
    }

    quint32 number = DbErr::None;
    QString description; // shown in the box: Korean, never the engine's text
    QString source; // procedure or statement that failed; never shown
    QString detail; // the engine's own text and code; never shown

    bool pending() const { return number != DbErr::None; }
};

class DbException : public std::exception {
public:
    explicit DbException(DbError error);
    DbException(quint32 number, const QString &description, const QString &source = {});
    const DbError &error() const { return m_error; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    DbError m_error;
    QByteArray m_what;
};

// Thrown by a procedure to report its own message (number 50000).
[[noreturn]] void RaiseError(const QString &message);

// The business database's settings, filled once at start-up.
struct DbSettingsData {
    QString DbHost;
    QString DbName;
    QString DbPort;
    QString DbUser;
    QString DbPassword;
};
extern DbSettingsData DbSettings;

// Driver of the workstation ("QSQLITE", the default, or "QPSQL").
QString DbDriver();
void SetDbDriver(const QString &driver);

// Where a connection goes. For SQLite the catalog is a file in the data
// folder; host, port, user and password are not used.
struct DbTarget {
    QString driver;
    QString host;
    QString port;
    QString catalog;
    QString user;
    QString password;
};

// Seconds a connection attempt may take (an installation setting).
void SetDbConnectTimeout(int seconds);
int DbConnectTimeout();

// Seconds a statement waits for a lock that another connection holds before
// it fails with the busy box (an installation setting; lock_timeout on
// PostgreSQL, the busy timeout on SQLite). Applies to connections opened after.
void SetDbLockTimeout(int seconds);
int DbLockTimeout();

// After a failed open, later opens of the same target return false with no
// box and no attempt until the user's next key or click (not the one that
// closes the error box): one wait and one box per action. Tests that stand
// in for a new action call this.
void DbForgetFailedOpen();

// Largest whole numbers the columns hold (DbType::Integer, BigInt/Currency).
constexpr qint64 kDbIntMax = 2147483647;
constexpr qint64 kDbIntMin = -2147483647 - 1;

// Text as it may reach the database: control characters other than tab and
// line breaks dropped (a NUL is refused by one engine and kept by the other).
QString DbCleanText(const QString &text);

// The business database as DbSettings and the workstation driver name it.
DbTarget BusinessDbTarget();
// Path of an embedded catalog's file.
QString SqliteCatalogPath(const QString &catalog);

// Rows of a query, buffered whole: RecordCount is exact and the rows stay
// readable after the connection is closed. Field names compare without
// regard to case; a Null field is an invalid QVariant, never "".
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fields, std::vector<QVariantList> rows);

    int RecordCount() const { return int(m_rows.size()); }
    bool Eof() const { return m_pos >= RecordCount(); }
    bool Bof() const { return RecordCount() == 0 || m_pos < 0; }
    void MoveFirst() { m_pos = 0; }
    void MoveNext();
    int Position() const { return m_pos; }
    void SetPosition(int row) { m_pos = row; }

    int FieldCount() const { return int(m_fields.size()); }
    QString FieldName(int index) const { return m_fields.value(index); }
    const QStringList &FieldNames() const { return m_fields; }
    int FieldIndex(const QString &name) const; // -1 when absent
    bool HasField(const QString &name) const { return FieldIndex(name) >= 0; }

    // Fields of the current row; an unknown field or a row past the end
    // throws ItemNotFound / ObjectNotSet as the platform would.
    QVariant Value(const QString &field) const;
    QVariant Value(int index) const;
    bool IsNull(const QString &field) const;
    // Text of a field: Null reads as "".
    QString Text(const QString &field) const;
    QString Text(int index) const;

    const std::vector<QVariantList> &Rows() const { return m_rows; }
    // Hands the rows over without copying them (a procedure reshaping a
    // page's rows); the recordset is left with none.
    std::vector<QVariantList> TakeRows()
    {
        m_pos = 0;
        return std::exchange(m_rows, {});
    }
    void Clear();

private:
    const QVariantList &currentRow() const;

    QStringList m_fields;
    QHash<QString, int> m_index; // lower-case name -> column
    std::vector<QVariantList> m_rows;
    int m_pos = 0;
};

// The SQL differences between the engines; chosen once from the driver name.
class Dialect {
public:
    explicit Dialect(const QString &driverName);
    bool isPostgres() const { return m_postgres; }
    // Case-insensitive LIKE (the business's text compares without case).
    QString like() const { return m_postgres ? QStringLiteral("ILIKE") : QStringLiteral("LIKE"); }
    // One bound argument, the table's name; gives true when the table exists.
    QString tableExistsSql() const;
    // "column LIKE ? ESCAPE '\'" for a pattern from LikeContains/LikePrefix.
    QString likeClause(const QString &column) const;
    // The database's clock as "yyyy-mm-dd hh:mm:ss" text, an SQL expression.
    QString nowText() const;
    // Replaces the schema tokens {AUTOID}, {BLOB} with the engine's types.
    QString schemaText(QString sql) const;

private:
    bool m_postgres = false;
};

// One open database for the length of one operation; what procedures work on.
// Every value is bound; statements come only from constants in code.
class QSqlQuery;

// One row of a text read (DbSession::forEachText, streaming procedures): each
// column's text as UTF-8, Null as a view without data; valid only during
// the call. Returns false to stop.
using DbTextRow = std::span<const std::string_view>;
using DbRowFn = std::function<bool(DbTextRow row)>;

// The UTF-8 texts of one DbTextRow made from Qt values, kept until the next.
class DbTextRowBuffer {
public:
    // A row of n texts; text(i) gives each, std::nullopt for Null.
    template <class Text> DbTextRow fill(size_t n, Text text)
    {
        m_utf8.resize(n);
        m_cells.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const std::optional<QString> t = text(i);
            if (!t) {
                m_cells[i] = {};
                continue;
            }
            m_utf8[i] = t->toUtf8();
            m_cells[i] = {m_utf8[i].constData(), size_t(m_utf8[i].size())};
        }
        return m_cells;
    }

private:
    std::vector<QByteArray> m_utf8;
    std::vector<std::string_view> m_cells;
};

// Statements with bound values are prepared once per connection and reused;
// a connection's statements go when it closes. Code that opens a connection
// of its own calls DbForgetStatements before removing it.
void DbForgetStatements(const QString &connectionName);
// Statements prepared so far, program-wide (tests, benchmarks).
quint64 DbPrepareCount();

class DbSession {
public:
    explicit DbSession(QSqlDatabase db);

    Recordset query(const QString &sql, const QVariantList &binds = {}) const;
    // Runs a statement; returns the rows affected.
    int exec(const QString &sql, const QVariantList &binds = {}) const;
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const;
    // Hands each row to fn without buffering the result (exports of every
    // row); fn returns false to stop.
    void forEachRow(const QString &sql, const QVariantList &binds,
                    const std::function<bool(const QSqlQuery &)> &fn) const;
    // forEachRow with every value as the text QVariant::toString gives, read
    // straight from the engine without a QVariant per value, through its own
    // interface on the driver's connection (SQLite where the driver's library
    // offers it; libpq, a row at a time, for the kinds of columns it turns
    // into the driver's texts). On the server, fn runs no statement on this
    // session: the connection is still handing rows.
    void forEachText(const QString &sql, const QVariantList &binds, const DbRowFn &fn) const;

    const Dialect &dialect() const { return m_dialect; }
    QSqlDatabase &database() { return m_db; }

private:
    mutable QSqlDatabase m_db;
    Dialect m_dialect;
};

// Rolls back unless committed (nested use joins the outer transaction).
class DbTransaction {
public:
    explicit DbTransaction(DbSession &session);
    ~DbTransaction();
    void commit();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

private:
    DbSession &m_session;
    bool m_owner = false;
    bool m_done = false;
};

// Maps a driver failure to the error routine's numbers and a Korean
// description; the driver's text goes to detail. A failure of the embedded
// catalog's file (catalogFile: its path) names the file and what is wrong.
DbError MapSqlError(const QSqlError &error, const QString &source, bool opening, const QString &catalogFile = {});

// The description of an embedded catalog's unusable file: what is wrong
// (problem) and the file.
QString CatalogFileText(const QString &path, const QString &problem);

// Descriptions of the engines' failures, as the boxes show them.
namespace DbText {
inline const QString Duplicate = QStringLiteral("이미 등록된 자료와 같은 값이 있어 저장할 수 없습니다.");
inline const QString NoParent
    = QStringLiteral("연결된 자료가 없어 저장할 수 없습니다. 다른 사용자가 먼저 삭제하였을 수 있습니다.");
inline const QString InUse = QStringLiteral("다른 자료가 사용하고 있어 삭제하거나 변경할 수 없습니다.");
inline const QString Required = QStringLiteral("필수 항목이 비어 있어 저장할 수 없습니다.");
inline const QString Invalid = QStringLiteral("허용되지 않는 값이 있어 저장할 수 없습니다.");
inline const QString LockWait
    = QStringLiteral("다른 사용자가 사용 중인 자료라 작업을 중단하였습니다. 잠시 후 다시 시도하여 주십시오.");
inline const QString ServerSlow
    = QStringLiteral("서버의 응답이 늦어 작업을 중단하였습니다. 잠시 후 다시 시도하여 주십시오.");
inline const QString LoginRefused
    = QStringLiteral("데이터베이스 서버가 로그인을 거부하였습니다. 접속 사용자와 비밀번호를 확인하여 주십시오.");
// %1: the engine's failure code.
inline const QString Command = QStringLiteral("데이터베이스 명령을 실행할 수 없습니다. (오류 코드 %1)");
// %1: the field's name.
inline const QString NoField = QStringLiteral("조회한 자료에 %1 항목이 없습니다.");
} // namespace DbText

// Typed parameters of a procedure call.
enum class DbType { VarChar, Char, Integer, BigInt, Currency, Date, DateTime, Text };
enum class ParamDir { Input, Output, InputOutput };

struct DbParam {
    QString name; // "@CustID"; empty for positional arguments
    DbType type = DbType::VarChar;
    ParamDir dir = ParamDir::Input;
    int size = 0; // bytes of the Korean ANSI code page for texts; 0 = unchecked
    QVariant value;
};

// Arguments a procedure receives: positional ("Exec sR_X 'a', Null") or named.
class ProcArgs {
public:
    ProcArgs() = default;
    explicit ProcArgs(const QVariantList &positional);
    explicit ProcArgs(QVector<DbParam> params);

    int count() const { return int(m_params.size()); }
    // By position: a missing argument reads as Null.
    QVariant at(int index) const;
    // By name (with or without "@", without regard to case); throws
    // ItemNotFound when the caller did not pass it.
    QVariant value(const QString &name) const;
    bool has(const QString &name) const;
    // Text of an argument: Null reads as "".
    QString text(int index) const { return at(index).toString(); }
    QString text(const QString &name) const { return value(name).toString(); }
    bool isNull(int index) const { return !at(index).isValid() || at(index).isNull(); }

    void setOutput(const QString &name, const QVariant &value);
    const QVector<DbParam> &params() const { return m_params; }

    // Set by DbStreamProc for a procedure registered as streaming: it hands
    // its rows here one at a time as it reads them and returns none.
    const DbRowFn &rowSink() const { return m_sink; }
    void setRowSink(DbRowFn sink) { m_sink = std::move(sink); }

private:
    int find(const QString &name) const;
    QVector<DbParam> m_params;
    DbRowFn m_sink;
};

// A database procedure: reads or writes through the session, may return rows,
// reports its own failures with RaiseError.
using ProcFn = std::function<Recordset(DbSession &, ProcArgs &)>;
// streams: the procedure hands its rows to ProcArgs::rowSink() when one is
// set (exports of every row read them without holding them).
void RegisterProcedure(const QString &name, ProcFn fn, bool streams = false);
bool HasProcedure(const QString &name);
bool ProcedureStreams(const QString &name);
// Runs a procedure directly on a session (tests, seeding, other procedures).
Recordset CallProcedure(DbSession &session, const QString &name, ProcArgs &args);

// The shared command the edit dialogs fill to run a save procedure.
class DbCommandData {
public:
    QString CommandText; // the procedure's name
    void Append(const QString &name, DbType type, ParamDir dir, int size, const QVariant &value);
    void Append(const QString &name, DbType type, const QVariant &value);
    // Value after Execute (outputs such as @runflag, @retVal); Null when absent.
    QVariant Parameter(const QString &name) const;
    // Runs on DbConnection; failures go to DbShowError. Rows the procedure
    // returns land in DbRecordset.
    bool Execute();
    void Clear();
    bool isEmpty() const { return CommandText.isEmpty() && m_params.isEmpty(); }

private:
    QVector<DbParam> m_params;
};

extern Recordset DbRecordset;
extern DbCommandData DbCommand;

// The connection cycle. Failures are reported through DbShowError.
// Opens nest: an open of the target that is already open only counts, and
// only the matching outermost DbClose ends the operation, so a routine
// called while another one reads keeps the caller's connection.
// The physical connection (one per thread) outlives the operation: the next
// DbOpen of the same target reuses it once it has checked that it still
// works (the catalog file unchanged, the server answering), with its
// prepared statements. Any reported failure drops it, so the next action
// connects afresh.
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

// Sampled planner statistics of tables (trusted names) for a step that adds
// indexes the embedded engine must weigh; a catalog without any statistics
// yet gets them all at its next connection, and the server keeps its own.
void DbAnalyzeTables(DbSession &session, const QStringList &tables);

// Runs fn on the open connection; a DbException goes to DbShowError and
// gives false.
bool DbRun(const std::function<void(DbSession &)> &fn);

// The failure that the calling routine is handling.
void DbSetPendingError(const DbError &error);
DbError DbPendingError();

// Reports the pending failure (see the error table) and clears it.
void DbShowError();
void DbShowError(const DbError &error);

// The box text and icon for a failure; empty text for the silent numbers.
struct DbErrorBox {
    bool shown = false;
    QString text;
    bool exclamation = false;
};
DbErrorBox DbErrorBoxFor(const DbError &error);
inline const QString kDbErrorTitle = QStringLiteral("DODAreru - 오류!!!");

// What the user interface does for the database layer, which includes no UI
// code. The UI services install it at start; without it nothing is shown.
struct DbUiHooks {
    std::function<void(bool busy)> busyPointer; // hourglass while connecting
    std::function<void()> pumpEvents;            // repaint during long work
    // Ends the busy state (pointer, busy flag) and shows box when box.shown.
    std::function<void(const DbErrorBox &box)> reportError;
};
void SetDbUiHooks(DbUiHooks hooks);
// Through the installed hooks; no-ops without them.
void DbBusyPointer(bool busy);
void DbPumpEvents();
