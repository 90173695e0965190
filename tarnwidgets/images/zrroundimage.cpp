// SPDX-License-Identifier: MIT
#include "zrroundimage.h"

#include "zrlog_p.h"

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

void ZRRoundImage::setImagePrivate()
{
    if (!m_cacheManager)
        m_cacheManager = ZR::app()->imageCacheManager;
    if (m_cacheManager) {
        m_loadedImagePath = m_cacheManager->queryImage(m_imagePath);
        if (!m_loadedImagePath.isEmpty()) {
            m_pixmap.load(m_loadedImagePath);
            update();
            return;
        }
        connect(m_cacheManager, &ZRImageCacheManager::imageReady, this, &ZRRoundImage::handleImageReady,
                Qt::UniqueConnection);
        m_cacheManager->requestImage(m_imagePath, false, true);
        return;
    }
    // Without a cache the given path is the file; the constructor has not set the loaded
    // path yet, so it is taken from the image path here.
    m_loadedImagePath = m_imagePath;
    m_pixmap.load(m_loadedImagePath);
    update();
}

void ZRRoundImage::handleImageReady(QString remoteUrl, QString localPath)
{
    if (remoteUrl != m_imagePath)
        return;
    if (m_cacheManager)
        disconnect(m_cacheManager, nullptr, this, nullptr);
    m_loadedImagePath = localPath;
    m_pixmap.load(m_loadedImagePath);
    update();
}

void ZRRoundImage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(rect()));
    painter.setClipPath(clip);
    if (m_pixmap.isNull() || m_pixmap.size() == size()) {
        painter.drawPixmap(rect(), m_pixmap);
        return;
    }
    painter.drawPixmap(rect(), m_pixmap.scaled(size(), m_aspectRatioMode, Qt::SmoothTransformation));
}
