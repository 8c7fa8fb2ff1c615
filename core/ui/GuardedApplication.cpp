#include "GuardedApplication.h"

#include "ActionGuard.h"
#include "Calendar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>

bool DeliverGuarded(const std::function<bool()> &deliver)
{
    bool delivered = false;
    RunAction([&] { delivered = deliver(); });
    return delivered;
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // Every calendar, the lazily built pop-ups of date boxes too, and every
    // date box is polished once.
    if (event->type() == QEvent::Polish) {
        if (auto *calendar = qobject_cast<QCalendarWidget *>(receiver))
            UseKoreanCalendar(calendar);
        else if (auto *box = qobject_cast<QDateEdit *>(receiver))
            AcceptTypedDates(box);
    }
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}
