# SPDX-License-Identifier: MIT
"""Builds the tarnwidgets module for PyQt5 or PyQt6.

TARNWIDGETS_QT (5 or 6; default: the newest PyQt installed) picks the PyQt and so the Qt
and the C++ package: TarnWidgets for Qt 5, TarnWidgetsQt6 for Qt 6. The package is found
through CMake (CMAKE_PREFIX_PATH), which gives its include folder, libraries and default
icons; the module links the libraries with a run path to their folder.
"""
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile

from pyqtbuild import PyQtBindings, PyQtProject
from sipbuild import Option, UserException

_PROBE = r"""
cmake_minimum_required(VERSION 3.16)
project(tarnwidgets_probe LANGUAGES CXX)
find_package(@PACKAGE@ CONFIG REQUIRED)
set(libs TarnWidgets::TarnWidgets TarnWidgets::TarnBaseKits)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/probe.json" CONTENT "{
  \"widgets\": \"$<TARGET_FILE:TarnWidgets::TarnWidgets>\",
  \"basekits\": \"$<TARGET_FILE:TarnWidgets::TarnBaseKits>\",
  \"includes\": \"$<JOIN:$<TARGET_PROPERTY:TarnWidgets::TarnWidgets,INTERFACE_INCLUDE_DIRECTORIES>,;>\",
  \"icons\": \"$<JOIN:$<TARGET_OBJECTS:TarnWidgets::DefaultIcons>,;>\",
  \"qt\": \"${@PACKAGE@_QT_VERSION_MAJOR}\"
}
")
"""


def _fail(message):
    # Raised while the project is set up, a UserException reaches pip without its text.
    sys.stderr.write(f"tarnwidgets: {message}\n")
    raise UserException(message)


def _qt_major():
    wanted = os.environ.get("TARNWIDGETS_QT", "").strip()
    if wanted and wanted not in ("5", "6"):
        _fail(f"TARNWIDGETS_QT is '{wanted}': use 5 or 6")
    if wanted:
        if importlib.util.find_spec(f"PyQt{wanted}") is None:
            _fail(f"PyQt{wanted} is not installed for this Python "
                                f"(Debian: python3-pyqt{wanted} pyqt{wanted}-dev)")
        return int(wanted)
    for major in (6, 5):
        if importlib.util.find_spec(f"PyQt{major}") is not None:
            return major
    _fail("neither PyQt6 nor PyQt5 is installed for this Python")


def _probe_package(major):
    package = "TarnWidgetsQt6" if major == 6 else "TarnWidgets"
    cmake = shutil.which("cmake")
    if cmake is None:
        _fail("cmake is needed to find the TarnWidgets package")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        os.mkdir(src)
        with open(os.path.join(src, "CMakeLists.txt"), "w") as f:
            f.write(_PROBE.replace("@PACKAGE@", package))
        run = subprocess.run([cmake, "-S", src, "-B", os.path.join(tmp, "build")],
                             capture_output=True, text=True)
        if run.returncode != 0:
            _fail(f"CMake did not find the package {package} (set CMAKE_PREFIX_PATH "
                                f"to the prefix it is installed in):\n{run.stdout}{run.stderr}")
        with open(os.path.join(tmp, "build", "probe.json")) as f:
            found = json.load(f)
    found["package"] = package
    return found


class TarnWidgetsProject(PyQtProject):
    def get_metadata_overrides(self):
        # One distribution per PyQt, so that both builds can be installed side by side.
        overrides = super().get_metadata_overrides()
        overrides["name"] = f"tarnwidgets-qt{_qt_major()}"
        return overrides

    def get_requires_dists(self):
        # PyQt and its sip module come with the system (python3-pyqt5, python3-pyqt6). Named
        # here, they would send pip to an index for them, and a --target install, which
        # does not look at what is installed, would fail without one.
        return []

    def apply_nonuser_defaults(self, tool):
        self.bindings_factory = TarnWidgetsBindings
        super().apply_nonuser_defaults(tool)

    def apply_user_defaults(self, tool):
        self.tarn_qt = _qt_major()
        if self.builder.qmake is None:
            qmake = shutil.which("qmake6") if self.tarn_qt == 6 else "/usr/lib/qt5/bin/qmake"
            if not qmake or not os.path.exists(qmake):
                qmake = shutil.which("qmake")
            self.builder.qmake = qmake
        pyqt = importlib.util.find_spec(f"PyQt{self.tarn_qt}")
        bindings_dir = os.path.join(list(pyqt.submodule_search_locations)[0], "bindings")
        if bindings_dir not in self.sip_include_dirs:
            self.sip_include_dirs.append(bindings_dir)
        super().apply_user_defaults(tool)


class TarnWidgetsBindings(PyQtBindings):
    def apply_user_defaults(self, tool):
        project = self.project
        major = project.tarn_qt
        self.sip_file = f"tarnwidgets_qt{major}.sip"
        self.tags = [f"TarnQt{major}"]
        if tool in Option.BUILD_TOOLS:
            found = _probe_package(major)
            if str(found["qt"]) != str(major):
                _fail(f"{found['package']} was built with Qt {found['qt']}, not Qt {major}")
            self.include_dirs.extend(d for d in found["includes"].split(";") if d)
            link = []
            for lib in (found["widgets"], found["basekits"]):
                folder = os.path.dirname(lib)
                name = os.path.basename(lib).split(".so")[0]
                self.libraries.append(name[3:] if name.startswith("lib") else name)
                if folder not in self.library_dirs:
                    self.library_dirs.append(folder)
                    link.append(f"-Wl,-rpath,{folder}")
            # The default icons are linked as objects (their resource registers itself when
            # the module loads); extra-objects cannot carry them here.
            link += [o for o in found["icons"].split(";") if o]
            self.extra_link_args.extend(link)
            self.extra_compile_args.extend(["-std=c++17", "-Wno-unused-parameter", "-Wno-deprecated-declarations"])
        super().apply_user_defaults(tool)

