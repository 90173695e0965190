# SPDX-License-Identifier: MIT
"""Every widget class of the module: built with a parent, placed in a PyQt layout, painted,
and deleted with its parent."""
import pytest

from conftest import QT, QtCore, QtGui, QtWidgets, sip, tw

# Constructor arguments (besides parent) for classes without a parent-only constructor.
SPECIAL_ARGS = {
    "ZRHeaderView": lambda: [QtCore.Qt.Orientation.Horizontal],
}


def widget_classes():
    out = []
    for name in sorted(dir(tw)):
        cls = getattr(tw, name)
        if isinstance(cls, type) and issubclass(cls, QtWidgets.QWidget):
            out.append(name)
    return out


def test_every_exported_widget_class_is_bound():
    # the widget classes of the library's overview, all of which derive from QWidget
    expected = {
        "ZRWidget", "ZRStyledMaskFrame", "ZRFramelessWidget", "ZRAbstractTitleBar",
        "ZRBaseStyleTitleBar", "ZRAbstractFooterbar", "ZRResizeMask", "ZRResizeWidget",
        "ZRMouseOverlay", "ZRPushButton", "ZRButton", "ZRImageButton", "ZRTextButton",
        "ZRCheckBox", "ZRRadioButton", "ZRSwitchButton", "ZRMouseArea", "ZRFrame", "ZRLine",
        "ZRScrollBar", "ZRSlider", "ZRVolumeBar", "ZRText", "ZRHoverTipText", "ZRLineEdit",
        "ZRNormalTextInput", "ZRComboEdit", "ZRComboBox", "ZRListView", "ZRHeaderView",
        "ZRImage", "ZRLocalImage", "ZRRoundImage", "ZRRoundedImageButton", "ZRPopup",
        "ZRPopupEx", "ZRMenu", "ZRToast", "ZRToolTip", "ZRArrowToolTip", "ZRRowTipsWidget",
        "ZRLoading", "ZRTipsLoading", "ZRCountdownAnimation", "ZRCalendarWidget",
        "ZRCalendarNaviBar", "ZRCalendarFooterBar", "ZRCalendarControl",
    }
    assert expected <= set(widget_classes())


@pytest.mark.parametrize("name", widget_classes())
def test_widget_lives_in_a_pyqt_layout_paints_and_dies_with_its_parent(parent, name):
    cls = getattr(tw, name)
    args = SPECIAL_ARGS.get(name, lambda: [])()
    w = cls(*args, parent=parent)
    assert w.parent() is parent
    parent.layout().addWidget(w)
    w.resize(max(w.width(), 120), max(w.height(), 40))
    image = QtGui.QImage(w.size(), QtGui.QImage.Format.Format_ARGB32)
    image.fill(0)
    w.render(image)  # the paint event runs; a crash or a Python exception fails here
    assert not image.isNull()
    sip.delete(parent)
    assert sip.isdeleted(w)


def test_layout_gives_the_widgets_their_geometry(parent):
    a = tw.ZRTextButton(1.0, parent)
    b = tw.ZRText("label", parent)
    parent.layout().addWidget(a)
    parent.layout().addWidget(b)
    parent.show()
    QtCore.QCoreApplication.processEvents()
    parent.layout().activate()
    assert a.geometry().bottom() < b.geometry().top()
    assert a.width() > 0 and b.width() > 0
