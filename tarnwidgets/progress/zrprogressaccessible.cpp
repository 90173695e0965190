// SPDX-License-Identifier: MIT
// The loading indicator paints itself: a progress bar of no known amount (a range of 0 to
// 0), busy while it turns.
#include "zraccessible_p.h"
#include "zrloading.h"

#include <QCoreApplication>

namespace {

QAccessible::Role progressRole(const QWidget*)
{
    return QAccessible::ProgressBar;
}

double zero(const QWidget*)
{
    return 0.0;
}

QAccessibleInterface* createLoading(QWidget* w)
{
    return new ZRAccessible::ValueWidget(
        w, progressRole, [](const QWidget*) { return QCoreApplication::translate("ZRLoading", "Loading"); }, zero,
        zero, zero,
        [](const QWidget* w, QAccessible::State& s) { s.busy = static_cast<const ZRLoading*>(w)->isRunning(); });
}

const bool registered = (ZRAccessible::registerInterface("ZRLoading", createLoading), true);

} // namespace
