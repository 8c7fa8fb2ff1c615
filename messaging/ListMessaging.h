#pragma once

#include <QString>

class SpreadGrid;

// Where a list keeps what its SMS and e-mail buttons send (columns from 1;
// tick 0: every row).
struct ListMessagingColumns {
    int key = 1;
    int name = 0;
    int mobile = 0;
    int mail = 0;
    int tick = 0;
};

// The lists' SMS button: the extra-service right (E) of the list's screen,
// then the qualifying rows to the SMS sender.
void ListSendSms(SpreadGrid *grid, const QString &screenCode, const ListMessagingColumns &columns);
// The lists' e-mail button: the right, then the mail window with the rows
// that hold an address.
void ListSendMail(SpreadGrid *grid, const QString &screenCode, const ListMessagingColumns &columns);
