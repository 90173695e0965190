// SPDX-License-Identifier: MIT
#include "zrimagecachemanager.h"

#include "zrbaseapplication.h"
#include "zrimagecachestore_p.h"
#include "zrimagetransferqueue_p.h"
#include "zrlog_p.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

namespace {

constexpr qint64 kDefaultMaxDownloadSize = 32LL * 1024 * 1024;
constexpr qint64 kDefaultMaxImagePixels = 64LL * 1000 * 1000;
constexpr int kDefaultTransferTimeout = 30000;
constexpr qint64 kDefaultMaxCacheSize = 256LL * 1024 * 1024;
constexpr qint64 kDefaultMaxMemoryCacheSize = 64LL * 1024 * 1024;
constexpr int kIndexWriteDelay = 250; // ms: uses in a burst are written together

using ZRImageCacheStore::Freshness;
using ZRImageCacheStore::isHttpScheme;
using ZRImageCacheStore::isKnownSuffix;
using ZRImageCacheStore::kKnownSuffixes;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Stored files are named by this hash of their URL.
QString urlHash(const QString& url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString hashOfPath(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// A path without a URL scheme; a single letter before the colon is a Windows drive.
bool isLocalPath(const QString& path)
{
    if (path.startsWith(QLatin1Char(':')))
        return true;
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch m = scheme.match(path);
    return !m.hasMatch() || m.capturedLength(1) == 1;
}

QString suffixForContentType(const QString& contentType)
{
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    static const QHash<QString, QString> types = {
        {QStringLiteral("image/png"), QStringLiteral("png")},
        {QStringLiteral("image/jpeg"), QStringLiteral("jpg")},
        {QStringLiteral("image/jpg"), QStringLiteral("jpg")},
        {QStringLiteral("image/pjpeg"), QStringLiteral("jpg")},
        {QStringLiteral("image/gif"), QStringLiteral("gif")},
        {QStringLiteral("image/bmp"), QStringLiteral("bmp")},
        {QStringLiteral("image/x-ms-bmp"), QStringLiteral("bmp")},
        {QStringLiteral("image/webp"), QStringLiteral("webp")},
        {QStringLiteral("image/svg+xml"), QStringLiteral("svg")},
        {QStringLiteral("image/x-icon"), QStringLiteral("ico")},
        {QStringLiteral("image/vnd.microsoft.icon"), QStringLiteral("ico")},
    };
    return types.value(type);
}

QString suffixForUrl(const QString& url)
{
    const QString suffix = QFileInfo(QUrl(url).path()).suffix().toLower();
    return isKnownSuffix(suffix) ? suffix : QString();
}

// The content type wins when it names a picture type (servers rarely lie about SVG), then
// the URL's own suffix, then a look at the body; "img" leaves the format to the decoder.
QString chooseSuffix(const QString& url, const QString& contentType, const QByteArray& body)
{
    QString suffix = suffixForContentType(contentType);
    if (suffix.isEmpty())
        suffix = suffixForUrl(url);
    if (suffix.isEmpty() && body.left(1024).contains("<svg"))
        suffix = QStringLiteral("svg");
    return suffix.isEmpty() ? QStringLiteral("img") : suffix;
}

bool isSvgFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

// Header checks before anything is allocated for the pixels.
int checkReader(QImageReader& reader, qint64 maxPixels)
{
    if (!reader.canRead())
        return ZRImageCacheManager::UndecodableError;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return ZRImageCacheManager::UndecodableError;
    if (qint64(size.width()) * qint64(size.height()) > maxPixels)
        return ZRImageCacheManager::ImageTooLargeError;
    return ZRImageCacheManager::NoError;
}

} // namespace

// A copy of the decoded picture a control asked for at its own size, made by the worker.
struct ZRImageCacheManager::Scaling
{
    QSize size;
    Qt::AspectRatioMode aspect = Qt::KeepAspectRatio;
    QImage image;
};

struct ZRImageCacheManager::Pending
{
    quint64 id = 0;
    quint64 transfer = 0; // the download under way, if any
    bool decode = false;
    QVector<Scaling> scalings; // sizes asked for, without images
    bool fromStore = false;       // reading a stored copy or a local file, no download
    bool refetch = false;         // a request that skips the cache joined a read of the stored copy
    bool background = false;      // a revalidation nobody asked for: it ends without an answer
    bool revalidateAfter = false; // the stored copy being read is stale: revalidate once answered
    QString storedFile;           // the stored copy a conditional request asks about
    std::shared_ptr<Freshness> stored; // its validators
};

// What a worker needs of one request, copied so that it shares nothing with the manager.
struct ZRImageCacheManager::Job
{
    QString url;
    quint64 id = 0;
    bool decode = false;
    qint64 maxPixels = 0;
    bool remote = false;
    QString base;         // stored file without its suffix, for a downloaded body
    QString dir;
    QByteArray body;
    QString suffix;
    QString existingFile; // a stored copy or local file to read instead of a body
    int statusCode = 0;
    Freshness freshness;  // what the server said, written beside the stored picture
    bool writeRecord = false;
    QString cacheBase;    // where the picture would be kept, for one sent with no-store
    ZRImageCacheStore::DecodedCache* decoded = nullptr;
    QVector<Scaling> scalings;
};

struct ZRImageCacheManager::Outcome
{
    QString url;
    quint64 id = 0;
    QString localPath;
    std::shared_ptr<QImage> img;
    bool decoded = false;
    int statusCode = 0;
    int libCode = NoError;
    qint64 storedSize = -1;   // a picture was written into the cache directory, of this size
    bool renewed = false;     // the stored copy was confirmed by a 304
    bool droppedStored = false; // the stored copies of the URL were removed
    Freshness freshness;
    QVector<Scaling> scalings; // with their images
};

ZRImageCacheManager::ZRImageCacheManager(QObject* parent)
    : QObject(parent)
    , m_cacheDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images"))
    , m_maxDownloadSize(kDefaultMaxDownloadSize)
    , m_maxImagePixels(kDefaultMaxImagePixels)
    , m_transferTimeout(kDefaultTransferTimeout)
    , m_maxCacheSize(kDefaultMaxCacheSize)
    , m_decoded(new ZRImageCacheStore::DecodedCache(kDefaultMaxMemoryCacheSize))
    , m_indexTimer(new QTimer(this))
    , m_transfers(new ZRImageTransferQueue(this))
    , m_pool(new QThreadPool(this))
{
    qRegisterMetaType<std::shared_ptr<QImage>>("std::shared_ptr<QImage>");
    // Decoding is short work; a few threads keep many arrivals from queueing up.
    m_pool->setMaxThreadCount(qBound(1, QThread::idealThreadCount(), 4));
    m_indexTimer->setSingleShot(true);
    m_indexTimer->setInterval(kIndexWriteDelay);
    connect(m_indexTimer, &QTimer::timeout, this, [this]() { m_pool->start([this]() { writeIndex(); }); });
    connect(m_transfers, &ZRImageTransferQueue::finished, this,
            [this](const ZRImageTransferResult& result) { handleTransferFinished(result); });
}

ZRImageCacheManager::~ZRImageCacheManager()
{
    if (ZR::app()->imageCacheManager == this)
        ZR::app()->imageCacheManager = nullptr;
    delete m_transfers; // open downloads are aborted unanswered
    m_transfers = nullptr;
    qDeleteAll(m_pending);
    m_pending.clear();
    // Workers post their outcome to this object; none may still be running when it goes.
    m_pool->clear();
    m_pool->waitForDone();
    writeIndex();
    delete m_sessionDir;
}

QString ZRImageCacheManager::cacheDirectory() const
{
    QMutexLocker lock(&m_mutex);
    return m_cacheDir;
}

void ZRImageCacheManager::setCacheDirectory(const QString& dir)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_cacheDir == dir)
            return;
    }
    writeIndex(); // what was learnt of the old directory stays with it
    QMutexLocker lock(&m_mutex);
    m_cacheDir = dir;
    m_index.clear();
    m_disk.reset();
}

