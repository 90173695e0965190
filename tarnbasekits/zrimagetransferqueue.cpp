// SPDX-License-Identifier: MIT
#include "zrimagetransferqueue_p.h"

#include "zrimagecachemanager.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

using ZRImageCacheStore::isHttpScheme;

// Requests to one host and port share QNetworkAccessManager's connections.
QString hostKey(const QUrl& url)
{
    return url.scheme() + QLatin1Char(':') + url.host() + QLatin1Char(':') + QString::number(url.port(0));
}

} // namespace

struct ZRImageTransferQueue::Transfer
{
    ~Transfer() { delete deadline; }

    quint64 id = 0;
    Request request;
    QUrl target;                  // the hop being fetched or waiting
    QString host;                 // hostKey(target), kept with it
    QNetworkReply* reply = nullptr;
    QTimer* deadline = nullptr;   // runs only while a hop is on the wire
    int budgetMs = 0;             // what is left of the deadline while it is stopped
    QByteArray body;
    int refusal = ZRImageCacheManager::NoError; // set before the transfer aborts its reply
    int redirects = 0;
    int resent = 0;               // times this hop was sent again after its connection closed unanswered
};

ZRImageTransferQueue::ZRImageTransferQueue(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

ZRImageTransferQueue::~ZRImageTransferQueue()
{
    for (Transfer* t : qAsConst(m_transfers)) {
        if (t->reply) {
            disconnect(t->reply, nullptr, this, nullptr);
            t->reply->abort();
        }
    }
    qDeleteAll(m_transfers);
    m_transfers.clear();
}

quint64 ZRImageTransferQueue::fetch(const Request& request)
{
    auto* t = new Transfer;
    t->id = m_nextId++;
    t->request = request;
    t->target = request.url;
    t->host = hostKey(t->target);
    t->budgetMs = qMax(0, request.timeoutMs);
    t->deadline = new QTimer(this);
    t->deadline->setSingleShot(true);
    const quint64 id = t->id;
    connect(t->deadline, &QTimer::timeout, this, [this, id]() {
        if (Transfer* t = m_transfers.value(id))
            handleTimeout(t);
    });
    m_transfers.insert(id, t);
    dispatch(t, false);
    return id;
}

int ZRImageTransferQueue::runningCount(const QUrl& url) const
{
    return m_running.value(hostKey(url));
}

// QNetworkAccessManager keeps a few connections per host and queues further requests; when
// one of those connections fails, it fails every request queued for that host with the same
// error, though none of them reached the server. So they queue here instead, one fewer than
// its connections, so that a request never waits there behind one still being wound down.
void ZRImageTransferQueue::dispatch(Transfer* t, bool continuing)
{
    bool queued = m_running.value(t->host) >= kConnectionsPerHost;
    if (!queued) {
        // A free connection belongs to those already waiting for this host.
        for (const QList<quint64>* list : {&m_continuing, &m_fresh}) {
            for (int i = 0; !queued && i < list->size(); ++i) {
                const Transfer* other = m_transfers.value(list->at(i));
                queued = other && other->host == t->host;
            }
        }
        if (queued)
            QTimer::singleShot(0, this, [this]() { startWaiting(); });
    }
    if (queued) {
        (continuing ? m_continuing : m_fresh).append(t->id);
        return;
    }
    send(t);
}

void ZRImageTransferQueue::send(Transfer* t)
{
    ++m_running[t->host];
    t->body.clear();

    // Redirects are followed here, not by Qt, so that each target is checked first.
    QNetworkRequest request(t->target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!t->request.ifNoneMatch.isEmpty())
        request.setRawHeader("If-None-Match", t->request.ifNoneMatch);
    if (!t->request.ifModifiedSince.isEmpty())
        request.setRawHeader("If-Modified-Since", t->request.ifModifiedSince);
    QNetworkReply* reply = m_network->get(request);
    t->reply = reply;
    t->deadline->start(t->budgetMs);
    const quint64 id = t->id;
    const QString host = t->host;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, id, reply]() {
        if (Transfer* t = m_transfers.value(id))
            handleMetaData(t, reply);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, id, reply]() {
        if (Transfer* t = m_transfers.value(id))
            handleReadyRead(t, reply);
    });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply, host]() {
        if (--m_running[host] <= 0)
            m_running.remove(host);
        if (!m_continuing.isEmpty() || !m_fresh.isEmpty())
            QTimer::singleShot(0, this, [this]() { startWaiting(); });
        reply->deleteLater();
        Transfer* t = m_transfers.value(id);
        if (t && t->reply == reply)
            handleFinished(t, reply);
    });
}

