# The package is checked against the command line it stands beside: both
# come from the same build (PYTHONPATH and PRADELIA_CLI are set by CTest).
import io
import os
import subprocess
from pathlib import Path

import pandas as pd
import pytest

EJEMPLOS = Path(os.environ.get("PRADELIA_EJEMPLOS", Path(__file__).parents[2] / "examples"))
CLI = os.environ.get("PRADELIA_CLI", "build/pradelia-cli")


def correr_cli(*argumentos, directorio=None):
    """(estado de salida, salida estándar, error estándar) de pradelia-cli."""
    orden = [CLI, *map(str, argumentos)]
    r = subprocess.run(orden, capture_output=True, text=True, cwd=directorio, timeout=300)
    return r.returncode, r.stdout, r.stderr


def csv_cli(*argumentos, directorio):
    estado, salida, error = correr_cli("--dir", directorio, "--csv", "-", *argumentos)
    assert estado == 0, error
    return pd.read_csv(io.StringIO(salida))


@pytest.fixture(scope="session")
def clima():
    import pradelia
    return pradelia.Clima(EJEMPLOS / "clima")
