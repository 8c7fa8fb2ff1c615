#pragma once

#include "Db.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>

#include <barrier>
#include <functional>
#include <thread>
#include <vector>

// Several workstations on one catalog at the same moment: each worker runs
// on a thread with a connection of its own. Workers meet at sync() so that
// their saves overlap; a worker's DbException is collected, not fatal.
class Workstations {
public:
    // The longest a run may take: waits end on the lock time-out, never hang.
    static constexpr qint64 kBoundMs = 30000;

    struct Context {
        int index;
        DbSession &session;
        std::function<void()> sync; // waits until every worker is here
        int round = 0;              // set by race()
    };

    // What became of saves raced against each other.
    struct Race {
        int saved = 0;
        QStringList refused;  // the procedures' own messages
        QStringList failures; // any other failure
    };

    // In each round every worker runs save (one transaction) at the same
    // moment; a procedure's own refusal is counted, not a failure. When
    // given, load runs first in every worker (reading what the save will
    // change), and the saves start once every worker has loaded.
    static Race race(const DbTarget &target, int workers, int rounds, const std::function<void(Context &)> &save,
                     const std::function<void(Context &)> &load = {})
    {
        Race out;
        QMutex lock;
        out.failures = run(target, workers, [&](Context &w) {
            for (int round = 0; round < rounds; ++round) {
                w.round = round;
                w.sync();
                if (load) {
                    load(w);
                    w.sync();
                }
                try {
                    DbTransaction tx(w.session);
                    save(w);
                    tx.commit();
                    const QMutexLocker l(&lock);
                    ++out.saved;
                } catch (const DbException &e) {
                    if (e.error().number != DbErr::Raised)
                        throw;
                    const QMutexLocker l(&lock);
                    out.refused << e.error().description;
                }
            }
        });
        return out;
    }

    // Runs body once per worker; returns the descriptions of the failures.
    static QStringList run(const DbTarget &target, int workers, const std::function<void(Context &)> &body)
    {
        std::barrier meet(workers);
        QMutex lock;
        QStringList failures;
        QElapsedTimer clock;
        clock.start();
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w) {
            threads.emplace_back([&, w] {
                try {
                    WithDbConnection(target, [&](DbSession &s) {
                        // Workers queue behind each other's saves: a wait
                        // longer than the program's own still ends within the bound.
                        if (s.dialect().isPostgres())
                            s.exec(QStringLiteral("SET lock_timeout = %1").arg(kBoundMs / 2));
                        else
                            s.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBoundMs / 2));
                        Context c{w, s, [&] { meet.arrive_and_wait(); }};
                        body(c);
                    });
                } catch (const DbException &e) {
                    const QMutexLocker l(&lock);
                    failures << QStringLiteral("worker %1: %2").arg(w).arg(e.error().description);
                }
                // A worker that ended (or failed) early keeps no one waiting.
                meet.arrive_and_drop();
            });
        }
        for (std::thread &t : threads)
            t.join();
        EXPECT_LT(clock.elapsed(), kBoundMs) << "a worker waited past the bound";
        return failures;
    }

    // Two workstations load one record (getProcedure of key, its
    // ROW_VERSION), then save it at the same moment, each with the version
    // it loaded.
    static Race saveLoadedAtOnce(const DbTarget &target, int rounds, const QString &getProcedure, const QString &key,
                                 const std::function<void(Context &, const QVariant &version)> &save)
    {
        QVariant loaded[2];
        return race(
            target, 2, rounds, [&](Context &w) { save(w, loaded[w.index]); },
            [&](Context &w) {
                ProcArgs get(QVariantList{key});
                loaded[w.index] = CallProcedure(w.session, getProcedure, get).Value(QStringLiteral("ROW_VERSION"));
            });
    }

    // Each round saved once; every other worker got message.
    static void expectOneSavedPerRound(const Race &race, int workers, int rounds, const QString &message)
    {
        EXPECT_TRUE(race.failures.isEmpty()) << race.failures.join(u'\n').toStdString();
        EXPECT_EQ(race.saved, rounds);
        ASSERT_EQ(race.refused.size(), (workers - 1) * rounds);
        for (const QString &m : race.refused)
            EXPECT_EQ(m, message);
    }
};
