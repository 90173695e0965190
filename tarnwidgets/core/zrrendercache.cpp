// SPDX-License-Identifier: MIT
#include "zrrendercache_p.h"

#include "zrlog_p.h"
#include "zrtheme_p.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr qint64 kMaxSvgBytes = 16 * 1024 * 1024;
constexpr int kEntityExpansionLimit = 4096;
constexpr double kMaxSvgSide = 65536.0;
constexpr qint64 kMaxEmbeddedPixels = qint64(4096) * 4096;
constexpr int kPixmapBudgetKiB = 32 * 1024;
constexpr int kDocumentBudgetKiB = 16 * 1024;

struct Document
{
    std::unique_ptr<QSvgRenderer> renderer; // null: refused
    QByteArray bytes;                       // kept for animated documents only
    qint64 generation = 0;
    // QSvgRenderer::setAspectRatioMode() changes nothing for modes other than Keep and
    // Ignore: a fresh renderer then keeps the mode it was made with, so the shared one is
    // set back to that.
    Qt::AspectRatioMode initialMode = Qt::IgnoreAspectRatio;
    QDateTime modified;
    qint64 fileSize = -1;
};

// What a kept pixmap depends on. Geometry is in 1/256 device pixels.
struct Key
{
    QString name;
    qint64 source = 0;
    int kind = 0;
    qint64 a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    quint64 theme = 0; // a recorded drawing is painted in the theme's colours

    bool operator==(const Key& o) const
    {
        return source == o.source && kind == o.kind && a == o.a && b == o.b && c == o.c && d == o.d &&
               e == o.e && f == o.f && theme == o.theme && name == o.name;
    }
};

inline uint qHash(const Key& k, uint seed = 0)
{
    seed = ::qHash(k.name, seed);
    for (qint64 v : {k.source, qint64(k.kind), k.a, k.b, k.c, k.d, k.e, k.f, qint64(k.theme)})
        seed = ::qHash(v, seed) ^ (seed << 1);
    return seed;
}

enum Kind
{
    Recorded = 1,
    ScaledImage,
    ScaledPixmap,
    ImagePixmap,
    Over
};

struct Kept
{
    QImage image;
    QPixmap pixmap;
    QImage under; // drawOver(): the device pixels the drawing in `image` was made on
};

struct State
{
    QCache<QString, Document> documents{kDocumentBudgetKiB};
    QCache<Key, Kept> pixmaps{kPixmapBudgetKiB};
    qint64 nextGeneration = 1;
};

void clearState();

State& state()
{
    static State* s = nullptr;
    if (!s) {
        s = new State;
        // Pixmaps must go before the application object does.
        qAddPostRoutine(clearState);
    }
    return *s;
}

void clearState()
{
    state().documents.clear();
    state().pixmaps.clear();
}

bool isResourcePath(const QString& path)
{
    return path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive);
}

int costKiB(const QSize& size)
{
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return int(qBound(qint64(1), bytes / 1024, qint64(std::numeric_limits<int>::max())));
}

qint64 fixed(double v)
{
    return std::llround(v * 256.0);
}

// The key of a drawing kept for `name` and `source`: where it lands and how it is painted
// (a to e), at which device scale, in the current theme's colours.
Key drawingKey(const QString& name, qint64 source, Kind kind, qint64 a, qint64 b, qint64 c, qint64 d, qint64 e,
               qreal scale)
{
    Key k;
    k.name = name;
    k.source = source;
    k.kind = kind;
    k.a = a;
    k.b = b;
    k.c = c;
    k.d = d;
    k.e = e;
    k.f = fixed(scale);
    k.theme = ZRTheme::instance()->key();
    return k;
}

// A picture embedded as data: is decoded by the SVG renderer; refuse one whose header
// declares a size that would take unbounded memory or time.
QString embeddedPictureProblem(const QString& href)
{
    const int comma = href.indexOf(QLatin1Char(','));
    if (comma < 0 || !href.left(comma).contains(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QString();
    QByteArray data = QByteArray::fromBase64(href.mid(comma + 1).toLatin1());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxEmbeddedPixels)
        return QStringLiteral("embedded picture of %1 x %2 pixels").arg(size.width()).arg(size.height());
    return QString();
}

// Why the document must not be handed to the renderer, or an empty string.
QString documentProblem(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    xml.setEntityExpansionLimit(kEntityExpansionLimit);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() != QLatin1String("href"))
                continue;
            const QString value = attribute.value().toString().trimmed();
            if (value.startsWith(QLatin1Char('#')))
                continue;
            if (!value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
                return QStringLiteral("external reference %1").arg(value.left(80));
            const QString problem = embeddedPictureProblem(value);
            if (!problem.isEmpty())
                return problem;
        }
    }
    if (xml.hasError())
        return xml.errorString();
    return QString();
}