qint64 ZRImageCacheManager::maxDownloadSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxDownloadSize;
}

void ZRImageCacheManager::setMaxDownloadSize(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_maxDownloadSize = bytes > 0 ? bytes : kDefaultMaxDownloadSize;
}

qint64 ZRImageCacheManager::maxImagePixels() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxImagePixels;
}

void ZRImageCacheManager::setMaxImagePixels(qint64 pixels)
{
    QMutexLocker lock(&m_mutex);
    m_maxImagePixels = pixels > 0 ? pixels : kDefaultMaxImagePixels;
}

int ZRImageCacheManager::transferTimeout() const
{
    QMutexLocker lock(&m_mutex);
    return m_transferTimeout;
}

void ZRImageCacheManager::setTransferTimeout(int msecs)
{
    QMutexLocker lock(&m_mutex);
    m_transferTimeout = msecs > 0 ? msecs : kDefaultTransferTimeout;
}

qint64 ZRImageCacheManager::maxCacheSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxCacheSize;
}

void ZRImageCacheManager::setMaxCacheSize(qint64 bytes)
{
    QStringList removed;
    {
        QMutexLocker lock(&m_mutex);
        m_maxCacheSize = bytes >= 0 ? bytes : kDefaultMaxCacheSize;
        removed = diskLocked().evict(m_maxCacheSize, busyHashesLocked(QString()));
    }
    for (const QString& path : qAsConst(removed))
        m_decoded->forget(path);
    if (!removed.isEmpty())
        scheduleIndexWrite();
}

