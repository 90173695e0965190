// SPDX-License-Identifier: MIT
#include "zrroundedimagebutton.h"

#include "zraccessible_p.h"
#include "zrsvgpath_p.h"

#include <zrbaseapplication.h>

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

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
    m_localPath = m_cacheManager->queryImage(m_imagePath);
    if (!m_localPath.isEmpty()) {
        loadLocal();
        return;
    }
    disconnect(m_cacheManager, nullptr, this, nullptr);
    // The receiver is the context: an answer after this button is gone reaches nobody.
    connect(m_cacheManager, &ZRImageCacheManager::imageDataReady, this, &ZRRoundedImageButton::handleImageDataReady);
    connect(m_cacheManager, &ZRImageCacheManager::imageReadyError, this, &ZRRoundedImageButton::handleImageReadyError);
    m_cacheManager->requestImage(m_imagePath, true, true);
}

void ZRRoundedImageButton::loadLocal()
{
    m_isSvg = checkResourceIsSvg(m_localPath);
    if (!m_isSvg) {
        m_image.load(m_localPath);
        m_displayImage = m_image;
    }
    update();
}

void ZRRoundedImageButton::handleImageDataReady(QString remoteUrl, QString localPath, std::shared_ptr<QImage> img)
{
    if (remoteUrl != m_imagePath)
        return;
    if (m_cacheManager)
        disconnect(m_cacheManager, nullptr, this, nullptr);
    m_localPath = localPath;
    m_isSvg = checkResourceIsSvg(localPath);
    if (!m_isSvg && img && !img->isNull()) {
        m_image = *img;
        m_displayImage = m_image;
    }
    update();
    Q_EMIT imageReadyFinished();
}

void ZRRoundedImageButton::handleImageReadyError(QString url, int statusCode, int libCode)
{
    if (url == m_imagePath)
        Q_EMIT imageReadyError(statusCode, libCode);
}

void ZRRoundedImageButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const ZRFocusRing::PaintAtEnd focusRing(&painter, this, qMax(m_xRadius, m_yRadius), height() / 32.0);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), m_xRadius, m_yRadius, Qt::AbsoluteSize);
    painter.fillPath(background, QBrush(m_bkColor));

    const QRect area = rect().marginsRemoved(m_bkMargins);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(area), m_xRadius, m_yRadius, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    if (m_localPath.isEmpty())
        return;
    if (m_isSvg) {
        QSvgRenderer renderer(m_localPath);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(area));
        return;
    }
    // Kept between paints: rescaled only when the picture area changes size.
    if (m_displayImage.isNull() || m_displayImage.size() != area.size())
        m_displayImage = m_image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.drawImage(area, m_displayImage);
}
