/*
 * Runs a loopback HTTP endpoint on its own thread for the tax client tests. run() owns the server
 * and its sockets and gathers each request until its body is complete. respond() then parses the
 * request, records it and builds a reply that closes the connection. The test thread reads the
 * records and sets the responder and status through the shared mutex.
 */
#include "FakeTaxService.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

FakeTaxService::FakeTaxService()
{
    // Blocks until run() publishes the port. If listening fails, run() returns, the thread stops
    // and m_port stays 0.
    start();
    while (m_port == 0 && isRunning())
        QThread::msleep(5);
}

FakeTaxService::~FakeTaxService()
{
    // Ends the exec() loop in run(), whose locals hold the server and sockets, then joins the
    // thread.
    quit();
    wait();
}

QString FakeTaxService::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port.load());
}

void FakeTaxService::setResponder(Responder responder)
{
    QMutexLocker lock(&m_mutex);
    m_responder = std::move(responder);
}

void FakeTaxService::setStatus(const QByteArray &status)
{
    QMutexLocker lock(&m_mutex);
    m_status = status;
}

QList<FakeTaxService::Request> FakeTaxService::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int FakeTaxService::count(const char *path) const
{
    QMutexLocker lock(&m_mutex);
    int n = 0;
    for (const Request &r : m_requests)
        n += r.path == path ? 1 : 0;
    return n;
}

QByteArray FakeTaxService::respond(const QByteArray &request)
{
    const qsizetype split = request.indexOf("\r\n\r\n");
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    Request r;
    r.target = first.value(1);
    // The path drops any query, so count("/issue") matches "/issue?x=1". Fields come only from the
    // form body, never from the target's query.
    r.path = r.target.left(r.target.indexOf('?') < 0 ? r.target.size() : r.target.indexOf('?'));
    const QUrlQuery query(QString::fromUtf8(request.mid(split + 4)));
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded))
        r.fields.insert(name, value);
    // The lock is held while the responder runs, so a responder must not call setResponder,
    // setStatus, requests or count, which lock the same non-recursive mutex.
    QMutexLocker lock(&m_mutex);
    m_requests.append(r);
    QByteArray body;
    if (m_responder)
        body = m_responder(r);
    else if (r.path == "/issue")
        body = "0000-DOC" + QByteArray::number(++m_issued).rightJustified(4, '0');
    else if (r.path == "/state")
        body = r.fields.value(QStringLiteral("document_id")).toUtf8() + "||3";
    else
        body = "0000";
    return "HTTP/1.1 " + m_status + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void FakeTaxService::run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // readyRead may deliver a request in pieces, so the bytes received so far live in
                // a dynamic property of the socket.
                const QByteArray request = s->property("request").toByteArray() + s->readAll();
                s->setProperty("request", request);
                const qsizetype head = request.indexOf("\r\n\r\n");
                if (head < 0)
                    return;
                qsizetype length = 0;
                for (const QByteArray &line : request.left(head).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                if (request.size() < head + 4 + length)
                    return;
                s->write(respond(request));
                s->disconnectFromHost();
            });
        }
    });
    // Set before exec(), which releases the constructor's wait loop.
    m_port = server.serverPort();
    exec();
}
