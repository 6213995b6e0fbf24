#include "ui/corridas_fijadas.h"

#include <QLocale>
#include <QStringList>

namespace pradelia::ui {

const char* nombreCultivo(Cultivo c) {
    switch (c) {
        case Cultivo::Soja:
            return "soja";
        case Cultivo::Girasol:
            return "girasol";
        case Cultivo::Maiz:
            break;
    }
    return "maiz";
}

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
    if (f.cultivo != a.cultivo) partes << QString::fromLatin1(nombreCultivo(f.cultivo));
    numero("fecha-siembra", f.fechaSiembra, a.fechaSiembra);
    numero("densidad", f.densidad, a.densidad);
    numero("espaciamiento", f.espaciamiento, a.espaciamiento);
    numero("escala", f.escala, a.escala);
    numero("radio-inicial", f.radioInicial, a.radioInicial);
    numero("inicio-gramon", f.inicioGramon, a.inicioGramon);
    numero("biomasa-aerea", f.biomasaAereaInicial, a.biomasaAereaInicial);
    numero("biomasa-subt", f.biomasaSubtInicial, a.biomasaSubtInicial);
    if (f.cultivo == Cultivo::Soja || a.cultivo == Cultivo::Soja) {
        numero("dia-fin-exp", f.diaFinExp, a.diaFinExp);
        numero("dia-com-llen", f.diaComLlen, a.diaComLlen);
    }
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
