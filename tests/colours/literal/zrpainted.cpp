// SPDX-License-Identifier: MIT
// A control that paints a colour of its own: the colour check must refuse it.
#include <QColor>
#include <QPainter>

void paintSomething(QPainter& painter)
{
    // QColor(1, 2, 3) in a comment is not a colour.
    painter.setPen(QColor(54, 100, 236));
}
