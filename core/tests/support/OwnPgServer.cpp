/*
 * Drives an external tool to start, halt, resume and stop a private PostgreSQL server, and reads
 * the start output into a connection target. freeze() pauses the postmaster and its direct
 * children with SIGSTOP and keeps their pids, and thaw() resumes them with SIGCONT. The destructor
 * thaws before it stops, and it skips the stop when start reported no DIR. Redirect points three
 * environment variables at the target and writes the earlier values back when it is destroyed.
 */
#include "OwnPgServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <signal.h>

namespace {
const std::array<const char *, 3> kPgVariables{"VELMORIX_TEST_PG_HOST", "VELMORIX_TEST_PG_PORT",
                                               "VELMORIX_TEST_PG_USER"};
}

OwnPgServer::OwnPgServer()
{
    const QString out = tool({QStringLiteral("start")});
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const QString prefix = QStringLiteral("export VELMORIX_TEST_PG_");
        if (!line.startsWith(prefix))
            continue;
        const QString assignment = line.mid(prefix.size());
        const QString name = assignment.section(QLatin1Char('='), 0, 0);
        // section(1) keeps everything after the first '=', so a value that contains '=' stays
        // whole; a line ending in PORT=5433 sets target.port to "5433".
        const QString value = assignment.section(QLatin1Char('='), 1);
        if (name == QLatin1String("HOST"))
            target.host = value;
        else if (name == QLatin1String("PORT"))
            target.port = value;
        else if (name == QLatin1String("USER"))
            target.user = value;
        else if (name == QLatin1String("DIR"))
            m_dir = value;
    }
    target.driver = QStringLiteral("QPSQL");
    target.catalog = QStringLiteral("postgres");
}

OwnPgServer::~OwnPgServer()
{
    // Stopped processes could not take part in the shutdown, so they are resumed first.
    thaw();
    if (!m_dir.isEmpty())
        tool({QStringLiteral("stop"), m_dir});
}

void OwnPgServer::halt() const
{
    tool({QStringLiteral("halt"), m_dir});
}

void OwnPgServer::resume() const
{
    tool({QStringLiteral("resume"), m_dir});
}

void OwnPgServer::freeze()
{
    QFile pidFile(m_dir + QStringLiteral("/data/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    // The pid is the first line of postmaster.pid; when that line does not parse to a positive
    // number, nothing is stopped.
    const qint64 postmaster = QString::fromLatin1(pidFile.readLine()).trimmed().toLongLong();
    if (postmaster <= 0)
        return;
    // The postmaster first, so it starts no new process meanwhile.
    ::kill(pid_t(postmaster), SIGSTOP);
    m_frozen = {postmaster};
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after ')'.
        const QByteArray line = stat.readAll();
        // For "123 (a b) S 100 …" the text after ") " splits into "S", "100", …, so fields[1] is
        // the parent pid and only direct children of the postmaster match.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == postmaster) {
            ::kill(pid_t(entry.toLongLong()), SIGSTOP);
            m_frozen << entry.toLongLong();
        }
    }
}

void OwnPgServer::thaw()
{
    for (const qint64 pid : std::as_const(m_frozen))
        ::kill(pid_t(pid), SIGCONT);
    m_frozen.clear();
}

QString OwnPgServer::tool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(VELMORIX_PG_TOOL), args);
    // The output is read after up to 60 seconds whether or not the tool has finished.
    p.waitForFinished(60000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

OwnPgServer::Redirect::Redirect(const OwnPgServer &server)
{
    const std::array<QString, 3> values{server.target.host, server.target.port, server.target.user};
    for (size_t i = 0; i < kPgVariables.size(); ++i) {
        // Each earlier value is kept at the same index as its variable, so the destructor writes
        // each one back.
        m_saved[i] = qgetenv(kPgVariables[i]);
        qputenv(kPgVariables[i], values[i].toLocal8Bit());
    }
}

OwnPgServer::Redirect::~Redirect()
{
    for (size_t i = 0; i < kPgVariables.size(); ++i)
        qputenv(kPgVariables[i], m_saved[i]);
}
