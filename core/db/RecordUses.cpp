/*
 * Keeps a process-wide registry of use checks keyed by record kind, filled by RegisterUseCheck.
 * UsesOf reads it to describe what still refers to one record: registered checks for the kind run
 * first, then the caller's extra ones, and each count above zero adds one part.
 */
#include "RecordUses.h"

#include "Db.h"

#include <QStringList>

#include <utility>

namespace {
// A function-local static is constructed on its first call, so a registration runs against a built
// vector whichever file registers first.
std::vector<std::pair<QString, UseCheck>> &useChecks()
{
    static std::vector<std::pair<QString, UseCheck>> checks;
    return checks;
}
} // namespace

void RegisterUseCheck(const QString &kind, UseCheck check)
{
    useChecks().emplace_back(kind, std::move(check));
}

QString UsesOf(DbSession &s, const QString &kind, const QString &id, const std::vector<UseCheck> &extra)
{
    // Pointers into the registry and into extra stay valid because neither vector changes during
    // the call.
    std::vector<const UseCheck *> checks;
    for (const auto &[k, c] : useChecks())
        if (k == kind)
            checks.push_back(&c);
    for (const UseCheck &c : extra)
        checks.push_back(&c);
    QStringList parts;
    for (const UseCheck *c : checks)
        if (const qint64 n = c->count(s, id); n > 0)
            parts << QStringLiteral("%1 %2%3").arg(c->what).arg(n).arg(c->unit);
    return parts.join(QStringLiteral(", "));
}
