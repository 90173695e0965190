// SPDX-License-Identifier: MIT
#ifndef ZRSCROLLBAR_H
#define ZRSCROLLBAR_H

#include "tarnwidgets_export.h"

#include <QScrollBar>

/**
 * A QScrollBar whose thickness follows a scale factor: its size hint is 10 design pixels
 * thick (wide when vertical, high when horizontal) times the ratio. Its look comes from
 * the style or the host's style sheet.
 *
 *     view->setVerticalScrollBar(new ZRScrollBar(view, ratio));
 */
class TARNWIDGETS_EXPORT ZRScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ZRScrollBar(QWidget* parent = nullptr, double ratio = 1.0);

    /// Stores the ratio only: the owner asks for a new layout when it wants one.
    void updateRatio(double ratio);

    QSize sizeHint() const override;

private:
    int m_vWidth = 10;
    int m_hHeight = 10;
    double m_ratio = 1.0;
};

#endif // ZRSCROLLBAR_H
