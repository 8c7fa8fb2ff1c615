#include "DbServerWatch.h"

#include "DbInternal.h"
#include "DbNativeApi.h"

#include <sys/socket.h>

namespace {
// Seconds a probe of a silent server may take to connect (libpq's smallest
// connect time-out is 2).
constexpr int kServerProbeSeconds = 3;

QByteArray conninfoValue(const QString &value)
{
    QByteArray v = value.toUtf8();
    v.replace('\\', "\\\\").replace('\'', "\\'");
    return "'" + v + "'";
}
} // namespace

namespace DbInternal {
ServerWatch &ServerWatch::instance()
{
    static ServerWatch *w = new ServerWatch; // outlives every thread's last statement
    return *w;
}

ServerWatch::Ticket ServerWatch::arm(int socket, QByteArray probeInfo)
{
    const Clock::duration bound = std::chrono::seconds(DbConnectTimeout());
    const std::lock_guard lock(m_mutex);
    if (!m_thread.joinable())
        m_thread = std::thread([this] { loop(); });
    m_waits.push_front(Wait{++m_lastId, socket, std::move(probeInfo), bound, Clock::now() + bound, false, false});
    m_wake.notify_one();
    return m_waits.begin();
}

bool ServerWatch::disarm(Ticket t)
{
    const std::lock_guard lock(m_mutex);
    const bool cut = t->cut;
    m_waits.erase(t);
    return cut;
}

void ServerWatch::answered(Ticket t)
{
    const std::lock_guard lock(m_mutex);
    if (!t->cut) {
        t->deadline = Clock::now() + t->bound;
        t->probed = false;
    }
}

void ServerWatch::loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto now = Clock::now();
        auto next = now + std::chrono::seconds(1);
        std::optional<std::pair<quint64, QByteArray>> due;
        for (Wait &w : m_waits) {
            if (w.cut)
                continue;
            if (w.deadline > now) {
                next = std::min(next, w.deadline);
            } else if (w.probed) {
                cut(w); // a busy server's last bound
            } else {
                w.probed = true;
                due.emplace(w.id, w.probeInfo);
                break;
            }
        }
        if (!due) {
            m_wake.wait_until(lock, next);
            continue;
        }
        lock.unlock();
        const bool alive = probe(due->second);
        lock.lock();
        // The statement may have ended meanwhile; its entry is then gone.
        for (Wait &w : m_waits) {
            if (w.id != due->first || w.cut)
                continue;
            if (alive)
                w.deadline = Clock::now() + std::chrono::seconds(kCommandTimeoutSeconds + kServerProbeSeconds);
            else
                cut(w);
        }
    }
}

// A server that answers the probe at all (even to refuse it with its own
// FATAL message, having too many clients) is alive; one that lets it
// time out, or is gone, is not.
bool ServerWatch::probe(const QByteArray &info)
{
    const PqApi &api = *pq(); // loaded before the wait was armed
    PGconn *conn = api.PQconnectdb(info.constData());
    const bool alive = api.PQstatus(conn) == CONNECTION_OK || QByteArray(api.PQerrorMessage(conn)).contains("FATAL");
    api.PQfinish(conn);
    return alive;
}

// Shut while the entry is held, so a statement that ended is never cut.
void ServerWatch::cut(Wait &w)
{
    w.cut = true;
    ::shutdown(w.socket, SHUT_RDWR);
}

ServerWait::ServerWait(QSqlDatabase &db)
{
    PGconn *conn = db.isOpen() ? serverHandle(db) : nullptr;
    const PqApi *api = conn ? pq() : nullptr;
    const int socket = api ? api->PQsocket(conn) : -1;
    if (socket < 0)
        return;
    QByteArray info = "connect_timeout=" + QByteArray::number(kServerProbeSeconds);
    const auto add = [&info](const char *key, const QString &value) {
        if (!value.isEmpty())
            info += QByteArray(" ") + key + "=" + conninfoValue(value);
    };
    add("host", db.hostName());
    add("port", db.port() > 0 ? QString::number(db.port()) : QString());
    add("dbname", db.databaseName());
    add("user", db.userName());
    add("password", db.password());
    m_ticket = ServerWatch::instance().arm(socket, info);
}

void ServerWait::answered()
{
    if (m_ticket)
        ServerWatch::instance().answered(*m_ticket);
}

bool ServerWait::end()
{
    if (m_ticket) {
        m_cut = ServerWatch::instance().disarm(*m_ticket);
        m_ticket.reset();
    }
    return m_cut;
}

DbException serverSilent(const QString &source)
{
    return DbException(DbErr::Fail,
                       QStringLiteral("The server did not answer within %1 seconds.").arg(DbConnectTimeout()),
                       source);
}
} // namespace DbInternal
