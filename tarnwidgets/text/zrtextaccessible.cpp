// SPDX-License-Identifier: MIT
// The tips and the toast paint their text themselves: to assistive tools a tip is a tool
// tip and a toast a notification, each named with its text. A toast is announced when it
// appears.
#include "zraccessible_p.h"
#include "zrarrowtooltip.h"
#include "zrtoast.h"
#include "zrtooltip.h"

namespace {

QAccessibleInterface* createToolTip(QWidget* w)
{
    return new ZRAccessible::Widget(
        w, [](const QWidget*) { return QAccessible::ToolTip; },
        [](const QWidget* w) { return static_cast<const ZRToolTip*>(w)->toolTipText(); });
}

QAccessibleInterface* createArrowToolTip(QWidget* w)
{
    return new ZRAccessible::Widget(
        w, [](const QWidget*) { return QAccessible::ToolTip; },
        [](const QWidget* w) { return static_cast<const ZRArrowToolTip*>(w)->toolTipText(); });
}

QAccessibleInterface* createToast(QWidget* w)
{
    return new ZRAccessible::Widget(
        w, [](const QWidget*) { return QAccessible::Notification; },
        [](const QWidget* w) { return const_cast<ZRToast*>(static_cast<const ZRToast*>(w))->text(); });
}

const bool registered = [] {
    ZRAccessible::registerInterface("ZRToolTip", createToolTip);
    ZRAccessible::registerInterface("ZRArrowToolTip", createArrowToolTip);
    ZRAccessible::registerInterface("ZRToast", createToast);
    return true;
}();

} // namespace
