// SPDX-License-Identifier: MIT
#ifndef ZRRESIZEMASK_H
#define ZRRESIZEMASK_H

#include "zrwidget.h"

/**
 * A translucent blue rectangle, laid over a widget as visual feedback while it is resized.
 */
class TARNWIDGETS_EXPORT ZRResizeMask : public ZRWidget
{
    Q_OBJECT

public:
    explicit ZRResizeMask(double ratio = 1.0, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif // ZRRESIZEMASK_H
