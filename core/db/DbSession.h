#pragma once

// Statements on one open database: the engines' dialect, bound and
// prepared statements, text reads and transactions.

#include "Recordset.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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
    // " FOR UPDATE" on PostgreSQL, which locks the rows a SELECT reads until
    // the transaction ends; "" on SQLite, whose write transaction holds the
    // whole catalog from its start.
    QString forUpdate() const;
    // " FOR KEY SHARE" on PostgreSQL (a parent row that children are added
    // to stays, edits of its other columns go on); "" on SQLite.
    QString forKeyShare() const;
    // " FOR NO KEY UPDATE" on PostgreSQL (an edit of a row's other columns)
    // and " FOR SHARE" (a row read by a save stays as read); "" on SQLite.
    QString forNoKeyUpdate() const;
    QString forShare() const;
    // The server's table locks a transaction takes on a trusted table:
    // Writers waits for its writers and holds back new ones (and row locks);
    // OneWriter lets one such transaction at a time write it. "" on SQLite,
    // whose write transaction holds the whole catalog already.
    enum class TableLock { Writers, OneWriter };
    QString lockTable(const QString &table, TableLock lock) const;
    // "EXISTS (select)" tested for each row of the statement in turn, never
    // made a join whose order statistics choose: SQLite runs a correlated
    // EXISTS so; on the server OFFSET 0 keeps it from becoming a semi-join.
    QString existsPerRow(const QString &select) const;
    // "column is among the values select gives", the rows found one by one
    // on column's own index, never by a join: SQLite's IN list; on the server
    // one array (= ANY), which no trigram index of the column can serve (a
    // common trigram of an id would read the whole table's entries).
    QString keyAmong(const QString &column, const QString &select) const;
    // " INDEXED BY index" on SQLite, for a row looked up by its key whose
    // tested columns index holds as well: SQLite would take the unique key and
    // read the row besides. Nothing on the server.
    QString indexedBy(const QString &index) const;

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
// a connection's statements go when it is removed. Code that opens a
// connection of its own ends it here (no copy of it may be left).
void DbRemoveConnection(const QString &connectionName);
// Frees a live connection's statements, to be prepared again when next used
// (after a change of a table's columns, which the server will not run them
// across).
void DbForgetStatements(const QString &connectionName);
// Statements prepared so far, program-wide (tests, benchmarks).
quint64 DbPrepareCount();
// Hands observer each statement run from now on, program-wide, with its
// binds (tests and benchmarks: the plans of the statements a window ran);
// an empty function ends it.
void SetDbStatementObserver(std::function<void(const QString &sql, const QVariantList &binds)> observer);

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
    // Write: the saves' transaction (SQLite's write lock taken at once).
    // Snapshot: every statement reads one moment of the catalog, while other
    // sessions write on; it writes temporary tables alone (the server's
    // REPEATABLE READ, SQLite's read transaction; an SQLite catalog without
    // the write-ahead log has the write lock taken instead).
    // Repair: a Write of one range of a long repair. A save waiting for
    // SQLite's lock looks for it again at growing steps (up to 0.1 s), so a
    // range begun at once after the last would keep it out range after
    // range: once ended, a Repair stands back for the longest step a save
    // that began waiting meanwhile can be in, for it to take the lock first.
    enum class Kind { Write, Snapshot, Repair };
    explicit DbTransaction(DbSession &session, Kind kind = Kind::Write);
    ~DbTransaction();
    void commit();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

private:
    DbSession &m_session;
    Kind m_kind;
    QElapsedTimer m_held;
    bool m_owner = false;
    bool m_done = false;
};
