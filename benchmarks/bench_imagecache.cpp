// SPDX-License-Identifier: MIT
// 200 image widgets asking for 50 distinct remote pictures at once from a local HTTP
// server running in its own thread. Reports the downloads made (one per URL) and the
// longest stretch during which the GUI thread did not get back to its event loop while
// the pictures arrived.
#include "bench_stallmeter.h"
#include "images_httpserver.h"

#include <zrbaseapplication.h>
#include <zrimage.h>
#include <zrimagecachemanager.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kWidgets = 200;
constexpr int kUrls = 50;
constexpr int kSide = 512; // pictures are kSide x kSide PNGs of noise, costly to decode

QByteArray noisePng(quint32 seed)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < kSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            line[x] = rng.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class BenchImageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoHundredWidgetsFiftyUrls();
};

void BenchImageCache::twoHundredWidgetsFiftyUrls()
{
    QThread serverThread;
    auto* server = new ImagesHttpServer;
    server->moveToThread(&serverThread);
    connect(&serverThread, &QThread::finished, server, &QObject::deleteLater);
    serverThread.start();
    bool listening = false;
    QMetaObject::invokeMethod(server, "start", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, listening));
    QVERIFY(listening);
    qint64 bodyBytes = 0;
    for (int i = 0; i < kUrls; ++i) {
        const QByteArray png = noisePng(quint32(i + 1));
        bodyBytes += png.size();
        server->setFile(QStringLiteral("/pic%1.png").arg(i), png, "image/png", (i * 7) % 40);
    }

    QTemporaryDir cacheDir;
    ZRImageCacheManager manager;
    manager.setCacheDirectory(cacheDir.path());
    ZR::app()->imageCacheManager = &manager;

    QWidget window;
    auto* grid = new QGridLayout(&window);
    QList<ZRImage*> images;
    for (int i = 0; i < kWidgets; ++i) {
        auto* w = new ZRImage(&window);
        w->setFixedSize(40, 40);
        grid->addWidget(w, i / 20, i % 20);
        images << w;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A plain event loop: QTest's waits sleep between rounds, which would count as stalls.
    QEventLoop loop;
    int finished = 0;
    for (ZRImage* w : qAsConst(images)) {
        connect(w, &ZRImage::imageReadyFinished, this, [&finished, &loop]() {
            if (++finished == kWidgets)
                loop.quit();
        });
    }
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);

    QElapsedTimer clock;
    clock.start();
    QElapsedTimer requestTime;
    requestTime.start();
    for (int i = 0; i < kWidgets; ++i)
        images.at(i)->setImagePath(server->url(QStringLiteral("/pic%1.png").arg(i % kUrls)));
    const qint64 requestNs = requestTime.nsecsElapsed();
    StallMeter stalls;
    stalls.start();
    loop.exec();
    const qint64 totalNs = clock.nsecsElapsed();
    stalls.stop();
    QCOMPARE(finished, kWidgets);

    const int downloads = server->totalRequests();
    qInfo("widgets: %d, distinct URLs: %d, picture bytes served: %lld", kWidgets, kUrls, bodyBytes);
    qInfo("downloads made: %d", downloads);
    qInfo("setImagePath for all widgets: %.2f ms", requestNs / 1e6);
    qInfo("all pictures shown after: %.1f ms", totalNs / 1e6);
    qInfo("longest GUI-thread stall while pictures arrived: %.2f ms", stalls.longestMs());
    QCOMPARE(downloads, kUrls);
    for (ZRImage* w : qAsConst(images))
        QCOMPARE(w->getOriginImage().size(), QSize(kSide, kSide));

    ZR::app()->imageCacheManager = nullptr;
    serverThread.quit();
    serverThread.wait();
}

QTEST_MAIN(BenchImageCache)
#include "bench_imagecache.moc"
