/*
 * Builds and drives the main window: a parameter column and a results area, with buttons, fields
 * and a menu wired to a season run in the working directory, whose series, log, summary and grid
 * pictures are then shown. `resultado_` holds the last run. `hayCorrida_` says whether this
 * session has run. The run's directory, weather paths and year are kept, so that `revisarVigencia`
 * can mark the results stale when fields, weather or directory change. `valores` and
 * `aplicarValores` move values between the widgets and a `ValoresVentana`; the settings at close
 * and start, and TOML parameter files, both go through them. The constructor must build the
 * widgets and the menu before `restaurarParametros` reads them.
 */
#include "ui/ventana_principal.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "io/corrida_en_directorio.h"
#include "io/escritor_csv.h"
#include "io/escritor_registro.h"
#include "io/formato_numeros.h"
#include "io/lote_escritura.h"
#include "io/procedencia_barrido.h"
#include "model/calendario.h"
#include "model/catalogos/catalogo_coeficientes.h"
#include "model/corrida.h"
#include "ui/acerca_de.h"
#include "ui/copia_graficos.h"
#include "ui/corridas_fijadas.h"
#include "ui/grafico_resultados.h"
#include "ui/lectura_parametros.h"
#include "ui/resumen_corrida.h"
#include "ui/tabla_resultados.h"
#include "ui/ventana_ayuda.h"

using namespace pradelia;
using namespace pradelia::ui;

namespace {

// Title of every message box the window opens.
const QString kTitulo = QStringLiteral("Pradelia");
// Settings group where `recordarParametros` writes the field texts, crop and options, and where
// `restaurarParametros` reads them back.
const QString kGrupoParametros = QStringLiteral("parametros");
// Filter shared by the save and open dialogs for parameter files.
const QString kFiltroParametros = QStringLiteral("Parámetros de Pradelia (*.toml)");
// Room left for the window frame and title bar when the window is placed
// before the window manager has framed it.
constexpr QMargins kMarcoEstimado{8, 36, 8, 8};
// Charts where the water option is the only source of data.
const QString kSinAgua = QStringLiteral(
    "Sin datos: la corrida se hizo sin «Considerar Factor Agua», que calcula el agua del "
    "suelo. Márquelo y pulse «Calcular» para ver este gráfico.");

// On Windows the path is built from wide characters; elsewhere `QFile::encodeName` gives the bytes
// in the local file-name encoding, so names outside ASCII reach the filesystem intact.
std::filesystem::path ruta(const QString& directorio) {
#ifdef _WIN32
    return std::filesystem::path(directorio.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(directorio).toStdString());
#endif
}

template <int Ancho, int Alto>
QPixmap mapaDeBits(const Imagen<Ancho, Alto>& imagen) {
    // A view over the image's own bytes, with no copy: it reads `rgb` as rows of `Ancho` pixels of
    // three bytes each, one row after another.
    const QImage vista(&imagen.rgb[0][0][0], Ancho, Alto, Ancho * 3, QImage::Format_RGB888);
    // `copy()` detaches the pixels from the grid's buffer before the pixmap is made, so the pixmap
    // does not depend on that buffer living on.
    return QPixmap::fromImage(vista.copy());
}

// The run log's lines as the log file has them, reals with the locale's
// decimal separator, without the last line feed.
QString textoRegistro(const RegistroCorrida& registro, char separador) {
    std::string texto = generarRegistro(registro, separador);
    // Only the final character is dropped, and only from a non-empty text, since `pop_back` on an
    // empty string is not allowed.
    if (!texto.empty()) texto.pop_back();
    return QString::fromStdString(texto);
}

// "DSSAT clima/A.WTH, clima/B.WTH" for "DSSAT /home/…/clima/A.WTH, …" with
// the working directory /home/…: each absolute path of a weather source's
// description written from the directory.
QString rutasRelativas(const QString& descripcion, const QString& directorio) {
    // A match starts at the start of the text or after a space or comma, may have a drive letter,
    // begins with a slash or backslash and runs to the next comma. In "DSSAT /a/c/A.WTH,
    // /a/c/B.WTH" it finds "/a/c/A.WTH" and "/a/c/B.WTH". A path with spaces stays one match. The
    // expression is static, so it is compiled once.
    static const QRegularExpression ruta(QStringLiteral("(?<![^ ,])(?:[A-Za-z]:)?[/\\\\][^,]*"));
    QString texto;
    qsizetype desde = 0;
    for (auto it = ruta.globalMatch(descripcion); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Text between matches is copied as it is; each match is replaced by its path relative to
        // `directorio`, in native separators, and `desde` moves past it.
        texto += descripcion.mid(desde, m.capturedStart() - desde);
        texto += QDir::toNativeSeparators(QDir(directorio).relativeFilePath(m.captured()));
        desde = m.capturedEnd();
    }
    // Appends what follows the last match; a description with no absolute path comes back
    // unchanged.
    return texto + descripcion.mid(desde);
}

char separadorDecimal(const QLocale& locale) {
    const QString punto = locale.decimalPoint();
    // `toLatin1` gives 0 for a character outside Latin-1, so a separator of several characters or
    // a non-Latin-1 one falls back to '.'. A German locale gives ','.
    const char c = punto.size() == 1 ? punto.at(0).toLatin1() : 0;
    return c ? c : '.';
}

}  // namespace

