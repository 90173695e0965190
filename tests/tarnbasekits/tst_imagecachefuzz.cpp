// SPDX-License-Identifier: MIT
// The image cache against a server that lies: every request meets a fault drawn from its
// seed (see hostile_httpserver.h). Whatever the server does, every request is answered
// exactly once, nothing half-written stays in the cache directory, memory stays bounded and
// the GUI thread is never held up.
//
// The normal suite runs a short, fixed set of seeds; scripts/fuzz-imagecache runs a long one.
// Environment: TARN_FUZZ_REQUESTS (default 150), TARN_FUZZ_SEED (the first seed, default 1),
// TARN_FUZZ_INFLIGHT (requests at once, default 24), TARN_FUZZ_VERBOSE (print every error
// with its seed and faults). A failure names the seeds to rerun alone:
//   TARN_FUZZ_SEED=<seed> TARN_FUZZ_REQUESTS=1 tst_imagecachefuzz
#include "hostile_httpserver.h"
#include "tarntest.h"

#include <zrimagecachemanager.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <QSet>

#include <functional>
#include <memory>
#include <random>

#include <unistd.h>

namespace {

int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

QString codesText(const QList<int>& codes)
{
    QStringList parts;
    for (int c : codes)
        parts << QString::number(c);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char(','));
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Nanoseconds this thread has waited, runnable, for a CPU (0 where the kernel does not say).
qint64 runQueueWait()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    return stat.readAll().split(' ').value(1).toLongLong();
}

// Measures how long the GUI thread goes without running its event loop. A tick that comes
// late because the machine gave the thread no CPU is not the thread's fault: the time it
// waited in the run queue is taken off.
class Watchdog : public QObject
{
public:
    explicit Watchdog(int intervalMs)
        : m_interval(intervalMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this]() { tick(); });
    }
    void start()
    {
        m_clock.start();
        m_run.start();
        m_wait = runQueueWait();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }

    qint64 worstRawMs = 0;     // longest gap between two ticks, beyond the interval
    qint64 worstBlockedMs = 0; // the same, less the time spent waiting for a CPU
    qint64 peakResident = 0;
    QString worstWhen;         // what was happening around the worst gap
    QStringList longGaps;      // the first gaps over 50 ms
    QString* context = nullptr;

private:
    void tick()
    {
        const qint64 gap = m_clock.restart();
        const qint64 wait = runQueueWait();
        const qint64 waited = (wait - m_wait) / 1000000;
        m_wait = wait;
        const qint64 raw = qMax<qint64>(0, gap - m_interval);
        const qint64 blocked = qMax<qint64>(0, raw - waited);
        worstRawMs = qMax(worstRawMs, raw);
        if (blocked > worstBlockedMs) {
            worstBlockedMs = blocked;
            worstWhen = context ? *context : QString();
        }
        if (blocked > 50 && longGaps.size() < 10)
            longGaps << QStringLiteral("%1 ms at %2 ms (%3)").arg(blocked).arg(m_run.elapsed()).arg(context ? *context : QString());
        if (++m_ticks % 10 == 0)
            peakResident = qMax(peakResident, residentBytes());
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_run;
    qint64 m_wait = 0;
    int m_interval;
    int m_ticks = 0;
};

struct Request
{
    quint64 seed = 0;
    int asked = 0;
    int answered = 0;
    int successes = 0;
    QString lastPath;       // the local file of the last success
    bool lastOk = false;
    QList<int> codes;       // libCode of every error
    QSize decodedSize;      // of the bitmap given with the last success
};

} // namespace

class TestImageCacheFuzz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void neighboursOfFailingConnections_data();
    void neighboursOfFailingConnections();
    void queuedBehindStalledTransfers_data();
    void queuedBehindStalledTransfers();
    void hostileServer();
};

void TestImageCacheFuzz::neighboursOfFailingConnections_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("redirect");
    QTest::newRow("closed at once") << "close at once" << false;
    QTest::newRow("closed at once, after a redirect") << "close at once" << true;
    QTest::newRow("broken chunking, after a redirect") << "broken chunking" << true;
    QTest::newRow("refused huge length, after a redirect") << "huge Content-Length" << true;
}

