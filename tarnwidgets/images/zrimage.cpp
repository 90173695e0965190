// SPDX-License-Identifier: MIT
#include "zrimage.h"

#include "zrdevicepixels_p.h"
#include "zrimageloading_p.h"
#include "zrlog_p.h"
#include "zrrendercache_p.h"
#include "zrsvgpath_p.h"

#include <zrbaseapplication.h>

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

ZRImage::ZRImage(QWidget* parent)
    : QWidget(parent)
{
}

void ZRImage::setImagePath(const QString& path, bool forceReload)
{
    // The current path is ignored here even with forceReload; the other overload has forceSet to
    // get past its own check.
    if (path == m_imagePath)
        return;
    m_forceReload = forceReload;
    // An empty path keeps the current path and picture.
    if (path.isEmpty()) {
        ZRLOG_INFO("<ZRImage> image resource does not exist");
        return;
    }
    m_imagePath = path;
    m_loadedImagePath = path;
    setImagePrivate();
}

void ZRImage::setImagePath(const QString& path, FillMode mode, bool forceReload, bool forceSet)
{
    // A new mode with the same path also goes through the whole load, not just a repaint.
    if (!forceSet && path == m_imagePath && mode == m_fillMode)
        return;
    m_forceReload = forceReload;
    m_imagePath = path;
    m_loadedImagePath = path;
    m_fillMode = mode;
    setImagePrivate();
}

void ZRImage::setImage(const QImage& image, FillMode mode)
{
    // The value -1 lies outside the fill modes and means that the current mode stays.
    if (mode != static_cast<FillMode>(-1))
        m_fillMode = mode;
    m_image = image;
    // paintEvent() tests m_isSvg before it looks at m_image, so an SVG shown earlier would hide
    // the new image if this stayed true.
    m_isSvg = false;
    m_loadState = ZRImageLoading::Shown;
    update();
}

void ZRImage::scaleTo(int w, int h, FillMode mode)
{
    if (w == width() && h == height() && mode == m_fillMode)
        return;
    m_fillMode = mode;
    resize(w, h);
}

void ZRImage::setBorderRadius(int radius)
{
    m_borderRadius = radius;
    update();
}

void ZRImage::setImageReader(bool use)
{
    m_useImageReader = use;
}

void ZRImage::setPlaceholderImage(const QImage& image)
{
    m_placeholderImage = image;
    update();
}

QImage ZRImage::placeholderImage() const
{
    return m_placeholderImage;
}

void ZRImage::setErrorImage(const QImage& image)
{
    m_errorImage = image;
    update();
}

QImage ZRImage::errorImage() const
{
    return m_errorImage;
}

void ZRImage::setLoadState(int state)
{
    m_loadState = state;
    update();
}

QImage ZRImage::getOriginImage()
{
    return m_image;
}

QPixmap ZRImage::getOrgPixmap()
{
    return QPixmap::fromImage(m_image);
}

const QString& ZRImage::imagePath() const
{
    return m_imagePath;
}

QString ZRImage::loadedImagePath()
{
    return m_loadedImagePath;
}

void ZRImage::setToolTipText(const QString& text)
{
    m_toolTipText = text;
}

QString ZRImage::toolTipText()
{
    return m_toolTipText;
}

bool ZRImage::hovered() const
{
    return m_hovered;
}

void ZRImage::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
}

void ZRImage::setImagePrivate()
{
    // Without a manager the path is used as a local file: both callers have already copied it to
    // m_loadedImagePath, which loadLocal() reads.
    if (!m_cacheManager)
        m_cacheManager = ZR::app()->imageCacheManager;
    if (m_cacheManager) {
        m_loadedImagePath = m_cacheManager->queryImage(m_imagePath);
        if (m_loadedImagePath.isEmpty() || m_forceReload) {
            // Drops the connections of an earlier request first; otherwise each further request
            // would add another pair and one answer would run the handlers several times.
            disconnect(m_cacheManager, nullptr, this, nullptr);
            // The receiver is the context: an answer after this widget is gone reaches nobody.
            connect(m_cacheManager, &ZRImageCacheManager::imageDataReady, this, &ZRImage::handleImageDataReady);
            connect(m_cacheManager, &ZRImageCacheManager::imageReadyError, this, &ZRImage::handleImageReadyError);
            // Set before the request, so that an answer delivered during the call is not
            // overwritten by Loading.
            setLoadState(ZRImageLoading::Loading);
            // Where the first paint would scale the decoded picture to the widget's device
            // size, the decoding thread scales it instead (see handleImageDataReady()).
            if (Qt::AspectRatioMode aspect; !m_useImageReader && scalesOnPaint(&aspect))
                m_cacheManager->requestImage(m_imagePath, m_forceReload, devicePixelSize(), aspect);
            else
                m_cacheManager->requestImage(m_imagePath, m_forceReload, true);
            return;
        }
    }
    loadLocal();
}

