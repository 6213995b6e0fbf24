// The About window: name, version, credits and rights. Not modal; closed with
// its close box, its "Cerrar" button or Escape.
#pragma once

#include <QWidget>

class TForm3 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm3(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
