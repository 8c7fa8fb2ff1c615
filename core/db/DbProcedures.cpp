/*
 * Keeps a table of named procedures and how each is run, gives procedures their arguments by
 * position or by name, and runs the save command that edit dialogs fill. Procedures are stored
 * under lowercased names and looked up trimmed and lowercased. DbCommandData::Execute checks and
 * converts a copy of its inputs, wraps them in ProcArgs and runs the procedure through
 * callInTransaction. It then copies output values back into its own parameter list. CallProcedure
 * labels any error that has no source with the procedure's name.
 */
#include "DbInternal.h"

#include "Cp949.h"

#include <QHash>
#include <QRegularExpression>

using namespace DbInternal;

namespace {
QHash<QString, ProcFn> &procedures()
{
    static QHash<QString, ProcFn> p;
    return p;
}

QHash<QString, ProcRun> &procedureRuns()
{
    static QHash<QString, ProcRun> p;
    return p;
}

// An unregistered name reads as Plain.
ProcRun procedureRun(const QString &name)
{
    return procedureRuns().value(name.trimmed().toLower(), ProcRun::Plain);
}

// Only one leading "@" is removed, so "@CustID" and " custid " both give "custid" and named
// lookups match either spelling.
QString normalName(const QString &name)
{
    QString n = name.trimmed().toLower();
    if (n.startsWith(QLatin1Char('@')))
        n.remove(0, 1);
    return n;
}

// Null or invalid values pass through as Null; other values are checked against the declared type
// before the procedure sees them.
QVariant convertParam(const DbParam &p, const QString &proc)
{
    if (!p.value.isValid() || p.value.isNull())
        return QVariant();
    switch (p.type) {
    case DbType::Integer:
    case DbType::BigInt:
    case DbType::Currency: {
        // A blank numeric value becomes 0, not Null.
        const QString s = p.value.toString().trimmed();
        if (s.isEmpty())
            return qlonglong(0);
        QString digits = s;
        digits.remove(QLatin1Char(','));
        const QString where = proc + QLatin1Char(' ') + p.name;
        bool ok = false;
        const qlonglong n = digits.toLongLong(&ok);
        static const QRegularExpression number(QStringLiteral("^[+-]?\\d+$"));
        // toLongLong fails both on overflow and on non-numbers; the pattern tells them apart, so
        // "99999999999999999999" gives OutOfRange while "12a" gives CantConvert.
        if (!ok && number.match(digits).hasMatch())
            throw DbException(DbErr::OutOfRange,
                              QStringLiteral("%1 : 저장할 수 있는 숫자의 범위를 벗어났습니다.").arg(p.name), where);
        if (!ok)
            throw DbException(DbErr::CantConvert,
                              QStringLiteral("%1 : 숫자가 아닌 값입니다.").arg(p.name), where);
        // Only Integer is bounded by kDbIntMin..kDbIntMax; BigInt and Currency accept any
        // qlonglong.
        if (p.type == DbType::Integer && (n > kDbIntMax || n < kDbIntMin))
            throw DbException(DbErr::OutOfRange,
                              QStringLiteral("%1 : 저장할 수 있는 숫자의 범위(%2 ~ %3)를 벗어났습니다.")
                                  .arg(p.name, QString::number(kDbIntMin), QString::number(kDbIntMax)),
                              where);
        return n;
    }
    case DbType::VarChar:
    case DbType::Char:
    case DbType::Text:
    case DbType::Date:
    case DbType::DateTime: {
        // Size is compared in code-page bytes, not characters: a 12-byte text in a field of size
        // 10 throws Truncated, and size 0 skips the check.
        const QString s = DbCleanText(p.value.toString());
        // Refused, never cut: the box names the field and both lengths.
        if (const int bytes = AnsiByteLength(s); p.size > 0 && bytes > p.size)
            throw DbException(DbErr::Truncated,
                              QStringLiteral("%1 : 입력한 내용이 %2바이트로, 저장할 수 있는 %3바이트를 넘습니다.")
                                  .arg(p.name)
                                  .arg(bytes)
                                  .arg(p.size),
                              proc + QLatin1Char(' ') + p.name);
        return s;
    }
    }
    return p.value;
}

// Whether a procedure only reads, by the catalogue's names (sGet_, sR_,
// func_).
bool procedureOnlyReads(const QString &name)
{
    // Matching is case-insensitive, so "SGET_X" also counts as a read.
    const QString n = name.trimmed();
    for (const char *prefix : {"sGet_", "sR_", "func_"})
        if (n.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

namespace DbInternal {
// Runs a procedure called by the program: a read as plain statements (no
// write lock on SQLite, so it never waits for another connection's; one round
// trip a statement on the server), a write in one transaction unless it
// keeps its own.
Recordset callInTransaction(DbSession &session, const QString &name, ProcArgs &args)
{
    // Reads and procedures that commit on their own run without an enclosing transaction.
    if (procedureOnlyReads(name) || procedureRun(name) == ProcRun::OwnTransactions)
        return CallProcedure(session, name, args);
    DbTransaction tx(session);
    Recordset rs = CallProcedure(session, name, args);
    // The commit is reached only when the call returns; a throw skips it.
    tx.commit();
    return rs;
}
} // namespace DbInternal

// Positional arguments have empty names, so find never matches them.
ProcArgs::ProcArgs(const QVariantList &positional)
{
    m_params.reserve(positional.size());
    for (const QVariant &v : positional) {
        DbParam p;
        p.value = v;
        m_params << p;
    }
}

ProcArgs::ProcArgs(QVector<DbParam> params)
    : m_params(std::move(params))
{
}

QVariant ProcArgs::at(int index) const
{
    // An index past the end reads as Null, so trailing arguments may be omitted.
    if (index < 0 || index >= m_params.size())
        return QVariant();
    return m_params.at(index).value;
}

// When names repeat, the first match wins.
int ProcArgs::find(const QString &name) const
{
    const QString n = normalName(name);
    for (int i = 0; i < m_params.size(); ++i)
        if (normalName(m_params.at(i).name) == n)
            return i;
    return -1;
}

bool ProcArgs::has(const QString &name) const
{
    return find(name) >= 0;
}

QVariant ProcArgs::value(const QString &name) const
{
    const int i = find(name);
    // Because the message adds "@" when it is missing, "CustID" and "@CustID" report alike.
    if (i < 0)
        throw DbException(DbErr::Command,
                          QStringLiteral("%1 : 프로시저에 필요한 값이 전달되지 않았습니다.")
                              .arg(name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name));
    return m_params.at(i).value;
}

// An existing parameter is overwritten whatever its direction; an unknown name is added as an
// Output named with "@".
void ProcArgs::setOutput(const QString &name, const QVariant &value)
{
    const int i = find(name);
    if (i >= 0) {
        m_params[i].value = value;
        return;
    }
    DbParam p;
    p.name = name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name;
    p.dir = ParamDir::Output;
    p.value = value;
    m_params << p;
}

void RegisterProcedure(const QString &name, ProcFn fn, ProcRun run)
{
    // Registering the same name again replaces both the function and its run mode.
    procedures().insert(name.toLower(), std::move(fn));
    procedureRuns().insert(name.toLower(), run);
}

bool HasProcedure(const QString &name)
{
    return procedures().contains(name.trimmed().toLower());
}

bool ProcedureStreams(const QString &name)
{
    return procedureRun(name) == ProcRun::Streams;
}

Recordset CallProcedure(DbSession &session, const QString &name, ProcArgs &args)
{
    const auto it = procedures().constFind(name.trimmed().toLower());
    if (it == procedures().constEnd())
        throw DbException(DbErr::Command, QStringLiteral("%1 : 프로시저를 찾을 수 없습니다.").arg(name), name);
    try {
        return it.value()(session, args);
    } catch (DbException &e) {
        // The source is set only when empty, so an error raised in a nested procedure keeps the
        // innermost name.
        if (e.error().source.isEmpty()) {
            DbError err = e.error();
            err.source = name;
            throw DbException(err);
        }
        throw;
    }
}

void DbCommandData::Append(const QString &name, DbType type, ParamDir dir, int size, const QVariant &value)
{
    // Duplicate names are not checked; Parameter and lookups see the first.
    m_params << DbParam{name, type, dir, size, value};
}

void DbCommandData::Append(const QString &name, DbType type, const QVariant &value)
{
    Append(name, type, ParamDir::Input, 0, value);
}

QVariant DbCommandData::Parameter(const QString &name) const
{
    const QString n = normalName(name);
    for (const DbParam &p : m_params)
        if (normalName(p.name) == n)
            return p.value;
    return QVariant();
}

bool DbCommandData::Execute()
{
    DbPumpEvents();
    // A closed connection makes Execute return false before anything is converted.
    if (!requireOpen(CommandText))
        return false;
    try {
        // The conversion works on a copy so that m_params keeps the values the dialog gave; Output
        // parameters are not converted.
        QVector<DbParam> converted = m_params;
        for (DbParam &p : converted)
            if (p.dir != ParamDir::Output)
                p.value = convertParam(p, CommandText);
        ProcArgs args(converted);
        DbSession session(sharedDatabase());
        DbRecordset = callInTransaction(session, CommandText, args);
        // Example: a procedure calls setOutput("retVal", 5) and the dialog appended no @retVal, so
        // "@retVal" is added as an Output and Parameter("retVal") returns 5.
        for (const DbParam &out : args.params()) {
            bool found = false;
            for (DbParam &p : m_params) {
                if (normalName(p.name) == normalName(out.name)) {
                    // Input parameters keep the values the dialog gave even if the procedure
                    // changed them.
                    if (p.dir != ParamDir::Input)
                        p.value = out.value;
                    found = true;
                }
            }
            if (!found && out.dir == ParamDir::Output)
                m_params << out;
        }
    } catch (const DbException &e) {
        // On failure, parameters keep their earlier values and only the rows are dropped.
        DbRecordset.Clear();
        DbShowError(e.error());
        return false;
    }
    DbPumpEvents();
    return true;
}

void DbCommandData::Clear()
{
    // DbRecordset is left as it is.
    CommandText.clear();
    m_params.clear();
}