qint64 ZRImageCacheManager::cacheSize() const
{
    QMutexLocker lock(&m_mutex);
    return diskLocked().bytes();
}

void ZRImageCacheManager::clearCache()
{
    QStringList removed;
    {
        QMutexLocker lock(&m_mutex);
        removed = diskLocked().clear();
        m_index.clear();
    }
    for (const QString& path : qAsConst(removed))
        m_decoded->forget(path);
}

qint64 ZRImageCacheManager::maxMemoryCacheSize() const
{
    return m_decoded->budget();
}

void ZRImageCacheManager::setMaxMemoryCacheSize(qint64 bytes)
{
    m_decoded->setBudget(bytes >= 0 ? bytes : kDefaultMaxMemoryCacheSize);
}

QImage ZRImageCacheManager::loadImage(const QString& localPath, bool autoTransform) const
{
    if (localPath.isEmpty())
        return QImage();
    return m_decoded->load(localPath, autoTransform);
}

ZRImageCacheStore::DiskCache& ZRImageCacheManager::diskLocked() const
{
    if (!m_disk || m_disk->dir() != m_cacheDir)
        m_disk.reset(new ZRImageCacheStore::DiskCache(m_cacheDir));
    return *m_disk;
}

// Hashes of the files that must stay: those of every URL being fetched or read (a conditional
// request answers from its stored copy) and of the one just answered.
QSet<QString> ZRImageCacheManager::busyHashesLocked(const QString& alsoUrl) const
{
    QSet<QString> busy;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (!isLocalPath(it.key()))
            busy.insert(urlHash(it.key()));
    }
    if (!alsoUrl.isEmpty())
        busy.insert(urlHash(alsoUrl));
    return busy;
}

void ZRImageCacheManager::scheduleIndexWrite() const
{
    auto* self = const_cast<ZRImageCacheManager*>(this);
    QMetaObject::invokeMethod(self, [self]() {
        if (!self->m_indexTimer->isActive())
            self->m_indexTimer->start();
    });
}

void ZRImageCacheManager::writeIndex() const
{
    QMutexLocker writer(&m_indexWriteMutex);
    QByteArray data;
    QString dir;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_disk || !m_disk->isDirty())
            return;
        data = m_disk->serialize();
        dir = m_disk->dir();
        m_disk->setClean();
    }
    // A directory that cannot be written keeps its old index; the next start rebuilds it.
    if (!QDir().mkpath(dir)
        || !ZRImageCacheStore::writeAtomically(dir + QLatin1Char('/') + QLatin1String(ZRImageCacheStore::kIndexFileName), data))
        ZRLOG_DEBUG("<ZRImageCacheManager> index of %s not written", qUtf8Printable(dir));
}

QString ZRImageCacheManager::cacheFileBase(const QString& url) const
{
    const QString hash = urlHash(url);
    QMutexLocker lock(&m_mutex);
    return m_cacheDir + QLatin1Char('/') + hash;
}

