// SPDX-License-Identifier: MIT
// The pictures paint themselves; assistive tools see them as graphics.
#include "zraccessible_p.h"

namespace {

QAccessibleInterface* createPicture(QWidget* w)
{
    return new ZRAccessible::Widget(w, [](const QWidget*) { return QAccessible::Graphic; });
}

const bool registered = [] {
    for (const char* name : {"ZRImage", "ZRLocalImage", "ZRRoundImage"})
        ZRAccessible::registerInterface(name, createPicture);
    return true;
}();

} // namespace
