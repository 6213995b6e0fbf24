/*
 * Builds the About window as a top-level, fixed-size widget. It stacks a bold, underlined name, a
 * version line and a read-only credits box that takes the spare height, with a footer row holding
 * the rights notice and a close button. The button's rejected signal and a bare Escape key both
 * call close(), as the title-bar close box does.
 */
#include "ui/acerca_de.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Width and height in pixels; setFixedSize below makes them both the least and the greatest size,
// so the window cannot be resized.
constexpr QSize kTamano{518, 271};

const char* const kCreditos =
    "Pradelia simula, día a día a lo largo de una campaña, el crecimiento de un manchón de "
    "gramón (Cynodon dactylon) dentro de un cultivo de maíz, soja o girasol, junto con el "
    "propio cultivo y el agua del suelo bajo ambos. El modelo del manchón combina la radiación que "
    "deja pasar el canopeo del cultivo, la temperatura y el agua útil de los primeros 40 cm "
    "del suelo; el cultivo construye su área foliar a partir del tiempo térmico y del agua "
    "de su zona de raíces. Programa desarrollado como herramienta de apoyo para el estudio "
    "de la competencia entre cultivos y malezas perennes.";

const char* const kDerechos = "© 2007 Grupo Pradelia. Todos los derechos reservados.";

}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Acerca de Pradelia"));
    // This replaces the flags given to the QWidget constructor. With CustomizeWindowHint, only the
    // listed title, system-menu and close hints appear, so there are no minimize or maximize
    // buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kTamano);

    auto* nombre = new QLabel(QStringLiteral("Pradelia."), this);
    nombre->setObjectName(QStringLiteral("LabelNombre"));
    QFont f = nombre->font();
    f.setBold(true);
    f.setUnderline(true);
    // Four points above the label's inherited size.
    f.setPointSize(f.pointSize() + 4);
    nombre->setFont(f);

    auto* version = new QLabel(QStringLiteral("Versión 1.0"), this);
    version->setObjectName(QStringLiteral("LabelVersion"));

    auto* creditos = new QPlainTextEdit(QString::fromUtf8(kCreditos), this);
    creditos->setObjectName(QStringLiteral("MemoCreditos"));
    creditos->setReadOnly(true);
    // Disabled as well as read-only, so the credits take no focus or selection and are drawn with
    // the disabled palette.
    creditos->setEnabled(false);
    creditos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* derechos = new QLabel(QString::fromUtf8(kDerechos), this);
    derechos->setObjectName(QStringLiteral("LabelDerechos"));

    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(16, 12, 16, 10);
    caja->addWidget(nombre);
    caja->addWidget(version);
    // Stretch 1 gives the credits whatever height the name, version and footer rows leave.
    caja->addWidget(creditos, 1);
    // "Cerrar" and Escape close it, besides its close box.
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botones->setObjectName(QStringLiteral("BotonesAcercaDe"));
    botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Cerrar"));
    connect(botones, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* pie = new QHBoxLayout;
    pie->addWidget(derechos, 1);
    pie->addWidget(botones);
    caja->addLayout(pie);
}

void TForm3::keyPressEvent(QKeyEvent* evento) {
    // Only Escape with no modifier closes the window; Shift+Escape and other combinations fall
    // through to the base handler.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Every other key goes to QWidget's default handling.
    QWidget::keyPressEvent(evento);
}