QString sizeProblem(const QSvgRenderer& renderer)
{
    const QRectF box = renderer.viewBoxF();
    const QSize size = renderer.defaultSize();
    const bool ok = std::isfinite(box.x()) && std::isfinite(box.y()) && std::isfinite(box.width()) &&
                    std::isfinite(box.height()) && std::abs(box.width()) <= kMaxSvgSide &&
                    std::abs(box.height()) <= kMaxSvgSide && size.width() <= kMaxSvgSide &&
                    size.height() <= kMaxSvgSide;
    if (ok)
        return QString();
    return QStringLiteral("viewBox %1 x %2, size %3 x %4 too large")
        .arg(box.width())
        .arg(box.height())
        .arg(size.width())
        .arg(size.height());
}

// The icons the controls name by resource path take the theme's colours: their designed
// colours are read as roles. Any other document (an application's picture) is drawn as it is.
bool isThemedIcon(const QString& path)
{
    if (!path.startsWith(QLatin1String(":/")))
        return false;
    const QString folder = path.section(QLatin1Char('/'), 1, 1);
    return folder == QLatin1String("Icons") || folder == QLatin1String("images");
}

// Documents are kept per theme.
QString documentKey(const QString& path)
{
    const ZRTheme* t = ZRTheme::instance();
    if (t->effectiveMode() == ZRTheme::Light || !isThemedIcon(path))
        return path;
    return path + QLatin1Char('\n') + QString::number(t->key());
}

Document* document(const QString& path)
{
    State& s = state();
    const QString key = documentKey(path);
    if (Document* d = s.documents.object(key))
        return d;

    auto* d = new Document;
    d->generation = s.nextGeneration++;
    QString problem;
    QFile file(path);
    if (!isResourcePath(path)) {
        const QFileInfo info(path);
        d->modified = info.lastModified();
        d->fileSize = info.size();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot be read");
    } else if (file.size() > kMaxSvgBytes) {
        problem = QStringLiteral("larger than %1 bytes").arg(kMaxSvgBytes);
    } else {
        QByteArray bytes = file.read(kMaxSvgBytes + 1);
        if (isThemedIcon(path))
            bytes = ZRThemePrivate::themedSvg(bytes);
        problem = documentProblem(bytes);
        if (problem.isEmpty()) {
            std::unique_ptr<QSvgRenderer> renderer(new QSvgRenderer(bytes));
            if (!renderer->isValid())
                problem = QStringLiteral("cannot be parsed");
            else
                problem = sizeProblem(*renderer);
            if (problem.isEmpty()) {
                if (renderer->animated())
                    d->bytes = bytes;
                d->initialMode = renderer->aspectRatioMode();
                d->renderer = std::move(renderer);
            }
        }
    }
    // Logged here only: a refused document stays known as refused, so no paint logs it again.
    if (!problem.isEmpty())
        ZRLOG_WARN("<ZRRenderCache> SVG %s not drawn: %s", qUtf8Printable(path), qUtf8Printable(problem));
    const int cost = int(qBound(qint64(1), qint64(d->bytes.size() + file.size()) / 1024, qint64(kDocumentBudgetKiB)));
    s.documents.insert(key, d, cost);
    return s.documents.object(key);
}

bool isOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

Key scaledKey(qint64 source, Kind kind, const QSize& size, Qt::AspectRatioMode aspect,
              Qt::TransformationMode transform)
{
    Key k;
    k.source = source;
    k.kind = kind;
    k.a = size.width();
    k.b = size.height();
    k.c = aspect;
    k.d = transform;
    return k;
}

// The picture kept under `key` in `member`, made by `make` and kept when it is not there.
template <class T, class Make> T kept(T Kept::*member, const Key& key, Make make)
{
    State& s = state();
    if (Kept* found = s.pixmaps.object(key))
        return found->*member;
    const T result = make();
    auto* entry = new Kept;
    entry->*member = result;
    s.pixmaps.insert(key, entry, costKiB(result.size()));
    return result;
}

