# SPDX-License-Identifier: MIT
"""TarnWidgets controls for PyQt applications.

Import PyQt5 or PyQt6 first; this package then loads the build made for that one and says
which in QT_MAJOR. With neither imported yet it takes whichever of the two it was built for.
"""
import importlib
import sys

__all__ = ["QT_MAJOR"]


def _load():
    loaded = [major for major in (5, 6) if f"PyQt{major}.QtCore" in sys.modules]
    if len(loaded) > 1:
        raise ImportError("tarnwidgets: both PyQt5 and PyQt6 are imported; an application uses one")
    order = loaded or [6, 5]
    errors = []
    for major in order:
        try:
            return major, importlib.import_module(f"{__name__}._qt{major}")
        except ImportError as e:
            errors.append(f"PyQt{major}: {e}")
    raise ImportError("tarnwidgets: no build for " + " or ".join(f"PyQt{m}" for m in order)
                      + " is installed (" + "; ".join(errors) + ")")


QT_MAJOR, _module = _load()
for _name in dir(_module):
    if not _name.startswith("__"):
        globals()[_name] = getattr(_module, _name)
        __all__.append(_name)
del _name, _load
