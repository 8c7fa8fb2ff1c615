#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// How a registered window opens.
enum class WindowKind {
    MdiChild, // a list window inside the main window
    Modeless, // a top-level window owned by the main window (search panels, notices)
    Modal     // a dialog: loaded on demand, shown by its caller with exec()
};

// A list window that editors and search panels refresh by name.
class ListWindow {
public:
    virtual ~ListWindow() = default;
    virtual void BtnSerch_Click() = 0;
};

// The program's one window registry: each window has one instance, created on
// demand by its factory, shown if hidden, raised if shown, and unloaded
// (deleted) when closed. Subsystems register their windows at start; the main
// window opens them by name and never includes their headers.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *()>;

    static WindowRegistry &instance();

    void registerWindow(const QString &name, WindowKind kind, Factory factory);
    bool isRegistered(const QString &name) const;
    WindowKind kind(const QString &name) const;

    // Where MDI children go: the main window installs this.
    void setMdiHost(std::function<void(QWidget *)> addChild, std::function<QWidget *()> owner);

    // The loaded instance, or nullptr.
    QWidget *find(const QString &name) const;
    // The instance, loaded (created) when needed but not shown.
    QWidget *load(const QString &name);
    // Loads if needed; shows if hidden, else brings to the front.
    QWidget *showOrRaise(const QString &name);
    // Unloads (closes and deletes) one window; true when it was loaded.
    bool unload(const QString &name);
    // Unloads every loaded window except the named ones.
    void unloadAll(const QStringList &except = {});
    // Forgets the instance without closing it (the next open creates another).
    void forget(const QString &name);
    QStringList loadedNames() const;
    // Every window registered, in registration order.
    QStringList registeredNames() const;

    ~WindowRegistry() override;

signals:
    void windowRegistered(const QString &name);

private:
    WindowRegistry();
    struct Entry;
    Entry *entry(const QString &name) const;
    void track(const QString &name, QWidget *w);

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::function<void(QWidget *)> m_addChild;
    std::function<QWidget *()> m_owner;
};

// Shorthands used across the program.
bool IsFormLoaded(const QString &formName);
QWidget *ShowOrRaiseWindow(const QString &name);
// Calls BtnSerch_Click of the loaded list named `name`; false when there is none.
bool RefreshListWindow(const QString &name);
