/*
 * Builds the help as one HTML page and shows it in a window of its own. htmlAyuda joins a link bar
 * with four sections. The panels section comes from fixed descriptions plus the chart and series
 * catalogues. The parameters and daily outputs are tables drawn from their catalogues, and the
 * model's processes are fixed paragraphs. Each section opens with an h2 whose id the link bar
 * targets, so those links and ids must change together. VentanaAyuda renders the page once, when
 * it is constructed.
 */
#include "ui/ventana_ayuda.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "model/catalogos/catalogo_parametros.h"
#include "model/catalogos/catalogo_salidas.h"
#include "ui/catalogo_graficos.h"
#include "ui/ventana_en_pantalla.h"

namespace pradelia::ui {

namespace {

// A string_view need not end in a null, so its length is passed; the result is escaped for use as
// HTML text.
QString texto(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toHtmlEscaped();
}

// The menu item of each panel, what it is for, and its charts' names.
struct Panel {
    // Menu path shown as the panel's heading; escaped when it is inserted.
    const char* menu;
    const char* panel;  // "" for the main view
    // Description paragraph, inserted without escaping.
    const char* para;
};

// The order here is the order of the panel headings in the help.
constexpr Panel kPaneles[] = {
    {"Gráficos › Resultados", "",
     "La vista principal: la superficie del manchón de gramón frente al área foliar (IAF) del "
     "cultivo, y la temperatura media y la radiación de cada día de la temporada."},
    {"Gráficos › Gramón", "Panel5",
     "El crecimiento del manchón: la expansión diaria del radio, el crecimiento diario y "
     "acumulado de biomasa y la superficie del manchón."},
    {"Gráficos › Modelo Cultivo", "Panel3",
     "El cultivo: la fracción de la radiación fotosintéticamente activa que intercepta "
     "(fIPAR), su IAF y su transpiración potencial; tras una corrida de soja o girasol, "
     "también los resultados propios de ese cultivo."},
    {"Gráficos › Agua útil", "Panel6",
     "El agua útil de la zona de raíces del cultivo y de los primeros 40 cm del suelo, donde "
     "vive el gramón, frente al agua útil máxima que esas capas pueden retener; la profundidad "
     "de las raíces del cultivo."},
    {"Gráficos › Humedad del suelo", "Panel4",
     "El contenido volumétrico de agua de cada capa (0–20, 20–40 y 40–200 cm) entre sus "
     "límites inferior y superior."},
    {"Gráficos › Evaporación y transpiración", "Panel7",
     "El balance del día: transpiración del cultivo, evaporación del suelo, lluvia y "
     "evapotranspiración de referencia (ETo)."},
};

// Pairs of heading and paragraph for the model section, in reading order; both are inserted as
// given, without escaping.
constexpr const char* kProcesos[][2] = {
    {"La temporada",
     "Cada corrida simula, día por día, desde el día juliano de inicio hasta el anterior al de "
     "fin (un año de 365 días, sin 29 de febrero). Cada día se calculan, en este orden, la "
     "evapotranspiración de referencia y el balance de agua del suelo (cuando «Considerar Factor "
     "Agua» está marcado), el paso del cultivo y el crecimiento del manchón de gramón."},
    {"Evapotranspiración de referencia",
     "La demanda de la atmósfera del día (ETo, mm) se obtiene de la radiación y la temperatura "
     "con una ecuación de evaporación de equilibrio, con un albedo que pasa del suelo desnudo al "
     "del canopeo completo según el IAF del cultivo del día anterior."},
    {"Agua del suelo",
     "El suelo tiene tres capas (0–20, 20–40 y 40–200 cm). La lluvia las llena desde arriba; el "
     "cultivo transpira su demanda, reducida por un factor de agua, tomando agua de arriba hacia "
     "abajo; la superficie evapora en dos etapas y seca la capa superior. Luego se suma el agua "
     "útil de la zona de raíces del cultivo y de los primeros 40 cm, la del gramón. No hay "
     "drenaje entre capas en días sin lluvia ni ascenso capilar."},
    {"Cultivo",
     "El cultivo (maíz, soja o girasol) construye su área foliar con el tiempo térmico y el agua "
     "de su zona de raíces, intercepta la radiación según su IAF y la distancia entre surcos, y "
     "profundiza sus raíces día a día desde la siembra."},
    {"Manchón de gramón",
     "Es el corazón del modelo. Desde su día de inicio, el manchón (un disco) intercepta la "
     "radiación que el cultivo deja pasar, la convierte en biomasa con una eficiencia que depende "
     "de la temperatura media, la reparte entre la parte aérea y los rizomas, y agranda su radio "
     "según el crecimiento del día. La expansión tiene un tope, se limita con poca luz bajo el "
     "cultivo y se reduce con el factor de agua de los primeros 40 cm. El gramón no le quita "
     "agua ni luz al cultivo: sólo responde a lo que el cultivo deja."},
};

QString seccionPaneles() {
    QString h = QStringLiteral(
        "<h2 id=\"paneles\">La ventana</h2>"
        "<p>A la izquierda, los parámetros de la corrida; «Calcular» (o "
        "Enter, F5) corre la temporada y muestra sus resultados a la "
        "derecha. El menú «Gráficos» cambia el panel que se ve.</p>");
    // Each panel gets a heading, its paragraph and a list of its charts; a panel with no matching
    // chart gets an empty list.
    for (const Panel& p : kPaneles) {
        h += QStringLiteral("<h3>%1</h3><p>%2</p><ul>")
                 .arg(QString::fromUtf8(p.menu).toHtmlEscaped(), QString::fromUtf8(p.para));
        for (const DescripcionGrafico& g : catalogoGraficos()) {
            // A chart is listed under the panel whose name it carries; charts marked hidden are
            // left out of the help.
            if (g.panel != p.panel || g.oculto) continue;
            QStringList series;
            // Only the series drawn on this chart are listed, by legend text, in catalogue order.
            // A chart with none shows its name followed by nothing.
            for (const DescripcionSerie& s : catalogoSeries())
                if (s.grafico == g.nombre && s.dibujada) series << texto(leyendaSerie(s.serie));
            // A chart without a title is named by its file name.
            const std::string_view nombre = g.titulo.empty() ? g.nombreArchivo : g.titulo;
            h += QStringLiteral("<li><b>%1</b>: %2</li>")
                     .arg(texto(nombre), series.join(QStringLiteral(", ")));
        }
        h += QStringLiteral("</ul>");
    }
    // This text comes from no catalogue. It has to be edited by hand when the chart interactions,
    // the observed-data CSV columns or the command-line names it quotes change.
    h += QStringLiteral(
        "<p>En cada gráfico: al pasar el mouse cerca de un punto se ve su valor; un clic en la "
        "leyenda oculta o muestra una serie; la rueda acerca o aleja, un rectángulo arrastrado "
        "con el botón izquierdo amplía esa zona, el botón del medio desplaza y un doble clic "
        "vuelve a mostrar todo. El clic derecho copia o guarda el gráfico (PNG o SVG) con una "
        "línea que dice el cultivo, el clima y la fecha de la corrida. «Gráficos › Eje "
        "horizontal» elige días de simulación, fechas o días después de la siembra. «Fijar "
        "corrida» deja dibujada la corrida actual, con su propio trazo, para compararla con las "
        "siguientes.</p>"
        "<p>«Archivo › Observados…» carga mediciones de campo (un CSV con las columnas anio, dia "
        "o fecha, variable, valor y, si se conoce, de) y las dibuja como puntos, con barras de ± "
        "de, en cada gráfico de su variable y en su unidad; la línea de resumen da, por "
        "variable, el RMSE y el índice de concordancia d de Willmott. Cada corrida compara las "
        "mediciones de su año y su temporada. «Archivo › Abrir parámetros…» acepta una tabla "
        "[coeficientes] con coeficientes del modelo (<tt>pradelia-cli --list-coefs</tt>).</p>"
        "<h3>Escenarios › Escenarios…</h3><p>Corre muchas temporadas: una fuente de clima y sus "
        "años, y los factores marcados con sus valores (cada combinación es un escenario). "
        "Muestra, por resultado de temporada, una caja por escenario (primer a tercer cuartil, "
        "mediana, mínimo y máximo entre años), las curvas de probabilidad de excedencia, la "
        "tabla resumen y, con dos factores, la grilla de medianas. Guarda y abre el mismo "
        "archivo de escenarios que <tt>pradelia-cli escenarios</tt>.</p>"
        "<h3>Escenarios › Sensibilidad…</h3><p>Abre un estudio de sensibilidad (el archivo de "
        "<tt>pradelia-cli sensibilidad</tt>), lo corre y muestra, por resultado, qué factores "
        "lo mueven: con Morris, μ* (efecto medio absoluto) y σ; con Sobol, los índices total "
        "(ST) y de primer orden (S1). Los factores van ordenados por importancia y cada barra "
        "lleva su intervalo.</p>");
    return h;
}

QString seccionParametros() {
    QString h = QStringLiteral(
        "<h2 id=\"parametros\">Parámetros</h2>"
        "<p>Cada campo de la ventana, con la opción de <tt>pradelia-cli</tt> que le corresponde. "
        "«(jul)» en una etiqueta es el día juliano: 1 = 1 de enero, 365 = 31 de diciembre. "
        "Se acepta coma o punto decimal.</p>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<tr><th>Campo</th><th>Opción</th><th>Unidad</th><th>Valores</th><th>Qué es</th></tr>");
    // One table row per catalogue parameter, in catalogue order.
    for (const DescripcionParametro& d : catalogoParametros()) {
        // The values column depends on the parameter's type: a yes/no option, the list of a
        // choice's value names, or otherwise the range text from textoRango.
        const QString valores = d.tipo == TipoParametro::Opcion ? QStringLiteral("sí / no")
                                : d.tipo == TipoParametro::Eleccion
                                    ? [&] {
                                          QStringList v;
                                          for (const char* n : d.nombresValores)
                                              v << QString::fromUtf8(n);
                                          return v.join(QStringLiteral(", "));
                                      }()
                                    : QString::fromStdString(textoRango(d));
        // valores is escaped here, after joining, so the value names and range text are escaped
        // once, like the fields that pass through texto.
        h += QStringLiteral(
                 "<tr><td>%1</td><td><tt>--%2</tt></td><td>%3</td><td>%4</td>"
                 "<td>%5</td></tr>")
                 .arg(texto(etiquetaEnVentana(d)), texto(d.opcion), texto(d.unidad),
                      valores.toHtmlEscaped(), texto(d.significado));
    }
    return h + QStringLiteral("</table>");
}

QString seccionSalidas() {
    QString h = QStringLiteral(
        "<h2 id=\"salidas\">Salidas diarias</h2>"
        "<p>Las columnas de la tabla de resultados y de «Exportar CSV…», una por día.</p>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<tr><th>Columna</th><th>Unidad</th><th>Qué es</th></tr>");
    // One row per output, in catalogue order, with the name set in <tt> like the parameter
    // options.
    for (const DescripcionSalida& s : catalogoSalidas())
        h += QStringLiteral("<tr><td><tt>%1</tt></td><td>%2</td><td>%3</td></tr>")
                 .arg(texto(s.nombre), texto(s.unidad), texto(s.significado));
    return h + QStringLiteral("</table>");
}

QString seccionModelo() {
    QString h = QStringLiteral("<h2 id=\"modelo\">El modelo</h2>");
    // Structured binding over each two-element row: first the heading, then its paragraph.
    for (const auto& [titulo, parrafo] : kProcesos)
        h += QStringLiteral("<h3>%1</h3><p>%2</p>")
                 .arg(QString::fromUtf8(titulo), QString::fromUtf8(parrafo));
    return h;
}

}  // namespace

// The href anchors match the h2 ids that each section writes, and the sections follow in the bar's
// order.
QString htmlAyuda() {
    return QStringLiteral(
               "<h1>Ayuda de Pradelia</h1><p>"
               "<a href=\"#paneles\">La ventana</a> · "
               "<a href=\"#parametros\">Parámetros</a> · "
               "<a href=\"#salidas\">Salidas diarias</a> · "
               "<a href=\"#modelo\">El modelo</a></p>") +
           seccionPaneles() + seccionParametros() + seccionSalidas() + seccionModelo();
}

// Qt::Window makes this a top-level window of its own, even when it is given a parent.
VentanaAyuda::VentanaAyuda(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("VentanaAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de Pradelia"));
    auto* caja = new QVBoxLayout(this);
    // No margins, so the browser fills the window.
    caja->setContentsMargins(0, 0, 0, 0);
    texto_ = new QTextBrowser(this);
    texto_->setObjectName(QStringLiteral("TextoAyuda"));
    // Links to #ids inside the page are followed by the browser itself, so the link bar scrolls to
    // each section.
    texto_->setOpenLinks(true);
    // The HTML is built once here; a window that already exists keeps the text it was given.
    texto_->setHtml(htmlAyuda());
    caja->addWidget(texto_);
    // Resizes the window to 720×560 px. Each time it is shown, it is shrunk and moved so its frame
    // lies within the available screen area, centred on its parent's window when that is visible.
    mantenerEnPantalla(this, {720, 560});
}

}  // namespace pradelia::ui
