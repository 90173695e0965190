// SPDX-License-Identifier: MIT
#include "zrloading.h"

#include "zrdevicepixels_p.h"
#include "zrlog_p.h"
#include "zrrendercache_p.h"
#include "zrsvgpath_p.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QSvgRenderer>

#include <cmath>

// Turns an image about its centre by letting a looping animation write the rotation property. Each
// new step passes through setRotation(), which announces it, tests the time limit and asks for a
// repaint; paintEvent() then puts back a stored picture of that step or has drawFrame() paint it.
// Showing the widget restarts the clock and the animation, while hiding or closing it stops the
// animation. The extension of the image path decides at loading, caching and drawing whether the
// bitmap or the SVG is used.
ZRLoading::ZRLoading(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
    , m_loadingImage(QStringLiteral(":/images/Icons/loginLoading.png"))
{
    m_animation = new QPropertyAnimation(this, "rotation", this);
    // 40 steps in 2200 ms make one step last 55 ms. The end value 40 draws like 0, because drawing
    // takes the step modulo 40, so the endless loop has no jump where it wraps.
    m_animation->setStartValue(0);
    m_animation->setEndValue(40);
    m_animation->setDuration(2200);
    m_animation->setLoopCount(-1);

    // Gives elapsed() a valid start even when a caller sets the rotation before the first show.
    m_startTime.start();
}

ZRLoading::ZRLoading(QWidget* parent)
    : ZRLoading(1.0, parent)
{
}

ZRLoading::~ZRLoading()
{
    // The animation is a child that QObject deletes only after this class's part is gone, so it is
    // stopped while setRotation() can still be called.
    m_animation->stop();
}

void ZRLoading::setLoadingImage(const QString& path)
{
    m_imagePath = path;
    ZRRenderCache::reload(path);
    if (!isSvgImage()) {
        if (!m_loadingImage.load(path))
            ZRLOG_WARN("<ZRLoading> cannot load image %s", qUtf8Printable(path));
    } else if (!QFileInfo::exists(path)) {
        ZRLOG_WARN("<ZRLoading> svg image does not exist %s", qUtf8Printable(path));
    }
    update();
}

void ZRLoading::setLoadingImageSize(int w, int h)
{
    m_loadingImageSize = QSize(w, h);
}

void ZRLoading::setRotation(int rotation)
{
    // The animation ticks more often than the whole-number step changes; equal values end here, so
    // signal, time test and repaint happen once per step.
    if (rotation == m_rotation)
        return;
    m_rotation = rotation;
    Q_EMIT rotationChanged();
    // With a limit of 1000 ms, the step at about 990 ms passes and the one at about 1045 ms hides
    // the widget.
    if (m_timeout >= 0 && m_startTime.elapsed() > m_timeout) {
        // Hidden before the signal goes out: hideEvent() has then stopped a visible widget's
        // animation, and slots find isRunning() false.
        setVisible(false);
        Q_EMIT loadingFinished();
    }
    update();
}

int ZRLoading::rotation() const
{
    return m_rotation;
}

void ZRLoading::setTimeout(int msecs)
{
    m_timeout = msecs;
}

int ZRLoading::timeout() const
{
    return m_timeout;
}

bool ZRLoading::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ZRLoading::showBackgroundColor(bool show)
{
    m_showBackground = show;
    update();
}

void ZRLoading::setBackgroundColor(const QColor& color)
{
    m_backgroundColor.set(color);
    update();
}

void ZRLoading::setBorderRadius(int radius)
{
    m_borderRadius = radius;
    update();
}

QString ZRLoading::imgExtName() const
{
    return m_imagePath.mid(m_imagePath.lastIndexOf(QLatin1Char('.')) + 1);
}

bool ZRLoading::isSvgImage() const
{
    return ZRSvgPath::isSvgSuffix(imgExtName());
}

void ZRLoading::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const bool svg = isSvgImage();
    const QSvgRenderer* renderer = svg ? ZRRenderCache::svgRenderer(m_imagePath) : nullptr;
    // An animated SVG changes with time and not just with the step, so a stored picture of a step
    // would be out of date.
    if (renderer && renderer->animated()) {
        drawFrame(painter);
        return;
    }
    // The indicator turns through 40 steps over whatever lies under it; each step drawn over
    // the same pixels gives the same pixels, so a step seen before over an unchanged
    // background is put back instead of drawn again.
    const QString key = QStringLiteral("loading\n%1\n%10 %2 %3 %4 %5 %6 %7x%8 %9")
                            .arg(svg ? m_imagePath : QString())
                            .arg(int(m_showBackground))
                            .arg(m_backgroundColor.value().rgba())
                            .arg(m_borderRadius)
                            .arg(ratio(), 0, 'g', 17)
                            .arg(svg ? 0 : m_loadingImage.cacheKey())
                            .arg(m_loadingImageSize.width())
                            .arg(m_loadingImageSize.height())
                            .arg(ZRDevicePixels::ratio(painter), 0, 'g', 17)
                            .arg(svg ? ZRRenderCache::svgGeneration(m_imagePath) : 0);
    // The key must name everything drawFrame() reads apart from the step and the widget's size,
    // which are passed beside it; an input left out would bring back old pictures.
    ZRRenderCache::drawOver(&painter, key, m_rotation % 40, rect(), [this](QPainter* p) { drawFrame(*p); });
}