QString ZRImageCacheManager::lookupStored(const QString& url, bool* stale) const
{
    *stale = false;
    QString found;
    {
        QMutexLocker lock(&m_mutex);
        found = m_index.value(url);
    }
    if (found.isEmpty() || !QFileInfo::exists(found)) {
        found.clear();
        const QString base = cacheFileBase(url);
        const QString first = suffixForUrl(url);
        if (!first.isEmpty() && QFileInfo::exists(base + QLatin1Char('.') + first)) {
            found = base + QLatin1Char('.') + first;
        } else {
            for (const char* suffix : kKnownSuffixes) {
                const QString candidate = base + QLatin1Char('.') + QLatin1String(suffix);
                if (QFileInfo::exists(candidate)) {
                    found = candidate;
                    break;
                }
            }
        }
    }
    if (found.isEmpty())
        return found;
    QMutexLocker lock(&m_mutex);
    ZRImageCacheStore::DiskCache& disk = diskLocked();
    const QString name = QFileInfo(found).fileName();
    disk.touch(name);
    *stale = disk.freshness(name).isStale(now());
    return found;
}

QString ZRImageCacheManager::queryImage(const QString& url) const
{
    if (url.isEmpty())
        return QString();
    if (isLocalPath(url))
        return QFileInfo(url).isFile() ? url : QString();
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !isHttpScheme(parsed.scheme()) || parsed.host().isEmpty())
        return QString();

    bool stale = false;
    const QString found = lookupStored(url, &stale);
    if (found.isEmpty())
        return found;
    scheduleIndexWrite();
    if (stale) {
        // Shown now as it is; renewed for whoever asks next.
        auto* self = const_cast<ZRImageCacheManager*>(this);
        QMetaObject::invokeMethod(self, [self, url]() { self->revalidateInBackground(url); }, Qt::QueuedConnection);
    }
    return found;
}

void ZRImageCacheManager::revalidateInBackground(const QString& url)
{
    if (Pending* p = m_pending.value(url)) {
        if (p->fromStore)
            p->revalidateAfter = true;
        return;
    }
    bool stale = false;
    const QString stored = lookupStored(url, &stale);
    if (stored.isEmpty() || !stale)
        return;
    auto* p = new Pending;
    p->id = m_nextJobId++;
    p->background = true;
    p->storedFile = stored;
    {
        QMutexLocker lock(&m_mutex);
        p->stored = std::make_shared<Freshness>(diskLocked().freshness(QFileInfo(stored).fileName()));
    }
    m_pending.insert(url, p);
    startDownload(url);
}

void ZRImageCacheManager::requestImage(const QString& url, bool ignoreCache, const QSize& scaledSize,
                                       Qt::AspectRatioMode aspect)
{
    requestImage(url, ignoreCache, true);
    Pending* p = m_pending.value(url);
    // A size the picture could not be scaled to is left to the control, as without one.
    if (!p || scaledSize.isEmpty() || qint64(scaledSize.width()) * scaledSize.height() > maxImagePixels())
        return;
    for (const Scaling& s : qAsConst(p->scalings)) {
        if (s.size == scaledSize && s.aspect == aspect)
            return;
    }
    p->scalings.append({scaledSize, aspect, QImage()});
}

QImage ZRImageCacheManager::scaledImage(const QString& url, const QSize& scaledSize, Qt::AspectRatioMode aspect) const
{
    if (!m_answerScalings || url != m_answerUrl)
        return QImage();
    for (const Scaling& s : *m_answerScalings) {
        if (s.size == scaledSize && s.aspect == aspect)
            return s.image;
    }
    return QImage();
}

