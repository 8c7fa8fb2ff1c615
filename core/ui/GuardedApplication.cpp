#include "GuardedApplication.h"

#include "Calendar.h"
#include "Db.h"

#include <QCalendarWidget>
#include <QEvent>

bool DeliverGuarded(const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // Every calendar, the lazily built pop-ups of date boxes too, is polished once.
    if (event->type() == QEvent::Polish)
        if (auto *calendar = qobject_cast<QCalendarWidget *>(receiver))
            UseKoreanCalendar(calendar);
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}
