#pragma once

#include <QPointer>

#include <functional>
#include <type_traits>
#include <utility>

class QObject;

// Keeps the action handlers of one window (buttons, Enter, double-click, menu
// commands) from running inside each other: a click or key that arrives while
// an action of the window runs (queued, or delivered by a nested event loop)
// is dropped. Guard the event entry points, not routines that code calls.
class ActionGuard {
public:
    explicit ActionGuard(QObject *owner);
    ~ActionGuard();
    ActionGuard(const ActionGuard &) = delete;
    ActionGuard &operator=(const ActionGuard &) = delete;

    // False when another action of the owner is running: return at once.
    explicit operator bool() const { return m_entered; }

    static bool running(const QObject *owner);

private:
    QPointer<QObject> m_owner;
    bool m_entered = false;
};

// Runs the body of one action under its guard: a database failure ends the
// action here and shows the database box, instead of unwinding through Qt's
// event dispatch (GuardedApplication only catches what escapes this).
void RunAction(const std::function<void()> &body);

// fn as a slot that runs under an ActionGuard of owner; fn takes the
// signal's arguments or none.
template <class Fn>
auto Guarded(QObject *owner, Fn fn)
{
    return [owner, fn = std::move(fn)](auto &&...args) {
        const ActionGuard guard(owner);
        if (!guard)
            return;
        RunAction([&] {
            if constexpr (std::is_invocable_v<Fn &, decltype(args)...>)
                fn(std::forward<decltype(args)>(args)...);
            else
                fn();
        });
    };
}
