# SPDX-License-Identifier: MIT
"""The gallery as a screen reader hears it: through the AT-SPI registry, as python3-pyatspi
(the client library screen readers use) sees it. Run inside tests/atspi/atspi-session.

    /usr/bin/python3 tests/atspi/gallery_atspi.py GALLERY_BINARY

On every page: every shown, enabled, focusable node has a name and a role that fits what it
does; check boxes report their checked state; value controls give their value; a Tab walk
with real key events reaches every control in the order of the tree. Then the things that
happen: a toast is announced, a menu opens with named entries, a frameless window appears
named after its title, the combo edit opens and closes from the keyboard, the calendar's
selected date is read. Prints the figures per page; exits 1 on any fault.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "tarnwidgets-gallery"

# Roles a focusable node may have: each says what the control does.
FITTING_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE_ITEM,
    pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_LINK,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_DIAL, pyatspi.ROLE_CALENDAR,
}
# Parts of a control that Tab does not stop at one by one: the control takes the focus and
# arrows move within it.
ITEM_ROLES = {pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_MENU_ITEM}
CONTAINER_ROLES = {pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE}
VALUE_ROLES = {pyatspi.ROLE_SLIDER, pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SCROLL_BAR,
               pyatspi.ROLE_LEVEL_BAR}
CHECKABLE_ROLES = {pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON}

faults = []


def fault(text):
    faults.append(text)
    print("FAULT: " + text, flush=True)


class Events:
    """AT-SPI events as they arrive, kept until read."""

    def __init__(self, *kinds):
        self.seen = []
        self._kinds = kinds
        for kind in kinds:
            pyatspi.Registry.registerEventListener(self._on_event, kind)

    def _on_event(self, event):
        try:
            self.seen.append((event.type, event.source, event.detail1, event.source.name,
                              event.source.getRole()))
        except Exception:
            pass

    def clear(self):
        pump()
        self.seen = []

    def wait(self, accept, timeout=5.0):
        end = time.time() + timeout
        while time.time() < end:
            pump()
            for item in self.seen:
                if accept(item):
                    return item
            time.sleep(0.02)
        return None


def pump(duration=0.0):
    context = GLib.MainContext.default()
    end = time.time() + duration
    while True:
        while context.pending():
            context.iteration(False)
        if time.time() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, timeout=5.0):
    end = time.time() + timeout
    while time.time() < end:
        pump()
        try:
            result = condition()
        except Exception:
            result = None
        if result:
            return result
        time.sleep(0.05)
    return None


def has(node, state):
    try:
        return node.getState().contains(state)
    except Exception:
        return False


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def walk(node, showing_only=True):
    """The node and its descendants in tree order; hidden branches are left out."""
    out = []
    stack = [node]
    while stack:
        n = stack.pop()
        if n is None:
            continue
        if showing_only and n is not node and not has(n, pyatspi.STATE_SHOWING):
            continue
        out.append(n)
        stack.extend(reversed(children(n)))
    return out


def find(node, role=None, name=None, showing_only=True):
    for n in walk(node, showing_only):
        try:
            if (role is None or n.getRole() == role) and (name is None or n.name == name):
                return n
        except Exception:
            continue
    return None


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    pump(0.01)


def press_key_with(modifier_keycode, keysym):
    pyatspi.Registry.generateKeyboardEvent(modifier_keycode, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    pyatspi.Registry.generateKeyboardEvent(modifier_keycode, None, pyatspi.KEY_RELEASE)
    pump(0.03)


KEY_BACKTAB = 0xFE20  # Shift+Tab
KEY_TAB, KEY_DOWN, KEY_UP, KEY_HOME, KEY_RETURN, KEY_ESCAPE, KEY_F4 = 0xFF09, 0xFF54, 0xFF52, 0xFF50, 0xFF0D, 0xFF1B, 0xFFC1
KEYCODE_ALT_L = 64


def do_action(node, names=("Press", "press", "click", "Toggle", "toggle")):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            return action.doAction(i)
    raise RuntimeError("no action on %s %r" % (node.getRoleName(), node.name))


def describe(node):
    try:
        return "%s %r" % (node.getRoleName(), node.name)
    except Exception:
        return "<gone>"


def find_app(timeout=20):
    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.name == APP_NAME:
                return app
        return None
    return wait_for(look, timeout)


LAST_FOCUS = []


def focused_node(events_focus):
    item = events_focus.wait(lambda e: e[0].startswith("object:state-changed:focused") and e[2] == 1, 2.0)
    if item:
        LAST_FOCUS[:] = [item[1]]
    return item


def check_page(title, page):
    nodes = walk(page)
    focusable = [n for n in nodes if has(n, pyatspi.STATE_FOCUSABLE) and has(n, pyatspi.STATE_ENABLED)]
    unnamed = []
    wrong = []
    for n in focusable:
        if n is page:
            continue
        if not n.name.strip():
            unnamed.append(n)
        if n.getRole() not in FITTING_ROLES:
            wrong.append(n)
    if not page.name.strip():
        unnamed.append(page)
    for n in unnamed:
        fault("%s: unnamed focusable %s" % (title, describe(n)))
    for n in wrong:
        fault("%s: focusable %s has no fitting role" % (title, describe(n)))

    # Value controls give a value within their range.
    values = 0
    for n in nodes:
        if n.getRole() not in VALUE_ROLES:
            continue
        try:
            v = n.queryValue()
            cur, lo, hi = v.currentValue, v.minimumValue, v.maximumValue
        except NotImplementedError:
            fault("%s: %s has no value" % (title, describe(n)))
            continue
        if not (lo <= cur <= hi):
            fault("%s: %s value %s outside %s..%s" % (title, describe(n), cur, lo, hi))
        values += 1
        # A scroll bar is part of the view it scrolls.
        if not n.name.strip() and n.getRole() != pyatspi.ROLE_SCROLL_BAR:
            fault("%s: unnamed value control %s" % (title, describe(n)))

    # Check boxes shown checked say so; the gallery captions each look it pins.
    checkables = [n for n in nodes if n.getRole() in CHECKABLE_ROLES]
    for n in checkables:
        if n.name in ("checked", "disabled, checked") and not has(n, pyatspi.STATE_CHECKED):
            fault("%s: %s is shown checked but does not report it" % (title, describe(n)))
    print("page %-28s focusable %3d  unnamed %d  wrong roles %d  value controls %2d  checkables %2d"
          % (title, len(focusable), len(unnamed), len(wrong), values, len(checkables)), flush=True)
    return focusable


def tab_walk(title, page, focusable, focus_events, start):
    """Tabs from `start` through the page; each interactive control must be reached once,
    in tree order."""
    # Tab stops at a control; a view whose items take the focus is one stop.
    expected = []
    for n in focusable:
        if n is page:
            continue
        if n.getRole() in ITEM_ROLES:
            n = n.parent
        if n is not None and all(id_of(n) != id_of(e) for e in expected):
            expected.append(n)
    if not expected:
        return
    reached = []
    left_to = None
    focus_events.clear()
    limit = 3 * len(expected) + 20
    for _ in range(limit):
        key(KEY_TAB)
        item = focused_node(focus_events)
        focus_events.seen = []
        if item is None:
            fault("%s: Tab moved the focus nowhere after %s" % (title, describe(reached[-1]) if reached else "start"))
            return
        node = item[1]
        if id_of(node) == id_of(page):
            continue
        try:
            node.getRole()
        except Exception:
            # A cell a view has let go of since: the focus is still inside that view.
            continue
        if inside(node, page):
            # A part of a control (a cell of a table) stands for its control.
            while node.getRole() in ITEM_ROLES and node.parent is not None:
                node = node.parent
            if reached and id_of(reached[-1]) == id_of(node):
                continue
            if any(id_of(r) == id_of(node) for r in reached):
                break
            reached.append(node)
        elif reached:
            left_to = node
            break
    ids = [id_of(n) for n in reached]
    # A view whose items take the focus only by the pointer or the program is no Tab stop.
    missing = [n for n in expected if id_of(n) not in ids and n.getRole() not in CONTAINER_ROLES]
    for n in missing:
        fault("%s: Tab never reaches %s (it leaves the page after %s for %s)"
              % (title, describe(n), describe(reached[-1]) if reached else "-", describe(left_to)))
    order = [id_of(n) for n in expected if id_of(n) in ids]
    reached_ids = set(order)
    ids = [i for i in ids if i in reached_ids]
    out_of_order = 0
    if ids != order:
        for a, b in zip(ids, order):
            if a != b:
                out_of_order += 1
        fault("%s: Tab order differs from the reading order: %s" % (title, ", ".join(describe(n) for n in reached)))
    print("page %-28s Tab reaches %d of %d controls, %d out of order" % (title, len(reached), len(expected),
                                                                         out_of_order), flush=True)


def id_of(node):
    try:
        return node.path
    except Exception:
        return None


def inside(node, ancestor):
    target = id_of(ancestor)
    for _ in range(60):
        if node is None:
            return False
        if id_of(node) == target:
            return True
        try:
            node = node.parent
        except Exception:
            return False
    return False


def select_page(app_window, page_list, index, stack, focus_events):
    """Opens page `index` with the keyboard, as a person would: Shift+Tab back to the page
    list, Home, then Down."""
    def in_list(item):
        return item[0].startswith("object:state-changed:focused") and item[2] == 1 and inside(item[1], page_list)

    # The walk of the page before ends where Tab has come round to the list.
    reached = bool(LAST_FOCUS) and inside(LAST_FOCUS[0], page_list)
    focus_events.clear()
    if not reached:
        try:
            page_list.queryComponent().grabFocus()
        except Exception:
            pass
        reached = focus_events.wait(in_list, 0.5)
    # Backwards, the list is a few stops before any page's controls.
    for _ in range(300):
        if reached:
            break
        focus_events.clear()
        key(KEY_BACKTAB)
        reached = focus_events.wait(in_list, 1.0)
        if reached:
            LAST_FOCUS[:] = [reached[1]]
    if not reached:
        fault("Shift+Tab never comes back to the page list")
    key(KEY_HOME)
    for _ in range(index):
        key(KEY_DOWN)
    title = children(page_list)[index].name
    return wait_for(lambda: next((c for c in children(stack) if has(c, pyatspi.STATE_SHOWING)
                                  and c.name == title), None), 5.0)


def main():
    gallery = sys.argv[1]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    proc = subprocess.Popen([gallery], env=env)
    try:
        return run(proc)
    finally:
        proc.kill()
        proc.wait()


def run(proc):
    started = time.time()
    app = find_app()
    if app is None:
        print("FAULT: the gallery never appeared on the accessibility bus", flush=True)
        return 1
    window = wait_for(lambda: next((w for w in children(app) if w.name == "TarnWidgets gallery"), None), 10)
    if window is None:
        fault("no gallery window")
        return 1
    page_list = wait_for(lambda: find(window, pyatspi.ROLE_LIST, "Pages"), 10)
    stack = wait_for(lambda: find(window, pyatspi.ROLE_LAYERED_PANE), 5)
    if page_list is None or stack is None:
        fault("the gallery has no page list named 'Pages' or no page stack")
        return 1
    focus_events = Events("object:state-changed:focused")
    show_events = Events("object:state-changed:showing", "window:activate", "window:create")
    titles = [c.name for c in children(page_list)]
    pages = {}
    for index, title in enumerate(titles):
        page_started = time.time()
        page = select_page(window, page_list, index, stack, focus_events)
        if page is None:
            fault("page %r never showed (shown: %s)" % (title, [c.name for c in children(stack)
                                                               if has(c, pyatspi.STATE_SHOWING)]))
            continue
        pages[title] = page
        focusable = check_page(title, page)
        tab_walk(title, page, focusable, focus_events, page_list)
        print("page %-28s checked in %.1f s" % (title, time.time() - page_started), flush=True)

    # The frameless window last: once it closes, no window manager gives the keys back.
    scenes = [("Text and tips", toast_and_menu), ("Input", combo_edit), ("Input", header_check_box), ("Calendar", calendar),
              ("Windows", frameless_window)]
    for title, scene in scenes:
        if title not in titles:
            fault("no page %r" % title)
            continue
        page = select_page(window, page_list, titles.index(title), stack, focus_events)
        scene(app, page, focus_events, show_events)

    print("AT-SPI walk of %d pages took %.1f s, %d faults" % (len(titles), time.time() - started, len(faults)),
          flush=True)
    return 1 if faults else 0


def toast_and_menu(app, page, focus_events, show_events):
    button = find(page, pyatspi.ROLE_PUSH_BUTTON, "Show a toast")
    if button is None:
        fault("no 'Show a toast' button")
    else:
        show_events.clear()
        do_action(button)
        seen = show_events.wait(lambda e: e[0] == "object:state-changed:showing" and e[2] == 1
                                and e[4] == pyatspi.ROLE_NOTIFICATION and e[3] == "Lesson saved")
        print("toast announced: %s" % ("'%s' (notification, showing)" % seen[3] if seen else "no"), flush=True)
        if not seen:
            fault("the toast was not announced")
    opener = find(page, pyatspi.ROLE_PUSH_BUTTON, "Open a menu")
    if opener is None:
        fault("no 'Open a menu' button")
        return
    show_events.clear()
    do_action(opener)
    shown = show_events.wait(lambda e: e[0] == "object:state-changed:showing" and e[2] == 1
                             and e[4] == pyatspi.ROLE_POPUP_MENU)
    menu = shown[1] if shown else wait_for(lambda: find(app, pyatspi.ROLE_POPUP_MENU))
    if menu is None:
        fault("the menu did not appear")
        return
    entries = [c.name for c in children(menu) if c.getRole() == pyatspi.ROLE_MENU_ITEM]
    print("menu entries: %s" % entries, flush=True)
    if not entries or not all(entries):
        fault("menu entries unnamed: %s" % entries)
    focus_events.clear()
    key(KEY_DOWN)
    item = focused_node(focus_events)
    if not item or item[4] != pyatspi.ROLE_MENU_ITEM or not item[3]:
        fault("Down in the menu focused %s" % (describe(item[1]) if item else "nothing"))
    key(KEY_ESCAPE)


def frameless_window(app, page, focus_events, show_events):
    opener = find(page, pyatspi.ROLE_PUSH_BUTTON, "Default window")
    if opener is None:
        fault("no 'Default window' button")
        return
    show_events.clear()
    do_action(opener)
    title = "A default frameless window"
    frame = wait_for(lambda: next((w for w in children(app) if w.getRole() == pyatspi.ROLE_FRAME
                                   and w.name == title), None))
    print("frameless window: %s" % (describe(frame) if frame else "not found"), flush=True)
    if frame is None:
        fault("the frameless window is not a frame named %r" % title)
        return
    activated = show_events.wait(lambda e: e[0] == "window:activate" and e[3] == title)
    print("window:activate for it: %s" % ("yes" if activated else "no"), flush=True)
    if not activated:
        fault("no window:activate for the frameless window")
    toast = show_events.wait(lambda e: e[0] == "object:state-changed:showing" and e[2] == 1
                             and e[4] == pyatspi.ROLE_NOTIFICATION and e[3] == "Welcome")
    if not toast:
        fault("the window's toast 'Welcome' was not announced")
    close = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Close")
    if close is None:
        fault("the frameless window has no Close button")
    else:
        do_action(close)
        wait_for(lambda: not any(w.name == title for w in children(app)), 3)


def combo_edit(app, page, focus_events, show_events):
    edit = find(page, pyatspi.ROLE_TEXT, "Subject")
    if edit is None:
        fault("no combo edit named 'Subject'")
        return
    edit.queryComponent().grabFocus()
    if not wait_for(lambda: has(edit, pyatspi.STATE_FOCUSED), 2):
        fault("the combo edit does not take the focus")
        return
    for opener in ("Down", "Alt+Down", "F4"):
        focus_events.clear()
        if opener == "Down":
            key(KEY_DOWN)
        elif opener == "F4":
            key(KEY_F4)
        else:
            press_key_with(KEYCODE_ALT_L, KEY_DOWN)
        item = focused_node(focus_events)
        if not item or item[4] not in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_LIST) or not inside(item[1], app):
            fault("%s did not move the focus into the combo edit's list (%s)" % (opener, describe(item[1]) if item else "no focus event"))
            key(KEY_ESCAPE)
            continue
        first = item[3]
        focus_events.clear()
        key(KEY_DOWN)
        moved = focused_node(focus_events)
        if not moved or moved[3] == first:
            fault("Down in the open list did not move to the next row")
        focus_events.clear()
        key(KEY_ESCAPE if opener != "F4" else KEY_RETURN)
        back = wait_for(lambda: has(edit, pyatspi.STATE_FOCUSED), 2)
        if not back:
            fault("%s did not give the focus back to the edit" % ("Escape" if opener != "F4" else "Return"))
    print("combo edit: opened with Down, Alt+Down and F4; closed with Escape and Return", flush=True)


def header_check_box(app, page, focus_events, show_events):
    """The check box over the first column of the Scores table: found from the table down, its
    parents leading back to the table, checkable from a screen reader (it checks every row),
    and the Tab stop after the table."""
    table = find(page, pyatspi.ROLE_TABLE, "Scores")
    if table is None:
        fault("no table named 'Scores'")
        return
    box = find(table, pyatspi.ROLE_CHECK_BOX, "All")
    if box is None:
        fault("the Scores table has no check box 'All' among %s" % [describe(c) for c in children(table)[-3:]])
        return
    node = box
    way_up = []
    while node is not None and id_of(node) != id_of(table):
        parent = node.parent
        if parent is None or id_of(parent.getChildAtIndex(node.getIndexInParent())) != id_of(node):
            fault("the way up from the check box is not the way down at %s" % describe(node))
            return
        way_up.append(describe(parent))
        node = parent
    cells = table.queryTable()
    column = [cells.getAccessibleAt(row, 0) for row in range(cells.nRows)]
    headers = [cells.getColumnDescription(c) for c in range(cells.nColumns)]
    do_action(box)
    checked = wait_for(lambda: has(box, pyatspi.STATE_CHECKED)
                       and all(has(c, pyatspi.STATE_CHECKED) for c in column), 3)
    print("header check box: %s, up through %s; column headers %s; after pressing it %d of %d rows checked"
          % (describe(box), " > ".join(way_up), headers, sum(has(c, pyatspi.STATE_CHECKED) for c in column),
             len(column)), flush=True)
    if not checked:
        fault("pressing the header check box did not check it and every row")
    if headers[:1] != ["All"]:
        fault("the first column header is not named after its check box: %s" % headers)
    do_action(box)
    if not wait_for(lambda: not any(has(c, pyatspi.STATE_CHECKED) for c in column), 3):
        fault("pressing the header check box again left rows checked")

    focus_events.clear()
    table.queryComponent().grabFocus()
    if not focus_events.wait(lambda e: e[0].startswith("object:state-changed:focused") and e[2] == 1
                             and inside(e[1], table), 2):
        fault("the Scores table does not take the focus")
        return
    focus_events.clear()
    key(KEY_TAB)
    item = focused_node(focus_events)
    if not item or id_of(item[1]) != id_of(box):
        fault("Tab from the table went to %s, not its header check box" % (describe(item[1]) if item else "nowhere"))


def calendar(app, page, focus_events, show_events):
    grid = find(page, pyatspi.ROLE_TABLE, "Days of the month")
    if grid is None:
        fault("no calendar grid")
        return
    headers = [c.name for c in children(grid) if c.getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER]
    selected = [c for c in children(grid) if c.getRole() == pyatspi.ROLE_TABLE_CELL and has(c, pyatspi.STATE_SELECTED)]
    owner = grid.parent
    while owner is not None and owner.name != "Calendar":
        owner = owner.parent
    description = owner.description if owner is not None else ""
    print("calendar: column headers %s; selected cell %s; calendar description %r"
          % (headers, [c.name for c in selected], description), flush=True)
    days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}
    if set(headers) != days:
        fault("calendar column headers are not the day names: %s" % headers)
    if len(selected) != 1 or selected[0].name != description or "," not in description:
        fault("calendar selected date not exposed as a full date")


if __name__ == "__main__":
    sys.exit(main())
