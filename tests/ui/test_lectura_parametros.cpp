// Reading the run parameters from the window: the defaults give the model's
// default record; a decimal comma or point is accepted in every locale,
// integer fields truncate toward zero; the first field the run uses that is
// not a number stops the reading and is named; every option control feeds
// its field.
#include <QAbstractButton>
#include <cmath>
#include <limits>

#include "soporte_ui.h"
#include "ui/lectura_parametros.h"

using pradelia::ui::leerParametros;

namespace {

// The value a numeric field was read into, by the edit's name.
double valorCampo(const pradelia::ParametrosCorrida& p, const QString& edit) {
    const QHash<QString, double> valores{
        {"Edit1", p.diaIni},
        {"Edit2", p.diaFin},
        {"Edit4", p.fechaSiembra},
        {"Edit6", p.densidad},
        {"EditEsp", p.espaciamiento},
        {"Edit3", p.escala},
        {"EditSinGrilla", p.radioInicial},
        {"Editdiagramon", p.inicioGramon},
        {"EditMSA", p.biomasaAereaInicial},
        {"EditMSS", p.biomasaSubtInicial},
        {"EditFinExp", p.diaFinExp},
        {"EditComLlen", p.diaComLlen},
    };
    // QHash::value returns NaN for an edit name missing from the table, so asking about an edit
    // that is not listed yields NaN rather than some other field's value.
    return valores.value(edit, std::nan(""));
}

// The option fields by name, read as ints; the crop enum is cast so every option compares the same
// way, and an unknown name gives -1.
int valorOpcion(const pradelia::ParametrosCorrida& p, const QString& campo) {
    const QHash<QString, int> valores{
        {"considerarFactorAgua", p.considerarFactorAgua},
        {"cultivo", int(p.cultivo)},
        {"modeloCultivo", p.modeloCultivo},
        {"modeloGramon", p.modeloGramon},
        {"sinGrilla", p.sinGrilla},
        {"labranzas", p.labranzas},
        {"herram", p.herram},
        {"denso", p.denso},
        {"submodeloEmergencia", p.submodeloEmergencia},
    };
    return valores.value(campo, -1);
}

// Spanish (Argentina) uses a comma as its decimal separator and a point for thousands, so it tests
// the comma side of "either separator in either locale".
const QLocale kComa(QLocale::Spanish, QLocale::Argentina);

}  // namespace

// Each private slot is a test; QtTest calls init before and cleanup after every test function and
// every data row, so each case starts from a new window holding its defaults.
class TestLecturaParametros : public QObject {
    Q_OBJECT

  private slots:
    // The window gets the temporary directory's path, so nothing it writes lands in the source
    // tree.
    void init() { ventana_ = std::make_unique<TForm1>(dir_.path()); }
    void cleanup() { ventana_.reset(); }

    void defectos();
    void numeros_data();
    void numeros();
    void primerCampoInvalido_data();
    void primerCampoInvalido();
    void camposDeSoja_data();
    void camposDeSoja();
    void opciones_data();
    void opciones();
    void gruposDeRadios();

  private:
    // Created once with the test object and kept for every test; only the window is rebuilt each
    // time.
    QTemporaryDir dir_;
    std::unique_ptr<TForm1> ventana_;
};

// The window's defaults are the model's defaults, field by field.
void TestLecturaParametros::defectos() {
    // Read with the C locale, the untouched window must give a record the reader accepts.
    const auto lectura = leerParametros(*ventana_, QLocale::c());
    QVERIFY(lectura.ok());
    const pradelia::ParametrosCorrida& p = lectura.parametros;
    // A default-constructed record is the reference the window's defaults must match.
    const pradelia::ParametrosCorrida d;
    for (const auto& campo : pradelia::ui::camposNumericos()) {
        const QString edit = QLatin1String(campo.control);
        QCOMPARE(valorCampo(p, edit), valorCampo(d, edit));
    }
    // Each name must be a key of valorOpcion; an unknown name gives -1 on both sides and would
    // check nothing.
    for (const char* opcion : {"considerarFactorAgua", "cultivo", "modeloCultivo", "modeloGramon",
                               "sinGrilla", "labranzas", "herram", "denso", "submodeloEmergencia"})
        QCOMPARE(valorOpcion(p, QLatin1String(opcion)), valorOpcion(d, QLatin1String(opcion)));
}