void ZRImage::loadLocal()
{
    ZRRenderCache::reload(m_loadedImagePath);
    // An SVG is not decoded: m_image keeps its old content, and drawSvgImge() draws from the path
    // instead.
    m_isSvg = checkResourceIsSvg(m_loadedImagePath);
    if (!m_isSvg)
        m_image = decode(m_loadedImagePath);
    setLoadState(ZRImageLoading::Shown);
    Q_EMIT imageReadyFinished();
}

QImage ZRImage::decode(const QString& path) const
{
    return ZRImageLoading::decode(m_cacheManager, path, m_useImageReader);
}

void ZRImage::handleImageDataReady(QString remoteUrl, QString localPath, std::shared_ptr<QImage> img)
{
    // The manager's signals carry the address they answer for, and the path may have changed since
    // the request.
    if (remoteUrl != m_imagePath)
        return;
    // One answer ends the wait, so later signals of the manager no longer reach this widget until
    // the next request connects again.
    if (m_cacheManager)
        disconnect(m_cacheManager, nullptr, this, nullptr);
    m_loadedImagePath = localPath;
    ZRRenderCache::reload(localPath);
    m_isSvg = checkResourceIsSvg(localPath);
    // An empty answer keeps the picture shown before; only a real image replaces it.
    if (!m_isSvg && img && !img->isNull()) {
        const QImage image = m_useImageReader ? decode(localPath) : *img;
        if (!image.isNull())
            m_image = image;
        // The copy the decoding thread scaled for this size, the same pixels the paint
        // would make from m_image: kept so that the first paint only draws it.
        Qt::AspectRatioMode aspect;
        // The size is taken anew because the widget may have been resized since the request; the
        // scaled copy has to fit the size the next paint uses.
        if (!m_useImageReader && m_cacheManager && scalesOnPaint(&aspect)) {
            const QSize pixels = devicePixelSize();
            ZRRenderCache::keepScaled(m_image, pixels, aspect, Qt::SmoothTransformation,
                                      m_cacheManager->scaledImage(remoteUrl, pixels, aspect));
        }
    }
    setLoadState(ZRImageLoading::Shown);
    Q_EMIT imageReadyFinished();
}

void ZRImage::handleImageReadyError(QString url, int statusCode, int libCode)
{
    if (url != m_imagePath)
        return;
    // The connections stay in place here, unlike after a success, so a later answer for the same
    // path can still replace the error state.
    setLoadState(ZRImageLoading::Failed);
    Q_EMIT imageReadyError(url, statusCode, libCode);
}

// Takes the same steps as handleImageDataReady() but receives only a path, so the bitmap is
// decoded here, in the calling thread, and no scaled copy is stored.
void ZRImage::handleImageReady(QString remoteUrl, QString localPath)
{
    if (remoteUrl != m_imagePath)
        return;
    if (m_cacheManager)
        disconnect(m_cacheManager, nullptr, this, nullptr);
    m_loadedImagePath = localPath;
    ZRRenderCache::reload(localPath);
    m_isSvg = checkResourceIsSvg(localPath);
    if (!m_isSvg)
        m_image = decode(localPath);
    setLoadState(ZRImageLoading::Shown);
    Q_EMIT imageReadyFinished();
}

// True for the two modes that paintEvent() draws through ZRRenderCache::scaled(), provided the
// widget has an area. For other modes *aspect is not written, so callers may read it only after a
// true result.
bool ZRImage::scalesOnPaint(Qt::AspectRatioMode* aspect) const
{
    if (m_fillMode != Stretch && m_fillMode != KeepAspect)
        return false;
    *aspect = m_fillMode == Stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
    return !size().isEmpty();
}

// QSize times a factor rounds each side: 101x51 at a ratio of 1.5 becomes 152x77. The size must
// equal the one the paint asks for, or the copy scaled ahead would not match.
QSize ZRImage::devicePixelSize() const
{
    // As the paint computes it (ZRDevicePixels::of) for a painter on this widget.
    return size() * devicePixelRatioF();
}

