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
    for (const char *p : {"/usr/bin/python3", "/bin/python3"})
        if (QFile::exists(QString::fromLatin1(p)))
            return QString::fromLatin1(p);
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}
} // namespace

FakeFtpServer::FakeFtpServer(QString user, QString password)
    : m_root(std::make_unique<QTemporaryDir>())
    , m_process(std::make_unique<QProcess>())
{
    QFile readme(m_root->filePath(QStringLiteral("readme.txt")));
    if (readme.open(QIODevice::WriteOnly))
        readme.write("test server\n");
    readme.close();
    QDir(m_root->path()).mkdir(QStringLiteral("REPORT"));

    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(python(), {QStringLiteral(VELMORIX_FTP_TEST_SERVER), QStringLiteral("--user"), user,
                                QStringLiteral("--password"), password, QStringLiteral("--root"), m_root->path()});
    if (!m_process->waitForStarted(kStartMs))
        return;
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        if (m_process->canReadLine() || m_process->waitForReadyRead(int(deadline.remainingTime()))) {
            const QByteArray line = m_process->readLine().trimmed();
            if (line.startsWith("PORT ")) {
                m_port = quint16(line.mid(5).toUInt());
                return;
            }
        }
        if (m_process->state() != QProcess::Running)
            return;
    }
}

FakeFtpServer::~FakeFtpServer()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeWriteChannel(); // the server ends when its input closes
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
}

void FakeFtpServer::readOutput() const
{
    // Lines the server printed so far; a short wait lets a command that the
    // client has just been answered for arrive.
    m_process->waitForReadyRead(50);
    m_pending += m_process->readAllStandardOutput();
    int end = 0;
    while ((end = int(m_pending.indexOf('\n'))) >= 0) {
        const QByteArray line = m_pending.left(end).trimmed();
        m_pending.remove(0, end + 1);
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
