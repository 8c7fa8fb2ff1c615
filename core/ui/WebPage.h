#pragma once

#include <QByteArray>
#include <QFrame>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QProgressBar;

// The address RunWebPage opens: one beginning with "https://" as it is; any
// other gets exactly one "http://" in front (every "http://" inside removed).
QString WebPageAddress(const QString &address);

// Opens the address in the desktop's browser. When it cannot be opened, shows
// the launch failure box and then hands the failure to DbShowError.
void RunWebPage(const QString &address);

// Readies the environment of the embedded browser (Qt WebEngine); call before
// the QApplication exists. Chromium's sandbox cannot run as root, and without
// a display (offscreen) there is no GPU to ask for. The OpenGL context the
// pages share is made when the browser plugin loads, not at start-up.
void PrepareEmbeddedBrowser();

// The launch failure box alone: a page that could not be opened or loaded.
void ShowWebPageFailure(const QString &description);

// The panel an embedded page shows while it loads: a caption over a progress
// bar, centred in its parent window.
class PageLoadPanel : public QFrame {
public:
    PageLoadPanel(const QString &caption, QWidget *parent);
    // Shown in front with a busy bar, until progress comes.
    void start();
    // The page's progress in percent.
    void setProgress(int progress);
    void centre();

    QLabel *label = nullptr;
    QProgressBar *bar = nullptr;
};

class NoticeBrowser;

// The page view of a window that shows pages inside the program: the browser
// plugin's view, made on the first page (Qt WebEngine is loaded and Chromium
// starts only then), and the window's refusal to close while a page loads.
class EmbeddedPage : public QObject {
public:
    // window is the one refusing to close; panel is hidden when a load ends.
    EmbeddedPage(QWidget *window, PageLoadPanel *panel);
    // Makes the view in parent on first use, named "Web"; false when the
    // plugin cannot be loaded.
    bool ensureView(QWidget *parent);
    QWidget *view() const { return m_view; }
    void load(const QUrl &url);
    // Stops the load; it then ends as a failed one.
    void stop();
    // The text the page shows, handed to done ("" without a view).
    void text(std::function<void(const QString &)> done) const;
    bool loading() const { return m_loading; }
    // When a load ends, after the panel hid; ok is false when the page could
    // not be shown.
    std::function<void(bool ok)> finished;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    PageLoadPanel *m_panel;
    NoticeBrowser *m_browser = nullptr;
    QWidget *m_view = nullptr;
    bool m_loading = false;
};

// Calls activate after window is shown and whenever it becomes the active
// window again (the activation of the windows that load a page).
void CallOnActivation(QWidget *window, std::function<void()> activate);

// Replaces the browser launch (tests record the addresses).
void SetWebPageOpener(std::function<void(const QUrl &)> opener);

// The maker's home page and remote-support page (installation settings
// [Web] HomePage and RemoteSupport, with built-in defaults).
QString HomePageAddress();
QString RemoteSupportAddress();
void OpenRemoteSupportPage();

// The main window's docking layout lives in the user's settings of the
// program (QSettings "TARNWELL"/"VELMORIX") as pane entries
// DockingPaneLayouts/MainInfor/Pane-1 … Pane-20; the main window keeps its
// saveState() in the first.
inline const QString kSettingsOrganization = QStringLiteral("TARNWELL");
inline const QString kSettingsApplication = QStringLiteral("VELMORIX");
inline const QString kDockLayoutPanePrefix = QStringLiteral("DockingPaneLayouts/MainInfor/Pane-");
inline const QString kDockLayoutKey = QStringLiteral("DockingPaneLayouts/MainInfor/Pane-1");
constexpr int kDockLayoutPaneCount = 20;

// The saved main-window state; empty when none.
QByteArray ReadDockLayout();
void WriteDockLayout(const QByteArray &state);

// Deletes one key (and what lies under it) of the program's user settings;
// "\" or "/" separate the path. A missing key is skipped silently.
void DeleteRegistryKey(const QString &subKey);
// Deletes the twenty saved pane entries.
void ResetDockingLayouts();
