// SPDX-License-Identifier: MIT
#include "zrvolumebar.h"

#include "zraccessible_p.h"
#include "zrratio_p.h"

#include <QPainter>

#include <cmath>

ZRVolumeBar::ZRVolumeBar(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
}

void ZRVolumeBar::setCurrentValue(unsigned int value)
{
    if (value < m_gridCount && value != m_currentValue) {
        m_currentValue = value;
        ZRAccessible::notifyValueChanged(this, double(value));
    }
}

ZRVolumeBar::ZRVolumeBar(QWidget* parent)
    : ZRVolumeBar(1.0, parent)
{
}

void ZRVolumeBar::setGridCount(unsigned int count)
{
    if (count != 0)
        m_gridCount = count;
}

void ZRVolumeBar::setGridSpacing(int spacing)
{
    m_gridSpacing = spacing;
}

void ZRVolumeBar::setGrooveColor(const QColor& color)
{
    m_grooveColor.set(color);
}

void ZRVolumeBar::setProgressColor(const QColor& color)
{
    m_progressColor.set(color);
}

void ZRVolumeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double gap = m_gridSpacing * ratio();
    const int step = ZRRatio::clampToInt(std::trunc((gap + width()) / m_gridCount));
    const int cellWidth = ZRRatio::clampToInt(std::trunc(step - gap));
    if (cellWidth <= 0)
        return; // no cell has an area
    // x runs in 64 bits and each cell is cut to the widget: odd spacings, ratios or cell
    // counts can then neither overflow nor spin over billions of cells nobody can see.
    const qint64 w = width();
    const QColor litColor = m_progressColor.value();
    const QColor grooveColor = m_grooveColor.value();
    qint64 x = 0;
    for (unsigned int i = 0; i < m_gridCount; ++i) {
        const qint64 left = qMax<qint64>(x, 0);
        const qint64 right = qMin<qint64>(x + cellWidth, w);
        const bool lit = i < m_currentValue;
        if (right > left)
            painter.fillRect(QRect(int(left), 0, int(right - left), height()), lit ? litColor : grooveColor);
        x += step;
        if (step > 0 && x >= w)
            break; // every later cell starts past the right edge
        if (step < 0 && x + cellWidth <= 0)
            break; // every later cell ends before the left edge
        if (step == 0 && !lit)
            break; // every later cell covers this one again in the same colour
    }
}

// A level meter: a progress bar whose value is the number of lit cells out of all cells.
struct ZRVolumeBarAccessible
{
    static const ZRVolumeBar* bar(const QWidget* w) { return static_cast<const ZRVolumeBar*>(w); }
    static double value(const QWidget* w) { return double(bar(w)->m_currentValue); }
    static double cells(const QWidget* w) { return double(bar(w)->m_gridCount); }
};

namespace {

QAccessibleInterface* createVolumeBar(QWidget* w)
{
    return new ZRAccessible::ValueWidget(
        w, [](const QWidget*) { return QAccessible::ProgressBar; },
        [](const QWidget*) { return ZRVolumeBar::tr("Volume"); }, &ZRVolumeBarAccessible::value,
        [](const QWidget*) { return 0.0; }, &ZRVolumeBarAccessible::cells);
}

const bool registered = (ZRAccessible::registerInterface("ZRVolumeBar", createVolumeBar), true);

} // namespace