void ZRImageCacheManager::requestImage(const QString& url, bool ignoreCache, bool decode)
{
    if (url.trimmed().isEmpty()) {
        failLater(url, 0, InvalidUrlError);
        return;
    }
    if (Pending* p = m_pending.value(url)) {
        p->decode = p->decode || decode;
        p->background = false; // someone asks now: the revalidation answers
        if (ignoreCache && p->fromStore && !isLocalPath(url))
            p->refetch = true;
        return;
    }
    if (isLocalPath(url)) {
        const QFileInfo info(url);
        if (!info.isFile() || !info.isReadable()) {
            failLater(url, 0, FileNotFoundError);
            return;
        }
        auto* p = new Pending;
        p->id = m_nextJobId++;
        p->decode = decode;
        p->fromStore = true;
        m_pending.insert(url, p);
        startProcessing(url, QByteArray(), QString(), url);
        return;
    }
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid()) {
        failLater(url, 0, InvalidUrlError);
        return;
    }
    if (!isHttpScheme(parsed.scheme())) {
        failLater(url, 0, UnsupportedSchemeError);
        return;
    }
    if (parsed.host().isEmpty()) {
        failLater(url, 0, InvalidUrlError);
        return;
    }

    bool stale = false;
    const QString cached = lookupStored(url, &stale);
    auto* p = new Pending;
    p->id = m_nextJobId++;
    p->decode = decode;
    m_pending.insert(url, p);
    scheduleIndexWrite();
    if (!cached.isEmpty() && !ignoreCache) {
        p->fromStore = true;
        p->revalidateAfter = stale;
        startProcessing(url, QByteArray(), QString(), cached);
        return;
    }
    if (!cached.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        const Freshness stored = diskLocked().freshness(QFileInfo(cached).fileName());
        if (stored.hasValidators()) {
            p->storedFile = cached;
            p->stored = std::make_shared<Freshness>(stored);
        }
    }
    startDownload(url);
}

void ZRImageCacheManager::startDownload(const QString& url)
{
    Pending* p = m_pending.value(url);
    if (!p)
        return;
    p->fromStore = false;
    ZRImageTransferRequest request;
    request.url = QUrl(url);
    if (p->stored) {
        // Asks whether the stored copy still holds; a 304 then answers without a body.
        request.ifNoneMatch = p->stored->etag;
        request.ifModifiedSince = p->stored->lastModified;
    }
    request.timeoutMs = transferTimeout();
    request.maxBodySize = maxDownloadSize();
    p->transfer = m_transfers->fetch(request);
    m_downloads.insert(p->transfer, url);
}

void ZRImageCacheManager::handleTransferFinished(const ZRImageTransferResult& result)
{
    const QString url = m_downloads.take(result.id);
    Pending* p = m_pending.value(url);
    if (!p || p->transfer != result.id)
        return;
    p->transfer = 0;
    if (result.libCode != NoError) {
        fail(url, result.statusCode, result.libCode);
        return;
    }
    if (result.statusCode == 304) {
        // Only a copy that is still there can answer for the server.
        if (!p->stored || !QFileInfo::exists(p->storedFile)) {
            fail(url, result.statusCode, NotModifiedWithoutCopyError);
            return;
        }
        const Freshness renewed = ZRImageCacheStore::renewed(*p->stored, result.freshness, now());
        startProcessing(url, QByteArray(), QString(), p->storedFile, result.statusCode, &renewed);
        return;
    }
    const QString suffix = chooseSuffix(url, result.contentType, result.body);
    startProcessing(url, result.body, suffix, QString(), result.statusCode, &result.freshness);
}

void ZRImageCacheManager::startProcessing(const QString& url, const QByteArray& body, const QString& suffix,
                                          const QString& existingFile, int statusCode, const Freshness* freshness)
{
    Pending* p = m_pending.value(url);
    if (!p)
        return;
    Job job;
    job.url = url;
    job.id = p->id;
    job.decode = p->decode;
    job.maxPixels = maxImagePixels();
    job.remote = !isLocalPath(url);
    job.dir = cacheDirectory();
    job.body = body;
    job.suffix = suffix;
    job.existingFile = existingFile;
    job.statusCode = statusCode;
    job.decoded = m_decoded.get();
    job.scalings = p->scalings;
    if (freshness) {
        job.freshness = *freshness;
        job.writeRecord = true;
    }
    if (existingFile.isEmpty()) {
        job.base = cacheFileBase(url);
        if (job.freshness.noStore) {
            if (!m_sessionDir)
                m_sessionDir = new QTemporaryDir;
            job.cacheBase = job.base;
            job.dir = m_sessionDir->path();
            job.base = job.dir + QLatin1Char('/') + QFileInfo(job.base).fileName();
        }
    }

    // Runs on a pool thread: touches only its own copies, then posts the outcome back.
    m_pool->start([this, job]() {
        Outcome out;
        out.url = job.url;
        out.id = job.id;
        out.statusCode = job.statusCode;
        out.freshness = job.freshness;
        if (job.existingFile.isEmpty())
            storeDownloadedBody(job, out);
        else
            readStoredFile(job, out);
        if (out.libCode != NoError)
            out.img.reset();
        // Scaled here rather than at the control's first paint, which would stall the GUI.
        if (out.img && !out.img->isNull()) {
            out.scalings = job.scalings;
            for (Scaling& s : out.scalings)
                s.image = out.img->scaled(s.size, s.aspect, Qt::SmoothTransformation);
        }
        QMetaObject::invokeMethod(this, [this, out]() { finishProcessing(out); }, Qt::QueuedConnection);
    });
}

