// SPDX-License-Identifier: MIT
// The picture pipeline with 200 ZRImage widgets over 50 two-megapixel JPEGs:
//   - cold start: every picture fetched from a local HTTP server in its own thread; the
//     longest GUI-thread stall while they arrive, and the peak memory of the process;
//   - warm start: every picture already in the disk cache (a new manager, as after a
//     restart); GUI-thread time from the 200 setImagePath calls until all 200 are painted,
//     against decoding the 50 files once, and against 200 widgets without a cache (each
//     decodes its own file), alternating rounds and comparing medians;
//   - revalidation: a forced reload of all 50 with unchanged ETags, and the body bytes sent.
// Run it with -platform offscreen on a quiet machine; the figures are printed, not asserted.
#include "bench_stallmeter.h"
#include "images_httpserver.h"

#include <zrbaseapplication.h>
#include <zrimage.h>
#include <zrimagecachemanager.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidgets = 200;
constexpr int kPictures = 50;
constexpr int kWidth = 1632; // 1632 x 1224: two megapixels
constexpr int kHeight = 1224;
constexpr int kRounds = 5;

// A photo-like picture: smooth colour waves with a little grain, so that it compresses
// about as a photograph does.
QByteArray photoJpeg(quint32 seed)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    const double fx = 0.002 + rng.bounded(10) * 0.001;
    const double fy = 0.003 + rng.bounded(10) * 0.001;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int grain = int(rng.bounded(24));
            const int r = int(127 + 100 * std::sin(x * fx + seed)) + grain;
            const int g = int(127 + 100 * std::sin(y * fy + 2 * seed)) + grain;
            const int b = int(127 + 100 * std::sin((x + y) * 0.004)) + grain;
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// 200 widgets in a 20 x 10 grid of 64 x 48 thumbnails, painted once.
struct Wall
{
    QWidget window;
    QList<ZRImage*> images;

    Wall()
    {
        auto* grid = new QGridLayout(&window);
        grid->setSpacing(2);
        for (int i = 0; i < kWidgets; ++i) {
            auto* w = new ZRImage(&window);
            w->setFixedSize(64, 48);
            grid->addWidget(w, i / 20, i % 20);
            images << w;
        }
    }
};

// Shown and exposed before the clock starts, so that the timed repaint paints every widget.
bool showWall(Wall& wall)
{
    wall.window.show();
    return QTest::qWaitForWindowExposed(&wall.window);
}

} // namespace

class BenchPicturePipeline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void coldStart();
    void warmStart();
    void revalidation();

private:
    QString url(int i) const { return m_server->url(QStringLiteral("/photo%1.jpg").arg(i)); }

    QThread m_serverThread;
    ImagesHttpServer* m_server = nullptr;
    QTemporaryDir m_cacheDir;
    qint64 m_bodyBytes = 0;
};

void BenchPicturePipeline::initTestCase()
{
    m_server = new ImagesHttpServer;
    m_server->moveToThread(&m_serverThread);
    connect(&m_serverThread, &QThread::finished, m_server, &QObject::deleteLater);
    m_serverThread.start();
    bool listening = false;
    QMetaObject::invokeMethod(m_server, "start", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, listening));
    QVERIFY(listening);
    for (int i = 0; i < kPictures; ++i) {
        ImagesHttpServer::Route route;
        route.body = photoJpeg(quint32(i + 1));
        route.contentType = "image/jpeg";
        route.etag = "\"photo-" + QByteArray::number(i) + '"';
        m_bodyBytes += route.body.size();
        m_server->setRoute(QStringLiteral("/photo%1.jpg").arg(i), route);
    }
    qInfo("%d pictures of %d x %d, %.1f MiB of JPEG; %d widgets of 64 x 48", kPictures, kWidth, kHeight,
          m_bodyBytes / 1048576.0, kWidgets);
}

void BenchPicturePipeline::cleanupTestCase()
{
    ZR::app()->imageCacheManager = nullptr;
    m_serverThread.quit();
    m_serverThread.wait();
}

