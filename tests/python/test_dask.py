import pandas as pd
import pytest

import pradelia
import pradelia.dask
from conftest import EJEMPLOS

distributed = pytest.importorskip("dask.distributed")


def test_cluster_local_igual_a_escenarios():
    archivo = EJEMPLOS / "escenarios" / "siembra_densidad.toml"
    # Dos trabajadores en este proceso: sin red, ni siquiera la de loopback.
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=False,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        tabla = pradelia.dask.escenarios(archivo, client)
        # Más porciones que trabajadores: el orden de las temporadas se mantiene.
        en_cinco = pradelia.dask.escenarios(archivo, client, partes=5)
    esperada = pradelia.escenarios(archivo)
    pd.testing.assert_frame_equal(tabla, esperada)
    pd.testing.assert_frame_equal(en_cinco, esperada)
