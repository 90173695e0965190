// SPDX-License-Identifier: MIT
#ifndef ZRDEVICEPIXELS_P_H
#define ZRDEVICEPIXELS_P_H

#include <QPaintDevice>
#include <QPainter>
#include <QSize>

// Bitmaps that a control scales for its area are scaled to the pixels of the device it
// paints on, then drawn into the logical area: on a screen of device pixel ratio 2 they keep
// their own detail instead of being scaled to the logical size and enlarged again.
namespace ZRDevicePixels {

inline qreal ratio(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

/// `logical` in the painter's device pixels.
inline QSize of(const QPainter& painter, const QSize& logical)
{
    return logical * ratio(painter);
}

} // namespace ZRDevicePixels

#endif // ZRDEVICEPIXELS_P_H
