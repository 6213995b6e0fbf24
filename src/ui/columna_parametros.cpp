// The left column of the main window: the run parameters in their reading
// order, the "Calcular" and "Tabla de resultados" buttons, and the controls
// that exist but are never shown, whose fixed states are the run options'
// defaults.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <type_traits>

#include "model/grilla/estado_grilla.h"
#include "ui/controles_ventana.h"
#include "ui/lectura_parametros.h"

namespace pradelia::ui {

namespace {

constexpr int kAnchoColumna = 207;  // x from 10 to 217 at the default size, framed by a bevel
constexpr int kAnchoEdit = 44;

const DescripcionParametro& campo(const char* control) {
    const DescripcionParametro* c = buscarCampo(QLatin1String(control));
    Q_ASSERT(c);
    return *c;
}

template <class T>
T* crear(QWidget* padre, const char* nombre, const QString& texto = {}) {
    auto* w = new T(padre);
    w->setObjectName(QLatin1String(nombre));
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel>)
        w->setText(texto);
    return w;
}

// One row of the grid: the label and its edit with its default text.
QLineEdit* filaEdit(QGridLayout* grilla, QWidget* padre, const char* control) {
    const DescripcionParametro& c = campo(control);
    auto* edit = crear<QLineEdit>(padre, control);
    edit->setText(QString::fromUtf8(c.defecto));
    edit->setFixedWidth(kAnchoEdit);
    auto* etiqueta = new QLabel(etiquetaCampo(c), padre);
    etiqueta->setObjectName(QStringLiteral("Label") + QLatin1String(control));
    etiqueta->setWordWrap(true);
    etiqueta->setBuddy(edit);
    etiqueta->setToolTip(ayudaCampo(c));
    const int fila = grilla->rowCount();
    grilla->addWidget(etiqueta, fila, 0);
    grilla->addWidget(edit, fila, 1, Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

// A read-only field in the cell of `edit`, hidden: while a crop sown at its
// own density and spacing is chosen it shows what that crop uses, and the
// user's text waits in the hidden edit for the next crop.
void campoPropio(QGridLayout* grilla, QLineEdit* edit) {
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    grilla->getItemPosition(grilla->indexOf(edit), &fila, &columna, &filas, &columnas);
    auto* propio = new QLineEdit(edit->parentWidget());
    propio->setObjectName(edit->objectName() + QStringLiteral("Propio"));
    propio->setReadOnly(true);
    propio->setEnabled(false);
    propio->setFixedWidth(kAnchoEdit);
    propio->hide();
    grilla->addWidget(propio, fila, columna, Qt::AlignRight | Qt::AlignVCenter);
}

QGridLayout* nuevaGrilla() {
    auto* grilla = new QGridLayout;
    grilla->setContentsMargins(0, 0, 0, 0);
    grilla->setHorizontalSpacing(4);
    grilla->setVerticalSpacing(3);
    grilla->setColumnStretch(0, 1);
    return grilla;
}

// An option's check box: its caption and initial state from the catalogue row.
QCheckBox* casilla(QWidget* padre, const char* nombre) {
    const DescripcionParametro* d = parametroPorControl(nombre);
    Q_ASSERT(d && d->tipo == TipoParametro::Opcion);
    auto* c = crear<QCheckBox>(padre, nombre, QString::fromUtf8(etiquetaEnVentana(*d)));
    c->setChecked(std::string_view(d->defecto) == "1");
    return c;
}

QRadioButton* radio(QWidget* padre, const char* nombre, const char* texto, bool marcado) {
    auto* r = crear<QRadioButton>(padre, nombre, QString::fromUtf8(texto));
    r->setChecked(marcado);
    return r;
}

// The weed group: "Modelo Gramón" heads it.
QGroupBox* grupoGramon(QWidget* padre) {
    auto* grupo = crear<QGroupBox>(padre, "GroupBox1");
    auto* caja = new QVBoxLayout(grupo);
    caja->setContentsMargins(6, 4, 6, 6);
    caja->addWidget(casilla(grupo, "CheckBox3"));
    auto* grilla = nuevaGrilla();
    for (const char* control : {"Editdiagramon", "EditSinGrilla", "EditMSA", "EditMSS"})
        filaEdit(grilla, grupo, control);
    caja->addLayout(grilla);
    casilla(grupo, "CheckBox2")->hide();
    casilla(grupo, "CheckSinGrilla")->hide();
    return grupo;
}

// The crop group: "Modelo Cultivo" heads it, the crop choice in one row.
QGroupBox* grupoCultivo(QWidget* padre) {
    auto* grupo = crear<QGroupBox>(padre, "GroupBox2");
    auto* caja = new QVBoxLayout(grupo);
    caja->setContentsMargins(6, 4, 6, 6);
    caja->addWidget(casilla(grupo, "CheckBox4"));
    auto* fila = new QWidget(grupo);
    fila->setObjectName(QStringLiteral("FilaCultivo"));
    auto* radios = new QHBoxLayout(fila);
    radios->setContentsMargins(0, 0, 0, 0);
    // One radio button per crop, the first one chosen.
    for (const FilaCultivo& f : tablaCultivos())
        radios->addWidget(radio(fila, f.radio, f.titulo, f.cultivo == Cultivo{}));
    radios->addStretch();
    caja->addWidget(fila);
    auto* grilla = nuevaGrilla();
    filaEdit(grilla, grupo, "Edit4");
    campoPropio(grilla, filaEdit(grilla, grupo, "Edit6"));
    // The crop's usual density under its field, small: the window fills it in.
    auto* usual = crear<QLabel>(grupo, "LabelUsualEdit6");
    usual->setWordWrap(true);
    QFont chica = usual->font();
    chica.setPointSizeF(chica.pointSizeF() * 0.9);
    usual->setFont(chica);
    usual->setStyleSheet(QStringLiteral("color: #606060"));
    grilla->addWidget(usual, grilla->rowCount(), 0, 1, 2);
    campoPropio(grilla, filaEdit(grilla, grupo, "EditEsp"));
    caja->addLayout(grilla);
    return grupo;
}

// Controls that are part of the window but never shown.
void controlesOcultos(QWidget* cliente, QWidget* columna, ControlesVentana& c) {
    QList<QWidget*> ocultos;
    ocultos << casilla(columna, "CheckBox1");
    auto* cincel = radio(columna, "RadioButton1", "Cincel", true);
    auto* rastra = radio(columna, "RadioButton2", "Rastra + rolo", false);
    ocultos << cincel << rastra;
    auto* herramienta = new QButtonGroup(columna);
    herramienta->addButton(cincel);
    herramienta->addButton(rastra);

    auto* grupoDenso = crear<QGroupBox>(columna, "GroupBox4");
    auto* caja = new QVBoxLayout(grupoDenso);
    caja->addWidget(radio(grupoDenso, "RadioButton8", "Denso", true));
    caja->addWidget(radio(grupoDenso, "RadioButton9", "Ralo", false));
    ocultos << grupoDenso;

    auto* escala = crear<QLineEdit>(columna, "Edit3");
    escala->setText(QString::fromUtf8(campo("Edit3").defecto));
    ocultos << escala << crear<QLabel>(columna, "LabelEscala", QStringLiteral("Escala"))
            << crear<QLabel>(columna, "LabelCmPixel", QStringLiteral("cm/pixel"));

    c.salida = crear<QPushButton>(columna, "Button1", QStringLiteral("Salida"));
    c.sal2 = crear<QPushButton>(columna, "Button8", QStringLiteral("Sal2"));
    ocultos << c.salida << c.sal2;
    const char* copiar[] = {"Button2", "Button3", "Button4", "Button5"};
    for (int i = 0; i < 4; ++i)
        ocultos << (c.copiar[i] = crear<QPushButton>(columna, copiar[i], QStringLiteral("copiar")));

    c.resultMemo = crear<QPlainTextEdit>(cliente, "ResultMemo");
    c.resultMemo->setReadOnly(true);
    c.resultMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ocultos << c.resultMemo;

    // Grid pictures drawn by runs in grid mode; Image2 and Image3 live on Panel2.
    c.imagenes[0] = crear<QLabel>(cliente, "Image1");
    c.imagenes[3] = crear<QLabel>(cliente, "Image6");
    c.imagenes[0]->setFixedSize(kAnchoImagen, kAltoImagen);
    c.imagenes[3]->setFixedSize(kLadoZoom, kLadoZoom);
    for (QLabel* imagen : {c.imagenes[0], c.imagenes[3]}) imagen->setScaledContents(true);
    ocultos << c.imagenes[0] << c.imagenes[3];

    for (QWidget* w : ocultos) w->hide();
}

}  // namespace

QWidget* construirColumnaParametros(QWidget* cliente, ControlesVentana& c) {
    // The column scrolls when the window is shorter than its controls.
    auto* desplazable = new QScrollArea(cliente);
    desplazable->setObjectName(QStringLiteral("DesplazamientoParametros"));
    desplazable->setFrameStyle(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setFixedWidth(kAnchoColumna +
                               desplazable->verticalScrollBar()->sizeHint().width());
    auto* columna = new QFrame;
    columna->setObjectName(QStringLiteral("Bevel1"));
    columna->setFrameStyle(QFrame::Box | QFrame::Sunken);
    columna->setFixedWidth(kAnchoColumna);
    desplazable->setWidget(columna);
    desplazable->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* caja = new QVBoxLayout(columna);
    caja->setContentsMargins(6, 8, 6, 8);
    caja->setSpacing(6);

    auto* dias = nuevaGrilla();
    filaEdit(dias, columna, "Edit1");
    filaEdit(dias, columna, "Edit2");
    caja->addLayout(dias);
    caja->addWidget(grupoGramon(columna));
    caja->addWidget(grupoCultivo(columna));
    caja->addWidget(casilla(columna, "CheckBox5"));
    caja->addStretch();
    c.calcular = crear<QPushButton>(columna, "CalcButton", QStringLiteral("Calcular"));
    c.tabla = crear<QPushButton>(columna, "Button7", QStringLiteral("Tabla de resultados"));
    caja->addWidget(c.calcular);
    caja->addWidget(c.tabla);

    controlesOcultos(cliente, columna, c);
    return desplazable;
}

}  // namespace pradelia::ui
