#include "ui/panel_escenarios.h"

#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <sstream>

#include "io/escritor_escenarios.h"
#include "io/lector_escenarios.h"
#include "io/preparacion_escenarios.h"
#include "model/escenario_parametros.h"
#include "ui/copia_graficos.h"

namespace pradelia::ui {

namespace {

constexpr int kIntervaloProgresoMs = 100;
constexpr int kPrimerAnio = 1800;
constexpr int kUltimoAnio = 9999;  // generated weather years run from 3001
enum Columna { kFactor, kParametro, kUnidad, kRango, kValores, kColumnas };

QString texto(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
QString numero(double v) {
    return QString::number(v, 'g', 10);
}

// The path as TOML writes a string: backslashes and quotes escaped.
QString cadenaToml(const QString& s) {
    QString r = s;
    r.replace(QLatin1String("\\"), QLatin1String("\\\\"))
        .replace(QLatin1String("\""), QLatin1String("\\\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// "280, 300, 320" as a TOML list, "5:9:2" as a range { desde, hasta, paso }.
QString valoresToml(const QString& valores, bool cadenas) {
    const QStringList rango = valores.split(QLatin1Char(':'));
    if (!cadenas && rango.size() == 3)
        return QStringLiteral("{ desde = %1, hasta = %2, paso = %3 }")
            .arg(rango[0].trimmed(), rango[1].trimmed(), rango[2].trimmed());
    QStringList lista;
    for (const QString& v : valores.split(QLatin1Char(','), Qt::SkipEmptyParts))
        lista << (cadenas ? cadenaToml(v.trimmed()) : v.trimmed());
    return QLatin1Char('[') + lista.join(QLatin1String(", ")) + QLatin1Char(']');
}

// Colour from pale to deep green as valor goes from menor to mayor.
QColor colorDeValor(double valor, double menor, double mayor) {
    const double t = mayor > menor ? (valor - menor) / (mayor - menor) : 0.5;
    return QColor::fromRgbF(1.0 - 0.75 * t, 1.0 - 0.35 * t, 1.0 - 0.75 * t);
}

}  // namespace

PanelEscenarios::PanelEscenarios(const ParametrosCorrida& base, const QString& directorio,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), base_(base), directorio_(directorio) {
    setWindowTitle(QStringLiteral("Escenarios"));
    auto* raiz = new QVBoxLayout(this);

    auto* entradas = new QFormLayout;
    clima_ = new QLineEdit(QDir(directorio).filePath(QStringLiteral("clima")));
    suelo_ = new QLineEdit(QDir(directorio).filePath(QStringLiteral("soil.dat")));
    auto* filaClima = new QHBoxLayout;
    auto* elegirClima = new QPushButton(QStringLiteral("Clima…"));
    filaClima->addWidget(clima_);
    filaClima->addWidget(elegirClima);
    entradas->addRow(QStringLiteral("Clima (archivo o carpeta):"), filaClima);
    entradas->addRow(QStringLiteral("Suelo:"), suelo_);
    auto* filaAnios = new QHBoxLayout;
    desde_ = new QSpinBox;
    hasta_ = new QSpinBox;
    for (QSpinBox* s : {desde_, hasta_}) s->setRange(kPrimerAnio, kUltimoAnio);
    desde_->setValue(1970);
    hasta_->setValue(2005);
    filaAnios->addWidget(desde_);
    filaAnios->addWidget(new QLabel(QStringLiteral("a")));
    filaAnios->addWidget(hasta_);
    filaAnios->addStretch();
    entradas->addRow(QStringLiteral("Años:"), filaAnios);
    raiz->addLayout(entradas);

    factores_ = new QTableWidget(0, kColumnas);
    factores_->setHorizontalHeaderLabels({QStringLiteral("Factor"), QStringLiteral("Parámetro"),
                                          QStringLiteral("Unidad"), QStringLiteral("Rango"),
                                          QStringLiteral("Valores (lista, o desde:hasta:paso)")});
    factores_->horizontalHeader()->setStretchLastSection(true);
    factores_->verticalHeader()->hide();
    const auto agregarFila = [&](const QString& nombre, const QString& etiqueta,
                                 const QString& unidad, const QString& rango) {
        const int fila = factores_->rowCount();
        factores_->insertRow(fila);
        auto* marca = new QTableWidgetItem(nombre);
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(Qt::Unchecked);
        factores_->setItem(fila, kFactor, marca);
        for (const auto& [columna, valor] :
             {std::pair{kParametro, etiqueta}, std::pair{kUnidad, unidad},
              std::pair{kRango, rango}}) {
            auto* item = new QTableWidgetItem(valor);
            item->setFlags(Qt::ItemIsEnabled);
            factores_->setItem(fila, columna, item);
        }
        factores_->setItem(fila, kValores, new QTableWidgetItem);
    };
    for (const auto& p : parametrosEscenario())
        if (p.tipo != TipoParametro::Opcion)
            agregarFila(texto(p.nombre), texto(p.etiqueta), texto(p.unidad),
                        QString::fromStdString(textoRango(*p.descripcion)));
    agregarFila(QStringLiteral("cultivo"), QStringLiteral("Cultivo"), {},
                QStringLiteral("maiz, soja, girasol"));
    agregarFila(QStringLiteral("suelo"), QStringLiteral("Archivos de suelo"), {}, {});
    factores_->resizeColumnsToContents();
    raiz->addWidget(factores_, 1);

    auto* botones = new QHBoxLayout;
    conteo_ = new QLabel;
    correr_ = new QPushButton(QStringLiteral("Correr"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"));
    cancelar_->setEnabled(false);
    auto* abrir = new QPushButton(QStringLiteral("Abrir…"));
    auto* guardar = new QPushButton(QStringLiteral("Guardar…"));
    progreso_ = new QProgressBar;
    botones->addWidget(conteo_);
    botones->addWidget(progreso_, 1);
    for (QPushButton* b : {correr_, cancelar_, abrir, guardar}) botones->addWidget(b);
    raiz->addLayout(botones);
    mensaje_ = new QLabel;
    mensaje_->setWordWrap(true);
    mensaje_->setStyleSheet(QStringLiteral("color: #a00000"));
    raiz->addWidget(mensaje_);

    auto* filaResultado = new QHBoxLayout;
    resultado_ = new QComboBox;
    for (const auto& r : resultadosTemporada())
        resultado_->addItem(texto(r.nombre) + QStringLiteral(" (") + texto(r.unidad) +
                            QLatin1Char(')'));
    filaResultado->addWidget(new QLabel(QStringLiteral("Resultado:")));
    filaResultado->addWidget(resultado_);
    filaResultado->addStretch();
    raiz->addLayout(filaResultado);
    auto* pestanias = new QTabWidget;
    cajas_ = new QChartView(new QChart);
    cajas_->setObjectName(QStringLiteral("ChartEscenarios"));
    cajas_->setMinimumHeight(260);
    cajas_->setContextMenuPolicy(Qt::CustomContextMenu);
    resumen_ = new QTableWidget;
    grilla_ = new QTableWidget;
    for (QTableWidget* t : {resumen_, grilla_})
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pestanias->addTab(cajas_, QStringLiteral("Años por escenario"));
    pestanias->addTab(resumen_, QStringLiteral("resumen.csv"));
    pestanias->addTab(grilla_, QStringLiteral("Medianas de dos factores"));
    raiz->addWidget(pestanias, 2);

    reloj_ = new QTimer(this);
    reloj_->setInterval(kIntervaloProgresoMs);
    connect(reloj_, &QTimer::timeout, this, &PanelEscenarios::revisar);
    connect(correr_, &QPushButton::clicked, this, &PanelEscenarios::correr);
    connect(cancelar_, &QPushButton::clicked, this, &PanelEscenarios::cancelar);
    connect(resultado_, &QComboBox::currentIndexChanged, this, &PanelEscenarios::mostrarResultados);
    connect(factores_, &QTableWidget::itemChanged, this, &PanelEscenarios::actualizarConteo);
    for (QSpinBox* s : {desde_, hasta_})
        connect(s, &QSpinBox::valueChanged, this, &PanelEscenarios::actualizarConteo);
    connect(elegirClima, &QPushButton::clicked, this, [this] {
        const QString carpeta =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Clima"), clima_->text());
        if (!carpeta.isEmpty()) clima_->setText(carpeta);
    });
    connect(abrir, &QPushButton::clicked, this, [this] {
        const QString archivo =
            QFileDialog::getOpenFileName(this, QStringLiteral("Abrir escenarios"), directorio_,
                                         QStringLiteral("Escenarios (*.toml)"));
        if (!archivo.isEmpty()) mensaje_->setText(abrirEscenarios(archivo));
    });
    connect(guardar, &QPushButton::clicked, this, [this] {
        const QString archivo =
            QFileDialog::getSaveFileName(this, QStringLiteral("Guardar escenarios"), directorio_,
                                         QStringLiteral("Escenarios (*.toml)"));
        if (!archivo.isEmpty()) mensaje_->setText(guardarEscenarios(archivo));
    });
    connect(cajas_, &QWidget::customContextMenuRequested, this, [this](const QPoint& donde) {
        QMenu menu;
        menu.addAction(QStringLiteral("Copiar"), [this] { copiarGrafico(*cajas_); });
        menu.addAction(QStringLiteral("Guardar como…"),
                       [this] { guardarGraficoComo(*cajas_, this); });
        menu.exec(cajas_->mapToGlobal(donde));
    });
    actualizarConteo();
}

PanelEscenarios::~PanelEscenarios() {
    control_.cancelar = true;  // the jthread joins
}

int PanelEscenarios::filaDeParametro(const QString& nombre) const {
    for (int fila = 0; fila < factores_->rowCount(); ++fila)
        if (factores_->item(fila, kFactor)->text() == nombre) return fila;
    return -1;
}

QString PanelEscenarios::textoEscenarios() const {
    QString t;
    t += QStringLiteral("clima = %1\n").arg(cadenaToml(clima_->text()));
    t += QStringLiteral("anios = { desde = %1, hasta = %2 }\n")
             .arg(desde_->value())
             .arg(hasta_->value());
    t += QStringLiteral("suelo = %1\n\n[parametros]\n").arg(cadenaToml(suelo_->text()));
    for (const auto& p : parametrosEscenario())
        t += texto(p.nombre) + QStringLiteral(" = ") +
             (p.tipo == TipoParametro::Opcion
                  ? QString::fromLatin1(p.leer(base_) != 0 ? "true" : "false")
                  : numero(p.leer(base_))) +
             QLatin1Char('\n');
    static const char* const kCultivos[] = {"maiz", "soja", "girasol"};
    t += QStringLiteral("cultivo = \"%1\"\n\n[factores]\n")
             .arg(QLatin1String(kCultivos[static_cast<int>(base_.cultivo)]));
    for (int fila = 0; fila < factores_->rowCount(); ++fila) {
        const QTableWidgetItem* marca = factores_->item(fila, kFactor);
        if (marca->checkState() != Qt::Checked) continue;
        const bool cadenas =
            marca->text() == QLatin1String("cultivo") || marca->text() == QLatin1String("suelo");
        t += marca->text() + QStringLiteral(" = ") +
             valoresToml(factores_->item(fila, kValores)->text(), cadenas) + QLatin1Char('\n');
    }
    return t;
}

void PanelEscenarios::actualizarConteo() {
    const QString archivo = QDir(directorio_).filePath(QStringLiteral("escenarios.toml"));
    const LecturaEscenarios l =
        analizarEscenarios(textoEscenarios().toStdString(), archivo.toStdString());
    if (!l.archivo) {
        conteo_->setText(QStringLiteral("—"));
        // The place in the generated text means nothing here: keep the reason.
        const std::string& e = l.error;
        const auto corte = e.find(": ", archivo.toStdString().size() + 1);
        mensaje_->setText(
            QString::fromStdString(corte == std::string::npos ? e : e.substr(corte + 2)));
        return;
    }
    const ConjuntoEscenarios& c = l.archivo->conjunto;
    conteo_->setText(QStringLiteral("%1 escenarios × %2 años = %3 temporadas")
                         .arg(c.nEscenarios())
                         .arg(c.nAniosPorEscenario())
                         .arg(c.nTemporadas()));
    mensaje_->clear();
}

QString PanelEscenarios::guardarEscenarios(const QString& archivo) {
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(textoEscenarios().toUtf8()) < 0 ||
        !salida.commit())
        return QStringLiteral("No se pudo escribir el archivo ") + archivo;
    return {};
}

QString PanelEscenarios::abrirEscenarios(const QString& archivo) {
    const LecturaEscenarios l = leerEscenarios(archivo.toStdString());
    if (!l.archivo) return QString::fromStdString(l.error);
    const ArchivoEscenarios& a = *l.archivo;
    QSignalBlocker bloqueo(factores_);
    base_ = a.conjunto.base;
    clima_->setText(QString::fromStdString(a.clima.string()));
    if (!a.suelos.empty()) suelo_->setText(QString::fromStdString(a.suelos.front().string()));
    if (!a.conjunto.anios.empty()) {
        const auto [menor, mayor] =
            std::minmax_element(a.conjunto.anios.begin(), a.conjunto.anios.end());
        desde_->setValue(*menor);
        hasta_->setValue(*mayor);
    }
    for (int fila = 0; fila < factores_->rowCount(); ++fila) {
        factores_->item(fila, kFactor)->setCheckState(Qt::Unchecked);
        factores_->item(fila, kValores)->setText({});
    }
    for (const Factor& f : a.conjunto.factores) {
        const int fila = filaDeParametro(QString::fromStdString(f.nombre));
        if (fila < 0) continue;
        QStringList valores;
        for (const ValorFactor& v : f.valores)
            valores << (f.clase == ClaseFactor::Suelo
                            ? QString::fromStdString(
                                  a.suelos[static_cast<std::size_t>(v.numero)].string())
                            : QString::fromStdString(v.texto));
        factores_->item(fila, kFactor)->setCheckState(Qt::Checked);
        factores_->item(fila, kValores)->setText(valores.join(QLatin1String(", ")));
    }
    bloqueo.unblock();
    actualizarConteo();
    return {};
}

void PanelEscenarios::correr() {
    if (corriendo()) return;
    const QString archivo = QDir(directorio_).filePath(QStringLiteral("escenarios.toml"));
    LecturaEscenarios l =
        analizarEscenarios(textoEscenarios().toStdString(), archivo.toStdString());
    auto preparados = std::make_unique<EscenariosPreparados>();
    std::string error = l.error;
    if (l.archivo) error = prepararEscenarios(std::move(*l.archivo), *preparados);
    if (error.empty()) error = validarEscenarios(*preparados);
    if (!error.empty()) {
        mensaje_->setText(QString::fromStdString(error));
        return;
    }
    mensaje_->clear();
    preparados_ = std::move(preparados);
    const std::uint64_t n = preparados_->archivo.conjunto.nTemporadas();
    temporadas_.assign(n, Temporada{});
    control_.hechas = 0;
    control_.cancelar = false;
    hecho_ = false;
    progreso_->setRange(0, 1000);
    progreso_->setValue(0);
    correr_->setEnabled(false);
    cancelar_->setEnabled(true);
    trabajador_ = std::jthread([this, n] {
        completa_ = correrEscenarios(preparados_->entradas(), {0, n}, hilosPorDefecto(),
                                     temporadas_, control_);
        hecho_ = true;
    });
    reloj_->start();
}

void PanelEscenarios::cancelar() {
    control_.cancelar = true;
}

void PanelEscenarios::revisar() {
    const std::uint64_t n = temporadas_.size();
    if (n > 0) progreso_->setValue(static_cast<int>(1000 * control_.hechas.load() / n));
    if (!hecho_) return;
    reloj_->stop();
    trabajador_.join();
    trabajador_ = {};
    correr_->setEnabled(true);
    cancelar_->setEnabled(false);
    if (completa_) {
        progreso_->setValue(1000);
        mostrarResultados();
    } else {
        mensaje_->setText(QStringLiteral("Cancelado."));
    }
    emit terminado(completa_);
}

void PanelEscenarios::mostrarResultados() {
    if (!preparados_ || corriendo() || !completa_) return;
    dibujarCajas();
    llenarResumen();
    llenarGrilla();
}

void PanelEscenarios::valoresEscenario(std::uint64_t k, std::size_t r,
                                       std::vector<double>& valores) const {
    const std::uint64_t nAnios = preparados_->archivo.conjunto.nAniosPorEscenario();
    valores.clear();
    for (std::uint64_t y = 0; y < nAnios; ++y)
        if (const Temporada& t = temporadas_[k * nAnios + y]; t.ok())
            valores.push_back(t.valores[r]);
    std::sort(valores.begin(), valores.end());
}

void PanelEscenarios::dibujarCajas() {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    const std::size_t r = static_cast<std::size_t>(std::max(0, resultado_->currentIndex()));
    auto* serie = new QBoxPlotSeries;
    serie->setName(resultado_->currentText());
    double menor = 0, mayor = 1;
    bool primero = true;
    std::vector<double> valores;
    for (std::uint64_t k = 0; k < c.nEscenarios(); ++k) {
        valoresEscenario(k, r, valores);
        auto* caja = new QBoxSet(QString::number(k + 1));
        if (!valores.empty()) {
            caja->setValue(QBoxSet::LowerExtreme, valores.front());
            caja->setValue(QBoxSet::LowerQuartile, percentil(valores, 0.25));
            caja->setValue(QBoxSet::Median, percentil(valores, 0.5));
            caja->setValue(QBoxSet::UpperQuartile, percentil(valores, 0.75));
            caja->setValue(QBoxSet::UpperExtreme, valores.back());
            menor = primero ? valores.front() : std::min(menor, valores.front());
            mayor = primero ? valores.back() : std::max(mayor, valores.back());
            primero = false;
        }
        serie->append(caja);
    }
    QChart* grafico = cajas_->chart();
    grafico->removeAllSeries();
    for (QAbstractAxis* eje : grafico->axes()) grafico->removeAxis(eje);
    grafico->addSeries(serie);
    grafico->createDefaultAxes();
    if (auto ejes = grafico->axes(Qt::Vertical); !ejes.isEmpty()) {
        const double margen = (mayor - menor) * 0.05 + 1e-9;
        ejes.front()->setRange(menor - margen, mayor + margen);
        ejes.front()->setTitleText(resultado_->currentText());
    }
    if (auto ejes = grafico->axes(Qt::Horizontal); !ejes.isEmpty())
        ejes.front()->setTitleText(QStringLiteral("Escenario"));
    grafico->setTitle(QStringLiteral("Años por escenario"));
    grafico->legend()->hide();
}

void PanelEscenarios::llenarResumen() {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    std::ostringstream texto;
    escribirResumen({c, {0, temporadas_.size()}, temporadas_, preparados_->clima.mensajes}, texto);
    std::istringstream lineas(texto.str());
    std::string linea;
    resumen_->clear();
    resumen_->setRowCount(0);
    for (int fila = -1; std::getline(lineas, linea); ++fila) {
        const QStringList campos = QString::fromStdString(linea).split(QLatin1Char(','));
        if (fila < 0) {
            resumen_->setColumnCount(static_cast<int>(campos.size()));
            resumen_->setHorizontalHeaderLabels(campos);
            continue;
        }
        resumen_->insertRow(fila);
        for (int j = 0; j < campos.size(); ++j)
            resumen_->setItem(fila, j, new QTableWidgetItem(campos[j]));
    }
}

void PanelEscenarios::llenarGrilla() {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    grilla_->clear();
    if (c.factores.size() != 2) {
        grilla_->setRowCount(0);
        grilla_->setColumnCount(0);
        return;
    }
    const std::size_t r = static_cast<std::size_t>(std::max(0, resultado_->currentIndex()));
    const Factor& filas = c.factores[0];
    const Factor& columnas = c.factores[1];
    grilla_->setRowCount(static_cast<int>(filas.valores.size()));
    grilla_->setColumnCount(static_cast<int>(columnas.valores.size()));
    QStringList cabecera;
    for (const auto& v : columnas.valores)
        cabecera << QString::fromStdString(columnas.nombre + " " + v.texto);
    grilla_->setHorizontalHeaderLabels(cabecera);
    cabecera.clear();
    for (const auto& v : filas.valores)
        cabecera << QString::fromStdString(filas.nombre + " " + v.texto);
    grilla_->setVerticalHeaderLabels(cabecera);
    std::vector<double> medianas(c.nEscenarios(), 0);
    std::vector<double> valores;
    for (std::uint64_t k = 0; k < c.nEscenarios(); ++k) {
        valoresEscenario(k, r, valores);
        medianas[k] = calcularEstadisticos(valores).p50;
    }
    const auto [menor, mayor] = std::minmax_element(medianas.begin(), medianas.end());
    for (std::uint64_t k = 0; k < c.nEscenarios(); ++k) {
        auto* celda = new QTableWidgetItem(QString::number(medianas[k], 'g', 6));
        celda->setBackground(colorDeValor(medianas[k], *menor, *mayor));
        grilla_->setItem(static_cast<int>(indiceValor(c, k, 0)),
                         static_cast<int>(indiceValor(c, k, 1)), celda);
    }
}

}  // namespace pradelia::ui
