// SPDX-License-Identifier: MIT
#include "zrresizewidget.h"

#include "zrqtcompat.h"
#include "zrratio_p.h"
#include "zrstretchgeometry_p.h"
#include "zrsystemmove_p.h"

#include <QMouseEvent>

#include <cmath>
#include <limits>

namespace {

constexpr int kZone = 8; // width of the border zones, not scaled

// Positions are worked out in 64 bits, so that bounds or a widget near either end of the int
// range cannot overflow a sum; they come back into the int range only at the end.
struct Pos64
{
    qint64 x;
    qint64 y;
};

int toInt(qint64 v)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), v, qint64(std::numeric_limits<int>::max())));
}

// a + b and a - b, saturated to the int range.
QPoint saturatedSum(QPoint a, QPoint b)
{
    return QPoint(toInt(qint64(a.x()) + b.x()), toInt(qint64(a.y()) + b.y()));
}

QPoint saturatedDifference(QPoint a, QPoint b)
{
    return QPoint(toInt(qint64(a.x()) - b.x()), toInt(qint64(a.y()) - b.y()));
}

// A point outside `bounds` is brought to their start, or to one short of their far edge.
Pos64 clampedInto(Pos64 p, const QRect& bounds)
{
    const qint64 left = bounds.left(), right = bounds.right();
    const qint64 top = bounds.top(), bottom = bounds.bottom();
    if (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom)
        return p;
    if (p.x < left)
        p.x = left;
    if (p.x >= right)
        p.x = right - 1;
    if (p.y < top)
        p.y = top;
    if (p.y >= bottom)
        p.y = bottom - 1;
    return p;
}

QPoint clampedInto(QPoint p, const QRect& bounds)
{
    const Pos64 c = clampedInto(Pos64{p.x(), p.y()}, bounds);
    return QPoint(toInt(c.x), toInt(c.y));
}

// The sides a drag type moves: types 1 to 9 are the cells of a 3 x 3 grid over the widget,
// left to right and top to bottom; 5, the middle, moves none.
int edgesOf(int dragType)
{
    using namespace ZRStretchGeometry;
    if (dragType < 1 || dragType > 9)
        return NoEdge;
    const int column = (dragType - 1) % 3;
    const int row = (dragType - 1) / 3;
    return (column == 0 ? LeftEdge : column == 2 ? RightEdge : NoEdge)
         | (row == 0 ? TopEdge : row == 2 ? BottomEdge : NoEdge);
}

} // namespace

