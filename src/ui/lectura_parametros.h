// Reading the run-parameter record from the window's controls: the options
// from the check boxes and radio buttons, then the numeric edits in their
// fixed order, each with the user's locale. Integer fields are the real
// truncated toward zero.
#pragma once

#include <QLocale>
#include <QString>
#include <span>

#include "model/parametros.h"

class QWidget;

namespace pradelia::ui {

struct CampoNumerico {
    const char* control;   // component name of the edit
    const char* etiqueta;  // the label beside it, as shown
    const char* defecto;   // text at program start
};

// The numeric edits in the order a run reads them.
std::span<const CampoNumerico> camposNumericos();

struct LecturaParametros {
    ParametrosCorrida parametros;
    QString campo;    // label of the field that stopped the reading; empty when all were read
    QString mensaje;  // what to tell the user when a field stopped the reading
    bool ok() const { return campo.isEmpty(); }
};

// Reads the controls found under `formulario` by their component names.
LecturaParametros leerParametros(const QWidget& formulario, const QLocale& locale);

// A number as the user typed it in that locale: blanks around it allowed,
// no group separators; false for anything else, infinities and NaN included.
bool leerNumero(const QString& texto, const QLocale& locale, double& valor);

// Toward zero, held within the range of int.
int truncarEntero(double valor);

}  // namespace pradelia::ui
