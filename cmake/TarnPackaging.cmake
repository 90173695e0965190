# SPDX-License-Identifier: MIT
# Debian packages made by `cpack -G DEB` in a build configured with CMAKE_INSTALL_PREFIX=/usr
# (the Qt 5 and the Qt 6 build each make a pair; their names differ, so both install):
#   lib<library>0       the shared libraries (component "runtime")
#   lib<library>-dev    headers, CMake package, the default icons, the Designer plugin ("dev")
# Package names follow the library's file name, so a renamed library renames its packages.
get_target_property(tarn_output_name TarnWidgets OUTPUT_NAME)
if(NOT tarn_output_name)
  set(tarn_output_name TarnWidgets)
endif()
string(TOLOWER "lib${tarn_output_name}" tarn_deb_base)
if(tarn_deb_base MATCHES "[0-9]$")
  set(tarn_deb_runtime ${tarn_deb_base}-${PROJECT_VERSION_MAJOR})
else()
  set(tarn_deb_runtime ${tarn_deb_base}${PROJECT_VERSION_MAJOR})
endif()
if(QT_VERSION_MAJOR GREATER_EQUAL 6)
  set(tarn_deb_qt_dev "qt6-base-dev, qt6-svg-dev")
else()
  set(tarn_deb_qt_dev "qtbase5-dev, libqt5svg5-dev")
endif()

set(CPACK_PACKAGE_NAME tarnwidgets)
set(CPACK_PACKAGE_VENDOR "TarnWidgets")
set(CPACK_PACKAGE_CONTACT "TarnWidgets maintainers <maintainers@tarnwidgets.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ready-made Qt Widgets desktop controls")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# The plugin in the dev package links the libraries of the runtime package, which no
# installed package provides yet.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/tarnwidgets ${CMAKE_BINARY_DIR}/tarnbasekits)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${tarn_deb_runtime})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "Ready-made Qt Widgets desktop controls (shared libraries)
 Frameless windows with title and footer bars, image, text and composite buttons, check
 boxes and switches, sliders, eliding labels, line edits, a combo edit, image views fed by
 a shared image cache, popups, menus, toasts, tool tips, loading indicators, a countdown
 ring and a month calendar, each scaled by a ratio.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${tarn_deb_base}-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${tarn_deb_qt_dev}")
set(CPACK_DEBIAN_DEV_DESCRIPTION "Ready-made Qt Widgets desktop controls (development files)
 Headers, the CMake package (find_package(TarnWidgets)), the default icons
 (TarnWidgets::DefaultIcons) and the Qt Designer plugin.")
include(CPack)