// Each row writes one text into one edit and reads the whole window; valor is only checked when ok
// is true.
void TestLecturaParametros::numeros_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("valor");
    const QLocale c = QLocale::c();
    const double inf = std::numeric_limits<double>::infinity();
    // Integer fields truncate toward zero: 304.9 gives 304, -0.5 gives 0 rather than -1, and -7.9
    // gives -7.
    QTest::newRow("entero truncado") << c << "Edit1"
                                     << "304.9" << true << 304.0;
    QTest::newRow("negativo hacia cero") << c << "Edit2"
                                         << "-0.5" << true << 0.0;
    QTest::newRow("negativo truncado") << c << "Edit4"
                                       << "-7.9" << true << -7.0;
    QTest::newRow("real conserva fracción") << c << "Edit6"
                                            << "7.25" << true << 7.25;
    QTest::newRow("blancos alrededor") << c << "EditEsp"
                                       << " 70 " << true << 70.0;
    QTest::newRow("exponente") << c << "EditMSA"
                               << "1e2" << true << 100.0;
    QTest::newRow("panel soja, entero") << c << "EditFinExp"
                                        << "98.7" << true << 98.0;
    QTest::newRow("panel soja, llenado") << c << "EditComLlen"
                                         << "120" << true << 120.0;
    QTest::newRow("escala oculta") << c << "Edit3"
                                   << "2.5" << true << 2.5;
    // Too large for an integer field, 1e12 is held at 2147483647 instead of wrapping, while a real
    // field given 1e40 reads as infinity; typing "inf" is still refused below.
    QTest::newRow("entero enorme acotado") << c << "Edit1"
                                           << "1e12" << true << 2147483647.0;
    QTest::newRow("real fuera de precisión") << c << "EditMSS"
                                             << "1e40" << true << inf;
    QTest::newRow("coma decimal") << kComa << "Edit6"
                                  << "0,5" << true << 0.5;
    QTest::newRow("coma, entero truncado") << kComa << "Edit1"
                                           << "304,9" << true << 304.0;
    // Either separator in either locale; no field has thousands separators.
    QTest::newRow("punto en locale de coma") << kComa << "Edit6"
                                             << "0.5" << true << 0.5;
    // The C locale takes a comma as the decimal separator too, and the integer rule still
    // truncates: "305,9" gives 305.
    QTest::newRow("coma en locale C") << c << "Edit6"
                                      << "7,5" << true << 7.5;
    QTest::newRow("coma en locale C, entero") << c << "Edit4"
                                              << "305,9" << true << 305.0;
    // Neither locale accepts a separator used for thousands: "1.000,5" and "1,000.5" are both
    // refused, even where the locale would group digits that way.
    QTest::newRow("punto como miles, coma decimal") << kComa << "EditMSA"
                                                    << "1.000,5" << false << 0.0;
    QTest::newRow("coma como miles, punto decimal") << c << "EditMSA"
                                                    << "1,000.5" << false << 0.0;
    QTest::newRow("dos comas") << kComa << "Edit6"
                               << "7,5,1" << false << 0.0;
    QTest::newRow("letras") << c << "Editdiagramon"
                            << "diez" << false << 0.0;
    // An empty field is refused with its own message, checked separately in numeros.
    QTest::newRow("vacío") << c << "EditSinGrilla"
                           << "" << false << 0.0;
    QTest::newRow("infinito escrito") << c << "Edit6"
                                      << "inf" << false << 0.0;
    QTest::newRow("nan escrito") << c << "Edit6"
                                 << "nan" << false << 0.0;
    QTest::newRow("número y texto") << c << "Edit2"
                                    << "40 días" << false << 0.0;
}

