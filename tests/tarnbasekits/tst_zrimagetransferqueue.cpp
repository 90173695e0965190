// SPDX-License-Identifier: MIT
// The image cache's transfer queue on its own, against real HTTP servers on 127.0.0.1: the
// per-host cap, the deadline that counts only time on the wire, redirects and resends.
#include "hostile_httpserver.h"
#include "images_httpserver.h"
#include "tarntest.h"

#include <zrimagecachemanager.h>
#include <zrimagetransferqueue_p.h>

#include <QElapsedTimer>
#include <QNetworkReply>

#include <memory>

namespace {

const QByteArray kBody = "not really a picture, the queue does not look";

// A queue and what it answered, with the time of each answer since the fixture was made.
struct QueueFixture
{
    QueueFixture()
    {
        QObject::connect(&queue, &ZRImageTransferQueue::finished, &context, [this](const ZRImageTransferResult& r) {
            results.insert(r.id, r);
            at.insert(r.id, clock.elapsed());
            order << r.id;
        });
        started = server.start();
        clock.start();
    }

    quint64 fetch(const QString& path, int timeoutMs = 30000)
    {
        ZRImageTransferRequest request;
        request.url = QUrl(server.url(path));
        request.timeoutMs = timeoutMs;
        return queue.fetch(request);
    }
    // "ok" or "status S, code C", for failure messages that say what came instead.
    QString outcome(quint64 id) const
    {
        if (!results.contains(id))
            return QStringLiteral("unanswered");
        const ZRImageTransferResult& r = results.value(id);
        if (r.libCode == 0 && r.statusCode == 200 && r.body == kBody)
            return QStringLiteral("ok");
        return QStringLiteral("status %1, code %2").arg(r.statusCode).arg(r.libCode);
    }

    ImagesHttpServer server;
    bool started = false;
    ZRImageTransferQueue queue;
    QObject context;
    QHash<quint64, ZRImageTransferResult> results;
    QHash<quint64, qint64> at;
    QList<quint64> order;
    QElapsedTimer clock;
};

QString timedOut()
{
    return QStringLiteral("status 0, code %1").arg(int(ZRImageCacheManager::TimeoutError));
}

} // namespace

class TestZRImageTransferQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitingIsNotTransferTime();
    void capIsPerHostAndPort();
    void hopsShareOneDeadline_data();
    void hopsShareOneDeadline();
    void redirects_data();
    void redirects();
    void conditionalRequest();
    void closedBeforeAnyAnswerIsResent();
    void destroyedWithTransfersOpen();
};

// Ten transfers the server answers too late fill the five connections twice over, and three
// good ones wait behind them for about two deadlines: they still arrive, and the second five
// slow ones get their whole deadline once they are on the wire.
void TestZRImageTransferQueue::waitingIsNotTransferTime()
{
    QueueFixture fx;
    QVERIFY(fx.started);
    const int deadline = 400;
    QList<quint64> slow;
    QList<quint64> good;
    for (int i = 0; i < 10; ++i) {
        const QString path = QStringLiteral("/slow/%1").arg(i);
        fx.server.setFile(path, kBody, "image/png", 5000);
        slow << fx.fetch(path, deadline);
    }
    for (int i = 0; i < 3; ++i) {
        const QString path = QStringLiteral("/good/%1").arg(i);
        fx.server.setFile(path, kBody, "image/png");
        good << fx.fetch(path, deadline);
    }
    const QUrl host(fx.server.url(QStringLiteral("/")));
    QCOMPARE(fx.queue.runningCount(host), ZRImageTransferQueue::kConnectionsPerHost);
    QCOMPARE(fx.queue.waitingCount(), 8);

    QTRY_COMPARE_WITH_TIMEOUT(fx.results.size(), 13, 15000);
    // Timers may fire a little early; a tenth of the deadline is more than enough slack.
    const qint64 twoDeadlines = 2 * deadline - deadline / 10;
    for (int i = 0; i < 10; ++i) {
        QVERIFY2(fx.outcome(slow.at(i)) == timedOut(), qPrintable(QStringLiteral("slow %1: ").arg(i) + fx.outcome(slow.at(i))));
        if (i >= 5)
            QVERIFY2(fx.at.value(slow.at(i)) >= twoDeadlines,
                     qPrintable(QStringLiteral("slow %1 timed out after %2 ms").arg(i).arg(fx.at.value(slow.at(i)))));
    }
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(fx.outcome(good.at(i)) == QLatin1String("ok"), qPrintable(QStringLiteral("good %1: ").arg(i) + fx.outcome(good.at(i))));
        QVERIFY2(fx.at.value(good.at(i)) >= twoDeadlines,
                 qPrintable(QStringLiteral("good %1 arrived after %2 ms, it waited for less than two deadlines")
                                .arg(i).arg(fx.at.value(good.at(i)))));
    }
    QCOMPARE(fx.queue.runningCount(host), 0);
    QCOMPARE(fx.queue.waitingCount(), 0);
}