// Whether the painter paints plainly onto raster pixels: a uniform scale, no more, and
// source-over at full opacity. Vector devices (PDF, printer, SVG generator, QPicture) keep
// getting vectors.
bool paintsPlainRaster(QPainter* painter)
{
    if (!painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    const QTransform m = painter->deviceTransform();
    return m.type() <= QTransform::TxScale && m.m11() > 0 && qFuzzyCompare(m.m11(), m.m22()) &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
           qFuzzyCompare(painter->opacity(), 1.0);
}

// Whether a pixmap made for the painter's device can stand in for drawing directly.
bool canBlit(QPainter* painter)
{
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    return paintsPlainRaster(painter) && qFuzzyCompare(painter->deviceTransform().m11(), dpr);
}

} // namespace

namespace ZRRenderCache {

QSvgRenderer* svgRenderer(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    Document* d = document(path);
    if (!d || !d->renderer)
        return nullptr;
    d->renderer->setAspectRatioMode(d->initialMode);
    return d->renderer.get();
}

qint64 svgGeneration(const QString& path)
{
    Document* d = path.isEmpty() ? nullptr : document(path);
    return d && d->renderer ? d->generation : 0;
}

bool isDrawableSvg(const QString& path)
{
    return svgRenderer(path) != nullptr;
}

void reload(const QString& path)
{
    if (path.isEmpty() || isResourcePath(path))
        return;
    // Only resource icons are kept per theme, so a file is kept under its path alone.
    State& s = state();
    Document* d = s.documents.object(path);
    if (!d)
        return;
    const QFileInfo info(path);
    if (info.lastModified() != d->modified || info.size() != d->fileSize)
        s.documents.remove(path); // its pixmaps are keyed by generation and age out
}

void drawRecorded(QPainter* painter, const QString& key, qint64 sourceKey, const QRectF& target,
                  const std::function<void(QPainter*)>& draw)
{
    if (!canBlit(painter)) {
        draw(painter);
        return;
    }
    const QTransform m = painter->deviceTransform();
    const QRectF device = m.mapRect(target);
    const QRect pixels = device.toAlignedRect();
    if (pixels.isEmpty() || !std::isfinite(device.width()) || !std::isfinite(device.height()) ||
        qint64(pixels.width()) * pixels.height() > qint64(kPixmapBudgetKiB) * 256) {
        draw(painter);
        return;
    }
    const qreal scale = m.m11();
    const Key k = drawingKey(key, sourceKey, Recorded, fixed(device.x() - pixels.x()), fixed(device.y() - pixels.y()),
                             fixed(device.width()), fixed(device.height()), int(painter->renderHints()), scale);

    State& s = state();
    QImage image;
    if (Kept* kept = s.pixmaps.object(k)) {
        image = kept->image;
    } else {
        image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter recorder(&image);
        recorder.setRenderHints(painter->renderHints());
        // The device mapping of the real painter moved by whole pixels: every shape lands on
        // the same pixel grid as it would have when drawn directly.
        recorder.setTransform(m * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        draw(&recorder);
        recorder.end();
        // A drawing that covers every pixel is kept without alpha: blitting it is a copy,
        // and the pixels are the same.
        if (isOpaque(image))
            image = image.convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        auto* made = new Kept;
        made->image = image;
        s.pixmaps.insert(k, made, costKiB(image.size()));
    }
    // Placed so that its top-left pixel lands exactly on pixels.topLeft() of the device.
    const QPointF at((pixels.x() - m.dx()) / scale, (pixels.y() - m.dy()) / scale);
    painter->drawImage(at, image);
}

void drawOver(QPainter* painter, const QString& key, qint64 sourceKey, const QRect& rect,
              const std::function<void(QPainter*)>& draw)
{
    QPaintEngine* engine = painter->paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QTransform m = painter->deviceTransform();
    // Any uniform scale will do (the key holds it): only whole device pixels are compared
    // and copied.
    if (!device || !paintsPlainRaster(painter) || device->devType() != QInternal::Image || painter->hasClipping()) {
        draw(painter);
        return;
    }
    const QImage& pixels = *static_cast<const QImage*>(device);
    const QRectF mapped = m.mapRect(QRectF(rect));
    const QRect area = mapped.toAlignedRect();
    // Only a drawing whose whole area is painted, on whole device pixels of a 32-bit image,
    // can be compared and copied byte for byte.
    const QRegion clip = engine->systemClip();
    if (area.isEmpty() || QRectF(area) != mapped || pixels.depth() != 32 || !pixels.rect().contains(area) ||
        (!clip.isEmpty() && !(QRegion(area) - clip).isEmpty()) ||
        qint64(area.width()) * area.height() > qint64(kPixmapBudgetKiB) * 128) {
        draw(painter);
        return;
    }
    const qreal scale = m.m11();
    const Key k = drawingKey(key, sourceKey, Over, area.x(), area.y(), area.width(), area.height(),
                             qint64(painter->renderHints()) | (qint64(pixels.format()) << 32), scale);

    State& s = state();
    const int rowBytes = area.width() * 4;
    if (Kept* kept = s.pixmaps.object(k)) {
        bool same = true;
        for (int y = 0; same && y < area.height(); ++y) {
            same = std::memcmp(pixels.constScanLine(area.y() + y) + area.x() * 4, kept->under.constScanLine(y),
                               size_t(rowBytes)) == 0;
        }
        if (same) {
            // The same drawing over the same pixels: its result, put back unchanged.
            painter->save();
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->drawImage(QPointF((area.x() - m.dx()) / scale, (area.y() - m.dy()) / scale), kept->image);
            painter->restore();
            return;
        }
    }
    QImage under = pixels.copy(area);
    draw(painter);
    auto* made = new Kept;
    made->under = std::move(under);
    made->image = pixels.copy(area);
    made->image.setDevicePixelRatio(scale);
    s.pixmaps.insert(k, made, 2 * costKiB(area.size()));
}

void drawSvg(QPainter* painter, const QString& path, const QRectF& target, Qt::AspectRatioMode mode,
             bool keepPicture)
{
    if (path.isEmpty())
        return;
    Document* d = document(path);
    if (!d || !d->renderer)
        return;
    if (d->renderer->animated()) {
        // A renderer made for this paint starts its animation now, as a direct paint did.
        QSvgRenderer fresh(d->bytes);
        fresh.setAspectRatioMode(mode);
        fresh.render(painter, target);
        return;
    }
    QSvgRenderer* renderer = d->renderer.get();
    const Qt::AspectRatioMode effective =
        mode == Qt::KeepAspectRatio || mode == Qt::IgnoreAspectRatio ? mode : d->initialMode;
    if (!keepPicture) {
        renderer->setAspectRatioMode(effective);
        renderer->render(painter, target);
        return;
    }
    drawRecorded(painter, path, d->generation * 4 + int(effective), target,
                 [renderer, effective, &target](QPainter* p) {
                     renderer->setAspectRatioMode(effective);
                     renderer->render(p, target);
                 });
}

QImage scaled(const QImage& image, const QSize& size, Qt::AspectRatioMode aspect,
              Qt::TransformationMode transform)
{
    if (image.isNull())
        return image;
    return kept(&Kept::image, scaledKey(image.cacheKey(), ScaledImage, size, aspect, transform),
                [&] { return image.scaled(size, aspect, transform); });
}

void keepScaled(const QImage& image, const QSize& size, Qt::AspectRatioMode aspect, Qt::TransformationMode transform,
                const QImage& result)
{
    if (image.isNull() || result.isNull())
        return;
    kept(&Kept::image, scaledKey(image.cacheKey(), ScaledImage, size, aspect, transform), [&] { return result; });
}

QPixmap scaled(const QPixmap& pixmap, const QSize& size, Qt::AspectRatioMode aspect,
               Qt::TransformationMode transform)
{
    if (pixmap.isNull())
        return pixmap;
    return kept(&Kept::pixmap, scaledKey(pixmap.cacheKey(), ScaledPixmap, size, aspect, transform),
                [&] { return pixmap.scaled(size, aspect, transform); });
}

QPixmap pixmapOf(const QImage& image)
{
    if (image.isNull())
        return QPixmap();
    return kept(
        &Kept::pixmap,
        scaledKey(image.cacheKey(), ImagePixmap, QSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation),
        [&] { return QPixmap::fromImage(image); });
}

void clear()
{
    clearState();
}

} // namespace ZRRenderCache
