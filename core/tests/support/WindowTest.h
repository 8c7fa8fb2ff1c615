#pragma once

#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Deletes the windows that were unloaded with deleteLater.
inline void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows (or raises) the window registered as `name` as the menu does and
// waits until it is active; nullptr when it is not a T or never activates.
template <class T> T *ShowActiveWindow(const QString &name)
{
    auto *w = dynamic_cast<T *>(ShowOrRaiseWindow(name));
    if (!w)
        return nullptr;
    w->activateWindow();
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

// Works the modal dialog registered as `name` while `open` shows it; true
// when the dialog was still open after drive (it is then closed). The dialog
// is awaited: opening it may let events run before it shows.
template <class D>
bool WhileDialogShown(const QString &name, const std::function<void(D *)> &drive, const std::function<void()> &open)
{
    bool driven = false;
    bool stayedOpen = false;
    QTimer waiter;
    waiter.setInterval(5);
    QObject::connect(&waiter, &QTimer::timeout, [&] {
        auto *d = qobject_cast<D *>(WindowRegistry::instance().find(name));
        if (driven || !d || !d->isVisible() || !d->isActiveWindow())
            return;
        driven = true;
        waiter.stop();
        drive(d);
        if (auto *still = qobject_cast<D *>(WindowRegistry::instance().find(name)); still && still->isVisible()) {
            stayedOpen = true;
            still->close();
        }
    });
    waiter.start();
    open();
    waiter.stop();
    FlushDeletes();
    EXPECT_TRUE(driven) << name.toStdString() << " was not shown";
    return stayedOpen;
}
