#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;
class QTemporaryDir;

// A real FTP server for tests (Debian's pyftpdlib, tests/support/
// ftp_test_server.py) on loopback and a free port, serving a temporary root
// folder that holds readme.txt and an empty REPORT folder. One account;
// passive data connections only (EPSV and active mode are refused). The
// server ends with this object, or by itself after a few minutes.
class FakeFtpServer {
public:
    FakeFtpServer(QString user, QString password);
    ~FakeFtpServer();
    FakeFtpServer(const FakeFtpServer &) = delete;
    FakeFtpServer &operator=(const FakeFtpServer &) = delete;

    // False when the server could not be started (then port() is 0).
    bool running() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // Commands received so far, verbs only for PASS ("PASS" without the text).
    QStringList commands() const;
    int logins() const;
    // The served folder on disk.
    QString root() const;

private:
    void readOutput() const;

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QTemporaryDir> m_logDir;
    std::unique_ptr<QProcess> m_process;
    QString m_log;
    quint16 m_port = 0;
    mutable QStringList m_commands;
    mutable int m_logins = 0;
};
