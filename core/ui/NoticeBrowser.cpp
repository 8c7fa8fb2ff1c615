#include "NoticeBrowser.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QStringList>

// Qt Gui's context that every other shares (the one Qt::AA_ShareOpenGLContexts
// makes when the application starts).
void qt_gl_set_global_share_context(QOpenGLContext *context);
QOpenGLContext *qt_gl_global_share_context();

namespace {
// Qt WebEngine renders on a context shared with the program's. It is made
// here, before the first page, rather than at start-up, where it would more
// than double the time to the login window. Where it cannot be created (no
// OpenGL) it stays invalid, and the pages are composited in software.
void makeSharedContext()
{
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}
} // namespace

NoticeBrowser *LoadNoticeBrowser()
{
    static NoticeBrowser *const browser = []() -> NoticeBrowser * {
        makeSharedContext();
        QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/notice_browser.so")};
#ifdef VELMORIX_NOTICE_BROWSER
        candidates << QStringLiteral(VELMORIX_NOTICE_BROWSER);
#endif
        for (const QString &path : candidates) {
            if (!QFileInfo::exists(path))
                continue;
            QPluginLoader loader(path);
            if (auto *b = qobject_cast<NoticeBrowser *>(loader.instance()))
                return b;
            qWarning().noquote() << "notice browser:" << loader.errorString();
        }
        qWarning().noquote() << "notice browser: not found beside the program";
        return nullptr;
    }();
    return browser;
}
