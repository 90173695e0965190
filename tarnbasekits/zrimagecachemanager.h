// SPDX-License-Identifier: MIT
#ifndef ZRIMAGECACHEMANAGER_H
#define ZRIMAGECACHEMANAGER_H

#include "tarnbasekits_export.h"

#include <QHash>
#include <QImage>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QVector>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QImageReader;
class QTemporaryDir;
class QThreadPool;
class QTimer;
class ZRImageTransferQueue;
struct ZRImageTransferResult;

namespace ZRImageCacheStore {
class DecodedCache;
class DiskCache;
struct Freshness;
} // namespace ZRImageCacheStore

/**
 * The application's shared picture cache.
 *
 * It fetches http and https pictures with QNetworkAccessManager, keeps each one in a file
 * of its disk cache (named by a hash of the URL, keeping the picture's suffix so an SVG
 * stays ".svg"), and decodes bitmaps off the GUI thread. Every request is answered later,
 * from the event loop, never from inside requestImage():
 *
 *   - a success with imageReady(url, localPath) and then imageDataReady(url, localPath, img);
 *     a control listens to one of the two;
 *   - a failure with imageReadyError(url, statusCode, libCode) alone.
 *
 * Answers are broadcast to every listener; a listener keeps those whose url is its own.
 * Concurrent requests for one URL share one download and one answer.
 *
 *     auto* cache = new ZRImageCacheManager(qApp);
 *     ZR::app()->imageCacheManager = cache;
 *
 * The disk cache is bounded (maxCacheSize()): after each stored picture the least recently
 * used ones go, never one that is being fetched or was just answered. The use order lives in
 * a small index file in the cache directory, so it outlasts the process. Beside each picture
 * the manager keeps what the server said of its freshness (ETag, Last-Modified, and the expiry
 * from Cache-Control max-age or Expires):
 *
 *   - a request that skips the cache asks the server whether the stored copy still holds
 *     (If-None-Match, If-Modified-Since); a 304 answers from the stored file without a body;
 *   - queryImage() of a stored picture past its expiry still names the file, and starts one
 *     revalidation in the background, so a later query names the renewed picture;
 *   - a picture sent with Cache-Control no-store is answered from a session folder that goes
 *     with the manager, and is never named by queryImage().
 *
 * Decoded bitmaps are shared through a memory cache by (file, size, modification time), used
 * by the manager's own decoding and by loadImage(): controls showing one picture decode it once.
 *
 * Local files and Qt resources (plain paths, ":/..." included) are their own cached
 * copies: queryImage() names them when they exist. Any URL scheme other than http and
 * https (file: included) is refused.
 *
 * The manager lives in, and emits from, the thread that created it. queryImage() and the
 * limit getters and setters may be called from any thread; requestImage() must be called
 * from the manager's thread.
 *
 * Codes of imageReadyError:
 *   - statusCode: the HTTP status of the last response received (404, 500, ...), or 0 when
 *     no response arrived (connection refused, refused URL, local file).
 *   - libCode: a QNetworkReply::NetworkError value (1 to 499, e.g. 1 connection refused,
 *     203 content not found for a 404, 10 more than five redirects) for faults of the transfer,
 *     or one of the ErrorCode values (1000 and above) for what the manager itself refused.
 */
class TARNBASEKITS_EXPORT ZRImageCacheManager : public QObject
{
    Q_OBJECT

public:
    /// The manager's own values of libCode; below 1000 libCode is a QNetworkReply::NetworkError.
    enum ErrorCode : int {
        NoError = 0,
        InvalidUrlError = 1000,        ///< empty, malformed, or an http(s) URL without a host
        UnsupportedSchemeError = 1001, ///< a scheme other than http and https
        UnsafeRedirectError = 1002,    ///< a redirect to another scheme, or from https to http
        DownloadTooLargeError = 1003,  ///< the body (declared or received) exceeds maxDownloadSize()
        ImageTooLargeError = 1004,     ///< the picture's header declares more than maxImagePixels()
        UndecodableError = 1005,       ///< the body is no picture (or one whose size is unknown)
        TimeoutError = 1006,           ///< the transfer took longer than transferTimeout()
        CacheWriteError = 1007,        ///< the picture could not be stored in the cache directory
        FileNotFoundError = 1008,      ///< a local path that names no readable file
        NotModifiedWithoutCopyError = 1009, ///< a 304 answer, but no stored copy is left to answer from
    };
    Q_ENUM(ErrorCode)

    /// Caches under the platform's cache location ("images" in QStandardPaths::CacheLocation).
    explicit ZRImageCacheManager(QObject* parent = nullptr);
    /// Pending downloads are dropped unanswered. Resets ZR::app()->imageCacheManager when
    /// it still names this manager.
    ~ZRImageCacheManager() override;

