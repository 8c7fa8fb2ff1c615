#pragma once

#include "OwnPgServer.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// How the server stops under a user's action: its processes stopped where
// they stand (a hung host), stopped so and let run again while the first box
// is up, or shut down.
enum class ServerStop { Frozen, ThawedWhileTheBoxIsUp, Halted };

struct ServerStopCase {
    const char *name;
    ServerStop how;
};
inline constexpr ServerStopCase kServerStops[] = {{"halted", ServerStop::Halted},
                                                  {"frozen", ServerStop::Frozen},
                                                  {"thawed while the box is up", ServerStop::ThawedWhileTheBoxIsUp}};

inline bool IsServerBox(const MsgBoxCall &box)
{
    return box.text.startsWith(QStringLiteral("★ 데이터베이스서버"));
}

// Runs act (a save as the user starts it) while server stops as how says,
// the user closing each box with a key; the server runs again afterwards.
// Gives the boxes shown. A frozen server is let run again after a bound only
// a hang reaches.
inline std::vector<MsgBoxCall> ActWhileTheServerStops(OwnPgServer &server, MsgBoxRecorder &boxes, ServerStop how,
                                                      const std::function<void()> &act)
{
    const int connectTimeout = DbConnectTimeout();
    SetDbConnectTimeout(2);
    boxes.clear();
    std::mutex m;
    std::condition_variable finished;
    bool done = false;
    std::thread rescue;
    if (how == ServerStop::Halted) {
        server.halt();
    } else {
        server.freeze();
        rescue = std::thread([&] {
            std::unique_lock lock(m);
            if (!finished.wait_for(lock, std::chrono::seconds(90), [&] { return done; }))
                server.thaw();
        });
    }
    boxes.whileUp([&](const MsgBoxCall &box) {
        if (how == ServerStop::ThawedWhileTheBoxIsUp && IsServerBox(box)) {
            const std::lock_guard lock(m);
            server.thaw();
        }
        UserPressesAKey(); // the key that closes the box
    });
    act();
    boxes.whileUp({});
    {
        const std::lock_guard lock(m);
        done = true;
    }
    finished.notify_one();
    if (rescue.joinable())
        rescue.join();
    if (how == ServerStop::Halted)
        server.resume();
    else
        server.thaw();
    SetDbConnectTimeout(connectTimeout);
    std::vector<MsgBoxCall> shown = boxes.calls();
    boxes.clear();
    return shown;
}

// A save the server's failure ended: one server box first, no statement box,
// nothing reported saved; after it at most the editor's own failure box,
// titled failureTitle (none when empty).
inline void ExpectTheSaveEndedAtTheServerBox(const std::vector<MsgBoxCall> &shown, const QString &failureTitle)
{
    QStringList seen;
    for (const MsgBoxCall &box : shown)
        seen << box.title + QStringLiteral(": ") + box.text;
    const std::string all = seen.join(QStringLiteral(" | ")).toStdString();
    ASSERT_FALSE(shown.empty()) << "no box";
    EXPECT_TRUE(IsServerBox(shown.front())) << all;
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), IsServerBox), 1) << all;
    EXPECT_LE(shown.size(), failureTitle.isEmpty() ? 1u : 2u) << all;
    if (shown.size() == 2) {
        EXPECT_EQ(shown.back().title, failureTitle) << all;
    }
}
