#include "ui/ventana_principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "io/corrida_en_directorio.h"
#include "io/formato_numeros.h"
#include "model/corrida.h"
#include "ui/acerca_de.h"
#include "ui/copia_graficos.h"
#include "ui/grafico_resultados.h"
#include "ui/lectura_parametros.h"

using namespace pradelia;
using namespace pradelia::ui;

namespace {

const QString kTitulo = QStringLiteral("Pradelia");

std::filesystem::path ruta(const QString& directorio) {
#ifdef _WIN32
    return std::filesystem::path(directorio.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(directorio).toStdString());
#endif
}

template <int Ancho, int Alto>
QPixmap mapaDeBits(const Imagen<Ancho, Alto>& imagen) {
    const QImage vista(&imagen.rgb[0][0][0], Ancho, Alto, Ancho * 3, QImage::Format_RGB888);
    return QPixmap::fromImage(vista.copy());
}

// The run log's lines, reals with the locale's decimal separator.
QString textoRegistro(const RegistroCorrida& registro, char separador) {
    QStringList lineas;
    lineas.reserve(qsizetype(registro.entradas().size()));
    for (const EntradaRegistro& e : registro.entradas()) {
        switch (e.tipo) {
            case EntradaRegistro::Tipo::Texto:
                lineas.append(QString::fromUtf8(e.texto));
                break;
            case EntradaRegistro::Tipo::Entero:
                lineas.append(QString::number(e.entero));
                break;
            case EntradaRegistro::Tipo::Real:
                lineas.append(QString::fromStdString(formatoRegistro(e.real, separador)));
                break;
        }
    }
    return lineas.join(QLatin1Char('\n'));
}

char separadorDecimal(const QLocale& locale) {
    const QString punto = locale.decimalPoint();
    const char c = punto.size() == 1 ? punto.at(0).toLatin1() : 0;
    return c ? c : '.';
}

}  // namespace

