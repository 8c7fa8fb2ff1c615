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
