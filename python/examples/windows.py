#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The gallery's "Windows" page in Python: frameless windows (default, with a title and a
footer bar of the application's own, resizable with a drop shadow, holding a movable
resizable widget, with a mouse overlay), the standard title bar and a footer bar, with a log
of their signals. The bars and windows below are Python subclasses of the library's."""
from _example import QtCore, QtGui, QtWidgets, Qt, enum, run, scaled, section, sys, tw

use_system_move = tw.ZRFramelessWidget().useSystemMove()
open_windows = []  # Python references to the open windows: each one drops out when it closes


class DemoFooterBar(tw.ZRAbstractFooterbar):
    """A footer with real controls: previous, a page input, next and the page count."""

    def __init__(self, ratio, parent=None):
        super().__init__(ratio, parent)
        self.setFixedHeight(scaled(44, ratio))
        self.setBKColor(QtGui.QColor("#2b2b2b"))
        layout = QtWidgets.QHBoxLayout(self)
        layout.setContentsMargins(scaled(12, ratio), 0, scaled(12, ratio), 0)
        self.prev = QtWidgets.QPushButton("‹ Previous", self)
        self.next = QtWidgets.QPushButton("Next ›", self)
        self.page = QtWidgets.QLineEdit(self)
        self.page.setFixedWidth(scaled(48, ratio))
        self.page.setAlignment(Qt.AlignmentFlag.AlignCenter)
        self.page.setValidator(QtGui.QIntValidator(1, 999, self.page))
        self.page.installEventFilter(self)
        self.total = QtWidgets.QLabel(self)
        self.total.setStyleSheet("color: #e8e8e8;")
        layout.addStretch(1)
        for w in (self.prev, self.page, self.total, self.next):
            layout.addWidget(w)
        layout.addStretch(1)
        self.prev.clicked.connect(self.prevBtnClicked)
        self.next.clicked.connect(self.nextBtnClicked)
        self.page.returnPressed.connect(lambda: self.inputReturnPressed.emit(int(self.page.text() or 0)))
        self.setTotalPage(5)
        self.setCurPage(1)

    def setTotalPage(self, total):
        self.total.setText(f"/ {total}")

    def setCurPage(self, page):
        self.page.setText(str(page))

    def setPrevBtnEnable(self, enable):
        self.prev.setEnabled(enable)

    def setNextBtnEnable(self, enable):
        self.next.setEnabled(enable)

    def eventFilter(self, obj, event):
        if obj is self.page and event.type() in (QtCore.QEvent.Type.FocusIn, QtCore.QEvent.Type.FocusOut):
            self.pageEditFocusChanged.emit(event.type() == QtCore.QEvent.Type.FocusIn)
        return super().eventFilter(obj, event)


class DemoTitleBar(tw.ZRAbstractTitleBar):
    """A light title bar of the application's own making, with a single close button."""

    def __init__(self, ratio, parent=None):
        super().__init__(ratio, parent)
        self.setFixedHeight(scaled(36, ratio))
        self.setBKColor(QtGui.QColor("#0551ff"))
        layout = QtWidgets.QHBoxLayout(self)
        layout.setContentsMargins(scaled(12, ratio), 0, scaled(6, ratio), 0)
        self.title = QtWidgets.QLabel(self)
        self.title.setStyleSheet("color: white; font-weight: bold;")
        close = QtWidgets.QPushButton("Close", self)
        layout.addWidget(self.title)
        layout.addStretch(1)
        layout.addWidget(close)
        close.clicked.connect(self.closeBtnClicked)

    def setTitleText(self, text):
        self.title.setText(text)


class PagedWindow(tw.ZRFramelessWidget):
    """A paged window: the footer's signals arrive in the window's hooks."""

    def __init__(self, ratio, anchor):
        super().__init__(ratio, anchor)
        self.page = 1
        self.label = QtWidgets.QLabel()
        self.label.setAlignment(Qt.AlignmentFlag.AlignCenter)
        self.label.setStyleSheet("color: #e8e8e8; font-size: 20px;")
        self.setContentWidget(self.label)
        self.show_page()

    def handlePrevBtnClicked(self):
        self.set_page(self.page - 1)

    def handleNextBtnClicked(self):
        self.set_page(self.page + 1)

    def handleReturnPressed(self, page):
        self.set_page(page)

    def set_page(self, page):
        self.page = max(1, min(page, 5))
        self.show_page()

    def show_page(self):
        self.label.setText(f"Page {self.page} of 5")
        footer = self.footerBar()
        if footer:
            footer.setCurPage(self.page)
            footer.setPrevBtnEnable(self.page > 1)
            footer.setNextBtnEnable(self.page < 5)


