// "Guardar parámetros…" / "Abrir parámetros…": the window's parameters as a
// small TOML file, the base-parameter table of a scenario file:
//
//   [parametros]
//   dia-ini = 304
//   cultivo = "maiz"
//   densidad = 7.0
//
// Keys are the command-line options without their dashes. A file is read
// whole before anything changes; a key that is unknown, of the wrong type
// or out of its range refuses the whole file, naming the key and its line.
#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace pradelia::ui {

// What the window shows: the numeric edits' texts by key, the crop, and the
// options the window lets the user change, stated as on the command line
// ("sin-agua" true is "Considerar Factor Agua" unchecked). Options the window
// hides keep the program's defaults.
struct ValoresVentana {
    QMap<QString, QString> numeros;  // key -> text, e.g. "densidad" -> "7"
    QString cultivo = QStringLiteral("maiz");
    QMap<QString, bool> opciones;  // key -> flag, e.g. "sin-agua" -> false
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
