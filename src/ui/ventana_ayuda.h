// The help window F1 and "Ayuda" open: what each panel shows, every
// parameter and every output, and the model's processes in a few
// paragraphs. The parameter and output sections are written from their
// catalogues, so that the help says what the program does today.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace pradelia::ui {

// The whole help text as HTML.
QString htmlAyuda();

class VentanaAyuda : public QWidget {
    Q_OBJECT

  public:
    explicit VentanaAyuda(QWidget* parent = nullptr);
    QTextBrowser* texto() const { return texto_; }

  private:
    QTextBrowser* texto_;
};

}  // namespace pradelia::ui
