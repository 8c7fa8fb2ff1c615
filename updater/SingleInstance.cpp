/*
 * Lets one process run per base path. acquire takes a lock file and, only once it holds the lock,
 * opens a local socket server beside it. A later start whose acquire fails calls raiseOther, and
 * the running instance turns each connection it receives into raiseRequested.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &basePath, QObject *parent)
    : QObject(parent)
    , m_basePath(basePath)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultBasePath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Falls back to the temp folder when no runtime folder is known.
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/MutexOfORBELAutoUpdateWizard(주)TARNWELL DODAreru");
}

bool SingleInstance::acquire()
{
    m_lock = std::make_unique<QLockFile>(m_basePath + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    const QString name = m_basePath + QStringLiteral(".socket");
    QLocalServer::removeServer(name); // left by an instance that died; we hold the lock
    m_server = new QLocalServer(this);
    // Only the same user may connect to the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(name);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // A connection carries no data; accepting it is the request. Each socket is closed at once
        // and deleted after it disconnects.
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            s->disconnectFromServer();
            emit raiseRequested();
        }
    });
    return true;
}

void SingleInstance::raiseOther() const
{
    QLocalSocket s;
    s.connectToServer(m_basePath + QStringLiteral(".socket"));
    // Waits at most one second; if the running instance does not answer, nothing more happens.
    if (s.waitForConnected(1000))
        s.disconnectFromServer();
}