ZRResizeWidget::ZRResizeWidget(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
    , m_useSystemMove(ZRSystemMove::platformNeedsIt())
{
}

void ZRResizeWidget::setEnableMove(bool enable)
{
    m_enableMove = enable;
}

bool ZRResizeWidget::enableMove() const
{
    return m_enableMove;
}

void ZRResizeWidget::setEnableResize(bool enable)
{
    m_enableResize = enable;
}

bool ZRResizeWidget::enableResize() const
{
    return m_enableResize;
}

void ZRResizeWidget::setUseAutoMove(bool use)
{
    m_useAutoMove = use;
}

bool ZRResizeWidget::useAutoMove() const
{
    return m_useAutoMove;
}

void ZRResizeWidget::setAvailableGeometry(const QRect& rect)
{
    m_availableGeometry = rect;
}

void ZRResizeWidget::setDragMinSize(const QSize& size)
{
    m_dragMinSize = size;
}

void ZRResizeWidget::setUseSystemMove(bool use)
{
    m_useSystemMove = use;
}

bool ZRResizeWidget::useSystemMove() const
{
    return m_useSystemMove;
}

QPointF ZRResizeWidget::getRealPressedPos() const
{
    return QPointF(m_pressedRatioX, m_pressedRatioY);
}

int ZRResizeWidget::getDragType() const
{
    return m_dragType;
}

void ZRResizeWidget::shrinkWidget(double scale)
{
    if (m_shrunk)
        return;
    const double factor = 1.0 - scale;
    const int dx = ZRRatio::clampToInt(std::trunc(width() * m_pressedRatioX * factor));
    const int dy = ZRRatio::clampToInt(std::trunc(height() * m_pressedRatioY * factor));
    const QSize newSize(ZRRatio::clampToInt(std::round(width() * scale)),
                        ZRRatio::clampToInt(std::round(height() * scale)));
    resize(newSize);
    move(saturatedSum(pos(), QPoint(dx, dy)));
    m_shrinkOffset = QPoint(dx, dy);
    m_shrunk = true;
}

bool ZRResizeWidget::doResizeFunc(int dragType, QPoint pos)
{
    if (dragType < 1 || dragType > 9)
        return false;
    const QRect bounds = m_availableGeometry;
    const QPoint p = bounds.isValid() ? clampedInto(mapToParent(pos), bounds) : mapToParent(pos);
    const int edges = edgesOf(dragType);
    QRect r = ZRStretchGeometry::stretchedTo(geometry(), edges, p);
    // Only a lower bound here, and on both directions whatever the drag: the dragged side
    // gives way, the other stays.
    r = ZRStretchGeometry::limitedWidth(r, edges, m_dragMinSize.width(), std::numeric_limits<int>::max());
    r = ZRStretchGeometry::limitedHeight(r, edges, m_dragMinSize.height(), std::numeric_limits<int>::max());

    if (!r.isValid())
        return false;
    resize(r.size());
    move(r.topLeft());
    return true;
}

bool ZRResizeWidget::doMoveFunc(QPoint globalPos)
{
    Pos64 p{qint64(m_pressOffset.x()) + m_shrinkOffset.x() + globalPos.x(),
            qint64(m_pressOffset.y()) + m_shrinkOffset.y() + globalPos.y()};
    QRect bounds;
    if (isWindow())
        bounds = m_availableGeometry;
    else if (parentWidget())
        bounds = parentWidget()->rect();

    if (bounds.isValid()) {
        p = clampedInto(p, bounds);
        if (p.x + width() > bounds.right())
            p.x = qint64(bounds.right()) - width();
        if (p.y + height() > bounds.bottom())
            p.y = qint64(bounds.bottom()) - height();
    }
    if (m_useAutoMove)
        move(toInt(p.x), toInt(p.y));
    return true;
}

int ZRResizeWidget::calcDragType(QPoint pos)
{
    // The far side is tested first, so it wins on a widget too small for three zones.
    const int column = pos.x() > width() - kZone ? 2 : (pos.x() > kZone ? 1 : 0);
    const int row = pos.y() > height() - kZone ? 2 : (pos.y() > kZone ? 1 : 0);
    m_dragType = column + 3 * row + 1;
    return m_dragType;
}

void ZRResizeWidget::updateCursorShape(int dragType)
{
    setCursor(dragType == 5 ? Qt::PointingHandCursor : ZRStretchGeometry::cursorFor(edgesOf(dragType)));
}

void ZRResizeWidget::mousePressEvent(QMouseEvent* event)
{
    calcDragType(event->pos());
    if (m_useSystemMove && isWindow() && event->button() == Qt::LeftButton) {
        if (!m_systemDrag) {
            m_systemDrag = new ZRSystemMove::Drag(this, [this]() {
                m_dragType = 0;
                m_pressed = false;
            });
        }
        m_systemDrag->press(ZRQtCompat::globalPos(event));
    } else if (m_systemDrag) {
        m_systemDrag->reset();
    }
    m_pressOffset = saturatedDifference(pos(), ZRQtCompat::globalPos(event));
    // An empty side would make the fraction NaN or infinite.
    m_pressedRatioX = width() > 0 ? double(event->pos().x()) / width() : 0.0;
    m_pressedRatioY = height() > 0 ? double(event->pos().y()) / height() : 0.0;
    m_shrinkOffset = QPoint();
    m_shrunk = false;
    m_pressed = true;
}

void ZRResizeWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_dragType = 0;
    m_pressed = false;
    if (m_systemDrag)
        m_systemDrag->reset();
}

void ZRResizeWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    // Only a drag this class would carry out itself goes to the window system.
    const bool acts = m_dragType == 5 ? m_enableMove && m_useAutoMove : m_enableResize;
    if (acts && m_systemDrag) {
        ZRSystemMove::State state = m_systemDrag->state();
        if (state == ZRSystemMove::Waiting)
            state = m_systemDrag->move(this, ZRSystemMove::qtEdges(edgesOf(m_dragType)), ZRQtCompat::globalPos(event));
        if (state == ZRSystemMove::Waiting || state == ZRSystemMove::HandedOver)
            return;
    }
    if (m_dragType != 5) {
        if (m_enableResize)
            doResizeFunc(m_dragType, event->pos());
    } else if (m_enableMove) {
        doMoveFunc(ZRQtCompat::globalPos(event));
    }
}
