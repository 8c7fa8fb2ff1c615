#pragma once

#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

// The notice window's embedded browser (Qt WebEngine), built as a plugin
// library of its own and loaded when the first page is shown: the program
// starts without mapping Qt WebEngine and Chromium.
class NoticeBrowser {
public:
    virtual ~NoticeBrowser() = default;

    struct Events {
        std::function<void()> started;
        std::function<void(int percent)> progress;
        std::function<void()> finished;
    };
    // A browser view, a child of parent, reporting its page loads to events.
    virtual QWidget *createView(QWidget *parent, Events events) = 0;
    virtual void load(QWidget *view, const QUrl &url) = 0;
};

#define NoticeBrowser_iid "org.velmorix.NoticeBrowser/1"
Q_DECLARE_INTERFACE(NoticeBrowser, NoticeBrowser_iid)

// The plugin, loaded on first use (beside the program, else where the build
// put it); null when it cannot be loaded.
NoticeBrowser *LoadNoticeBrowser();
