// SPDX-License-Identifier: MIT
#ifndef ZRLOADING_H
#define ZRLOADING_H

#include "zrwidget.h"
#include "zrtheme.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

class QPropertyAnimation;

/**
 * A busy indicator: a bitmap or an SVG image that turns about its centre, in steps of
 * 9 degrees, one full turn every 2.2 seconds, exactly while the widget is visible. It can
 * paint a rounded background behind the image and hide itself after a time limit, which
 * it reports with loadingFinished(). An SVG is parsed once per path (by the library's render
 * cache) and drawn as vectors at every step; setLoadingImage() with a file changed on disk
 * reads it again.
 *
 *     auto* busy = new ZRLoading(ratio, parent);
 *     busy->setLoadingImage(QStringLiteral(":/images/Icons/loading_circle.svg"));
 */
class TARNWIDGETS_EXPORT ZRLoading : public ZRWidget
{
    Q_OBJECT
    // The animation's step, started again from 0 on every show: not something a form sets.
    Q_PROPERTY(int rotation READ rotation WRITE setRotation NOTIFY rotationChanged DESIGNABLE false)

public:
    explicit ZRLoading(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRLoading(QWidget* parent);
    ~ZRLoading() override;

    /// A path whose extension is "svg" (any case) is rendered as SVG, filling the widget;
    /// any other path is loaded as the bitmap. Repaints.
    void setLoadingImage(const QString& path);
    /// The box the bitmap is scaled into (keeping its aspect ratio); not scaled by the ratio.
    void setLoadingImageSize(int w, int h);

    /// The animation step; the image is turned by rotation × 9 degrees. A step past the
    /// time limit hides the widget and emits loadingFinished().
    void setRotation(int rotation);
    int rotation() const;

    /// Milliseconds from the last show after which the indicator hides itself; negative
    /// means no limit. Tested on rotation steps only.
    void setTimeout(int msecs);
    int timeout() const;

    bool isRunning() const;

    void showBackgroundColor(bool show);
    void setBackgroundColor(const QColor& color);
    /// Corner radius of the background in design pixels.
    void setBorderRadius(int radius);

Q_SIGNALS:
    void rotationChanged();
    void loadingFinished();

protected:
    /// The image path's text after its last "." (the whole path when it has none).
    QString imgExtName() const;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool isSvgImage() const;
    void drawFrame(QPainter& painter);

    QPixmap m_loadingImage;
    int m_rotation = 0;
    // Monotonic, so the time limit holds across midnight and clock changes.
    QElapsedTimer m_startTime;
    QSize m_loadingImageSize{78, 78};
    QString m_imagePath;
    int m_timeout = -1;
    QPropertyAnimation* m_animation = nullptr;
    bool m_showBackground = false;
    ZRThemeColor m_backgroundColor{ZRTheme::LoadingTrack};
    int m_borderRadius = 0;
};

#endif // ZRLOADING_H