void TestLecturaParametros::numeros() {
    QFETCH(QLocale, locale);
    QFETCH(QString, edit);
    QFETCH(QString, texto);
    QFETCH(bool, ok);
    QFETCH(double, valor);
    // The helper takes the control's name as a char pointer, so the QString from the row is
    // converted first.
    soporte::escribir(*ventana_, edit.toLatin1().constData(), texto);
    const auto lectura = leerParametros(*ventana_, locale);
    QCOMPARE(lectura.ok(), ok);
    // For accepted rows only the value read matters; the message checks below apply to refused
    // rows.
    if (ok) {
        QCOMPARE(valorCampo(lectura.parametros, edit), valor);
        return;
    }
    // The expected label comes from the same field table the reader uses; if the edit were not in
    // that table, etiqueta would stay empty.
    QString etiqueta;
    for (const auto& campo : pradelia::ui::camposNumericos())
        if (edit == QLatin1String(campo.control)) etiqueta = pradelia::ui::etiquetaCampo(campo);
    QCOMPARE(lectura.campo, etiqueta);
    QCOMPARE(lectura.control, edit);
    QVERIFY(lectura.mensaje.startsWith(etiqueta));
    // An empty field must give exactly "<label> está vacío."; any other refusal must quote the
    // text between « » and say that a comma or a point is accepted.
    if (texto.isEmpty()) {
        QCOMPARE(lectura.mensaje, etiqueta + QStringLiteral(" está vacío."));
    } else {
        QVERIFY(lectura.mensaje.contains(QStringLiteral("«%1»").arg(texto)));
        QVERIFY(lectura.mensaje.contains(QStringLiteral("coma o punto")));
    }
}

// Both edits get non-numeric text. campo is always the label of the second column's edit, so each
// row shows that field being read first: Densidad before EditMSA, Escala before EditSinGrilla, the
// end day before Editdiagramon, and EditMSS before the soybean panel.
void TestLecturaParametros::primerCampoInvalido_data() {
    QTest::addColumn<QString>("primero");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("campo");
    QTest::newRow("densidad antes que biomasa") << "EditMSA"
                                                << "Edit6"
                                                << "Densidad (Pl/m2):";
    QTest::newRow("escala antes que radio") << "EditSinGrilla"
                                            << "Edit3"
                                            << "Escala";
    QTest::newRow("fin antes que inicio de gramón") << "Editdiagramon"
                                                    << "Edit2"
                                                    << "Día Fin Simulación (jul):";
    QTest::newRow("panel soja al final") << "EditComLlen"
                                         << "EditMSS"
                                         << "Biomasa Subterránea (g)";
}

// The soybean days refuse only runs that use them; elsewhere an unreadable
// one keeps its default.
void TestLecturaParametros::camposDeSoja_data() {
    // cultivo names the crop radio button, and modeloCultivo sets CheckBox4. rechaza is true only
    // when soybean is chosen together with that box.
    QTest::addColumn<QString>("cultivo");
    QTest::addColumn<bool>("modeloCultivo");
    QTest::addColumn<bool>("rechaza");
    QTest::newRow("maíz") << "RadioButton3" << true << false;
    QTest::newRow("girasol") << "RadioButton5" << true << false;
    QTest::newRow("soja sin modelo de cultivo") << "RadioButton4" << false << false;
    QTest::newRow("soja") << "RadioButton4" << true << true;
}

void TestLecturaParametros::camposDeSoja() {
    QFETCH(QString, cultivo);
    QFETCH(bool, modeloCultivo);
    QFETCH(bool, rechaza);
    // The crop radio is checked, which unchecks the other crops in its group.
    ventana_->findChild<QAbstractButton*>(cultivo)->setChecked(true);
    ventana_->findChild<QAbstractButton*>(QStringLiteral("CheckBox4"))->setChecked(modeloCultivo);
    for (const char* edit : {"EditFinExp", "EditComLlen"}) {
        // The text has a letter in place of a digit, so it does not parse as a number.
        soporte::escribir(*ventana_, edit, QStringLiteral("1O0"));
        const auto lectura = leerParametros(*ventana_, QLocale::c());
        QCOMPARE(lectura.ok(), !rechaza);
        if (rechaza) {
            QCOMPARE(lectura.control, QLatin1String(edit));
        } else {
            // When the run does not use them, both soybean days stay at 98 and 112, even the one
            // whose edit holds bad text.
            QCOMPARE(lectura.parametros.diaFinExp, 98);
            QCOMPARE(lectura.parametros.diaComLlen, 112);
        }
        // The edit is set back to its value before the next one is spoiled, so a refused run names
        // only the edit under test rather than the one spoiled earlier.
        soporte::escribir(*ventana_, edit,
                          QString::number(qstrcmp(edit, "EditFinExp") == 0 ? 98 : 112));
    }
}

