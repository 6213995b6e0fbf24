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

enum Campo {
    kDiaIni,
    kDiaFin,
    kFechaSiembra,
    kDensidad,
    kEspaciamiento,
    kEscala,
    kRadioInicial,
    kInicioGramon,
    kBiomasaAerea,
    kBiomasaSubt,
    kDiaFinExp,
    kDiaComLlen,
    kNumCampos
};

constexpr std::array<CampoNumerico, kNumCampos> kCampos{{
    {"Edit1", "Día Inicio Simulación (jul):", "304"},
    {"Edit2", "Día  Fin Siumulación (jul):", "40"},
    {"Edit4", "Fecha de siembra:", "305"},
    {"Edit6", "Densidad (Pl/m2):", "7"},
    {"EditEsp", "Espaciamiento (cm):", "70"},
    {"Edit3", "Escala", "10"},
    {"EditSinGrilla", "Radio Inicial (cm)", "20"},
    {"Editdiagramon", "Inicio Simulación Gramón (días):", "10"},
    {"EditMSA", "Biomasa Aérea (g)", "50"},
    {"EditMSS", "Biomasa Subterránea (g)", "20"},
    {"EditFinExp", "Día Finalización expansión (DDS)", "98"},
    {"EditComLlen", "Día Comienzo Llenado (DDS)", "112"},
}};

// A real field; values beyond single precision become infinite, which the
// run then refuses naming the field.
float real(double valor) {
    if (std::abs(valor) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), float(valor));
    return static_cast<float>(valor);
}

bool marcado(const QWidget& formulario, const char* nombre) {
    const auto* boton = formulario.findChild<const QAbstractButton*>(QLatin1String(nombre));
    Q_ASSERT_X(boton, "leerParametros", nombre);
    return boton && boton->isChecked();
}

}  // namespace

std::span<const CampoNumerico> camposNumericos() {
    return kCampos;
}

bool leerNumero(const QString& texto, const QLocale& locale, double& valor) {
    QLocale estricto = locale;
    estricto.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double leido = estricto.toDouble(texto.trimmed(), &ok);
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

    std::array<double, kNumCampos> v{};
    for (int i = 0; i < kNumCampos; ++i) {
        const CampoNumerico& campo = kCampos[i];
        const auto* edit = formulario.findChild<const QLineEdit*>(QLatin1String(campo.control));
        Q_ASSERT_X(edit, "leerParametros", campo.control);
        const QString texto = edit ? edit->text() : QString();
        if (!leerNumero(texto, locale, v[i])) {
            lectura.campo = QString::fromUtf8(campo.etiqueta);
            lectura.mensaje =
                QStringLiteral("%1 «%2» no es un número válido.").arg(lectura.campo, texto);
            return lectura;
        }
    }
    p.diaIni = truncarEntero(v[kDiaIni]);
    p.diaFin = truncarEntero(v[kDiaFin]);
    p.fechaSiembra = truncarEntero(v[kFechaSiembra]);
    p.densidad = real(v[kDensidad]);
    p.espaciamiento = real(v[kEspaciamiento]);
    p.escala = real(v[kEscala]);
    p.radioInicial = real(v[kRadioInicial]);
    p.inicioGramon = real(v[kInicioGramon]);
    p.biomasaAereaInicial = real(v[kBiomasaAerea]);
    p.biomasaSubtInicial = real(v[kBiomasaSubt]);
    p.diaFinExp = truncarEntero(v[kDiaFinExp]);
    p.diaComLlen = truncarEntero(v[kDiaComLlen]);

    p.herram = marcado(formulario, "RadioButton2") ? 2 : 1;
    p.denso = marcado(formulario, "RadioButton9") ? 2 : 1;
    p.sinGrilla = marcado(formulario, "CheckSinGrilla");
    p.labranzas = marcado(formulario, "CheckBox1");
    p.submodeloEmergencia = marcado(formulario, "CheckBox2");
    p.modeloGramon = marcado(formulario, "CheckBox3");
    p.modeloCultivo = marcado(formulario, "CheckBox4");
    p.cultivo = marcado(formulario, "RadioButton4")   ? Cultivo::Soja
                : marcado(formulario, "RadioButton5") ? Cultivo::Girasol
                                                      : Cultivo::Maiz;
    return lectura;
}

}  // namespace pradelia::ui