// A full host holds up only its own requests; the fetches that wait start in the order they
// were asked for, each as a connection comes free.
void TestZRImageTransferQueue::capIsPerHostAndPort()
{
    QueueFixture fx;
    QVERIFY(fx.started);
    ImagesHttpServer other;
    QVERIFY(other.start());
    QList<quint64> first;
    for (int i = 0; i < 8; ++i) {
        // The five on the wire end 300 ms apart; the three behind them are answered at once.
        const QString path = QStringLiteral("/held/%1").arg(i);
        fx.server.setFile(path, kBody, "image/png", i < 5 ? 300 * (i + 1) : 0);
        first << fx.fetch(path);
    }
    other.setFile(QStringLiteral("/free"), kBody, "image/png");
    ZRImageTransferRequest request;
    request.url = QUrl(other.url(QStringLiteral("/free")));
    const quint64 free = fx.queue.fetch(request);
    QCOMPARE(fx.queue.runningCount(request.url), 1);
    QCOMPARE(fx.queue.runningCount(QUrl(fx.server.url(QStringLiteral("/")))), 5);
    QCOMPARE(fx.queue.waitingCount(), 3);

    QTRY_COMPARE_WITH_TIMEOUT(fx.results.size(), 9, 15000);
    QCOMPARE(fx.order.first(), free);
    for (quint64 id : qAsConst(first))
        QCOMPARE(fx.outcome(id), QStringLiteral("ok"));
    // The three that waited went out only once one of the five had ended, and in the order
    // they were asked for.
    const QList<quint64> behind = first.mid(5);
    QList<quint64> waited;
    for (quint64 id : qAsConst(fx.order)) {
        if (behind.contains(id))
            waited << id;
    }
    QCOMPARE(waited, behind);
    QCOMPARE(fx.order.at(1), first.at(0));
}

void TestZRImageTransferQueue::hopsShareOneDeadline_data()
{
    QTest::addColumn<int>("deadline");
    QTest::addColumn<QString>("outcome");
    // Three hops of 250 ms each: 750 ms on the wire in all.
    QTest::newRow("longer than all hops") << 2000 << "ok";
    QTest::newRow("longer than each hop, shorter than all") << 600 << timedOut();
}

// Redirects do not start the clock again: the whole chain has one deadline.
void TestZRImageTransferQueue::hopsShareOneDeadline()
{
    QFETCH(int, deadline);
    QFETCH(QString, outcome);
    QueueFixture fx;
    QVERIFY(fx.started);
    ImagesHttpServer::Route hop;
    hop.status = 302;
    hop.delayMs = 250;
    hop.location = "/b";
    fx.server.setRoute(QStringLiteral("/a"), hop);
    hop.location = "/c";
    fx.server.setRoute(QStringLiteral("/b"), hop);
    fx.server.setFile(QStringLiteral("/c"), kBody, "image/png", 250);
    const quint64 id = fx.fetch(QStringLiteral("/a"), deadline);
    QTRY_VERIFY_WITH_TIMEOUT(fx.results.contains(id), 10000);
    QCOMPARE(fx.outcome(id), outcome);
    if (outcome == QLatin1String("ok")) {
        QCOMPARE(fx.results.value(id).redirects, 2);
        QCOMPARE(fx.results.value(id).url, QUrl(fx.server.url(QStringLiteral("/c"))));
    }
}

void TestZRImageTransferQueue::redirects_data()
{
    QTest::addColumn<int>("chain"); // redirects before the picture
    QTest::addColumn<QByteArray>("lastLocation"); // where the last redirect points; empty: the picture
    QTest::addColumn<QString>("outcome");
    QTest::newRow("five redirects") << 5 << QByteArray() << "ok";
    QTest::newRow("a sixth") << 6 << QByteArray() << QStringLiteral("status 302, code %1").arg(int(QNetworkReply::TooManyRedirectsError));
    QTest::newRow("to ftp") << 1 << QByteArray("ftp://127.0.0.1/p") << QStringLiteral("status 302, code %1").arg(int(ZRImageCacheManager::UnsafeRedirectError));
    QTest::newRow("to no host") << 2 << QByteArray("http:///p") << QStringLiteral("status 302, code %1").arg(int(ZRImageCacheManager::UnsafeRedirectError));
}

