// SPDX-License-Identifier: MIT
#ifndef ZRLOCALIMAGE_H
#define ZRLOCALIMAGE_H

#include "tarnwidgets_export.h"
#include "zrqtcompat.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

/**
 * Shows one local picture, a file or a resource path: SVG files are rendered as vectors,
 * other files are decoded once and painted in one of five fill modes.
 *
 * Drawing goes through the library's render cache: an SVG is parsed once per path and
 * rendered once per (size, fill mode, device pixel ratio); a scaled or stretched bitmap is
 * kept per (image, size, fill mode). A new path, size, fill mode or device pixel ratio and
 * setImage() show anew; a file changed on disk is read again whenever the widget loads that
 * path again (a forced set, or after another path).
 *
 *     auto* icon = new ZRLocalImage(row);
 *     icon->setImagePath(QStringLiteral(":/Icons/warning.svg"));
 */
class TARNWIDGETS_EXPORT ZRLocalImage : public QWidget
{
    Q_OBJECT
    // Follows the pointer; the setter is private, so forms cannot set it.
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged DESIGNABLE false)

public:
    /// How a bitmap is fitted into the widget. For SVGs the value is taken as an aspect-ratio
    /// mode (0 ignore, 1 keep, others expand).
    enum FillMode : int {
        Stretch = 0,          ///< the whole image stretched over the widget
        KeepAspect = 1,       ///< scaled to fit, centred
        KeepAspectExpand = 2, ///< natural size from the top-left corner, cut at the edges
        Tile = 3,             ///< tiled from the top-left corner
        Pad = 4,              ///< natural size, centred, its middle cut out when larger
    };

    explicit ZRLocalImage(QWidget* parent = nullptr);

    /// Loads `path`; an empty path or the current one is ignored.
    void setImagePath(const QString& path);
    /// Loads `path` with `mode`; unless `forceSet`, ignored when neither changed. An empty
    /// path is loaded too (and shows nothing).
    void setImagePath(const QString& path, FillMode mode, bool forceSet);
    /// Shows `image`; a `mode` of -1 keeps the current fill mode. The paths stay.
    void setImage(const QImage& image, FillMode mode);
    /// Stores `mode` and resizes, unless both are unchanged.
    void scaleTo(int w, int h, FillMode mode);
    /// Decode the next files with QImageReader, applying their EXIF orientation.
    void setImageReader(bool use);

    QImage getOriginImage();
    QPixmap getOrgPixmap();
    const QString& imagePath() const;
    /// Stored for the caller; the widget does not show it.
    void setToolTipText(const QString& text);
    QString toolTipText();

    bool hovered() const;

Q_SIGNALS:
    void hoveredChanged();

protected:
    QString loadedImagePath();
    virtual void drawSvgImge(QPainter* painter);

    void enterEvent(ZREnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(bool hovered);
    void setImagePrivate();
    bool checkResourceIsSvg(const QString& path);
    void drawImage(QPainter* painter);

    QString m_imagePath;
    QString m_loadedImagePath;
    FillMode m_fillMode = KeepAspect;
    bool m_hovered = false;
    QImage m_image;
    bool m_isSvg = false;
    QString m_toolTipText;
    bool m_useImageReader = false;
};

#endif // ZRLOCALIMAGE_H
