// SPDX-License-Identifier: MIT
#ifndef ZRCOUNTDOWNANIMATION_H
#define ZRCOUNTDOWNANIMATION_H

#include "zrwidget.h"
#include "zrtheme.h"

#include <QColor>
#include <QTimeLine>

/**
 * A small circular countdown: a ring that empties counter-clockwise from the top as time
 * runs out, with the remaining whole seconds (rounded up) in its centre. A QTimeLine drives
 * it; animationStarted() and animationStopped() report its runs, and every stop shows the
 * full ring and the full number again.
 *
 *     auto* ring = new ZRCountdownAnimation(ratio, parent, 10000);
 *     ring->startAnimation();
 */
class TARNWIDGETS_EXPORT ZRCountdownAnimation : public ZRWidget
{
    Q_OBJECT

public:
    /// Durations are in milliseconds and held to 0 ... INT_MAX (what the time line can run);
    /// a value outside is clamped, with a log message.
    explicit ZRCountdownAnimation(double ratio = 1.0, QWidget* parent = nullptr, qint64 duration = 10000);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRCountdownAnimation(QWidget* parent);
    ~ZRCountdownAnimation() override;

    /// Starts from the full duration; while running this restarts it, emitting
    /// animationStopped() and then animationStarted().
    void startAnimation();
    void stopAnimation();
    bool isRunning() const;

    /// The shown number follows at the next start or stop.
    void setMaxDuration(qint64 duration);
    qint64 maxDuration() const;

    /// Ring width in design pixels; no repaint.
    void setRingWidth(int width);
    int ringWidth() const;

    /// No repaint.
    void setTextColor(const QColor& color);
    QColor textColor() const;

    /// Colour of the part of the ring still to run.
    void setAnimationForegroundColor(const QColor& color);
    QColor animationForegroundColor() const;

    /// Colour of the part of the ring already run.
    void setAnimationBackgroundColor(const QColor& color);
    QColor animationBackgroundColor() const;

Q_SIGNALS:
    void animationStarted();
    void animationStopped();

protected:
    void initConnect();
    /// Full ring, full number.
    void reset();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

protected Q_SLOTS:
    void handleAnimationFinished();
    void handleAnimationFrameChanged(int frame);
    void handleAnimationValueChanged(double value);
    void handleAnimationStateChanged(QTimeLine::State newState);

private:
    friend struct ZRCountdownAccessible;

    void applyDuration();
    /// The whole seconds shown in the centre, rounded up.
    qint64 shownSeconds() const;
    /// Tells assistive tools when the shown number changed.
    void notifySeconds();

    qint64 m_maxDuration = 0;
    QTimeLine* m_timeLine = nullptr;
    ZRThemeColor m_textColor{ZRTheme::Warning};
    ZRThemeColor m_animationForegroundColor{ZRTheme::Warning};
    ZRThemeColor m_animationBackgroundColor{ZRTheme::CountdownTrack};
    double m_progress = 0.0;
    qint64 m_remaining = 0;
    int m_ringWidth = 5;
    bool m_destroying = false;
    qint64 m_notifiedSeconds = -1;
};

#endif // ZRCOUNTDOWNANIMATION_H
