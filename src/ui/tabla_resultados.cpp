/*
 * Shows a run's CSV in a read-only, sortable table inside a dialog and copies the selected cells
 * to the clipboard. mostrar rebuilds the model from the CSV text and adds a day-and-month column
 * after the Julian day. Each cell keeps a numeric sort key in Qt::UserRole, which the constructor
 * makes the model's sort role. keyPressEvent catches the copy shortcut and puts the text from
 * textoSeleccion, built cell by cell with textoCelda, on the clipboard.
 */
#include "ui/tabla_resultados.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "model/catalogos/catalogo_salidas.h"

namespace pradelia::ui {

namespace {

// Initial dialog size in px, width by height.
constexpr QSize kTamano{900, 500};

}  // namespace

// Looks the column up in the output catalogue; an unknown column, or one whose unit is an empty
// string, keeps its bare name.
QString encabezadoConUnidad(const QString& nombre) {
    const DescripcionSalida* salida = salidaPorNombre(nombre.toStdString());
    if (!salida || !*salida->unidad) return nombre;
    return QStringLiteral("%1 (%2)").arg(nombre, QString::fromUtf8(salida->unidad));
}

TablaResultados::TablaResultados(QWidget* parent)
    : QDialog(parent), vista_(new QTableView(this)), modelo_(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("TablaResultados"));
    setWindowTitle(QStringLiteral("Tabla de resultados"));
    vista_->setObjectName(QStringLiteral("VistaTabla"));
    vista_->setModel(modelo_);
    // Every cell sorts by the value it stands for: numbers as numbers, dates
    // by their day in the season (which crosses the new year).
    modelo_->setSortRole(Qt::UserRole);
    vista_->setSortingEnabled(true);
    vista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vista_->verticalHeader()->hide();
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* caja = new QVBoxLayout(this);
    caja->addWidget(vista_);
    caja->addWidget(botones);
    resize(kTamano);
}

void TablaResultados::mostrar(const QString& csv) {
    // clear() drops the previous run's headers as well as its rows, so a CSV with other columns
    // starts from scratch.
    modelo_->clear();
    const QStringList lineas = csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lineas.isEmpty()) return;
    const QStringList nombres = lineas.front().split(QLatin1Char(','));
    // This is -1 when the CSV has no Julian column; then no index matches it and no date column is
    // added.
    const qsizetype juliano = nombres.indexOf(QStringLiteral("diaJuliano"));
    QStringList encabezados;
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        encabezados << encabezadoConUnidad(nombres[i]);
        // The date header goes right after the Julian one, at the same place where each row
        // inserts its date cell.
        if (i == juliano) encabezados << QStringLiteral("fecha (dd/mm)");
    }
    modelo_->setHorizontalHeaderLabels(encabezados);
    for (qsizetype l = 1; l < lineas.size(); ++l) {
        const QStringList valores = lineas[l].split(QLatin1Char(','));
        QList<QStandardItem*> fila;
        for (qsizetype i = 0; i < valores.size(); ++i) {
            auto* celda = new QStandardItem;
            // Both roles hold the parsed number: the view shows it in its locale, and the model
            // sorts by it.
            celda->setData(valores[i].toDouble(), Qt::DisplayRole);
            celda->setData(valores[i].toDouble(), Qt::UserRole);
            celda->setEditable(false);
            fila << celda;
            if (i == juliano) {
                // The reference year has no 29 February, which matches the 365-day season the help
                // describes: Julian day 60 shows as 01/03.
                const QDate fecha = QDate(2001, 1, 1).addDays(valores[i].toInt() - 1);
                auto* dia = new QStandardItem(fecha.toString(QStringLiteral("dd/MM")));
                // l counts lines after the header, so the first simulated day has key 1 and each
                // later day one more.
                dia->setData(int(l), Qt::UserRole);  // simulation day
                dia->setEditable(false);
                fila << dia;
            }
        }
        modelo_->appendRow(fila);
    }
    vista_->resizeColumnsToContents();
}

// What the cell shows, in the locale's form, so that a spreadsheet of that
// locale pastes it as a number.
QString TablaResultados::textoCelda(const QModelIndex& i) const {
    // The view's delegate formats the value in the view's locale, e.g. 2.5 as "2,5" in Spanish.
    // Without a styled delegate, the variant's plain text is used.
    if (const auto* d = qobject_cast<QStyledItemDelegate*>(vista_->itemDelegateForIndex(i)))
        return d->displayText(i.data(), vista_->locale());
    return i.data().toString();
}

QString TablaResultados::textoSeleccion() const {
    QModelIndexList celdas = vista_->selectionModel()->selectedIndexes();
    if (celdas.isEmpty()) return {};
    std::sort(celdas.begin(), celdas.end());
    // The copied block is the smallest rectangle holding every selected cell. A selection of (row
    // 0, col 1) and (row 2, col 3) copies rows 0–2 by columns 1–3.
    int filaMin = celdas.front().row(), filaMax = filaMin;
    int colMin = celdas.front().column(), colMax = colMin;
    for (const QModelIndex& i : celdas) {
        filaMin = std::min(filaMin, i.row());
        filaMax = std::max(filaMax, i.row());
        colMin = std::min(colMin, i.column());
        colMax = std::max(colMax, i.column());
    }
    QStringList lineas;
    QStringList encabezado;
    for (int c = colMin; c <= colMax; ++c)
        encabezado << modelo_->headerData(c, Qt::Horizontal).toString();
    lineas << encabezado.join(QLatin1Char('\t'));
    for (int f = filaMin; f <= filaMax; ++f) {
        QStringList fila;
        for (int c = colMin; c <= colMax; ++c) {
            const QModelIndex i = modelo_->index(f, c);
            // Unselected cells inside the rectangle are copied as empty fields, which keeps each
            // row's tabs aligned with the header.
            fila << (vista_->selectionModel()->isSelected(i) ? textoCelda(i) : QString());
        }
        lineas << fila.join(QLatin1Char('\t'));
    }
    return lineas.join(QLatin1Char('\n'));
}

void TablaResultados::keyPressEvent(QKeyEvent* evento) {
    // Only the copy shortcut is taken here; every other key goes to QDialog, so Escape still
    // closes the dialog.
    if (evento->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(textoSeleccion());
        return;
    }
    QDialog::keyPressEvent(evento);
}

}  // namespace pradelia::ui
