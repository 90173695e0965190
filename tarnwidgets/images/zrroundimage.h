// SPDX-License-Identifier: MIT
#ifndef ZRROUNDIMAGE_H
#define ZRROUNDIMAGE_H

#include "tarnwidgets_export.h"

#include <zrimagecachemanager.h>

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

/**
 * Shows a picture, typically an avatar, clipped to the ellipse inscribed in the widget
 * (a circle when square). Remote pictures come through the application's image cache;
 * without a cache the path is loaded as a local file. Each load ends with
 * imageReadyFinished() (a cache hit and a local file included) or imageReadyError(); a
 * failure leaves it empty unless an error picture is set. The picture rescaled to the
 * widget's size is kept in the library's render cache until the size, the picture or the
 * path changes.
 *
 *     auto* avatar = new ZRRoundImage(QStringLiteral(":/images/me.png"), Qt::KeepAspectRatio, parent);
 *     avatar->setFixedSize(48, 48);
 */
class TARNWIDGETS_EXPORT ZRRoundImage : public QWidget
{
    Q_OBJECT

public:
    /// Loads `path` at once; an empty path loads nothing and asks the cache for nothing.
    explicit ZRRoundImage(const QString& path = QString(), Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio,
                          QWidget* parent = nullptr);
    explicit ZRRoundImage(QWidget* parent);

    /// Does nothing for the current path; an empty path is refused with a log message.
    void setImagePath(const QString& path);
    /// Shown in the ellipse while a remote picture is on its way (none by default).
    void setPlaceholderImage(const QImage& image);
    QImage placeholderImage() const;
    /// Shown in the ellipse once the cache failed to fetch the picture (none by default).
    void setErrorImage(const QImage& image);
    QImage errorImage() const;

Q_SIGNALS:
    /// The picture of the current path is loaded (or a load attempted) and shown.
    void imageReadyFinished();
    /// The cache failed to fetch the current path; its codes are passed on unchanged.
    void imageReadyError(int statusCode, int libCode);

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void handleImageReady(QString remoteUrl, QString localPath);
    void handleImageReadyError(QString url, int statusCode, int libCode);

private:
    void setImagePrivate();
    void showLoaded();

    QString m_imagePath;
    QString m_loadedImagePath;
    QPixmap m_pixmap;
    Qt::AspectRatioMode m_aspectRatioMode = Qt::IgnoreAspectRatio;
    QPointer<ZRImageCacheManager> m_cacheManager;
    QImage m_placeholderImage;
    QImage m_errorImage;
    int m_loadState = 0; // shown, loading or failed: picks the stand-in painted
};

#endif // ZRROUNDIMAGE_H
