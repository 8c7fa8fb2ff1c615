#include "GuardedApplication.h"

#include "Db.h"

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
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}