// Order matters here: the widgets fill `c_`; the series-to-chart map and the menu come next; then
// the status bar, the signal connections, the About window, and only then the remembered
// parameters and the window's place.
TForm1::TForm1(const QString& directorioTrabajo, QWidget* parent)
    : QMainWindow(parent),
      directorio_(directorioTrabajo),
      resultado_(std::make_unique<ResultadoCorrida>()) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Pradelia - 2007"));
    // The working directory is also kept as a property of the window; `usarDirectorio` keeps it in
    // step with `directorio_`.
    setProperty(kPropiedadCarpeta, directorio_);
    QFont fuente = font();
    fuente.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"),
                        QStringLiteral("DejaVu Sans Condensed"), fuente.family()});
    fuente.setPointSize(8);
    setFont(fuente);

    auto* cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    setCentralWidget(cliente);
    auto* fila = new QHBoxLayout(cliente);
    fila->setContentsMargins(10, 6, 0, 0);
    fila->setSpacing(15);
    // Both builders fill `c_`. The results area takes stretch 1, so extra width goes to the
    // charts.
    fila->addWidget(construirColumnaParametros(cliente, c_));
    fila->addWidget(construirAreaResultados(cliente, c_), 1);
    // Each series is mapped to the chart whose description name matches its own.
    // `mostrarResultado` and `mostrarObservados` use this entry without a check, so every
    // catalogued series must find a chart here.
    for (GraficoResultados* g : c_.graficos)
        for (const DescripcionSerie& d : catalogoSeries())
            if (d.grafico == g->descripcion().nombre) graficoDeSerie_[std::size_t(d.serie)] = g;
    // Creates `recordarCoeficientes_` and `coeficientesPorDefecto_`, which `mostrarDirectorio` and
    // `restaurarParametros` read.
    crearMenu();
    statusBar()->setObjectName(QStringLiteral("BarraEstado"));
    statusBar()->setSizeGripEnabled(true);
    // Menu hints come and go in the status bar; the working directory and
    // the weather stay in a widget of their own.
    estado_ = new QLabel(statusBar());
    estado_->setObjectName(QStringLiteral("EstadoDirectorio"));
    estado_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Coefficients that differ from their defaults change every run: named
    // at all times, before the directory so that a narrow window keeps them.
    estadoCoeficientes_ = new QLabel(statusBar());
    estadoCoeficientes_->setObjectName(QStringLiteral("EstadoCoeficientes"));
    estadoCoeficientes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    estadoCoeficientes_->setStyleSheet(QStringLiteral("color: #8a3a00;"));
    estadoCoeficientes_->hide();
    // Added first, so it sits left of the directory label. The directory label takes the stretch
    // and is the one squeezed in a narrow window.
    statusBar()->addPermanentWidget(estadoCoeficientes_);
    statusBar()->addPermanentWidget(estado_, 1);
    // Fills the status labels at once; with no weather source chosen yet, the weather shows as
    // weather.dat.
    mostrarDirectorio();

    connect(c_.calcular, &QPushButton::clicked, this, &TForm1::CalcButtonClick);
    connect(c_.tabla, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(c_.sal2, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(c_.salida, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(c_.cambiar, &QPushButton::clicked, this, &TForm1::Button6Click);
    // Button2 .. Button5 copy the crop and water charts.
    const char* copiados[] = {"Chart19", "Chart20", "Chart7", "Chart8"};
    for (int i = 0; i < 4; ++i) {
        // `grafico` returns null for an unknown name, and `copiarGrafico` dereferences the
        // captured pointer, so each of these four names must name a chart in `c_.graficos`.
        GraficoResultados* g = grafico(QLatin1String(copiados[i]));
        connect(c_.copiar[i], &QPushButton::clicked, this, [g] { copiarGrafico(*g); });
    }
    // Enter in any field calculates.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // Only edits whose object name is a catalogued field join `c_.edits`. Other line edits get
        // neither the help tooltip nor Enter-to-calculate.
        if (!buscarCampo(edit->objectName())) continue;
        c_.edits.push_back(edit);
        edit->setToolTip(ayudaCampo(*buscarCampo(edit->objectName())));
        connect(edit, &QLineEdit::returnPressed, this, &TForm1::CalcButtonClick);
    }
    // Mouse presses on a plain text edit reach its viewport, not the widget itself, so the filter
    // goes on the viewport; `eventFilter` handles it.
    c_.resultMemo->viewport()->installEventFilter(this);
    // Any change of a field after a run marks its results stale.
    for (QLineEdit* edit : c_.edits)
        connect(edit, &QLineEdit::textChanged, this, &TForm1::revisarVigencia);
    // Only buttons that stand for a parameter are watched. `revisarVigencia` returns at once while
    // `c_.desactualizado` is absent.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (parametroPorControl(b->objectName().toStdString()))
            connect(b, &QAbstractButton::toggled, this, &TForm1::revisarVigencia);

    // A crop sown at its own density and spacing (sunflower) rests their
    // fields while it is chosen.
    for (const FilaCultivo& f : tablaCultivos())
        connect(findChild<QAbstractButton*>(QLatin1String(f.radio)), &QAbstractButton::toggled,
                this, &TForm1::actualizarCamposCultivo);

    // Created once, up front; `Acercade1Click` and `closeEvent` use it without a null check.
    acercaDe_ = new TForm3(this);
    // Fills the fields from the settings, over the values the builders set; keys the settings lack
    // keep those values.
    restaurarParametros();
    actualizarCamposCultivo();

    // The size the client area was built for, plus the menu bar's and status bar's heights.
    resize(kAnchoCliente,
           kAltoCliente + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // Where the user left the window, when it still fits the screen.
    const QByteArray geometria =
        ajustes()->value(QStringLiteral("ventana/geometria")).toByteArray();
    // A window with no saved geometry, or one Qt cannot restore, is centred instead.
    if (geometria.isEmpty() || !restoreGeometry(geometria)) colocarEnPantalla();
    // A restored geometry that no longer fits, with the estimated frame, in its screen's available
    // area, for example one saved on a larger monitor, is placed again.
    if (QScreen* pantalla = screen(); pantalla && !pantalla->availableGeometry().contains(
                                                      geometry().marginsAdded(kMarcoEstimado)))
        colocarEnPantalla();
}

// Shows, for the checked crop, either the user's density and row-spacing fields or read-only twins
// named with the suffix "Propio". The twins show the crop's own density coefficient and a dash.
// Every crop row's radio and both twins must exist: they are dereferenced without checks.
void TForm1::actualizarCamposCultivo() {
    // With no radio checked, the first row is used; when several are checked, the last one wins.
    const FilaCultivo* elegido = &tablaCultivos().front();
    for (const FilaCultivo& f : tablaCultivos())
        if (findChild<QAbstractButton*>(QLatin1String(f.radio))->isChecked()) elegido = &f;
    const Cultivo cultivo = elegido->cultivo;
    const bool siembraPropia = elegido->siembraPropia;
    // A crop sown at its own density reads it from a coefficient, and no
    // row spacing: the fields rest and say so, the user's texts wait.
    const DescripcionCoeficiente* densidad =
        elegido->densidadPropia ? coeficientePorNombre(elegido->densidadPropia) : nullptr;
    QLocale locale;
    // Keeps a thousands separator out of the value. With 'g' and 6 significant digits, 12345.678
    // shows as "12345.7", or "12345,7" where the decimal separator is a comma.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString valorDensidad =
        densidad ? locale.toString(densidad->leer(coeficientes_), 'g', 6) : QString();
    const QString cultivoTexto = QString::fromUtf8(elegido->conAcento);
    // The crop's usual density beside its field (the value itself stays).
    if (auto* usual = findChild<QLabel*>(QStringLiteral("LabelUsualEdit6")))
        usual->setText(
            siembraPropia
                ? QStringLiteral("El %1 usa %2 plantas/m² (coeficiente %3) y no lee el "
                                 "espaciamiento.")
                      .arg(cultivoTexto, valorDensidad,
                           densidad ? QLatin1String(densidad->nombre) : QLatin1String("—"))
                : QStringLiteral("Usual: ") +
                      textoUsual(*buscarCampo(QStringLiteral("Edit6")), cultivo, QLocale()));
    for (const char* control : {"Edit6", "EditEsp"}) {
        auto* edit = findChild<QLineEdit*>(QLatin1String(control));
        auto* propio =
            findChild<QLineEdit*>(QString::fromLatin1(control) + QStringLiteral("Propio"));
        const DescripcionParametro* campo = buscarCampo(edit->objectName());
        const bool esDensidad = edit->objectName() == QLatin1String("Edit6");
        // The user's field is hidden and disabled, but its text is never touched, so it comes back
        // when a crop without its own sowing is chosen.
        edit->setEnabled(!siembraPropia);
        edit->setVisible(!siembraPropia);
        propio->setVisible(siembraPropia);
        // The density twin shows the coefficient; the spacing twin shows a dash, because that crop
        // does not read spacing.
        propio->setText(esDensidad ? valorDensidad : QStringLiteral("—"));
        const QString motivo =
            esDensidad
                ? QStringLiteral(
                      "El %1 usa su propia densidad, el coeficiente %2: %3 "
                      "plantas/m².")
                      .arg(cultivoTexto,
                           densidad ? QLatin1String(densidad->nombre) : QLatin1String("—"),
                           valorDensidad)
                : QStringLiteral("El %1 no lee la distancia entre surcos.").arg(cultivoTexto);
        const QString tip =
            motivo + QStringLiteral(" El valor del campo (%1) vuelve al elegir otro cultivo.")
                         .arg(edit->text());
        propio->setToolTip(tip);
        // Outside own-sowing crops, the field's tooltip returns to the catalogue help; `campo` is
        // dereferenced, so both controls must be catalogued fields.
        edit->setToolTip(siembraPropia ? tip : ayudaCampo(*campo));
    }
}

QMenu* TForm1::agregarMenu(const QString& titulo) {
    auto* menu = new QMenu(titulo, menuBar());
    // Menus added later go just before the "Acerca de…" action, so `crearMenu` must have set
    // `acercaDeAccion_` first.
    menuBar()->insertMenu(acercaDeAccion_, menu);
    return menu;
}

// The whole frame inside the available area of the screen: the window
// shrinks to fit (the parameter column scrolls, the charts get smaller) and
// is centred.
void TForm1::colocarEnPantalla() {
    // Without a screen there is no area to fit into, and the window is left as it is.
    QScreen* pantalla = screen();
    if (!pantalla) return;
    const QRect disponible = pantalla->availableGeometry();
    QMargins marco = kMarcoEstimado;
    // Until the window is shown and the window manager has framed it, the frame is not known and
    // the estimate is used. After that, the margins are the differences between the frame and
    // client rectangles.
    if (isVisible() && frameGeometry() != geometry())
        marco = QMargins(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    const QRect interior = disponible.marginsRemoved(marco);
    // The size is capped at the interior and never grows past it. It shrinks to the interior but
    // not below the minimum size hint, unless the hint itself is larger. Example: interior
    // 1000×700, size 1200×800, hint 600×400 gives 1000×700.
    const QSize tamano =
        size().boundedTo(interior.size()).expandedTo(minimumSizeHint().boundedTo(interior.size()));
    if (tamano != size()) resize(tamano);
    QRect lugar(QPoint(), tamano);
    lugar.moveCenter(interior.center());
    // Clamping the left and top edges keeps the title bar inside the interior.
    lugar.moveLeft(std::max(lugar.left(), interior.left()));
    lugar.moveTop(std::max(lugar.top(), interior.top()));
    // `move` places the frame's corner, so the client corner is shifted back by the frame's left
    // and top margins.
    move(lugar.topLeft() - QPoint(marco.left(), marco.top()));
}

void TForm1::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // Only the first show is handled; later shows keep wherever the user left the window.
    if (colocada_) return;
    colocada_ = true;
    // Once framed, the real frame is known: place again if it sticks out.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QScreen* pantalla = screen();
                pantalla && !pantalla->availableGeometry().contains(frameGeometry()))
                colocarEnPantalla();
        },
        Qt::QueuedConnection);
}

