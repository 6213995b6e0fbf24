#include "ui/lectura_parametros.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace pradelia::ui {

namespace {

bool marcado(const QWidget& formulario, const char* nombre) {
    const auto* boton = formulario.findChild<const QAbstractButton*>(QLatin1String(nombre));
    Q_ASSERT_X(boton, "leerParametros", nombre);
    return boton && boton->isChecked();
}

}  // namespace

std::span<const DescripcionParametro> camposNumericos() {
    return parametrosNumericos();
}

const DescripcionParametro* buscarCampo(const QString& control) {
    for (const DescripcionParametro& d : parametrosNumericos())
        if (control == QLatin1String(d.control)) return &d;
    return nullptr;
}

QString etiquetaCampo(const DescripcionParametro& campo) {
    return QString::fromUtf8(etiquetaEnVentana(campo));
}

QString ayudaCampo(const DescripcionParametro& campo) {
    return QStringLiteral("%1\nUnidad: %2. Valores: %3.\nSe acepta coma o punto decimal.")
        .arg(QString::fromUtf8(campo.significado), QString::fromUtf8(campo.unidad),
             QString::fromStdString(textoRango(campo)));
}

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

bool leerNumero(const QString& texto, const QLocale&, double& valor) {
    QString limpio = texto.trimmed();
    limpio.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale estricto = QLocale::c();
    estricto.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double leido = estricto.toDouble(limpio, &ok);
    if (!ok || !std::isfinite(leido)) return false;
    valor = leido;
    return true;
}

int truncarEntero(double valor) {
    constexpr double kMaximo = std::numeric_limits<int>::max();
    constexpr double kMinimo = std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(std::clamp(valor, kMinimo, kMaximo)));
}

LecturaParametros leerParametros(const QWidget& formulario, const QLocale& locale) {
    LecturaParametros lectura;
    ParametrosCorrida& p = lectura.parametros;

    p.considerarFactorAgua = marcado(formulario, "CheckBox5");
    p.modeloCultivo = marcado(formulario, "CheckBox4");
    p.cultivo = marcado(formulario, "RadioButton4")   ? Cultivo::Soja
                : marcado(formulario, "RadioButton5") ? Cultivo::Girasol
                                                      : Cultivo::Maiz;
    for (const DescripcionParametro& campo : parametrosNumericos()) {
        const auto* edit = formulario.findChild<const QLineEdit*>(QLatin1String(campo.control));
        Q_ASSERT_X(edit, "leerParametros", campo.control);
        const QString texto = edit ? edit->text() : QString();
        double valor = 0;
        if (!leerNumero(texto, locale, valor)) {
            if (!parametroEnUso(campo, p)) continue;  // keeps the record's default
            lectura.campo = etiquetaCampo(campo);
            lectura.control = QLatin1String(campo.control);
            lectura.mensaje =
                texto.trimmed().isEmpty()
                    ? QStringLiteral("%1 está vacío.").arg(lectura.campo)
                    : QStringLiteral(
                          "%1 «%2» no es un número válido (se acepta coma o punto decimal).")
                          .arg(lectura.campo, texto);
            return lectura;
        }
        campo.escribir(p, valor);
    }

    p.herram = marcado(formulario, "RadioButton2") ? 2 : 1;
    p.denso = marcado(formulario, "RadioButton9") ? 2 : 1;
    p.sinGrilla = marcado(formulario, "CheckSinGrilla");
    p.labranzas = marcado(formulario, "CheckBox1");
    p.submodeloEmergencia = marcado(formulario, "CheckBox2");
    p.modeloGramon = marcado(formulario, "CheckBox3");
    return lectura;
}

}  // namespace pradelia::ui
