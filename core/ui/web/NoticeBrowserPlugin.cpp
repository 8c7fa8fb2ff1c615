// The notice and board windows' browser: the only code of the program that
// links Qt WebEngine, loaded as a plugin on the first page shown. It links none of
// the program's libraries, so no object of theirs exists twice.
#include "NoticeBrowser.h"

#include <QObject>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

class NoticeBrowserPlugin : public QObject, public NoticeBrowser {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NoticeBrowser_iid)
    Q_INTERFACES(NoticeBrowser)

public:
    QWidget *createView(QWidget *parent, Events events) override
    {
        auto *view = new QWebEngineView(parent);
        // A page that cannot be reached leaves the view empty: the window's
        // own box says why, and Chromium's error page would say it in English.
        view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        if (events.started)
            connect(view, &QWebEngineView::loadStarted, view, events.started);
        if (events.progress)
            connect(view, &QWebEngineView::loadProgress, view, events.progress);
        if (events.finished)
            connect(view, &QWebEngineView::loadFinished, view, events.finished);
        return view;
    }

    void load(QWidget *view, const QUrl &url) override
    {
        if (auto *web = qobject_cast<QWebEngineView *>(view))
            web->load(url);
    }

    void stop(QWidget *view) override
    {
        if (auto *web = qobject_cast<QWebEngineView *>(view))
            web->stop();
    }

    void text(QWidget *view, std::function<void(const QString &)> done) override
    {
        auto *web = qobject_cast<QWebEngineView *>(view);
        if (!web) {
            done(QString());
            return;
        }
        web->page()->toPlainText([done = std::move(done)](const QString &text) { done(text); });
    }
};

#include "NoticeBrowserPlugin.moc"
