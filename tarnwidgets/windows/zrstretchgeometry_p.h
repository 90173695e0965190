// SPDX-License-Identifier: MIT
#ifndef ZRSTRETCHGEOMETRY_P_H
#define ZRSTRETCHGEOMETRY_P_H

#include <QPoint>
#include <QRect>
#include <Qt>

// The edge-stretch geometry shared by ZRResizeItem (handles around a window) and
// ZRResizeWidget (border zones of a movable widget): which sides a drag moves, the cursor
// that shows it, where those sides go, and how a size limit gives way.
namespace ZRStretchGeometry {

/// The sides of a rectangle that one drag moves; a corner moves two.
enum Edge : int {
    NoEdge = 0,
    LeftEdge = 1,
    TopEdge = 2,
    RightEdge = 4,
    BottomEdge = 8,
};

/// Diagonal cursors for corners, vertical or horizontal ones for sides, the arrow for none.
Qt::CursorShape cursorFor(int edges);

/// `r` with each dragged side set to `to`: the left or right side to its x, the top or bottom
/// side to its y. The other sides stay where they are.
QRect stretchedTo(QRect r, int edges, QPoint to);

/// `r` with each dragged side moved by `offset`.
QRect stretchedBy(const QRect& r, int edges, QPoint offset);

/// A width outside [minimum, maximum] becomes the bound it crossed; the right side stays
/// where it is when the left one is dragged, else the left side stays.
QRect limitedWidth(QRect r, int edges, int minimum, int maximum);

/// The same for the height: the bottom stays when the top is dragged, else the top stays.
QRect limitedHeight(QRect r, int edges, int minimum, int maximum);

} // namespace ZRStretchGeometry

#endif // ZRSTRETCHGEOMETRY_P_H
