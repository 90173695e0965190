// SPDX-License-Identifier: MIT
#include "zrroundimage.h"

#include "zrdevicepixels_p.h"
#include "zrimageloading_p.h"
#include "zrlog_p.h"
#include "zrrendercache_p.h"

#include <zrbaseapplication.h>

#include <QPainter>
#include <QPainterPath>

ZRRoundImage::ZRRoundImage(const QString& path, Qt::AspectRatioMode mode, QWidget* parent)
    : QWidget(parent)
    , m_imagePath(path)
    , m_aspectRatioMode(mode)
{
    // Nothing to show yet: asking the cache for an empty path would only broadcast a refusal
    // that other listeners with an empty path would take for their own.
    if (!m_imagePath.isEmpty())
        setImagePrivate();
}

ZRRoundImage::ZRRoundImage(QWidget* parent)
    : ZRRoundImage(QString(), Qt::IgnoreAspectRatio, parent)
{
}

void ZRRoundImage::setImagePath(const QString& path)
{
    if (path == m_imagePath)
        return;
    if (path.isEmpty()) {
        ZRLOG_INFO("<ZRRoundImage> image resource does not exist");
        return;
    }
    m_imagePath = path;
    m_loadedImagePath = path;
    setImagePrivate();
}

void ZRRoundImage::setPlaceholderImage(const QImage& image)
{
    m_placeholderImage = image;
    update();
}

QImage ZRRoundImage::placeholderImage() const
{
    return m_placeholderImage;
}

void ZRRoundImage::setErrorImage(const QImage& image)
{
    m_errorImage = image;
    update();
}

QImage ZRRoundImage::errorImage() const
{
    return m_errorImage;
}

void ZRRoundImage::setImagePrivate()
{
    if (!m_cacheManager)
        m_cacheManager = ZR::app()->imageCacheManager;
    if (m_cacheManager) {
        m_loadedImagePath = m_cacheManager->queryImage(m_imagePath);
        if (!m_loadedImagePath.isEmpty()) {
            showLoaded();
            return;
        }
        connect(m_cacheManager, &ZRImageCacheManager::imageReady, this, &ZRRoundImage::handleImageReady,
                Qt::UniqueConnection);
        connect(m_cacheManager, &ZRImageCacheManager::imageReadyError, this, &ZRRoundImage::handleImageReadyError,
                Qt::UniqueConnection);
        m_loadState = ZRImageLoading::Loading;
        update();
        m_cacheManager->requestImage(m_imagePath, false, true);
        return;
    }
    // Without a cache the given path is the file; the constructor has not set the loaded
    // path yet, so it is taken from the image path here.
    m_loadedImagePath = m_imagePath;
    showLoaded();
}

void ZRRoundImage::showLoaded()
{
    if (m_cacheManager)
        m_pixmap = QPixmap::fromImage(m_cacheManager->loadImage(m_loadedImagePath));
    else
        m_pixmap.load(m_loadedImagePath);
    m_loadState = ZRImageLoading::Shown;
    update();
    Q_EMIT imageReadyFinished();
}

void ZRRoundImage::handleImageReady(QString remoteUrl, QString localPath)
{
    if (remoteUrl != m_imagePath)
        return;
    if (m_cacheManager)
        disconnect(m_cacheManager, nullptr, this, nullptr);
    m_loadedImagePath = localPath;
    showLoaded();
}

void ZRRoundImage::handleImageReadyError(QString url, int statusCode, int libCode)
{
    if (url != m_imagePath)
        return;
    // The load is over: a later answer for the same path, asked by someone else, is not ours.
    if (m_cacheManager)
        disconnect(m_cacheManager, nullptr, this, nullptr);
    m_loadState = ZRImageLoading::Failed;
    update();
    Q_EMIT imageReadyError(statusCode, libCode);
}

void ZRRoundImage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = rect();
    if (m_loadState != ZRImageLoading::Shown) {
        QPainterPath clip;
        clip.addEllipse(QRectF(area));
        painter.save();
        painter.setClipPath(clip);
        const bool drawn = ZRImageLoading::paintStandIn(&painter, area, Qt::IgnoreAspectRatio, m_loadState,
                                                        m_placeholderImage, m_errorImage);
        painter.restore();
        if (drawn)
            return;
    }
    const QSize pixels = ZRDevicePixels::of(painter, size());
    const QPixmap picture = m_pixmap.isNull() || m_pixmap.size() == size() || m_pixmap.size() == pixels
                                ? m_pixmap
                                : ZRRenderCache::scaled(m_pixmap, pixels, m_aspectRatioMode, Qt::SmoothTransformation);
    // The clipped picture is kept as a whole: the ellipse is not rasterised at every paint.
    ZRRenderCache::drawRecorded(&painter, QStringLiteral("ZRRoundImage"), picture.cacheKey(), QRectF(area),
                                [&picture, area](QPainter* p) {
                                    QPainterPath clip;
                                    clip.addEllipse(QRectF(area));
                                    p->setClipPath(clip);
                                    p->drawPixmap(area, picture);
                                });
}
