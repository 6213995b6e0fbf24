"""Pradelia desde Python: un manchón de gramón dentro de un cultivo de maíz, soja
o girasol, día a día, con el agua del suelo.

Las corridas son las del programa (la misma biblioteca que ``pradelia-cli``):

    >>> import pradelia
    >>> clima = pradelia.Clima("examples/clima")          # se lee una sola vez
    >>> df = pradelia.temporada(clima=clima, anio=1986, suelo="examples/soil.dat",
    ...                         cultivo="maiz", fecha_siembra=305)
    >>> tabla = pradelia.escenarios("examples/escenarios/siembra_densidad.toml")

Los parámetros llevan los nombres de las opciones de ``pradelia-cli`` con guion
bajo (``fecha_siembra`` por ``--fecha-siembra``); un valor rechazado levanta
``ValueError`` con el mismo mensaje que la línea de comandos.
"""

import io
import math
import os
import warnings

from . import _pradelia
from ._pradelia import Clima

__version__ = _pradelia.__version__
__all__ = ["Clima", "AvisoPradelia", "parametros", "salidas", "coeficientes", "temporada",
           "escenarios", "sensibilidad", "calibrar"]


class AvisoPradelia(UserWarning):
    """Entrada ignorada o parámetros que dejan inerte parte de la corrida."""


def _pandas():
    # pandas se importa al construir la primera tabla: ``import pradelia``
    # funciona sin él.
    import pandas
    return pandas


def parametros():
    """El catálogo de parámetros de la corrida (nombre, etiqueta, unidad, defecto, rango, significado)."""
    return _pandas().DataFrame(_pradelia.parametros())


def salidas():
    """El catálogo de series diarias de ``temporada`` (nombre, unidad, significado)."""
    return _pandas().DataFrame(_pradelia.salidas())


def coeficientes():
    """El catálogo de coeficientes del modelo (nombre, proceso, unidad, defecto, rango, significado)."""
    return _pandas().DataFrame(_pradelia.coeficientes())


_CATALOGO = {fila["nombre"]: fila for fila in _pradelia.parametros()}
# Opciones de pradelia-cli que no son parámetros de la corrida: temporada()
# las recibe con sus propios argumentos o no las tiene.
_OTRAS_OPCIONES = {"dir", "suelo", "coordenadas", "eco", "log", "csv", "images", "seed", "clima",
                   "anio", "exportar_clima", "coef", "observados", "version", "list_outputs",
                   "list_coefs", "help"}


def _texto(valor):
    """Un valor como lo escribiría la línea de comandos."""
    if isinstance(valor, float) and math.isfinite(valor):
        return repr(valor)
    return str(valor)


def _argumentos(parametros, coef, semilla):
    argumentos = []
    for nombre, valor in parametros.items():
        fila = _CATALOGO.get(nombre)
        if fila is None and nombre in _OTRAS_OPCIONES:
            raise ValueError(f"{nombre}: no es un parámetro de la corrida (vea pradelia.parametros())")
        opcion = "--" + nombre.replace("_", "-")
        if fila is not None and fila["tipo"] == "opción":
            if valor is True or (not isinstance(valor, str) and valor == 1):
                argumentos.append(opcion)
            elif not (valor is False or (not isinstance(valor, str) and valor == 0)):
                argumentos.append(f"{opcion}={_texto(valor)}")
            continue
        argumentos += [opcion, _texto(valor)]
    for nombre, valor in (coef or {}).items():
        argumentos += ["--coef", f"{nombre}={_texto(valor)}"]
    argumentos += ["--seed", _texto(semilla)]
    return argumentos


def _avisar(avisos):
    for aviso in avisos:
        warnings.warn(aviso, AvisoPradelia, stacklevel=3)


