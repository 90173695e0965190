// SPDX-License-Identifier: MIT
#ifndef ZRRENDERCACHE_P_H
#define ZRRENDERCACHE_P_H

#include "tarnwidgets_export.h"

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QSvgRenderer;

/**
 * The drawing cache of every control that paints an SVG or a scaled bitmap. Work that
 * depends only on (path, size, mode, device pixel ratio) is done once instead of at every
 * paint. A kept drawing is the direct drawing made into a transparent pixmap on the same
 * pixel grid, so the pixels are those of drawing directly, except that where overlapping
 * antialiased edges are composed a channel may differ by one level.
 *
 * - SVG documents are read and parsed once per path and kept parsed, or remembered as
 *   refused: a file that cannot be read or parsed, larger than 16 MiB, whose entities expand
 *   beyond 4096 characters, with a reference to anything outside the document (an href
 *   that is neither "#..." nor "data:..."), with a viewBox or default size that is not
 *   finite or larger than 65536, or with an embedded picture declaring more than
 *   4096 x 4096 pixels. A refused document paints nothing and is logged once, not at
 *   every paint.
 * - Drawings (an SVG rendered into a rectangle, a bitmap drawn through the painter) are kept
 *   as pixmaps per (source, target rectangle, mode, render hints, device pixel ratio) and
 *   blitted. Drawn directly instead: on anything but a raster device (PDF, printer,
 *   QPicture), through a painter that is rotated or sheared, scaled otherwise than by its
 *   device's pixel ratio, not in SourceOver mode or not fully opaque, and an animated SVG
 *   (from a renderer made for that paint, so its animation starts there as it always did).
 * - Scaled bitmaps (QImage/QPixmap::scaled) are kept per (cacheKey(), size, aspect mode,
 *   transformation mode); a new image or pixmap has a new cacheKey().
 *
 * Memory: the drawings and scaled bitmaps share one least-recently-used budget of 32 MiB
 * (width x height x 4 bytes each); one larger than the budget is made and used but not kept.
 * Parsed documents are kept by file size, at most 16 MiB of source together.
 *
 * What invalidates: a new path, target size, mode, ratio or device pixel ratio is a new key;
 * setImage() and a finished download bring a new cacheKey() or path. A file changed on disk
 * under the same path is picked up when a control loads that path again and calls reload().
 * GUI thread only.
 */
namespace ZRRenderCache {

/// The parsed document of \a path, or null when it is refused (logged once per path). It is
/// shared: it comes back in the state of a renderer just made from the file.
QSvgRenderer* svgRenderer(const QString& path);

/// A number that changes whenever \a path is parsed anew (0 when it is refused), for keys
/// of drawings made from it.
qint64 svgGeneration(const QString& path);

/// Whether \a path is an SVG document that can be drawn.
bool isDrawableSvg(const QString& path);

/// Re-reads \a path at its next use when the file changed since it was parsed. Called by
/// controls where they load a path; resource paths never change and are not looked at.
void reload(const QString& path);

/// Paints \a path into \a target as QSvgRenderer::render() with \a mode would; with
/// \a keepPicture false always as vectors (for a drawing that moves between paints).
void drawSvg(QPainter* painter, const QString& path, const QRectF& target, Qt::AspectRatioMode mode,
             bool keepPicture = true);

/// Paints what \a draw paints into \a target (in the painter's coordinates) from a pixmap
/// kept under \a key and \a sourceKey, or directly where the painter cannot use one.
void drawRecorded(QPainter* painter, const QString& key, qint64 sourceKey, const QRectF& target,
                  const std::function<void(QPainter*)>& draw);

/// Paints what \a draw paints over the device pixels under \a rect (in the painter's
/// coordinates). The pixels found there and the pixels \a draw left are kept under \a key
/// and \a sourceKey; a later call that finds byte-identical pixels under the same device
/// rectangle puts the kept result back instead of drawing. Exact where a drawing blended
/// over a background is not: the result is what drawing made on those very pixels. Drawn
/// directly where the pixels cannot be read or compared: anything but a 32-bit image
/// device, a rotated, sheared or clipped painter, a rectangle off whole device pixels or
/// not wholly inside the area being painted. The caller's key must name everything the
/// drawing depends on besides the pixels underneath.
void drawOver(QPainter* painter, const QString& key, qint64 sourceKey, const QRect& rect,
              const std::function<void(QPainter*)>& draw);

/// image.scaled(size, aspect, transform), kept.
QImage scaled(const QImage& image, const QSize& size, Qt::AspectRatioMode aspect,
              Qt::TransformationMode transform);
/// Keeps \a result as what scaled(image, size, aspect, transform) gives, for one made
/// elsewhere (a decoding thread) exactly as QImage::scaled() makes it.
void keepScaled(const QImage& image, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform,
                const QImage& result);
/// pixmap.scaled(size, aspect, transform), kept.
QPixmap scaled(const QPixmap& pixmap, const QSize& size, Qt::AspectRatioMode aspect,
               Qt::TransformationMode transform);
/// QPixmap::fromImage(image), kept.
QPixmap pixmapOf(const QImage& image);

/// Drops everything kept; for tests.
TARNWIDGETS_EXPORT void clear();

} // namespace ZRRenderCache

#endif // ZRRENDERCACHE_P_H
