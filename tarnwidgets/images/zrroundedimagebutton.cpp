// SPDX-License-Identifier: MIT
#include "zrroundedimagebutton.h"

#include "zraccessible_p.h"
#include "zrdevicepixels_p.h"
#include "zrrendercache_p.h"
#include "zrsvgpath_p.h"

#include "zrimageloading_p.h"

#include <zrbaseapplication.h>

#include <QPainter>
#include <QPainterPath>

ZRRoundedImageButton::ZRRoundedImageButton(const QString& path, QWidget* parent)
    : ZRPushButton(parent)
{
    setImagePath(path);
    ZRFocusRing::track(this);
    // A picture has no words of its own; its tool tip is the best name it has.
    ZRAccessible::nameAfterToolTip(this);
}

ZRRoundedImageButton::ZRRoundedImageButton(QWidget* parent)
    : ZRRoundedImageButton(QString(), parent)
{
}

void ZRRoundedImageButton::setImagePath(const QString& path)
{
    if (path == m_imagePath)
        return;
    m_imagePath = path;
    // An empty m_localPath marks a path that must go through the cache; it also keeps the previous
    // picture off the screen in the meantime.
    m_localPath.clear();
    if (!path.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        m_localPath = path;
    setImagePrivate();
}

void ZRRoundedImageButton::setBkColor(QColor color)
{
    m_bkColor = color;
}

void ZRRoundedImageButton::setBkMargins(QMargins margins)
{
    m_bkMargins = margins;
}

void ZRRoundedImageButton::setBorderRadius(int xRadius, int yRadius)
{
    m_xRadius = xRadius;
    m_yRadius = yRadius;
}

void ZRRoundedImageButton::setPlaceholderImage(const QImage& image)
{
    m_placeholderImage = image;
    update();
}

QImage ZRRoundedImageButton::placeholderImage() const
{
    return m_placeholderImage;
}

void ZRRoundedImageButton::setErrorImage(const QImage& image)
{
    m_errorImage = image;
    update();
}

QImage ZRRoundedImageButton::errorImage() const
{
    return m_errorImage;
}

bool ZRRoundedImageButton::checkResourceIsSvg(const QString& path)
{
    return ZRSvgPath::isSvgPath(path);
}

void ZRRoundedImageButton::setImagePrivate()
{
    if (!m_localPath.isEmpty()) {
        loadLocal();
        return;
    }
    if (!m_cacheManager)
        m_cacheManager = ZR::app()->imageCacheManager;
    if (!m_cacheManager)
        return;
    // A path that comes back means the picture is already on disk and needs no request.
    m_localPath = m_cacheManager->queryImage(m_imagePath);
    if (!m_localPath.isEmpty()) {
        loadLocal();
        return;
    }
    // Drops the connections of an earlier request; otherwise a second remote path would connect
    // the slots twice and each answer would be handled twice.
    disconnect(m_cacheManager, nullptr, this, nullptr);
    // The receiver is the context: an answer after this button is gone reaches nobody.
    connect(m_cacheManager, &ZRImageCacheManager::imageDataReady, this, &ZRRoundedImageButton::handleImageDataReady);
    connect(m_cacheManager, &ZRImageCacheManager::imageReadyError, this, &ZRRoundedImageButton::handleImageReadyError);
    // State and connections are set before the request, so even an answer given during
    // requestImage() is received and its state is not overwritten by Loading.
    m_loadState = ZRImageLoading::Loading;
    update();
    m_cacheManager->requestImage(m_imagePath, true, true);
}

// Shows the file in m_localPath before returning. It does not emit imageReadyFinished(), which is
// kept for answers from the cache.
void ZRRoundedImageButton::loadLocal()
{
    ZRRenderCache::reload(m_localPath);
    m_isSvg = checkResourceIsSvg(m_localPath);
    if (!m_isSvg) {
        if (!m_cacheManager)
            m_cacheManager = ZR::app()->imageCacheManager;
        m_image = ZRImageLoading::decode(m_cacheManager, m_localPath);
        m_displayImage = m_image;
    }
    m_loadState = ZRImageLoading::Shown;
    update();
}

void ZRRoundedImageButton::handleImageDataReady(QString remoteUrl, QString localPath, std::shared_ptr<QImage> img)
{
    // The manager is shared by the application, so an answer may belong to another control or to a
    // path this button has since left.
    if (remoteUrl != m_imagePath)
        return;
    // The request is answered; later signals from the cache no longer concern this button.
    if (m_cacheManager)
        disconnect(m_cacheManager, nullptr, this, nullptr);
    m_localPath = localPath;
    ZRRenderCache::reload(localPath);
    m_isSvg = checkResourceIsSvg(localPath);
    if (!m_isSvg && img && !img->isNull()) {
        m_image = *img;
        m_displayImage = m_image;
    }
    m_loadState = ZRImageLoading::Shown;
    update();
    Q_EMIT imageReadyFinished();
}

void ZRRoundedImageButton::handleImageReadyError(QString url, int statusCode, int libCode)
{
    if (url != m_imagePath)
        return;
    m_loadState = ZRImageLoading::Failed;
    update();
    Q_EMIT imageReadyError(statusCode, libCode);
}

void ZRRoundedImageButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Declared after the painter and so destroyed before it, on the early returns below too, while
    // the painter still exists.
    const ZRFocusRing::PaintAtEnd focusRing(&painter, this, qMax(m_xRadius, m_yRadius), height() / 32.0);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), m_xRadius, m_yRadius, Qt::AbsoluteSize);
    painter.fillPath(background, QBrush(m_bkColor));

    // Margins of 2 on each side leave a 36x36 area in a 40x40 button; the corner radii are not
    // reduced with it.
    const QRect area = rect().marginsRemoved(m_bkMargins);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(area), m_xRadius, m_yRadius, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    if (ZRImageLoading::paintStandIn(&painter, area, Qt::IgnoreAspectRatio, m_loadState, m_placeholderImage, m_errorImage))
        return;
    if (m_localPath.isEmpty())
        return;
    if (m_isSvg) {
        ZRRenderCache::drawSvg(&painter, m_localPath, QRectF(area), Qt::KeepAspectRatio);
        return;
    }
    // Kept between paints: rescaled only when the picture area changes size.
    const QSize pixels = ZRDevicePixels::of(painter, area.size());
    // Scales from m_image, not from the last scaled copy, so repeated resizing does not add up
    // losses. A load puts the full bitmap into m_displayImage, which makes the sizes differ and
    // brings a new scaling, unless it already fits.
    if (m_displayImage.isNull() || m_displayImage.size() != pixels)
        m_displayImage = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.drawImage(area, m_displayImage);
}
