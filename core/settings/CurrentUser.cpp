/*
 * Keeps the logged-in user's ids as globals and derives from them the part of the sales
 * organisation the lists may show.
 */
#include "CurrentUser.h"

QString CurrentAdminId;
QString CurrentAdminName;
QString CurrentUserLevel;
QString CurrentAgentId;
QString CurrentHeadId;
QString CurrentPreAgentId1;
QString CurrentPreAgentId2;

void ClearCurrentUser()
{
    for (QString *v : {&CurrentAdminId, &CurrentAdminName, &CurrentUserLevel, &CurrentAgentId, &CurrentHeadId,
                       &CurrentPreAgentId1, &CurrentPreAgentId2})
        v->clear();
}

ListScope CurrentListScope()
{
    const QString agent = CurrentAgentId.trimmed();
    QString head = CurrentHeadId.trimmed();
    // A sales-group agent ("H…") with no head becomes its own head. Any other agent without a head
    // gets kNoScopeMatch and so matches nothing. Head office (empty agent) keeps an empty head.
    if (head.isEmpty() && agent.startsWith(QLatin1Char('H')))
        head = agent;
    else if (head.isEmpty() && !agent.isEmpty())
        head = kNoScopeMatch;
    return {head, CurrentPreAgentId1.trimmed(), CurrentPreAgentId2.trimmed()};
}
