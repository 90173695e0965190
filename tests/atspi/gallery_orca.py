# SPDX-License-Identifier: MIT
"""The gallery heard through Orca: Orca runs headless and writes what it would speak to its
debug log (it needs no speech server for that). Run inside tests/atspi/atspi-session.

    /usr/bin/python3 tests/atspi/gallery_orca.py GALLERY_BINARY

Drives the gallery with real key events and AT-SPI actions, then looks in Orca's log for a
check box, a toast, the menu's entries, a table's header check box and a window's title bar,
and prints the lines found.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gallery_atspi as g  # noqa: E402
import pyatspi  # noqa: E402


def spoken(log_path):
    try:
        with open(log_path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return []
    return [line.strip() for line in text.splitlines() if "SPEECH OUTPUT" in line]


def main():
    gallery = sys.argv[1]
    orca = shutil.which("orca")
    if orca is None:
        print("FAULT: orca is not installed", flush=True)
        return 1
    work = tempfile.mkdtemp(prefix="tarn-orca-")
    log_path = os.path.join(work, "orca.log")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    app_proc = subprocess.Popen([gallery], env=env)
    orca_env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                    XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"))
    orca_proc = None
    try:
        app = g.find_app()
        if app is None:
            print("FAULT: the gallery never appeared on the accessibility bus", flush=True)
            return 1
        orca_proc = subprocess.Popen([orca, "--replace", "-u", os.path.join(work, "prefs"), "--debug-file", log_path],
                                     env=orca_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Orca is ready once it has written its first speech (its own greeting).
        if not g.wait_for(lambda: spoken(log_path), 20):
            print("FAULT: Orca wrote no speech to its log", flush=True)
            return 1
        return drive(app, log_path)
    finally:
        # Orca does not stop on SIGTERM.
        if orca_proc is not None:
            os.kill(orca_proc.pid, signal.SIGKILL)
            orca_proc.wait()
        app_proc.kill()
        app_proc.wait()
        if os.environ.get("TARN_ORCA_KEEP_LOG"):
            shutil.copy(log_path, os.environ["TARN_ORCA_KEEP_LOG"])
        shutil.rmtree(work, ignore_errors=True)


def drive(app, log_path):
    window = g.wait_for(lambda: next((w for w in g.children(app) if w.name == "TarnWidgets gallery"), None), 10)
    page_list = g.wait_for(lambda: g.find(window, pyatspi.ROLE_LIST, "Pages"), 10)
    stack = g.find(window, pyatspi.ROLE_LAYERED_PANE)
    titles = [c.name for c in g.children(page_list)]
    focus = g.Events("object:state-changed:focused")
    checks = []

    # A check box, reached by Tab.
    page = g.select_page(window, page_list, titles.index("Check controls and sliders"), stack, focus)
    mark = len(spoken(log_path))
    for _ in range(20):
        focus.clear()
        g.key(g.KEY_TAB)
        item = g.focused_node(focus)
        # Orca passes over a focus change that a newer one overtakes before it speaks.
        time.sleep(0.5)
        if item and item[4] == pyatspi.ROLE_CHECK_BOX and g.inside(item[1], page):
            break
    time.sleep(1.0)
    # The page's first check box, a library one captioned "normal".
    checks.append(("check box", r"normal check box", mark))

    # A toast, and the menu opened and walked with Down.
    # Orca is given time to catch up before each step: it presents only the newest of
    # events that arrive together.
    page = g.select_page(window, page_list, titles.index("Text and tips"), stack, focus)
    time.sleep(1.5)
    mark = len(spoken(log_path))
    g.do_action(g.find(page, pyatspi.ROLE_PUSH_BUTTON, "Show a toast"))
    checks.append(("toast", r"Lesson saved", mark))
    time.sleep(1.5)
    mark = len(spoken(log_path))
    shown = g.Events("object:state-changed:showing")
    g.do_action(g.find(page, pyatspi.ROLE_PUSH_BUTTON, "Open a menu"))
    shown.wait(lambda e: e[2] == 1 and e[4] == pyatspi.ROLE_POPUP_MENU)
    time.sleep(1.0)
    # One entry at a time: Orca passes over focus changes that a newer one has overtaken.
    for _ in range(3):
        focus.clear()
        g.key(g.KEY_DOWN)
        g.focused_node(focus)
        time.sleep(0.8)
    for entry in ("Rename", "Move to folder", "Delete"):
        checks.append(("menu entry " + entry, entry, mark))
    g.key(g.KEY_ESCAPE)

    # The check box over a table's first column, the Tab stop after the table.
    page = g.select_page(window, page_list, titles.index("Input"), stack, focus)
    time.sleep(1.5)
    g.find(page, pyatspi.ROLE_TABLE, "Scores").queryComponent().grabFocus()
    time.sleep(1.0)
    mark = len(spoken(log_path))
    focus.clear()
    g.key(g.KEY_TAB)
    g.focused_node(focus)
    time.sleep(1.0)
    checks.append(("table's header check box", r"All check box", mark))

    # A frameless window: its title bar as it opens, then its toast.
    page = g.select_page(window, page_list, titles.index("Windows"), stack, focus)
    time.sleep(1.5)
    mark = len(spoken(log_path))
    g.do_action(g.find(page, pyatspi.ROLE_PUSH_BUTTON, "Default window"))
    checks.append(("window title", r"A default frameless window", mark))
    # Tab enters the window's title bar.
    time.sleep(1.0)
    g.key(g.KEY_TAB)
    checks.append(("title bar's buttons", r"(Minimize|Close) push button", mark))
    checks.append(("window's toast", r"Welcome", mark))

    # Orca writes its log in blocks: more speech pushes out what it has said so far.
    found = {}
    end = time.time() + 20
    while time.time() < end and len(found) < len(checks):
        for what, pattern, after in checks:
            if what not in found:
                line = next((l for l in spoken(log_path)[after:] if re.search(pattern, l)), None)
                if line:
                    found[what] = line
        if len(found) < len(checks):
            g.key(g.KEY_TAB)
            time.sleep(0.5)

    failed = 0
    for what, _, _ in checks:
        line = found.get(what)
        if line:
            print("Orca heard the %s: %s" % (what, line), flush=True)
        else:
            failed += 1
            print("FAULT: Orca never spoke the %s" % what, flush=True)
    if failed:
        print("Orca's speech was:\n  " + "\n  ".join(spoken(log_path)[-40:]), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
