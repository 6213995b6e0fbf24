# Every include runs downward: the window (src/ui), the command line (src/cli)
# and the Python module (src/python) sit on io, io on the model, and inside the
# model the day's processes sit under the driver and the studies that run it.
# A wrong-way include stops the build here, naming the file and the line.
#   cmake -DFUENTE=<source dir> -P cmake/capas.cmake

# Folder (under src/) and the include prefixes its files may not use.
set(PROCESOS clima suelo cultivos gramon grilla)
set(ESTUDIOS "model/escenarios/" "model/ajuste/" "model/sensibilidad/")
set(reglas_model "io/" "ui/" "cli/" "python/" "<Q")
set(reglas_io "ui/" "cli/" "python/" "<Q")
set(reglas_cli "ui/" "python/" "<Q")
set(reglas_catalogos ${ESTUDIOS})
foreach(proceso ${PROCESOS})
  # A process steps the state through its context (contexto_corrida.h); the
  # driver runs the processes and the output stage presents their state, so a
  # process includes neither, nor the studies above them.
  set(reglas_${proceso} "model/corrida.h" "model/etapa_salida.h" ${ESTUDIOS})
endforeach()

set(faltas "")
function(revisar carpeta)
  file(GLOB_RECURSE archivos "${FUENTE}/src/${carpeta}/*.h" "${FUENTE}/src/${carpeta}/*.cpp")
  string(REPLACE "/" "_" clave "${carpeta}")
  string(REGEX REPLACE "^model_" "" clave "${clave}")  # model/suelo: the rules of suelo
  foreach(archivo ${archivos})
    file(STRINGS "${archivo}" lineas REGEX "^[ \t]*#[ \t]*include")
    foreach(linea ${lineas})
      foreach(prohibido ${reglas_${clave}})
        string(FIND "${linea}" "\"${prohibido}" a)
        string(FIND "${linea}" "${prohibido}" b)
        if(a GREATER -1 OR (prohibido MATCHES "^<" AND b GREATER -1))
          file(RELATIVE_PATH relativo "${FUENTE}" "${archivo}")
          list(APPEND faltas "${relativo}: ${linea}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(faltas "${faltas}" PARENT_SCOPE)
endfunction()

revisar(model)
revisar(io)
revisar(cli)
revisar(model/catalogos)
foreach(proceso ${PROCESOS})
  revisar(model/${proceso})
endforeach()

if(faltas)
  list(JOIN faltas "\n  " texto)
  message(FATAL_ERROR "Inclusiones contra las capas (cada capa incluye sólo las de abajo):\n  ${texto}")
endif()
