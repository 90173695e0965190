// SPDX-License-Identifier: MIT
#ifndef ZRIMAGE_H
#define ZRIMAGE_H

#include "tarnwidgets_export.h"
#include "zrqtcompat.h"

#include <zrimagecachemanager.h>

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

/**
 * Shows one picture, local or remote, inside a rectangle with optionally rounded corners.
 *
 * Every path goes first to the application's image cache (ZR::app()->imageCacheManager):
 * a cached or local file is shown at once, anything else is requested and shown when the
 * cache answers. Without a cache the path is loaded as a local file. SVG files (by suffix)
 * are drawn as vectors; other files are decoded once and painted in a FillMode.
 *
 * Drawing goes through the library's render cache: an SVG is parsed once per path and
 * rendered once per (size, fill mode, device pixel ratio); a scaled bitmap is kept per
 * (image, size, fill mode). A new path, size, fill mode or device pixel ratio, setImage()
 * and a finished download show anew; a file changed on disk is read again whenever the
 * widget loads that path again (a forced set, a reload, or after another path).
 *
 *     auto* avatar = new ZRImage(parent);
 *     avatar->setImagePath(QStringLiteral("https://example.com/a.png"), ZRImage::KeepAspectExpand);
 */
class TARNWIDGETS_EXPORT ZRImage : public QWidget
{
    Q_OBJECT
    // Follows the pointer; the setter is private, so forms cannot set it.
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged DESIGNABLE false)

public:
    enum FillMode : int {
        Stretch = 0,
        KeepAspect = 1,
        KeepAspectExpand = 2,
        Tile = 3,
        Pad = 4,
    };
    Q_ENUM(FillMode)

    explicit ZRImage(QWidget* parent = nullptr);

    /// Does nothing for the current path; an empty path is refused with a log message.
    void setImagePath(const QString& path, bool forceReload = false);
    /// Does nothing when path and mode are the current ones, unless `forceSet`.
    void setImagePath(const QString& path, FillMode mode, bool forceReload = false, bool forceSet = false);
    /// Shows `image` without touching the paths; a `mode` of -1 keeps the fill mode.
    void setImage(const QImage& image, FillMode mode);
    /// Resizes and sets the fill mode; a new mode alone shows at the next repaint.
    void scaleTo(int w, int h, FillMode mode);
    void setBorderRadius(int radius);
    /// Decode with QImageReader and EXIF orientation from the next load on.
    void setImageReader(bool use);
    /// Shown, fitted and centred, while a remote picture is on its way (none by default).
    void setPlaceholderImage(const QImage& image);
    QImage placeholderImage() const;
    /// Shown, fitted and centred, once the cache failed to fetch the picture (none by default).
    void setErrorImage(const QImage& image);
    QImage errorImage() const;

    QImage getOriginImage();
    QPixmap getOrgPixmap();
    const QString& imagePath() const;

    void setToolTipText(const QString& text);
    QString toolTipText();

    bool hovered() const;

Q_SIGNALS:
    void hoveredChanged();
    /// A picture was loaded (or a load attempted) and the widget repainted.
    void imageReadyFinished();
    void imageReadyError(QString url, int statusCode, int libCode);

protected:
    QString loadedImagePath();
    virtual void drawSvgImge(QPainter* painter);

    void enterEvent(ZREnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void handleImageDataReady(QString remoteUrl, QString localPath, std::shared_ptr<QImage> img);
    void handleImageReadyError(QString url, int statusCode, int libCode);
    void handleImageReady(QString remoteUrl, QString localPath);

private:
    void setHovered(bool hovered);
    void setImagePrivate();
    void loadLocal();
    void setLoadState(int state);
    QImage decode(const QString& path) const;
    bool checkResourceIsSvg(const QString& path);
    /// Whether the paint scales the bitmap to the device size with one aspect mode, and which.
    bool scalesOnPaint(Qt::AspectRatioMode* aspect) const;
    QSize devicePixelSize() const;

    QString m_imagePath;
    QString m_loadedImagePath;
    FillMode m_fillMode = KeepAspect;
    QPointer<ZRImageCacheManager> m_cacheManager;
    bool m_hovered = false;
    QImage m_image;
    bool m_isSvg = false;
    bool m_forceReload = false;
    QString m_toolTipText;
    bool m_useImageReader = false;
    int m_borderRadius = 0;
    QImage m_placeholderImage;
    QImage m_errorImage;
    int m_loadState = 0; // shown, loading or failed: picks the stand-in painted
};

#endif // ZRIMAGE_H