void TestZRImageTransferQueue::redirects()
{
    QFETCH(int, chain);
    QFETCH(QByteArray, lastLocation);
    QFETCH(QString, outcome);
    QueueFixture fx;
    QVERIFY(fx.started);
    ImagesHttpServer::Route hop;
    hop.status = 302;
    for (int i = 0; i < chain; ++i) {
        hop.location = i + 1 < chain || lastLocation.isEmpty() ? "/hop/" + QByteArray::number(i + 1) : lastLocation;
        fx.server.setRoute(QStringLiteral("/hop/%1").arg(i), hop);
    }
    fx.server.setFile(QStringLiteral("/hop/%1").arg(chain), kBody, "image/png");
    const quint64 id = fx.fetch(QStringLiteral("/hop/0"));
    QTRY_VERIFY_WITH_TIMEOUT(fx.results.contains(id), 10000);
    QCOMPARE(fx.outcome(id), outcome);
    if (outcome == QLatin1String("ok"))
        QCOMPARE(fx.results.value(id).redirects, chain);
}

// The validators of a stored copy go out with the request, and a 304 comes back as an answer.
void TestZRImageTransferQueue::conditionalRequest()
{
    QueueFixture fx;
    QVERIFY(fx.started);
    ImagesHttpServer::Route route;
    route.body = kBody;
    route.etag = "\"v1\"";
    route.location = "/elsewhere"; // a 304 is no redirect, whatever it carries
    fx.server.setRoute(QStringLiteral("/p"), route);
    ZRImageTransferRequest request;
    request.url = QUrl(fx.server.url(QStringLiteral("/p")));
    request.ifNoneMatch = "\"v1\"";
    request.ifModifiedSince = "Tue, 01 Dec 2026 10:00:00 GMT";
    const quint64 id = fx.queue.fetch(request);
    QTRY_VERIFY_WITH_TIMEOUT(fx.results.contains(id), 10000);
    const ZRImageTransferResult r = fx.results.value(id);
    QCOMPARE(r.libCode, 0);
    QCOMPARE(r.statusCode, 304);
    QCOMPARE(r.redirects, 0);
    QVERIFY(r.body.isEmpty());
    QCOMPARE(r.freshness.etag, QByteArray("\"v1\""));
    QCOMPARE(fx.server.lastRequestHeader(QStringLiteral("/p"), "If-None-Match"), QByteArray("\"v1\""));
    QCOMPARE(fx.server.lastRequestHeader(QStringLiteral("/p"), "If-Modified-Since"), request.ifModifiedSince);
    QCOMPARE(fx.server.requestCount(QStringLiteral("/elsewhere")), 0);
}

// A server that takes the request and closes the connection without a byte of answer: the
// GET goes out again three times, then the failure is reported.
void TestZRImageTransferQueue::closedBeforeAnyAnswerIsResent()
{
    HostileServerThread thread(1);
    QVERIFY(thread.started());
    ZRImageTransferQueue queue;
    QList<ZRImageTransferResult> results;
    QObject context;
    connect(&queue, &ZRImageTransferQueue::finished, &context, [&results](const ZRImageTransferResult& r) { results << r; });
    const int fault = HostileHttpServer::faultByName(QStringLiteral("close at once"));
    QVERIFY(fault > 0);
    ZRImageTransferRequest request;
    request.url = QUrl(thread.server()->urlOnFirstPort(QStringLiteral("/k/%1/1/0").arg(fault)));
    queue.fetch(request);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 10000);
    QCOMPARE(results.first().libCode, int(QNetworkReply::RemoteHostClosedError));
    QCOMPARE(results.first().statusCode, 0);
    QCOMPARE(results.first().resends, ZRImageTransferQueue::kMaxResends);
    // Qt itself may send a request again once when its connection drops.
    const int seen = thread.server()->requestCount();
    QVERIFY2(seen >= 1 + ZRImageTransferQueue::kMaxResends && seen <= 2 * (1 + ZRImageTransferQueue::kMaxResends),
             qPrintable(QStringLiteral("the server saw %1 requests").arg(seen)));
}

// Open and waiting transfers go with the queue, unanswered.
void TestZRImageTransferQueue::destroyedWithTransfersOpen()
{
    ImagesHttpServer server;
    QVERIFY(server.start());
    server.setFile(QStringLiteral("/slow"), kBody, "image/png", 2000);
    int answers = 0;
    QObject context;
    auto queue = std::make_unique<ZRImageTransferQueue>();
    connect(queue.get(), &ZRImageTransferQueue::finished, &context, [&answers](const ZRImageTransferResult&) { ++answers; });
    ZRImageTransferRequest request;
    request.url = QUrl(server.url(QStringLiteral("/slow")));
    for (int i = 0; i < 7; ++i)
        queue->fetch(request);
    QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(QStringLiteral("/slow")), 5, 5000);
    queue.reset();
    QTest::qWait(200);
    QCOMPARE(answers, 0);
}

TARN_TEST_MAIN(TestZRImageTransferQueue)
#include "tst_zrimagetransferqueue.moc"
