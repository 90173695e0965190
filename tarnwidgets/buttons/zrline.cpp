// SPDX-License-Identifier: MIT
#include "zrline.h"

#include <QPainter>

// Configures a line and paints it from its stored type, colour and dash lengths. The setters only
// store values, and paintEvent() builds a fresh pen from them.
ZRLine::ZRLine(double ratio, ZRWidget* parent)
    : ZRWidget(ratio, parent)
{
}

ZRLine::ZRLine(ZRLineStyleType type, QColor color, double ratio, ZRWidget* parent)
    : ZRWidget(ratio, parent)
    , m_lineType(type)
{
    m_lineColor.set(color);
}

ZRLine::ZRLine(QWidget* parent)
    : ZRWidget(1.0, parent)
{
}

void ZRLine::setLineType(ZRLineStyleType type)
{
    m_lineType = type;
}

void ZRLine::setLineColor(QColor color)
{
    m_lineColor.set(color);
}

void ZRLine::setLineDash(double dash, double gap)
{
    m_dashes = {dash, gap};
}

void ZRLine::setLineDashes(const QVector<double>& dashes)
{
    m_dashes = dashes;
}

void ZRLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dashed = m_lineType == DashLineStyle;
    QPen pen(dashed ? Qt::DashDotLine : Qt::SolidLine);
    pen.setWidth(width() <= height() ? width() : height());
    pen.setBrush(QBrush(m_lineColor.value()));
    // Setting a pattern replaces the dash-dot style with a custom one. Lengths count in pen
    // widths, so {4, 2} with a 2-pixel pen gives 8-pixel dashes and 4-pixel gaps.
    if (dashed && !m_dashes.isEmpty())
        pen.setDashPattern(m_dashes);
    painter.setPen(pen);
    painter.drawLine(rect().topLeft(), rect().topRight());
}
