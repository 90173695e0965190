// SPDX-License-Identifier: MIT
// The loading indicator paints itself; while it turns it is a busy progress indicator.
#include "zraccessible_p.h"
#include "zrloading.h"

#include <QCoreApplication>

namespace {

QAccessibleInterface* createLoading(QWidget* w)
{
    return new ZRAccessible::Widget(
        w,
        [](const QWidget* w) {
            return static_cast<const ZRLoading*>(w)->isRunning() ? QAccessible::ProgressBar : QAccessible::Graphic;
        },
        [](const QWidget*) { return QCoreApplication::translate("ZRLoading", "Loading"); }, nullptr,
        [](const QWidget* w, QAccessible::State& s) { s.busy = static_cast<const ZRLoading*>(w)->isRunning(); });
}

const bool registered = (ZRAccessible::registerInterface("ZRLoading", createLoading), true);

} // namespace