void ZRLoading::drawFrame(QPainter& painter)
{
    painter.save();
    // Filled before the painter is turned, so the background stays still behind the image. A
    // radius of 8 at ratio 1.5 gives 12 pixels.
    if (m_showBackground) {
        const qreal radius = m_borderRadius * ratio();
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, width(), height()), radius, radius, Qt::AbsoluteSize);
        painter.fillPath(path, QBrush(m_backgroundColor.value()));
    }

    // The origin moves to the centre before the rotation, so the image turns about its middle and
    // is placed at minus half its size.
    painter.translate(width() / 2, height() / 2);
    // 40 steps make a full turn; taking the step modulo 40 first gives the same angle for
    // any rotation a caller may set, without overflowing the product.
    painter.rotate((m_rotation % 40) * 9);

    if (!isSvgImage()) {
        // A failed load leaves a null bitmap: nothing to turn.
        if (!m_loadingImage.isNull()) {
            // Scaled in device pixels for sharpness, then measured in logical ones: at device
            // ratio 2, a 100 × 50 picture in the 78 × 78 box becomes 156 × 78 pixels, drawn as 78
            // × 39 from (-39, -19).
            const QPixmap scaled = ZRRenderCache::scaled(m_loadingImage, ZRDevicePixels::of(painter, m_loadingImageSize),
                                                         Qt::KeepAspectRatio, Qt::FastTransformation);
            const QSizeF logical = QSizeF(scaled.size()) / ZRDevicePixels::ratio(painter);
            painter.drawPixmap(
                QRectF(QPointF(-std::trunc(logical.width() / 2), -std::trunc(logical.height() / 2)), logical), scaled,
                QRectF(scaled.rect()));
        }
    } else {
        // Drawn as vectors at every step (the picture turns), from the document parsed once.
        ZRRenderCache::drawSvg(&painter, m_imagePath, QRectF(int(-width() * 0.5), int(-height() * 0.5), width(), height()),
                               Qt::KeepAspectRatio, false);
    }
    painter.restore();
}

void ZRLoading::showEvent(QShowEvent* event)
{
    // Must come before start(), which writes step 0 at once and so may run the time test; with the
    // old clock, that test could hide the widget again while it is being shown.
    m_startTime.start();
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
    ZRWidget::showEvent(event);
}

void ZRLoading::hideEvent(QHideEvent* event)
{
    // The step reached stays in m_rotation until the next show begins again at 0.
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
    ZRWidget::hideEvent(event);
}

void ZRLoading::closeEvent(QCloseEvent* event)
{
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
    ZRWidget::closeEvent(event);
}
