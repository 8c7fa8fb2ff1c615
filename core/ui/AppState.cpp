#include "AppState.h"

#include <QApplication>
#include <QCursor>

int BusyFlag = 0;

namespace {
MousePointer g_pointer = MousePointer::Default;
}

void SetMousePointer(MousePointer pointer)
{
    if (pointer == g_pointer)
        return;
    g_pointer = pointer;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (pointer == MousePointer::Hourglass) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

MousePointer CurrentMousePointer()
{
    return g_pointer;
}

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
