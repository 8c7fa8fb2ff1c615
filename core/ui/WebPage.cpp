/*
 * Window-side glue for web pages. PageLoadPanel shows a centred progress bar that stays busy until
 * the first positive percentage arrives. EmbeddedPage creates a browser view from the plugin when
 * first asked and keeps its window from closing while a page loads. RunWebPage normalises an
 * address and opens it through a settable opener or the desktop browser, reporting failures in a
 * box and through DbShowError. The file also keeps user-scope settings for the dock layout and
 * readies environment variables for Qt WebEngine.
 */
#include "WebPage.h"

#include "Db.h"
#include "InstallSettings.h"
#include "MsgBox.h"
#include "NoticeBrowser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QMetaObject>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

#include <unistd.h>

namespace {
// Stays empty until SetWebPageOpener is called; while empty, RunWebPage uses the desktop browser.
std::function<void(const QUrl &)> &opener()
{
    static std::function<void(const QUrl &)> o;
    return o;
}

// Runs activate when its window is shown and whenever the window becomes the active, visible
// window. It is parented to the window, so it is deleted with it, and it never consumes an event.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget *window, std::function<void()> activate)
        : QObject(window), m_window(window), m_activate(std::move(activate))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            if (event->type() == QEvent::Show)
                QMetaObject::invokeMethod(this, [this] { m_activate(); }, Qt::QueuedConnection);
            else if (event->type() == QEvent::ActivationChange && m_window->isActiveWindow() && m_window->isVisible())
                m_activate();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_activate;
};

// "ActiveX component can't create object": the browser could not be started.
constexpr quint32 kBrowserFailed = 429;

// Builds a new QSettings on each call, in native format and user scope, under the install's
// organisation and application names.
QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganization, kSettingsApplication);
}

void showFailureBox(const DbError &error)
{
    // The number and the description go on their own CR LF lines under a fixed Korean heading.
    MsgBox(QStringLiteral("Error 발생 !!!\r\n\r\n에러번호 : ") + QString::number(error.number)
               + QStringLiteral("\r\n에러내용 : ") + error.description,
           MsgIcon::Critical, MsgButtons::OK, QStringLiteral("D2RunWebPage - DLL 오류발생!!!"));
}

// The same error goes to both the box and DbShowError.
void reportLaunchFailure(const DbError &error)
{
    showFailureBox(error);
    DbShowError(error);
}
} // namespace