TForm1::TForm1(const QString& directorioTrabajo, QWidget* parent)
    : QMainWindow(parent),
      directorio_(directorioTrabajo),
      resultado_(std::make_unique<ResultadoCorrida>()) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Pradelia - 2007"));
    // Fixed single border: system menu, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont fuente = font();
    fuente.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"),
                        QStringLiteral("DejaVu Sans Condensed"), fuente.family()});
    fuente.setPointSize(8);
    setFont(fuente);

    auto* cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    cliente->setFixedSize(kAnchoCliente, kAltoCliente);
    setCentralWidget(cliente);
    construirColumnaParametros(cliente, c_);
    construirAreaResultados(cliente, c_);
    for (GraficoResultados* g : c_.graficos)
        for (const DescripcionSerie& d : catalogoSeries())
            if (d.grafico == g->descripcion().nombre) graficoDeSerie_[std::size_t(d.serie)] = g;
    crearMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(c_.calcular, &QPushButton::clicked, this, &TForm1::CalcButtonClick);
    connect(c_.tabla, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(c_.sal2, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(c_.salida, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(c_.cambiar, &QPushButton::clicked, this, &TForm1::Button6Click);
    // Button2 .. Button5 copy the crop and water charts.
    const char* copiados[] = {"Chart19", "Chart20", "Chart7", "Chart8"};
    for (int i = 0; i < 4; ++i) {
        GraficoResultados* g = grafico(QLatin1String(copiados[i]));
        connect(c_.copiar[i], &QPushButton::clicked, this, [g] { copiarGrafico(*g); });
    }
    c_.resultMemo->viewport()->installEventFilter(this);

    acercaDe_ = new TForm3(this);

    adjustSize();
    if (QScreen* pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

GraficoResultados* TForm1::grafico(const QString& nombre) const {
    for (GraficoResultados* g : c_.graficos)
        if (g->objectName() == nombre) return g;
    return nullptr;
}

void TForm1::crearMenu() {
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [this](QMenu* menu, const char* nombre, const char* texto,
                       void (TForm1::*accion)()) {
        QAction* a = menu->addAction(QString::fromUtf8(texto), this, accion);
        a->setObjectName(QLatin1String(nombre));
    };
    QMenu* graficos = barra->addMenu(QStringLiteral("Gráficos"));
    graficos->setObjectName(QStringLiteral("Graficos1"));
    item(graficos, "Resultados1", "Resultados", &TForm1::Form1onClick);
    item(graficos, "Gramon1", "Gramon", &TForm1::Form6onClick);
    item(graficos, "ModeloCultivo1", "Modelo Cultivo", &TForm1::Form5onClick);
    item(graficos, "AguaUtil1", "Agua Util", &TForm1::Form7onClick);
    item(graficos, "AguaenSuelo21", "Agua en Suelo (%)", &TForm1::AguaenSuelo21Click);
    item(graficos, "EvaporacionSuelo1", "Evaporacion Suelo", &TForm1::EvaporacionSuelo1Click);
    QMenu* opciones = barra->addMenu(QStringLiteral("Opciones"));
    opciones->setObjectName(QStringLiteral("Opciones1"));
    item(opciones, "Soja1", "Soja", &TForm1::Soja1Click);
    QAction* acerca =
        barra->addAction(QStringLiteral("Acerca de.."), this, &TForm1::Acercade1Click);
    acerca->setObjectName(QStringLiteral("Acercade1"));
}

// A run: empty the outputs, read the parameters, run the season in the
// working directory, then show everything it produced in one pass.
void TForm1::CalcButtonClick() {
    const LecturaParametros lectura = leerParametros(*this, QLocale());
    // A number out of its range refuses the run before anything is cleared;
    // a text that is not a number stops it after the outputs are emptied.
    if (lectura.ok()) {
        if (const RechazoParametros rechazo = validarParametros(lectura.parametros)) {
            QMessageBox::warning(this, kTitulo, QString::fromStdString(rechazo.mensaje));
            return;
        }
    }
    vaciarSalidas();
    if (!lectura.ok()) {
        for (GraficoResultados* g : c_.graficos) g->actualizarEjes();
        QMessageBox::warning(this, kTitulo, lectura.mensaje);
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto semilla = static_cast<std::uint32_t>(std::time(nullptr));
    const DesenlaceCorrida desenlace =
        correrEnDirectorio(lectura.parametros, ruta(directorio_), semilla, *resultado_, std::cout);
    const bool corrio =
        desenlace.hecha() || desenlace.estado == DesenlaceCorrida::Estado::ErrorSalida;
    if (corrio)
        mostrarResultado();
    else
        for (GraficoResultados* g : c_.graficos) g->actualizarEjes();
    QApplication::restoreOverrideCursor();

    if (!desenlace.hecha())
        QMessageBox::warning(this, kTitulo, QString::fromStdString(desenlace.mensaje));
    mostrarAvisos(desenlace.avisos);
}

void TForm1::vaciarSalidas() {
    for (GraficoResultados* g : c_.graficos) g->vaciar();
    c_.resultMemo->clear();
}

void TForm1::mostrarResultado() {
    const ResultadoCorrida& r = *resultado_;
    for (const DescripcionSerie& d : catalogoSeries())
        graficoDeSerie_[std::size_t(d.serie)]->alimentar(d.serie, r.puntos(d.serie));
    for (GraficoResultados* g : c_.graficos) g->actualizarEjes();

    c_.resultMemo->setPlainText(textoRegistro(r.registro, separadorDecimal(QLocale())));
    if (!r.etiquetaCultivo.empty())
        c_.labelCultivo->setText(QString::fromStdString(r.etiquetaCultivo));

    const EstadoGrilla& grilla = r.estado->grilla;
    c_.imagenes[0]->setPixmap(mapaDeBits(grilla.imagen1));
    c_.imagenes[1]->setPixmap(mapaDeBits(grilla.imagen2));
    c_.imagenes[2]->setPixmap(mapaDeBits(grilla.imagen3));
    c_.imagenes[3]->setPixmap(mapaDeBits(grilla.imagen6));
}

// Input that was ignored does not stop a run; it is told in a window that
// does not block the main one, replaced by the next run's.
void TForm1::mostrarAvisos(const std::vector<std::string>& avisos) {
    if (avisos_) avisos_->close();
    if (avisos.empty()) return;
    QStringList lineas;
    for (const std::string& a : avisos) lineas.append(QString::fromStdString(a));
    avisos_ = new QMessageBox(QMessageBox::Information, kTitulo,
                              QStringLiteral("La corrida terminó, pero se ignoró parte de la "
                                             "entrada:"),
                              QMessageBox::Ok, this);
    avisos_->setObjectName(QStringLiteral("MensajeAvisos"));
    avisos_->setInformativeText(lineas.join(QLatin1Char('\n')));
    avisos_->setAttribute(Qt::WA_DeleteOnClose);
    avisos_->setWindowModality(Qt::NonModal);
    connect(avisos_, &QObject::destroyed, this, [this](QObject* o) {
        if (avisos_ == o) avisos_ = nullptr;
    });
    avisos_->show();
}

void TForm1::abrirArchivo(const QString& nombre) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(directorio_).absoluteFilePath(nombre)));
}

void TForm1::Button7Click() {
    abrirArchivo(QStringLiteral("salida1.htm"));
}
void TForm1::Button8Click() {
    abrirArchivo(QStringLiteral("salidasim.htm"));
}
void TForm1::Button1Click() {}
void TForm1::Button6Click() {
    c_.panelSoja->hide();
}

void TForm1::mostrarPanel(QWidget* panel) {
    for (QFrame* p : c_.paneles) p->setVisible(p == panel);
    c_.panelSoja->raise();
}

// Panels: Panel1 .. Panel7 at indices 0 .. 6.
void TForm1::Form1onClick() {
    mostrarPanel(nullptr);
}
void TForm1::Form6onClick() {
    mostrarPanel(c_.paneles[4]);
}
void TForm1::Form5onClick() {
    mostrarPanel(c_.paneles[2]);
}
void TForm1::Form7onClick() {
    mostrarPanel(c_.paneles[5]);
}
void TForm1::AguaenSuelo21Click() {
    mostrarPanel(c_.paneles[3]);
}
void TForm1::EvaporacionSuelo1Click() {
    mostrarPanel(c_.paneles[6]);
}

void TForm1::Soja1Click() {
    c_.panelSoja->show();
    c_.panelSoja->raise();
}

void TForm1::Acercade1Click() {
    acercaDe_->show();
    acercaDe_->raise();
    acercaDe_->activateWindow();
}

// Closing the main window ends the program, About window or not.
void TForm1::closeEvent(QCloseEvent* evento) {
    acercaDe_->close();
    if (avisos_) avisos_->close();
    QMainWindow::closeEvent(evento);
}

// A click on the run log brings back the default charts.
bool TForm1::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == c_.resultMemo->viewport() && evento->type() == QEvent::MouseButtonPress)
        Form1onClick();
    return QMainWindow::eventFilter(objeto, evento);
}
