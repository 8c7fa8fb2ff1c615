#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

class DbSession;

// The dashboard's figures (panel 4 계약현황, 5 세차현황), each added by the
// subsystem that owns the list it counts: the count of that list's tab, as
// the list's own counting procedure gives it for the logged-in user.
void RegisterDashboardFigure(int panel, std::function<qint64(DbSession &)> count);
// The figure of panel; nothing when no subsystem added one.
std::optional<qint64> DashboardFigure(DbSession &s, int panel);