void BenchPicturePipeline::coldStart()
{
    // Three rounds, each with an empty disk cache; the last one fills the cache the warm
    // start reads.
    const qint64 peakBefore = peakResidentKiB();
    QList<double> longest;
    QList<double> total;
    for (int round = 0; round < 3; ++round) {
        QTemporaryDir scratch;
        ZRImageCacheManager manager;
        manager.setCacheDirectory(round == 2 ? m_cacheDir.path() : scratch.path());
        ZR::app()->imageCacheManager = &manager;
        QMetaObject::invokeMethod(m_server, [this]() { m_server->resetCounts(); }, Qt::BlockingQueuedConnection);
        Wall wall;
        QVERIFY(showWall(wall));

        QEventLoop loop;
        int finished = 0;
        for (ZRImage* w : qAsConst(wall.images)) {
            connect(w, &ZRImage::imageReadyFinished, this, [&finished, &loop]() {
                if (++finished == kWidgets)
                    QTimer::singleShot(0, &loop, &QEventLoop::quit); // after the last repaint
            });
        }
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kWidgets; ++i)
            wall.images.at(i)->setImagePath(url(i % kPictures));
        StallMeter stalls;
        stalls.start();
        loop.exec();
        total << clock.nsecsElapsed() / 1e6;
        stalls.stop();
        longest << stalls.longestMs();
        QCOMPARE(finished, kWidgets);
        QCOMPARE(m_server->totalRequests(), kPictures);
        ZR::app()->imageCacheManager = nullptr;
    }
    qInfo("cold start, 3 rounds: all shown after %.0f ms (median); longest GUI-thread stall while pictures "
          "arrived %.2f ms median, %.2f / %.2f / %.2f ms per round (goal < 16 ms)",
          median(total), median(longest), longest.at(0), longest.at(1), longest.at(2));
    qInfo("cold start: peak resident memory %.0f MiB (%.0f MiB before; the %d decoded bitmaps alone are %.0f MiB)",
          peakResidentKiB() / 1024.0, peakBefore / 1024.0, kPictures, kPictures * kWidth * kHeight * 4 / 1048576.0);
}

void BenchPicturePipeline::warmStart()
{
    // The disk cache holds all 50 now (cold start ran first).
    QStringList files;
    {
        ZRImageCacheManager probe;
        probe.setCacheDirectory(m_cacheDir.path());
        for (int i = 0; i < kPictures; ++i)
            files << probe.queryImage(url(i));
    }
    QVERIFY2(!files.contains(QString()), "the cold start did not fill the disk cache");

    QList<double> ours;
    QList<double> decodeOnce;
    QList<double> uncached;
    for (int round = 0; round < kRounds; ++round) {
        {
            QElapsedTimer t;
            t.start();
            QList<QImage> decoded;
            for (const QString& file : qAsConst(files))
                decoded << QImageReader(file).read();
            decodeOnce << t.nsecsElapsed() / 1e6;
            QVERIFY(!decoded.last().isNull());
        }
        {
            // As after a restart: a new manager with an empty memory cache over the same files.
            ZRImageCacheManager manager;
            manager.setCacheDirectory(m_cacheDir.path());
            ZR::app()->imageCacheManager = &manager;
            Wall wall;
            QVERIFY(showWall(wall));
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < kWidgets; ++i)
                wall.images.at(i)->setImagePath(url(i % kPictures));
            wall.window.repaint(); // every widget painted, at once
            ours << t.nsecsElapsed() / 1e6;
            QVERIFY(!wall.images.last()->getOriginImage().isNull());
            ZR::app()->imageCacheManager = nullptr;
        }
        {
            // The same wall without a cache: every widget decodes its own file.
            Wall wall;
            QVERIFY(showWall(wall));
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < kWidgets; ++i)
                wall.images.at(i)->setImagePath(files.at(i % kPictures));
            wall.window.repaint();
            uncached << t.nsecsElapsed() / 1e6;
        }
    }
    const double ratio = median(ours) / median(decodeOnce);
    qInfo("warm start, medians of %d alternating rounds: 200 widgets painted %.0f ms; 50 files decoded once %.0f ms; "
          "ratio %.2f (goal <= 1.3)",
          kRounds, median(ours), median(decodeOnce), ratio);
    qInfo("warm start: the same wall without a cache (200 decodes) %.0f ms, %.2f x the single decode",
          median(uncached), median(uncached) / median(decodeOnce));
}

void BenchPicturePipeline::revalidation()
{
    ZRImageCacheManager manager;
    manager.setCacheDirectory(m_cacheDir.path());
    ZR::app()->imageCacheManager = &manager;
    QMetaObject::invokeMethod(m_server, [this]() { m_server->resetCounts(); }, Qt::BlockingQueuedConnection);
    int answered = 0;
    connect(&manager, &ZRImageCacheManager::imageReady, this, [&answered]() { ++answered; });
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kPictures; ++i)
        manager.requestImage(url(i), true, true);
    QTRY_COMPARE_WITH_TIMEOUT(answered, kPictures, 30000);
    int notModified = 0;
    for (int i = 0; i < kPictures; ++i)
        notModified += m_server->notModifiedCount(QStringLiteral("/photo%1.jpg").arg(i));
    qInfo("revalidation of %d stored pictures: %d requests, %d answered 304, %lld body bytes sent "
          "(a full reload sends %lld), %.0f ms",
          kPictures, m_server->totalRequests(), notModified, m_server->bodyBytesSent(), m_bodyBytes, t.nsecsElapsed() / 1e6);
    ZR::app()->imageCacheManager = nullptr;
}

QTEST_MAIN(BenchPicturePipeline)
#include "bench_picturepipeline.moc"
