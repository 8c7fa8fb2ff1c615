/*
 * Guards the lists' SMS and e-mail buttons: each returns silently while BusyFlag is set or the
 * screen lacks the extra-service right, else passes its columns on.
 */
#include "ListMessaging.h"

#include "AppState.h"
#include "E_Mail_Send.h"
#include "Rights.h"
#include "SmsHandoff.h"

void ListSendSms(SpreadGrid *grid, const QString &screenCode, const ListMessagingColumns &c)
{
    if (BusyFlag != 0 || !CanUseEtcService(screenCode))
        return;
    SendSmsFromGrid(grid, c.key, c.name, c.mobile, false, c.tick);
}

void ListSendMail(SpreadGrid *grid, const QString &screenCode, const ListMessagingColumns &c)
{
    if (BusyFlag != 0 || !CanUseEtcService(screenCode))
        return;
    OpenMailSendForGrid(grid, c.name, c.mail, c.tick);
}