bool ZRImage::checkResourceIsSvg(const QString& path)
{
    return ZRSvgPath::isSvgPath(path);
}

void ZRImage::enterEvent(ZREnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void ZRImage::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void ZRImage::drawSvgImge(QPainter* painter)
{
    if (m_loadedImagePath.isEmpty())
        return;
    const QSvgRenderer* renderer = ZRRenderCache::svgRenderer(m_loadedImagePath);
    if (!renderer)
        return;
    // Fill modes 0 to 2 share their numbers with Qt::AspectRatioMode; Tile and Pad stretch
    // like IgnoreAspectRatio (clamped so that no out-of-range enum value is made).
    const auto mode = static_cast<Qt::AspectRatioMode>(qBound(0, int(m_fillMode), 3));
    QRectF target(rect());
    // An SVG of 100x50 in a 200x200 widget grows to 400x200 and starts at x = -100, so the clip
    // set in paintEvent() cuts 100 from either side. Without a usable default size the target
    // remains the widget's rectangle.
    if (m_fillMode == KeepAspectExpand && !renderer->defaultSize().isEmpty()) {
        // The renderer stretches for this mode; cover the widget and let the clip crop.
        const QSizeF covered = QSizeF(renderer->defaultSize()).scaled(target.size(), Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF((width() - covered.width()) / 2.0, (height() - covered.height()) / 2.0), covered);
    }
    ZRRenderCache::drawSvg(painter, m_loadedImagePath, target, mode);
}

void ZRImage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_borderRadius, m_borderRadius, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    if (ZRImageLoading::paintStandIn(&painter, rect(), Qt::KeepAspectRatio, m_loadState, m_placeholderImage, m_errorImage))
        return;
    if (m_isSvg) {
        drawSvgImge(&painter);
        return;
    }
    if (m_image.isNull())
        return;

    const int W = width();
    const int H = height();
    switch (m_fillMode) {
    case Stretch:
    case KeepAspect: {
        // Scaling happens in device pixels to stay sharp on dense screens, and the result is
        // divided by the ratio for placing. With KeepAspect, an 800x800 image in a 300x200 widget
        // at ratio 2 is scaled to 400x400 within 600x400, which is 200x200 logical, drawn at x =
        // 50, y = 0.
        const QImage scaled = ZRRenderCache::scaled(
            m_image, ZRDevicePixels::of(painter, size()),
            m_fillMode == Stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QSizeF logical = QSizeF(scaled.size()) / ZRDevicePixels::ratio(painter);
        // Truncating keeps the corner on a whole logical pixel: a 301 wide widget with a 200 wide
        // picture gives 50, not 50.5.
        painter.drawImage(
            QRectF(QPointF(std::trunc((W - logical.width()) / 2), std::trunc((H - logical.height()) / 2)), logical),
            scaled);
        break;
    }
    case KeepAspectExpand: {
        const QImage& image = m_image;
        const QRect target = rect();
        // QImage::cacheKey() differs for different image content, so a drawing recorded for an
        // earlier picture is not taken for this one.
        ZRRenderCache::drawRecorded(&painter, QStringLiteral("ZRImage:expand"), image.cacheKey(), QRectF(target),
                                    [&image, target](QPainter* p) { p->drawImage(target, image); });
        break;
    }
    case Tile:
        painter.drawTiledPixmap(rect(), ZRRenderCache::pixmapOf(m_image), QPoint(0, 0));
        break;
    // Pad never scales: a smaller image is centred, a larger one loses equal parts on both sides,
    // each axis on its own. For a 500x100 image in a 300x200 widget, cw is 300 and sx is 100, ch
    // stays 100 and sy 0, and the target is 300x100 at (0, 50).
    case Pad: {
        const int w = m_image.width();
        const int h = m_image.height();
        int cw = w;
        int ch = h;
        int sx = 0;
        int sy = 0;
        if (w > W) {
            cw = W;
            sx = (w - W) / 2;
        }
        if (h > H) {
            ch = H;
            sy = (h - H) / 2;
        }
        const QRect target((W - cw) / 2, (H - ch) / 2, cw, ch);
        if (cw != w || ch != h)
            painter.drawImage(target, m_image, QRect(sx, sy, cw, ch));
        else
            painter.drawImage(target, m_image);
        ZRLOG_DEBUG("test image pad mode, w:%d, h:%d, imgw:%d, imgh:%d, cw:%d, ch:%d", W, H, w, h, cw, ch);
        break;
    }
    default:
        break;
    }
}
