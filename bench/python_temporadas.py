#!/usr/bin/env python3
"""Cost of the Python package against the scenario runner and the command line.

  PYTHONPATH=build python3 bench/python_temporadas.py [--cli build/pradelia-cli]

1. About 10,000 seasons called one by one with pradelia.temporada on an opened
   Clima, against the same seasons through pradelia.escenarios (one thread, as
   the loop runs on one).
2. pradelia.escenarios on the example scenario file against
   pradelia-cli escenarios on the same file (median of several runs each).
"""

import argparse
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

import pradelia

EJEMPLOS = Path(__file__).resolve().parents[1] / "examples"
ARCHIVO = EJEMPLOS / "escenarios" / "siembra_densidad.toml"
ANIOS = range(1970, 2006)  # 36 seasons a scenario
FECHAS = range(258, 258 + 56)
DENSIDADES = [5, 6, 7, 8, 9]  # 56 x 5 x 36 = 10,080 seasons


def cronometrar(funcion, veces, reloj=time.perf_counter):
    tiempos = []
    for _ in range(veces):
        inicio = reloj()
        funcion()
        tiempos.append(reloj() - inicio)
    return statistics.median(tiempos)


def cronometrar_ambos(funcion, veces):
    """(reloj de pared, tiempo de procesador de todos los hilos del proceso), medianas:
    en una máquina cargada el segundo sigue al trabajo hecho, no a la espera."""
    pares = []
    for _ in range(veces):
        pared, cpu = time.perf_counter(), time.process_time()
        funcion()
        pares.append((time.perf_counter() - pared, time.process_time() - cpu))
    return (statistics.median(p for p, _ in pares), statistics.median(c for _, c in pares))


def temporadas_una_a_una(clima, suelo):
    for fecha in FECHAS:
        for densidad in DENSIDADES:
            for anio in ANIOS:
                pradelia.temporada(clima=clima, anio=anio, suelo=suelo, cultivo="maiz",
                                   dia_ini=250, dia_fin=120, fecha_siembra=fecha,
                                   densidad=densidad)


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("--cli", default="build/pradelia-cli")
    argumentos.add_argument("--veces", type=int, default=5)
    a = argumentos.parse_args()

    n = len(FECHAS) * len(DENSIDADES) * len(ANIOS)
    escenario = {
        "clima": str(EJEMPLOS / "clima"), "anios": {"desde": ANIOS[0], "hasta": ANIOS[-1]},
        "suelo": str(EJEMPLOS / "soil.dat"), "semilla": 1,
        "parametros": {"cultivo": "maiz", "dia_ini": 250, "dia_fin": 120},
        "factores": {"fecha_siembra": list(FECHAS), "densidad": DENSIDADES},
    }
    suelo = EJEMPLOS / "soil.dat"
    inicio = time.perf_counter()
    clima = pradelia.Clima(EJEMPLOS / "clima")
    abrir = time.perf_counter() - inicio
    # The first season imports pandas: once a session, not once a season.
    pradelia.temporada(clima=clima, anio=ANIOS[0], suelo=suelo)
    una_a_una = cronometrar_ambos(lambda: temporadas_una_a_una(clima, suelo), 1)
    en_escenarios = cronometrar_ambos(lambda: pradelia.escenarios(escenario, hilos=1), 3)
    print(f"{n} temporadas, un hilo (reloj de pared | tiempo de procesador):")
    print(f"  Clima abierto una vez:          {abrir:8.3f} s")
    for nombre, (pared, cpu) in (("pradelia.temporada una a una", una_a_una),
                                 ("pradelia.escenarios", en_escenarios)):
        print(f"  {nombre + ':':31} {pared:8.3f} s ({1e6 * pared / n:.0f} µs/temporada) | "
              f"{cpu:8.3f} s ({1e6 * cpu / n:.0f} µs/temporada)")
    print(f"  razón:                          {una_a_una[0] / en_escenarios[0]:8.2f}"
          f"                          | {una_a_una[1] / en_escenarios[1]:8.2f}")

    with tempfile.TemporaryDirectory() as salida:
        cli = cronometrar(lambda: subprocess.run(
            [a.cli, "escenarios", str(ARCHIVO), "--salida", salida], check=True,
            capture_output=True), a.veces)
    python = cronometrar(lambda: pradelia.escenarios(ARCHIVO), a.veces)
    print(f"{ARCHIVO.name}, todos los hilos, mediana de {a.veces}:")
    print(f"  pradelia-cli escenarios:        {cli:8.3f} s")
    print(f"  pradelia.escenarios:            {python:8.3f} s ({100 * (python / cli - 1):+.0f} %)")


if __name__ == "__main__":
    main()
