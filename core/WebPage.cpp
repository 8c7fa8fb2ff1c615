/*
 * Opens web addresses: input is trimmed, parsed as user input and kept only for http or https,
 * then passed to a replaceable opener or the desktop browser.
 */
#include "WebPage.h"

#include "InstallSettings.h"

#include <QDesktopServices>

namespace {
std::function<void(const QUrl &)> &opener()
{
    // Empty until SetWebPageOpener sets one.
    static std::function<void(const QUrl &)> o;
    return o;
}
} // namespace

void RunWebPage(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    // Invalid addresses and any other scheme, such as file, are dropped without a message.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

void SetWebPageOpener(std::function<void(const QUrl &)> o)
{
    opener() = std::move(o);
}

QString HomePageAddress()
{
    return InstallSetting(QStringLiteral("Web"), QStringLiteral("HomePage"), QStringLiteral("https://www.velmorix.co.kr"));
}
