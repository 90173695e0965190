// SPDX-License-Identifier: MIT
#include "zrstretchgeometry_p.h"

namespace ZRStretchGeometry {

namespace {

// The bound a length crosses, or false when it lies within them.
bool crossedBound(int length, int minimum, int maximum, int* bound)
{
    // `*bound` is written only on a crossing. The minimum is tested first, so it wins should it
    // exceed the maximum.
    if (length < minimum)
        *bound = minimum;
    else if (length > maximum)
        *bound = maximum;
    else
        return false;
    return true;
}

} // namespace

Qt::CursorShape cursorFor(int edges)
{
    const bool horizontal = edges & (LeftEdge | RightEdge);
    const bool vertical = edges & (TopEdge | BottomEdge);
    // Top-left has both flags and bottom-right has neither, so the two tests agree; for top-right
    // (2 | 4) they differ.
    if (horizontal && vertical)
        return bool(edges & LeftEdge) == bool(edges & TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    if (horizontal)
        return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

QRect stretchedTo(QRect r, int edges, QPoint to)
{
    // Left wins if both sides are set. A side dragged past its opposite gives a negative width,
    // which is passed on as it is.
    if (edges & LeftEdge)
        r.setLeft(to.x());
    else if (edges & RightEdge)
        r.setRight(to.x());
    if (edges & TopEdge)
        r.setTop(to.y());
    else if (edges & BottomEdge)
        r.setBottom(to.y());
    return r;
}

QRect stretchedBy(const QRect& r, int edges, QPoint offset)
{
    // Only the dragged sides are added to, so nothing else can overflow.
    const int x = edges & LeftEdge ? r.left() + offset.x() : edges & RightEdge ? r.right() + offset.x() : 0;
    const int y = edges & TopEdge ? r.top() + offset.y() : edges & BottomEdge ? r.bottom() + offset.y() : 0;
    return stretchedTo(r, edges, QPoint(x, y));
}

QRect limitedWidth(QRect r, int edges, int minimum, int maximum)
{
    int bound = 0;
    if (!crossedBound(r.width(), minimum, maximum, &bound))
        return r;
    // Read before setWidth(), which keeps the left side and shifts the right one. With a minimum
    // of 20, a span of 95 to 99 first becomes 95 to 114, and moveRight(99) then makes it 80 to 99.
    const int right = r.right();
    r.setWidth(bound);
    if (edges & LeftEdge)
        r.moveRight(right);
    return r;
}

QRect limitedHeight(QRect r, int edges, int minimum, int maximum)
{
    int bound = 0;
    if (!crossedBound(r.height(), minimum, maximum, &bound))
        return r;
    const int bottom = r.bottom();
    r.setHeight(bound);
    if (edges & TopEdge)
        r.moveBottom(bottom);
    return r;
}

} // namespace ZRStretchGeometry
