// SPDX-License-Identifier: MIT
#include "images_httpserver.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Answers HTTP requests on a loopback port from a table of routes keyed by exact path, and keeps
// counts of what was asked and sent. A connection is accepted, its request head is gathered until
// the blank line, the route's delay runs if there is one, and a single response is written before
// the connection closes. Routes and counters share one mutex, held only for short lookups and
// updates, not while writing to a socket. The port is known only once start() has succeeded, so
// build URLs after it.
const char* reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The value of header `name` in a request head, matched without regard to case.
QByteArray headerValue(const QByteArray& head, const QByteArray& name)
{
    // Splitting at '\n' leaves a '\r' on each line, which trimmed() takes off the value. The first
    // matching line wins.
    const QList<QByteArray> lines = head.split('\n');
    for (const QByteArray& line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    // A missing header and one with an empty value look the same to the caller.
    return QByteArray();
}

} // namespace

ImagesHttpServer::ImagesHttpServer(QObject* parent)
    : QObject(parent)
{
}

ImagesHttpServer::~ImagesHttpServer() = default;

bool ImagesHttpServer::start()
{
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &ImagesHttpServer::handleNewConnection);
    }
    // Port 0 lets the system pick a free port. A repeated call while listening keeps the current
    // port.
    if (!m_server->isListening() && !m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    m_port.store(m_server->serverPort());
    return true;
}

QString ImagesHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

// Replaces an earlier route for the same path. A request still waiting out its delay gets the new
// route, since respond() looks it up again.
void ImagesHttpServer::setRoute(const QString& path, const Route& route)
{
    QMutexLocker lock(&m_mutex);
    m_routes.insert(path, route);
}

void ImagesHttpServer::setFile(const QString& path, const QByteArray& body, const QByteArray& contentType,
                               int delayMs)
{
    Route route;
    route.body = body;
    route.contentType = contentType;
    route.delayMs = delayMs;
    setRoute(path, route);
}

int ImagesHttpServer::requestCount(const QString& path) const
{
    QMutexLocker lock(&m_mutex);
    return m_counts.value(path);
}

int ImagesHttpServer::totalRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_total;
}

// Counts only the 304 answers produced by a matching conditional header, not routes whose own
// status is 304.
int ImagesHttpServer::notModifiedCount(const QString& path) const
{
    QMutexLocker lock(&m_mutex);
    return m_notModified.value(path);
}

qint64 ImagesHttpServer::bodyBytesSent() const
{
    QMutexLocker lock(&m_mutex);
    return m_bodyBytes;
}

QByteArray ImagesHttpServer::lastRequestHeader(const QString& path, const QByteArray& name) const
{
    QMutexLocker lock(&m_mutex);
    return headerValue(m_lastHeads.value(path), name);
}

void ImagesHttpServer::resetCounts()
{
    QMutexLocker lock(&m_mutex);
    m_counts.clear();
    m_notModified.clear();
    m_lastHeads.clear();
    m_total = 0;
    m_bodyBytes = 0;
}

quint16 ImagesHttpServer::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // Read before close(), after which serverPort() would return 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void ImagesHttpServer::handleNewConnection()
{
    // One newConnection signal can stand for several waiting connections, so drain them all.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { handleReadyRead(socket); });
    }
}

void ImagesHttpServer::handleReadyRead(QTcpSocket* socket)
{
    // The request head is kept on the socket until it is complete.
    QByteArray head = socket->property("tarnHead").toByteArray() + socket->readAll();
    // The bytes were already read above, so whatever follows the first request is dropped: one
    // answer per connection.
    if (socket->property("tarnAnswered").toBool())
        return;
    const int end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("tarnHead", head);
        return;
    }
    // Set before the delay starts, so that bytes arriving meanwhile cannot trigger a second
    // answer.
    socket->setProperty("tarnAnswered", true);
    // "GET /a.png?x=1 HTTP/1.1" gives the path "/a.png?x=1"; the query is part of the route key. A
    // line without a space gives an empty path.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
    int delay = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Requests are counted on arrival, before any delay.
        ++m_total;
        ++m_counts[path];
        m_lastHeads.insert(path, head.left(end));
        delay = m_routes.value(path).delayMs;
    }
    if (delay <= 0) {
        respond(socket, path, head.left(end));
        return;
    }
    // The client may disconnect during the delay and the socket be deleted; the guard is then null
    // and nothing is sent.
    const QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(delay, this, [this, guard, path, head, end]() {
        if (guard)
            respond(guard, path, head.left(end));
    });
}

void ImagesHttpServer::respond(QTcpSocket* socket, const QString& path, const QByteArray& request)
{
    Route route;
    bool known = false;
    {
        // Copies the route so that the answer is built without the lock.
        QMutexLocker lock(&m_mutex);
        known = m_routes.contains(path);
        route = m_routes.value(path);
    }
    if (!known) {
        route.status = 404;
        route.body = "not found";
        route.contentType = "text/plain";
    }
    const QByteArray ifNoneMatch = headerValue(request, "If-None-Match");
    const QByteArray ifModifiedSince = headerValue(request, "If-Modified-Since");
    // The date counts only when the request has no If-None-Match: a stale ETag with a matching
    // date still gets the full answer. Both are compared as exact strings, so a list of ETags does
    // not match.
    const bool notModified = route.status == 200
                             && ((!route.etag.isEmpty() && ifNoneMatch == route.etag)
                                 || (!route.lastModified.isEmpty() && ifNoneMatch.isEmpty()
                                     && ifModifiedSince == route.lastModified));
    if (notModified) {
        route.status = 304;
        route.body.clear();
        route.contentType.clear();
        route.declaredLength = -1;
    }
    QByteArray body = route.body;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    if (!route.contentType.isEmpty())
        head += "Content-Type: " + route.contentType + "\r\n";
    if (!route.location.isEmpty())
        head += "Location: " + route.location + "\r\n";
    if (!route.etag.isEmpty())
        head += "ETag: " + route.etag + "\r\n";
    if (!route.lastModified.isEmpty())
        head += "Last-Modified: " + route.lastModified + "\r\n";
    if (!route.cacheControl.isEmpty())
        head += "Cache-Control: " + route.cacheControl + "\r\n";
    if (!route.expires.isEmpty())
        head += "Expires: " + route.expires + "\r\n";
    // A declared length may differ from the body. With 300 bytes, declaring 100 sends 100, while
    // declaring 1000 sends all 300 and then closes early. With neither a declared length nor
    // sendLength, only the close marks the end of the body.
    if (route.declaredLength >= 0) {
        head += "Content-Length: " + QByteArray::number(route.declaredLength) + "\r\n";
        body.truncate(route.declaredLength);
    } else if (route.sendLength) {
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    {
        QMutexLocker lock(&m_mutex);
        // Added after truncation, so it counts the bytes handed to the socket, without the head.
        m_bodyBytes += body.size();
        if (notModified)
            ++m_notModified[path];
    }
    socket->write(head);
    socket->write(body);
    // Closes once the pending bytes are written; the disconnected signal then deletes the socket.
    socket->disconnectFromHost();
}
