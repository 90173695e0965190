// SPDX-License-Identifier: MIT
#ifndef IMAGES_HTTPSERVER_H
#define IMAGES_HTTPSERVER_H

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for the picture tests: each path answers with a
// chosen status, body, content type, delay and redirect target, and every request is
// counted. Each connection serves one request and is then closed.
//
// A route may carry validators (ETag, Last-Modified) and freshness headers (Cache-Control,
// Expires); a request whose If-None-Match or If-Modified-Since matches them is answered with
// 304 Not Modified and no body.
//
// Routes and counters may be used from any thread, so the server can run in a thread of
// its own (create it, move it there, then call start() through a blocking queued call).
class ImagesHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType;  // no Content-Type header when empty
        int delayMs = 0;         // wait this long before answering
        QByteArray location;     // Location header (for redirects) when not empty
        bool sendLength = true;  // false: no Content-Length, the body ends when the connection closes
        int declaredLength = -1; // a Content-Length other than the body's size (with the body cut to it)
        QByteArray etag{};       // ETag header, and the If-None-Match that earns a 304
        QByteArray lastModified{}; // Last-Modified header, and the If-Modified-Since that earns a 304
        QByteArray cacheControl{}; // Cache-Control header when not empty
        QByteArray expires{};    // Expires header when not empty
    };

    explicit ImagesHttpServer(QObject* parent = nullptr);
    ~ImagesHttpServer() override;

    // Listens on 127.0.0.1 on a free port.
    Q_INVOKABLE bool start();
    quint16 port() const { return m_port.load(); }
    // "http://127.0.0.1:<port><path>"
    QString url(const QString& path) const;

    void setRoute(const QString& path, const Route& route);
    // Convenience: a 200 answer with this body and content type.
    void setFile(const QString& path, const QByteArray& body, const QByteArray& contentType, int delayMs = 0);

    int requestCount(const QString& path) const;
    int totalRequests() const;
    // Requests of `path` answered with 304.
    int notModifiedCount(const QString& path) const;
    // Body bytes sent for every path since the last resetCounts().
    qint64 bodyBytesSent() const;
    // A header of the last request of `path` (empty when it had none).
    QByteArray lastRequestHeader(const QString& path, const QByteArray& name) const;
    void resetCounts();

    // A port on 127.0.0.1 on which nothing listens (found by listening and closing).
    static quint16 closedPort();

private:
    void handleNewConnection();
    void handleReadyRead(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QString& path, const QByteArray& head);

    QTcpServer* m_server = nullptr;
    std::atomic<quint16> m_port{0};
    mutable QMutex m_mutex;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_counts;
    QHash<QString, int> m_notModified;
    QHash<QString, QByteArray> m_lastHeads;
    int m_total = 0;
    qint64 m_bodyBytes = 0;
};

Q_DECLARE_METATYPE(ImagesHttpServer::Route)

#endif // IMAGES_HTTPSERVER_H
