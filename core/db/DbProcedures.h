#pragma once

// The catalogue of database procedures, their arguments and the shared
// command the edit dialogs fill.

#include "DbSession.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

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

// The argument of a procedure that takes a single value (a key, a name).
inline constexpr int kSoleArg = 0;

// A database procedure: reads or writes through the session, may return rows,
// reports its own failures with RaiseError.
using ProcFn = std::function<Recordset(DbSession &, ProcArgs &)>;
// How the program runs a procedure it calls (a write in one transaction).
enum class ProcRun {
    Plain,
    // Hands its rows to ProcArgs::rowSink() when one is set (exports of
    // every row read them without holding them).
    Streams,
    // A check or repair that commits its work in short transactions of its
    // own: run outside one transaction, so that saves wait for one of them
    // at most, never for the whole run.
    OwnTransactions,
};
void RegisterProcedure(const QString &name, ProcFn fn, ProcRun run = ProcRun::Plain);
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
