/*
 * Serves fixed bodies over HTTP on loopback from a thread of its own, so a test can block its own
 * thread inside the client while requests are still answered. The test thread fills the file and
 * delay tables and reads the request log through methods that take one mutex, and the server
 * thread reads the same tables in respond for each connection. The constructor starts the thread
 * and waits until run has published the listening port, which url then reports.
 */
#include "FakeUpdateServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// Computed once: the Basic scheme followed by base64 of account:password, compared verbatim with
// each request's header value.
FakeUpdateServer::FakeUpdateServer(QByteArray account, QByteArray password)
    : m_auth("Basic " + (account + ':' + password).toBase64())
{
    start();
    // run stores the port only after listen succeeded; if listen fails the thread ends, this loop
    // stops and the port stays 0.
    while (m_port == 0 && isRunning())
        QThread::msleep(5);
}

FakeUpdateServer::~FakeUpdateServer()
{
    // quit ends exec in run, and wait joins the thread, so the server on run's stack is gone
    // before the members are.
    quit();
    wait();
}

QString FakeUpdateServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port.load());
}

void FakeUpdateServer::setFile(const QString &path, const QByteArray &body)
{
    QMutexLocker lock(&m_mutex);
    m_files.insert(path, body);
}

void FakeUpdateServer::setDelay(const QString &path, int ms)
{
    QMutexLocker lock(&m_mutex);
    m_delays.insert(path, ms);
}

void FakeUpdateServer::clear()
{
    QMutexLocker lock(&m_mutex);
    m_files.clear();
    m_delays.clear();
    m_requests.clear();
}

QStringList FakeUpdateServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QByteArray FakeUpdateServer::respond(const QByteArray &request, int *delay)
{
    const QList<QByteArray> lines = request.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    bool authorised = false;
    for (const QByteArray &line : lines)
        if (line.toLower().startsWith("authorization:"))
            authorised = line.mid(14).trimmed() == m_auth;
    // Strips the leading slash and decodes percent escapes, so table keys are plain
    // folder-relative paths, spaces and Hangul included.
    const QString path = QUrl::fromPercentEncoding(first.value(1).mid(1));
    QMutexLocker lock(&m_mutex);
    // Every request is logged, refused ones included, before a status is chosen.
    m_requests.append(path);
    *delay = m_delays.value(path);
    auto reply = [](const char *status, const QByteArray &body) {
        return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nWWW-Authenticate: Basic realm=\"update\"\r\nConnection: close\r\n\r\n" + body;
    };
    if (first.value(0) != "GET")
        return reply("405 Method Not Allowed", {});
    if (!authorised)
        return reply("401 Unauthorized", {});
    const auto it = m_files.constFind(path);
    return it == m_files.cend() ? reply("404 Not Found", {}) : reply("200 OK", *it);
}

void FakeUpdateServer::run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                const QByteArray request = s->property("request").toByteArray() + s->readAll();
                s->setProperty("request", request);
                // Bytes are gathered in a socket property until the blank line that ends the
                // headers; any body is ignored.
                if (!request.contains("\r\n\r\n"))
                    return;
                int delay = 0;
                const QByteArray reply = respond(request, &delay);
                // The socket is the timer's context, so a socket deleted before the delay ends
                // drops its reply.
                QTimer::singleShot(delay, s, [s, reply] {
                    s->write(reply);
                    s->disconnectFromHost();
                });
            });
        }
    });
    m_port = server.serverPort();
    exec();
}