// Checks the header, then decodes when the job asks for the bitmap.
void ZRImageCacheManager::decodeInto(QImageReader& reader, const Job& job, Outcome& out)
{
    out.libCode = checkReader(reader, job.maxPixels);
    if (out.libCode != NoError || !job.decode)
        return;
    out.img = std::make_shared<QImage>(reader.read());
    out.decoded = true;
    if (out.img->isNull())
        out.libCode = UndecodableError;
}

void ZRImageCacheManager::readStoredFile(const Job& job, Outcome& out)
{
    out.localPath = job.existingFile;
    if (job.writeRecord) {
        // A 304 renewed the stored copy: its new expiry goes beside it.
        out.renewed = true;
        const QString hash = hashOfPath(job.existingFile);
        const QString dir = QFileInfo(job.existingFile).absolutePath();
        if (!ZRImageCacheStore::writeRecord(ZRImageCacheStore::recordPath(dir, hash), job.url, job.freshness))
            ZRLOG_DEBUG("<ZRImageCacheManager> freshness of %s not written", qUtf8Printable(job.url));
    }
    if (isSvgFile(job.existingFile))
        return;
    if (job.decode) {
        const QImage known = job.decoded->find(job.existingFile, false);
        if (!known.isNull() && qint64(known.width()) * known.height() <= job.maxPixels) {
            out.img = std::make_shared<QImage>(known);
            out.decoded = true;
            return;
        }
    }
    QImageReader reader(job.existingFile);
    decodeInto(reader, job, out);
    if (out.decoded && out.libCode == NoError)
        job.decoded->insert(job.existingFile, false, *out.img);
    // A stored copy that no longer decodes is dropped so the next request fetches anew.
    if (out.libCode == UndecodableError && job.remote) {
        QFile::remove(job.existingFile);
        out.droppedStored = true;
    }
}

void ZRImageCacheManager::storeDownloadedBody(const Job& job, Outcome& out)
{
    if (job.suffix == QLatin1String("svg")) {
        if (!job.body.contains("<svg"))
            out.libCode = UndecodableError;
    } else {
        QBuffer buffer;
        buffer.setData(job.body);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        decodeInto(reader, job, out);
    }
    if (out.libCode != NoError)
        return;
    // Written to a temporary file and renamed, so a crash or a full disk never leaves a half
    // file, and the copy stored before stays until the new one is complete.
    const QString path = job.base + QLatin1Char('.') + job.suffix;
    if (!QDir().mkpath(job.dir) || !ZRImageCacheStore::writeAtomically(path, job.body)) {
        out.libCode = CacheWriteError;
        return;
    }
    out.localPath = path;
    for (const char* other : kKnownSuffixes) {
        if (job.suffix != QLatin1String(other))
            QFile::remove(job.base + QLatin1Char('.') + QLatin1String(other));
    }
    const QString hash = hashOfPath(path);
    if (!job.cacheBase.isEmpty()) {
        // The server asked not to keep it: an older copy in the cache goes too.
        for (const char* suffix : kKnownSuffixes)
            QFile::remove(job.cacheBase + QLatin1Char('.') + QLatin1String(suffix));
        QFile::remove(job.cacheBase + QLatin1String(".meta"));
        out.droppedStored = true;
    } else {
        out.storedSize = job.body.size();
        const QString record = ZRImageCacheStore::recordPath(job.dir, hash);
        // Without a record the picture is simply never stale; a record that cannot be
        // written must not leave the old one to speak for the new picture.
        if (!job.freshness.worthKeeping() || !ZRImageCacheStore::writeRecord(record, job.url, job.freshness))
            QFile::remove(record);
    }
    job.decoded->forget(path);
    if (out.decoded)
        job.decoded->insert(path, false, *out.img);
}

