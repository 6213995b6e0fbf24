// The run's daily outputs inside the program: one row per simulated day, the
// date (day and month) beside the Julian day, each header with its unit;
// sortable by any column, and Ctrl+C copies the selection as tab-separated
// text a spreadsheet pastes. Its contents are the CSV that "Exportar CSV…"
// and the command line's --csv write.
#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QString>

class QTableView;
class QStandardItemModel;

namespace pradelia::ui {

// "Temperatura máxima" style headers are not needed: the CSV's names with
// their unit, e.g. "tmax (°C)".
QString encabezadoConUnidad(const QString& nombre);

class TablaResultados : public QDialog {
    Q_OBJECT

  public:
    explicit TablaResultados(QWidget* parent = nullptr);

    // Fills the table from the CSV text of a run.
    void mostrar(const QString& csv);
    QStandardItemModel* modelo() const { return modelo_; }
    QTableView* vista() const { return vista_; }
    // The selected cells as tab-separated lines, headers first.
    QString textoSeleccion() const;

  protected:
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    QString textoCelda(const QModelIndex& i) const;
    QTableView* vista_;
    QStandardItemModel* modelo_;
};

}  // namespace pradelia::ui