void ZRImageTransferQueue::sendLater(Transfer* t, int delayMs)
{
    // Not from inside the finished reply's signal: its connection is still being wound down
    // then, and a request started at once may be handed to it.
    const quint64 id = t->id;
    QTimer::singleShot(delayMs, this, [this, id]() {
        Transfer* t = m_transfers.value(id);
        if (t && !t->reply)
            dispatch(t, true);
    });
}

void ZRImageTransferQueue::startWaiting()
{
    for (QList<quint64>* list : {&m_continuing, &m_fresh}) {
        for (int i = 0; i < list->size();) {
            Transfer* t = m_transfers.value(list->at(i));
            if (!t || t->reply) {
                list->removeAt(i);
                continue;
            }
            if (m_running.value(t->host) >= kConnectionsPerHost) {
                ++i;
                continue;
            }
            list->removeAt(i);
            send(t);
        }
    }
}

void ZRImageTransferQueue::pauseDeadline(Transfer* t)
{
    t->budgetMs = qMax(0, t->deadline->remainingTime());
    t->deadline->stop();
}

void ZRImageTransferQueue::handleMetaData(Transfer* t, QNetworkReply* reply)
{
    if (t->reply != reply || t->refusal != ZRImageCacheManager::NoError)
        return;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > t->request.maxBodySize) {
        t->refusal = ZRImageCacheManager::DownloadTooLargeError;
        reply->abort();
    }
}

void ZRImageTransferQueue::handleReadyRead(Transfer* t, QNetworkReply* reply)
{
    if (t->reply != reply || t->refusal != ZRImageCacheManager::NoError)
        return;
    t->body += reply->readAll();
    if (t->body.size() > t->request.maxBodySize) {
        t->refusal = ZRImageCacheManager::DownloadTooLargeError;
        t->body.clear();
        reply->abort();
    }
}

void ZRImageTransferQueue::handleTimeout(Transfer* t)
{
    if (t->refusal != ZRImageCacheManager::NoError)
        return;
    if (!t->reply) {
        finish(t, 0, ZRImageCacheManager::TimeoutError);
        return;
    }
    t->refusal = ZRImageCacheManager::TimeoutError;
    t->reply->abort();
}

void ZRImageTransferQueue::handleFinished(Transfer* t, QNetworkReply* reply)
{
    t->reply = nullptr;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int statusCode = status.toInt();
    int libCode = t->refusal;
    if (libCode == ZRImageCacheManager::NoError && reply->error() != QNetworkReply::NoError)
        libCode = reply->error();
    // A server may close a kept connection just as a request goes out on it, and a failing
    // connection to a host takes down the requests Qt has queued for it: then not one byte of
    // an answer arrives and the request never reached the server. A GET is safe to send
    // again: a few times, each a little later, within the transfer's deadline.
    if (libCode == QNetworkReply::RemoteHostClosedError && t->resent < kMaxResends && t->body.isEmpty()
        && !status.isValid()) {
        pauseDeadline(t);
        ++t->resent;
        sendLater(t, 50 * (t->resent - 1));
        return;
    }
    const QVariant location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (libCode == ZRImageCacheManager::NoError && statusCode != 304 && statusCode >= 300 && statusCode < 400
        && location.isValid()) {
        const QUrl target = reply->url().resolved(location.toUrl());
        const QString from = reply->url().scheme().toLower();
        const QString to = target.scheme().toLower();
        if (!isHttpScheme(to) || target.host().isEmpty()
            || (from == QLatin1String("https") && to == QLatin1String("http"))) {
            libCode = ZRImageCacheManager::UnsafeRedirectError;
        } else if (t->redirects >= kMaxRedirects) {
            libCode = QNetworkReply::TooManyRedirectsError;
        } else {
            pauseDeadline(t);
            ++t->redirects;
            t->resent = 0;
            t->target = target;
            t->host = hostKey(target);
            sendLater(t, 0);
            return;
        }
    }
    if (libCode == ZRImageCacheManager::NoError) {
        t->body += reply->readAll();
        if (t->body.size() > t->request.maxBodySize)
            libCode = ZRImageCacheManager::DownloadTooLargeError;
    }
    finish(t, statusCode, libCode, reply);
}

void ZRImageTransferQueue::finish(Transfer* t, int statusCode, int libCode, QNetworkReply* reply)
{
    Result result;
    result.id = t->id;
    result.url = t->target;
    result.statusCode = statusCode;
    result.libCode = libCode;
    result.redirects = t->redirects;
    result.resends = t->resent;
    if (libCode == ZRImageCacheManager::NoError && reply) {
        result.body = t->body;
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        result.freshness = ZRImageCacheStore::freshnessOf(reply, QDateTime::currentMSecsSinceEpoch());
    }
    delete m_transfers.take(t->id);
    // From the event loop: a listener may delete the queue, which must not happen inside a
    // reply's own signal.
    QMetaObject::invokeMethod(this, [this, result]() { Q_EMIT finished(result); }, Qt::QueuedConnection);
}