void TForm1::mostrarDirectorio() {
    // With a chosen source: its description and year. Without one: weather.dat.
    const QString clima = clima_.fuente
                              ? QStringLiteral("%1  ·  Año: %2")
                                    .arg(QString::fromStdString(clima_.fuente->descripcion()))
                                    .arg(clima_.anio)
                              : QStringLiteral("weather.dat");
    estado_->setText(QStringLiteral("Directorio de trabajo: %1  ·  Clima: %2")
                         .arg(QDir::toNativeSeparators(directorio_), clima));

    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList cambiados;
    // One "name = value" entry for each coefficient that `coeficientesCambiados` reports, with the
    // same 6-digit, no-grouping format as the crop fields.
    for (const DescripcionCoeficiente* d : coeficientesCambiados(coeficientes_))
        cambiados << QStringLiteral("%1 = %2").arg(QLatin1String(d->nombre),
                                                   locale.toString(d->leer(coeficientes_), 'g', 6));
    estadoCoeficientes_->setVisible(!cambiados.isEmpty());
    // "Coeficientes por defecto" is enabled only while some coefficient differs. Both it and the
    // remember action are null-checked, so this runs even before `crearMenu`.
    if (coeficientesPorDefecto_) coeficientesPorDefecto_->setEnabled(!cambiados.isEmpty());
    // With nothing changed the label is hidden; its old text stays but is not seen.
    if (cambiados.isEmpty()) return;
    const bool recordar = recordarCoeficientes_ && recordarCoeficientes_->isChecked();
    estadoCoeficientes_->setText(
        QStringLiteral("Coeficientes: %1 (%2)")
            .arg(cambiados.join(QStringLiteral(", ")),
                 recordar ? QStringLiteral("se recuerdan al cerrar")
                          : QStringLiteral("vuelven a los por defecto al cerrar")));
    estadoCoeficientes_->setToolTip(
        textoCoeficientes(coeficientes_, QLocale()) +
        QStringLiteral(". «Archivo › Coeficientes por defecto» los devuelve a sus valores; "
                       "«Archivo › Recordar los coeficientes al cerrar» elige si la próxima "
                       "sesión los conserva."));
}

void TForm1::coeficientesCambiaron() {
    // Status bar first, then the crop fields, which show a density coefficient, then the staleness
    // note, which compares coefficients too.
    mostrarDirectorio();
    actualizarCamposCultivo();
    revisarVigencia();
}

void TForm1::coeficientesPorDefecto() {
    // Replaced by a value-initialised set, after which every display that depends on the
    // coefficients is refreshed.
    coeficientes_ = {};
    coeficientesCambiaron();
}

// Compares what the window would run now with the last run. A field that cannot be read makes the
// results stale with no list of changes. Weather paths always count; the year counts only with a
// chosen source; the directory counts too. Without a run in this session nothing is stale, so the
// note hides.
void TForm1::revisarVigencia() {
    if (!c_.desactualizado) return;
    QStringList cambios;
    bool invalido = false;
    if (hayCorrida_) {
        LecturaParametros actual = leerParametros(*this, QLocale());
        actual.parametros.coef = coeficientes_;
        invalido = !actual.ok();
        // The differences are worded by `diferencias`. Changing only the weather gives the note
        // "(la corrida tenía otro clima)".
        if (!invalido) cambios = diferencias(resultado_->parametros, actual.parametros, QLocale());
        if (clima_.rutas != climaCorrida_ || (clima_.fuente && clima_.anio != anioCorrida_))
            cambios << QStringLiteral("otro clima");
        if (directorio_ != directorioCorrida_)
            cambios << QStringLiteral("otro directorio de trabajo");
    }
    const bool vieja = invalido || !cambios.isEmpty();
    c_.desactualizado->setVisible(vieja);
    // The summary is greyed while it belongs to an earlier run.
    c_.resumen->setEnabled(!vieja);
    if (!vieja) return;
    c_.desactualizado->setText(
        QStringLiteral("Los gráficos y el resumen son de la corrida anterior: los campos "
                       "cambiaron desde entonces%1. Pulse «Calcular» para actualizarlos.")
            .arg(cambios.isEmpty() ? QString()
                                   : QStringLiteral(" (la corrida tenía %1)")
                                         .arg(cambios.join(QStringLiteral(", ")))));
}

TForm1::~TForm1() = default;

// Linear search by object name; null when no chart has that name.
GraficoResultados* TForm1::grafico(const QString& nombre) const {
    for (GraficoResultados* g : c_.graficos)
        if (g->objectName() == nombre) return g;
    return nullptr;
}

