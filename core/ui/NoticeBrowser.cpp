#include "NoticeBrowser.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

NoticeBrowser *LoadNoticeBrowser()
{
    static NoticeBrowser *const browser = []() -> NoticeBrowser * {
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
