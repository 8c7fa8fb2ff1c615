#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens a web page in the desktop's browser.
void RunWebPage(const QString &address);

// Replaces the browser launch (tests record the addresses).
void SetWebPageOpener(std::function<void(const QUrl &)> opener);

// The maker's home page (an installation setting).
QString HomePageAddress();
