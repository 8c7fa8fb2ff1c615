#pragma once

// The watch over the waits for a server's answer. A server that stops
// answering (its processes stopped, a host gone silent behind a live link)
// would keep the caller in poll() for good: keepalives do not notice a
// stopped process, whose kernel still acknowledges. A wait that lasts the
// connect time-out is checked by a probe connection: a server that cannot
// take one either has its connection's socket shut, so the wait ends as a
// failure of the server; a server that answers the probe is only busy, and
// its own statement time-out ends the wait (with a margin as the last bound).

#include "Db.h"

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace DbInternal {
class ServerWatch {
public:
    using Clock = std::chrono::steady_clock;

    static ServerWatch &instance();

    struct Wait {
        quint64 id = 0;
        int socket = -1;
        QByteArray probeInfo; // libpq conninfo of the same server
        Clock::duration bound; // the connect time-out of the statement's thread
        Clock::time_point deadline;
        bool probed = false;
        bool cut = false;
    };
    using Ticket = std::list<Wait>::iterator;

    Ticket arm(int socket, QByteArray probeInfo);
    // Gives true when the wait was ended by the watch.
    bool disarm(Ticket t);
    // The server answered a row: the next row gets a wait of its own.
    void answered(Ticket t);

private:
    void loop();
    static bool probe(const QByteArray &info);
    static void cut(Wait &w);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::list<Wait> m_waits;
    quint64 m_lastId = 0;
    std::thread m_thread;
};

// A wait for db's server to answer, watched while it lives (nothing for an
// embedded catalog).
class ServerWait {
public:
    explicit ServerWait(QSqlDatabase &db);
    ~ServerWait() { end(); }
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

    void answered();
    // Ends the watch; true when the watch cut the connection.
    bool end();

private:
    std::optional<ServerWatch::Ticket> m_ticket;
    bool m_cut = false;
};

// The failure of a wait the watch ended: the server's box, as when it cannot
// be reached.
DbException serverSilent(const QString &source);
} // namespace DbInternal
