import pandas as pd
import pytest

import pradelia
from conftest import EJEMPLOS, correr_cli

OBSERVADOS = EJEMPLOS / "observados" / "gramon_1986.csv"


@pytest.fixture
def calibracion(tmp_path):
    """La calibración del ejemplo, corta: un arranque y pocas evaluaciones."""
    archivo = tmp_path / "calibracion.toml"
    escenarios = (EJEMPLOS / "observados" / "temporada.toml").as_posix()
    archivo.write_text(f'''escenarios = "{escenarios}"
metodo = "bobyqa"
arranques = 2
evaluaciones = 12
semilla = 3

[ajustar]
"coef.eurGramon" = {{ desde = 2, hasta = 6 }}
"coef.luzAGramon" = {{ desde = 0.05, hasta = 0.5 }}

[variables]
supGramon = 1
biomasaAereaDia = 2
''')
    return archivo


def test_calibrar_da_las_tablas_de_la_linea_de_comandos(calibracion, tmp_path):
    salida = tmp_path / "salida"
    estado, _, error = correr_cli("calibrar", calibracion, "--observados", OBSERVADOS,
                                  "--salida", salida, "--hilos", 2)
    assert estado == 0, error
    r = pradelia.calibrar(calibracion, OBSERVADOS, hilos=1)
    for tabla in ("calibracion", "ajuste", "pares", "traza"):
        pd.testing.assert_frame_equal(r[tabla], pd.read_csv(salida / f"{tabla}.csv"),
                                      check_exact=True, obj=tabla)
    assert r["coeficientes"] == (salida / "coeficientes.toml").read_text()
    cli = pd.read_csv(salida / "calibracion.csv", float_precision="round_trip")
    assert r["mejor"] == dict(zip(cli.nombre, cli.mejor))
    inicial, calibrado = r["objetivo"]
    assert calibrado <= inicial
    assert len(r["traza"]) > 1


def test_calibrar_rechaza_como_la_linea_de_comandos(calibracion, tmp_path):
    # Sólo una variable sin peso en el archivo de calibración.
    sin_peso = tmp_path / "sin_peso.csv"
    sin_peso.write_text("anio,dia,variable,valor\n1986,314,iafCultivo,1\n")
    for observados in (tmp_path / "no-existe.csv", sin_peso):
        estado, _, error = correr_cli("calibrar", calibracion, "--observados", observados,
                                      "--salida", tmp_path / "salida")
        assert estado == 1
        mensaje = "\n".join(l for l in error.splitlines() if not l.startswith("aviso: "))
        with pytest.raises(ValueError) as negativa:
            pradelia.calibrar(calibracion, observados)
        assert str(negativa.value) == mensaje
        assert not (tmp_path / "salida").exists()
