// Reading the run-parameter record from the window's controls: the options
// from the check boxes and radio buttons, then the numeric edits in their
// fixed order. A decimal comma and a decimal point are both accepted in every
// locale (the fields have no thousands separators). Integer fields are the
// real truncated toward zero. Only the fields the run uses can refuse it.
#pragma once

#include <QLocale>
#include <QString>
#include <span>

#include "model/corrida.h"
#include "model/parametros.h"

class QWidget;

namespace pradelia::ui {

struct CampoNumerico {
    const char* control;      // component name of the edit
    const char* etiqueta;     // the label beside it, as shown
    const char* defecto;      // text at program start
    const char* campoModelo;  // how the model's parameter check names the field
    const char* clave;        // key in a parameter file, as the command-line option
};

// The numeric edits in the order a run reads them.
std::span<const CampoNumerico> camposNumericos();
const CampoNumerico* buscarCampo(const QString& control);

struct LecturaParametros {
    ParametrosCorrida parametros;
    QString campo;    // label of the field that stopped the reading; empty when all were read
    QString control;  // component name of that field
    QString mensaje;  // what to tell the user when a field stopped the reading
    bool ok() const { return campo.isEmpty(); }
};

// Reads the controls found under `formulario` by their component names. A
// field the run does not use (the soybean days in a run without soybean)
// keeps its default when it does not hold a number.
LecturaParametros leerParametros(const QWidget& formulario, const QLocale& locale);

// The model's refusal of a read record, told with the window's label and the
// control to focus.
LecturaParametros rechazoEnVentana(const RechazoParametros& rechazo);

// A number as typed: blanks around it allowed, a comma or a point as the
// decimal separator, no group separators; false for anything else, empty
// text, infinities and NaN included. The locale is not needed any more but
// kept for callers that pass it.
bool leerNumero(const QString& texto, const QLocale& locale, double& valor);

// Toward zero, held within the range of int.
int truncarEntero(double valor);

}  // namespace pradelia::ui
