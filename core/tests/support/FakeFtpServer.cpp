/*
 * Starts a Python FTP server script as a child process, serving a temporary root that holds
 * readme.txt and an empty REPORT folder, and takes its port from the first stdout line of the form
 * "PORT n". When the interpreter fails to start, exits early or prints no such line within ten
 * seconds, the port stays 0. commands() and logins() re-read the server's log file on every call,
 * so they see everything logged so far. The destructor closes the server's input so it ends, and
 * kills it if it is still running after three seconds.
 */
#include "FakeFtpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
constexpr int kStartMs = 10000;

// The system's Python, which has the distribution's pyftpdlib.
QString python()
{
    // Fixed system paths are tried before a PATH search.
    for (const char *p : {"/usr/bin/python3", "/bin/python3"})
        if (QFile::exists(QString::fromLatin1(p)))
            return QString::fromLatin1(p);
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}
} // namespace

FakeFtpServer::FakeFtpServer(QString user, QString password)
    : m_root(std::make_unique<QTemporaryDir>())
    , m_logDir(std::make_unique<QTemporaryDir>())
    , m_process(std::make_unique<QProcess>())
{
    QFile readme(m_root->filePath(QStringLiteral("readme.txt")));
    if (readme.open(QIODevice::WriteOnly))
        readme.write("test server\n");
    readme.close();
    QDir(m_root->path()).mkdir(QStringLiteral("REPORT"));

    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_log = m_logDir->filePath(QStringLiteral("commands.log"));
    m_process->start(python(), {QStringLiteral(VELMORIX_FTP_TEST_SERVER), QStringLiteral("--user"), user,
                                QStringLiteral("--password"), password, QStringLiteral("--root"), m_root->path(),
                                QStringLiteral("--log"), m_log});
    if (!m_process->waitForStarted(kStartMs))
        return;
    // One deadline covers every read, so the whole wait stays within ten seconds however many
    // lines arrive first.
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        if (m_process->canReadLine() || m_process->waitForReadyRead(int(deadline.remainingTime()))) {
            const QByteArray line = m_process->readLine().trimmed();
            // Other lines are skipped; "PORT 2121" gives mid(5) = "2121", so the port is 2121.
            if (line.startsWith("PORT ")) {
                m_port = quint16(line.mid(5).toUInt());
                return;
            }
        }
        // A server that exits before printing its port ends the wait at once instead of at the
        // deadline.
        if (m_process->state() != QProcess::Running)
            return;
    }
}

FakeFtpServer::~FakeFtpServer()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeWriteChannel(); // the server ends when its input closes
        // Three seconds to end by itself, then a kill and up to three more seconds.
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
}

void FakeFtpServer::readOutput() const
{
    // The server logs each command before it answers it, so whatever the
    // client has had an answer for is in the file.
    m_commands.clear();
    m_logins = 0;
    QFile log(m_log);
    if (!log.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &raw : log.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("CMD "))
            m_commands << QString::fromUtf8(line.mid(4));
        else if (line.startsWith("LOGIN "))
            ++m_logins;
    }
}

QStringList FakeFtpServer::commands() const
{
    readOutput();
    return m_commands;
}

int FakeFtpServer::logins() const
{
    readOutput();
    return m_logins;
}

QString FakeFtpServer::root() const
{
    return m_root->path();
}
