// Helpers shared by the window tests: a working directory with the example
// inputs, series lookup by component name, and a catcher for the modal
// message boxes a run may open.
#pragma once

#include <QAbstractSeries>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "model/catalogos/catalogo_series.h"
#include "ui/grafico_resultados.h"
#include "ui/ventana_principal.h"

namespace soporte {

// The window remembers its parameters between sessions; tests keep theirs in
// a file of their own, removed when the test program ends.
inline const bool kAjustesDePrueba = [] {
    static QTemporaryDir dir;
    qputenv("PRADELIA_AJUSTES", dir.filePath(QStringLiteral("ajustes.ini")).toUtf8());
    return true;
}();

// Copies the example inputs into a fresh directory (examples/ stays untouched).
inline bool copiarEjemplos(const QTemporaryDir& dir) {
    for (const char* nombre : {"weather.dat", "soil.dat", "coordenadas.dat"}) {
        const QString origen = QStringLiteral(PRADELIA_EXAMPLES_DIR "/") + QLatin1String(nombre);
        if (!QFile::copy(origen, dir.filePath(QLatin1String(nombre)))) return false;
    }
    return true;
}

inline QAbstractSeries* serie(const TForm1& ventana, pradelia::Serie id) {
    const auto& d = pradelia::describir(id);
    auto* g = ventana.grafico(QString::fromUtf8(d.grafico.data(), d.grafico.size()));
    return g ? g->serie(QString::fromUtf8(d.nombre.data(), d.nombre.size())) : nullptr;
}

inline QList<QPointF> puntos(const TForm1& ventana, pradelia::Serie id) {
    return pradelia::ui::puntosDeSerie(serie(ventana, id));
}

inline QString nombre(pradelia::Serie id) {
    const auto n = pradelia::describir(id).nombre;
    return QString::fromUtf8(n.data(), n.size());
}

// While alive, closes every modal message box that opens and keeps its text.
class CierreMensajes {
  public:
    CierreMensajes() {
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                textos.append(caja->text());
                caja->done(QMessageBox::Ok);
            }
        });
        reloj_.start(5);
    }
    QStringList textos;

  private:
    QTimer reloj_;
};

// Presses "Calcular" and returns the texts of the message boxes it opened.
inline QStringList calcular(TForm1& ventana) {
    CierreMensajes cierre;
    QTest::mouseClick(ventana.findChild<QWidget*>(QStringLiteral("CalcButton")), Qt::LeftButton);
    return cierre.textos;
}

inline void escribir(TForm1& ventana, const char* edit, const QString& texto) {
    auto* e = ventana.findChild<QLineEdit*>(QLatin1String(edit));
    QVERIFY2(e, edit);
    e->setText(texto);
}

}  // namespace soporte