class ResizableWindow(tw.ZRFramelessWidget):
    """Maximizes from its title bar and lays a translucent mask over itself while its edges
    are dragged."""

    def __init__(self, ratio, anchor):
        super().__init__(ratio, anchor)
        self.mask = tw.ZRResizeMask(ratio, self)
        self.mask.hide()
        resize = enum(tw.ZRFramelessWidget, "EMouseOperateReason", "OperateResize")
        self.mousePressed.connect(lambda reason: self.show_mask() if reason == resize else None)
        self.mouseReleased.connect(self.mask.hide)
        self.sizeChanged.connect(self.mask.resize)

    def show_mask(self):
        self.mask.setGeometry(self.rect())
        self.mask.show()
        self.mask.raise_()

    def handleMaxBtnClicked(self):
        if self.hasMaximizedShow():
            self.showNormal()
        else:
            self.showMaximized()
        self.setHasMaximizedShow(not self.hasMaximizedShow())


class DemoResizeBox(tw.ZRResizeWidget):
    """A movable resizable box that shows the cursor of the zone under the pointer."""

    def __init__(self, ratio, parent):
        super().__init__(ratio, parent)
        self.setMouseTracking(True)
        self.setEnableMove(True)
        self.setUseAutoMove(True)
        self.setEnableResize(True)
        self.setDragMinSize(QtCore.QSize(scaled(40, ratio), scaled(30, ratio)))
        self.setStyleSheet("background: #2d6cdf; border: 2px solid #0d3c91; border-radius: 6px;")
        text = QtWidgets.QLabel("Drag me\nor my edges", self)
        text.setAlignment(Qt.AlignmentFlag.AlignCenter)
        text.setAttribute(Qt.WidgetAttribute.WA_TransparentForMouseEvents)
        text.setStyleSheet("color: white; background: transparent; border: none;")
        QtWidgets.QVBoxLayout(self).addWidget(text)

    def mouseMoveEvent(self, event):
        if event.buttons() == Qt.MouseButton.NoButton:
            self.updateCursorShape(self.calcDragType(event.pos()))
        super().mouseMoveEvent(event)


def bounding_area(ratio, w, h):
    area = QtWidgets.QFrame()
    area.setFrameShape(QtWidgets.QFrame.Shape.Box)
    area.setStyleSheet("QFrame { background: #f4f6fa; border: 1px dashed #8a94a6; }")
    area.setFixedSize(scaled(w, ratio), scaled(h, ratio))
    box = DemoResizeBox(ratio, area)
    box.setGeometry(scaled(20, ratio), scaled(20, ratio), scaled(140, ratio), scaled(80, ratio))
    return area


def overlay_demo(ratio):
    """A button that an overlay can lock."""
    holder = QtWidgets.QWidget()
    layout = QtWidgets.QHBoxLayout(holder)
    target = QtWidgets.QPushButton("Press me (0)")
    target.setMinimumSize(scaled(160, ratio), scaled(36, ratio))
    lock = QtWidgets.QCheckBox("Lock with a mouse overlay")
    layout.addWidget(target)
    layout.addWidget(lock)
    layout.addStretch(1)
    overlay = tw.ZRMouseOverlay(ratio, target)
    overlay.hide()
    clicks = [0]

    def clicked():
        clicks[0] += 1
        target.setText(f"Press me ({clicks[0]})")

    def locked(on):
        overlay.setGeometry(target.rect())
        overlay.setVisible(on)
        overlay.raise_()

    target.clicked.connect(clicked)
    lock.toggled.connect(locked)
    return holder