void TForm1::crearMenu() {
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu1"));
    // Adds an action with UTF-8 text, an object name and a shortcut; the default empty sequence
    // means no shortcut.
    auto item = [this](QMenu* menu, const char* nombre, const char* texto, void (TForm1::*accion)(),
                       const QKeySequence& atajo = {}) {
        QAction* a = menu->addAction(QString::fromUtf8(texto), this, accion);
        a->setObjectName(QLatin1String(nombre));
        a->setShortcut(atajo);
        return a;
    };
    menuArchivo_ = barra->addMenu(QStringLiteral("&Archivo"));
    menuArchivo_->setObjectName(QStringLiteral("Archivo1"));
    item(menuArchivo_, "DirectorioTrabajo1", "&Directorio de trabajo…", &TForm1::elegirDirectorio);
    item(menuArchivo_, "Clima1", "&Clima…", &TForm1::elegirClima);
    item(menuArchivo_, "Observados1", "&Observados…", &TForm1::elegirObservados);
    quitarObservados_ =
        item(menuArchivo_, "QuitarObservados1", "&Quitar observados", &TForm1::quitarObservados);
    // Enabled only once observations are loaded, by `abrirObservados`.
    quitarObservados_->setEnabled(false);
    menuArchivo_->addSeparator();
    item(menuArchivo_, "AbrirParametros1", "&Abrir parámetros…", &TForm1::abrirParametrosDesde,
         QKeySequence::Open);
    item(menuArchivo_, "GuardarParametros1", "&Guardar parámetros…", &TForm1::guardarParametrosComo,
         QKeySequence::Save);
    // Coefficients set by a parameter file: kept for the next session or
    // not, as the user chooses here and the status bar says.
    recordarCoeficientes_ =
        menuArchivo_->addAction(QStringLiteral("&Recordar los coeficientes al cerrar"));
    recordarCoeficientes_->setObjectName(QStringLiteral("RecordarCoeficientes1"));
    recordarCoeficientes_->setCheckable(true);
    // With the setting absent, coefficients are remembered.
    recordarCoeficientes_->setChecked(
        ajustes()->value(QStringLiteral("coeficientes/recordar"), true).toBool());
    // The choice is saved at once, not at close, and the status bar's wording follows it.
    connect(recordarCoeficientes_, &QAction::toggled, this, [this](bool recordar) {
        ajustes()->setValue(QStringLiteral("coeficientes/recordar"), recordar);
        mostrarDirectorio();
    });
    coeficientesPorDefecto_ = item(menuArchivo_, "CoeficientesPorDefecto1",
                                   "Coeficientes por &defecto", &TForm1::coeficientesPorDefecto);
    // Enabled by `mostrarDirectorio` only while some coefficient differs.
    coeficientesPorDefecto_->setEnabled(false);
    exportar_ = item(menuArchivo_, "ExportarCsv1", "&Exportar CSV…", &TForm1::exportarCsvComo);
    // Enabled only after a run, by `CalcButtonClick`.
    exportar_->setEnabled(false);
    menuArchivo_->addSeparator();
    // Goes through `close`, so `closeEvent` saves the parameters and geometry.
    QAction* salir = menuArchivo_->addAction(QStringLiteral("&Salir"), this, &QWidget::close);
    salir->setObjectName(QStringLiteral("Salir1"));
    salir->setShortcut(QKeySequence::Quit);

    QMenu* graficos = barra->addMenu(QStringLiteral("&Gráficos"));
    graficos->setObjectName(QStringLiteral("Graficos1"));
    item(graficos, "Resultados1", "&Resultados", &TForm1::Form1onClick, Qt::CTRL | Qt::Key_1);
    item(graficos, "Gramon1", "&Gramón", &TForm1::Form6onClick, Qt::CTRL | Qt::Key_2);
    item(graficos, "ModeloCultivo1", "&Modelo Cultivo", &TForm1::Form5onClick,
         Qt::CTRL | Qt::Key_3);
    item(graficos, "AguaUtil1", "Agua &útil", &TForm1::Form7onClick, Qt::CTRL | Qt::Key_4);
    item(graficos, "AguaenSuelo21", "Humedad del &suelo (cm³/cm³)", &TForm1::AguaenSuelo21Click,
         Qt::CTRL | Qt::Key_5);
    item(graficos, "EvaporacionSuelo1", "&Evaporación y transpiración",
         &TForm1::EvaporacionSuelo1Click, Qt::CTRL | Qt::Key_6);
    graficos->addSeparator();
    // What the horizontal axis counts, remembered between sessions.
    QMenu* eje = graficos->addMenu(QStringLiteral("Eje &horizontal"));
    eje->setObjectName(QStringLiteral("EjeHorizontal1"));
    auto* grupoEje = new QActionGroup(eje);
    const std::pair<const char*, const char*> modos[] = {
        {"EjeDiaSimulacion1", "Día de &simulación"},
        {"EjeFecha1", "&Fecha"},
        {"EjeDiasDesdeSiembra1", "Días después de la s&iembra"}};
    // The saved index is both which action is checked and, after clamping, the mode the charts
    // get. A stored 5 checks no action, sets mode 2, and `usarEjeTiempo` then saves 2 over it.
    const int elegido = ajustes()->value(QStringLiteral("graficos/ejeHorizontal"), 0).toInt();
    for (int i = 0; i < 3; ++i) {
        QAction* a = eje->addAction(QString::fromUtf8(modos[i].second));
        a->setObjectName(QLatin1String(modos[i].first));
        a->setCheckable(true);
        a->setChecked(i == elegido);
        grupoEje->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { usarEjeTiempo(EjeTiempo(i)); });
    }
    usarEjeTiempo(EjeTiempo(std::clamp(elegido, 0, 2)));
    graficos->addSeparator();
    item(graficos, "TablaEnVentana1", "&Tabla de resultados en la ventana",
         &TForm1::abrirTablaEnVentana, Qt::CTRL | Qt::Key_T);
    graficos->addSeparator();
    fijar_ = item(graficos, "FijarCorrida1", "&Fijar corrida", &TForm1::fijarCorrida,
                  Qt::CTRL | Qt::Key_F);
    quitarFijadas_ = item(graficos, "QuitarCorridasFijadas1", "&Quitar corridas fijadas",
                          &TForm1::quitarCorridasFijadas);
    // Pinning needs a run, and removing needs a pinned run; `CalcButtonClick` and `fijarCorrida`
    // enable them.
    fijar_->setEnabled(false);
    quitarFijadas_->setEnabled(false);

    QMenu* opciones = barra->addMenu(QStringLiteral("&Opciones"));
    opciones->setObjectName(QStringLiteral("Opciones1"));
    item(opciones, "Soja1", "&Soja", &TForm1::Soja1Click);
    // An action placed straight on the menu bar, not a menu. `agregarMenu` inserts before it.
    acercaDeAccion_ =
        barra->addAction(QStringLiteral("A&cerca de…"), this, &TForm1::Acercade1Click);
    acercaDeAccion_->setObjectName(QStringLiteral("Acercade1"));
    QMenu* ayuda = barra->addMenu(QStringLiteral("A&yuda"));
    ayuda->setObjectName(QStringLiteral("Ayuda1"));
    QAction* abrirAyuda = item(ayuda, "AyudaPradelia1", "&Ayuda de Pradelia", &TForm1::mostrarAyuda,
                               QKeySequence::HelpContents);
    // Application-wide, so the help key also works from the program's other windows.
    abrirAyuda->setShortcutContext(Qt::ApplicationShortcut);

    // F5 and Ctrl+Enter calculate from anywhere in the window.
    auto* calcular = new QAction(this);
    calcular->setObjectName(QStringLiteral("Calcular1"));
    calcular->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    connect(calcular, &QAction::triggered, this, &TForm1::CalcButtonClick);
    addAction(calcular);
}

