# SPDX-License-Identifier: MIT
# Runs the visual check on the tiny pages of reference/ and render/ and fails unless it fails
# with each page reported as it should be and the right pictures written.
#   cmake -DCHECK=<tarn_visualcheck> -DOUTPUT=<folder> -P check.cmake
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CHECK} compare ${CMAKE_CURRENT_LIST_DIR}/reference ${CMAKE_CURRENT_LIST_DIR}/render ${OUTPUT}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed pages that differ")
endif()
set(expected
  "FAIL extra: no reference ${CMAKE_CURRENT_LIST_DIR}/reference/extra.png"
  "FAIL gone: has a reference (${CMAKE_CURRENT_LIST_DIR}/reference/gone.png) but is missing from the render"
  "FAIL resized: 6 pixels differ, largest channel difference 255; size 6 x 5, reference 6 x 4"
  "FAIL shade: 1 pixel differs, largest channel difference 2"
  "    new:  ${OUTPUT}/shade.new.png"
  "    diff: ${OUTPUT}/shade.diff.png"
  "4 of 5 pages differ")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the report: ${line}")
  endif()
endforeach()
foreach(file extra.new.png resized.new.png resized.diff.png shade.new.png shade.diff.png)
  if(NOT EXISTS ${OUTPUT}/${file})
    message(FATAL_ERROR "not written: ${OUTPUT}/${file}")
  endif()
endforeach()
foreach(file same.new.png same.diff.png gone.new.png extra.diff.png)
  if(EXISTS ${OUTPUT}/${file})
    message(FATAL_ERROR "written for no reason: ${OUTPUT}/${file}")
  endif()
endforeach()
string(FIND "${out}" "FAIL same" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "an identical page was reported")
endif()