    /// The file of the cached copy of `url` (for a local path: the path itself when the file
    /// exists), or an empty string.
    QString queryImage(const QString& url) const;
    /// Starts fetching `url` and returns at once. `ignoreCache` skips a cached copy and
    /// downloads again; `decode` asks for the decoded bitmap in imageDataReady.
    void requestImage(const QString& url, bool ignoreCache, bool decode);
    /// requestImage(url, ignoreCache, true), and the worker that decodes the picture also
    /// scales it to `scaledSize` (device pixels) as QImage::scaled() with `aspect` and smooth
    /// transformation does, so that the control asking need not scale it on the GUI thread:
    /// it takes that copy with scaledImage() while the answer is being emitted.
    void requestImage(const QString& url, bool ignoreCache, const QSize& scaledSize, Qt::AspectRatioMode aspect);
    /// While imageReady() and imageDataReady() for `url` are being emitted: the decoded
    /// picture scaled as a request asked, or a null image (not asked for, or asked for after
    /// the decoding had started).
    QImage scaledImage(const QString& url, const QSize& scaledSize, Qt::AspectRatioMode aspect) const;

    QString cacheDirectory() const;
    /// Takes effect for the next stored picture and the next query; files are not moved.
    void setCacheDirectory(const QString& dir);

    qint64 maxDownloadSize() const;
    /// Largest accepted body in bytes (default 32 MiB); 0 or less restores the default.
    void setMaxDownloadSize(qint64 bytes);
    qint64 maxImagePixels() const;
    /// Largest accepted width × height, checked from the header (default 64 megapixels).
    void setMaxImagePixels(qint64 pixels);
    int transferTimeout() const;
    /// Longest time in milliseconds a download may take on the wire, its redirects included
    /// (default 30000). A request waiting for one of the few connections to its host is not
    /// on the wire yet: that wait is bounded by the downloads ahead of it and never fails it.
    void setTransferTimeout(int msecs);

    qint64 maxCacheSize() const;
    /// Bytes of pictures the disk cache keeps (default 256 MiB); 0 keeps every picture and a
    /// negative value restores the default. A smaller budget evicts at once.
    void setMaxCacheSize(qint64 bytes);
    /// Bytes of the pictures stored in the cache directory now.
    qint64 cacheSize() const;
    /// Removes the pictures, records and index the manager keeps in its cache directory, and
    /// nothing else found there.
    void clearCache();

    qint64 maxMemoryCacheSize() const;
    /// Bytes of decoded bitmaps the memory cache keeps alive on its own (default 64 MiB; a
    /// bitmap still held elsewhere costs nothing). 0 keeps none; negative restores the default.
    void setMaxMemoryCacheSize(qint64 bytes);
    /// The decoded bitmap of a local file (a null image when it does not decode), shared with
    /// every caller asking for the same unchanged file. `autoTransform` applies the EXIF
    /// orientation. Any thread.
    QImage loadImage(const QString& localPath, bool autoTransform = false) const;

Q_SIGNALS:
    void imageReady(QString remoteUrl, QString localPath);
    /// `img` is null for an SVG or when decoding was not asked for.
    void imageDataReady(QString remoteUrl, QString localPath, std::shared_ptr<QImage> img);
    void imageReadyError(const QString& url, int statusCode, int libCode);

private:
    struct Pending;
    struct Job;
    struct Outcome;
    struct Scaling;

    QString lookupStored(const QString& url, bool* stale) const;
    void revalidateInBackground(const QString& url);
    void scheduleIndexWrite() const;
    void writeIndex() const;
    ZRImageCacheStore::DiskCache& diskLocked() const;
    QSet<QString> busyHashesLocked(const QString& alsoUrl) const;
    void startDownload(const QString& url);
    void startProcessing(const QString& url, const QByteArray& body, const QString& suffix,
                         const QString& existingFile, int statusCode = 0,
                         const ZRImageCacheStore::Freshness* freshness = nullptr);
    void handleTransferFinished(const ZRImageTransferResult& result);
    static void readStoredFile(const Job& job, Outcome& out);
    static void storeDownloadedBody(const Job& job, Outcome& out);
    static void decodeInto(QImageReader& reader, const Job& job, Outcome& out);
    void finishProcessing(const Outcome& outcome);
    void failLater(const QString& url, int statusCode, int libCode);
    void fail(const QString& url, int statusCode, int libCode);
    QString cacheFileBase(const QString& url) const;

    mutable QMutex m_mutex; // guards the settings, m_index and m_disk
    QString m_cacheDir;
    qint64 m_maxDownloadSize;
    qint64 m_maxImagePixels;
    int m_transferTimeout;
    QHash<QString, QString> m_index; // url -> stored file, for what this manager stored
    qint64 m_maxCacheSize;
    mutable std::unique_ptr<ZRImageCacheStore::DiskCache> m_disk; // read on first use
    std::unique_ptr<ZRImageCacheStore::DecodedCache> m_decoded;
    mutable QMutex m_indexWriteMutex; // one index writer at a time
    QTimer* m_indexTimer = nullptr;
    QTemporaryDir* m_sessionDir = nullptr; // pictures the server asked not to keep

    ZRImageTransferQueue* m_transfers = nullptr;
    QThreadPool* m_pool = nullptr;
    QHash<QString, Pending*> m_pending;   // url -> its download or decoding, GUI thread only
    QHash<quint64, QString> m_downloads;  // transfer id -> url, for each download under way
    quint64 m_nextJobId = 1;
    // The answer being emitted and the scaled copies its decoding made.
    QString m_answerUrl;
    const QVector<Scaling>* m_answerScalings = nullptr;
};

Q_DECLARE_METATYPE(std::shared_ptr<QImage>)

#endif // ZRIMAGECACHEMANAGER_H
