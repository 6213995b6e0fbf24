import numpy as np
import pandas as pd
import pytest

import pradelia
from conftest import EJEMPLOS, correr_cli, csv_cli

SUELO = EJEMPLOS / "soil.dat"
COORDENADAS = EJEMPLOS / "coordenadas.dat"

# (parámetros de Python, opciones de pradelia-cli): la misma temporada.
TEMPORADAS = [
    ({"cultivo": "maiz", "fecha_siembra": 305}, ["--cultivo", "maiz", "--fecha-siembra", "305"]),
    ({"cultivo": "soja", "densidad": 30.0, "dia_ini": 250, "dia_fin": 120},
     ["--cultivo", "soja", "--densidad", "30.0", "--dia-ini", "250", "--dia-fin", "120"]),
    ({"cultivo": "girasol", "densidad": 5, "sin_agua": True},
     ["--cultivo", "girasol", "--densidad", "5", "--sin-agua"]),
]


def comparar(df, cli):
    """Cada columna del CSV con la de la tabla, valor por valor: el CSV escribe
    el valor de precisión simple que el modelo guarda."""
    assert [c for c in df.columns if c != "fecha"] == list(cli.columns)
    for columna in cli.columns:
        np.testing.assert_array_equal(df[columna].to_numpy(np.float32),
                                      cli[columna].to_numpy(np.float32), err_msg=columna)


@pytest.mark.parametrize("parametros, opciones", TEMPORADAS)
def test_temporada_igual_al_csv_de_la_linea_de_comandos(clima, tmp_path, parametros, opciones):
    df = pradelia.temporada(clima=clima, anio=1986, suelo=SUELO, semilla=3, **parametros)
    cli = csv_cli("--clima", EJEMPLOS / "clima", "--anio", 1986, "--suelo", SUELO, "--seed", 3,
                  *opciones, directorio=tmp_path)
    comparar(df, cli)
    assert df.attrs["unidades"]["supGramon"] == "m²"
    # Las fechas siguen a los días julianos desde el año de la temporada y
    # pasan al siguiente al cruzar el fin de año.
    anio = df.fecha.dt.year
    assert anio.iloc[0] == 1986 and anio.is_monotonic_increasing
    dia_del_anio = (df.fecha - pd.to_datetime(anio.astype(str) + "-01-01")).dt.days + 1
    assert (dia_del_anio == df.diaJuliano).all()


def test_grilla_con_semilla_igual_a_la_linea_de_comandos(clima, tmp_path):
    df = pradelia.temporada(clima=clima, anio=1990, suelo=SUELO, coordenadas=COORDENADAS,
                            semilla=11, grilla=True, labranzas=True)
    cli = csv_cli("--clima", EJEMPLOS / "clima", "--anio", 1990, "--suelo", SUELO,
                  "--coordenadas", COORDENADAS, "--seed", 11, "--grilla", "--labranzas",
                  directorio=tmp_path)
    comparar(df, cli)
    otra = pradelia.temporada(clima=clima, anio=1990, suelo=SUELO, coordenadas=COORDENADAS,
                              semilla=12, grilla=True, labranzas=True)
    assert not df.equals(otra), "la semilla no cambió la grilla"


# (parámetros de Python, opciones de pradelia-cli): la misma negativa.
NEGATIVAS = [
    ({"fecha_siembr": 305}, ["--fecha-siembr", "305"]),
    ({"fecha_siembra": 400}, ["--fecha-siembra", "400"]),
    ({"cultivo": "trigo"}, ["--cultivo", "trigo"]),
    ({"densidad": "7,5"}, ["--densidad", "7,5"]),
    ({"coef": {"eurGramn": 3.2}}, ["--coef", "eurGramn=3.2"]),
    ({"semilla": -1}, ["--seed", "-1"]),
    ({"anio": 1950}, ["--anio", "1950"]),
    # La temporada de 2007 sigue en 2008, que la fuente no tiene.
    ({"anio": 2007, "dia_ini": 250, "dia_fin": 120},
     ["--anio", "2007", "--dia-ini", "250", "--dia-fin", "120"]),
    ({"suelo": "no-existe.dat"}, ["--suelo", "no-existe.dat"]),
]


@pytest.mark.parametrize("parametros, opciones", NEGATIVAS)
def test_negativas_con_el_mensaje_de_la_linea_de_comandos(clima, tmp_path, parametros, opciones):
    argumentos = {"clima": clima, "anio": 1986, "suelo": SUELO, **parametros}
    estado, _, error = correr_cli("--dir", tmp_path, "--clima", EJEMPLOS / "clima",
                                  *(["--anio", 1986] if "anio" not in parametros else []),
                                  *(["--suelo", SUELO] if "suelo" not in parametros else []),
                                  *opciones, directorio=tmp_path)
    assert estado in (1, 2)
    mensaje = "\n".join(l for l in error.splitlines() if not l.startswith("aviso: "))
    with pytest.raises(ValueError) as negativa:
        pradelia.temporada(**argumentos)
    assert str(negativa.value) == mensaje


