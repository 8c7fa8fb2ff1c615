#pragma once

#include <QDateTime>
#include <QString>

// Registers the shell's schema (the dashboard's notices, the notice window's
// mark), its procedures and the demo notices; call once at start.
void RegisterShell();

// Registers sR_Notice (business database) and sR_PopupNotice (directory).
void RegisterShellProcedures();

// A post younger than this many hours carries the "N" mark.
constexpr int kRecentNoticeHours = 48;

// Whole hours from a 'yyyy-mm-dd hh:mm:ss' time to now (0 for a time ahead
// of now); -1 when the text is no such time.
int NoticeAgeHours(const QString &regDt, const QDateTime &now);
