# SPDX-License-Identifier: MIT
# Installs the package, builds the applications of this folder against it and runs each of
# them with an empty environment: no LD_LIBRARY_PATH, no QT_* variables, only the sanitizer
# options when the build has sanitizers. A program fails on a non-zero exit or on a warning
# of the library ("<ZR...>") on its standard error.
#   cmake -DMODE=installed|relocated|system -DWORK=<dir> -DSOURCE_DIR=<this folder>
#         [-DBUILD_DIR=<build tree to install>] [-DREADME=<README.md>] [-DGENERATOR=...]
#         [-DPACKAGE=<CMake package name, default TarnWidgets>] [-DPLUGIN_DIR=<Designer plugin folder, relative to the prefix>] [-DBUILD_TYPE=...] [-DCXX_FLAGS=...] [-DEXE_LINKER_FLAGS=...] -P run.cmake
# installed: install into WORK/prefix, build and run from there.
# relocated: install into WORK/prefix, move it to WORK/moved, then build and run from there.
# system:    use the package installed on the system (the .deb), install nothing.
cmake_minimum_required(VERSION 3.16)

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(prefix_args)
if(NOT MODE STREQUAL "system")
  run_step(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix)
  set(prefix ${WORK}/prefix)
  if(MODE STREQUAL "relocated")
    file(RENAME ${WORK}/prefix ${WORK}/moved)
    set(prefix ${WORK}/moved)
  endif()
  set(prefix_args -DCMAKE_PREFIX_PATH=${prefix})
  message(STATUS "package in ${prefix}")
endif()

# The Designer plugin, where it was built, lies in Qt's plugin folder under the prefix and
# finds the library from there.
if(PLUGIN_DIR)
  if(MODE STREQUAL "system")
    set(plugin /usr/${PLUGIN_DIR}/libtarnwidgets-designer.so)
  else()
    set(plugin ${prefix}/${PLUGIN_DIR}/libtarnwidgets-designer.so)
  endif()
  if(NOT EXISTS ${plugin})
    message(FATAL_ERROR "the Designer plugin is not installed at ${plugin}")
  endif()
  execute_process(COMMAND env -i ldd ${plugin} OUTPUT_VARIABLE deps ERROR_VARIABLE deps)
  if(deps MATCHES "not found")
    message(FATAL_ERROR "the installed Designer plugin misses libraries:\n${deps}")
  endif()
  message(STATUS "Designer plugin ${plugin} resolves every library")
endif()

set(gen_args)
if(GENERATOR)
  set(gen_args -G ${GENERATOR})
endif()
if(NOT PACKAGE)
  set(PACKAGE TarnWidgets)
endif()
run_step(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK}/build ${gen_args} ${prefix_args} -DTARN_PACKAGE=${PACKAGE}
  -DTARN_README=${README} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")
file(STRINGS ${WORK}/build/CMakeCache.txt found REGEX "^${PACKAGE}_DIR:")
string(REGEX REPLACE "^[^=]*=" "" found "${found}")
message(STATUS "${PACKAGE} package found in ${found}")
if(MODE STREQUAL "system" AND NOT found MATCHES "^/usr/")
  message(FATAL_ERROR "the consumer did not use the system install")
elseif(NOT MODE STREQUAL "system" AND NOT found MATCHES "^${prefix}/")
  message(FATAL_ERROR "the consumer did not use the package in ${prefix}")
endif()
run_step(${CMAKE_COMMAND} --build ${WORK}/build)

set(clean_env)
foreach(var ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS)
  if(DEFINED ENV{${var}})
    list(APPEND clean_env "${var}=$ENV{${var}}")
  endif()
endforeach()

set(programs tarn_consumer tarn_consumer_app)
if(README)
  list(APPEND programs readme_example)
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND env -i ${clean_env} ${WORK}/build/${program} -platform offscreen
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  message(STATUS "env -i ${program} -platform offscreen: exit ${rc}\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} failed in a clean environment")
  endif()
  if(err MATCHES "<ZR[A-Za-z]*>|Cannot open file .:/")
    message(FATAL_ERROR "${program} printed warnings of the library")
  endif()
endforeach()
