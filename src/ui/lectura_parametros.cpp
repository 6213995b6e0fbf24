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

// Window labels are corrected texts; the model's check names fields by the
// labels the report keeps.
constexpr std::array<CampoNumerico, kNumCampos> kCampos{{
    {"Edit1", "Día Inicio Simulación (jul):", "304", "Día Inicio Simulación (jul):", "dia-ini"},
    {"Edit2", "Día Fin Simulación (jul):", "40", "Día  Fin Siumulación (jul):", "dia-fin"},
    {"Edit4", "Fecha de siembra:", "305", "Fecha de siembra:", "fecha-siembra"},
    {"Edit6", "Densidad (Pl/m2):", "7", "Densidad (Pl/m2):", "densidad"},
    {"EditEsp", "Espaciamiento (cm):", "70", "Espaciamiento (cm):", "espaciamiento"},
    {"Edit3", "Escala", "10", "Escala", "escala"},
    {"EditSinGrilla", "Radio Inicial (cm)", "20", "Radio Inicial (cm)", "radio-inicial"},
    {"Editdiagramon", "Inicio Simulación Gramón (días):", "10",
     "Inicio Simulación Gramón (días):", "inicio-gramon"},
    {"EditMSA", "Biomasa Aérea (g)", "50", "Biomasa Aérea (g)", "biomasa-aerea"},
    {"EditMSS", "Biomasa Subterránea (g)", "20", "Biomasa Subterránea (g)", "biomasa-subt"},
    // Simulation days, not days after sowing.
    {"EditFinExp", "Día Finalización expansión (día de simulación)", "98",
     "Día Finalización expansión (DDS)", "dia-fin-exp"},
    {"EditComLlen", "Día Comienzo Llenado (día de simulación)", "112", "Día Comienzo Llenado (DDS)",
     "dia-com-llen"},
}};

bool esCampoSoja(int i) {
    return i == kDiaFinExp || i == kDiaComLlen;
}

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

const CampoNumerico* buscarCampo(const QString& control) {
    for (const CampoNumerico& c : kCampos)
        if (control == QLatin1String(c.control)) return &c;
    return nullptr;
}

LecturaParametros rechazoEnVentana(const RechazoParametros& rechazo) {
    LecturaParametros r;
    QString motivo = QString::fromStdString(rechazo.mensaje);
    r.campo = QString::fromStdString(rechazo.campo);
    for (const CampoNumerico& c : kCampos) {
        if (rechazo.campo != c.campoModelo) continue;
        r.campo = QString::fromUtf8(c.etiqueta);
        r.control = QLatin1String(c.control);
        const QString etiquetaModelo = QString::fromUtf8(c.campoModelo);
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
    const bool usaSoja = p.modeloCultivo && p.cultivo == Cultivo::Soja;

    std::array<double, kNumCampos> v{};
    for (int i = 0; i < kNumCampos; ++i) {
        const CampoNumerico& campo = kCampos[i];
        const auto* edit = formulario.findChild<const QLineEdit*>(QLatin1String(campo.control));
        Q_ASSERT_X(edit, "leerParametros", campo.control);
        const QString texto = edit ? edit->text() : QString();
        if (leerNumero(texto, locale, v[i])) continue;
        if (esCampoSoja(i) && !usaSoja) {
            leerNumero(QString::fromUtf8(campo.defecto), locale, v[i]);
            continue;
        }
        lectura.campo = QString::fromUtf8(campo.etiqueta);
        lectura.control = QLatin1String(campo.control);
        lectura.mensaje = texto.trimmed().isEmpty()
                              ? QStringLiteral("%1 está vacío.").arg(lectura.campo)
                              : QStringLiteral(
                                    "%1 «%2» no es un número válido (se acepta coma o punto "
                                    "decimal).")
                                    .arg(lectura.campo, texto);
        return lectura;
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
    return lectura;
}

}  // namespace pradelia::ui