void TestLecturaParametros::primerCampoInvalido() {
    QFETCH(QString, primero);
    QFETCH(QString, segundo);
    QFETCH(QString, campo);
    soporte::escribir(*ventana_, primero.toLatin1().constData(), QStringLiteral("x"));
    soporte::escribir(*ventana_, segundo.toLatin1().constData(), QStringLiteral("y"));
    QCOMPARE(leerParametros(*ventana_, QLocale::c()).campo, campo);
}

// Each row sets one check box or radio button and names the field and the int it should produce;
// rows with marcar false show that clearing a box yields 0.
void TestLecturaParametros::opciones_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("marcar");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("valor");
    QTest::newRow("Soja") << "RadioButton4" << true << "cultivo" << int(pradelia::Cultivo::Soja);
    QTest::newRow("Girasol") << "RadioButton5" << true << "cultivo"
                             << int(pradelia::Cultivo::Girasol);
    QTest::newRow("sin factor agua") << "CheckBox5" << false << "considerarFactorAgua" << 0;
    QTest::newRow("sin modelo gramón") << "CheckBox3" << false << "modeloGramon" << 0;
    QTest::newRow("sin modelo cultivo") << "CheckBox4" << false << "modeloCultivo" << 0;
    QTest::newRow("grilla") << "CheckSinGrilla" << false << "sinGrilla" << 0;
    QTest::newRow("labranzas") << "CheckBox1" << true << "labranzas" << 1;
    QTest::newRow("Rastra + rolo") << "RadioButton2" << true << "herram" << 2;
    QTest::newRow("Ralo") << "RadioButton9" << true << "denso" << 2;
    QTest::newRow("emergencia") << "CheckBox2" << true << "submodeloEmergencia" << 1;
}

void TestLecturaParametros::opciones() {
    QFETCH(QString, control);
    QFETCH(bool, marcar);
    QFETCH(QString, campo);
    QFETCH(int, valor);
    // Checking a radio button unchecks the others in its exclusive group, so only its own option
    // changes.
    ventana_->findChild<QAbstractButton*>(control)->setChecked(marcar);
    const auto lectura = leerParametros(*ventana_, QLocale::c());
    QVERIFY(lectura.ok());
    QCOMPARE(valorOpcion(lectura.parametros, campo), valor);
}

// Crop, tool and density are three separate choices.
void TestLecturaParametros::gruposDeRadios() {
    // Looks up a button by object name; a missing name would give null.
    auto boton = [this](const char* n) {
        return ventana_->findChild<QAbstractButton*>(QLatin1String(n));
    };
    // click() acts like a user's press, so the button groups' exclusivity applies.
    boton("RadioButton4")->click();
    // Choosing soybean clears maize, but it must not clear buttons in the other two groups.
    QVERIFY(!boton("RadioButton3")->isChecked());
    boton("RadioButton2")->click();
    boton("RadioButton9")->click();
    // RadioButton2 and RadioButton9 each cleared only their own group's default (1 and 8), while
    // the crop choice made first is still set, so there are three independent groups.
    QVERIFY(!boton("RadioButton1")->isChecked());
    QVERIFY(!boton("RadioButton8")->isChecked());
    QVERIFY(boton("RadioButton4")->isChecked());
    QVERIFY(boton("RadioButton2")->isChecked());
    // The three choices reach the record as the soybean crop, herram 2 and denso 2.
    const auto p = leerParametros(*ventana_, QLocale::c()).parametros;
    QCOMPARE(p.cultivo, pradelia::Cultivo::Soja);
    QCOMPARE(p.herram, 2);
    QCOMPARE(p.denso, 2);
}

QTEST_MAIN(TestLecturaParametros)
#include "test_lectura_parametros.moc"
