/*
 * Installs Qt's Korean catalogs for qtbase and qtwebengine from Qt's translations folder. The
 * result reports qtbase alone, so a missing qtwebengine catalog does not fail it.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool LoadQtKoreanTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    bool base = false;
    for (const char *catalog : {"qtbase", "qtwebengine"}) {
        // On a failed load, continue lets the unique_ptr delete the translator; on success it is
        // released to the application.
        auto translator = std::make_unique<QTranslator>(app);
        if (!translator->load(korean, QString::fromLatin1(catalog), QStringLiteral("_"), folder))
            continue;
        QCoreApplication::installTranslator(translator.release()); // owned by app
        base = base || qstrcmp(catalog, "qtbase") == 0;
    }
    return base;
}
