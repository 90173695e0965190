// SPDX-License-Identifier: MIT
#include "zrcountdownanimation.h"

#include "zraccessible_p.h"
#include "zrfont_p.h"
#include "zrlog_p.h"
#include "zrratio_p.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 maxTimeLineDuration = std::numeric_limits<int>::max();

// The time line counts in int milliseconds: a longer duration would wrap (to a negative
// one, which the time line refuses, or to a short one), so it is held to what it can run.
qint64 boundedDuration(qint64 duration)
{
    if (duration > maxTimeLineDuration) {
        ZRLOG_WARN("<ZRCountdownAnimation> duration %lld ms is too long, clamped to %lld ms",
                   static_cast<long long>(duration), static_cast<long long>(maxTimeLineDuration));
        return maxTimeLineDuration;
    }
    if (duration < 0) {
        ZRLOG_WARN("<ZRCountdownAnimation> negative duration %lld ms, using 0 ms", static_cast<long long>(duration));
        return 0;
    }
    return duration;
}

} // namespace

ZRCountdownAnimation::ZRCountdownAnimation(double ratio, QWidget* parent, qint64 duration)
    : ZRWidget(ratio, parent)
    , m_maxDuration(boundedDuration(duration))
    , m_remaining(m_maxDuration)
{
    m_timeLine = new QTimeLine(qMax(1, static_cast<int>(m_maxDuration)));
    // A linear curve (the curve-shape setter is deprecated in Qt 5.15).
    m_timeLine->setEasingCurve(QEasingCurve::Linear);
    m_timeLine->setLoopCount(1);
    initConnect();
    applyDuration();
    setFixedSize(ZRRatio::scaled(45, ratio), ZRRatio::scaled(45, ratio));
}

ZRCountdownAnimation::ZRCountdownAnimation(QWidget* parent)
    : ZRCountdownAnimation(1.0, parent)
{
}

ZRCountdownAnimation::~ZRCountdownAnimation()
{
    m_destroying = true;
    if (m_timeLine) {
        disconnect(m_timeLine, nullptr, this, nullptr);
        // Later, not now: the widget may be destroyed from within one of its signals.
        m_timeLine->deleteLater();
        m_timeLine = nullptr;
    }
}

void ZRCountdownAnimation::initConnect()
{
    connect(m_timeLine, &QTimeLine::finished, this, &ZRCountdownAnimation::handleAnimationFinished);
    connect(m_timeLine, &QTimeLine::frameChanged, this, &ZRCountdownAnimation::handleAnimationFrameChanged);
    connect(m_timeLine, &QTimeLine::valueChanged, this, &ZRCountdownAnimation::handleAnimationValueChanged);
    connect(m_timeLine, &QTimeLine::stateChanged, this, &ZRCountdownAnimation::handleAnimationStateChanged);
}

void ZRCountdownAnimation::startAnimation()
{
    if (!m_timeLine)
        return;
    if (m_timeLine->state() == QTimeLine::Running) {
        // A receiver of animationStopped() may delete this widget.
        const QPointer<ZRCountdownAnimation> alive(this);
        m_timeLine->stop();
        if (!alive)
            return;
    }
    reset();
    m_timeLine->start();
}

void ZRCountdownAnimation::stopAnimation()
{
    if (m_timeLine)
        m_timeLine->stop();
}

bool ZRCountdownAnimation::isRunning() const
{
    return m_timeLine && m_timeLine->state() == QTimeLine::Running;
}

void ZRCountdownAnimation::setMaxDuration(qint64 duration)
{
    m_maxDuration = boundedDuration(duration);
    applyDuration();
}

qint64 ZRCountdownAnimation::maxDuration() const
{
    return m_maxDuration;
}

void ZRCountdownAnimation::applyDuration()
{
    if (!m_timeLine)
        return;
    // The time line refuses a zero duration; a zero countdown runs for one millisecond.
    const int duration = static_cast<int>(m_maxDuration);
    m_timeLine->setDuration(qMax(1, duration));
    m_timeLine->setFrameRange(duration, 0);
}

void ZRCountdownAnimation::setRingWidth(int width)
{
    m_ringWidth = width;
}

int ZRCountdownAnimation::ringWidth() const
{
    return m_ringWidth;
}

void ZRCountdownAnimation::setTextColor(const QColor& color)
{
    m_textColor.set(color);
}

QColor ZRCountdownAnimation::textColor() const
{
    return m_textColor;
}

void ZRCountdownAnimation::setAnimationForegroundColor(const QColor& color)
{
    m_animationForegroundColor.set(color);
    update();
}

