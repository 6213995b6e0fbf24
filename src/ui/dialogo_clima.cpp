/*
 * Lets the user choose between weather.dat and a set of weather files or folders. Each pick opens
 * the source at once through abrirFuenteClima, refills the year list with the years whose season
 * from diaIni to diaFin is complete, and writes a status line. actualizar enables OK only when the
 * current choice can be used. eleccion packs the paths, the chosen year and the opened source. The
 * constructor restores an earlier choice by replaying usarRutas and then selecting its year.
 */
#include "ui/dialogo_clima.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pradelia::ui {

namespace {

std::filesystem::path ruta(const QString& r) {
    // encodeName gives the file-system byte encoding, so non-ASCII paths reach std::filesystem as
    // the operating system stores them.
    return std::filesystem::path(QFile::encodeName(r).toStdString());
}

}  // namespace

std::shared_ptr<const FuenteClima> abrirFuenteClima(const QStringList& rutas, QString& error) {
    std::vector<std::filesystem::path> lista;
    for (const QString& r : rutas) lista.push_back(ruta(r));
    AperturaClima apertura = FuenteClima::abrir(lista);
    // `error` is written only on failure; on success it keeps whatever the caller passed in.
    if (!apertura.ok()) error = QString::fromStdString(apertura.error);
    return apertura.fuente;
}

DialogoClima::DialogoClima(const EleccionClima& actual, int diaIni, int diaFin, QWidget* parent)
    : QDialog(parent), diaIni_(diaIni), diaFin_(diaFin) {
    setObjectName(QStringLiteral("DialogoClima"));
    setWindowTitle(QStringLiteral("Clima"));
    // Both radio buttons have the dialog as parent, so Qt's auto-exclusivity lets only one be
    // checked at a time.
    weatherDat_ = new QRadioButton(QStringLiteral("weather.dat del directorio de trabajo"), this);
    otra_ = new QRadioButton(QStringLiteral("Archivos DSSAT (.WTH) o NASA POWER (.csv):"), this);
    ruta_ = new QLineEdit(this);
    ruta_->setObjectName(QStringLiteral("RutaClima"));
    // Read-only: the path changes only through the two buttons, which also reopen the source.
    ruta_->setReadOnly(true);
    ruta_->setMinimumWidth(360);
    auto* archivo = new QPushButton(QStringLiteral("&Archivo…"), this);
    auto* carpeta = new QPushButton(QStringLiteral("&Carpeta…"), this);
    anios_ = new QComboBox(this);
    anios_->setObjectName(QStringLiteral("AniosClima"));
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("EstadoClima"));
    estado_->setWordWrap(true);

    auto* fila = new QHBoxLayout;
    fila->addWidget(ruta_, 1);
    fila->addWidget(archivo);
    fila->addWidget(carpeta);
    auto* forma = new QFormLayout;
    forma->addRow(QStringLiteral("Año de inicio de la campaña:"), anios_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* caja = new QVBoxLayout(this);
    caja->addWidget(weatherDat_);
    caja->addWidget(otra_);
    caja->addLayout(fila);
    caja->addLayout(forma);
    caja->addWidget(estado_);
    caja->addWidget(botones);

    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // One connection covers both buttons: checking either one toggles weatherDat_, because they
    // are exclusive.
    connect(weatherDat_, &QRadioButton::toggled, this, &DialogoClima::actualizar);
    connect(archivo, &QPushButton::clicked, this, [this] {
        const QStringList elegidos = QFileDialog::getOpenFileNames(
            this, QStringLiteral("Archivos de clima"), carpetaDeBusqueda(),
            QStringLiteral("Clima DSSAT o NASA POWER (*.WTH *.wth *.csv *.CSV);;Todos (*)"));
        // A cancelled picker returns an empty list and leaves the current choice untouched.
        if (!elegidos.isEmpty()) usarRutas(elegidos);
    });
    connect(carpeta, &QPushButton::clicked, this, [this] {
        const QString elegida = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Carpeta de clima"), carpetaDeBusqueda());
        if (!elegida.isEmpty()) usarRutas({elegida});
    });

    if (actual.rutas.isEmpty()) {
        weatherDat_->setChecked(true);
    } else {
        otra_->setChecked(true);
        usarRutas(actual.rutas);
        // The year is looked up after usarRutas has refilled the list; a year that no longer has a
        // complete season gives -1, and the list keeps its first entry.
        if (const int i = anios_->findData(actual.anio); i >= 0) anios_->setCurrentIndex(i);
    }
    actualizar();
}

void DialogoClima::usarRutas(const QStringList& rutas) {
    // Picking files or a folder also selects the second option.
    otra_->setChecked(true);
    rutas_ = rutas;
    QStringList nativas;
    for (const QString& r : rutas) nativas << QDir::toNativeSeparators(r);
    ruta_->setText(nativas.join(QStringLiteral("; ")));
    QString error;
    fuente_ = abrirFuenteClima(rutas, error);
    // Cleared first, so that a source that fails to open shows none of the previous source's
    // years.
    anios_->clear();
    if (!fuente_) {
        estado_->setText(error);
    } else if (!fuente_->conFechas()) {
        // A dateless source offers no years, yet OK stays enabled for it (see actualizar).
        estado_->setText(QStringLiteral("Es un weather.dat: un solo año, sin fechas."));
    } else {
        std::vector<int> anios = fuente_->aniosConTemporada(diaIni_, diaFin_);
        for (int a : anios) anios_->addItem(QString::number(a), a);
        estado_->setText(
            anios.empty()
                ? QStringLiteral("%1: ningún año tiene completa la campaña del día %2 al %3.")
                      .arg(QString::fromStdString(fuente_->descripcion()))
                      .arg(diaIni_)
                      .arg(diaFin_)
                : QStringLiteral("%1: %2 campañas completas.")
                      .arg(QString::fromStdString(fuente_->descripcion()))
                      .arg(anios.size()));
    }
    actualizar();
}

void DialogoClima::actualizar() {
    const bool otra = otra_->isChecked();
    anios_->setEnabled(otra && anios_->count() > 0);
    auto* ok = findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // Example: a .WTH file that holds no complete season leaves the list empty, so OK is disabled
    // until another source is picked or weather.dat is chosen.
    ok->setEnabled(!otra || (fuente_ && (!fuente_->conFechas() || anios_->count() > 0)));
}

QString DialogoClima::carpetaDeBusqueda() const {
    if (!rutas_.isEmpty()) {
        const QFileInfo elegida(rutas_.front());
        // For "/datos/clima/a.WTH" the pickers start in "/datos/clima"; for a chosen folder, in
        // that folder itself.
        return elegida.isDir() ? elegida.absoluteFilePath() : elegida.absolutePath();
    }
    return carpetaInicial_;
}

EleccionClima DialogoClima::eleccion() const {
    // An empty choice stands for weather.dat; it is also what the other option yields when no
    // source could be opened.
    if (weatherDat_->isChecked() || !fuente_) return {};
    // With a dateless source the list is empty, so the year comes back as 0.
    return {rutas_, anios_->currentData().toInt(), fuente_};
}

}  // namespace pradelia::ui
