# Opens the package pradelia from the build folder. There the name pradelia
# is already the window program, so the package lives in build/python/pradelia;
# this file, copied as build/pradelia.py, loads that package in its place, so
# that PYTHONPATH=build python3 -c 'import pradelia, pradelia.dask' works.
import importlib.util as _util
import os as _os
import sys as _sys

_carpeta = _os.path.join(_os.path.dirname(_os.path.abspath(__file__)), "python", "pradelia")
_spec = _util.spec_from_file_location(
    __name__, _os.path.join(_carpeta, "__init__.py"), submodule_search_locations=[_carpeta])
_paquete = _util.module_from_spec(_spec)
# The import statement hands back what sys.modules holds once this file ran:
# the package itself, with its own path for pradelia.dask and the extension.
_sys.modules[__name__] = _paquete
_spec.loader.exec_module(_paquete)
