# SPDX-License-Identifier: MIT
# Builds the API documentation: renders the gallery's pages (when GALLERY names the gallery
# program) into OUTPUT/screenshots with a page that shows them, runs Doxygen, and fails on
# every warning except "member ... is not documented" of documented classes.
#   cmake -DDOXYGEN=<doxygen> -DDOXYFILE=<Doxyfile> -DOUTPUT=<dir> [-DGALLERY=<program>] -P TarnDoxygen.cmake
cmake_minimum_required(VERSION 3.16)

file(REMOVE_RECURSE ${OUTPUT}/html ${OUTPUT}/screenshots)
file(MAKE_DIRECTORY ${OUTPUT}/screenshots)
if(GALLERY)
  execute_process(COMMAND env QT_QPA_PLATFORM=offscreen ${GALLERY} --screenshot ${OUTPUT}/screenshots
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the gallery could not render its pages:\n${err}")
  endif()
  file(GLOB shots RELATIVE ${OUTPUT}/screenshots ${OUTPUT}/screenshots/*.png)
  list(SORT shots)
  set(page "# Gallery {#gallery}\n\nEvery page of `tarnwidgets-gallery`, rendered by `--screenshot`.\n")
  foreach(shot IN LISTS shots)
    get_filename_component(title ${shot} NAME_WE)
    string(APPEND page "\n## ${title}\n\n![${title}](${shot})\n")
  endforeach()
  file(WRITE ${OUTPUT}/gallery.md "${page}")
endif()

execute_process(COMMAND ${DOXYGEN} ${DOXYFILE} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "doxygen failed (${rc}):\n${out}${err}")
endif()

file(STRINGS ${OUTPUT}/doxygen-warnings.log lines)
set(faults)
foreach(line IN LISTS lines)
  if(line MATCHES "warning: Member .* is not documented\\.?$")
    continue()
  endif()
  list(APPEND faults "${line}")
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Doxygen warnings:\n${text}")
endif()
message(STATUS "API documentation: ${OUTPUT}/html/index.html")
