/*
 * Keeps the program-wide busy flag and pointer state, and hands the database layer its UI hooks:
 * the hourglass switch, DoEvents, and an error handler that resets the busy state before showing
 * the box. NoEventPump is a counter, so nested instances stack and pumping resumes only when the
 * last one ends.
 */
#include "AppState.h"

#include "Db.h"
#include "Input.h"
#include "MsgBox.h"

#include <QApplication>
#include <QCursor>
#include <QThread>

int BusyFlag = 0;

namespace {
MousePointer g_pointer = MousePointer::Default;
}

void SetMousePointer(MousePointer pointer)
{
    // The same pointer twice does nothing, so repeated Hourglass calls push a single override
    // cursor; the state is recorded even without a GUI application.
    if (pointer == g_pointer)
        return;
    g_pointer = pointer;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (pointer == MousePointer::Hourglass) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        // Pops every override cursor on the stack, including ones pushed elsewhere.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

MousePointer CurrentMousePointer()
{
    return g_pointer;
}

namespace {
int g_noEventPump = 0;
} // namespace

NoEventPump::NoEventPump()
{
    ++g_noEventPump;
}

NoEventPump::~NoEventPump()
{
    --g_noEventPump;
}

void DoEvents()
{
    if (g_noEventPump > 0)
        return;
    // Worker connections (a save on a thread of its own) have no screen.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InstallDbUiHooks()
{
    DbUiHooks hooks;
    hooks.busyPointer = [](bool busy) { SetMousePointer(busy ? MousePointer::Hourglass : MousePointer::Default); };
    hooks.pumpEvents = DoEvents;
    hooks.reportError = [](const DbErrorBox &box) {
        SetMousePointer(MousePointer::Default);
        ClearBusyCursors();
        // Handlers that return while BusyFlag is set run again once the error has been reported.
        BusyFlag = 0;
        if (box.shown)
            MsgBox(box.text, box.exclamation ? MsgIcon::Exclamation : MsgIcon::Critical, MsgButtons::OK,
                   kDbErrorTitle);
    };
    SetDbUiHooks(std::move(hooks));
}
