// The right side of the main window: the soybean options strip, then the
// default view (heading and the two default charts) or one of the panels the
// menu switches, all in one place that grows with the window, and the
// summary line of the last run under them.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/grilla/estado_grilla.h"
#include "ui/catalogo_graficos.h"
#include "ui/controles_ventana.h"
#include "ui/grafico_resultados.h"
#include "ui/lectura_parametros.h"

namespace pradelia::ui {

namespace {

// Relative heights of the two default charts (297 and 168 px at the default size).
constexpr int kAltoChart14 = 297;
constexpr int kAltoChart1 = 168;
constexpr int kAnchoEditSoja = 60;
// The least height a chart keeps: its title, legend, day labels and a plot
// with room for three value labels. A window too small for a panel's charts
// scrolls instead of squeezing them until Qt cuts their labels to "…".
constexpr int kAltoMinimoGrafico = 170;

// Panels in the order of ControlesVentana::paneles, with their headings.
constexpr const char* kPaneles[7][2] = {
    {"Panel1", ""},
    {"Panel2", ""},
    {"Panel3", "Salidas Cultivo"},
    {"Panel4", "Evolución del contenido de humedad volumétrico del suelo"},
    {"Panel5", "Crecimiento Gramón"},
    {"Panel6", "Evolución del nivel de agua útil de cultivo y maleza"},
    {"Panel7", "Transpiración, evaporación, lluvia y ETo"},
};

QLabel* encabezado(QWidget* padre, const QString& texto, const char* nombre) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(QLatin1String(nombre));
    QFont f = etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    etiqueta->setFont(f);
    etiqueta->setAlignment(Qt::AlignCenter);
    return etiqueta;
}

QFrame* panel(QWidget* padre, const char* nombre) {
    auto* p = new QFrame(padre);
    p->setObjectName(QLatin1String(nombre));
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setAutoFillBackground(true);
    p->hide();
    return p;
}

GraficoResultados* grafico(QWidget* padre, const DescripcionGrafico& d, ControlesVentana& c) {
    auto* g = new GraficoResultados(d, padre);
    g->setMinimumHeight(kAltoMinimoGrafico);
    if (d.oculto) g->hide();
    c.graficos.push_back(g);
    return g;
}

// The grid pictures of Panel2.
QWidget* filaImagenes(QWidget* padre, ControlesVentana& c) {
    auto* fila = new QWidget(padre);
    auto* caja = new QHBoxLayout(fila);
    for (int i : {1, 2}) {
        auto* imagen = new QLabel(fila);
        imagen->setObjectName(i == 1 ? QStringLiteral("Image2") : QStringLiteral("Image3"));
        imagen->setFixedSize(2 * kAnchoImagen, 2 * kAltoImagen);
        imagen->setScaledContents(true);
        imagen->setFrameStyle(QFrame::Box | QFrame::Plain);
        caja->addWidget(imagen);
        c.imagenes[i] = imagen;
    }
    caja->addStretch();
    return fila;
}

// The soybean days in a strip above the charts: it pushes them down instead
// of covering them, and stays until "Cambiar" whatever panel shows.
QFrame* panelSoja(QWidget* padre, ControlesVentana& c) {
    c.panelSoja = panel(padre, "PanelOpcionesSoja");
    auto* caja = new QHBoxLayout(c.panelSoja);
    caja->setContentsMargins(10, 4, 10, 4);
    caja->addWidget(encabezado(c.panelSoja, QStringLiteral("Soja"), "LabelSoja"));
    for (const char* control : {"EditFinExp", "EditComLlen"}) {
        const DescripcionParametro* campo = buscarCampo(QLatin1String(control));
        auto* edit = new QLineEdit(QString::fromUtf8(campo->defecto), c.panelSoja);
        edit->setObjectName(QLatin1String(control));
        edit->setFixedWidth(kAnchoEditSoja);
        auto* etiqueta = new QLabel(etiquetaCampo(*campo), c.panelSoja);
        etiqueta->setObjectName(QStringLiteral("Label") + QLatin1String(control));
        etiqueta->setBuddy(edit);
        // Long labels wrap rather than widen the window past the screen at
        // large scale factors.
        etiqueta->setWordWrap(true);
        etiqueta->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        caja->addSpacing(8);
        caja->addWidget(etiqueta);
        caja->addWidget(edit);
    }
    caja->addStretch();
    c.cambiar = new QPushButton(QStringLiteral("Cambiar"), c.panelSoja);
    c.cambiar->setObjectName(QStringLiteral("Button6"));
    caja->addWidget(c.cambiar);
    return c.panelSoja;
}

}  // namespace

