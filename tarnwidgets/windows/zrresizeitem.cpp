// SPDX-License-Identifier: MIT
#include "zrresizeitem.h"

#include "zrqtcompat.h"
#include "zrratio_p.h"
#include "zrstretchgeometry_p.h"
#include "zrsystemmove_p.h"
#include "zrwidget.h"

#include <QFrame>
#include <QMouseEvent>

#include <cmath>
#include <iterator>

namespace {

// Handle geometry is computed in floating point and truncated once, at the end.
int truncated(double v)
{
    // Drops the fraction toward zero: a 100 pixel width at ratio 1.25 leaves 100 - 2 * 15 * 1.25 =
    // 62.5 between the corners, which becomes 62.
    return ZRRatio::clampToInt(std::trunc(v));
}

// The sides each handle drags, indexed by its stretch state.
int edgesOf(ZRResizeItem::WindowStretchRectState state)
{
    using namespace ZRStretchGeometry;
    // The position in the table is the enum value, so the rows must keep the enum's order. Corners
    // combine two flags, which lets the code below test each axis on its own.
    static const int edges[] = {
        NoEdge,                    // StretchNone
        TopEdge | LeftEdge,        // StretchTopLeft
        TopEdge,                   // StretchTop
        TopEdge | RightEdge,       // StretchTopRight
        RightEdge,                 // StretchRight
        BottomEdge | RightEdge,    // StretchBottomRight
        BottomEdge,                // StretchBottom
        BottomEdge | LeftEdge,     // StretchBottomLeft
        LeftEdge,                  // StretchLeft
    };
    const int index = static_cast<int>(state);
    return index >= 0 && index < int(std::size(edges)) ? edges[index] : NoEdge;
}

} // namespace

// The handles must exist before setEnableResize(false) hides them; otherwise they would appear
// together with the widget. With a null widget no handles are made and the item stays idle.
ZRResizeItem::ZRResizeItem(double ratio, ZRWidget* widget)
    : QObject(widget)
    , m_target(widget)
    , m_ratio(ratio)
    , m_useSystemResize(ZRSystemMove::platformNeedsIt())
{
    createBorderItems(widget);
    setEnableResize(false);
}

ZRResizeItem::~ZRResizeItem()
{
    // The handles belong to the widget, so destroying the item alone would leave them behind. The
    // guarded pointers skip those that died with the widget, and deleteLater() keeps a handle
    // alive while one of its events is still being delivered.
    for (QFrame* handle : {m_leftEdge.data(), m_topEdge.data(), m_rightEdge.data(), m_bottomEdge.data(),
                           m_topLeftCorner.data(), m_bottomLeftCorner.data(), m_topRightCorner.data(),
                           m_bottomRightCorner.data()}) {
        if (handle)
            handle->deleteLater();
    }
}

void ZRResizeItem::setEnableResize(bool on)
{
    for (QFrame* handle : {m_leftEdge.data(), m_rightEdge.data(), m_topEdge.data(), m_bottomEdge.data(),
                           m_topLeftCorner.data(), m_topRightCorner.data(), m_bottomLeftCorner.data(),
                           m_bottomRightCorner.data()}) {
        if (handle)
            handle->setVisible(on);
    }
    m_enableResize = on;
    // Without this, a drag under way when the handles are hidden would go on emitting geometry.
    resetMouseOperateState();
}

bool ZRResizeItem::isResizingState() const
{
    return m_stretchState != StretchNone;
}

void ZRResizeItem::resetMouseOperateState()
{
    m_stretchState = StretchNone;
    m_pressed = false;
    if (m_systemDrag)
        m_systemDrag->reset();
}

void ZRResizeItem::setUseSystemResize(bool use)
{
    // Read again only at the next press, so a drag already under way keeps its mode.
    m_useSystemResize = use;
}

bool ZRResizeItem::useSystemResize() const
{
    return m_useSystemResize;
}

ZRSystemMove::Drag* ZRResizeItem::systemDrag()
{
    if (!m_systemDrag) {
        // The callback ends a drag the way a release on a handle does: state first, then the
        // signal, so that receivers already find isResizingState() false.
        m_systemDrag = new ZRSystemMove::Drag(this, [this]() {
            resetMouseOperateState();
            Q_EMIT resizedFinished();
        });
    }
    return m_systemDrag;
}

