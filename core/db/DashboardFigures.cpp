/*
 * Keeps a map from dashboard panel number to a counting function; registering a panel again
 * replaces its function, and an unregistered panel gives nullopt.
 */
#include "DashboardFigures.h"

#include <map>
#include <utility>

namespace {
std::map<int, std::function<qint64(DbSession &)>> &dashboardFigures()
{
    static std::map<int, std::function<qint64(DbSession &)>> figures;
    return figures;
}
} // namespace

void RegisterDashboardFigure(int panel, std::function<qint64(DbSession &)> count)
{
    dashboardFigures()[panel] = std::move(count);
}

std::optional<qint64> DashboardFigure(DbSession &s, int panel)
{
    const auto it = dashboardFigures().find(panel);
    if (it == dashboardFigures().end())
        return std::nullopt;
    // The count runs on the caller's session on each call; no result is kept.
    return it->second(s);
}