QWidget* construirAreaResultados(QWidget* cliente, ControlesVentana& c) {
    auto* area = new QWidget(cliente);
    area->setObjectName(QStringLiteral("AreaResultados"));
    auto* caja = new QVBoxLayout(area);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(4);
    caja->addWidget(panelSoja(area, c));
    // Over the charts while they show a run the fields no longer describe.
    c.desactualizado = new QLabel(area);
    c.desactualizado->setObjectName(QStringLiteral("AvisoDesactualizado"));
    c.desactualizado->setWordWrap(true);
    c.desactualizado->setStyleSheet(QStringLiteral(
        "background: #fff4c2; color: #4a3b00; border: 1px solid #d9b300; padding: 3px;"));
    c.desactualizado->hide();
    caja->addWidget(c.desactualizado);

    // The default view and every panel share one cell; at most one shows.
    // The cell fills the place it has and scrolls when the panel shown
    // needs more.
    auto* desplazamiento = new QScrollArea(area);
    desplazamiento->setObjectName(QStringLiteral("DesplazamientoVistas"));
    desplazamiento->setFrameShape(QFrame::NoFrame);
    desplazamiento->setWidgetResizable(true);
    auto* vistas = new QWidget;
    vistas->setObjectName(QStringLiteral("Vistas"));
    auto* celda = new QGridLayout(vistas);
    celda->setContentsMargins(0, 0, 0, 0);
    desplazamiento->setWidget(vistas);
    caja->addWidget(desplazamiento, 1);

    c.vistaResultados = new QWidget(vistas);
    c.vistaResultados->setObjectName(QStringLiteral("VistaResultados"));
    auto* vista = new QVBoxLayout(c.vistaResultados);
    vista->setContentsMargins(30, 6, 29, 0);
    vista->addWidget(
        encabezado(c.vistaResultados, QStringLiteral("Salidas del modelo"), "LabelSalidas"));
    for (const DescripcionGrafico& d : catalogoGraficos())
        if (d.panel.empty())
            vista->addWidget(grafico(c.vistaResultados, d, c),
                             d.nombre == "Chart14" ? kAltoChart14 : kAltoChart1);
    celda->addWidget(c.vistaResultados, 0, 0);

    for (int i = 0; i < 7; ++i) {
        QFrame* p = panel(vistas, kPaneles[i][0]);
        auto* pila = new QVBoxLayout(p);
        pila->setContentsMargins(8, 6, 8, 8);
        pila->setSpacing(4);
        if (i == 2) {
            c.labelCultivo = encabezado(p, QString::fromUtf8(kPaneles[i][1]), "LabelCultivo1");
            pila->addWidget(c.labelCultivo);
        } else if (*kPaneles[i][1]) {
            pila->addWidget(encabezado(p, QString::fromUtf8(kPaneles[i][1]), "LabelEncabezado"));
        }
        if (i == 1) pila->addWidget(filaImagenes(p, c));
        celda->addWidget(p, 0, 0);
        c.paneles[i] = p;
    }
    for (const DescripcionGrafico& d : catalogoGraficos()) {
        if (d.panel.empty()) continue;
        for (QFrame* p : c.paneles)
            if (p->objectName() == QLatin1String(d.panel.data(), qsizetype(d.panel.size())))
                static_cast<QBoxLayout*>(p->layout())->addWidget(grafico(p, d, c), 1);
    }

    c.resumen = new QLabel(area);
    c.resumen->setObjectName(QStringLiteral("LabelResumen"));
    c.resumen->setWordWrap(true);
    c.resumen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    caja->addWidget(c.resumen);
    return area;
}

}  // namespace pradelia::ui