void ZRResizeItem::raiseItem()
{
    for (QFrame* handle : {m_leftEdge.data(), m_topEdge.data(), m_rightEdge.data(), m_bottomEdge.data(),
                           m_topLeftCorner.data(), m_bottomLeftCorner.data(), m_topRightCorner.data(),
                           m_bottomRightCorner.data()}) {
        if (handle)
            handle->raise();
    }
}

void ZRResizeItem::handleFrameSizeChanged(const QSize& size)
{
    m_frameWidth = size.width();
    m_frameHeight = size.height();
    const double w = m_frameWidth;
    const double h = m_frameHeight;
    const double r = m_ratio;
    // Below 30 pixels in either direction the handles keep their last placement, though the new
    // size has been stored.
    if (h < 2 * m_cornerSize || w < 2 * m_cornerSize)
        return;

    // At ratio 1 a 400x300 widget gets 15 pixel corners, a left edge at (0, 15) sized 5x270, a
    // right edge at x = 395 and a bottom-right corner at (385, 285). Edges start where the corners
    // end, so each point of the border has one handle.
    const int corner = ZRRatio::scaled(m_cornerSize, r);
    const int edgeW = ZRRatio::scaled(m_edgeWidth, r);
    const int edgeH = ZRRatio::scaled(m_edgeHeight, r);
    const int innerW = truncated(w - 2 * m_cornerSize * r);
    const int innerH = truncated(h - 2 * m_cornerSize * r);

    if (m_leftEdge)
        m_leftEdge->setGeometry(0, corner, edgeW, innerH);
    if (m_topEdge)
        m_topEdge->setGeometry(corner, 0, innerW, edgeH);
    if (m_rightEdge)
        m_rightEdge->setGeometry(truncated(w - m_edgeWidth * r), corner, edgeW, innerH);
    if (m_bottomEdge)
        m_bottomEdge->setGeometry(corner, truncated(h - m_edgeHeight * r), innerW, edgeH);

    const int farX = truncated(w - m_cornerSize * r);
    const int farY = truncated(h - m_cornerSize * r);
    const struct {
        QFrame* handle;
        QPoint pos;
    } corners[] = {
        {m_topLeftCorner.data(), QPoint(0, 0)},
        {m_bottomLeftCorner.data(), QPoint(0, farY)},
        {m_topRightCorner.data(), QPoint(farX, 0)},
        {m_bottomRightCorner.data(), QPoint(farX, farY)},
    };
    for (const auto& c : corners) {
        if (!c.handle)
            continue;
        c.handle->setFixedSize(corner, corner);
        c.handle->move(c.pos);
    }
}

