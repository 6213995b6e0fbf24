/*
 * Builds a run-parameter record from the window's controls, and turns the model's refusals into
 * messages that use the window's labels and controls. leerParametros first walks the whole
 * catalogue for check boxes and radio buttons, because those options decide through parametroEnUso
 * which numeric fields can stop the reading. It then reads each numeric edit with leerNumero and
 * stores it with the field's escribir. The first unreadable field that the run uses ends the
 * reading, with campo, control and mensaje set and the fields after it left unwritten.
 */
#include "ui/lectura_parametros.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace pradelia::ui {

namespace {

// Finds the button by object name among the form's descendants. A missing button trips the
// assertion in debug builds and otherwise counts as unchecked.
bool marcado(const QWidget& formulario, const char* nombre) {
    const auto* boton = formulario.findChild<const QAbstractButton*>(QLatin1String(nombre));
    Q_ASSERT_X(boton, "leerParametros", nombre);
    return boton && boton->isChecked();
}

}  // namespace

std::span<const DescripcionParametro> camposNumericos() {
    return parametrosNumericos();
}

// Linear search of the numeric rows by object name; the result points into the span that
// parametrosNumericos returns.
const DescripcionParametro* buscarCampo(const QString& control) {
    for (const DescripcionParametro& d : parametrosNumericos())
        if (control == QLatin1String(d.control)) return &d;
    return nullptr;
}

QString etiquetaCampo(const DescripcionParametro& campo) {
    return QString::fromUtf8(etiquetaEnVentana(campo));
}

QString ayudaCampo(const DescripcionParametro& campo) {
    QString ayuda = QStringLiteral("%1\nUnidad: %2. Valores: %3.\nSe acepta coma o punto decimal.")
                        .arg(QString::fromUtf8(campo.significado), QString::fromUtf8(campo.unidad),
                             QString::fromStdString(textoRango(campo)));
    // "(jul)" in a label reads as July: say what it counts.
    if (std::string_view(campo.unidad) == "día juliano")
        ayuda += QStringLiteral(
            "\n«jul» es el día juliano, el número del día en el año: 1 = 1 de enero, "
            "305 = 1 de noviembre, 365 = 31 de diciembre (año de 365 días).");
    return ayuda;
}

// When the refusal names a descriptor, the window's label replaces the model's field name. A
// message that starts with the model's label is rewritten to start with the window's label, so "X
// fuera de rango" with etiqueta "X" and window label "Y" becomes "Y fuera de rango".
LecturaParametros rechazoEnVentana(const RechazoParametros& rechazo) {
    LecturaParametros r;
    QString motivo = QString::fromStdString(rechazo.mensaje);
    r.campo = QString::fromStdString(rechazo.campo);
    if (const DescripcionParametro* d = rechazo.parametro) {
        r.campo = etiquetaCampo(*d);
        r.control = QLatin1String(d->control);
        const QString etiquetaModelo = QString::fromUtf8(d->etiqueta);
        if (motivo.startsWith(etiquetaModelo)) motivo = r.campo + motivo.mid(etiquetaModelo.size());
    }
    r.mensaje = motivo;
    return r;
}

// The locale argument is ignored. Commas become points and the C locale parses the result, so
// "1,5" and " 1.5 " both give 1.5, while "1.000,5" becomes "1.000.5" and fails.
bool leerNumero(const QString& texto, const QLocale&, double& valor) {
    QString limpio = texto.trimmed();
    limpio.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale estricto = QLocale::c();
    estricto.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double leido = estricto.toDouble(limpio, &ok);
    // Infinities and NaN are refused, and valor is written only on success.
    if (!ok || !std::isfinite(leido)) return false;
    valor = leido;
    return true;
}

int truncarEntero(double valor) {
    constexpr double kMaximo = std::numeric_limits<int>::max();
    constexpr double kMinimo = std::numeric_limits<int>::min();
    // Clamping before the cast keeps the conversion within int: 3e10 gives the int maximum, and
    // -2.7 truncates to -2.
    return static_cast<int>(std::trunc(std::clamp(valor, kMinimo, kMaximo)));
}

LecturaParametros leerParametros(const QWidget& formulario, const QLocale& locale) {
    LecturaParametros lectura;
    ParametrosCorrida& p = lectura.parametros;

    // The options first: they decide which numeric fields the run uses.
    for (const DescripcionParametro& d : catalogoParametros()) {
        if (!enVentana(d)) continue;  // the weather modifications keep their defaults
        if (d.tipo == TipoParametro::Opcion) {
            d.escribir(p, marcado(formulario, d.control) ? 1 : 0);
        } else if (d.tipo == TipoParametro::Eleccion) {
            // Each radio button of the choice is tested in order and the index of a checked one is
            // written. If none is checked the record keeps its default; if several are checked,
            // the last one wins.
            for (std::size_t i = 0; i < d.controlesValores.size(); ++i)
                if (marcado(formulario, d.controlesValores[i])) d.escribir(p, double(i));
        } else if (!buscarCampo(QLatin1String(d.control))) {
            // A pair of radio buttons: the control is the second value's.
            d.escribir(p, marcado(formulario, d.control) ? d.maximo : d.minimo);
        }
    }
    for (const DescripcionParametro& campo : parametrosNumericos()) {
        const auto* edit = formulario.findChild<const QLineEdit*>(QLatin1String(campo.control));
        Q_ASSERT_X(edit, "leerParametros", campo.control);
        const QString texto = edit ? edit->text() : QString();
        double valor = 0;
        // A field is skipped only when the run does not use it. This is why the options are read
        // first: parametroEnUso looks at the options already written to p.
        if (!leerNumero(texto, locale, valor)) {
            if (!parametroEnUso(campo, p)) continue;  // keeps the record's default
            lectura.campo = etiquetaCampo(campo);
            lectura.control = QLatin1String(campo.control);
            // Blank text gets its own message; any other text is quoted as typed, untrimmed.
            lectura.mensaje =
                texto.trimmed().isEmpty()
                    ? QStringLiteral("%1 está vacío.").arg(lectura.campo)
                    : QStringLiteral(
                          "%1 «%2» no es un número válido (se acepta coma o punto decimal).")
                          .arg(lectura.campo, texto);
            // Stops at the first failure; ok() is now false because campo is set.
            return lectura;
        }
        campo.escribir(p, valor);
    }

    return lectura;
}

}  // namespace pradelia::ui
