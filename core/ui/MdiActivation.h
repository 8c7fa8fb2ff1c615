#pragma once

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

// For a window's event(): runs activate when the window is activated, on its
// own activation as a top-level window and on its subwindow's inside the main
// window (the subwindow, not the child, is what the MDI area activates).
template <typename Window>
void FollowActivation(Window *window, const QEvent *event, void (Window::*activate)())
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (window->isWindow())
            (window->*activate)();
        break;
    case QEvent::ParentChange:
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            QObject::connect(sub, &QMdiSubWindow::aboutToActivate, window, activate, Qt::UniqueConnection);
        break;
    default: break;
    }
}
