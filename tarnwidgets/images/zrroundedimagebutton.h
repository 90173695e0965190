// SPDX-License-Identifier: MIT
#ifndef ZRROUNDEDIMAGEBUTTON_H
#define ZRROUNDEDIMAGEBUTTON_H

#include "tarnwidgets_export.h"

#include <zrimagecachemanager.h>
#include <zrpushbutton.h>

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPointer>

#include <memory>

/**
 * A push button showing a picture inside a rounded background: the background fills the
 * button, the picture fills the button less the background margins, both with the same
 * corner radii. A path beginning with "http" (any case) is fetched through the
 * application's image cache; any other path is loaded at once as a local file. SVG files
 * are drawn as vectors through the library's render cache: parsed once per path and rendered
 * once per (picture area size, device pixel ratio). A new path, margins or size, and a
 * finished download, show anew; a file changed on disk is read again when the button loads
 * that path again.
 *
 *     auto* avatar = new ZRRoundedImageButton(QStringLiteral("https://example.com/me.png"), parent);
 *     avatar->setBkColor(Qt::white);
 *     avatar->setBkMargins(QMargins(2, 2, 2, 2));
 *     avatar->setBorderRadius(20, 20);
 */
class TARNWIDGETS_EXPORT ZRRoundedImageButton : public ZRPushButton
{
    Q_OBJECT

public:
    explicit ZRRoundedImageButton(const QString& path = QString(), QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRRoundedImageButton(QWidget* parent);

    /// Does nothing for the current path.
    void setImagePath(const QString& path);
    /// The setters below store only; the change shows at the next repaint.
    void setBkColor(QColor color);
    void setBkMargins(QMargins margins);
    void setBorderRadius(int xRadius, int yRadius);
    /// Shown in the picture area while a remote picture is on its way (none by default).
    void setPlaceholderImage(const QImage& image);
    QImage placeholderImage() const;
    /// Shown in the picture area once the cache failed to fetch the picture (none by default).
    void setErrorImage(const QImage& image);
    QImage errorImage() const;

Q_SIGNALS:
    /// A remote picture arrived from the cache and is shown.
    void imageReadyFinished();
    void imageReadyError(int statusCode, int libCode);

protected:
    void setImagePrivate();
    bool checkResourceIsSvg(const QString& path);

    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void handleImageDataReady(QString remoteUrl, QString localPath, std::shared_ptr<QImage> img);
    void handleImageReadyError(QString url, int statusCode, int libCode);

private:
    void loadLocal();

    QPointer<ZRImageCacheManager> m_cacheManager;
    QString m_imagePath;
    QString m_localPath;
    bool m_isSvg = false;
    QImage m_image;
    QImage m_displayImage;
    QColor m_bkColor = Qt::transparent;
    QMargins m_bkMargins;
    int m_xRadius = 0;
    int m_yRadius = 0;
    QImage m_placeholderImage;
    QImage m_errorImage;
    int m_loadState = 0; // shown, loading or failed: picks the stand-in painted
};

#endif // ZRROUNDEDIMAGEBUTTON_H
