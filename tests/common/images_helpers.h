// SPDX-License-Identifier: MIT
#ifndef IMAGES_HELPERS_H
#define IMAGES_HELPERS_H

#include "images_httpserver.h"

#include <zrbaseapplication.h>
#include <zrimagecachemanager.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace ImagesTest {

inline QByteArray encode(const QImage& image, const char* format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage solid(int w, int h, const QColor& color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Left half `left`, right half `right`.
inline QImage halves(int w, int h, const QColor& left, const QColor& right)
{
    QImage image = solid(w, h, right);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h, left);
    return image;
}

// Each pixel tells where it came from: red = x % 256, green = y % 256, blue = 100 * (x / 256).
inline QImage coordinates(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 100 * (x / 256)));
    return image;
}

inline QColor coordinateColor(int x, int y)
{
    return QColor(x % 256, y % 256, 100 * (x / 256));
}

// A local HTTP server and an image cache on a temporary directory, installed on ZR::app()
// for the fixture's lifetime.
struct CacheFixture
{
    CacheFixture()
        : manager(new ZRImageCacheManager)
    {
        manager->setCacheDirectory(dir.path() + QStringLiteral("/cache"));
        ZR::app()->imageCacheManager = manager.get();
        started = server.start();
    }
    ~CacheFixture()
    {
        manager.reset(); // also clears ZR::app()->imageCacheManager
        ZR::app()->imageCacheManager = nullptr;
    }
    CacheFixture(const CacheFixture&) = delete;
    CacheFixture& operator=(const CacheFixture&) = delete;

    QString cacheDir() const { return dir.path() + QStringLiteral("/cache"); }

    QTemporaryDir dir;
    ImagesHttpServer server;
    std::unique_ptr<ZRImageCacheManager> manager;
    bool started = false;
};

} // namespace ImagesTest

#endif // IMAGES_HELPERS_H
