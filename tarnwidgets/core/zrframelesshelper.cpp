// SPDX-License-Identifier: MIT
#include "zrframelesshelper.h"

#include <QWidget>
#include <QWindow>

// The parameters are unnamed because the body ignores them: any radius and a null widget are
// accepted.
void ZRFramelessHelper::setTopLevelWindowBorderRadius(QWidget*, int) {}

void ZRFramelessHelper::showMinimized(QWidget* w)
{
    if (w)
        w->showMinimized();
}

void ZRFramelessHelper::showMinimized(QWindow* window)
{
    if (window)
        window->showMinimized();
}
