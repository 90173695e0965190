// SPDX-License-Identifier: MIT
#include "zrstyledmaskframe.h"

#include "zrratio_p.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Paints a frame's own background in the way its mask flags choose: style sheet, nothing, rounded
// rectangle or shadow rings. The setters store values; paintEvent() reads the flags and hands over
// to one drawing method, which applies ratio() to the sizes at each paint. Some setters call
// update(), others leave the repaint to the caller. The rounded background skips areas that
// opaqueChildCores() finds hidden under children. shadowRingAlpha() fades from ring 0 outward: a
// light shadow gives 50, 25, 14, 6, then 0.
int shadowRingAlpha(ZRStyledMaskFrame::EShadowBoxWeight weight, int ring)
{
    switch (weight) {
    case ZRStyledMaskFrame::LightShadow:
        return std::max(0, static_cast<int>(50 - 25 * std::sqrt(ring)));
    case ZRStyledMaskFrame::HeavyShadow:
        return std::max(0, static_cast<int>(150 - 50 * std::sqrt(ring)));
    }
    return 50;
}

} // namespace

ZRStyledMaskFrame::ZRStyledMaskFrame(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void ZRStyledMaskFrame::setStyledMaskType(EStyledMaskType type, bool on)
{
    // -1 has every bit set, so the OR turns all of them on and the AND with its complement leaves
    // 0. StyleSheetMask is 3, above TransparentMask, and so takes this path too instead of setting
    // just two bits.
    const int bits = (type < RoundedRectMask || type > TransparentMask) ? -1 : static_cast<int>(type);
    if (on)
        m_maskFlags |= bits;
    else
        m_maskFlags &= ~bits;
}

void ZRStyledMaskFrame::setFrameStyle(int borderWidth, int borderRadius, const QColor& bkColor,
                                      const QColor& borderColor)
{
    m_borderWidth = borderWidth;
    m_borderRadius = borderRadius;
    m_bkColor.set(bkColor);
    m_borderColor.set(borderColor);
    update();
}

void ZRStyledMaskFrame::setShadowBoxStyle(int shadowWidth, EShadowBoxWeight weight)
{
    m_shadowWidth = shadowWidth;
    m_shadowWeight = weight;
    update();
}

void ZRStyledMaskFrame::setFillShadowInside(bool fill)
{
    m_fillShadowInside = fill;
}

void ZRStyledMaskFrame::setBKColor(const QColor& color)
{
    m_bkColor.set(color);
    update();
}

void ZRStyledMaskFrame::setBorderColor(const QColor& color)
{
    m_borderColor.set(color);
    update();
}

void ZRStyledMaskFrame::setBorderRadius(int radius)
{
    m_borderRadius = radius;
    update();
}

void ZRStyledMaskFrame::setBorderWidth(int width)
{
    m_borderWidth = width;
    update();
}

QColor ZRStyledMaskFrame::bkColor()
{
    return m_bkColor;
}

QColor ZRStyledMaskFrame::borderColor()
{
    return m_borderColor;
}

int ZRStyledMaskFrame::borderRadius() const
{
    return m_borderRadius;
}

int ZRStyledMaskFrame::borderWidth() const
{
    return m_borderWidth;
}

void ZRStyledMaskFrame::paintEvent(QPaintEvent* event)
{
    // Tested first because -1 also contains the other bits and would be taken for TransparentMask.
    // After it transparency wins: with flags 3 nothing is painted, not even the shadow.
    if (m_maskFlags == -1)
        ZRWidget::paintEvent(event);
    else if (m_maskFlags & TransparentMask)
        return;
    else if (m_maskFlags == 0)
        drawRoundedRectBK();
    else if (m_maskFlags & ShadowBoxMask)
        drawShadowBox();
}

QRegion ZRStyledMaskFrame::opaqueChildCores() const
{
    // A plain frame child with an opaque background covers every pixel of its rectangle
    // with that colour, except where its rounded corners and edges are antialiased: away
    // from those, whatever is painted under it is painted over, so it need not be painted.
    // Only plain ZRStyledMaskFrame children count: a subclass may paint otherwise.
    QRegion cores;
    for (QObject* o : children()) {
        auto* child = qobject_cast<ZRStyledMaskFrame*>(o);
        if (!child || typeid(*child) != typeid(ZRStyledMaskFrame) || child->isHidden() ||
            !child->updatesEnabled() || child->graphicsEffect() || child->m_maskFlags != 0 ||
            child->m_bkColor.value().alpha() != 255)
            continue;
        // Rounding the scaled radius up and adding one pixel clears the antialiased corner. Radius
        // 4 at ratio 1.5 gives 7.
        const int inset = int(std::ceil(std::max(0.0, child->m_borderRadius * child->ratio()))) + 1;
        const QRect g = child->geometry();
        // Two overlapping strips form a cross that leaves out the four corner squares: a 100 x 40
        // child with inset 5 gives 90 x 38 and 98 x 30. A strip too small for its inset is empty
        // and adds nothing.
        cores += g.adjusted(inset, 1, -inset, -1);
        cores += g.adjusted(1, inset, -1, -inset);
    }
    return cores & rect();
}

void ZRStyledMaskFrame::drawRoundedRectBK()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    const qreal radius = m_borderRadius * ratio();
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height()), radius, radius, Qt::AbsoluteSize);
    const QRegion covered = opaqueChildCores();
    if (!covered.isEmpty()) {
        painter.save();
        // The clip holds for the fill alone; it is restored before the border is stroked.
        painter.setClipRegion(QRegion(rect()) - covered);
        painter.fillPath(path, QBrush(m_bkColor.value()));
        painter.restore();
    } else {
        painter.fillPath(path, QBrush(m_bkColor.value()));
    }
    if (m_borderWidth > 0) {
        // The stroke is centred on the widget's edge, so its outer half is cut off.
        QPen pen(QBrush(m_borderColor.value()), std::max(1, ZRRatio::scaledCeil(m_borderWidth, ratio())));
        painter.strokePath(path, pen);
    }
    painter.restore();
}

void ZRStyledMaskFrame::drawShadowBox()
{
    if (m_shadowWidth <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    QColor color = ZRTheme::instance()->color(ZRTheme::ShadowRing);
    const qreal s = m_shadowWidth * ratio();
    const qreal radius = m_borderRadius * ratio();
    for (int i = 0; i < 10; ++i) {
        // Ring 0 lies at the full shadow width and each next ring one pixel further out. With a
        // scaled width of 6, ring 6 runs along the widget's edge and rings 7 to 9 fall outside it.
        const qreal inset = s - i;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(QRectF(inset, inset, width() - 2 * inset, height() - 2 * inset), radius, radius);
        // Replaces the theme colour's own alpha; it reaches 0 at ring 4 for a light shadow and at
        // ring 9 for a heavy one.
        color.setAlpha(shadowRingAlpha(m_shadowWeight, i));
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    if (m_fillShadowInside) {
        QPainterPath inside;
        inside.addRoundedRect(QRectF(s, s, width() - 2 * s, height() - 2 * s), radius, radius);
        painter.fillPath(inside, QBrush(m_bkColor.value()));
    }
    painter.restore();
}
