#pragma once

#include <QApplication>

#include <functional>

// The program's application object: a database failure that escapes an event
// handler (actions catch their own, see RunAction) shows the database box
// instead of ending the program; every
// calendar is made Korean (UseKoreanCalendar) and every date box takes typed
// dates (AcceptTypedDates) when it is first polished. A dialog, box or panel
// that closes while active gives the focus back to the window that opened it
// (the active window when it showed, or the modal window then on top), on the
// control left there: without a window manager no other window would get it.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs one delivery; an escaped DbException goes to DbShowError and gives false.
bool DeliverGuarded(const std::function<bool()> &deliver);
