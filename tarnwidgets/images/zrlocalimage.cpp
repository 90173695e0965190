// SPDX-License-Identifier: MIT
#include "zrlocalimage.h"

#include "zrdevicepixels_p.h"
#include "zrrendercache_p.h"
#include "zrsvgpath_p.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

// Loads a picture from a local path and paints it in the widget, as a vector for SVG and as a
// bitmap otherwise. Both setImagePath() overloads store the path and end in setImagePrivate(),
// which sets m_isSvg and decodes a bitmap into m_image before returning. setImage() puts a ready
// bitmap into the same field and clears the flag. paintEvent() then hands over to drawSvgImge(),
// which draws from the path, or to drawImage(), which places m_image by fill mode.
ZRLocalImage::ZRLocalImage(QWidget* parent)
    : QWidget(parent)
{
}

void ZRLocalImage::setImagePath(const QString& path)
{
    if (path == m_imagePath || path.isEmpty())
        return;
    m_imagePath = path;
    m_loadedImagePath = path;
    setImagePrivate();
}

void ZRLocalImage::setImagePath(const QString& path, FillMode mode, bool forceSet)
{
    if (!forceSet && path == m_imagePath && mode == m_fillMode)
        return;
    m_imagePath = path;
    m_loadedImagePath = path;
    m_fillMode = mode;
    setImagePrivate();
}

void ZRLocalImage::setImage(const QImage& image, FillMode mode)
{
    if (mode != -1)
        m_fillMode = mode;
    m_image = image;
    // Without this, paintEvent() would go on drawing the SVG of the stored path. As that path
    // stays, setting it again needs forceSet to bring the file back.
    m_isSvg = false;
    update();
}

void ZRLocalImage::scaleTo(int w, int h, FillMode mode)
{
    if (w == width() && h == height() && mode == m_fillMode)
        return;
    m_fillMode = mode;
    // Resizing to the current size does nothing, so a change of mode alone shows at the next
    // repaint.
    resize(w, h);
}

void ZRLocalImage::setImageReader(bool use)
{
    m_useImageReader = use;
}

QImage ZRLocalImage::getOriginImage()
{
    return m_image;
}

QPixmap ZRLocalImage::getOrgPixmap()
{
    return QPixmap::fromImage(m_image);
}

const QString& ZRLocalImage::imagePath() const
{
    return m_imagePath;
}

void ZRLocalImage::setToolTipText(const QString& text)
{
    m_toolTipText = text;
}

QString ZRLocalImage::toolTipText()
{
    return m_toolTipText;
}

bool ZRLocalImage::hovered() const
{
    return m_hovered;
}

void ZRLocalImage::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
}

QString ZRLocalImage::loadedImagePath()
{
    return m_loadedImagePath;
}

bool ZRLocalImage::checkResourceIsSvg(const QString& path)
{
    return ZRSvgPath::isSvgPath(path);
}

void ZRLocalImage::setImagePrivate()
{
    // Comes before the load so that a file changed on disk is read again.
    ZRRenderCache::reload(m_loadedImagePath);
    m_isSvg = checkResourceIsSvg(m_loadedImagePath);
    // An SVG is not decoded here and m_image keeps its content; m_isSvg decides what is painted. A
    // bitmap that cannot be read leaves m_image null, and paintEvent() then draws nothing.
    if (!m_isSvg) {
        if (m_useImageReader) {
            QImageReader reader(m_loadedImagePath);
            reader.setAutoTransform(true);
            m_image = reader.read();
        } else {
            m_image.load(m_loadedImagePath);
        }
    }
    update();
}

void ZRLocalImage::drawSvgImge(QPainter* painter)
{
    if (m_loadedImagePath.isEmpty())
        return;
    // Qt::AspectRatioMode has no values beyond 2; the renderer treats every other mode as it
    // treats KeepAspectRatioByExpanding, so map them there rather than cast them.
    Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding;
    if (m_fillMode == Stretch)
        mode = Qt::IgnoreAspectRatio;
    else if (m_fillMode == KeepAspect)
        mode = Qt::KeepAspectRatio;
    ZRRenderCache::drawSvg(painter, m_loadedImagePath, QRectF(rect()), mode);
}

void ZRLocalImage::enterEvent(ZREnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void ZRLocalImage::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void ZRLocalImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Tested before the null check, because m_image may well be null while an SVG is shown.
    if (m_isSvg) {
        drawSvgImge(&painter);
        return;
    }
    if (m_image.isNull())
        return;
    drawImage(&painter);
}

void ZRLocalImage::drawImage(QPainter* painter)
{
    const int widgetW = width();
    const int widgetH = height();
    const int imageW = m_image.width();
    const int imageH = m_image.height();
    switch (m_fillMode) {
    case Stretch: {
        const QImage& image = m_image;
        const QRect target = rect();
        // The image's cacheKey() is part of the key, so another bitmap is not mistaken for the
        // recorded one.
        ZRRenderCache::drawRecorded(painter, QStringLiteral("ZRLocalImage:stretch"), image.cacheKey(), QRectF(target),
                                    [&image, target](QPainter* p) { p->drawImage(target, image, image.rect()); });
        break;
    }
    case KeepAspect: {
        const QImage scaled = ZRRenderCache::scaled(m_image, ZRDevicePixels::of(*painter, size()),
                                                    Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The bitmap is scaled in device pixels but placed in logical ones. At ratio 2, a 200x100
        // result covers 100x50, and in a 100x100 widget it starts at (0, 25). Truncating keeps the
        // corner on whole coordinates: a spare 51 gives 25, not 25.5.
        const QSizeF logical = QSizeF(scaled.size()) / ZRDevicePixels::ratio(*painter);
        painter->drawImage(QRectF(QPointF(std::trunc((widgetW - logical.width()) / 2),
                                          std::trunc((widgetH - logical.height()) / 2)),
                                  logical),
                           scaled);
        break;
    }
    case KeepAspectExpand:
        // Source and target are the same rectangle, so nothing is scaled: a 300x300 image in a
        // 100x50 widget shows its top-left 100x50.
        painter->drawImage(rect(), m_image, rect());
        break;
    case Tile:
        painter->drawTiledPixmap(rect(), ZRRenderCache::pixmapOf(m_image), QPoint(0, 0));
        break;
    case Pad: {
        // Each axis is cropped on its own. A 300x40 image in a 100x60 widget gets drawW 100 and
        // sourceX 100, keeps its height of 40, and lands at (0, 10).
        int drawW = imageW;
        int drawH = imageH;
        int sourceX = 0;
        int sourceY = 0;
        if (imageW > widgetW) {
            drawW = widgetW;
            sourceX = (imageW - widgetW) / 2;
        }
        if (imageH > widgetH) {
            drawH = widgetH;
            sourceY = (imageH - widgetH) / 2;
        }
        const QRect target((widgetW - drawW) / 2, (widgetH - drawH) / 2, drawW, drawH);
        if (drawW != imageW || drawH != imageH)
            painter->drawImage(target, m_image, QRect(sourceX, sourceY, drawW, drawH));
        else
            painter->drawImage(target, m_image);
        break;
    }
    }
}
