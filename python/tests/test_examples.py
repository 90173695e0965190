# SPDX-License-Identifier: MIT
"""The Python examples run and draw their page (rendered to a PNG, as --screenshot does)."""
import os
import subprocess
import sys

import pytest

from conftest import QT, QtGui

EXAMPLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "examples")


@pytest.mark.parametrize("example", ["windows.py", "calendar.py"])
def test_example_renders_its_page(tmp_path, example):
    shot = tmp_path / (example + ".png")
    run = subprocess.run([sys.executable, os.path.join(EXAMPLES, example), "--qt", str(QT),
                          "--screenshot", str(shot)], capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, run.stderr
    assert "Traceback" not in run.stderr, run.stderr
    image = QtGui.QImage(str(shot))
    assert image.width() >= 900 and image.height() >= 600
    colours = {image.pixel(x, y) for x in range(0, image.width(), 7) for y in range(0, image.height(), 7)}
    assert len(colours) > 20  # controls drawn, not a blank window


OPEN_EVERY_WINDOW = r"""
import sys
sys.path.insert(0, sys.argv[1])
sys.argv = [sys.argv[0], "--qt", sys.argv[2]]
import windows
from _example import QtCore, QtWidgets, app, tw

page = windows.create_windows_page(1.0)
page.show()
buttons = [b for b in page.findChildren(QtWidgets.QPushButton) if b.text() in (
    "Default window", "Custom title and footer bars", "Resizable, with drop shadow",
    "Movable resizable widget", "Mouse overlay")]
assert len(buttons) == 5, [b.text() for b in buttons]
for b in buttons:
    b.click()
for _ in range(10):
    app.processEvents()
opened = list(windows.open_windows)
assert len(opened) == 5 and all(w.isVisible() for w in opened), opened
paged = [w for w in opened if isinstance(w, windows.PagedWindow)][0]
assert type(paged.titleBar()) is windows.DemoTitleBar
assert type(paged.footerBar()) is windows.DemoFooterBar
paged.footerBar().nextBtnClicked.emit()            # reaches the Python hook of the window
assert paged.label.text() == "Page 2 of 5", paged.label.text()
paged.titleBar().closeBtnClicked.emit()            # the window closes and deletes itself
assert not paged.isVisible()
QtCore.QCoreApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)
assert len(windows.open_windows) == 4
print("ok")
"""


def test_windows_example_opens_every_window():
    run = subprocess.run([sys.executable, "-c", OPEN_EVERY_WINDOW, EXAMPLES, str(QT)],
                         capture_output=True, text=True, timeout=60)
    assert run.returncode == 0 and run.stdout.strip() == "ok", run.stdout + run.stderr
