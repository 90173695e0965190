// SPDX-License-Identifier: MIT
#include "zrimagecachemanager.h"

#include "zrbaseapplication.h"
#include "zrlog_p.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

namespace {

constexpr qint64 kDefaultMaxDownloadSize = 32LL * 1024 * 1024;
constexpr qint64 kDefaultMaxImagePixels = 64LL * 1000 * 1000;
constexpr int kDefaultTransferTimeout = 30000;
constexpr int kMaxRedirects = 5;


// Suffixes a stored picture may carry, in the order queryImage() looks for them.
const char* const kKnownSuffixes[] = {"png", "jpg", "jpeg", "gif", "bmp", "webp", "svg", "ico", "img"};

bool isKnownSuffix(const QString& suffix)
{
    for (const char* known : kKnownSuffixes) {
        if (suffix == QLatin1String(known))
            return true;
    }
    return false;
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

bool isHttpScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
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

struct ZRImageCacheManager::Pending
{
    ~Pending() { delete timer; }

    quint64 id = 0;
    QNetworkReply* reply = nullptr;
    QTimer* timer = nullptr;
    QByteArray body;
    int refusal = NoError; // the manager's own code, set before it aborts the reply
    bool decode = false;
    bool fromStore = false; // reading a stored copy or a local file, no download
    bool refetch = false;   // a request that skips the cache joined a read of the stored copy
    int redirects = 0;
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
};

ZRImageCacheManager::ZRImageCacheManager(QObject* parent)
    : QObject(parent)
    , m_cacheDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images"))
    , m_maxDownloadSize(kDefaultMaxDownloadSize)
    , m_maxImagePixels(kDefaultMaxImagePixels)
    , m_transferTimeout(kDefaultTransferTimeout)
    , m_network(new QNetworkAccessManager(this))
    , m_pool(new QThreadPool(this))
{
    qRegisterMetaType<std::shared_ptr<QImage>>("std::shared_ptr<QImage>");
    // Decoding is short work; a few threads keep many arrivals from queueing up.
    m_pool->setMaxThreadCount(qBound(1, QThread::idealThreadCount(), 4));
}

ZRImageCacheManager::~ZRImageCacheManager()
{
    if (ZR::app()->imageCacheManager == this)
        ZR::app()->imageCacheManager = nullptr;
    for (Pending* p : qAsConst(m_pending)) {
        if (p->reply) {
            disconnect(p->reply, nullptr, this, nullptr);
            p->reply->abort();
        }
    }
    qDeleteAll(m_pending);
    m_pending.clear();
    // Workers post their outcome to this object; none may still be running when it goes.
    m_pool->clear();
    m_pool->waitForDone();
}

QString ZRImageCacheManager::cacheDirectory() const
{
    QMutexLocker lock(&m_mutex);
    return m_cacheDir;
}

void ZRImageCacheManager::setCacheDirectory(const QString& dir)
{
    QMutexLocker lock(&m_mutex);
    if (m_cacheDir == dir)
        return;
    m_cacheDir = dir;
    m_index.clear();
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

QString ZRImageCacheManager::cacheFileBase(const QString& url) const
{
    const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    QMutexLocker lock(&m_mutex);
    return m_cacheDir + QLatin1Char('/') + QString::fromLatin1(hash);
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

    QString known;
    {
        QMutexLocker lock(&m_mutex);
        known = m_index.value(url);
    }
    if (!known.isEmpty() && QFileInfo::exists(known))
        return known;
    const QString base = cacheFileBase(url);
    const QString first = suffixForUrl(url);
    if (!first.isEmpty() && QFileInfo::exists(base + QLatin1Char('.') + first))
        return base + QLatin1Char('.') + first;
    for (const char* suffix : kKnownSuffixes) {
        const QString candidate = base + QLatin1Char('.') + QLatin1String(suffix);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

void ZRImageCacheManager::requestImage(const QString& url, bool ignoreCache, bool decode)
{
    if (url.trimmed().isEmpty()) {
        failLater(url, 0, InvalidUrlError);
        return;
    }
    if (Pending* p = m_pending.value(url)) {
        p->decode = p->decode || decode;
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

    auto* p = new Pending;
    p->id = m_nextJobId++;
    p->decode = decode;
    m_pending.insert(url, p);
    const QString cached = ignoreCache ? QString() : queryImage(url);
    if (!cached.isEmpty()) {
        p->fromStore = true;
        startProcessing(url, QByteArray(), QString(), cached);
        return;
    }
    startDownload(url, QUrl(url));
}

void ZRImageCacheManager::startDownload(const QString& url, const QUrl& target)
{
    Pending* p = m_pending.value(url);
    if (!p)
        return;
    // Redirects are followed here, not by Qt, so that each target is checked first.
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    p->reply = reply;
    p->fromStore = false;
    p->body.clear();

    connect(reply, &QNetworkReply::metaDataChanged, this, [this, url, reply]() { handleReplyMetaData(url, reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, url, reply]() { handleReplyReadyRead(url, reply); });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply]() { handleReplyFinished(url, reply); });

    if (!p->timer) {
        // One deadline for the whole transfer, redirects included.
        p->timer = new QTimer(this);
        p->timer->setSingleShot(true);
        connect(p->timer, &QTimer::timeout, this, [this, url]() { handleTimeout(url); });
        p->timer->start(transferTimeout());
    }
}

void ZRImageCacheManager::handleReplyMetaData(const QString& url, QNetworkReply* reply)
{
    Pending* p = m_pending.value(url);
    if (!p || p->reply != reply || p->refusal != NoError)
        return;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxDownloadSize()) {
        p->refusal = DownloadTooLargeError;
        reply->abort();
    }
}

void ZRImageCacheManager::handleReplyReadyRead(const QString& url, QNetworkReply* reply)
{
    Pending* p = m_pending.value(url);
    if (!p || p->reply != reply || p->refusal != NoError)
        return;
    p->body += reply->readAll();
    if (p->body.size() > maxDownloadSize()) {
        p->refusal = DownloadTooLargeError;
        p->body.clear();
        reply->abort();
    }
}

void ZRImageCacheManager::handleTimeout(const QString& url)
{
    Pending* p = m_pending.value(url);
    if (!p || !p->reply || p->refusal != NoError)
        return;
    p->refusal = TimeoutError;
    p->reply->abort();
}

void ZRImageCacheManager::handleReplyFinished(const QString& url, QNetworkReply* reply)
{
    reply->deleteLater();
    Pending* p = m_pending.value(url);
    if (!p || p->reply != reply)
        return;
    p->reply = nullptr;

    const int statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    int libCode = p->refusal;
    if (libCode == NoError && reply->error() != QNetworkReply::NoError)
        libCode = reply->error();
    const QVariant location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (libCode == NoError && statusCode >= 300 && statusCode < 400 && location.isValid()) {
        const QUrl target = reply->url().resolved(location.toUrl());
        const QString from = reply->url().scheme().toLower();
        const QString to = target.scheme().toLower();
        if (!isHttpScheme(to) || target.host().isEmpty()
            || (from == QLatin1String("https") && to == QLatin1String("http"))) {
            libCode = UnsafeRedirectError;
        } else if (p->redirects >= kMaxRedirects) {
            libCode = QNetworkReply::TooManyRedirectsError;
        } else {
            ++p->redirects;
            startDownload(url, target);
            return;
        }
    }
    QByteArray body;
    if (libCode == NoError) {
        body = p->body + reply->readAll();
        p->body.clear();
        if (body.size() > maxDownloadSize())
            libCode = DownloadTooLargeError;
    }
    delete p->timer;
    p->timer = nullptr;
    if (libCode != NoError) {
        fail(url, statusCode, libCode);
        return;
    }
    const QString suffix = chooseSuffix(url, reply->header(QNetworkRequest::ContentTypeHeader).toString(), body);
    startProcessing(url, body, suffix, QString(), statusCode);
}

void ZRImageCacheManager::startProcessing(const QString& url, const QByteArray& body, const QString& suffix,
                                          const QString& existingFile, int statusCode)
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
    job.base = existingFile.isEmpty() ? cacheFileBase(url) : QString();
    job.dir = cacheDirectory();
    job.body = body;
    job.suffix = suffix;
    job.existingFile = existingFile;
    job.statusCode = statusCode;

    // Runs on a pool thread: touches only its own copies, then posts the outcome back.
    m_pool->start([this, job]() {
        Outcome out;
        out.url = job.url;
        out.id = job.id;
        out.statusCode = job.statusCode;
        if (job.existingFile.isEmpty())
            storeDownloadedBody(job, out);
        else
            readStoredFile(job, out);
        if (out.libCode != NoError)
            out.img.reset();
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
    if (!isSvgFile(job.existingFile)) {
        QImageReader reader(job.existingFile);
        decodeInto(reader, job, out);
        // A stored copy that no longer decodes is dropped so the next request fetches anew.
        if (out.libCode == UndecodableError && job.remote)
            QFile::remove(job.existingFile);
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
    if (out.libCode == NoError) {
        // Written to a temporary file and renamed, so a crash never leaves a half file.
        const QString path = job.base + QLatin1Char('.') + job.suffix;
        QSaveFile file(path);
        const bool stored = QDir().mkpath(job.dir) && file.open(QIODevice::WriteOnly)
                            && file.write(job.body) == job.body.size() && file.commit();
        if (stored) {
            out.localPath = path;
            for (const char* other : kKnownSuffixes) {
                if (job.suffix != QLatin1String(other))
                    QFile::remove(job.base + QLatin1Char('.') + QLatin1String(other));
            }
        } else {
            out.libCode = CacheWriteError;
        }
    }
}

void ZRImageCacheManager::finishProcessing(const Outcome& outcome)
{
    Pending* p = m_pending.value(outcome.url);
    if (!p || p->id != outcome.id)
        return;
    if (p->refetch) {
        p->refetch = false;
        p->id = m_nextJobId++;
        startDownload(outcome.url, QUrl(outcome.url));
        return;
    }
    if (outcome.libCode == NoError && p->decode && !outcome.decoded && !isSvgFile(outcome.localPath)) {
        // A request that wants the bitmap joined after decoding had been left out.
        p->id = m_nextJobId++;
        p->fromStore = true;
        startProcessing(outcome.url, QByteArray(), QString(), outcome.localPath);
        return;
    }
    delete m_pending.take(outcome.url);
    if (outcome.libCode != NoError) {
        ZRLOG_WARN("<ZRImageCacheManager> %s failed, status %d, code %d", qUtf8Printable(outcome.url),
                   outcome.statusCode, outcome.libCode);
        Q_EMIT imageReadyError(outcome.url, outcome.statusCode, outcome.libCode);
        return;
    }
    if (!isLocalPath(outcome.url)) {
        QMutexLocker lock(&m_mutex);
        m_index.insert(outcome.url, outcome.localPath);
    }
    // A listener may delete the manager from its slot.
    const QPointer<ZRImageCacheManager> self(this);
    Q_EMIT imageReady(outcome.url, outcome.localPath);
    if (self)
        Q_EMIT imageDataReady(outcome.url, outcome.localPath, outcome.img);
}

void ZRImageCacheManager::failLater(const QString& url, int statusCode, int libCode)
{
    QMetaObject::invokeMethod(
        this, [this, url, statusCode, libCode]() {
            ZRLOG_WARN("<ZRImageCacheManager> %s refused, status %d, code %d", qUtf8Printable(url), statusCode,
                       libCode);
            Q_EMIT imageReadyError(url, statusCode, libCode);
        },
        Qt::QueuedConnection);
}

void ZRImageCacheManager::fail(const QString& url, int statusCode, int libCode)
{
    delete m_pending.take(url);
    ZRLOG_WARN("<ZRImageCacheManager> %s failed, status %d, code %d", qUtf8Printable(url), statusCode, libCode);
    Q_EMIT imageReadyError(url, statusCode, libCode);
}