// A run: read and check the parameters (a refusal changes nothing), run the
// season in the working directory, then show everything it produced in one
// pass; the new points replace the old ones series by series.
void TForm1::CalcButtonClick() {
    // The coefficients come from the window's state, not from the fields, so they are set before
    // validation.
    LecturaParametros lectura = leerParametros(*this, QLocale());
    lectura.parametros.coef = coeficientes_;
    // Validation runs only on a successful read. A refusal becomes a failed reading that names the
    // control to focus.
    if (lectura.ok())
        if (const RechazoParametros rechazo = validarParametros(lectura.parametros))
            lectura = rechazoEnVentana(rechazo);
    if (!lectura.ok()) {
        // A refused reading returns before anything runs, so the last results, their flags and the
        // charts stay as they were.
        rechazar(lectura.control, lectura.mensaje);
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The seed is the current second, so two runs in different seconds use different seeds.
    const auto semilla = static_cast<std::uint32_t>(std::time(nullptr));
    ClimaElegido elegido{clima_.fuente, clima_.anio};
    const DesenlaceCorrida desenlace =
        correrEnDirectorio(lectura.parametros, ruta(directorio_), semilla, *resultado_, std::cout,
                           {}, clima_.fuente ? &elegido : nullptr);
    // A run that failed only in writing its output still counts: its results are shown, and the
    // warning below still follows.
    const bool corrio =
        desenlace.hecha() || desenlace.estado == DesenlaceCorrida::Estado::ErrorSalida;
    hayCorrida_ = corrio;
    if (corrio) {
        directorioCorrida_ = directorio_;
        climaCorrida_ = clima_.rutas;
        anioCorrida_ = clima_.anio;
        mostrarResultado();
    } else {
        // A failed run clears charts, log and summary. Since `hayCorrida_` is now false,
        // `revisarVigencia` hides the stale note.
        vaciarSalidas();
        for (GraficoResultados* g : c_.graficos) g->actualizarEjes();
    }
    fijar_->setEnabled(corrio);
    exportar_->setEnabled(corrio);
    revisarVigencia();
    // An open table window is refreshed with the new run.
    if (tabla_ && tabla_->isVisible()) abrirTablaEnVentana();
    // The wait cursor is restored before any message box, so the boxes do not show it.
    QApplication::restoreOverrideCursor();

    if (!desenlace.hecha())
        QMessageBox::warning(this, kTitulo, QString::fromStdString(desenlace.mensaje));
    // Called after failures too: it closes the previous run's notices even when there are none.
    mostrarAvisos(desenlace.avisos);
}

void TForm1::rechazar(const QString& control, const QString& mensaje) {
    // A control name that is empty or unknown leaves `edit` null; then only the message is shown.
    auto* edit = control.isEmpty() ? nullptr : findChild<QLineEdit*>(control);
    // A soybean day is on its strip: show it so that the field can be seen.
    if (edit && c_.panelSoja->isAncestorOf(edit)) c_.panelSoja->show();
    // A field that is not visible in its window, such as a hidden own-sowing field, is not
    // focused.
    const auto enfocar = [edit] {
        if (!edit || !edit->isVisibleTo(edit->window())) return;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    };
    // Focused before the modal box so it is seen behind it, and again after, because the box takes
    // the focus while open.
    enfocar();
    QMessageBox::warning(this, kTitulo, mensaje);
    enfocar();
}

void TForm1::vaciarSalidas() {
    // Only the drawn points of the observations go; the loaded file stays for the next run.
    observados_.borrarPuntos();
    for (GraficoResultados* g : c_.graficos) {
        g->vaciar();
        g->setAviso({});
    }
    c_.resultMemo->clear();
    // The grid pictures and the crop label are left as they were.
    c_.resumen->clear();
}

void TForm1::mostrarResultado() {
    const ResultadoCorrida& r = *resultado_;
    // Each catalogued series feeds the chart mapped in the constructor; the new points replace
    // that series' old ones.
    for (const DescripcionSerie& d : catalogoSeries())
        graficoDeSerie_[std::size_t(d.serie)]->alimentar(d.serie, r.puntos(d.serie));
    // The crop panel adds the chart of the run's own crop.
    const bool conCultivo = r.parametros.modeloCultivo;
    for (const FilaCultivo& f : tablaCultivos())
        if (*f.grafico)
            grafico(QLatin1String(f.grafico))
                ->setVisible(conCultivo && r.parametros.cultivo == f.cultivo);
    const QString pie = pieDeCorrida();
    // The simulation day whose date is the sowing date typed in the window.
    const int diaSiembra =
        (r.parametros.fechaSiembra - r.parametros.diaIni + kDiasAnio) % kDiasAnio + 1;
    for (GraficoResultados* g : c_.graficos) {
        g->setCalendario(r.parametros.diaIni, diaSiembra);
        g->setPie(pie);
        // The note goes only on charts with nothing to draw in a run that did not consider water.
        g->setAviso(!r.parametros.considerarFactorAgua && g->sinDatosVisibles() ? kSinAgua
                                                                                : QString());
        g->actualizarEjes();
    }
    // Each pinned run's legend is renamed after how it differs from the run now shown.
    for (const CorridaFijada& f : fijadas_)
        for (GraficoResultados* g : c_.graficos)
            g->renombrarFijada(f.id, diferenciasParametros(f.parametros, r.parametros));

    c_.resultMemo->setPlainText(textoRegistro(r.registro, separadorDecimal(QLocale())));
    // An empty crop label from the run keeps the previous text.
    if (!r.etiquetaCultivo.empty())
        c_.labelCultivo->setText(QString::fromStdString(r.etiquetaCultivo));
    // Summary, then the changed coefficients, then the warning from `avisoUsual`, each on its own
    // line and only when not empty. `mostrarObservados` appends the observations line last.
    QString resumen = textoResumen(resumirCorrida(*r.estado), QLocale());
    if (const QString coef = textoCoeficientes(r.parametros.coef, QLocale()); !coef.isEmpty())
        resumen += QLatin1Char('\n') + coef;
    if (const QString aviso = avisoUsual(r.parametros, QLocale()); !aviso.isEmpty())
        resumen += QLatin1Char('\n') + aviso;
    c_.resumen->setText(resumen);
    mostrarObservados();

    const EstadoGrilla& grilla = r.estado->grilla;
    c_.imagenes[0]->setPixmap(mapaDeBits(grilla.imagen1));
    c_.imagenes[1]->setPixmap(mapaDeBits(grilla.imagen2));
    c_.imagenes[2]->setPixmap(mapaDeBits(grilla.imagen3));
    // `mapaDeBits` copies each picture, so the labels keep theirs after the run's state is
    // replaced.
    c_.imagenes[3]->setPixmap(mapaDeBits(grilla.imagen6));
}

// "Maíz · Clima: weather.dat · corrida del 12/12/2026 23:50": what exported
// charts carry under the plot.
QString TForm1::pieDeCorrida() const {
    const ParametrosCorrida& p = resultado_->parametros;
    const QString cultivo = !p.modeloCultivo ? QStringLiteral("Sin cultivo")
                                             : QString::fromUtf8(filaCultivo(p.cultivo).titulo);
    // Files by their path from the working directory: the picture names the
    // same source on any machine the directory is copied to.
    const QString clima =
        clima_.fuente ? QStringLiteral("%1, año %2")
                            .arg(rutasRelativas(
                                QString::fromStdString(clima_.fuente->descripcion()), directorio_))
                            .arg(clima_.anio)
                      : QStringLiteral("weather.dat");
    // A chart of a run with changed coefficients says so, as the report does,
    // its numbers with the session's decimal separator as the charts'.
    QStringList cambiados;
    // The coefficient text is written with '.', which is replaced by the session's decimal
    // separator. "0.25" becomes "0,25" where the separator is a comma.
    for (const DescripcionCoeficiente* d : coeficientesCambiados(p.coef))
        cambiados << QStringLiteral("%1 = %2").arg(
            QLatin1String(d->nombre),
            QString::fromStdString(textoValorCoeficiente(*d, d->leer(p.coef)))
                .replace(QLatin1Char('.'), QLocale().decimalPoint()));
    const QString coeficientes = cambiados.isEmpty() ? QString()
                                                     : QStringLiteral(" · Coeficientes: ") +
                                                           cambiados.join(QStringLiteral(", "));
    // The date and time are those of this call, which `mostrarResultado` makes right after the
    // run.
    return QStringLiteral("Pradelia · %1 · Clima: %2%3 · corrida del %4")
        .arg(cultivo, clima, coeficientes,
             QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy HH:mm")));
}

void TForm1::usarEjeTiempo(EjeTiempo eje) {
    // Saved at each change, so the next session starts on the same axis.
    ajustes()->setValue(QStringLiteral("graficos/ejeHorizontal"), int(eje));
    for (GraficoResultados* g : c_.graficos) g->setEjeTiempo(eje);
}

// The current run stays drawn, dashed and lighter, beside the next ones;
// its legend names the parameters in which it differs from the run shown.
void TForm1::fijarCorrida() {
    if (!hayCorrida_) return;
    // Ids only grow, so a chart never mixes up a dropped pinned run with a new one.
    const int id = proximaFijada_++;
    // At `kMaxFijadas` the oldest pin leaves the list before the new one is added.
    if (int(fijadas_.size()) >= GraficoResultados::kMaxFijadas) fijadas_.erase(fijadas_.begin());
    fijadas_.push_back({id, resultado_->parametros});
    // At the moment of pinning, the pinned run equals the one shown; `mostrarResultado` renames it
    // after the next run.
    const QString etiqueta = QStringLiteral("mismos parámetros");
    for (GraficoResultados* g : c_.graficos) g->fijarCorrida(id, etiqueta);
    quitarFijadas_->setEnabled(true);
}

void TForm1::quitarCorridasFijadas() {
    fijadas_.clear();
    for (GraficoResultados* g : c_.graficos) g->quitarFijadas();
    quitarFijadas_->setEnabled(false);
}

// Input that was ignored does not stop a run; it is told in a window that
// does not block the main one, replaced by the next run's.
void TForm1::mostrarAvisos(const std::vector<std::string>& avisos) {
    // The previous box deletes itself on close. Its `destroyed` signal may come after `avisos_`
    // points to a new box, hence the comparison in the handler below.
    if (avisos_) avisos_->close();
    // With no notices, only the old box closes.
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
    // Clears the pointer only when the destroyed box is still the current one, so an old box dying
    // late does not forget the new one.
    connect(avisos_, &QObject::destroyed, this, [this](QObject* o) {
        if (avisos_ == o) avisos_ = nullptr;
    });
    avisos_->show();
}

void TForm1::abrirArchivo(const QString& nombre) {
    // The name is taken relative to the working directory; whether the file opened is not checked.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(directorio_).absoluteFilePath(nombre)));
}

// "Tabla de resultados": the report in the browser; when there is no report
// yet, or no browser can be started, the user is told why.
void TForm1::Button7Click() {
    // A report left by an earlier session is not this session's run.
    if (!hayCorrida_) {
        QMessageBox::information(
            this, kTitulo,
            QStringLiteral("Todavía no hay una corrida en esta sesión: pulse «Calcular» para "
                           "ver la tabla de resultados."));
        return;
    }
    // The report is looked for in the current working directory, by a fixed name.
    const QString reporte = QDir(directorio_).absoluteFilePath(QStringLiteral("salida1.htm"));
    if (!QFileInfo::exists(reporte)) {
        QMessageBox::information(
            this, kTitulo,
            QStringLiteral("Todavía no hay tabla de resultados en %1: pulse «Calcular».")
                .arg(QDir::toNativeSeparators(directorio_)));
        return;
    }
    // `abrirUrl` is a static `std::function`, so the way of opening the report can be swapped at
    // run time.
    if (abrirUrl(QUrl::fromLocalFile(reporte))) return;
    // No browser: the same results in a table of the program.
    if (hayCorrida_) {
        // Without a browser, the same results go into the program's own table window.
        abrirTablaEnVentana();
        return;
    }
    QMessageBox::information(
        this, kTitulo,
        QStringLiteral("No se pudo abrir un navegador para %1. Pulse «Calcular» para ver los "
                       "resultados en una tabla de la ventana.")
            .arg(QDir::toNativeSeparators(reporte)));
}

// By default the URL is handed to the desktop's handler, and its success is returned.
std::function<bool(const QUrl&)> TForm1::abrirUrl = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

void TForm1::abrirTablaEnVentana() {
    if (!hayCorrida_) {
        QMessageBox::information(this, kTitulo,
                                 QStringLiteral("Todavía no hay resultados: pulse «Calcular»."));
        return;
    }
    // Created on first use with the main window as parent, then reused.
    if (!tabla_) tabla_ = new TablaResultados(this);
    // The table shows the run's CSV text, the same that `exportarCsv` writes.
    tabla_->mostrar(QString::fromStdString(generarCsv(*resultado_->estado)));
    tabla_->show();
    tabla_->raise();
}

// Returns an empty string on success, or the reason it failed.
QString TForm1::exportarCsv(const QString& archivo) {
    if (!hayCorrida_) return QStringLiteral("todavía no hay resultados");
    // The table and its sidecar (each column's unit, the files the run
    // read), as the command line's --csv writes them, both or neither.
    std::vector<std::filesystem::path> clima;
    // The weather files recorded are the current choice's paths, each made into a filesystem path.
    for (const QString& r : clima_.rutas) clima.push_back(ruta(r));
    EsquemaTabla esquema = procedenciaCorrida(ruta(directorio_), clima, {}, {}, {});
    esquema.campos = camposCsv();
    const std::filesystem::path tabla = ruta(archivo);
    LoteEscritura lote;
    // The first error stops the next steps; nothing is written until `confirmar`.
    std::string error = lote.agregar(tabla, generarCsv(*resultado_->estado));
    if (error.empty()) error = lote.agregar(archivoEsquema(tabla), generarEsquemaTabla(esquema));
    if (error.empty()) error = lote.confirmar();
    return QString::fromStdString(error);
}

void TForm1::exportarCsvComo() {
    // Proposes salida.csv in the working directory; a cancelled dialog returns an empty name and
    // nothing happens.
    const QString archivo = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar CSV"),
        QDir(directorio_).filePath(QStringLiteral("salida.csv")), QStringLiteral("CSV (*.csv)"));
    if (archivo.isEmpty()) return;
    if (const QString error = exportarCsv(archivo); !error.isEmpty())
        QMessageBox::warning(this, kTitulo, QStringLiteral("No se exportó el CSV: %1").arg(error));
}
void TForm1::Button8Click() {
    // The file is opened with the desktop's handler, relative to the working directory.
    abrirArchivo(QStringLiteral("salidasim.htm"));
}
void TForm1::Button1Click() {}
void TForm1::Button6Click() {
    // Hides the soybean strip that `Soja1Click` shows.
    c_.panelSoja->hide();
}

void TForm1::mostrarPanel(QWidget* panel) {
    // Only the given panel among `c_.paneles` stays visible. The default results view shows only
    // when `panel` is null, so `nullptr` goes back to it.
    for (QFrame* p : c_.paneles) p->setVisible(p == panel);
    c_.vistaResultados->setVisible(panel == nullptr);
}

// Panels: Panel1 .. Panel7 at indices 0 .. 6.
void TForm1::Form1onClick() {
    mostrarPanel(nullptr);
}
void TForm1::Form6onClick() {
    // Index 4, that is Panel5.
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
}

void TForm1::mostrarAyuda() {
    // Created on first use and kept; later calls bring back the same window.
    if (!ayuda_) ayuda_ = new VentanaAyuda(this);
    ayuda_->show();
    ayuda_->raise();
    ayuda_->activateWindow();
}

void TForm1::Acercade1Click() {
    // Over the middle of the main window, inside the screen.
    if (!acercaDe_->isVisible()) {
        QRect lugar(QPoint(), acercaDe_->frameGeometry().size());
        lugar.moveCenter(frameGeometry().center());
        if (const QScreen* pantalla = screen()) {
            const QRect disponible = pantalla->availableGeometry();
            // `std::max` keeps the clamp's upper bound at or above its lower one when the window
            // is wider than the screen; then the window sits at the left edge. For an available
            // area 0..1919 and a width of 400, a left edge of 1700 becomes 1519.
            lugar.moveLeft(
                std::clamp(lugar.left(), disponible.left(),
                           std::max(disponible.left(), disponible.right() - lugar.width())));
            lugar.moveTop(
                std::clamp(lugar.top(), disponible.top(),
                           std::max(disponible.top(), disponible.bottom() - lugar.height())));
        }
        acercaDe_->move(lugar.topLeft());
    }
    acercaDe_->show();
    acercaDe_->raise();
    acercaDe_->activateWindow();
}

// Closing the main window ends the program, About window or not; the
// parameters shown are remembered for the next session.
void TForm1::closeEvent(QCloseEvent* evento) {
    // The fields are saved with the window's values as they are, even if no run used them.
    recordarParametros();
    ajustes()->setValue(QStringLiteral("ventana/geometria"), saveGeometry());
    // The About, help and notice windows are closed with the main one.
    acercaDe_->close();
    if (ayuda_) ayuda_->close();
    if (avisos_) avisos_->close();
    QMainWindow::closeEvent(evento);
}

// A click on the run log brings back the default charts.
bool TForm1::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == c_.resultMemo->viewport() && evento->type() == QEvent::MouseButtonPress)
        Form1onClick();
    // The base result is returned, so the press still reaches the viewport and text can still be
    // selected.
    return QMainWindow::eventFilter(objeto, evento);
}

