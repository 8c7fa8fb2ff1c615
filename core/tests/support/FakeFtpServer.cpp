#include "FakeFtpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>

namespace {
constexpr int kWaitMs = 5000;
const QByteArray kListing = "readme.txt\r\nREPORT\r\n";

void reply(QTcpSocket &s, const QByteArray &line)
{
    s.write(line + "\r\n");
    s.waitForBytesWritten(kWaitMs);
}

// One command line, or empty when the client closed or stayed silent.
QByteArray readCommand(QTcpSocket &s, const std::atomic<bool> &stop)
{
    while (!s.canReadLine()) {
        if (stop || s.state() != QAbstractSocket::ConnectedState || !s.waitForReadyRead(200)) {
            if (stop || s.state() != QAbstractSocket::ConnectedState)
                return {};
            continue;
        }
    }
    return s.readLine().trimmed();
}
// One passive data connection: the bytes, then the close.
void sendData(QTcpServer &data, const QByteArray &bytes)
{
    if (!data.waitForNewConnection(kWaitMs))
        return;
    std::unique_ptr<QTcpSocket> d(data.nextPendingConnection());
    d->write(bytes);
    d->waitForBytesWritten(kWaitMs);
    d->disconnectFromHost();
    if (d->state() != QAbstractSocket::UnconnectedState)
        d->waitForDisconnected(kWaitMs);
}
} // namespace

FakeFtpServer::FakeFtpServer(QString user, QString password)
    : m_user(std::move(user))
    , m_password(std::move(password))
{
    m_thread = std::thread([this] { serve(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_ready && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

FakeFtpServer::~FakeFtpServer()
{
    m_stop = true;
    m_thread.join();
}

void FakeFtpServer::addFile(const QString &path, const QByteArray &content)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.insert(path, content);
}

QStringList FakeFtpServer::commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

void FakeFtpServer::serve()
{
    QTcpServer control;
    control.listen(QHostAddress::LocalHost, 0);
    m_port = control.serverPort();
    m_ready = true;
    while (!m_stop) {
        if (!control.waitForNewConnection(100))
            continue;
        std::unique_ptr<QTcpSocket> s(control.nextPendingConnection());
        reply(*s, "220 fake ftp ready");
        QString user;
        QString cwd; // from the root, without slashes at either end
        bool loggedIn = false;
        std::unique_ptr<QTcpServer> data;
        for (;;) {
            const QByteArray line = readCommand(*s, m_stop);
            if (line.isEmpty())
                break;
            const int blank = line.indexOf(' ');
            const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
            const QString arg = blank < 0 ? QString() : QString::fromUtf8(line.mid(blank + 1));
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_commands << (verb == "PASS" ? QStringLiteral("PASS") : QString::fromUtf8(line));
            }
            if (verb == "USER") {
                user = arg;
                reply(*s, "331 password please");
            } else if (verb == "PASS") {
                loggedIn = user == m_user && arg == m_password;
                if (loggedIn)
                    ++m_logins;
                reply(*s, loggedIn ? "230 logged in" : "530 Login incorrect.");
            } else if (verb == "QUIT") {
                reply(*s, "221 bye");
                break;
            } else if (!loggedIn) {
                reply(*s, "530 Please login with USER and PASS.");
            } else if (verb == "PWD") {
                reply(*s, "257 \"/\" is the current directory");
            } else if (verb == "TYPE") {
                reply(*s, "200 type set");
            } else if (verb == "CWD") {
                if (arg.startsWith(u'/'))
                    cwd.clear();
                for (const QString &part : arg.split(u'/', Qt::SkipEmptyParts)) {
                    if (part == QLatin1String(".."))
                        cwd = cwd.left(qMax(0, int(cwd.lastIndexOf(u'/'))));
                    else
                        cwd = cwd.isEmpty() ? part : cwd + u'/' + part;
                }
                reply(*s, "250 ok");
            } else if (verb == "RETR" && data) {
                const QString path = cwd.isEmpty() ? arg : cwd + u'/' + arg;
                QByteArray content;
                bool found = false;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    found = m_files.contains(path);
                    content = m_files.value(path);
                }
                if (!found) {
                    data.reset();
                    reply(*s, "550 no such file");
                    continue;
                }
                reply(*s, "150 sending");
                sendData(*data, content);
                data.reset();
                reply(*s, "226 done");
            } else if (verb == "PASV") {
                data = std::make_unique<QTcpServer>();
                data->listen(QHostAddress::LocalHost, 0);
                const quint16 p = data->serverPort();
                reply(*s, "227 Entering Passive Mode (127,0,0,1," + QByteArray::number(p / 256) + ','
                              + QByteArray::number(p % 256) + ")");
            } else if ((verb == "LIST" || verb == "NLST") && data) {
                reply(*s, "150 listing");
                sendData(*data, kListing);
                data.reset();
                reply(*s, "226 done");
            } else {
                reply(*s, "502 not implemented");
            }
        }
        s->disconnectFromHost();
    }
}
