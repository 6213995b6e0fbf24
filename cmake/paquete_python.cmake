# The Python package pradelia: the extension _pradelia (pybind11) over the
# model library, and the package's pure-Python files, all in
# ${CMAKE_BINARY_DIR}/python/pradelia (${CMAKE_BINARY_DIR}/pradelia is the
# window program), with ${CMAKE_BINARY_DIR}/pradelia.py opening it there, so
# that PYTHONPATH=build imports it. Built with the tests when pybind11 is
# there; ./run needs none of it.

if(PRADELIA_TESTS AND NOT PRADELIA_SANITIZE)
  # Debian's pybind11, pandas and Dask belong to the system interpreter, not
  # to one a version manager puts first on PATH.
  if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "Python of the package pradelia")
  endif()
  find_package(Python3 COMPONENTS Interpreter Development.Module QUIET)
  if(Python3_FOUND)
    find_package(pybind11 CONFIG QUIET)
  endif()
endif()
set(PRADELIA_PYTHON_DEFECTO OFF)
if(PRADELIA_TESTS AND Python3_FOUND AND pybind11_FOUND AND NOT PRADELIA_SANITIZE)
  set(PRADELIA_PYTHON_DEFECTO ON)
endif()
option(PRADELIA_PYTHON "Build the Python package pradelia (pybind11)" ${PRADELIA_PYTHON_DEFECTO})
if(NOT PRADELIA_PYTHON)
  return()
endif()
if(NOT Python3_FOUND)
  find_package(Python3 REQUIRED COMPONENTS Interpreter Development.Module)
endif()
find_package(pybind11 CONFIG REQUIRED)

# The extension links the model and io libraries: their code must be position
# independent.
set_target_properties(pradelia_model pradelia_io PROPERTIES POSITION_INDEPENDENT_CODE ON)
set(PRADELIA_PAQUETE_PYTHON ${CMAKE_BINARY_DIR}/python/pradelia)
file(GLOB PRADELIA_PYTHON_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/python/*.cpp)
# Parameters are read by the command line's own option reader, so that a
# refusal says what pradelia-cli says.
pybind11_add_module(_pradelia MODULE ${PRADELIA_PYTHON_SOURCES}
                    ${CMAKE_SOURCE_DIR}/src/cli/opciones.cpp
                    ${CMAKE_SOURCE_DIR}/src/cli/mensajes_cli.cpp)
target_link_libraries(_pradelia PRIVATE pradelia_io CLI11::CLI11)
set_target_properties(_pradelia PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PRADELIA_PAQUETE_PYTHON})

# The pure-Python files beside the extension; a change is copied again at the
# next build (configure_file makes the build depend on them).
file(GLOB PRADELIA_PYTHON_ARCHIVOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/python/pradelia/*.py)
foreach(archivo ${PRADELIA_PYTHON_ARCHIVOS})
  get_filename_component(nombre ${archivo} NAME)
  configure_file(${archivo} ${PRADELIA_PAQUETE_PYTHON}/${nombre} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/src/python/entrada/pradelia.py ${CMAKE_BINARY_DIR}/pradelia.py
               COPYONLY)

if(PRADELIA_TESTS)
  # Each test file of the package is one test, run by pytest with the package
  # and the command line it is compared with.
  file(GLOB PRADELIA_PYTHON_PRUEBAS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/python/test_*.py)
  foreach(prueba ${PRADELIA_PYTHON_PRUEBAS})
    get_filename_component(nombre ${prueba} NAME_WE)
    add_test(NAME python_${nombre}
             COMMAND ${Python3_EXECUTABLE} -m pytest -q -p no:cacheprovider ${prueba})
    set_tests_properties(python_${nombre} PROPERTIES ENVIRONMENT
      "PYTHONPATH=${CMAKE_BINARY_DIR};PRADELIA_CLI=$<TARGET_FILE:pradelia-cli>;PRADELIA_EJEMPLOS=${CMAKE_SOURCE_DIR}/examples;PYTHONDONTWRITEBYTECODE=1")
  endforeach()
endif()
