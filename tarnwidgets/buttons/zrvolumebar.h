// SPDX-License-Identifier: MIT
#ifndef ZRVOLUMEBAR_H
#define ZRVOLUMEBAR_H

#include "zrwidget.h"
#include "zrtheme.h"

#include <QColor>

/**
 * A level meter: a row of equal cells separated by a gap, of which the first
 * `currentValue` cells are lit in the progress colour. The setters only store: the owner
 * calls update() when it has set the new level.
 *
 *     meter->setCurrentValue(level * 17 / 100);
 *     meter->update();
 */
class TARNWIDGETS_EXPORT ZRVolumeBar : public ZRWidget
{
    Q_OBJECT

public:
    explicit ZRVolumeBar(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRVolumeBar(QWidget* parent);

    /// Ignored unless less than the grid count.
    void setCurrentValue(unsigned int value);
    /// Ignored when 0.
    void setGridCount(unsigned int count);
    /// The gap between cells, in design pixels.
    void setGridSpacing(int spacing);
    void setGrooveColor(const QColor& color);
    void setProgressColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend struct ZRVolumeBarAccessible;

    int m_gridSpacing = 8;
    unsigned int m_gridCount = 18;
    unsigned int m_currentValue = 0;
    ZRThemeColor m_grooveColor{ZRTheme::Groove};
    ZRThemeColor m_progressColor{ZRTheme::VolumeLevel};
};

#endif // ZRVOLUMEBAR_H
