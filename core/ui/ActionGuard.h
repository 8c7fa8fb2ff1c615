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

namespace ActionGuardDetail {
// fn with the signal's arguments when it takes them, else with none.
template <class Fn, class... Args>
void invoke(const Fn &fn, Args &&...args)
{
    if constexpr (std::is_invocable_v<const Fn &, Args...>)
        fn(std::forward<Args>(args)...);
    else
        fn();
}
} // namespace ActionGuardDetail

// Runs the body of one action under its guard: a database failure ends the
// action here and shows the database box, instead of unwinding through Qt's
// event dispatch (GuardedApplication only catches what escapes this); a
// settings file refused meanwhile shows its box as the action ends.
void RunAction(const std::function<void()> &body);

// fn as a slot that runs under an ActionGuard of owner; fn takes the
// signal's arguments or none.
template <class Fn>
auto Guarded(QObject *owner, Fn fn)
{
    // The constraint lets Qt probe how many of the signal's arguments the
    // slot takes without compiling a call that cannot be made.
    return [owner, fn = std::move(fn)](auto &&...args) -> void
        requires(std::is_invocable_v<const Fn &, decltype(args)...> || std::is_invocable_v<const Fn &>)
    {
        const ActionGuard guard(owner);
        if (guard)
            RunAction([&] { ActionGuardDetail::invoke(fn, std::forward<decltype(args)>(args)...); });
    };
}
