#pragma once

#include <QtPlugin>

#include <functional>

class QString;
class QUrl;
class QWidget;

// The embedded browser of the notice and board windows (Qt WebEngine), built
// as a plugin library of its own and loaded when the first page is shown:
// the program starts without mapping Qt WebEngine and Chromium.
class NoticeBrowser {
public:
    virtual ~NoticeBrowser() = default;

    struct Events {
        std::function<void()> started;
        std::function<void(int percent)> progress;
        // ok is false when the page could not be shown (or was stopped).
        std::function<void(bool ok)> finished;
    };
    // A browser view, a child of parent, reporting its page loads to events.
    virtual QWidget *createView(QWidget *parent, Events events) = 0;
    virtual void load(QWidget *view, const QUrl &url) = 0;
    // Stops the page loading in view; its load then finishes.
    virtual void stop(QWidget *view) = 0;
    // The text the page in view shows, handed to done once the page gives it.
    virtual void text(QWidget *view, std::function<void(const QString &)> done) = 0;
};

#define NoticeBrowser_iid "org.velmorix.NoticeBrowser/3"
Q_DECLARE_INTERFACE(NoticeBrowser, NoticeBrowser_iid)

// The plugin, loaded on first use (beside the program, else where the build
// put it); null when it cannot be loaded.
NoticeBrowser *LoadNoticeBrowser();
