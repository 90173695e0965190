// SPDX-License-Identifier: MIT
#ifndef HOSTILE_HTTPSERVER_H
#define HOSTILE_HTTPSERVER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

class QTcpServer;
class QTcpSocket;

// A loopback HTTP server that lies, for fuzzing the image cache.
//
// Every path has the form /h/<seed>/<hop>. The answer to a path depends on the seed and the
// hop alone, never on arrival order, so a failing seed answers the same way when run again:
// a valid picture, or one fault drawn from the seed (a lying or huge Content-Length, a wrong
// Content-Type, broken chunking, headers split over many packets, a close or a stall in the
// middle of the head or the body, a redirect to another hop, to itself or back to the start,
// a status code from 100 to 599, a garbled status line, random bytes, a truncated, corrupted
// or huge-declaring PNG/JPEG/GIF/BMP/WebP, an SVG entity bomb or an SVG with a huge viewBox).
// Redirect targets are always 127.0.0.1: another port of this server, or a port nobody listens on.
//
// The server listens on several ports, so that many connections run at once (a client keeps
// only a few per host and port). It is meant to run in a thread of its own (HostileServerThread).
class HostileHttpServer : public QObject
{
    Q_OBJECT

public:
    // One planned answer; `steps` are written one after the other, each after its delay.
    struct Step
    {
        QByteArray bytes;
        int delayMs = 0;
    };
    struct Answer
    {
        QString fault;          // a short name, for failure messages
        QList<Step> steps;
        bool close = true;      // close the connection after the last step
        bool stall = false;     // after the last step keep the connection open and silent
        bool keepAlive = false; // read the next request on the same connection
        // A complete, well-framed 2xx answer: the body a correct client receives.
        bool delivers = false;
        QByteArray body;
    };

    explicit HostileHttpServer(QObject* parent = nullptr);
    ~HostileHttpServer() override;

    // Listens on `count` free ports of 127.0.0.1. Call it in the server's thread.
    Q_INVOKABLE bool start(int count);
    // Closes every connection and stops listening. Call it in the server's thread.
    Q_INVOKABLE void stop();

    // The first hop of `seed`, on the port the seed picks.
    QString url(quint64 seed) const;
    // `path` on the first port. Besides /h/<seed>/<hop>, the server answers /k/<fault>/<seed>/0
    // with that fault (see faultByName()) and /r/<seed> with a redirect to /k/0/<seed>/0, a
    // valid picture.
    QString urlOnFirstPort(const QString& path) const;
    // The answer planned for a hop, and the faults a seed's chain meets (at most `hops` hops).
    // `fault` (0 to faultCount() - 1, 0 is a valid picture) picks the fault instead of the seed.
    Answer plan(quint64 seed, int hop, int fault = -1) const;
    static int faultCount();
    static int faultByName(const QString& name);
    static QString faultName(int fault);
    QString describe(quint64 seed, int hops = 8) const;

    // The body of the last complete, well-framed 2xx answer sent for `seed`, if any.
    bool delivered(quint64 seed, QByteArray* body) const;
    int requestCount() const { return m_requests.load(); }
    int connectionCount() const { return m_connections.load(); }

private:
    void handleNewConnection(QTcpServer* server);
    void handleReadyRead(QTcpSocket* socket);
    void runStep(QTcpSocket* socket, int step);
    void finishAnswer(QTcpSocket* socket);

    QList<QTcpServer*> m_servers;
    QList<quint16> m_ports;
    quint16 m_closedPort = 0;
    QHash<QTcpSocket*, Answer> m_answers; // what each connection is sending now (server thread)
    QHash<QTcpSocket*, quint64> m_seeds;
    mutable QMutex m_mutex; // guards m_delivered; m_ports is set once before any request
    QHash<quint64, QByteArray> m_delivered;
    std::atomic<int> m_requests{0};
    std::atomic<int> m_connections{0};
};

// Runs a HostileHttpServer in a thread of its own for its lifetime.
class HostileServerThread
{
public:
    explicit HostileServerThread(int ports);
    ~HostileServerThread();
    HostileServerThread(const HostileServerThread&) = delete;
    HostileServerThread& operator=(const HostileServerThread&) = delete;

    bool started() const { return m_started; }
    HostileHttpServer* server() const { return m_server; }

private:
    QThread m_thread;
    HostileHttpServer* m_server = nullptr;
    bool m_started = false;
};

#endif // HOSTILE_HTTPSERVER_H
