#pragma once

#include "WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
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

// A key as the user presses it: to the focus widget when it is inside
// window, else to window.
inline void PressKey(QWidget *window, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target && window->isAncestorOf(target) ? target : window, key);
}

// A key press in a box of its own: what ends an action, so the next open
// tries a server or catalog that failed again.
inline void UserPressesAKey()
{
    QLineEdit edit;
    QTest::keyClick(&edit, Qt::Key_A);
}

// Picks an item of a combo as the user does, which also activates it.
inline void ChooseItem(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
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
