// SPDX-License-Identifier: MIT
#include "zrslider.h"

#include "zraccessible_p.h"
#include "zrratio_p.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// Maps clicks to values and paints the slider without the style's own drawing. Pressing and
// painting share one scale, in which a value's place across the width is its fraction of
// maximum(). Each paint reads the stored colours, icon path and handle width anew.
ZRSlider::ZRSlider(double ratio, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , m_ratio(ratio)
{
    setTickPosition(QSlider::NoTicks);
    setRange(0, 100);
    setPageStep(0);
    setSingleStep(0);
    ZRFocusRing::track(this);
}

ZRSlider::ZRSlider(QWidget* parent)
    : ZRSlider(1.0, parent)
{
}

void ZRSlider::setHandleIcon(const QString& path)
{
    m_handleIcon = path;
}

void ZRSlider::setHandleWidth(int width)
{
    m_handleWidth = width;
}

void ZRSlider::setScaleColor(const QColor& color)
{
    m_scaleColor.set(color);
}

void ZRSlider::setGrooveColor(const QColor& color)
{
    m_grooveColor.set(color);
}

void ZRSlider::setSubpageColor(const QColor& color)
{
    m_subpageColor.set(color);
}

void ZRSlider::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the value set below from the click position is the one that
    // stays.
    QSlider::mousePressEvent(event);
    // Without a maximum or a width there is no position to map the click to.
    if (maximum() == 0 || width() <= 0)
        return;
    const double x = event->pos().x();
    // With a width of 200 and a maximum of 100, a click at x = 50 sets 25.
    setValue(ZRRatio::clampToInt(std::trunc(maximum() * (x / width()))));
}

void ZRSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Order matters: the value wedge covers part of the background wedge, the handle lies over the
    // scale lines, and the focus ring comes last.
    drawBackground(&painter);
    drawScale(&painter);
    drawGroove(&painter);
    if (ZRFocusRing::wanted(this))
        ZRFocusRing::paint(&painter, QRectF(rect()), 2.0 * m_ratio, m_ratio);
}

void ZRSlider::drawBackground(QPainter* painter)
{
    const double w = width();
    const double h = height();
    QPainterPath wedge;
    wedge.moveTo(0, h);
    wedge.lineTo(w, 0);
    wedge.lineTo(w, h);
    wedge.closeSubpath();
    painter->fillPath(wedge, QBrush(m_grooveColor.value()));
}

void ZRSlider::drawScale(QPainter* painter)
{
    painter->save();
    QPen pen = painter->pen();
    pen.setColor(m_scaleColor.value());
    painter->setPen(pen);
    const double w = width();
    const double h = height();
    for (double x : {0.0, w * 0.5, w})
        painter->drawLine(QLineF(x, 0, x, h));
    painter->restore();
}

void ZRSlider::drawGroove(QPainter* painter)
{
    const int w = width();
    const double h = height();
    // A maximum of 0 or a zero width has no position for the value: the wedge stays empty
    // and the handle sits at the left.
    const bool degenerate = maximum() == 0 || w <= 0;
    const double f = degenerate ? 0.0 : static_cast<double>(value()) / maximum();
    const double x = w * f;
    // Keeps the wedge's tip on the background's diagonal: at 200 by 20, value 25 of 100 gives x =
    // 50 and y = 15.
    const double y = degenerate ? h : h - x * h / w;

    QPainterPath wedge;
    wedge.moveTo(0, h);
    wedge.lineTo(x, y);
    wedge.lineTo(x, h);
    wedge.closeSubpath();
    painter->fillPath(wedge, QBrush(m_subpageColor.value()));

    const int hw = ZRRatio::scaled(m_handleWidth, m_ratio);
    // Centred on the value, then kept inside the widget: 14 wide in a width of 200, it starts at
    // 43 for x = 50, while at x = 200 it moves from 193 back to 186.
    QRect handle(ZRRatio::clampToInt(std::trunc(x - hw * 0.5)), 0, hw, height());
    if (degenerate)
        handle.moveLeft(0);
    else if (handle.left() + hw - 1 >= w)
        handle.moveLeft(w - hw);
    else if (handle.left() <= 0)
        handle.moveLeft(0);
    QIcon(m_handleIcon).paint(painter, handle, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}