def open_window(source, ratio, title, w, h, window_class=tw.ZRFramelessWidget):
    """A frameless window anchored to the page's window and centred over it."""
    win = window_class(ratio, source.window())
    win.setWindowFlags(Qt.WindowType.Window | Qt.WindowType.FramelessWindowHint)
    win.setAttribute(Qt.WidgetAttribute.WA_DeleteOnClose)
    win.setUseSystemMove(use_system_move)
    win.resize(scaled(w, ratio), scaled(h, ratio))
    bar = win.titleBar()
    if isinstance(bar, tw.ZRBaseStyleTitleBar):
        bar.setTitleText(title)
        bar.setTitleVisible(True)
    elif bar is not None:
        bar.setTitleText(title)
    open_windows.append(win)
    win.destroyed.connect(lambda: open_windows.remove(win) if win in open_windows else None)
    win.centerWidget(True, True)
    return win


def content_text(text):
    label = QtWidgets.QLabel(text)
    label.setWordWrap(True)
    label.setAlignment(Qt.AlignmentFlag.AlignCenter)
    label.setStyleSheet("color: #e8e8e8; font-size: 15px; padding: 16px;")
    return label


def move_mode_text():
    platform = QtGui.QGuiApplication.platformName()
    if use_system_move:
        return f"Move mode on {platform}: the window system moves and resizes the windows (QWindow::startSystemMove)."
    return f"Move mode on {platform}: the windows move and resize themselves."


def move_mode():
    row = QtWidgets.QWidget()
    layout = QtWidgets.QHBoxLayout(row)
    layout.setContentsMargins(0, 0, 0, 0)
    line = QtWidgets.QLabel(move_mode_text())
    toggle = QtWidgets.QCheckBox("Hand drags to the window system")
    toggle.setChecked(use_system_move)

    def toggled(on):
        global use_system_move
        use_system_move = on
        line.setText(move_mode_text())

    toggle.toggled.connect(toggled)
    layout.addWidget(line)
    layout.addWidget(toggle)
    layout.addStretch(1)
    return row


def window_buttons(ratio):
    box = QtWidgets.QWidget()
    column = QtWidgets.QVBoxLayout(box)
    column.setContentsMargins(0, 0, 0, 0)
    column.addWidget(move_mode())
    row = QtWidgets.QWidget()
    column.addWidget(row)
    layout = QtWidgets.QHBoxLayout(row)

    def add(text, opener):
        b = QtWidgets.QPushButton(text)
        b.clicked.connect(lambda: opener(b))
        layout.addWidget(b)

    def default_window(source):
        w = open_window(source, ratio, "A default frameless window", 520, 340)
        content = QtWidgets.QWidget()
        v = QtWidgets.QVBoxLayout(content)
        v.addWidget(content_text("Drag the title bar to move the window; the buttons on the right "
                                 "minimize and close it."))
        toast = QtWidgets.QPushButton("Show a toast")
        v.addWidget(toast, 0, Qt.AlignmentFlag.AlignHCenter)
        v.addStretch(1)
        toast.clicked.connect(lambda: w.showToast("Saved to the cloud"))
        w.setContentWidget(content)
        # the toast's label keeps the text label's own colours; the application styles it
        w.setStyleSheet("ZRToast ZRText { color: #f0f0f0; }")
        w.showToast("Welcome")

    def custom_bars(source):
        w = open_window(source, ratio, "", 520, 340, PagedWindow)
        w.setCustomTitleBar(DemoTitleBar(ratio)).deleteLater()  # the standard bar comes back to us
        w.titleBar().setTitleText("Courseware viewer")
        w.setCustomFooterBar(DemoFooterBar(ratio))
        w.setFooterBarVisible(True)
        w.show_page()
        w.setSplitLineColor(QtGui.QColor("#0551ff"))

    def resizable(source):
        w = open_window(source, ratio, "Drag an edge or a corner", 520, 340, ResizableWindow)
        w.setMinimumSize(scaled(320, ratio), scaled(200, ratio))
        w.setQtDropShadowEffect(scaled(16, ratio), QtGui.QColor(0, 0, 0, 160))
        w.setEnableResize(True)
        if isinstance(w.titleBar(), tw.ZRBaseStyleTitleBar):
            w.titleBar().setMaxBtnVisible(True)
        w.setContentWidget(content_text("Edges and corners resize the window down to 320 × 200; "
                                        "the maximize button toggles the maximized look."))

    def movable(source):
        w = open_window(source, ratio, "A movable resizable widget", 560, 380)
        content = QtWidgets.QWidget()
        QtWidgets.QVBoxLayout(content).addWidget(bounding_area(ratio, 500, 280), 0, Qt.AlignmentFlag.AlignCenter)
        w.setContentWidget(content)

    def overlay(source):
        w = open_window(source, ratio, "A mouse overlay over a button", 480, 220)
        content = QtWidgets.QWidget()
        content.setStyleSheet("QCheckBox { color: #e8e8e8; }")
        v = QtWidgets.QVBoxLayout(content)
        v.addStretch(1)
        v.addWidget(overlay_demo(ratio))
        v.addStretch(1)
        w.setContentWidget(content)

    add("Default window", default_window)
    add("Custom title and footer bars", custom_bars)
    add("Resizable, with drop shadow", resizable)
    add("Movable resizable widget", movable)
    add("Mouse overlay", overlay)
    layout.addStretch(1)
    return box