void ZRImageCacheManager::finishProcessing(const Outcome& outcome)
{
    Pending* p = m_pending.value(outcome.url);
    if (!p || p->id != outcome.id)
        return;
    if (p->refetch) {
        p->refetch = false;
        p->id = m_nextJobId++;
        startDownload(outcome.url);
        return;
    }
    if (outcome.libCode == NoError && p->decode && !outcome.decoded && !isSvgFile(outcome.localPath)) {
        // A request that wants the bitmap joined after decoding had been left out.
        p->id = m_nextJobId++;
        p->fromStore = true;
        startProcessing(outcome.url, QByteArray(), QString(), outcome.localPath);
        return;
    }
    const bool background = p->background;
    const bool revalidate = p->revalidateAfter;
    delete m_pending.take(outcome.url);
    const bool remote = !isLocalPath(outcome.url);
    QStringList evicted;
    if (remote) {
        QMutexLocker lock(&m_mutex);
        ZRImageCacheStore::DiskCache& disk = diskLocked();
        if (outcome.droppedStored) {
            disk.forgetHash(urlHash(outcome.url));
            m_index.remove(outcome.url);
        }
        if (outcome.libCode == NoError && outcome.storedSize >= 0) {
            disk.stored(QFileInfo(outcome.localPath).fileName(), outcome.storedSize, outcome.freshness);
            evicted = disk.evict(m_maxCacheSize, busyHashesLocked(outcome.url));
        } else if (outcome.libCode == NoError && outcome.renewed) {
            disk.renewed(QFileInfo(outcome.localPath).fileName(), outcome.freshness);
        }
        if (outcome.libCode == NoError && !outcome.droppedStored)
            m_index.insert(outcome.url, outcome.localPath);
        if (!evicted.isEmpty()) {
            for (auto it = m_index.begin(); it != m_index.end();)
                it = evicted.contains(it.value()) ? m_index.erase(it) : std::next(it);
        }
    }
    for (const QString& path : qAsConst(evicted))
        m_decoded->forget(path);
    if (remote)
        scheduleIndexWrite();
    if (outcome.libCode != NoError) {
        if (background) {
            ZRLOG_DEBUG("<ZRImageCacheManager> revalidating %s failed, status %d, code %d",
                        qUtf8Printable(outcome.url), outcome.statusCode, outcome.libCode);
            return;
        }
        ZRLOG_WARN("<ZRImageCacheManager> %s failed, status %d, code %d", qUtf8Printable(outcome.url),
                   outcome.statusCode, outcome.libCode);
        Q_EMIT imageReadyError(outcome.url, outcome.statusCode, outcome.libCode);
        return;
    }
    if (revalidate)
        QMetaObject::invokeMethod(this, [this, url = outcome.url]() { revalidateInBackground(url); }, Qt::QueuedConnection);
    if (background)
        return; // renewed quietly; the next query names the renewed file
    // A listener may delete the manager from its slot.
    const QPointer<ZRImageCacheManager> self(this);
    m_answerUrl = outcome.url;
    m_answerScalings = &outcome.scalings;
    Q_EMIT imageReady(outcome.url, outcome.localPath);
    if (self)
        Q_EMIT imageDataReady(outcome.url, outcome.localPath, outcome.img);
    if (self) {
        m_answerScalings = nullptr;
        m_answerUrl.clear();
    }
}

void ZRImageCacheManager::failLater(const QString& url, int statusCode, int libCode)
{
    QMetaObject::invokeMethod(
        this, [this, url, statusCode, libCode]() {
            // An empty path is what an empty control asks for; not worth a warning.
            if (url.trimmed().isEmpty())
                ZRLOG_DEBUG("<ZRImageCacheManager> %s refused, status %d, code %d", qUtf8Printable(url), statusCode,
                            libCode);
            else
                ZRLOG_WARN("<ZRImageCacheManager> %s refused, status %d, code %d", qUtf8Printable(url), statusCode,
                           libCode);
            Q_EMIT imageReadyError(url, statusCode, libCode);
        },
        Qt::QueuedConnection);
}

void ZRImageCacheManager::fail(const QString& url, int statusCode, int libCode)
{
    Outcome outcome;
    outcome.url = url;
    outcome.id = m_pending.contains(url) ? m_pending.value(url)->id : 0;
    outcome.statusCode = statusCode;
    outcome.libCode = libCode;
    finishProcessing(outcome);
}
