"""Barridos de escenarios en un clúster de Dask: las temporadas se reparten en
porciones (las mismas que ``pradelia-cli escenarios --parte K/N``), cada una corre
en un trabajador de ``dask.distributed`` y las filas se unen en el orden de las
temporadas, así que la tabla es la misma que la de ``pradelia.escenarios``.

    >>> from dask.distributed import Client, LocalCluster
    >>> import pradelia.dask
    >>> with LocalCluster(n_workers=2) as cluster, Client(cluster) as client:
    ...     tabla = pradelia.dask.escenarios("examples/escenarios/siembra_densidad.toml", client)
"""

import pradelia


def _parte(archivo, texto, parte, partes, hilos):
    # Corre en el trabajador: devuelve el texto de las filas, que el cliente une
    # y lee una sola vez, como se lee la tabla de una corrida entera.
    tablas = pradelia._pradelia.escenarios(archivo, texto, parte, partes, hilos)
    return tablas.cabecera_temporadas, tablas.temporadas


def escenarios(archivo_toml, client, partes=None, hilos=1):
    """La tabla ``temporadas`` del archivo de escenarios (o dict), corrida en los
    trabajadores de ``client``. partes: en cuántas porciones se reparte (por
    defecto, una por hilo de trabajador); hilos: hilos de cálculo de cada porción.
    Las rutas del archivo deben ser legibles desde cada trabajador."""
    archivo, texto = pradelia._fuente(archivo_toml)
    if partes is None:
        trabajadores = client.scheduler_info()["workers"].values()
        partes = max(1, sum(t.get("nthreads", 1) for t in trabajadores))
    futuros = [client.submit(_parte, archivo, texto, k, partes, hilos, pure=False)
               for k in range(1, partes + 1)]
    porciones = client.gather(futuros)
    return pradelia._tabla(porciones[0][0] + "".join(filas for _, filas in porciones))
