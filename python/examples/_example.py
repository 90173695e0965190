# SPDX-License-Identifier: MIT
"""What the examples share: picking PyQt5 or PyQt6, the application, and showing a page or
rendering it to a PNG file.

    /usr/bin/python3 python/examples/windows.py [--qt 5|6] [--ratio R] [--screenshot FILE]
"""
import argparse
import importlib
import importlib.util
import os
import sys


def _parse():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qt", choices=["5", "6"], default=os.environ.get("TARNWIDGETS_QT"),
                        help="the PyQt to use (default: PyQt6 when installed, else PyQt5)")
    parser.add_argument("--ratio", type=float, default=1.0, help="the controls' ratio")
    parser.add_argument("--screenshot", metavar="FILE", help="render the page to FILE and quit")
    return parser.parse_args()


ARGS = _parse()
QT = ARGS.qt or ("6" if importlib.util.find_spec("PyQt6") else "5")
QtCore = importlib.import_module(f"PyQt{QT}.QtCore")
QtGui = importlib.import_module(f"PyQt{QT}.QtGui")
QtWidgets = importlib.import_module(f"PyQt{QT}.QtWidgets")
app = QtWidgets.QApplication.instance() or QtWidgets.QApplication(sys.argv[:1])

import tarnwidgets as tw  # noqa: E402  (after PyQt: it loads the build for that PyQt)

Qt = QtCore.Qt


def enum(cls, enum_name, value):
    """Class.Value under PyQt5, Class.Enum.Value under PyQt6."""
    return getattr(getattr(cls, enum_name), value) if tw.QT_MAJOR == 6 else getattr(cls, value)


def scaled(design, ratio):
    return int(design * ratio)


def section(title, content):
    box = QtWidgets.QGroupBox(title)
    QtWidgets.QVBoxLayout(box).addWidget(content)
    return box


def run(make_page, title):
    page = make_page(ARGS.ratio)
    page.setWindowTitle(title)
    if ARGS.screenshot:
        page.resize(page.sizeHint().expandedTo(QtCore.QSize(900, 600)))
        page.show()
        for _ in range(20):
            app.processEvents()
        if not page.grab().save(ARGS.screenshot):
            sys.exit(f"cannot write {ARGS.screenshot}")
        return 0
    page.show()
    return app.exec()
