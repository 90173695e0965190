// SPDX-License-Identifier: MIT
#ifndef ZRIMAGELOADING_P_H
#define ZRIMAGELOADING_P_H

#include <zrimagecachemanager.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRect>

// What the picture controls share about getting a picture onto the screen.
namespace ZRImageLoading {

/// Decodes a local file. With an image cache the decoded bitmap is shared with every other
/// control showing the same unchanged file; without one the file is decoded here.
inline QImage decode(ZRImageCacheManager* cache, const QString& path, bool autoTransform = false)
{
    if (cache)
        return cache->loadImage(path, autoTransform);
    if (autoTransform) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        return reader.read();
    }
    QImage image;
    image.load(path);
    return image;
}

/// Where a control stands with its picture; it picks the stand-in picture shown instead of
/// its own: a placeholder while a remote picture is on its way, an error picture once
/// fetching it failed. Both are null unless the caller sets them, and then nothing changes in
/// what the control shows.
enum State : int { Shown = 0, Loading = 1, Failed = 2 };

/// Draws the stand-in for `state`, scaled into `area` with `mode` and centred; false when
/// there is none to draw.
inline bool paintStandIn(QPainter* painter, const QRect& area, Qt::AspectRatioMode mode, int state,
                         const QImage& placeholder, const QImage& error)
{
    const QImage& image = state == Loading ? placeholder : error;
    if (state == Shown || image.isNull())
        return false;
    const QSize size = image.size().scaled(area.size(), mode);
    const QPoint topLeft(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    painter->drawImage(QRect(topLeft, size), image);
    return true;
}

} // namespace ZRImageLoading

#endif // ZRIMAGELOADING_P_H
