// SPDX-License-Identifier: MIT
#include "zrvolumebar.h"

#include "zrratio_p.h"

#include <QPainter>

#include <cmath>

// Paints a level as a row of equal cells, those below the current value in the progress color and
// the rest in the groove color.
ZRVolumeBar::ZRVolumeBar(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
}

void ZRVolumeBar::setCurrentValue(unsigned int value)
{
    if (value < m_gridCount)
        m_currentValue = value;
}

void ZRVolumeBar::setGridCount(unsigned int count)
{
    // Zero is refused because paintEvent() divides by the count.
    if (count != 0)
        m_gridCount = count;
}

void ZRVolumeBar::setGridSpacing(int spacing)
{
    m_gridSpacing = spacing;
}

void ZRVolumeBar::setGrooveColor(const QColor& color)
{
    m_grooveColor = color;
}

void ZRVolumeBar::setProgressColor(const QColor& color)
{
    m_progressColor = color;
}

void ZRVolumeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double gap = m_gridSpacing * ratio();
    // The added gap stands for the one missing after the last cell: width 98, gap 2 and 10 cells
    // give a step of 10 and cells 8 wide, ending at 98.
    const int step = ZRRatio::clampToInt(std::trunc((gap + width()) / m_gridCount));
    const int cellWidth = ZRRatio::clampToInt(std::trunc(step - gap));
    int x = 0;
    for (unsigned int i = 0; i < m_gridCount; ++i) {
        painter.fillRect(QRect(x, 0, cellWidth, height()), i < m_currentValue ? m_progressColor : m_grooveColor);
        x += step;
    }
}
