#pragma once

#include <QString>

// Who is logged in. The login form sets the first four; LoadSetup the sales
// hierarchy of CurrentAgentId. Empty at start; an empty CurrentAdminId is the
// built-in master login (or nobody yet), which passes every rights check.
extern QString CurrentAdminId;
extern QString CurrentAdminName;
extern QString CurrentUserLevel; // "0" manager, "1" user
extern QString CurrentAgentId;   // empty for head office, "H…" a sales group, else a channel
extern QString CurrentHeadId;
extern QString CurrentPreAgentId1;
extern QString CurrentPreAgentId2;

// Empties all seven (program start; tests).
void ClearCurrentUser();

// The part of the sales organisation the logged-in user may see, from the
// values LoadSetup derived at login: nothing set for head office; the group
// for a sales-group user; the group and the parent channels for a channel
// user. A channel user whose channel is not found sees nothing: head is then
// kNoScopeMatch, which no id equals.
struct ListScope {
    QString head;
    QString agent1;
    QString agent2;
    bool headOffice() const { return head.isEmpty(); }
};
ListScope CurrentListScope();
inline const QString kNoScopeMatch = QStringLiteral("(none)");
