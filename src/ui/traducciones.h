// Qt's own texts (file dialogs, standard buttons) in the user's language,
// from the translations Qt installs.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace pradelia::ui {

// Installs Qt's translations for `locale` on the application; false when
// none are installed for it (English stays).
bool cargarTraduccionesQt(QCoreApplication& app, const QLocale& locale);

}  // namespace pradelia::ui