namespace {

QAbstractButton* boton(const QWidget& w, const char* nombre) {
    // Null when no button has that name; callers that dereference it need the control to exist.
    return w.findChild<QAbstractButton*>(QLatin1String(nombre));
}

}  // namespace

ValoresVentana TForm1::valores() const {
    ValoresVentana v;
    v.coeficientes = coeficientes_;
    // Numbers are kept as the texts typed, keyed by option name, not parsed, so a field being
    // edited is saved as it stands.
    for (QLineEdit* edit : c_.edits)
        if (const DescripcionParametro* campo = buscarCampo(edit->objectName()))
            v.numeros[QLatin1String(campo->opcion)] = edit->text();
    for (const DescripcionParametro& d : catalogoParametros()) {
        if (d.tipo == TipoParametro::Eleccion) {
            // The crop is the name of the checked radio; with none checked, `cultivo` keeps its
            // default value.
            for (std::size_t i = 0; i < d.controlesValores.size(); ++i)
                if (boton(*this, d.controlesValores[i])->isChecked())
                    v.cultivo = QLatin1String(d.nombresValores[i]);
        } else if (d.tipo == TipoParametro::Opcion) {
            // The options whose check box the window shows.
            const QAbstractButton* caja = boton(*this, d.control);
            // An explicitly hidden box is left out, so the saved values do not carry an option the
            // window does not offer. With `opcionInvertida`, a checked box is stored as false.
            if (caja && !caja->isHidden())
                v.opciones[QLatin1String(d.opcion)] = caja->isChecked() != d.opcionInvertida;
        }
    }
    return v;
}

