// Reading the run-parameter record from the window's controls: the options
// from the check boxes and radio buttons, then the numeric edits in the
// catalogue's reading order. A decimal comma and a decimal point are both
// accepted in every locale (the fields have no thousands separators). Integer
// fields are the real truncated toward zero. Only the fields the run uses can
// refuse it.
#pragma once

#include <QLocale>
#include <QString>
#include <span>

#include "model/catalogos/catalogo_parametros.h"
#include "model/corrida.h"
#include "model/parametros.h"

class QWidget;

namespace pradelia::ui {

// The numeric edits in the order a run reads them: the catalogue's rows.
std::span<const DescripcionParametro> camposNumericos();
// The numeric field behind an edit, by its component name; nullptr for others.
const DescripcionParametro* buscarCampo(const QString& control);

// The label beside the field, as the window shows it.
QString etiquetaCampo(const DescripcionParametro& campo);
// The field's tooltip: what it means, its unit and valid range, and that
// either decimal separator is accepted.
QString ayudaCampo(const DescripcionParametro& campo);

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
