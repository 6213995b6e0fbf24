// The window program: the main window on a working directory, the one given
// as the only argument, else the one of the last session, else the directory
// the program was started in.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#include "ui/menu_escenarios.h"
#include "ui/traducciones.h"
#include "ui/ventana_principal.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pradelia"));
    QApplication::setOrganizationName(QStringLiteral("Pradelia"));
    // The window speaks Spanish whatever the session's language: so do Qt's
    // own dialogs and buttons. Numbers keep the session's locale.
    pradelia::ui::cargarTraduccionesQt(app, QLocale(QLocale::Spanish, QLocale::Argentina));

    const QStringList argumentos = QApplication::arguments();
    // Without an argument, the working directory of the last session.
    QString directorio = QDir::currentPath();
    const QString recordado = TForm1::ajustes()->value(QStringLiteral("directorio")).toString();
    if (!recordado.isEmpty() && QFileInfo(recordado).isDir()) directorio = recordado;
    if (argumentos.size() == 2) {
        directorio = QFileInfo(argumentos.at(1)).absoluteFilePath();
        if (!QFileInfo(directorio).isDir()) {
            QMessageBox::critical(nullptr, QStringLiteral("Pradelia"),
                                  QStringLiteral("%1 no es un directorio.")
                                      .arg(QDir::toNativeSeparators(directorio)));
            return 2;
        }
    } else if (argumentos.size() > 2) {
        QMessageBox::critical(nullptr, QStringLiteral("Pradelia"),
                              QStringLiteral("Uso: pradelia [directorio de trabajo]"));
        return 2;
    }

    TForm1 ventana(directorio);
    pradelia::ui::agregarMenuEscenarios(ventana);
    ventana.show();
    return QApplication::exec();
}
