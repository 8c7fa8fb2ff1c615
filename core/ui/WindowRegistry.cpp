/*
 * Keeps one entry per registered window name, holding its kind, its factory and a guarded pointer
 * to the live instance, in a list searched by name. load makes an instance through the factory on
 * first request, names it, marks it delete-on-close, and hands it to the MDI host or parents it to
 * the owner. showOrRaise builds on load, and unload closes the window and then deletes it unless
 * its close was refused. The pointer is a QPointer, so a window deleted on close leaves the entry
 * empty and the next load calls the factory again. setMdiHost should run before windows are
 * loaded. Without it, MDI children are added nowhere and other windows keep whatever parent their
 * factory gave them.
 */
#include "WindowRegistry.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

// widget is a QPointer, so it becomes null by itself when the window is deleted (for example
// through WA_DeleteOnClose); find and loadedNames rely on that.
struct WindowRegistry::Entry {
    QString name;
    WindowKind kind;
    Factory factory;
    QPointer<QWidget> widget;
};

WindowRegistry::WindowRegistry() = default;
WindowRegistry::~WindowRegistry() = default;

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

// Linear search in registration order. A const method can return a non-const Entry because
// unique_ptr does not carry constness to what it points to.
WindowRegistry::Entry *WindowRegistry::entry(const QString &name) const
{
    for (const auto &e : m_entries)
        if (e->name == name)
            return e.get();
    return nullptr;
}

void WindowRegistry::registerWindow(const QString &name, WindowKind kind, Factory factory)
{
    // Registering a name again replaces its kind and factory but keeps the live instance and its
    // place in registeredNames; the signal fires in both cases.
    if (Entry *e = entry(name)) {
        e->kind = kind;
        e->factory = std::move(factory);
    } else {
        m_entries.push_back(std::make_unique<Entry>(Entry{name, kind, std::move(factory), {}}));
    }
    emit windowRegistered(name);
}

bool WindowRegistry::isRegistered(const QString &name) const
{
    return entry(name) != nullptr;
}

WindowKind WindowRegistry::kind(const QString &name) const
{
    const Entry *e = entry(name);
    // An unknown name reports Modeless.
    return e ? e->kind : WindowKind::Modeless;
}

void WindowRegistry::setMdiHost(std::function<void(QWidget *)> addChild, std::function<QWidget *()> owner)
{
    m_addChild = std::move(addChild);
    m_owner = std::move(owner);
}

QWidget *WindowRegistry::find(const QString &name) const
{
    const Entry *e = entry(name);
    return e ? e->widget.data() : nullptr;
}

void WindowRegistry::track(const QString &name, QWidget *w)
{
    w->setObjectName(name);
    // Closing unloads: the next open creates a fresh instance.
    w->setAttribute(Qt::WA_DeleteOnClose);
}

QWidget *WindowRegistry::load(const QString &name)
{
    Entry *e = entry(name);
    if (!e)
        return nullptr;
    // An existing instance is returned as it is, even when hidden; the factory runs only when
    // there is none.
    if (e->widget)
        return e->widget;
    QWidget *w = e->factory();
    // A factory that returns null leaves the entry unloaded, and the call returns null.
    if (!w)
        return nullptr;
    track(name, w);
    e->widget = w;
    if (e->kind == WindowKind::MdiChild && m_addChild) {
        m_addChild(w);
    } else if (e->kind != WindowKind::MdiChild && m_owner && !w->parentWidget()) {
        w->setParent(m_owner(), w->windowFlags() | (e->kind == WindowKind::Modal ? Qt::Dialog : Qt::Window));
    }
    return w;
}

QWidget *WindowRegistry::showOrRaise(const QString &name)
{
    QWidget *w = load(name);
    if (!w)
        return nullptr;
    // For an MDI child the frame is its QMdiSubWindow, otherwise the widget itself; showing,
    // raising and activating act on the frame.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w;
    auto *sub = qobject_cast<QMdiSubWindow *>(frame);
    const QPointer<QMdiArea> area = sub ? sub->mdiArea() : nullptr;
    // Both are QPointers because showing runs the window's own handlers, which may close the
    // subwindow or change the active one.
    const QPointer<QMdiSubWindow> before = area ? area->activeSubWindow() : nullptr;
    // Either one may be hidden: a fresh child inside a hidden subwindow, or a subwindow whose
    // widget was hidden.
    if (!w->isVisible() || !frame->isVisible()) {
        frame->show();
        w->show();
    }
    if (area) {
        // A window that closed while it opened (refused by the user's rights)
        // leaves the work area to the window active before it.
        const QList<QMdiSubWindow *> open = area->subWindowList();
        if (!open.contains(sub)) {
            if (before && open.contains(before))
                area->setActiveSubWindow(before);
            return w;
        }
    }
    frame->raise();
    frame->activateWindow();
    if (area)
        area->setActiveSubWindow(sub);
    return w;
}

bool WindowRegistry::unload(const QString &name)
{
    Entry *e = entry(name);
    if (!e || !e->widget)
        return false;
    // Held as a QPointer, so a deletion during close() shows up as null in the visibility check
    // below.
    QPointer<QWidget> w = e->widget;
    QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w.data();
    frame->close();
    if (w && w->isVisible())
        return false; // its close handler refused
    e->widget = nullptr;
    if (frame != w.data())
        delete frame;
    else
        delete w.data();
    return true;
}

void WindowRegistry::unloadAll(const QStringList &except)
{
    // loadedNames is taken once before any unload. A name whose window has meanwhile gone makes
    // unload return false and is passed over.
    for (const QString &name : loadedNames()) {
        if (except.contains(name))
            continue;
        // Queued events, such as deferred deletions, run before and after each window closes.
        QCoreApplication::processEvents();
        unload(name);
        QCoreApplication::processEvents();
    }
}

// Only drops the pointer: the window stays open but is no longer found by name.
void WindowRegistry::forget(const QString &name)
{
    if (Entry *e = entry(name))
        e->widget = nullptr;
}

QStringList WindowRegistry::registeredNames() const
{
    QStringList names;
    for (const auto &e : m_entries)
        names << e->name;
    return names;
}

QStringList WindowRegistry::loadedNames() const
{
    QStringList names;
    for (const auto &e : m_entries)
        if (e->widget)
            names << e->name;
    return names;
}

bool IsFormLoaded(const QString &formName)
{
    // An empty name never counts as loaded, which also stops unnamed top-level widgets from
    // matching.
    if (formName.isEmpty())
        return false;
    if (WindowRegistry::instance().find(formName))
        return true;
    // Windows outside the registry (the login form, the main window).
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [&](const QWidget *w) { return w->objectName() == formName; });
}

QWidget *ShowOrRaiseWindow(const QString &name)
{
    return WindowRegistry::instance().showOrRaise(name);
}

bool RefreshListWindow(const QString &name)
{
    // dynamic_cast, since ListWindow is not a QObject; a loaded window that is not a ListWindow
    // also gives false.
    auto *list = dynamic_cast<ListWindow *>(WindowRegistry::instance().find(name));
    if (!list)
        return false;
    list->BtnSerch_Click();
    return true;
}