// Connections to one server that fail must not take down the requests waiting for a free
// connection to the same server: those never reached it. Asked for together, half the
// requests meet a fault and half a valid picture (directly or after a redirect answered with
// "Connection: close"); every valid one arrives.
void TestImageCacheFuzz::neighboursOfFailingConnections()
{
    QFETCH(QString, fault);
    QFETCH(bool, redirect);
    HostileServerThread thread(1);
    QVERIFY(thread.started());
    HostileHttpServer* server = thread.server();
    QTemporaryDir dir;
    ZRImageCacheManager manager;
    manager.setCacheDirectory(dir.path());
    QHash<QString, QString> answers; // url -> "ok" or "status, code"
    QObject receiver;
    connect(&manager, &ZRImageCacheManager::imageDataReady, &receiver,
            [&answers](QString url, QString, std::shared_ptr<QImage>) { answers.insert(url, QStringLiteral("ok")); });
    connect(&manager, &ZRImageCacheManager::imageReadyError, &receiver, [&answers](const QString& url, int status, int code) {
        answers.insert(url, QStringLiteral("status %1, code %2").arg(status).arg(code));
    });
    const int faultId = HostileHttpServer::faultByName(fault);
    QVERIFY(faultId > 0);
    QStringList valid;
    for (int i = 1; i <= 12; ++i) {
        manager.requestImage(server->urlOnFirstPort(QStringLiteral("/k/%1/%2/0").arg(faultId).arg(i)), false, true);
        valid << server->urlOnFirstPort(redirect ? QStringLiteral("/r/%1").arg(100 + i) : QStringLiteral("/k/0/%1/0").arg(100 + i));
        manager.requestImage(valid.last(), false, true);
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 24, 20000);
    for (const QString& url : qAsConst(valid))
        QVERIFY2(answers.value(url) == QLatin1String("ok"), qPrintable(url + QStringLiteral(": ") + answers.value(url)));
}

void TestImageCacheFuzz::queuedBehindStalledTransfers_data()
{
    QTest::addColumn<int>("redirectEvery"); // a redirect to a valid picture at every n-th place
    QTest::newRow("pictures and redirects") << 2;
    QTest::newRow("redirects only") << 1;
}

// Four transfers the server never answers hold four of the five connections to the host for
// the whole deadline. The 68 other requests to the same host wait their turn behind them, and
// most of them wait longer than the deadline: waiting is no part of the transfer's time, so
// every valid picture (and every redirect to one) arrives, and only the stalled ones time out.
void TestImageCacheFuzz::queuedBehindStalledTransfers()
{
    QFETCH(int, redirectEvery);
    HostileServerThread thread(1);
    QVERIFY(thread.started());
    HostileHttpServer* server = thread.server();
    QTemporaryDir dir;
    ZRImageCacheManager manager;
    manager.setCacheDirectory(dir.path());
    manager.setTransferTimeout(1000);
    QHash<QString, QString> answers; // url -> "ok" or "status, code"
    QObject receiver;
    connect(&manager, &ZRImageCacheManager::imageDataReady, &receiver,
            [&answers](QString url, QString, std::shared_ptr<QImage>) { answers.insert(url, QStringLiteral("ok")); });
    connect(&manager, &ZRImageCacheManager::imageReadyError, &receiver, [&answers](const QString& url, int status, int code) {
        answers.insert(url, QStringLiteral("status %1, code %2").arg(status).arg(code));
    });
    const int stall = HostileHttpServer::faultByName(QStringLiteral("stall mid-head"));
    QVERIFY(stall > 0);
    QStringList stalled;
    QStringList valid;
    for (int i = 0; i < 72; ++i) {
        QString path;
        if (i < 4)
            stalled << (path = QStringLiteral("/k/%1/%2/0").arg(stall).arg(i + 1));
        else
            valid << (path = i % redirectEvery ? QStringLiteral("/k/0/%1/0").arg(i + 1) : QStringLiteral("/r/%1").arg(i + 1));
        manager.requestImage(server->urlOnFirstPort(path), false, true);
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 72, 30000);
    QStringList lost;
    for (const QString& path : qAsConst(valid)) {
        const QString answer = answers.value(server->urlOnFirstPort(path));
        if (answer != QLatin1String("ok"))
            lost << path + QStringLiteral(": ") + answer;
    }
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 valid requests failed: ").arg(lost.size()).arg(valid.size())
                                        + lost.join(QStringLiteral("; "))));
    const QString timedOut = QStringLiteral("status 0, code %1").arg(int(ZRImageCacheManager::TimeoutError));
    for (const QString& path : qAsConst(stalled)) {
        const QString answer = answers.value(server->urlOnFirstPort(path));
        QVERIFY2(answer == timedOut, qPrintable(path + QStringLiteral(": ") + answer));
    }
}