QColor ZRCountdownAnimation::animationForegroundColor() const
{
    return m_animationForegroundColor;
}

void ZRCountdownAnimation::setAnimationBackgroundColor(const QColor& color)
{
    m_animationBackgroundColor.set(color);
    update();
}

QColor ZRCountdownAnimation::animationBackgroundColor() const
{
    return m_animationBackgroundColor;
}

void ZRCountdownAnimation::reset()
{
    m_remaining = m_maxDuration;
    m_progress = 0.0;
    update();
    notifySeconds();
}

void ZRCountdownAnimation::handleAnimationFinished() {}

void ZRCountdownAnimation::handleAnimationFrameChanged(int frame)
{
    m_remaining = frame;
    update();
    notifySeconds();
}

qint64 ZRCountdownAnimation::shownSeconds() const
{
    return (m_remaining + 999) / 1000;
}

// The number changes once a second, and so do the events: not at every frame.
void ZRCountdownAnimation::notifySeconds()
{
    const qint64 seconds = shownSeconds();
    if (seconds == m_notifiedSeconds)
        return;
    m_notifiedSeconds = seconds;
    ZRAccessible::notifyValueChanged(this, double(seconds));
}

void ZRCountdownAnimation::handleAnimationValueChanged(double value)
{
    m_progress = value;
    update();
}

void ZRCountdownAnimation::handleAnimationStateChanged(QTimeLine::State newState)
{
    if (m_destroying)
        return;
    switch (newState) {
    case QTimeLine::NotRunning: {
        // A receiver may delete this widget; it must not be touched after that.
        const QPointer<ZRCountdownAnimation> alive(this);
        Q_EMIT animationStopped();
        if (alive)
            reset();
        break;
    }
    case QTimeLine::Running:
        Q_EMIT animationStarted();
        break;
    case QTimeLine::Paused:
        break;
    }
}

void ZRCountdownAnimation::paintEvent(QPaintEvent*)
{
    const double r = ratio();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    painter.save();
    QConicalGradient gradient(QRectF(rect()).center(), 90);
    gradient.setColorAt(0, m_animationBackgroundColor.value());
    gradient.setColorAt(m_progress, m_animationBackgroundColor.value());
    // Once the whole ring has run, the edge stop would fall past 1; the ring is then all
    // background, not a blend of the two colours.
    if (m_progress + 0.00001 <= 1.0) {
        gradient.setColorAt(m_progress + 0.00001, m_animationForegroundColor.value());
        gradient.setColorAt(1, m_animationForegroundColor.value());
    }
    painter.setPen(QPen(QBrush(gradient), ZRRatio::scaled(m_ringWidth, r)));
    const double inset = 2.0 * m_ringWidth * r; // in floating point: a huge ring width must not overflow
    const int offset = ZRRatio::scaled(m_ringWidth, r);
    const int ringHeight = ZRRatio::clampToInt(std::trunc(height() - inset));
    // A QRectF: the edges of a QRect would overflow for a huge ring width.
    const QRectF ring(offset, offset, ZRRatio::clampToInt(std::trunc(width() - inset)), ringHeight);
    const int radius = ringHeight / 2;
    painter.drawRoundedRect(ring, radius, radius);
    painter.restore();

    painter.setPen(m_textColor.value());
    QFont font = painter.font();
    ZRFont::setPixelSize(font, ZRRatio::scaled(20, r));
    painter.setFont(font);
    const qint64 seconds = shownSeconds();
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, QString::number(seconds));
}

void ZRCountdownAnimation::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

// The countdown's value is the number it shows: the whole seconds left.
struct ZRCountdownAccessible
{
    static double seconds(const QWidget* w) { return double(static_cast<const ZRCountdownAnimation*>(w)->shownSeconds()); }
};

namespace {

QAccessibleInterface* createCountdown(QWidget* w)
{
    return new ZRAccessible::ValueWidget(
        w, [](const QWidget*) { return QAccessible::ProgressBar; },
        [](const QWidget*) { return ZRCountdownAnimation::tr("Countdown"); }, &ZRCountdownAccessible::seconds,
        [](const QWidget*) { return 0.0; },
        [](const QWidget* w) {
            return double((static_cast<const ZRCountdownAnimation*>(w)->maxDuration() + 999) / 1000);
        },
        [](const QWidget* w, QAccessible::State& s) {
            s.busy = static_cast<const ZRCountdownAnimation*>(w)->isRunning();
        });
}

const bool registered = (ZRAccessible::registerInterface("ZRCountdownAnimation", createCountdown), true);

} // namespace