PageLoadPanel::PageLoadPanel(const QString &caption, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PNDataProcess"));
    setStyleSheet(QStringLiteral("QFrame#PNDataProcess { background: #ffffff; border: 1px solid #7f9cc8; }"));
    label = new QLabel(caption);
    bar = new QProgressBar;
    bar->setTextVisible(false);
    // A range of 0 to 0 draws a busy indicator until setProgress gets a real percentage.
    bar->setRange(0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(bar);
    resize(260, 70);
    hide();
}

void PageLoadPanel::start()
{
    // Each start goes back to busy, since the previous page may have left a percentage.
    bar->setRange(0, 0);
    centre();
    show();
    raise();
}

void PageLoadPanel::setProgress(int progress)
{
    // Zero or negative reports keep the busy indicator, and values above 100 are capped, e.g. 130
    // shows as 100.
    if (progress <= 0)
        return;
    bar->setRange(0, 100);
    bar->setValue(std::min(progress, 100));
}

void PageLoadPanel::centre()
{
    // Centres the panel in its parent, e.g. a parent of 800x600 and a panel of 260x70 give (270,
    // 265).
    if (QWidget *p = parentWidget())
        move(p->width() / 2 - width() / 2, p->height() / 2 - height() / 2);
}

EmbeddedPage::EmbeddedPage(QWidget *window, PageLoadPanel *panel)
    : QObject(window), m_window(window), m_panel(panel)
{
    window->installEventFilter(this);
}

bool EmbeddedPage::ensureView(QWidget *parent)
{
    // Only the first successful call loads the plugin and creates the view; later calls return
    // true at once. When the plugin cannot be loaded, m_view stays null, so load, stop and text do
    // nothing.
    if (m_view)
        return true;
    m_browser = LoadNoticeBrowser();
    if (!m_browser)
        return false;
    NoticeBrowser::Events events;
    events.started = [this] { m_loading = true; };
    events.progress = [this](int progress) { m_panel->setProgress(progress); };
    // Clears m_loading, which releases the close block in eventFilter, and hides the panel before
    // the owner's callback sees ok.
    events.finished = [this](bool ok) {
        m_loading = false;
        m_panel->hide();
        if (finished)
            finished(ok);
    };
    m_view = m_browser->createView(parent, std::move(events));
    m_view->setObjectName(QStringLiteral("Web"));
    return true;
}

void EmbeddedPage::load(const QUrl &url)
{
    if (!m_view)
        return;
    // Set before the plugin's started event arrives, so a close in between is still held back.
    m_loading = true;
    m_browser->load(m_view, url);
}

void EmbeddedPage::stop()
{
    // Stops only while a load is running; the stop ends the load, and the finished event then
    // clears m_loading.
    if (m_view && m_loading)
        m_browser->stop(m_view);
}

void EmbeddedPage::text(std::function<void(const QString &)> done) const
{
    // Without a view, done still runs, with an empty string.
    if (m_view)
        m_browser->text(m_view, std::move(done));
    else
        done(QString());
}

bool EmbeddedPage::eventFilter(QObject *watched, QEvent *event)
{
    // A page still loading keeps the window open.
    if (watched == m_window && event->type() == QEvent::Close && m_loading) {
        // The close is ignored and filtered out, so the window stays until the load finishes or is
        // stopped.
        event->ignore();
        return true;
    }
    return false;
}

void CallOnActivation(QWidget *window, std::function<void()> activate)
{
    // The watch is parented to the window, so it lives and is deleted with it; nothing else keeps
    // the pointer.
    new ActivationWatch(window, std::move(activate));
}

void ShowWebPageFailure(const QString &description)
{
    // Uses code 429 and shows only the box; DbShowError is not called.
    showFailureBox(DbError{kBrowserFailed, description, {}});
}

QString WebPageAddress(const QString &address)
{
    // Surrounding blanks and the scheme's case would otherwise give a broken address.
    const QString a = address.trimmed();
    if (a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return a;
    return QStringLiteral("http://") + QString(a).remove(QStringLiteral("http://"), Qt::CaseInsensitive);
}

void RunWebPage(const QString &address)
{
    const QString text = WebPageAddress(address);
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) {
        reportLaunchFailure(DbError{kBrowserFailed, QStringLiteral("웹페이지 주소가 올바르지 않습니다 : ") + text, {}});
        return;
    }
    // A set opener takes every valid address instead of the desktop browser, and its failures are
    // not reported here.
    if (opener()) {
        opener()(url);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        reportLaunchFailure(DbError{kBrowserFailed, QStringLiteral("웹브라우저를 열 수 없습니다 : ") + text, {}});
}

void SetWebPageOpener(std::function<void(const QUrl &)> o)
{
    opener() = std::move(o);
}

QString HomePageAddress()
{
    return InstallSetting(QStringLiteral("Web"), QStringLiteral("HomePage"), QStringLiteral("https://www.velmorix.co.kr"));
}

QString RemoteSupportAddress()
{
    return InstallSetting(QStringLiteral("Web"), QStringLiteral("RemoteSupport"),
                          QStringLiteral("https://www.velmorix.co.kr/support/remote"));
}

void OpenRemoteSupportPage()
{
    RunWebPage(RemoteSupportAddress());
}

QByteArray ReadDockLayout()
{
    return userSettings().value(kDockLayoutKey).toByteArray();
}

void WriteDockLayout(const QByteArray &state)
{
    userSettings().setValue(kDockLayoutKey, state);
}

void DeleteRegistryKey(const QString &subKey)
{
    // Backslash paths become slash-separated settings groups, e.g. "A\B" becomes "A/B".
    const QString key = QString(subKey).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (key.trimmed().isEmpty())
        return; // an empty key would clear every setting
    userSettings().remove(key);
}

void ResetDockingLayouts()
{
    // Panes are numbered from 1 to kDockLayoutPaneCount, and each key is the prefix followed by
    // the number.
    for (int n = 1; n <= kDockLayoutPaneCount; ++n)
        DeleteRegistryKey(kDockLayoutPanePrefix + QString::number(n));
}

void PrepareEmbeddedBrowser()
{
    // When running as root, the WebEngine sandbox is turned off unless the variable was already
    // set.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The offscreen platform, or no X11 and no Wayland display, counts as headless.
    const bool headless = qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")
                          || (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Adds --disable-gpu only once, after any Chromium flags already set.
    if (headless && !flags.contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
}
