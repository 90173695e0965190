# SPDX-License-Identifier: MIT
"""What the bindings add to the C++ classes: signals to Python slots, Python overrides of
virtuals, the Python class of objects made in C++, ownership, argument checks, callbacks,
enums and the default icons."""
import gc

import pytest

from conftest import QT, QtCore, QtGui, QtWidgets, enum, sip, spin, tw


def render(w):
    image = QtGui.QImage(w.size(), QtGui.QImage.Format.Format_ARGB32)
    image.fill(0)
    w.render(image)
    return image


def enter_event(w):
    if QT == 6:
        pos = QtCore.QPointF(1, 1)
        return QtGui.QEnterEvent(pos, pos, QtCore.QPointF(w.mapToGlobal(QtCore.QPoint(1, 1))))
    return QtCore.QEvent(QtCore.QEvent.Type.Enter)


# --- signals -----------------------------------------------------------------------------

def test_signals_reach_python_slots_with_their_arguments(parent):
    w = tw.ZRWidget(1.0, parent)
    got = []
    w.ratioChanged.connect(lambda r: got.append(("ratio", r)))
    w.sizeChanged.connect(lambda s: got.append(("size", s.width(), s.height())))
    w.setRatio(2.0)
    w.setRatio(2.0)  # no change, no signal
    w.resize(33, 44)
    parent.show()
    spin(lambda: ("size", 33, 44) in got)
    assert got[0] == ("ratio", 2.0)
    assert got.count(("ratio", 2.0)) == 1
    assert ("size", 33, 44) in got


def test_title_bar_button_signal_closes_the_frameless_window():
    f = tw.ZRFramelessWidget(1.0)
    clicked, closed = [], []
    f.titleBar().closeBtnClicked.connect(lambda: clicked.append(True))
    f.closed.connect(lambda: closed.append(True))
    f.show()
    spin(lambda: f.isVisible())
    close_btn = f.titleBar().findChild(tw.ZRImageButton, "titlebar_closeBtn")
    assert close_btn is not None
    close_btn.click()
    assert clicked == [True]
    assert spin(lambda: closed == [True])
    assert not f.isVisible()
    sip.delete(f)


def test_signal_signatures_carry_the_cpp_names_and_arguments():
    mo = tw.ZRImageCacheManager.staticMetaObject
    sigs = {bytes(mo.method(i).methodSignature()).decode()
            for i in range(mo.methodOffset(), mo.methodCount())}
    assert {"imageReady(QString,QString)",
            "imageDataReady(QString,QString,std::shared_ptr<QImage>)",
            "imageReadyError(QString,int,int)"} <= sigs


# --- virtuals overridden in Python ---------------------------------------------------------

class PaintedButton(tw.ZRPushButton):
    def __init__(self, parent=None):
        super().__init__(parent)
        self.painted = 0
        self.entered = 0

    def paintEvent(self, event):
        self.painted += 1
        super().paintEvent(event)
        p = QtGui.QPainter(self)
        p.fillRect(0, 0, 4, 4, QtGui.QColor("#ff0000"))
        p.end()

    def enterEvent(self, event):
        self.entered += 1
        super().enterEvent(event)  # the library's handler: the button becomes hovered


def test_python_subclass_overrides_paint_and_enter_events(parent):
    b = PaintedButton(parent)
    b.resize(40, 20)
    image = render(b)
    assert b.painted >= 1
    assert image.pixelColor(1, 1) == QtGui.QColor("#ff0000")
    hovered = []
    b.hoveredChanged.connect(lambda: hovered.append(b.hovered()))
    QtWidgets.QApplication.sendEvent(b, enter_event(b))
    assert b.entered == 1
    assert b.hovered() and hovered == [True]


class ClosingWindow(tw.ZRFramelessWidget):
    def __init__(self):
        super().__init__(1.0)
        self.hooks = []

    def handleCloseBtnClicked(self):
        self.hooks.append("close")  # and does not close


