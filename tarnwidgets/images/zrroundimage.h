// SPDX-License-Identifier: MIT
#ifndef ZRROUNDIMAGE_H
#define ZRROUNDIMAGE_H

#include "tarnwidgets_export.h"

#include <zrimagecachemanager.h>

#include <QPixmap>
#include <QPointer>
#include <QWidget>

/**
 * Shows a picture, typically an avatar, clipped to the ellipse inscribed in the widget
 * (a circle when square). Remote pictures come through the application's image cache;
 * without a cache the path is loaded as a local file. Failures leave it empty.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void handleImageReady(QString remoteUrl, QString localPath);

private:
    void setImagePrivate();

    QString m_imagePath;
    QString m_loadedImagePath;
    QPixmap m_pixmap;
    Qt::AspectRatioMode m_aspectRatioMode = Qt::IgnoreAspectRatio;
    QPointer<ZRImageCacheManager> m_cacheManager;
};

#endif // ZRROUNDIMAGE_H