void TForm1::aplicarValores(const ValoresVentana& v) {
    coeficientes_ = v.coeficientes;
    // Only keys present in `v` change a field; the others keep their text. Each `setText` can
    // trigger `revisarVigencia`.
    for (QLineEdit* edit : c_.edits)
        if (const DescripcionParametro* campo = buscarCampo(edit->objectName());
            campo && v.numeros.contains(QLatin1String(campo->opcion)))
            edit->setText(v.numeros.value(QLatin1String(campo->opcion)));
    for (const DescripcionParametro& d : catalogoParametros()) {
        if (d.tipo == TipoParametro::Eleccion) {
            for (std::size_t i = 0; i < d.nombresValores.size(); ++i)
                if (v.cultivo == QLatin1String(d.nombresValores[i]))
                    boton(*this, d.controlesValores[i])->setChecked(true);
        } else if (d.tipo == TipoParametro::Opcion && v.opciones.contains(d.opcion)) {
            boton(*this, d.control)->setChecked(v.opciones.value(d.opcion) != d.opcionInvertida);
        }
    }
    // Refreshes the status bar, the crop fields and the staleness note for the new coefficients.
    coeficientesCambiaron();
}

// A new settings object for each call. When `PRADELIA_AJUSTES` is set, it names an INI file used
// instead of the platform's own store.
std::unique_ptr<QSettings> TForm1::ajustes() {
    const QString archivo = qEnvironmentVariable("PRADELIA_AJUSTES");
    if (!archivo.isEmpty()) return std::make_unique<QSettings>(archivo, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Pradelia"), QStringLiteral("Pradelia"));
}

void TForm1::recordarParametros() const {
    const ValoresVentana v = valores();
    // The settings are written back when `a` is destroyed at the end of the method.
    auto a = ajustes();
    a->beginGroup(kGrupoParametros);
    for (auto it = v.numeros.cbegin(); it != v.numeros.cend(); ++it)
        a->setValue(it.key(), it.value());
    a->setValue(QStringLiteral("cultivo"), v.cultivo);
    for (auto it = v.opciones.cbegin(); it != v.opciones.cend(); ++it)
        a->setValue(it.key(), it.value());
    a->endGroup();
    a->setValue(QStringLiteral("directorio"), directorio_);
    // The coefficients that differ, by name, when the user keeps them.
    a->remove(QStringLiteral("coeficientes/valores"));
    if (recordarCoeficientes_->isChecked()) {
        a->beginGroup(QStringLiteral("coeficientes/valores"));
        for (const DescripcionCoeficiente* d : coeficientesCambiados(coeficientes_))
            a->setValue(QLatin1String(d->nombre), d->leer(coeficientes_));
        a->endGroup();
    }
    // The weather paths and year are saved even with no source chosen; an empty list then restores
    // the default weather.
    a->setValue(QStringLiteral("clima/rutas"), clima_.rutas);
    a->setValue(QStringLiteral("clima/anio"), clima_.anio);
}

void TForm1::restaurarParametros() {
    auto a = ajustes();
    a->beginGroup(kGrupoParametros);
    // The window's current values are the defaults, so keys missing from the settings change
    // nothing.
    ValoresVentana v = valores();
    for (const QString& clave : a->childKeys())
        if (v.numeros.contains(clave)) v.numeros[clave] = a->value(clave).toString();
    v.cultivo = a->value(QStringLiteral("cultivo"), v.cultivo).toString();
    for (auto it = v.opciones.begin(); it != v.opciones.end(); ++it)
        it.value() = a->value(it.key(), it.value()).toBool();
    a->endGroup();
    // Remembered coefficients; a name or value the catalogue no longer
    // accepts keeps its default.
    if (recordarCoeficientes_->isChecked()) {
        a->beginGroup(QStringLiteral("coeficientes/valores"));
        for (const QString& nombre : a->childKeys()) {
            bool ok = false;
            const double valor = a->value(nombre).toDouble(&ok);
            // A value that is not a number is skipped.
            if (ok) asignarCoeficiente(v.coeficientes, nombre.toStdString(), valor);
        }
        a->endGroup();
    }
    // Fields first, so the crop fields then read the restored coefficients.
    aplicarValores(v);
    // A remembered source that can no longer be read leaves weather.dat.
    const QStringList rutas = a->value(QStringLiteral("clima/rutas")).toStringList();
    // An error from `usarClima` is ignored here: the default weather stays, and the user is not
    // told.
    if (!rutas.isEmpty()) usarClima(rutas, a->value(QStringLiteral("clima/anio")).toInt());
}

QString TForm1::guardarParametros(const QString& archivo) {
    QString error;
    ValoresVentana v = valores();
    // The weather goes with the parameters: relative paths when beside the file.
    const QDir carpeta = QFileInfo(archivo).absoluteDir();
    for (const QString& r : clima_.rutas) {
        const QString relativa = carpeta.relativeFilePath(QFileInfo(r).absoluteFilePath());
        // A path inside the file's folder is written relative to it; one that would start with
        // ".." is written absolute. With the file at /d/p.toml, /d/clima/A.WTH becomes
        // "clima/A.WTH", while /e/A.WTH stays absolute.
        v.clima << (relativa.startsWith(QLatin1String("..")) ? QFileInfo(r).absoluteFilePath()
                                                             : relativa);
    }
    // Only a dated source stores a year; otherwise 0 is written.
    v.anioClima = clima_.fuente && clima_.fuente->conFechas() ? clima_.anio : 0;
    const QString texto = escribirParametrosToml(v, error);
    // An empty text means the TOML could not be written, and `error` says why.
    if (texto.isEmpty()) return error;
    // `QSaveFile` writes to a temporary file and replaces the target only on `commit`, so a failed
    // write leaves the old file whole.
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly)) return salida.errorString();
    salida.write(texto.toUtf8());
    if (!salida.commit()) return salida.errorString();
    return {};
}