def test_entradas_ilegibles_no_tumban_el_interprete(tmp_path):
    basura = tmp_path / "basura.WTH"
    basura.write_bytes(b"\x00\xff*WEATHER\n@DATE SRAD\n99001 x\n")
    with pytest.raises(ValueError):
        pradelia.Clima(basura)
    with pytest.raises(ValueError):
        pradelia.Clima(tmp_path / "no-existe")
    suelo = tmp_path / "soil.dat"
    suelo.write_text("1\n2\n")
    with pytest.raises(ValueError):
        pradelia.temporada(clima=EJEMPLOS / "weather.dat", suelo=suelo)
    with pytest.raises(ValueError, match="no es un parámetro"):
        pradelia.temporada(clima=EJEMPLOS / "weather.dat", suelo=SUELO, csv="x.csv")


def test_catalogos():
    parametros = pradelia.parametros()
    fila = parametros.set_index("nombre").loc["fecha_siembra"]
    assert (fila.unidad, fila.defecto, fila.rango) == ("día juliano", "305", "1 a 365")
    assert {"nombre", "unidad", "significado"} <= set(pradelia.salidas().columns)
    coeficientes = pradelia.coeficientes()
    assert "eurGramon" in set(coeficientes.nombre)
    # Las series de la temporada son las del catálogo, en su orden.
    df = pradelia.temporada(clima=EJEMPLOS / "weather.dat", suelo=SUELO)
    assert list(df.columns[1:]) == list(pradelia.salidas().nombre)
    assert "fecha" not in df.columns  # weather.dat no tiene años


def test_clima_abierto_una_vez_y_compartido_entre_hilos(tmp_path):
    import shutil
    from concurrent.futures import ThreadPoolExecutor
    carpeta = tmp_path / "clima"
    shutil.copytree(EJEMPLOS / "clima", carpeta)
    clima = pradelia.Clima(carpeta)
    shutil.rmtree(carpeta)  # los archivos ya se leyeron: no se vuelven a abrir

    def correr(anio):
        return pradelia.temporada(clima=clima, anio=anio, suelo=SUELO, dia_ini=250, dia_fin=120)

    anios = list(range(1975, 1983))
    solas = [correr(anio) for anio in anios]
    with ThreadPoolExecutor(max_workers=4) as hilos:
        juntas = list(hilos.map(correr, anios))
    for sola, junta in zip(solas, juntas):
        pd.testing.assert_frame_equal(sola, junta)
    assert not solas[0].equals(solas[1])


def test_suelo_y_clima_guardados_entre_llamadas_siguen_a_la_linea_de_comandos(clima, tmp_path):
    """Un bucle de temporadas lee el suelo y llena la tabla de clima una sola
    vez: un suelo reescrito en el mismo archivo se vuelve a leer, y el clima
    modificado de una temporada no queda en la tabla de la siguiente."""
    import os
    suelo = tmp_path / "soil.dat"
    suelo.write_bytes(SUELO.read_bytes())
    base = {"anio": 1986, "dia_ini": 250, "dia_fin": 120, "cultivo": "maiz"}
    opciones = ["--anio", 1986, "--dia-ini", 250, "--dia-fin", 120, "--cultivo", "maiz"]
    antes = pradelia.temporada(clima=clima, suelo=suelo, **base)
    caliente = pradelia.temporada(clima=clima, suelo=suelo, delta_tmax=3, mult_lluvia=0.5, **base)
    comparar(caliente, csv_cli("--clima", EJEMPLOS / "clima", "--suelo", suelo, *opciones,
                               "--delta-tmax", 3, "--mult-lluvia", 0.5, directorio=tmp_path))
    pd.testing.assert_frame_equal(pradelia.temporada(clima=clima, suelo=suelo, **base), antes)

    # Otro perfil, más seco, con la misma fecha de modificación: cambia el tamaño.
    texto = SUELO.read_text().replace("0.2500", "0.1500").replace("0.2600", "0.1600")
    estado = os.stat(suelo)
    suelo.write_text(texto + "\n")
    os.utime(suelo, ns=(estado.st_atime_ns, estado.st_mtime_ns))
    seco = pradelia.temporada(clima=clima, suelo=suelo, **base)
    comparar(seco, csv_cli("--clima", EJEMPLOS / "clima", "--suelo", suelo, *opciones,
                           directorio=tmp_path))
    assert not seco.equals(antes)


def test_cada_tabla_es_propia(clima):
    """Las tablas de un bucle de temporadas comparten su forma, no su contenido:
    cambiar una (valores, nombre de las columnas, unidades) no toca la siguiente."""
    base = {"clima": clima, "suelo": SUELO, "anio": 1986, "cultivo": "maiz"}
    primera = pradelia.temporada(**base)
    intacta = primera.copy(deep=True)
    otra = pradelia.temporada(**base)
    otra.columns.name = "serie"
    otra.index.name = "fila"
    otra.loc[0, ["tmax", "dia"]] = [99.0, 7]
    otra["supGramon"] *= 2
    otra.attrs["unidades"]["tmax"] = "K"
    for df in (primera, pradelia.temporada(**base)):
        pd.testing.assert_frame_equal(df, intacta)
        assert df.columns.name is None and df.index.name is None
        assert df.attrs["unidades"]["tmax"] == "°C"
        assert list(df.dtypes.astype(str).unique()) == ["int64", "datetime64[ns]", "float32"]
