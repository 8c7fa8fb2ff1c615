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
