// SPDX-License-Identifier: MIT
#ifndef ZRSLIDER_H
#define ZRSLIDER_H

#include "tarnwidgets_export.h"
#include "zrtheme.h"

#include <QColor>
#include <QSlider>

class QPainter;

/**
 * A horizontal slider painted as a wedge that rises from left to right: the part up to
 * the value is filled in the sub-page colour, three vertical scale lines mark the start,
 * the middle and the end, and an image handle sits at the value. A click anywhere jumps
 * there; the keyboard does not move it (its steps are 0).
 *
 *     auto* volume = new ZRSlider(ratio, panel);
 *     connect(volume, &QSlider::valueChanged, this, &Owner::setVolume);
 */
class TARNWIDGETS_EXPORT ZRSlider : public QSlider
{
    Q_OBJECT

public:
    explicit ZRSlider(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRSlider(QWidget* parent);

    // None of the setters repaints.
    void setHandleIcon(const QString& path);
    /// In design pixels, scaled by the ratio when painted.
    void setHandleWidth(int width);
    void setScaleColor(const QColor& color);
    void setGrooveColor(const QColor& color);
    void setSubpageColor(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    void drawBackground(QPainter* painter);
    void drawScale(QPainter* painter);
    void drawGroove(QPainter* painter);

private:
    QString m_handleIcon{QStringLiteral(":/images/Icons/Options/devicetest_voice_handler.svg")};
    int m_handleWidth = 14;
    ZRThemeColor m_scaleColor{ZRTheme::Groove};
    ZRThemeColor m_grooveColor{ZRTheme::Groove};
    ZRThemeColor m_subpageColor{ZRTheme::AccentDeep};
    double m_ratio = 1.0;
};

#endif // ZRSLIDER_H