def temporada(*, clima, suelo, anio=None, coordenadas=None, coef=None, semilla=1, **parametros):
    """Corre una temporada y devuelve sus series diarias: una fila por día simulado.

    clima: un ``pradelia.Clima`` abierto (o la ruta de la fuente, que se abre para
    esta corrida); anio: el año en que empieza la temporada (hace falta si la fuente
    tiene más de uno); suelo: archivo como soil.dat; coordenadas: archivo de
    manchones (None: ninguno); coef: {nombre: valor} de coeficientes; semilla: la del
    generador pseudoaleatorio. Los demás argumentos son parámetros por nombre
    (``fecha_siembra=305``, ``grilla=True``).

    Columnas: ``dia``, ``fecha`` (si la fuente tiene fechas) y cada serie del
    catálogo (``pradelia.salidas()``), en sus unidades: ``df.attrs["unidades"]``.
    """
    pd = _pandas()
    if not isinstance(clima, Clima):
        clima = Clima(clima)
    datos = _pradelia.temporada(_opciones_guardadas(parametros, coef, semilla), clima, anio,
                                os.fspath(suelo),
                                None if coordenadas is None else os.fspath(coordenadas))
    df, unidades = _tabla_diaria(pd, datos)
    df.attrs["unidades"] = dict(unidades)
    df.attrs["anio"] = datos["anio"]
    df.attrs["avisos"] = list(datos["avisos"])
    _avisar(datos["avisos"])
    return df


_GUARDADOS = {}  # argumentos de temporada() -> opciones leídas y validadas


def _opciones_guardadas(parametros, coef, semilla):
    """Las opciones de pradelia-cli de una llamada, leídas y validadas una sola
    vez para llamadas repetidas: en un bucle de temporadas se repiten. El tipo
    de cada valor es parte de la clave (305 y 305.0 no son la misma opción).
    Una opción rechazada levanta ValueError y no se guarda."""
    try:
        clave = (tuple((k, type(v), v) for k, v in parametros.items()),
                 tuple((k, type(v), v) for k, v in coef.items()) if coef else None,
                 type(semilla), semilla)
        opciones = _GUARDADOS.get(clave)
    except TypeError:  # valores que no sirven de clave
        return _pradelia.opciones(_argumentos(parametros, coef, semilla))
    if opciones is None:
        opciones = _pradelia.opciones(_argumentos(parametros, coef, semilla))
        if len(_GUARDADOS) >= 4096:
            _GUARDADOS.clear()
        _GUARDADOS[clave] = opciones
    return opciones


_COLUMNAS = {}  # nombres de columnas -> _Forma de la tabla


class _Forma:
    """Lo que comparten todas las tablas de temporada con las mismas columnas:
    sus nombres, el lugar de cada bloque y sus unidades. Se arma una vez; por
    temporada sólo se envuelven los bloques que entrega la extensión."""

    def __init__(self, pd, datos):
        columnas, juliano = datos["columnas"], datos["juliano"]
        self.con_fecha = "fecha" in datos
        fijas = ("dia", "fecha") if self.con_fecha else ("dia",)
        primera = len(fijas)
        self.indice = pd.Index(fijas + tuple(columnas))
        self.lugar_enteros = [0, primera + juliano]
        self.lugar_reales = [primera + k for k in range(len(columnas)) if k != juliano]
        self.unidades = {"dia": "día", "fecha": ""} if self.con_fecha else {"dia": "día"}
        self.unidades.update(zip(columnas, datos["unidades"]))
        self.armar = self._armar_publica
        try:
            rapida = _armado_rapido(pd, self)
            # Se usa sólo si da la misma tabla que el camino público.
            if _misma_tabla(rapida(datos), self._armar_publica(datos)):
                self.armar = rapida
        except Exception:  # otra versión de pandas
            pass

    def _armar_publica(self, datos):
        tabla = {self.indice[k]: fila for k, fila in zip(self.lugar_enteros, datos["enteros"])}
        tabla.update((self.indice[k], fila) for k, fila in zip(self.lugar_reales, datos["reales"]))
        if self.con_fecha:
            tabla["fecha"] = datos["fecha"].view("datetime64[ns]")
        return _pandas().DataFrame(tabla, columns=self.indice)


def _misma_tabla(una, otra):
    return (type(una) is type(otra) and list(una.dtypes) == list(otra.dtypes)
            and una.columns.equals(otra.columns) and type(una.index) is type(otra.index)
            and una.equals(otra))


