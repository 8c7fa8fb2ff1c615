#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One running instance per user: a lock file says who runs, a local socket
// beside it lets a later start ask the running one to come to the front.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // basePath without extension; ".lock" and ".socket" are added.
    explicit SingleInstance(const QString &basePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only instance; it then listens for later starts.
    bool acquire();
    // From a later start: asks the running instance to come to the front.
    void raiseOther() const;

    // The default base path in the user's runtime folder.
    static QString defaultBasePath();

signals:
    void raiseRequested();

private:
    QString m_basePath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