QString TForm1::abrirParametros(const QString& archivo) {
    QFile entrada(archivo);
    if (!entrada.open(QIODevice::ReadOnly))
        return QStringLiteral("No se pudo abrir el archivo %1: %2")
            .arg(QDir::toNativeSeparators(archivo), entrada.errorString());
    QString error;
    const auto v =
        leerParametrosToml(entrada.readAll(), QDir::toNativeSeparators(archivo), valores(), error);
    if (!v) return error;
    // The weather first: a source that cannot be used refuses the file.
    QStringList rutas;
    for (const QString& r : v->clima)
        rutas << QDir::cleanPath(QFileInfo(archivo).absoluteDir().absoluteFilePath(r));
    // The weather goes before the values. If it fails, `usarClima` returns before changing
    // `clima_`, so neither weather nor fields change. A file with no weather list sets the default
    // weather.
    if (const QString motivo = usarClima(rutas, v->anioClima); !motivo.isEmpty())
        return QStringLiteral("%1: el clima no se pudo usar: %2")
            .arg(QDir::toNativeSeparators(archivo), motivo);
    aplicarValores(*v);
    return {};
}

void TForm1::guardarParametrosComo() {
    const QString archivo = QFileDialog::getSaveFileName(
        this, QStringLiteral("Guardar parámetros"),
        QDir(directorio_).filePath(QStringLiteral("parametros.toml")), kFiltroParametros);
    if (archivo.isEmpty()) return;
    if (const QString error = guardarParametros(archivo); !error.isEmpty())
        QMessageBox::warning(this, kTitulo,
                             QStringLiteral("No se guardaron los parámetros: %1").arg(error));
}

void TForm1::abrirParametrosDesde() {
    const QString archivo = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir parámetros"),
                                                         directorio_, kFiltroParametros);
    if (archivo.isEmpty()) return;
    if (const QString error = abrirParametros(archivo); !error.isEmpty())
        QMessageBox::warning(this, kTitulo,
                             QStringLiteral("No se abrieron los parámetros: %1").arg(error));
}

void TForm1::mostrarObservados() {
    QString resumen = c_.resumen->text();
    // The summary's first lines are the run's; the observations' line follows.
    if (const qsizetype i = resumen.indexOf(QStringLiteral("\nObservados (")); i >= 0)
        resumen.truncate(i);
    const QString linea = observados_.mostrar(
        *resultado_, [this](Serie s) { return graficoDeSerie_[std::size_t(s)]; });
    c_.resumen->setText(linea.isEmpty() ? resumen : resumen + QLatin1Char('\n') + linea);
}

QString TForm1::abrirObservados(const QString& archivo) {
    // A failed load returns its message with the button states unchanged.
    if (const QString error = observados_.cargar(archivo); !error.isEmpty()) return error;
    quitarObservados_->setEnabled(true);
    // Without a run the observations wait; `mostrarResultado` shows them after the next run.
    if (hayCorrida_) mostrarObservados();
    return {};
}

void TForm1::quitarObservados() {
    observados_.quitar();
    quitarObservados_->setEnabled(false);
    if (hayCorrida_) mostrarObservados();
    // Every chart's axes are recomputed, so the removed points no longer widen the ranges.
    for (GraficoResultados* g : c_.graficos) g->actualizarEjes();
}

void TForm1::elegirObservados() {
    const QString archivo = QFileDialog::getOpenFileName(
        this, QStringLiteral("Observados"), directorio_,
        QStringLiteral("Observaciones (*.csv);;Todos los archivos (*)"));
    if (archivo.isEmpty()) return;
    if (const QString error = abrirObservados(archivo); !error.isEmpty())
        QMessageBox::warning(this, kTitulo,
                             QStringLiteral("No se abrieron las observaciones: %1").arg(error));
}

void TForm1::elegirDirectorio() {
    const QString elegido = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Directorio de trabajo"), directorio_);
    // A cancelled dialog returns an empty name and keeps the directory.
    if (!elegido.isEmpty()) usarDirectorio(elegido);
}

void TForm1::usarDirectorio(const QString& directorio) {
    directorio_ = directorio;
    setProperty(kPropiedadCarpeta, directorio_);
    mostrarDirectorio();
    // The directory now differs from the run's, so a run made elsewhere is marked stale.
    revisarVigencia();
}

QString TForm1::usarClima(const QStringList& rutas, int anio) {
    // An empty list clears the choice back to weather.dat and succeeds.
    if (rutas.isEmpty()) {
        clima_ = {};
        mostrarDirectorio();
        revisarVigencia();
        return {};
    }
    QString error;
    auto fuente = abrirFuenteClima(rutas, error);
    // On any failure `clima_` is left as it was and the reason is returned.
    if (!fuente) return error;
    // Only dated sources check that the year is usable.
    if (fuente->conFechas())
        if (const std::string motivo = fuente->verificarAnio(anio); !motivo.empty())
            return QString::fromStdString(motivo);
    clima_ = {rutas, anio, std::move(fuente)};
    mostrarDirectorio();
    revisarVigencia();
    return {};
}

void TForm1::elegirClima() {
    // The fields are read even if the reading failed; `diaIni` and `diaFin` are passed to the
    // dialog as read.
    const LecturaParametros lectura = leerParametros(*this, QLocale());
    const ParametrosCorrida& p = lectura.parametros;
    DialogoClima dialogo(clima_, p.diaIni, p.diaFin, this);
    dialogo.setCarpetaInicial(directorio_);
    // A cancelled dialog changes nothing.
    if (dialogo.exec() != QDialog::Accepted) return;
    const EleccionClima e = dialogo.eleccion();
    if (const QString error = usarClima(e.rutas, e.anio); !error.isEmpty())
        QMessageBox::warning(this, kTitulo, error);
}