def _armado_rapido(pd, forma):
    """La tabla armada directamente con sus bloques de pandas, sin las
    revisiones del constructor público: una temporada por llamada cuesta así
    unos microsegundos en pandas, no decenas. Los bloques llegan ya con su tipo
    (enteros de 64 bits, precisión simple, fechas en nanosegundos)."""
    import numpy as np
    from pandas.arrays import DatetimeArray
    from pandas.core.internals import BlockManager
    from pandas.core.internals.blocks import get_block_type
    from pandas._libs.internals import BlockPlacement

    lugares = [BlockPlacement(np.asarray(forma.lugar_enteros, dtype=np.intp)),
               BlockPlacement(np.asarray(forma.lugar_reales, dtype=np.intp))]
    clases = [get_block_type(np.dtype(np.int64)), get_block_type(np.dtype(np.float32))]
    nanosegundos = np.dtype("datetime64[ns]")
    lugar_fecha, clase_fecha = BlockPlacement(slice(1, 2)), get_block_type(nanosegundos)
    indice, simple, rango = forma.indice, DatetimeArray._simple_new, pd.RangeIndex._simple_new
    if hasattr(pd.DataFrame, "_from_mgr"):
        def tabla_de(gestor):
            return pd.DataFrame._from_mgr(gestor, axes=gestor.axes)
    else:
        from pandas.core.generic import NDFrame
        nueva, iniciar, clase = object.__new__, NDFrame.__init__, pd.DataFrame

        def tabla_de(gestor):
            tabla = nueva(clase)
            iniciar(tabla, gestor)
            return tabla

    def armar(datos):
        enteros = datos["enteros"]
        bloques = [clases[0](enteros, ndim=2, placement=lugares[0]),
                   clases[1](datos["reales"], ndim=2, placement=lugares[1])]
        if forma.con_fecha:
            fecha = datos["fecha"].view(nanosegundos).reshape(1, -1)
            bloques.append(clase_fecha(simple(fecha, dtype=nanosegundos), ndim=2,
                                       placement=lugar_fecha))
        # Un índice de columnas propio de cada tabla: cambiarle el nombre a uno
        # no cambia el de las demás.
        return tabla_de(BlockManager.from_blocks(
            bloques, [indice._view(), rango(range(enteros.shape[1]))]))

    return armar


def _tabla_diaria(pd, datos):
    """(tabla, unidades): dia, fecha (si la hay) y las series del catálogo en su
    orden; dia y diaJuliano enteros, las demás en precisión simple, los valores
    que el modelo guarda. La extensión entrega los bloques ya armados, una fila
    por columna."""
    clave = ("fecha" in datos, datos["columnas"])
    forma = _COLUMNAS.get(clave)
    if forma is None:
        forma = _COLUMNAS[clave] = _Forma(pd, datos)
    return forma.armar(datos), forma.unidades


def _toml(valor):
    if isinstance(valor, bool):
        return "true" if valor else "false"
    if isinstance(valor, (int, float)) and not isinstance(valor, bool):
        return _texto(float(valor)) if isinstance(valor, float) else str(valor)
    if isinstance(valor, (str, os.PathLike)):
        texto = os.fspath(valor)
        return '"' + texto.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'
    if isinstance(valor, dict):
        return "{ " + ", ".join(f"{_clave(k)} = {_toml(v)}" for k, v in valor.items()) + " }"
    if hasattr(valor, "__iter__"):
        return "[" + ", ".join(_toml(v) for v in valor) + "]"
    # numpy numbers and the like
    return _toml(valor.item()) if hasattr(valor, "item") else str(valor)


def _clave(nombre):
    # fecha_siembra como fecha-siembra; coef.eurGramon queda como clave con
    # punto, como en el archivo.
    nombre = str(nombre).replace("_", "-")
    return nombre if nombre and all(c.isalnum() or c in "-." for c in nombre) else _toml(nombre)


def _texto_toml(escenario):
    """Un archivo de escenarios dado como dict, en TOML: las claves de primer nivel
    que llevan un dict ([parametros], [factores], [coeficientes]) son tablas."""
    lineas = [f"{_clave(k)} = {_toml(v)}" for k, v in escenario.items()
              if not isinstance(v, dict)]
    for tabla, contenido in escenario.items():
        if isinstance(contenido, dict):
            lineas.append(f"\n[{tabla}]")
            lineas += [f"{_clave(k)} = {_toml(v)}" for k, v in contenido.items()]
    return "\n".join(lineas) + "\n"