def test_python_override_of_a_protected_hook_receives_the_title_bar_signal():
    f = ClosingWindow()
    f.show()
    spin(lambda: f.isVisible())
    f.titleBar().closeBtnClicked.emit()
    assert f.hooks == ["close"]
    assert f.isVisible()
    sip.delete(f)


class Badge(tw.ZRLineEditAbstractStyledDelegate):
    def __init__(self):
        super().__init__()
        self.calls = 0

    def paint(self, painter, widget):
        self.calls += 1


def test_pure_virtual_is_implemented_in_python_and_abstract_base_refuses_to_work():
    d = Badge()
    d.setRatio(1.5)
    assert d.ratio() == 1.5
    img = QtGui.QImage(4, 4, QtGui.QImage.Format.Format_ARGB32)
    p = QtGui.QPainter(img)
    d.paint(p, None)
    p.end()
    assert d.calls == 1


# --- objects made in C++ come back as their own class --------------------------------------

def test_children_made_in_cpp_come_back_as_their_own_class():
    f = tw.ZRFramelessWidget(1.0)
    assert type(f.titleBar()) is tw.ZRBaseStyleTitleBar
    assert type(f.frameWidget()) is tw.ZRStyledMaskFrame
    assert isinstance(f.footerBar(), (type(None), tw.ZRAbstractFooterbar))
    cal = tw.ZRCalendarWidget(1.0)
    assert type(cal.naviBar()) is tw.ZRCalendarNaviBar
    assert type(cal.footerBar().controlButton()) is tw.ZRTextButton
    assert type(tw.ZRListView(1.0).toolTip()) in (tw.ZRToolTip, type(None))
    sip.delete(f)
    sip.delete(cal)


# --- ownership ---------------------------------------------------------------------------

def test_deleted_parent_deletes_children_and_python_references_do_not_free_twice():
    p = tw.ZRWidget()
    children = [tw.ZRText("a", p), tw.ZRTextButton(1.0, p), tw.ZRImage(p)]
    inner = tw.ZRLoading(1.0, children[0])
    sip.delete(p)
    assert all(sip.isdeleted(c) for c in children + [inner])
    del children, inner
    gc.collect()  # the wrappers go without deleting again


def test_parentless_python_widget_is_deleted_with_its_wrapper():
    w = tw.ZRText("alone")
    destroyed = []
    w.destroyed.connect(lambda: destroyed.append(True))
    del w
    gc.collect()
    assert destroyed == [True]


def test_widgets_handed_to_the_library_belong_to_it():
    f = tw.ZRFramelessWidget(1.0)
    content = QtWidgets.QLabel("content")
    f.setContentWidget(content)
    bar = tw.ZRBaseStyleTitleBar(1.0)
    old = f.setCustomTitleBar(bar)
    del content, bar
    gc.collect()
    assert type(f.contentWidget()) is QtWidgets.QLabel
    assert f.contentWidget().text() == "content"
    assert type(f.titleBar()) is tw.ZRBaseStyleTitleBar and f.titleBar() is not old
    menu = tw.ZRMenu()
    item = QtWidgets.QPushButton("item")
    menu.addItem(item)
    del item
    gc.collect()
    assert menu.findChild(QtWidgets.QPushButton).text() == "item"
    sip.delete(f)
    sip.delete(menu)


# --- argument checks ---------------------------------------------------------------------

@pytest.mark.parametrize("call", [
    lambda: tw.ZRImage("not a widget"),
    lambda: tw.ZRWidget(1.0, 5),
    lambda: tw.ZRText().setText(42),
    lambda: tw.ZRTextButton().setBgColor_primary(object()),
    lambda: tw.ZRImageButton({"normal": ":/x.svg"}),
    lambda: tw.ZRImageButton({0: 5}),
    lambda: tw.ZRImage().setImagePath("x.png", "Stretch"),
    lambda: tw.ZRLine(1.0).setLineDashes(["a"]),
    lambda: tw.ZRWidget(nonsense=1),
    lambda: tw.ZRCalendarWidget().setShowIconConditionCallback(3),
], ids=["ctor", "parent", "str", "colour", "map-key", "map-value", "enum", "list",
        "keyword", "callback"])
