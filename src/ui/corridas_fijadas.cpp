#include "ui/corridas_fijadas.h"

#include <QLocale>
#include <QStringList>

namespace pradelia::ui {

QString diferenciasParametros(const ParametrosCorrida& f, const ParametrosCorrida& a) {
    QStringList partes;
    const QLocale c = QLocale::c();
    const auto numero = [&](const char* clave, double fijada, double actual) {
        if (fijada != actual)
            partes << QStringLiteral("%1 %2").arg(QLatin1String(clave), c.toString(fijada, 'g', 6));
    };
    const auto opcion = [&](const char* texto, bool fijada, bool actual) {
        if (fijada != actual) partes << QLatin1String(texto);
    };
    numero("dia-ini", f.diaIni, a.diaIni);
    numero("dia-fin", f.diaFin, a.diaFin);
    if (f.cultivo != a.cultivo) partes << QString::fromLatin1(filaCultivo(f.cultivo).nombre);
    numero("fecha-siembra", f.fechaSiembra, a.fechaSiembra);
    numero("densidad", f.densidad, a.densidad);
    numero("espaciamiento", f.espaciamiento, a.espaciamiento);
    numero("escala", f.escala, a.escala);
    numero("radio-inicial", f.radioInicial, a.radioInicial);
    numero("inicio-gramon", f.inicioGramon, a.inicioGramon);
    numero("biomasa-aerea", f.biomasaAereaInicial, a.biomasaAereaInicial);
    numero("biomasa-subt", f.biomasaSubtInicial, a.biomasaSubtInicial);
    // A crop's own parameters differ only when one of the two runs reads them.
    const auto propio = [&](const char* campo) {
        return parametroPropio(f.cultivo, campo) || parametroPropio(a.cultivo, campo);
    };
    if (propio("diaFinExp")) numero("dia-fin-exp", f.diaFinExp, a.diaFinExp);
    if (propio("diaComLlen")) numero("dia-com-llen", f.diaComLlen, a.diaComLlen);
    opcion(f.considerarFactorAgua ? "con agua" : "sin agua", f.considerarFactorAgua,
           a.considerarFactorAgua);
    opcion(f.modeloCultivo ? "con cultivo" : "sin cultivo", f.modeloCultivo, a.modeloCultivo);
    opcion(f.modeloGramon ? "con gramón" : "sin gramón", f.modeloGramon, a.modeloGramon);
    opcion(f.sinGrilla ? "discos" : "grilla", f.sinGrilla, a.sinGrilla);
    opcion(f.labranzas ? "labranzas" : "sin labranzas", f.labranzas, a.labranzas);
    numero("herram", f.herram, a.herram);
    numero("denso", f.denso, a.denso);
    opcion(f.submodeloEmergencia ? "emergencia" : "sin emergencia", f.submodeloEmergencia,
           a.submodeloEmergencia);
    return partes.isEmpty() ? QStringLiteral("mismos parámetros")
                            : partes.join(QStringLiteral(", "));
}

}  // namespace pradelia::ui
