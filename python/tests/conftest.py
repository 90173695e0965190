# SPDX-License-Identifier: MIT
"""Shared set-up of the binding tests: the PyQt named by TARNWIDGETS_QT (5 or 6), one
QApplication on the platform the environment names (offscreen in scripts/test-python),
and the tarnwidgets module built for that PyQt."""
import gc
import importlib
import os
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))

QT = int(os.environ.get("TARNWIDGETS_QT", "6"))
QtCore = importlib.import_module(f"PyQt{QT}.QtCore")
QtGui = importlib.import_module(f"PyQt{QT}.QtGui")
QtWidgets = importlib.import_module(f"PyQt{QT}.QtWidgets")
sip = importlib.import_module(f"PyQt{QT}.sip")

_app = QtWidgets.QApplication.instance() or QtWidgets.QApplication(["tarnwidgets-tests"])
QtWidgets.QApplication.setStyle("Fusion")

import tarnwidgets as tw  # noqa: E402  (after PyQt, as an application does)


def enum(cls, enum_name, value):
    """An enum value by the PyQt's convention: Class.Value (PyQt5), Class.Enum.Value (PyQt6)."""
    if QT == 6:
        return getattr(getattr(cls, enum_name), value)
    return getattr(cls, value)


def spin(predicate, timeout_ms=5000):
    """Runs the event loop until predicate() holds or the time is up; returns predicate()."""
    timer = QtCore.QElapsedTimer()
    timer.start()
    while not predicate() and timer.elapsed() < timeout_ms:
        QtCore.QCoreApplication.processEvents(QtCore.QEventLoop.ProcessEventsFlag.AllEvents, 20)
    return predicate()


@pytest.fixture
def parent():
    """A shown top-level widget with a layout; deleted (with all children) after the test."""
    w = QtWidgets.QWidget()
    w.resize(640, 480)
    QtWidgets.QVBoxLayout(w)
    yield w
    if not sip.isdeleted(w):
        sip.delete(w)
    gc.collect()
