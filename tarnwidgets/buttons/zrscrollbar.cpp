// SPDX-License-Identifier: MIT
#include "zrscrollbar.h"

#include "zrratio_p.h"

// Overrides only the thickness in the base size hint and keeps its length; a vertical bar at ratio
// 2.0 asks for a width of 20.
ZRScrollBar::ZRScrollBar(QWidget* parent, double ratio)
    : QScrollBar(parent)
    , m_ratio(ratio)
{
}

void ZRScrollBar::updateRatio(double ratio)
{
    m_ratio = ratio;
}

QSize ZRScrollBar::sizeHint() const
{
    QSize hint = QScrollBar::sizeHint();
    if (orientation() == Qt::Vertical)
        hint.setWidth(ZRRatio::scaled(m_vWidth, m_ratio));
    else
        hint.setHeight(ZRRatio::scaled(m_hHeight, m_ratio));
    return hint;
}
