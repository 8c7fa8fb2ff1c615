#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// A small FTP server on loopback for tests: one account, a root folder with a
// fixed listing, passive data connections only (EPSV is refused so that
// clients fall back to PASV). It serves one control connection at a time on
// a thread of its own; every wait is bounded, so a client that never comes
// or stops talking cannot hang a test.
class FakeFtpServer {
public:
    FakeFtpServer(QString user, QString password);
    ~FakeFtpServer();
    FakeFtpServer(const FakeFtpServer &) = delete;
    FakeFtpServer &operator=(const FakeFtpServer &) = delete;

    quint16 port() const { return m_port; }
    // A file the server hands out on RETR; path from the root, "a/b/c.pdf".
    void addFile(const QString &path, const QByteArray &content);
    // Commands received so far, verbs only for PASS ("PASS" without the text).
    QStringList commands() const;
    int logins() const { return m_logins; }

private:
    void serve();

    QString m_user;
    QString m_password;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_logins{0};
    mutable std::mutex m_mutex;
    QStringList m_commands;
    QHash<QString, QByteArray> m_files;
    std::thread m_thread;
    std::atomic<bool> m_ready{false};
};
