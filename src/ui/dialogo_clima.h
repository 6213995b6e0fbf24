// "Archivo › Clima…": where the season's weather comes from: weather.dat of
// the working directory, or a DSSAT .WTH / NASA POWER file or folder with the
// year the season starts, chosen from the years the source holds.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "io/clima_corrida.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace pradelia::ui {

struct EleccionClima {
    QStringList rutas;  // empty: weather.dat of the working directory
    int anio = 0;
    std::shared_ptr<const FuenteClima> fuente;
};

// Opens a source from files or folders; an empty source and `error` set when
// it cannot be read.
std::shared_ptr<const FuenteClima> abrirFuenteClima(const QStringList& rutas, QString& error);

class DialogoClima : public QDialog {
    Q_OBJECT

  public:
    // diaIni and diaFin choose the years offered: those whose season the
    // source holds whole.
    DialogoClima(const EleccionClima& actual, int diaIni, int diaFin, QWidget* parent = nullptr);

    // Reads the source at these paths and offers its years.
    void usarRutas(const QStringList& rutas);
    EleccionClima eleccion() const;

    // Where the file and folder pickers start: beside the chosen source, or
    // else in `carpeta` (the window gives its working directory).
    void setCarpetaInicial(const QString& carpeta) { carpetaInicial_ = carpeta; }
    QString carpetaDeBusqueda() const;

  private:
    void actualizar();

    int diaIni_;
    int diaFin_;
    QRadioButton* weatherDat_;
    QRadioButton* otra_;
    QLineEdit* ruta_;
    QComboBox* anios_;
    QLabel* estado_;
    QStringList rutas_;
    QString carpetaInicial_;
    std::shared_ptr<const FuenteClima> fuente_;
};

}  // namespace pradelia::ui
