#include "GuardedApplication.h"

#include "ActionGuard.h"
#include "Calendar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <utility>

bool DeliverGuarded(const std::function<bool()> &deliver)
{
    bool delivered = false;
    RunAction([&] { delivered = deliver(); });
    return delivered;
}

namespace {

// The window that was active when a window showed, kept as the window's child.
class Opener : public QObject {
public:
    explicit Opener(QWidget *window)
        : QObject(window)
    {
        setObjectName(QLatin1String(kName));
    }
    static Opener *of(const QWidget *window)
    {
        return window ? window->findChild<Opener *>(QLatin1String(kName), Qt::FindDirectChildrenOnly) : nullptr;
    }
    QPointer<QWidget> window;
    QPointer<QWidget> control; // the control focused in it then

private:
    static constexpr const char *kName = "focusReturnsTo";
};

// The window last given the focus back: its activation may still be on its
// way when the next window shows (a saved dialog hides, then its box shows).
QPointer<QWidget> &activating()
{
    static QPointer<QWidget> w;
    return w;
}

// The control to focus when the window in activating() becomes active: its
// own focus may meanwhile have gone into a window that closed (a list refused
// while it opened took the main window's focus, then went).
QPointer<QWidget> &returningTo()
{
    static QPointer<QWidget> w;
    return w;
}

// True when w is modal or lies in a window owned by it, so not blocked by it.
bool within(const QWidget *w, const QWidget *modal)
{
    for (; w; w = w->parentWidget())
        if (w == modal)
            return true;
    return false;
}

// Modal windows in the order they showed.
QList<QPointer<QWidget>> &modals()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

// The modal window shown last and still on screen, other than w.
QWidget *topModal(const QWidget *w)
{
    QList<QPointer<QWidget>> &list = modals();
    list.removeIf([](const QPointer<QWidget> &m) { return !m || !m->isVisible(); });
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if (*it != w)
            return *it;
    return nullptr;
}

bool returnsFocus(const QWidget *w)
{
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

void windowShown(QWidget *w)
{
    QWidget *opener = QApplication::activeWindow();
    // With a modal window up, it or a window it owns opened this one, whatever
    // Qt counts active: the modal's activation may still be on its way or a
    // page view inside it took it (a board's failure box opens from the board).
    QWidget *modal = topModal(w);
    if (modal && !within(opener, modal))
        opener = modal;
    modals().removeAll(w);
    if (w->isModal())
        modals().append(w);
    if (!opener || opener == w || !opener->isVisible())
        opener = activating();
    if ((!opener || opener == w || !opener->isVisible()) && w->parentWidget())
        opener = w->parentWidget()->window();
    if (!opener || opener == w || !opener->isVisible())
        return;
    Opener *record = Opener::of(w);
    if (!record)
        record = new Opener(w);
    record->window = opener;
    record->control = opener->focusWidget();
}

void windowHidden(QWidget *w)
{
    // An opener hidden meanwhile hands on to its own opener. Hidden windows
    // may name each other (panels hidden and shown again), so each is visited once.
    QWidget *opener = nullptr;
    QWidget *control = nullptr;
    QSet<const QWidget *> visited{w};
    for (const QWidget *from = w; const Opener *record = Opener::of(from); from = opener) {
        opener = record->window;
        control = record->control;
        if (!opener || opener->isVisible() || visited.contains(opener))
            break;
        visited.insert(opener);
    }
    if (!opener || opener == w || !opener->isVisible())
        return;
    // Qt may already count the opener active while the window system still
    // has the focus on the hidden window; another window the user went to keeps it.
    QWidget *active = QApplication::activeWindow();
    if (active && active != w && active != opener && active->isVisible())
        return;
    activating() = opener;
    returningTo() = control;
    // Activation gives the focus to the control the user left in it.
    opener->activateWindow();
}

// Gives the control back when the window shows no focus of its own; false
// while the window still holds a visible focus.
bool giveFocusBack(QWidget *window, QWidget *control)
{
    if (!control || control->window() != window || !control->isVisible() || !control->isEnabled())
        return true;
    const QWidget *focused = window->focusWidget();
    if (focused && focused->isVisible())
        return false;
    control->setFocus(Qt::ActiveWindowFocusReason);
    return true;
}

// Before the activation of the window given the focus back chooses its
// control: one left without a visible focus gets the control left there.
void windowActivated(QWidget *window)
{
    const QPointer<QWidget> control = std::exchange(returningTo(), nullptr);
    if (giveFocusBack(window, control))
        return;
    // The activation may come before the window that holds the focus closes
    // (a refused list closes once its box returns): look again after that.
    QTimer::singleShot(0, window, [window, control] {
        if (QApplication::activeWindow() == window)
            giveFocusBack(window, control);
    });
}

} // namespace

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // Every calendar, the lazily built pop-ups of date boxes too, and every
    // date box is polished once.
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish) {
        if (auto *calendar = qobject_cast<QCalendarWidget *>(receiver))
            UseKoreanCalendar(calendar);
        else if (auto *box = qobject_cast<QDateEdit *>(receiver))
            AcceptTypedDates(box);
    }
    QWidget *window = nullptr;
    if ((type == QEvent::Show || type == QEvent::Hide) && receiver->isWidgetType() && !event->spontaneous()) {
        auto *w = static_cast<QWidget *>(receiver);
        if (returnsFocus(w))
            window = w;
    }
    if (window && type == QEvent::Show)
        windowShown(window);
    if (type == QEvent::WindowActivate && receiver == activating() && returningTo())
        windowActivated(activating());
    const bool delivered = DeliverGuarded([&] { return QApplication::notify(receiver, event); });
    // Without a window manager nothing activates the opener of a closed window.
    if (window && type == QEvent::Hide)
        windowHidden(window);
    return delivered;
}
