// SPDX-License-Identifier: MIT
#include "zrframe.h"

#include "zrratio_p.h"

#include <QPainter>
#include <QStyleOption>

// Paints a flat colour over the style-sheet background and passes size updates down a tree of
// frames. setRatio() stores and signals before it calls updateSize(), which recurses through child
// frames without changing their ratios.
ZRFrame::ZRFrame(double ratio, QWidget* parent)
    : QFrame(parent, Qt::WindowFlags())
{
    // During construction the virtual updateSize() resolves to this class's version, never to a
    // subclass override.
    setRatio(ratio);
}

ZRFrame::ZRFrame(QWidget* parent)
    : ZRFrame(1.0, parent)
{
}

double ZRFrame::ratio() const
{
    return m_ratio;
}

void ZRFrame::setRatio(double ratio)
{
    if (ZRRatio::same(m_ratio, ratio))
        return;
    m_ratio = ratio;
    Q_EMIT ratioChanged(m_ratio);
    updateSize();
}

void ZRFrame::updateSize()
{
    // Copy: an updateSize() override may add or remove children.
    const QObjectList kids = children();
    for (QObject* child : kids) {
        if (auto* frame = qobject_cast<ZRFrame*>(child))
            frame->updateSize();
    }
}

void ZRFrame::setBgColor(QColor color)
{
    m_bgColor = color;
    update();
}

void ZRFrame::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    // Drawn first, or the style-sheet background would cover the colour.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
    painter.setPen(QPen(m_bgColor, 1));
    painter.setBrush(QBrush(m_bgColor));
    painter.drawRect(rect());
}
