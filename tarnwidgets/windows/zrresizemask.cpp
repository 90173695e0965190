// SPDX-License-Identifier: MIT
#include "zrresizemask.h"

#include <QPainter>

ZRResizeMask::ZRResizeMask(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
}

void ZRResizeMask::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x36, 0x64, 0xEC, 0x33));
}
