// SPDX-License-Identifier: MIT
#ifndef ZRMOUSEOVERLAY_H
#define ZRMOUSEOVERLAY_H

#include "zrstyledmaskframe.h"

#include <QPixmap>

/**
 * A fully transparent frame that swallows mouse, tablet, touch and gesture input and shows
 * a "forbidden" cursor. Lay it over an area that must not react while something runs:
 *
 *     auto* overlay = new ZRMouseOverlay(ratio, panel);
 *     overlay->setGeometry(panel->rect()); overlay->show();
 *
 * Deliberately without a meta-object of its own.
 */
class TARNWIDGETS_EXPORT ZRMouseOverlay : public ZRStyledMaskFrame
{
public:
    explicit ZRMouseOverlay(double ratio = 1.0, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

    /// Loads ":/Icons/controls/red_mouse_forbidden.png" as the cursor; without the image
    /// the cursor stays the default.
    void loadCursorPixmap();

private:
    QPixmap m_cursorPixmap;
};

#endif // ZRMOUSEOVERLAY_H
