// SPDX-License-Identifier: MIT
#ifndef ZRLINE_H
#define ZRLINE_H

#include "zrwidget.h"
#include "zrtheme.h"

#include <QColor>
#include <QVector>

/**
 * A separator line drawn along the top edge of its rectangle, solid or dashed, as thick
 * as the smaller of its width and height. The pen is centred on the top edge, so the
 * lower half of its width shows.
 *
 *     auto* split = new ZRLine(ZRLine::DashLineStyle, QColor("#4d4d4d"), ratio, panel);
 *     split->setLineDash(4, 2);
 */
class TARNWIDGETS_EXPORT ZRLine : public ZRWidget
{
    Q_OBJECT

public:
    /// Any value other than DashLineStyle draws a solid line.
    enum ZRLineStyleType : int {
        SolidLineStyle = 0,
        DashLineStyle = 1,
    };

    explicit ZRLine(double ratio = 1.0, ZRWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRLine(QWidget* parent);
    ZRLine(ZRLineStyleType type, QColor color, double ratio = 1.0, ZRWidget* parent = nullptr);

    // None of the setters repaints: the new values show at the next paint.
    void setLineType(ZRLineStyleType type);
    void setLineColor(QColor color);
    /// A dash and a gap length, in pen widths.
    void setLineDash(double dash, double gap);
    /// Alternating dash and gap lengths in pen widths; empty draws a dash-dot line.
    void setLineDashes(const QVector<double>& dashes);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZRLineStyleType m_lineType = SolidLineStyle;
    ZRThemeColor m_lineColor{ZRTheme::Line};
    QVector<double> m_dashes;
};

#endif // ZRLINE_H
