// "Guardar parámetros…" / "Abrir parámetros…": the window's parameters as a
// small TOML file, the base-parameter table of a scenario file:
//
//   [parametros]
//   dia-ini = 304
//   cultivo = "maiz"
//   densidad = 7.0
//
// Keys are the command-line options without their dashes. The weather
// source and its year go before the table, as a scenario file names them:
//
//   clima = "clima/CNPE8501.WTH"   (relative to the file's folder)
//   anio = 1985
//
// The model's coefficients that differ from their defaults go in a
// [coeficientes] table, by their catalogue names (eurGramon = 3.2); a file
// without it runs every coefficient at its default.
//
// A file is read whole before anything changes; a key that is unknown (with
// the nearest known one offered), of the wrong type or out of its range
// refuses the whole file, naming the key and its line; so does a scenario
// file, with a pointer to "Escenarios".
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "model/coeficientes.h"

namespace pradelia::ui {

// What the window shows: the numeric edits' texts by key, the crop, and the
// options the window lets the user change, stated as on the command line
// ("sin-agua" true is "Considerar Factor Agua" unchecked). Options the window
// hides keep the program's defaults.
struct ValoresVentana {
    QMap<QString, QString> numeros;  // key -> text, e.g. "densidad" -> "7"
    QString cultivo = QStringLiteral("maiz");
    QMap<QString, bool> opciones;  // key -> flag, e.g. "sin-agua" -> false
    // The weather source: empty for weather.dat of the working directory;
    // paths as the file writes them (relative to its folder when beside it).
    QStringList clima;
    int anioClima = 0;                // the year a dated source's season starts; 0 for none
    CoeficientesModelo coeficientes;  // the run's, at their defaults unless a file set them
};

// The program's defaults from the parameter catalogue: every numeric field,
// the crop and every option.
ValoresVentana valoresPorDefecto();

// The file text for these values; an empty string and `error` set when an
// edit does not hold a number.
QString escribirParametrosToml(const ValoresVentana& v, QString& error);

// Applies the file text over `base`; nullopt and `error` set when refused.
std::optional<ValoresVentana> leerParametrosToml(const QByteArray& texto, const QString& archivo,
                                                 const ValoresVentana& base, QString& error);

}  // namespace pradelia::ui
