// SPDX-License-Identifier: MIT
#include "zrresizemask.h"

#include "zrtheme.h"

#include <QPainter>

// Fills its whole rectangle with the theme's ResizeMask colour, which is looked up again at each
// paint.
ZRResizeMask::ZRResizeMask(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
}

void ZRResizeMask::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ZRTheme::instance()->color(ZRTheme::ResizeMask));
}
