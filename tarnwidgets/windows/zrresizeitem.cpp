// SPDX-License-Identifier: MIT
#include "zrresizeitem.h"

#include "zrqtcompat.h"
#include "zrratio_p.h"
#include "zrwidget.h"

#include <QFrame>
#include <QMouseEvent>

#include <cmath>

namespace {

// Handle geometry is computed in floating point and truncated once, at the end.
int truncated(double v)
{
    return ZRRatio::clampToInt(std::trunc(v));
}

Qt::CursorShape cursorFor(ZRResizeItem::WindowStretchRectState state)
{
    switch (state) {
    case ZRResizeItem::StretchTopLeft:
    case ZRResizeItem::StretchBottomRight:
        return Qt::SizeFDiagCursor;
    case ZRResizeItem::StretchTopRight:
    case ZRResizeItem::StretchBottomLeft:
        return Qt::SizeBDiagCursor;
    case ZRResizeItem::StretchTop:
    case ZRResizeItem::StretchBottom:
        return Qt::SizeVerCursor;
    case ZRResizeItem::StretchLeft:
    case ZRResizeItem::StretchRight:
        return Qt::SizeHorCursor;
    case ZRResizeItem::StretchNone:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

ZRResizeItem::ZRResizeItem(double ratio, ZRWidget* widget)
    : QObject(widget)
    , m_target(widget)
    , m_ratio(ratio)
{
    createBorderItems(widget);
    setEnableResize(false);
}

ZRResizeItem::~ZRResizeItem()
{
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
    m_stretchState = StretchNone;
    m_pressed = false;
}

bool ZRResizeItem::isResizingState() const
{
    return m_stretchState != StretchNone;
}

void ZRResizeItem::resetMouseOperateState()
{
    m_stretchState = StretchNone;
    m_pressed = false;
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
    if (h < 2 * m_cornerSize || w < 2 * m_cornerSize)
        return;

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
        frame->setCursor(cursorFor(h.state));
        frame->setAttribute(Qt::WA_MouseTracking, false);
        if (h.edge)
            frame->raise();
        *h.member = frame;
    }
    for (const auto& h : handles)
        (*h.member)->installEventFilter(this);
    connect(widget, &ZRWidget::sizeChanged, this, &ZRResizeItem::handleFrameSizeChanged);
}

ZRResizeItem::WindowStretchRectState ZRResizeItem::getCurrentStretchState(QObject* obj) const
{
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
    QRect r = rect;

    auto limitOf = [](int length, int minimum, int maximum, int* limit) {
        if (length < minimum)
            *limit = minimum;
        else if (length > maximum)
            *limit = maximum;
        else
            return false;
        return true;
    };

    int limit = 0;
    const int minW = m_target->minimumWidth();
    const int maxW = m_target->maximumWidth();
    if (limitOf(r.width(), minW, maxW, &limit)) {
        if (state == StretchTopLeft || state == StretchLeft || state == StretchBottomLeft) {
            const int right = r.right();
            r.setWidth(limit);
            r.moveRight(right);
        } else if (state == StretchTopRight || state == StretchRight || state == StretchBottomRight) {
            r.setWidth(limit);
        }
    }

    const int minH = m_target->minimumHeight();
    const int maxH = m_target->maximumHeight();
    if (limitOf(r.height(), minH, maxH, &limit)) {
        if (state == StretchTopLeft || state == StretchTop || state == StretchTopRight) {
            const int bottom = r.bottom();
            r.setHeight(limit);
            r.moveBottom(bottom);
        } else if (state == StretchBottomLeft || state == StretchBottom || state == StretchBottomRight) {
            r.setHeight(limit);
        }
    }
    return r;
}

void ZRResizeItem::handleMousePressed(QObject* obj, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !obj || !m_target || !m_enableResize)
        return;
    m_stretchState = getCurrentStretchState(obj);
    m_rectBeforeStretch = getWindowRectBeforeStretch();
    m_pressGlobalPos = ZRQtCompat::globalPos(event);
    m_pressed = true;
    Q_EMIT resizedBegin();
}

void ZRResizeItem::handleMouseMoveEvent(QObject*, QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_stretchState == StretchNone || !m_pressed)
        return;
    const QPoint offset = ZRQtCompat::globalPos(event) - m_pressGlobalPos;
    m_lastGlobalPos = ZRQtCompat::globalPos(event);

    // Always from the rectangle at the press, so that the opposite sides never drift.
    QRect r = m_rectBeforeStretch;
    switch (m_stretchState) {
    case StretchLeft:
        r.setLeft(r.left() + offset.x());
        break;
    case StretchRight:
        r.setRight(r.right() + offset.x());
        break;
    case StretchTop:
        r.setTop(r.top() + offset.y());
        break;
    case StretchBottom:
        r.setBottom(r.bottom() + offset.y());
        break;
    case StretchTopLeft:
        r.setTopLeft(r.topLeft() + offset);
        break;
    case StretchTopRight:
        r.setTopRight(r.topRight() + offset);
        break;
    case StretchBottomRight:
        r.setBottomRight(r.bottomRight() + offset);
        break;
    case StretchBottomLeft:
        r.setBottomLeft(r.bottomLeft() + offset);
        break;
    case StretchNone:
        break;
    }
    Q_EMIT geometryResized(correctResizeGeometry(r, m_stretchState));
}

void ZRResizeItem::handleMouseReleased(QObject*, QMouseEvent*)
{
    m_pressed = false;
    m_stretchState = StretchNone;
    Q_EMIT resizedFinished();
}
