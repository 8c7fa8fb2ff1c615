#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <atomic>

// A small HTTP/1.1 server on loopback, on a thread of its own (the client's
// checks block the test's thread). GET only, basic authentication, one
// request per connection.
class FakeUpdateServer : public QThread {
public:
    FakeUpdateServer(QByteArray account, QByteArray password);
    ~FakeUpdateServer() override;

    QString url() const; // http://127.0.0.1:port/
    void setFile(const QString &path, const QByteArray &body);
    // Holds the answer to path back for ms milliseconds.
    void setDelay(const QString &path, int ms);
    void clear();
    QStringList requests() const;

protected:
    void run() override;

private:
    QByteArray respond(const QByteArray &request, int *delay);

    const QByteArray m_auth;
    mutable QMutex m_mutex;
    QHash<QString, QByteArray> m_files;
    QHash<QString, int> m_delays;
    QStringList m_requests;
    std::atomic<quint16> m_port{0};
};
