/*
 * Marks a window busy with an action through a dynamic property on its QObject, so a second guard
 * on the same owner finds it set and does not enter; RunAction turns a DbException into the
 * database box.
 */
#include "ActionGuard.h"

#include "Db.h"
#include "SettingsChecks.h"

#include <QObject>
#include <QVariant>

namespace {
constexpr auto kRunning = "velmorixActionRunning";
}

ActionGuard::ActionGuard(QObject *owner)
    : m_owner(owner)
{
    if (!owner || running(owner))
        return;
    owner->setProperty(kRunning, true);
    m_entered = true;
}

ActionGuard::~ActionGuard()
{
    // The owner may be gone: an action may close and delete its window.
    if (m_entered && m_owner)
        m_owner->setProperty(kRunning, QVariant());
}

bool ActionGuard::running(const QObject *owner)
{
    return owner && owner->property(kRunning).toBool();
}

void RunAction(const std::function<void()> &body)
{
    try {
        body();
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
    // Runs after a normal end and after a caught DbException alike; any other exception skips it.
    ShowIniRefusals();
}
