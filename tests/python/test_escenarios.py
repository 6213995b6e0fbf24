import os
import signal
import subprocess
import sys
import textwrap
import time

import pandas as pd
import pytest

import pradelia
from pradelia import _pradelia
from conftest import EJEMPLOS, correr_cli

ARCHIVO = EJEMPLOS / "escenarios" / "siembra_densidad.toml"


@pytest.fixture(scope="module")
def tablas_cli(tmp_path_factory):
    salida = tmp_path_factory.mktemp("escenarios")
    estado, _, error = correr_cli("escenarios", ARCHIVO, "--salida", salida, "--hilos", 2)
    assert estado == 0, error
    return salida


def test_tablas_iguales_a_las_de_la_linea_de_comandos(tablas_cli):
    # El mismo texto, byte a byte, y por eso la misma tabla leída.
    tablas = _pradelia.escenarios(str(ARCHIVO), None, 1, 1, 2)
    assert tablas.cabecera_temporadas + tablas.temporadas == \
        (tablas_cli / "temporadas.csv").read_text()
    assert tablas.cabecera_resumen + tablas.resumen == (tablas_cli / "resumen.csv").read_text()
    temporadas, resumen = pradelia.escenarios(ARCHIVO, resumen=True, hilos=1)
    pd.testing.assert_frame_equal(temporadas, pd.read_csv(tablas_cli / "temporadas.csv"))
    pd.testing.assert_frame_equal(resumen, pd.read_csv(tablas_cli / "resumen.csv"))


def test_diccionario_igual_al_archivo(tablas_cli):
    escenario = {
        "clima": str(EJEMPLOS / "clima"),
        "anios": {"desde": 1970, "hasta": 2005},
        "suelo": str(EJEMPLOS / "soil.dat"),
        "semilla": 1,
        "parametros": {"cultivo": "maiz", "dia_ini": 250, "dia_fin": 120},
        "factores": {"fecha_siembra": [258, 274, 289, 305, 320],
                     "densidad": {"desde": 5, "hasta": 9, "paso": 2}},
    }
    pd.testing.assert_frame_equal(pradelia.escenarios(escenario),
                                  pd.read_csv(tablas_cli / "temporadas.csv"))


def test_porciones_unidas_igual_a_la_corrida_entera(tablas_cli):
    porciones = [pradelia._pradelia.escenarios(str(ARCHIVO), None, k, 4, 1) for k in (1, 2, 3, 4)]
    assert porciones[0].cabecera_temporadas + "".join(p.temporadas for p in porciones) == \
        (tablas_cli / "temporadas.csv").read_text()


@pytest.mark.parametrize("escenario, parte, mensaje", [
    ({"clima": "no-existe", "suelo": str(EJEMPLOS / "soil.dat")}, None, "no-existe"),
    ({"clima": str(EJEMPLOS / "clima"), "suelo": str(EJEMPLOS / "soil.dat"),
      "factores": {"densidd": [5, 7]}}, None, "densidad"),
    (ARCHIVO, (3, 2), "1 <= K <= N"),
])
def test_negativas(escenario, parte, mensaje):
    with pytest.raises(ValueError, match=mensaje):
        pradelia.escenarios(escenario, parte=parte)


def test_ctrl_c_detiene_la_corrida():
    # Un barrido largo en otro intérprete, interrumpido a poco de empezar:
    # KeyboardInterrupt llega pronto y el intérprete sigue en pie.
    programa = textwrap.dedent(f"""
        import sys, time, pradelia
        escenario = {{
            "clima": {str(EJEMPLOS / 'clima')!r}, "suelo": {str(EJEMPLOS / 'soil.dat')!r},
            "parametros": {{"dia_ini": 250, "dia_fin": 120}},
            "factores": {{"fecha_siembra": {{"desde": 250, "hasta": 330, "paso": 1}},
                         "densidad": {{"desde": 3, "hasta": 12, "paso": 0.1}}}},
        }}
        print("empieza", flush=True)
        inicio = time.monotonic()
        try:
            pradelia.escenarios(escenario, hilos=2)
        except KeyboardInterrupt:
            print("interrumpida", round(time.monotonic() - inicio, 1), flush=True)
    """)
    hijo = subprocess.Popen([sys.executable, "-c", programa], stdout=subprocess.PIPE, text=True,
                            env=os.environ)
    assert hijo.stdout.readline().strip() == "empieza"
    time.sleep(1.5)
    hijo.send_signal(signal.SIGINT)
    salida, _ = hijo.communicate(timeout=30)
    assert hijo.returncode == 0
    assert salida.startswith("interrumpida")
