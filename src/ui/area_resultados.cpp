// The right side of the main window: the heading and the two default charts,
// the five panels the menu switches, the two panels no command shows, and the
// soybean options panel on top of them all.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/catalogo_graficos.h"
#include "ui/controles_ventana.h"
#include "ui/grafico_resultados.h"
#include "ui/lectura_parametros.h"

namespace pradelia::ui {

namespace {

constexpr int kAnchoArea = kAnchoCliente - kInicioResultados;  // 700
constexpr QRect kTitulo{kInicioResultados, 6, kAnchoArea, 22};
constexpr QRect kChart14{kInicioResultados + 30, 32, 641, 297};
constexpr QRect kChart1{kInicioResultados + 30, 338, 641, 168};
constexpr QRect kPanelSoja{kInicioResultados, 0, 345, 233};
constexpr int kAnchoImagen = 161;
constexpr int kAltoImagen = 105;

// Panels in the order of ControlesVentana::paneles, with their headings.
constexpr const char* kPaneles[7][2] = {
    {"Panel1", ""},
    {"Panel2", ""},
    {"Panel3", "Salidas Cultivo"},
    {"Panel4", "Evolución del contenido de humedad volumétrico del suelo"},
    {"Panel5", "Crecimiento Gramón"},
    {"Panel6", "Evolución del nivel de agua útil de cultivo y maleza"},
    {"Panel7", "Evaporación del Suelo"},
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

QFrame* panel(QWidget* padre, const char* nombre, QRect lugar) {
    auto* p = new QFrame(padre);
    p->setObjectName(QLatin1String(nombre));
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setAutoFillBackground(true);
    p->setGeometry(lugar);
    p->hide();
    return p;
}

GraficoResultados* grafico(QWidget* padre, const DescripcionGrafico& d, ControlesVentana& c) {
    auto* g = new GraficoResultados(d, padre);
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

void panelSoja(QWidget* cliente, ControlesVentana& c) {
    c.panelSoja = panel(cliente, "PanelOpcionesSoja", kPanelSoja);
    auto* caja = new QVBoxLayout(c.panelSoja);
    caja->setContentsMargins(16, 10, 16, 14);
    caja->addWidget(encabezado(c.panelSoja, QStringLiteral("Soja"), "LabelSoja"));
    auto* grilla = new QGridLayout;
    for (const char* control : {"EditFinExp", "EditComLlen"}) {
        for (const CampoNumerico& campo : camposNumericos()) {
            if (qstrcmp(campo.control, control) != 0) continue;
            auto* edit = new QLineEdit(QString::fromUtf8(campo.defecto), c.panelSoja);
            edit->setObjectName(QLatin1String(control));
            edit->setFixedWidth(60);
            auto* etiqueta = new QLabel(QString::fromUtf8(campo.etiqueta), c.panelSoja);
            etiqueta->setObjectName(QStringLiteral("Label") + QLatin1String(control));
            etiqueta->setBuddy(edit);
            const int fila = grilla->rowCount();
            grilla->addWidget(etiqueta, fila, 0);
            grilla->addWidget(edit, fila, 1);
        }
    }
    caja->addStretch();
    caja->addLayout(grilla);
    caja->addStretch();
    c.cambiar = new QPushButton(QStringLiteral("Cambiar"), c.panelSoja);
    c.cambiar->setObjectName(QStringLiteral("Button6"));
    caja->addWidget(c.cambiar, 0, Qt::AlignHCenter);
}

}  // namespace

void construirAreaResultados(QWidget* cliente, ControlesVentana& c) {
    // The default view first, so that the panels lie over it.
    auto* titulo = encabezado(cliente, QStringLiteral("Salidas del modelo"), "LabelSalidas");
    titulo->setGeometry(kTitulo);
    for (const DescripcionGrafico& d : catalogoGraficos())
        if (d.panel.empty())
            grafico(cliente, d, c)->setGeometry(d.nombre == "Chart14" ? kChart14 : kChart1);

    const QRect lugarPanel(kInicioResultados, 0, kAnchoArea, kAltoCliente);
    for (int i = 0; i < 7; ++i) {
        QFrame* p = panel(cliente, kPaneles[i][0], lugarPanel);
        auto* caja = new QVBoxLayout(p);
        caja->setContentsMargins(8, 6, 8, 8);
        caja->setSpacing(4);
        if (i == 2) {
            c.labelCultivo = encabezado(p, QString::fromUtf8(kPaneles[i][1]), "LabelCultivo1");
            caja->addWidget(c.labelCultivo);
        } else if (*kPaneles[i][1]) {
            caja->addWidget(encabezado(p, QString::fromUtf8(kPaneles[i][1]), "LabelEncabezado"));
        }
        if (i == 1) caja->addWidget(filaImagenes(p, c));
        c.paneles[i] = p;
    }
    for (const DescripcionGrafico& d : catalogoGraficos()) {
        if (d.panel.empty()) continue;
        for (QFrame* p : c.paneles)
            if (p->objectName() == QLatin1String(d.panel.data(), qsizetype(d.panel.size())))
                static_cast<QBoxLayout*>(p->layout())->addWidget(grafico(p, d, c), 1);
    }

    panelSoja(cliente, c);
}

}  // namespace pradelia::ui