void TestImageCacheFuzz::hostileServer()
{
    const int total = envInt("TARN_FUZZ_REQUESTS", 150);
    const quint64 firstSeed = quint64(envInt("TARN_FUZZ_SEED", 1));
    const int inFlightMax = envInt("TARN_FUZZ_INFLIGHT", 24);
    const bool verbose = qEnvironmentVariableIsSet("TARN_FUZZ_VERBOSE"); // every error, with its seed
    const int transferTimeout = 1500;
    const qint64 maxPixels = 4000000;

    HostileServerThread thread(4);
    QVERIFY(thread.started());
    HostileHttpServer* server = thread.server();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString cacheDir = dir.path() + QStringLiteral("/cache");

    auto manager = std::make_unique<ZRImageCacheManager>();
    manager->setCacheDirectory(cacheDir);
    manager->setMaxDownloadSize(1024 * 1024);
    manager->setMaxImagePixels(maxPixels);
    manager->setTransferTimeout(transferTimeout);

    QHash<QString, Request> requests;
    QStringList violations;
    QHash<QString, QString> readyPath; // url -> path of an imageReady still waiting for its imageDataReady
    QHash<int, int> errorCodes;
    int issued = 0;
    int inFlight = 0;
    int reRequests = 0;
    int answers = 0;
    QList<qint64> quarters; // MiB
    QString context;
    std::mt19937_64 pick(firstSeed);

    auto violation = [&violations, &requests, server](const QString& url, const QString& what) {
        const quint64 seed = requests.value(url).seed;
        violations << QStringLiteral("seed %1 (%2): %3 [%4]").arg(seed).arg(server->describe(seed), what, url);
    };
    std::function<void()> topUp;
    auto answered = [&](const QString& url, bool ok) {
        if (!requests.contains(url)) {
            violations << QStringLiteral("an answer for a URL never asked: %1").arg(url);
            return;
        }
        Request& r = requests[url];
        ++r.answered;
        // Resident memory after each quarter of the run: a leak grows with every quarter,
        // a high-water mark does not.
        if (++answers * 4 % total < 4 && answers * 4 / total > quarters.size())
            quarters << residentBytes() / (1024 * 1024);
        if (r.answered > r.asked)
            violation(url, QStringLiteral("answered %1 times for %2 requests").arg(r.answered).arg(r.asked));
        r.lastOk = ok;
        --inFlight;
        context = QStringLiteral("answer for seed %1").arg(r.seed);
        topUp(); // as a control would: the next request from inside the answer
    };

    QObject receiver;
    connect(manager.get(), &ZRImageCacheManager::imageReady, &receiver, [&](QString url, QString path) {
        if (readyPath.contains(url))
            violation(url, QStringLiteral("imageReady twice without imageDataReady"));
        readyPath.insert(url, path);
    });
    connect(manager.get(), &ZRImageCacheManager::imageDataReady, &receiver,
            [&](QString url, QString path, std::shared_ptr<QImage> img) {
                if (readyPath.value(url, QStringLiteral("\n")) != path)
                    violation(url, QStringLiteral("imageDataReady without a matching imageReady"));
                readyPath.remove(url);
                Request& r = requests[url];
                ++r.successes;
                r.lastPath = path;
                // The file is looked at after the run: reading and decoding it here would hold
                // up the GUI thread, which the run measures.
                r.decodedSize = img && !img->isNull() ? img->size() : QSize();
                if (!QFileInfo(path).isFile())
                    violation(url, QStringLiteral("success names no cached file: %1").arg(path));
                answered(url, true);
            });
    connect(manager.get(), &ZRImageCacheManager::imageReadyError, &receiver, [&](const QString& url, int status, int code) {
        if (readyPath.contains(url))
            violation(url, QStringLiteral("an error after imageReady"));
        ++errorCodes[code];
        requests[url].codes << code;
        if (verbose)
            qInfo("seed %llu: status %d, code %d (%s)", requests.value(url).seed, status, code,
                  qPrintable(server->describe(requests.value(url).seed)));
        answered(url, false);
    });

    QElapsedTimer clock;
    clock.start();
    topUp = [&]() {
        while (inFlight < inFlightMax && issued < total) {
            ++issued;
            ++inFlight;
            // Now and then a URL already answered again, from the cache or downloaded anew.
            QList<QString> done;
            if (pick() % 10 == 0) {
                for (auto it = requests.cbegin(); it != requests.cend(); ++it) {
                    if (it->answered == it->asked)
                        done << it.key();
                }
            }
            const bool decode = pick() % 4 != 0;
            if (!done.isEmpty()) {
                std::sort(done.begin(), done.end());
                const QString url = done.at(int(pick() % quint64(done.size())));
                ++requests[url].asked;
                ++reRequests;
                manager->requestImage(url, pick() % 2 == 0, decode);
                continue;
            }
            const quint64 seed = firstSeed + quint64(issued - reRequests - 1);
            const QString url = server->url(seed);
            Request& r = requests[url];
            r.seed = seed;
            ++r.asked;
            context = QStringLiteral("request for seed %1").arg(seed);
            manager->requestImage(url, false, decode);
        }
    };

    const qint64 baseline = residentBytes();
    Watchdog watchdog(10);
    watchdog.context = &context;
    watchdog.start();
    QTimer::singleShot(0, &receiver, [&topUp]() { topUp(); });
    // Every request ends within its transfer limit; a generous bound for the whole run.
    const int deadline = 60000 + total * transferTimeout / qMax(1, inFlightMax / 4);
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&]() {
        if ((issued == total && inFlight == 0) || clock.elapsed() > deadline)
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    watchdog.stop();
    const qint64 elapsed = clock.elapsed();
    // A late answer would show up here.
    QTest::qWait(transferTimeout + 200);
    const qint64 end = residentBytes();

    for (auto it = requests.cbegin(); it != requests.cend(); ++it) {
        if (it->answered < it->asked)
            violation(it.key(), QStringLiteral("unanswered (%1 of %2)").arg(it->answered).arg(it->asked));
        QByteArray stored;
        if (it->successes > 0) {
            QFile file(it->lastPath);
            stored = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        // A stored copy that does not decode when a later request asks for its bitmap is
        // dropped, and that request fails with UndecodableError: the earlier success's file
        // may then be gone.
        const bool droppedSince = !it->lastOk && !it->codes.isEmpty()
                                  && it->codes.last() == ZRImageCacheManager::UndecodableError && stored.isEmpty();
        if (it->successes > 0 && !droppedSince) {
            if (!it->lastPath.startsWith(cacheDir + QLatin1Char('/')) || stored.isEmpty())
                violation(it.key(), QStringLiteral("success names no cached picture: %1 (asked %2 times, %3 successes, last %4, error codes %5)")
                                        .arg(it->lastPath).arg(it->asked).arg(it->successes)
                                        .arg(it->lastOk ? QStringLiteral("ok") : QStringLiteral("an error"))
                                        .arg(codesText(it->codes)));
            // What was stored is what the server sent, when its answer was complete and well framed.
            QByteArray sent;
            int sentSize = 0;
            if (it->lastOk && server->delivered(it->seed, &sent, &sentSize)
                && sent != QCryptographicHash::hash(stored, QCryptographicHash::Sha1))
                violation(it.key(), QStringLiteral("stored %1 bytes, the server sent %2 others").arg(stored.size()).arg(sentSize));
            if (it->decodedSize.isValid()) {
                const QSize size = QImage::fromData(stored).size();
                if (qint64(it->decodedSize.width()) * it->decodedSize.height() > maxPixels || size != it->decodedSize)
                    violation(it.key(), QStringLiteral("answered with %1 x %2, the stored file decodes to %3 x %4")
                                            .arg(it->decodedSize.width()).arg(it->decodedSize.height())
                                            .arg(size.width()).arg(size.height()));
            }
        }
        if (it->successes == 0 && !manager->queryImage(it.key()).isEmpty())
            violation(it.key(), QStringLiteral("never fetched, yet the cache names %1").arg(manager->queryImage(it.key())));
    }
    manager.reset();

    // Only whole pictures, each the file of some success, in the cache directory.
    QSet<QString> answeredFiles;
    for (const Request& r : qAsConst(requests)) {
        if (r.successes > 0)
            answeredFiles.insert(QFileInfo(r.lastPath).fileName());
    }
    // Whole pictures named by the hash of their URL, and the cache's own index.
    static const QRegularExpression stored(
        QStringLiteral("^([0-9a-f]{40}\\.(png|jpg|jpeg|gif|bmp|webp|svg|ico|img)|tarn-images\\.index)$"));
    const QStringList files = QDir(cacheDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : files) {
        if (!stored.match(name).hasMatch())
            violations << QStringLiteral("a stray file in the cache directory: %1").arg(name);
        else if (!answeredFiles.contains(name) && name != QLatin1String("tarn-images.index"))
            violations << QStringLiteral("a file no success named: %1").arg(name);
    }

    QStringList codes;
    for (auto it = errorCodes.cbegin(); it != errorCodes.cend(); ++it)
        codes << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    std::sort(codes.begin(), codes.end());
    int successes = 0;
    for (const Request& r : qAsConst(requests))
        successes += r.successes;
    const qint64 mib = 1024 * 1024;
    qInfo("%d requests (seeds %llu..%llu, %d repeated) in %lld ms: %d successes, %d errors; server saw %d requests on %d connections",
          total, firstSeed, firstSeed + quint64(total - reRequests - 1), reRequests, elapsed, successes, total - successes,
          server->requestCount(), server->connectionCount());
    qInfo("error codes (libCode:count): %s", qPrintable(codes.join(QLatin1Char(' '))));
    QStringList atQuarters;
    for (qint64 q : qAsConst(quarters))
        atQuarters << QString::number(q);
    qInfo("resident memory: %lld MiB at the start, peak %lld MiB, %lld MiB at the end; after each quarter of the answers: %s MiB",
          baseline / mib, qMax(watchdog.peakResident, end) / mib, end / mib, qPrintable(atQuarters.join(QStringLiteral(", "))));
    qInfo("GUI thread: longest gap %lld ms beyond the tick, %lld ms not counting waits for a CPU (%s)", watchdog.worstRawMs,
          watchdog.worstBlockedMs, qPrintable(watchdog.worstWhen));
    qInfo("%d files in the cache directory", int(files.size()));
    if (!watchdog.longGaps.isEmpty())
        qInfo("GUI thread held up: %s", qPrintable(watchdog.longGaps.join(QStringLiteral("; "))));

    if (!violations.isEmpty()) {
        const int shown = qMin(20, int(violations.size()));
        QFAIL(qPrintable(QStringLiteral("%1 violations, the first %2:\n  %3\nRerun one seed alone with TARN_FUZZ_SEED=<seed> "
                                        "TARN_FUZZ_REQUESTS=1.")
                             .arg(violations.size())
                             .arg(shown)
                             .arg(violations.mid(0, shown).join(QStringLiteral("\n  ")))));
    }
    // Bodies are held to 1 MiB and pictures to 4 megapixels (16 MiB decoded), a few at a time,
    // and the decoded pictures are kept in a bounded memory cache; freed memory stays with the
    // allocator, so the resident size is a high-water mark. It levels off: a leak would keep it
    // growing through the second half of a long run. (The sanitizer's quarantine keeps freed
    // memory for a while on top; its leak check covers leaks there.)
#if defined(__SANITIZE_ADDRESS__)
    const qint64 allowed = 1536 * mib;
    const qint64 secondHalf = 384;
#else
    const qint64 allowed = 512 * mib;
    const qint64 secondHalf = 64;
#endif
    const qint64 peak = qMax(watchdog.peakResident, end);
    QVERIFY2(peak - baseline < allowed, qPrintable(QStringLiteral("resident memory grew by %1 MiB").arg((peak - baseline) / mib)));
    if (total >= 1000 && quarters.size() == 4) {
        QVERIFY2(quarters.at(3) - quarters.at(1) < secondHalf,
                 qPrintable(QStringLiteral("resident memory grew by %1 MiB in the second half of the run")
                                .arg(quarters.at(3) - quarters.at(1))));
    }
    QVERIFY2(watchdog.worstBlockedMs <= 50,
             qPrintable(QStringLiteral("the GUI thread was held up for %1 ms (%2)").arg(watchdog.worstBlockedMs).arg(watchdog.worstWhen)));
}

TARN_TEST_MAIN(TestImageCacheFuzz)
#include "tst_imagecachefuzz.moc"