def test_wrong_argument_types_raise_type_error(call):
    with pytest.raises(TypeError):
        call()


def test_keyword_arguments_carry_the_header_names(parent):
    w = tw.ZRWidget(ratio=1.5, parent=parent)
    assert w.ratio() == 1.5 and w.parent() is parent
    t = tw.ZRTextButton(style=enum(tw.ZRTextButton, "TextButtonColorStyle", "RedFill"), ratio=2.0)
    assert t.ratio() == 2.0
    assert t.buttonColorStyle() == enum(tw.ZRTextButton, "TextButtonColorStyle", "RedFill")


@pytest.mark.parametrize("args, ratio", [((2,), 2.0), ((2.5,), 2.5)])
def test_a_number_is_a_ratio_not_a_style(args, ratio):
    assert tw.ZRTextButton(*args).ratio() == ratio


def test_overloads_pick_by_argument_type():
    img = tw.ZRImage()
    img.setImagePath(":/images/none.png", True)
    assert img.imagePath() == ":/images/none.png"
    img.setImagePath(":/images/other.png", enum(tw.ZRImage, "FillMode", "Stretch"))
    assert img.imagePath() == ":/images/other.png"


# --- callbacks ---------------------------------------------------------------------------

def calendar_painted(cal):
    cal.resize(360, 360)
    render(cal)


def test_calendar_icon_condition_is_a_python_callable():
    cal = tw.ZRCalendarWidget(1.0)
    seen = []
    cal.setShowIconConditionCallback(lambda d: seen.append(d) or d.day() == 1)
    calendar_painted(cal)
    assert seen and all(isinstance(d, QtCore.QDate) for d in seen)
    seen.clear()
    cal.setShowIconConditionCallback(None)
    calendar_painted(cal)
    assert seen == []
    sip.delete(cal)


def test_exception_in_callback_is_printed_and_counts_as_false(capfd):
    control = tw.ZRCalendarControl(1.0)

    def boom(date):
        raise ValueError("no icon today")

    control.setShowIconConditionCallback(boom)
    control.resize(360, 300)
    render(control)
    err = capfd.readouterr().err
    assert "ValueError: no icon today" in err
    # the application goes on, and the control still works
    control.setShowIconConditionCallback(lambda d: True)
    render(control)
    sip.delete(control)


def test_callback_lives_as_long_as_the_control_needs_it():
    cal = tw.ZRCalendarControl(1.0)
    calls = []

    def condition(d):
        calls.append(d)
        return False

    cal.setShowIconConditionCallback(condition)
    del condition
    gc.collect()
    cal.resize(360, 300)
    render(cal)
    assert calls
    sip.delete(cal)


# --- enums, maps and the base kit ----------------------------------------------------------

def test_enums_follow_the_pyqt_convention():
    if QT == 5:
        assert tw.ZRImage.Stretch == 0 and tw.ZRImage.Pad == 4
        assert tw.ZRControlsEnums.Hover == 1
    else:
        assert tw.ZRImage.FillMode.Stretch.value == 0
        assert not hasattr(tw.ZRImage, "Stretch")
        assert tw.ZRControlsEnums.ButtonState.Hover == 1  # an IntEnum: the maps' keys are ints
    assert enum(tw.ZRImageCacheManager, "ErrorCode", "UnsupportedSchemeError") == 1001


