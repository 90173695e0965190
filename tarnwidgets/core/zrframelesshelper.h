// SPDX-License-Identifier: MIT
#ifndef ZRFRAMELESSHELPER_H
#define ZRFRAMELESSHELPER_H

#include "tarnwidgets_export.h"

class QWidget;
class QWindow;

/// Static helpers for frameless top-level windows; a plain class, never instantiated.
class TARNWIDGETS_EXPORT ZRFramelessHelper
{
public:
    ZRFramelessHelper() = delete;

    /// Reserved for platforms that round native window corners; does nothing here.
    static void setTopLevelWindowBorderRadius(QWidget* w, int radius);
    /// Minimizes `w`; a null pointer is ignored.
    static void showMinimized(QWidget* w);
    /// Minimizes `window`; a null pointer is ignored.
    static void showMinimized(QWindow* window);
};

#endif // ZRFRAMELESSHELPER_H
