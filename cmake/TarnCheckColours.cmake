# SPDX-License-Identifier: MIT
# Fails when a control's source names a colour of its own instead of a role of the theme.
#   cmake -DROOT=<dir> [-DTABLES=<file;file>] -P TarnCheckColours.cmake
# Every *.h and *.cpp below ROOT is read without its comments; the files in TABLES (relative
# to ROOT) hold the colour tables and are not checked. A colour is: a "#rgb"-style number in a
# string, a QColor made from numbers, a string or a named Qt colour, qRgb()/qRgba(), a named
# Qt colour other than Qt::transparent, and rgb()/rgba() or a colour name in a style sheet.
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<dir> [-DTABLES=<files>] -P TarnCheckColours.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(hex "[0-9A-Fa-f]")
set(patterns
  "\"[^\"]*#${hex}${hex}${hex}"
  "QColor[ \t]*[({][ \t]*[0-9]"
  "QColor[ \t]*[({][ \t]*(QStringLiteral|QLatin1String|QString|\")"
  "QColor[ \t]*[({][ \t]*Qt::([^t]|t[^r])"
  "QColor[ \t]+[A-Za-z0-9_]+[ \t]*[({][ \t]*([0-9]|Qt::([^t]|t[^r])|QStringLiteral|QLatin1String|\")"
  "QColor::from(Rgb|Rgba|Hsv|Hsl)[A-Za-z]*[ \t]*\\([ \t]*[0-9]"
  "qRgba?[ \t]*\\("
  "Qt::(white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan|darkCyan|magenta|darkMagenta|yellow|darkYellow|gray|darkGray|lightGray|color0|color1)([^A-Za-z0-9_]|$)"
  "\"[^\"]*rgba?\\("
  "\"[^\"]*:[ \t]*(white|black|red|green|blue|gray|grey|yellow|orange)[ \t]*[;}\"]"
)

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
list(SORT files)
set(violations 0)
set(checked 0)
foreach(file IN LISTS files)
  list(FIND TABLES ${file} skip)
  if(NOT skip EQUAL -1)
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(READ ${ROOT}/${file} text)
  # Lists split on semicolons: keep them out of the way while the text is cut into lines.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  set(in_block OFF)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Block comments, which may span lines, then line comments.
    set(code "")
    while(NOT line STREQUAL "")
      if(in_block)
        string(FIND "${line}" "*/" end)
        if(end EQUAL -1)
          set(line "")
        else()
          math(EXPR end "${end} + 2")
          string(SUBSTRING "${line}" ${end} -1 line)
          set(in_block OFF)
        endif()
      else()
        string(FIND "${line}" "/*" start)
        if(start EQUAL -1)
          string(APPEND code "${line}")
          set(line "")
        else()
          string(SUBSTRING "${line}" 0 ${start} before)
          string(APPEND code "${before}")
          math(EXPR start "${start} + 2")
          string(SUBSTRING "${line}" ${start} -1 line)
          set(in_block ON)
        endif()
      endif()
    endwhile()
    string(REGEX REPLACE "(^|[^:\"])//.*$" "\\1" code "${code}")
    foreach(pattern IN LISTS patterns)
      if(code MATCHES "${pattern}")
        string(REPLACE "<semicolon>" ";" shown "${code}")
        string(STRIP "${shown}" shown)
        message("${file}:${number}: a colour outside the theme's tables: ${shown}")
        math(EXPR violations "${violations} + 1")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} line(s) name colours of their own; give them a role of ZRTheme")
endif()
message("colours: ${checked} files, every colour comes from the theme's tables")