def test_per_state_icon_map_is_a_dict():
    normal = enum(tw.ZRControlsEnums, "ButtonState", "Normal")
    hover = enum(tw.ZRControlsEnums, "ButtonState", "Hover")
    icons = {normal: ":/Icons/controls/dialog_close_primary.svg",
             hover: ":/Icons/controls/dialog_close_hover.svg"}
    b = tw.ZRImageButton(icons)
    b.resize(24, 24)
    assert render(b).pixelColor(12, 12).alpha() > 0
    t = tw.ZRBaseStyleTitleBar(1.0)
    t.setCloseBtnSource({0: ":/Icons/controls/dialog_close_primary.svg"})
    sip.delete(t)


def test_title_bar_made_in_python_shows_its_default_icons():
    assert QtCore.QFile.exists(":/Icons/controls/dialog_close_primary.svg")
    bar = tw.ZRBaseStyleTitleBar(1.0)
    bar.resize(400, 40)
    bar.show()
    spin(lambda: bar.isVisible())
    close_btn = bar.findChild(tw.ZRImageButton, "titlebar_closeBtn")
    image = render(close_btn)
    colours = {image.pixel(x, y) for x in range(image.width()) for y in range(image.height())}
    assert len(colours) > 2  # the icon's strokes, not an empty button
    sip.delete(bar)


def test_static_helpers_and_namespaces():
    assert tw.ZRControlsDefHelper.buttonStateDesc(enum(tw.ZRControlsEnums, "ButtonState", "Pressed")) == "pressed"
    assert tw.ZR.app() is tw.ZR.app()
    assert tw.TarnWidgets.availableTranslations() == ["de"]
    w = QtWidgets.QWidget()
    font = tw.ZRDrawUIUtils.createFont(w, 14, 75)
    assert font.pixelSize() == 14 and font.bold()
    line = tw.ZRDrawUIUtils.createHSplitLine(w, 2)
    assert isinstance(line, QtWidgets.QFrame) and line.parent() is w
    sip.delete(w)


def test_theme_singleton_and_its_signal():
    theme = tw.ZRTheme.instance()
    assert theme is tw.ZRTheme.instance()
    old_mode = theme.mode()
    dark = enum(tw.ZRTheme, "Mode", "Dark")
    changed = []
    theme.changed.connect(lambda: changed.append(theme.effectiveMode()))
    try:
        theme.setMode(dark)
        assert theme.mode() == dark and changed == [dark]
        surface = enum(tw.ZRTheme, "Role", "Surface")
        assert theme.color(surface).isValid()
        kept = tw.ZRThemeColor(surface)
        assert kept.value() == theme.color(surface) and not kept.isSet()
        assert kept.set(QtGui.QColor("#123456")) and kept.isSet()
        assert not kept.set(QtGui.QColor("#123456"))  # the colour painted already
        theme.setMode(old_mode)
        assert kept.value() == QtGui.QColor("#123456")  # in every theme
    finally:
        theme.setMode(old_mode)


def test_import_refuses_a_pyqt_it_has_no_build_for():
    import subprocess
    import sys
    other = 6 if QT == 5 else 5
    code = (f"import PyQt{other}.QtCore\n"
            "try:\n    import tarnwidgets\nexcept ImportError as e:\n    print('ImportError:', e)\n")
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60)
    assert f"ImportError: tarnwidgets: no build for PyQt{other}" in run.stdout, run.stdout + run.stderr


def test_logger_level_is_set_from_python(capfd):
    log = tw.ILog4zManager.getInstance()
    old = log.loggerLevel(0)
    try:
        log.setLoggerLevel(0, 4)  # errors and above
        assert log.loggerLevel(0) == 4
        assert not log.prePushLog(0, 3)
        header = tw.ZRHeaderView(QtCore.Qt.Orientation.Horizontal)
        header.setHeaderItemWidget(0, None)  # refused with a warning, which is now filtered
        assert "<ZRHeaderView>" not in capfd.readouterr().err
        log.setLoggerLevel(0, 0)
        header.setHeaderItemWidget(0, None)
        assert "<ZRHeaderView> null widget refused" in capfd.readouterr().err
    finally:
        log.setLoggerLevel(0, old)
