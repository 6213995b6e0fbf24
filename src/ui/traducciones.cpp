/*
 * Loads Qt's own translation catalogue for a locale and installs it on the application.
 */
#include "ui/traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace pradelia::ui {

bool cargarTraduccionesQt(QCoreApplication& app, const QLocale& locale) {
    // The translator is owned by app, so it lives as long as the installed translation; it is
    // deleted at once when loading or installing fails.
    auto* traductor = new QTranslator(&app);
    // "qt_es" gathers qtbase_es and the other modules' files.
    if (traductor->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(traductor))
        return true;
    delete traductor;
    return false;
}

}  // namespace pradelia::ui
