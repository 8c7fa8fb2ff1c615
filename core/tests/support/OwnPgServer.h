#pragma once

#include "Db.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <array>

// A PostgreSQL server of a test's own (tools/pg-test-cluster), which the test
// may stop and start again; the shared test cluster must never be stopped,
// other test programs use it at the same time. Stopped with the object.
class OwnPgServer {
public:
    OwnPgServer();
    ~OwnPgServer();
    OwnPgServer(const OwnPgServer &) = delete;
    OwnPgServer &operator=(const OwnPgServer &) = delete;

    bool running() const { return !m_dir.isEmpty() && !target.host.isEmpty(); }
    // Stops the server as a shutdown does (clients lose their connections).
    void halt() const;
    // Starts it again on the same port.
    void resume() const;
    // Stops every process of the server where it stands (SIGSTOP): its
    // connections stay open and nothing answers, as on a hung host.
    void freeze();
    // Lets the frozen processes run on.
    void thaw();
    // Installs every registered schema in its catalog and points DbSettings
    // and the driver at it.
    void useAsBusinessDb() const;

    DbTarget target; // catalog "postgres"

    // Points the PostgreSQL test variables at this server while it lives, so
    // that a ScratchDb made meanwhile lives on this server.
    class Redirect {
    public:
        explicit Redirect(const OwnPgServer &server);
        ~Redirect();
        Redirect(const Redirect &) = delete;
        Redirect &operator=(const Redirect &) = delete;

    private:
        std::array<QByteArray, 3> m_saved;
    };

private:
    static QString tool(const QStringList &args);
    QString m_dir;
    QList<qint64> m_frozen;
};

// The storage fixture Base (a BusinessDbTest) on a PostgreSQL server of the
// suite's own, started once for the suite, so a test may stop it mid-session
// (server->halt(), server->resume()). Skips without a test cluster.
template <class Base>
class OnOwnPgServer : public Base {
protected:
    static void SetUpTestSuite()
    {
        if (!qEnvironmentVariableIsEmpty("VELMORIX_TEST_PG_HOST"))
            server = new OwnPgServer;
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!server || !server->running())
            GTEST_SKIP() << "no PostgreSQL test cluster";
        const OwnPgServer::Redirect here(*server);
        Base::SetUp();
    }
    void TearDown() override
    {
        if (!server || !server->running())
            return;
        server->resume(); // the catalog is dropped on the running server
        Base::TearDown();
    }
    static inline OwnPgServer *server = nullptr;
};
