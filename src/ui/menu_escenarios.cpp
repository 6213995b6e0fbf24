/*
 * Adds an "Escenarios" menu to the main window. Each of its actions opens a panel parented to the
 * window that deletes itself when closed. The scenario action reads the fields at the moment it is
 * triggered, so each panel starts from what the fields hold then.
 */
#include "ui/menu_escenarios.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

#include "ui/lectura_parametros.h"
#include "ui/panel_escenarios.h"
#include "ui/panel_sensibilidad.h"
#include "ui/ventana_principal.h"

namespace pradelia::ui {

void agregarMenuEscenarios(TForm1& ventana) {
    QMenu* menu = ventana.agregarMenu(QStringLiteral("Escenarios"));
    QAction* abrir = menu->addAction(QStringLiteral("Escenarios…"));
    abrir->setObjectName(QStringLiteral("AccionEscenarios"));
    QObject::connect(abrir, &QAction::triggered, &ventana, [&ventana] {
        // The fields as they stand; a field that does not read leaves the defaults.
        LecturaParametros lectura = leerParametros(ventana, QLocale());
        // A failed reading may already have written some fields, so the whole record is reset to
        // defaults. The coefficients come from the window either way.
        if (!lectura.ok()) lectura.parametros = {};
        lectura.parametros.coef = ventana.coeficientes();
        auto* panel =
            new PanelEscenarios(lectura.parametros, ventana.directorioTrabajo(), &ventana);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->show();
    });
    QAction* sensibilidad = menu->addAction(QStringLiteral("Sensibilidad…"));
    sensibilidad->setObjectName(QStringLiteral("AccionSensibilidad"));
    QObject::connect(sensibilidad, &QAction::triggered, &ventana, [&ventana] {
        auto* panel = new PanelSensibilidad(ventana.directorioTrabajo(), &ventana);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->show();
    });
}

}  // namespace pradelia::ui
