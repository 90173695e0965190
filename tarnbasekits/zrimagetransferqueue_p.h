// SPDX-License-Identifier: MIT
#ifndef ZRIMAGETRANSFERQUEUE_P_H
#define ZRIMAGETRANSFERQUEUE_P_H

#include "tarnbasekits_export.h"
#include "zrimagecachestore_p.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// What one fetch asks of the server.
struct ZRImageTransferRequest
{
    QUrl url;
    QByteArray ifNoneMatch;     // validators of a stored copy: a 304 confirms it
    QByteArray ifModifiedSince;
    int timeoutMs = 30000;      // time on the wire the whole fetch may take
    qint64 maxBodySize = 32LL * 1024 * 1024;
};

// How one fetch ended.
struct ZRImageTransferResult
{
    quint64 id = 0;
    QUrl url;            // the last hop asked for
    int statusCode = 0;  // of the last response received; 0 when none arrived
    // 0, a QNetworkReply::NetworkError, or a ZRImageCacheManager::ErrorCode.
    int libCode = 0;
    QByteArray body;     // of a successful final answer
    QString contentType;
    ZRImageCacheStore::Freshness freshness; // what the final answer said of itself
    int redirects = 0;   // followed
    int resends = 0;     // of the last hop
};

/**
 * The image cache manager's downloads: one GET per fetch, answered once by finished().
 *
 * Rules, in the order a fetch meets them:
 *   - Queue and cap: at most kConnectionsPerHost transfers per scheme, host and port are on
 *     the wire; the others wait here, in the order they were asked for, with the next hop of a
 *     transfer already under way (a redirect or a resend) ahead of every fresh fetch. A wait
 *     ends when a transfer ahead of it ends, so it is bounded by their deadlines.
 *   - Deadline: `timeoutMs` of time on the wire for the whole fetch, its hops and resends
 *     together. The clock stops while the fetch waits for a free connection or for its next
 *     hop, so waiting never fails a fetch on its own; TimeoutError when it runs out.
 *   - Redirects are followed here, each target checked first: http or https with a host, never
 *     from https to http (UnsafeRedirectError), at most kMaxRedirects (TooManyRedirectsError).
 *     A 304 is an answer, not a redirect.
 *   - Resends: a hop whose connection closed before one byte of an answer came never reached
 *     the server; a GET is sent again, up to kMaxResends times, each a little later.
 *   - Body size: a declared or received body larger than `maxBodySize` is refused
 *     (DownloadTooLargeError) and the transfer aborted.
 *
 * Lives in, and emits from, the thread that created it; not thread-safe. The header is not
 * installed: the class is exported only for its test.
 *
 *     auto* queue = new ZRImageTransferQueue(this);
 *     connect(queue, &ZRImageTransferQueue::finished, this, [](const ZRImageTransferQueue::Result& r) { ... });
 *     queue->fetch({QUrl("https://example.org/a.png")});
 */
class TARNBASEKITS_EXPORT ZRImageTransferQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int kConnectionsPerHost = 5;
    static constexpr int kMaxRedirects = 5;
    static constexpr int kMaxResends = 3;

    using Request = ZRImageTransferRequest;
    using Result = ZRImageTransferResult;

    explicit ZRImageTransferQueue(QObject* parent = nullptr);
    /// Transfers still open are aborted unanswered.
    ~ZRImageTransferQueue() override;

    /// Queues a fetch and returns its id (never 0); finished() answers it later, never from
    /// inside this call.
    quint64 fetch(const Request& request);

    /// Transfers on the wire to the host and port of `url`.
    int runningCount(const QUrl& url) const;
    /// Fetches and hops waiting for a free connection, all hosts together.
    int waitingCount() const { return int(m_continuing.size() + m_fresh.size()); }

Q_SIGNALS:
    void finished(const ZRImageTransferResult& result);

private:
    struct Transfer;

    void dispatch(Transfer* t, bool continuing);
    void send(Transfer* t);
    void sendLater(Transfer* t, int delayMs);
    void startWaiting();
    void pauseDeadline(Transfer* t);
    void handleMetaData(Transfer* t, QNetworkReply* reply);
    void handleReadyRead(Transfer* t, QNetworkReply* reply);
    void handleFinished(Transfer* t, QNetworkReply* reply);
    void handleTimeout(Transfer* t);
    void finish(Transfer* t, int statusCode, int libCode, QNetworkReply* reply = nullptr);

    QNetworkAccessManager* m_network = nullptr;
    QHash<quint64, Transfer*> m_transfers; // every fetch not yet answered
    QHash<QString, int> m_running;         // "scheme:host:port" -> transfers on the wire
    QList<quint64> m_continuing;           // next hops waiting for a connection, in order
    QList<quint64> m_fresh;                // fetches waiting for their first connection, in order
    quint64 m_nextId = 1;
};

#endif // ZRIMAGETRANSFERQUEUE_P_H