def title_bars(ratio, log):
    box = QtWidgets.QWidget()
    v = QtWidgets.QVBoxLayout(box)
    width = scaled(640, ratio)

    plain = tw.ZRBaseStyleTitleBar(ratio)
    plain.setFixedWidth(width)
    plain.setTitleText("Class schedule")
    plain.setTitleVisible(True)

    full = tw.ZRBaseStyleTitleBar(ratio)
    full.setFixedWidth(width)
    full.setTitleText("Courseware: an unusually long lesson title that gets elided in the middle")
    full.setTitleVisible(True)
    full.setTitleTipsEnable(True)
    full.setMaxBtnVisible(True)
    full.setRefreshBtnVisible(True)
    full.setClearCacheBtnVisible(True)
    full.setClearCacheBtnToolTips("Clear the cache")
    full.setExportBtnVisible(True)

    for bar, name in ((plain, "first bar"), (full, "second bar")):
        for signal in ("minBtnClicked", "maxBtnClicked", "closeBtnClicked", "refreshBtnClicked",
                       "clearCacheBtnClicked", "exportBtnClicked"):
            getattr(bar, signal).connect(lambda n=name, s=signal: log.appendPlainText(f"{n}: {s}()"))
        v.addWidget(bar)

    footer = DemoFooterBar(ratio)
    footer.setFixedWidth(width)
    footer.prevBtnClicked.connect(lambda: log.appendPlainText("footer: prevBtnClicked()"))
    footer.nextBtnClicked.connect(lambda: log.appendPlainText("footer: nextBtnClicked()"))
    footer.inputReturnPressed.connect(lambda page: log.appendPlainText(f"footer: inputReturnPressed({page})"))
    v.addWidget(QtWidgets.QLabel("A footer bar (a ZRAbstractFooterbar subclass with page controls):"))
    v.addWidget(footer)
    return box


def create_windows_page(ratio):
    page = tw.ZRWidget(ratio)
    layout = QtWidgets.QVBoxLayout(page)
    log = QtWidgets.QPlainTextEdit()
    log.setReadOnly(True)
    log.setPlaceholderText("Signals of the bars appear here.")
    log.setMaximumHeight(scaled(90, ratio))

    layout.addWidget(section("Open a window", window_buttons(ratio)))
    layout.addWidget(section("ZRBaseStyleTitleBar and a footer bar", title_bars(ratio, log)))
    row = QtWidgets.QWidget()
    h = QtWidgets.QHBoxLayout(row)
    h.setContentsMargins(0, 0, 0, 0)
    h.addWidget(section("ZRResizeWidget inside a bounding area", bounding_area(ratio, 360, 150)))
    h.addWidget(section("ZRMouseOverlay", overlay_demo(ratio)), 1)
    layout.addWidget(row)
    layout.addWidget(log)
    layout.addStretch(1)
    return page


if __name__ == "__main__":
    sys.exit(run(create_windows_page, "TarnWidgets: Windows (Python)"))
