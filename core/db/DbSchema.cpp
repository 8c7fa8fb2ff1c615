#include "DbSchema.h"

#include "Db.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <map>

namespace {
struct Component {
    QString name;
    const char *sql;
};

std::map<std::pair<QString, int>, std::function<void(DbSession &)>> &stepHooks()
{
    static std::map<std::pair<QString, int>, std::function<void(DbSession &)>> h;
    return h;
}

std::multimap<int, Component> &registry()
{
    static std::multimap<int, Component> r;
    return r;
}

struct Step {
    int version = 0;
    QStringList statements;
};

QStringList splitStatements(const QString &text)
{
    QStringList out;
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) && current.trimmed().isEmpty())
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            QString stmt = current.trimmed();
            stmt.chop(1);
            if (!stmt.trimmed().isEmpty())
                out << stmt;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

std::vector<Step> parseSteps(const QString &text)
{
    static const QRegularExpression header(QStringLiteral("^--\\s*version\\s+(\\d+)\\s*$"),
                                           QRegularExpression::MultilineOption);
    std::vector<Step> steps;
    auto it = header.globalMatch(text);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches << it.next();
    for (int i = 0; i < matches.size(); ++i) {
        const int start = matches[i].capturedEnd();
        const int end = i + 1 < matches.size() ? matches[i + 1].capturedStart() : int(text.size());
        steps.push_back(Step{matches[i].captured(1).toInt(), splitStatements(text.mid(start, end - start))});
    }
    return steps;
}

void ensureVersionTable(DbSession &session)
{
    // Checked first: an up-to-date catalog needs no right to create tables.
    if (session.scalar(session.dialect().tableExistsSql(), {QStringLiteral("SchemaVersion")}).toBool())
        return;
    session.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaVersion ("
                                "Component VARCHAR(40) NOT NULL PRIMARY KEY, Version INTEGER NOT NULL)"));
}
} // namespace

void RegisterSchema(int order, const QString &component, const char *sql)
{
    for (const auto &[o, c] : registry())
        if (c.name == component)
            return;
    registry().emplace(order, Component{component, sql});
}

void RegisterSchemaStepHook(const QString &component, int version, std::function<void(DbSession &)> fn)
{
    stepHooks()[{component, version}] = std::move(fn);
}

void UnregisterSchema(const QString &component)
{
    auto &r = registry();
    for (auto it = r.begin(); it != r.end();) {
        if (it->second.name == component)
            it = r.erase(it);
        else
            ++it;
    }
}

static int installedVersion(DbSession &session, const QString &component)
{
    const QVariant v = session.scalar(QStringLiteral("SELECT Version FROM SchemaVersion WHERE Component = ?"),
                                      {component});
    return v.isValid() ? v.toInt() : 0;
}

int InstalledSchemaVersion(DbSession &session, const QString &component)
{
    ensureVersionTable(session);
    return installedVersion(session, component);
}

bool TrySchemaWork(DbSession &s, const std::function<void()> &fn)
{
    s.exec(QStringLiteral("SAVEPOINT schema_work"));
    try {
        fn();
    } catch (const DbException &) {
        s.exec(QStringLiteral("ROLLBACK TO SAVEPOINT schema_work"));
        s.exec(QStringLiteral("RELEASE SAVEPOINT schema_work"));
        return false;
    }
    s.exec(QStringLiteral("RELEASE SAVEPOINT schema_work"));
    return true;
}

void ApplySchemaText(DbSession &session, const QString &sql)
{
    DbTransaction tx(session);
    for (const QString &stmt : splitStatements(session.dialect().schemaText(sql)))
        session.exec(stmt);
    tx.commit();
}

namespace {
// Workstations opening one new catalog at once install it one at a time: the
// one that comes second waits here and then finds every step done. The wait
// is for the other's install to end, however long it takes, not for the lock
// time-out: the lock is tried, and while another holds it the hourglass shows
// that the catalog is being prepared and the screen keeps being drawn.
class InstallLock {
public:
    explicit InstallLock(DbSession &session)
        : m_session(session)
    {
        if (!m_session.dialect().isPostgres())
            return;
        for (bool waiting = false;; waiting = true) {
            if (m_session.scalar(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(kKey)).toBool())
                break;
            if (!waiting)
                DbBusyPointer(true);
            DbPumpEvents();
            QThread::msleep(kRetryMs);
        }
    }
    ~InstallLock()
    {
        if (!m_session.dialect().isPostgres())
            return;
        try {
            m_session.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kKey));
        } catch (const DbException &) {
            // A connection that failed has given the lock back with itself.
        }
    }
    InstallLock(const InstallLock &) = delete;
    InstallLock &operator=(const InstallLock &) = delete;