bool ZRResizeItem::eventFilter(QObject* obj, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        handleMousePressed(obj, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        handleMouseReleased(obj, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        handleMouseMoveEvent(obj, static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    // The base class returns false, so the filter only watches: the handle still receives the
    // event itself.
    return QObject::eventFilter(obj, event);
}

QRect ZRResizeItem::getWindowRectBeforeStretch()
{
    return m_target ? m_target->geometry() : QRect();
}

void ZRResizeItem::createBorderItems(ZRWidget* widget)
{
    if (!widget)
        return;
    const struct {
        // Points at the member rather than holding its value, so that the loop can store each new
        // frame in it.
        QPointer<QFrame>* member;
        WindowStretchRectState state;
        bool edge;
    } handles[] = {
        {&m_leftEdge, StretchLeft, true},
        {&m_topEdge, StretchTop, true},
        {&m_rightEdge, StretchRight, true},
        {&m_bottomEdge, StretchBottom, true},
        {&m_topLeftCorner, StretchTopLeft, false},
        {&m_bottomLeftCorner, StretchBottomLeft, false},
        {&m_topRightCorner, StretchTopRight, false},
        {&m_bottomRightCorner, StretchBottomRight, false},
    };
    for (const auto& h : handles) {
        auto* frame = new QFrame(widget);
        frame->setObjectName(h.edge ? QStringLiteral("resizeItemEdge") : QStringLiteral("resizeItemCorner"));
        frame->setCursor(ZRStretchGeometry::cursorFor(edgesOf(h.state)));
        // Without tracking, a handle gets move events only while a button is held down.
        frame->setAttribute(Qt::WA_MouseTracking, false);
        if (h.edge)
            frame->raise();
        *h.member = frame;
    }
    for (const auto& h : handles)
        (*h.member)->installEventFilter(this);
    // The handles are not placed here; they get their geometry when the widget next reports a
    // size.
    connect(widget, &ZRWidget::sizeChanged, this, &ZRResizeItem::handleFrameSizeChanged);
}

ZRResizeItem::WindowStretchRectState ZRResizeItem::getCurrentStretchState(QObject* obj) const
{
    // Needed because the guarded pointer of a deleted handle is null and would otherwise match a
    // null object, reporting a drag on a side that has no handle.
    if (!obj)
        return StretchNone;
    if (obj == m_leftEdge)
        return StretchLeft;
    if (obj == m_topEdge)
        return StretchTop;
    if (obj == m_rightEdge)
        return StretchRight;
    if (obj == m_bottomEdge)
        return StretchBottom;
    if (obj == m_topLeftCorner)
        return StretchTopLeft;
    if (obj == m_bottomLeftCorner)
        return StretchBottomLeft;
    if (obj == m_topRightCorner)
        return StretchTopRight;
    if (obj == m_bottomRightCorner)
        return StretchBottomRight;
    return StretchNone;
}

QRect ZRResizeItem::correctResizeGeometry(const QRect& rect, WindowStretchRectState state)
{
    if (!m_target)
        return rect;
    using namespace ZRStretchGeometry;
    // Only a limit across the dragged direction applies: a top or bottom handle never
    // changes the width.
    const int edges = edgesOf(state);
    // Example: a widget spanning x 100 to 499 with minimum width 200 has its left handle dragged
    // 250 to the right. The requested width of 150 is raised to 200 and the right side stays at
    // 499, so the left side stops at 300. A corner passes through both limits.
    QRect r = rect;
    if (edges & (LeftEdge | RightEdge))
        r = limitedWidth(r, edges, m_target->minimumWidth(), m_target->maximumWidth());
    if (edges & (TopEdge | BottomEdge))
        r = limitedHeight(r, edges, m_target->minimumHeight(), m_target->maximumHeight());
    return r;
}

void ZRResizeItem::handleMousePressed(QObject* obj, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !obj || !m_target || !m_enableResize)
        return;
    // Rectangle and pointer position are recorded together, as every later move is measured
    // against this pair.
    m_stretchState = getCurrentStretchState(obj);
    m_rectBeforeStretch = getWindowRectBeforeStretch();
    m_pressGlobalPos = ZRQtCompat::globalPos(event);
    m_pressed = true;
    // Only a top-level widget can be resized by the window system. In the other case an existing
    // drag object is reset, so that the moves to come do not act on a state left from an earlier
    // press.
    if (m_useSystemResize && m_target->isWindow() && m_stretchState != StretchNone)
        systemDrag()->press(m_pressGlobalPos);
    else if (m_systemDrag)
        m_systemDrag->reset();
    // Emitted last, so that receivers already see the drag as started.
    Q_EMIT resizedBegin();
}

void ZRResizeItem::handleMouseMoveEvent(QObject*, QMouseEvent* event)
{
    // A move event carries the held buttons in buttons(), not in button(). The state checks ignore
    // moves that still arrive after the drag was dropped, for example by setEnableResize(false).
    if (!(event->buttons() & Qt::LeftButton) || m_stretchState == StretchNone || !m_pressed)
        return;
    const QPoint offset = ZRQtCompat::globalPos(event) - m_pressGlobalPos;
    m_lastGlobalPos = ZRQtCompat::globalPos(event);
    if (m_systemDrag) {
        ZRSystemMove::State state = m_systemDrag->state();
        // While waiting, each move asks again whether the drag can be handed over. Nothing is
        // emitted while that is open or once the window system has taken over. In any other state,
        // such as after a refusal, the item computes the geometry itself, and as the offset counts
        // from the press, the distance moved while waiting is not lost.
        if (state == ZRSystemMove::Waiting)
            state = m_systemDrag->move(m_target, ZRSystemMove::qtEdges(edgesOf(m_stretchState)),
                                       ZRQtCompat::globalPos(event));
        if (state == ZRSystemMove::Waiting || state == ZRSystemMove::HandedOver)
            return;
    }

    // Always from the rectangle at the press, so that the opposite sides never drift.
    const QRect r = ZRStretchGeometry::stretchedBy(m_rectBeforeStretch, edgesOf(m_stretchState), offset);
    // Only announces the result; the widget does not change until the owner applies it.
    Q_EMIT geometryResized(correctResizeGeometry(r, m_stretchState));
}

void ZRResizeItem::handleMouseReleased(QObject*, QMouseEvent*)
{
    // Cleared before the signal, so a receiver may call isResizingState() or start new work
    // without meeting the old drag.
    resetMouseOperateState();
    Q_EMIT resizedFinished();
}
