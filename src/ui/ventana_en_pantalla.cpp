#include "ui/ventana_en_pantalla.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace pradelia::ui {

namespace {

// A frame as window managers draw it, before the real one is known: the
// title bar above, thin borders elsewhere.
constexpr QMargins kMarcoEstimado{8, 36, 8, 8};
constexpr int kRevisionesMs[] = {0, 150, 500};

QMargins marcoDe(const QWidget& v) {
    const QRect dentro = v.geometry();
    const QRect fuera = v.frameGeometry();
    if (!v.isVisible() || dentro == fuera) return kMarcoEstimado;
    return {dentro.left() - fuera.left(), dentro.top() - fuera.top(),
            fuera.right() - dentro.right(), fuera.bottom() - dentro.bottom()};
}

void colocar(QWidget& v, QSize deseado) {
    QScreen* pantalla = v.screen();
    if (const QWidget* padre = v.parentWidget(); padre && padre->screen())
        pantalla = padre->screen();
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QMargins marco = marcoDe(v);
    const QRect disponible = pantalla->availableGeometry();
    const QSize tamano = (v.isVisible() ? v.size() : deseado)
                             .boundedTo(disponible.marginsRemoved(marco).size())
                             .expandedTo(v.minimumSize());
    if (tamano != v.size()) v.resize(tamano);
    // move() places the frame of a window: the frame goes inside the area.
    QRect lugar(QPoint(), v.size().grownBy(marco));
    const QWidget* padre = v.parentWidget() ? v.parentWidget()->window() : nullptr;
    lugar.moveCenter(padre && padre->isVisible() ? padre->frameGeometry().center()
                                                 : disponible.center());
    lugar.moveLeft(std::clamp(lugar.left(), disponible.left(),
                              std::max(disponible.left(), disponible.right() - lugar.width() + 1)));
    lugar.moveTop(std::clamp(lugar.top(), disponible.top(),
                             std::max(disponible.top(), disponible.bottom() - lugar.height() + 1)));
    if (lugar.topLeft() != v.pos()) v.move(lugar.topLeft());
}

class Colocador : public QObject {
  public:
    Colocador(QWidget* ventana, QSize deseado) : QObject(ventana), deseado_(deseado) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* v = static_cast<QWidget*>(objeto);
        if (evento->type() == QEvent::Show) {
            colocar(*v, deseado_);
            // The frame is known once the window manager has drawn it, which
            // it does in its own time: look again then.
            for (int ms : kRevisionesMs)
                QTimer::singleShot(ms, v, [v, this] {
                    if (v->isVisible() &&
                        !v->screen()->availableGeometry().contains(v->frameGeometry()))
                        colocar(*v, deseado_);
                });
        }
        return false;
    }

  private:
    QSize deseado_;
};

}  // namespace

void mantenerEnPantalla(QWidget* ventana, QSize deseado) {
    ventana->resize(deseado);
    ventana->installEventFilter(new Colocador(ventana, deseado));
}

}  // namespace pradelia::ui