private:
    static constexpr qint64 kKey = 0x56454C4D4F524958; // "VELMORIX"
    static constexpr unsigned long kRetryMs = 100;
    DbSession &m_session;
};

int newestStep(const Component &component)
{
    int known = 0;
    for (const Step &step : parseSteps(QString::fromUtf8(component.sql)))
        known = std::max(known, step.version);
    return known;
}

// Whether a registered step is not installed yet, from the installed versions
// alone (no lock, no write). Refuses a catalog of a newer program before any
// step runs: its tables must not be half upgraded.
bool stepsDue(DbSession &session)
{
    if (!session.scalar(session.dialect().tableExistsSql(), {QStringLiteral("SchemaVersion")}).toBool())
        return true;
    QHash<QString, int> installed;
    for (Recordset r = session.query(QStringLiteral("SELECT Component, Version FROM SchemaVersion")); !r.Eof();
         r.MoveNext())
        installed.insert(r.Text(0).trimmed(), r.Value(1).toInt());
    bool due = false;
    for (const auto &[order, component] : registry()) {
        const int have = installed.value(component.name);
        const int known = newestStep(component);
        if (have > known)
            throw DbException(DbErr::SchemaNewer,
                              QStringLiteral("업무 데이터베이스가 이 프로그램보다 새로운 버전입니다.") + QStringLiteral("\r\n\r\n")
                                  + QStringLiteral("[%1] 데이터베이스 버전 %2, 프로그램이 아는 버전 %3")
                                        .arg(component.name)
                                        .arg(have)
                                        .arg(known)
                                  + QStringLiteral("\r\n\r\n")
                                  + QStringLiteral("프로그램을 최신 버전으로 업데이트하여 주십시오."),
                              QStringLiteral("SchemaVersion"));
        due = due || have < known;
    }
    return due;
}
} // namespace

void InstallSchema(DbSession &session)
{
    // An up-to-date catalog is only read: opening it never waits for another
    // workstation's install.
    if (!stepsDue(session))
        return;
    const InstallLock lock(session);
    ensureVersionTable(session);
    // Read again under the lock: another workstation may have installed or
    // upgraded the catalog meanwhile.
    if (!stepsDue(session))
        return;
    for (const auto &[order, component] : registry()) {
        const int installed = installedVersion(session, component.name);
        for (const Step &step : parseSteps(QString::fromUtf8(component.sql))) {
            if (step.version <= installed)
                continue;
            DbTransaction tx(session);
            // Another program may have applied it since the read above (SQLite
            // has no advisory lock; its write transaction starts here).
            if (installedVersion(session, component.name) >= step.version)
                continue;
            static const QRegularExpression rowChange(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE)\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
            bool fills = false;
            for (const QString &stmt : step.statements) {
                session.exec(session.dialect().schemaText(stmt));
                fills = fills || rowChange.match(stmt).hasMatch();
            }
            const auto hook = stepHooks().find({component.name, step.version});
            if (hook != stepHooks().end())
                hook->second(session);
            // The tables a step filled or rebuilt are planned for their new
            // size by the next steps and the first lists.
            if (fills || hook != stepHooks().end())
                DbAnalyzeChangedTables(session);
            if (session.exec(QStringLiteral("UPDATE SchemaVersion SET Version = ? WHERE Component = ?"),
                             {step.version, component.name}) == 0)
                session.exec(QStringLiteral("INSERT INTO SchemaVersion (Component, Version) VALUES (?, ?)"),
                             {component.name, step.version});
            tx.commit();
        }
    }
}

QByteArray RegisteredSchemaFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto &[order, component] : registry()) {
        hash.addData(QByteArray::number(order) + ' ' + component.name.toUtf8() + '\n');
        hash.addData(QByteArrayView(component.sql));
        hash.addData(QByteArrayView("\0", 1));
    }
    for (const auto &[key, fn] : stepHooks())
        hash.addData(key.first.toUtf8() + ' ' + QByteArray::number(key.second) + '\n');
    return hash.result().toHex();
}
