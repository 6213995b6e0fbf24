import pandas as pd
import pytest

import pradelia
from pradelia import _pradelia
from conftest import EJEMPLOS, correr_cli

# Un estudio chico: dos factores, 8 filas base, tres años.
ESTUDIO = {
    "clima": str(EJEMPLOS / "clima"),
    "anios": {"desde": 1980, "hasta": 1982},
    "suelo": str(EJEMPLOS / "soil.dat"),
    "semilla": 1,
    "parametros": {"cultivo": "maiz", "dia_ini": 250, "dia_fin": 120},
    "sensibilidad": {
        "metodo": "sobol", "muestras": 8, "semilla": 1, "anios": "juntos",
        "resultados": ["supGramon_final"],
        "factores": {"fecha_siembra": {"desde": 258, "hasta": 320},
                     "coef.eurGramon": {"desde": 2.5, "hasta": 5}},
    },
}


def test_tablas_iguales_a_las_de_la_linea_de_comandos(tmp_path):
    archivo = tmp_path / "estudio.toml"
    archivo.write_text(pradelia._texto_toml(ESTUDIO))
    salida = tmp_path / "salida"
    estado, _, error = correr_cli("sensibilidad", archivo, "--salida", salida, "--hilos", 2)
    assert estado == 0, error
    tablas = _pradelia.sensibilidad(str(archivo), None, 2)
    assert tablas.muestras == (salida / "muestras.csv").read_text()
    assert tablas.indices == (salida / "indices.csv").read_text()
    muestras, indices = pradelia.sensibilidad(ESTUDIO, hilos=1)
    pd.testing.assert_frame_equal(muestras, pd.read_csv(salida / "muestras.csv"))
    pd.testing.assert_frame_equal(indices, pd.read_csv(salida / "indices.csv"))


def test_negativa_con_el_lugar_en_el_archivo():
    factores = {"fecha_siembr": {"desde": 258, "hasta": 320}}
    estudio = {**ESTUDIO, "sensibilidad": {**ESTUDIO["sensibilidad"], "factores": factores}}
    with pytest.raises(ValueError) as negativa:
        pradelia.sensibilidad(estudio)
    assert "(diccionario):" in str(negativa.value) and "fecha-siembra" in str(negativa.value)