def _fuente(escenario):
    """(archivo, texto): la ruta absoluta del archivo de escenarios, o un dict en
    TOML con las rutas relativas al directorio actual."""
    if isinstance(escenario, dict):
        return os.path.join(os.getcwd(), "(diccionario)"), _texto_toml(escenario)
    return os.path.abspath(os.fspath(escenario)), None


def _tabla(texto):
    """Una tabla de escenarios leída como pandas lee el CSV de la línea de comandos."""
    return _pandas().read_csv(io.StringIO(texto))


def escenarios(archivo_toml, hilos=None, resumen=False, parte=None):
    """Corre los escenarios de un archivo TOML (o de un dict con sus mismas claves)
    y devuelve la tabla ``temporadas`` de ``pradelia-cli escenarios``: una fila por
    temporada, con los mismos valores. Con ``resumen=True`` devuelve
    ``(temporadas, resumen)``. ``parte=(K, N)``: sólo la K-ésima de N porciones,
    como ``--parte K/N``. Ctrl-C detiene la corrida (KeyboardInterrupt)."""
    if hilos is not None and (not isinstance(hilos, int) or not 1 <= hilos <= 4096):
        raise ValueError("hilos: debe ir de 1 a 4096.")
    archivo, texto = _fuente(archivo_toml)
    k, n = parte if parte is not None else (1, 1)
    tablas = _pradelia.escenarios(archivo, texto, k, n, hilos)
    _avisar(tablas.avisos)
    temporadas = _tabla(tablas.cabecera_temporadas + tablas.temporadas)
    if resumen:
        return temporadas, _tabla(tablas.cabecera_resumen + tablas.resumen)
    return temporadas


def sensibilidad(archivo_toml, hilos=None):
    """Corre un estudio de sensibilidad (Morris o Sobol) de un archivo TOML (o de
    un dict con sus mismas claves) y devuelve ``(muestras, indices)``: las tablas
    muestras.csv e indices.csv de ``pradelia-cli sensibilidad``, con los mismos
    valores. Ctrl-C detiene el estudio (KeyboardInterrupt)."""
    if hilos is not None and (not isinstance(hilos, int) or not 1 <= hilos <= 4096):
        raise ValueError("hilos: debe ir de 1 a 4096.")
    archivo, texto = _fuente(archivo_toml)
    tablas = _pradelia.sensibilidad(archivo, texto, hilos)
    _avisar(tablas.avisos)
    return _tabla(tablas.muestras), _tabla(tablas.indices)


def calibrar(archivo_toml, observados, hilos=None):
    """Calibra contra observaciones como ``pradelia-cli calibrar ARCHIVO --observados
    OBS.csv``: busca, dentro de los límites del archivo de calibración, los valores
    con el menor error. Devuelve un dict con las tablas que la línea de comandos
    escribe, con los mismos valores: ``calibracion``, ``ajuste`` (antes y después),
    ``pares`` y ``traza`` (DataFrames), ``coeficientes`` (el texto de
    coeficientes.toml), ``mejor`` ({nombre: valor calibrado}) y ``objetivo``
    ((con los valores de base, calibrado)). Ctrl-C detiene la búsqueda
    (KeyboardInterrupt)."""
    if hilos is not None and (not isinstance(hilos, int) or not 1 <= hilos <= 4096):
        raise ValueError("hilos: debe ir de 1 a 4096.")
    tablas = _pradelia.calibrar(os.fspath(archivo_toml), os.fspath(observados), hilos)
    _avisar(tablas.avisos)
    return {
        "calibracion": _tabla(tablas.calibracion),
        "ajuste": _tabla(tablas.ajuste),
        "pares": _tabla(tablas.pares),
        "traza": _tabla(tablas.traza),
        "coeficientes": tablas.coeficientes,
        "mejor": dict(tablas.mejor),
        "objetivo": (tablas.objetivo_inicial, tablas.objetivo_mejor),
    }
