// SPDX-License-Identifier: MIT
#include "images_helpers.h"
#include "tarntest.h"

#include <zrroundimage.h>

#include <QApplication>
#include <QNetworkReply>

using ImagesTest::CacheFixture;

// Checks the elliptical picture widget by rendering it and sampling pixels, first with local files
// and no cache, then with a CacheFixture whose server and manager play the remote side. The remote
// tests depend on timing: what is rendered before the event loop turns shows the state while
// waiting, and the manager's signals tell when an answer is out. Delays on the server keep the
// order of answers fixed.
class TestZRRoundImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and data row, so a test that builds no fixture has no cache
    // and its paths are loaded directly.
    void init() { ZR::app()->imageCacheManager = nullptr; }
    void roundClip();
    void aspectModeRescales();
    void localPathWithoutCache();
    void emptyPathIsRefused();
    void remoteArrivesByImageReady();
    void cachedRemoteShownAtOnce();
    void emptyPathAsksTheCacheNothing();
    void lateAnswerAfterDeletionIsHarmless();
    void outcomeSignalsAndStandIns_data();
    void outcomeSignalsAndStandIns();
};

void TestZRRoundImage::roundClip()
{
    // Declared before the widget and kept to the end, so the file exists whenever the widget reads
    // it.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/g.png");
    QVERIFY(ImagesTest::solid(80, 80, Qt::green).save(file));
    ZRRoundImage w(file);
    w.resize(80, 80);
    const QImage img = TarnTest::render(&w);
    TARN_COMPARE_COLOR(img.pixelColor(40, 40), QColor(Qt::green), 0);
    // Only a pixel or two from the rim, where smoothing may already mix the colour; the centre is
    // compared with tolerance 0.
    TARN_COMPARE_COLOR(img.pixelColor(40, 1), QColor(Qt::green), 40); // on the circle's top
    TARN_COMPARE_COLOR(img.pixelColor(2, 40), QColor(Qt::green), 40);
    // (3, 3) is about 51 pixels from the centre and the radius is 40, so the corners must stay
    // empty.
    for (const QPoint& corner : {QPoint(3, 3), QPoint(76, 3), QPoint(3, 76), QPoint(76, 76)})
        QCOMPARE(img.pixelColor(corner).alpha(), 0);
    // An ellipse for a wide widget.
    w.resize(120, 40);
    const QImage wide = TarnTest::render(&w);
    // The ellipse has half-axes of 60 and 20. (5, 20) gives (54.5 / 60)² = 0.83, which is inside;
    // (20, 3) gives 0.43 + 0.68 = 1.11, which is outside.
    TARN_COMPARE_COLOR(wide.pixelColor(5, 20), QColor(Qt::green), 0);
    QCOMPARE(wide.pixelColor(20, 3).alpha(), 0);
}

void TestZRRoundImage::aspectModeRescales()
{
    // A 40 x 20 picture, red left and blue right, always fills the ellipse: a keeping mode
    // rescales smoothly and the result is stretched to the widget again.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/h.png");
    QVERIFY(ImagesTest::halves(40, 20, Qt::red, Qt::blue).save(file));
    // A new widget for each mode, with the same probes, because the mode must not change what area
    // is covered.
    for (Qt::AspectRatioMode mode : {Qt::IgnoreAspectRatio, Qt::KeepAspectRatio, Qt::KeepAspectRatioByExpanding}) {
        ZRRoundImage w(file, mode);
        w.resize(60, 60);
        const QImage img = TarnTest::render(&w);
        // With the aspect kept, the picture would be 60 x 30 and leave 15 empty pixels above and
        // below, so y = 8 and y = 52 would show nothing.
        TARN_COMPARE_COLOR(img.pixelColor(20, 8), QColor(Qt::red), 8);
        TARN_COMPARE_COLOR(img.pixelColor(10, 30), QColor(Qt::red), 8);
        // The halves meet at x = 30; the probes stay 10 pixels or more away from the blend that
        // smooth scaling leaves there.
        TARN_COMPARE_COLOR(img.pixelColor(50, 30), QColor(Qt::blue), 8);
        TARN_COMPARE_COLOR(img.pixelColor(40, 52), QColor(Qt::blue), 8);
        QCOMPARE(img.pixelColor(4, 4).alpha(), 0);
    }
}

void TestZRRoundImage::localPathWithoutCache()
{
    // Constructed with a path and no cache: that path is loaded.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/b.png");
    QVERIFY(ImagesTest::solid(30, 30, Qt::blue).save(file));
    ZRRoundImage w(file, Qt::IgnoreAspectRatio);
    // The size is set after the path, so the picture loaded by the constructor has to follow it.
    w.resize(30, 30);
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(15, 15), QColor(Qt::blue), 0);

    const QString other = dir.path() + QStringLiteral("/r.png");
    QVERIFY(ImagesTest::solid(30, 30, Qt::red).save(other));
    // A second path on a live widget replaces the picture at once, without an event loop in
    // between.
    w.setImagePath(other);
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(15, 15), QColor(Qt::red), 0);
}

void TestZRRoundImage::emptyPathIsRefused()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/b.png");
    QVERIFY(ImagesTest::solid(30, 30, Qt::blue).save(file));
    ZRRoundImage w;
    w.resize(30, 30);
    // Without a path the widget paints nothing, not even a background.
    QCOMPARE(TarnTest::render(&w).pixelColor(15, 15).alpha(), 0);
    w.setImagePath(file);
    // Starts after the valid path was set, so the text it holds belongs to the refused call.
    TarnTest::LogCapture log;
    w.setImagePath(QString());
    // The check stops at the colon after the file name, so the message may move to another line of
    // the source.
    QVERIFY2(log.text().contains(QLatin1String("INFO [zrroundimage.cpp:"))
                 && log.text().contains(QLatin1String("<ZRRoundImage> image resource does not exist")),
             qPrintable(log.text()));
    // The refusal leaves the earlier picture in place.
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(15, 15), QColor(Qt::blue), 0);
}

void TestZRRoundImage::remoteArrivesByImageReady()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    // The avatar is held back long enough that the other answer surely comes first, even on
    // a loaded machine.
    fx.server.setFile(QStringLiteral("/avatar"), ImagesTest::encode(ImagesTest::solid(20, 20, Qt::red)), "image/png", 3000);
    fx.server.setFile(QStringLiteral("/other.png"), ImagesTest::encode(ImagesTest::solid(20, 20, Qt::blue)), "image/png");
    // The URL has no file suffix, so the picture cannot be recognised by its name.
    const QString url = fx.server.url(QStringLiteral("/avatar"));
    ZRRoundImage w(url);
    w.resize(20, 20);
    // The constructor has sent the request, but no answer can be in yet.
    QCOMPARE(TarnTest::render(&w).pixelColor(10, 10).alpha(), 0);
    // An answer for another URL is ignored.
    QSignalSpy ready(fx.manager.get(), &ZRImageCacheManager::imageReady);
    fx.manager->requestImage(fx.server.url(QStringLiteral("/other.png")), false, true);
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toString(), fx.server.url(QStringLiteral("/other.png")));
    // The manager has just announced the other picture; an empty widget shows that it compares the
    // URL.
    QCOMPARE(TarnTest::render(&w).pixelColor(10, 10).alpha(), 0);
    // Allows 15 seconds, since the avatar alone is held back for 3 of the default 5.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 15000);
    QCOMPARE(ready.at(1).at(0).toString(), url);
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(10, 10), QColor(Qt::red), 0);
    QCOMPARE(fx.server.requestCount(QStringLiteral("/avatar")), 1);

    // A failure leaves it as it was.
    w.setImagePath(fx.server.url(QStringLiteral("/gone.png")));
    // The failure needs the event loop to arrive, so a spy made after the call still sees it.
    QSignalSpy errors(fx.manager.get(), &ZRImageCacheManager::imageReadyError);
    QTRY_COMPARE(errors.count(), 1);
    // No error picture is set here, so the last good one stays; with one set,
    // outcomeSignalsAndStandIns() expects it to be shown.
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(10, 10), QColor(Qt::red), 0);
}

void TestZRRoundImage::cachedRemoteShownAtOnce()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/c.png"), ImagesTest::encode(ImagesTest::solid(20, 20, Qt::green)), "image/png");
    const QString url = fx.server.url(QStringLiteral("/c.png"));
    QSignalSpy ready(fx.manager.get(), &ZRImageCacheManager::imageReady);
    // Fills the cache before the widget exists; the wait below makes sure the picture is in.
    fx.manager->requestImage(url, false, true);
    QTRY_COMPARE(ready.count(), 1);
    ZRRoundImage w(url);
    w.resize(20, 20);
    // Rendered straight after construction, so the picture can only come from the cache.
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(10, 10), QColor(Qt::green), 0);
    QTest::qWait(50);
    QCOMPARE(ready.count(), 1); // nothing requested
    QCOMPARE(fx.server.requestCount(QStringLiteral("/c.png")), 1);
}

void TestZRRoundImage::emptyPathAsksTheCacheNothing()
{
    // An empty round image, however constructed, sends no refusal that an empty ZRImage
    // elsewhere would take for its own; a path given later is still fetched.
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/e.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::red)), "image/png");
    // In place before the widgets are made, so that a request from a constructor would be caught
    // too.
    QSignalSpy errors(fx.manager.get(), &ZRImageCacheManager::imageReadyError);
    QWidget parent;
    // On the stack and declared after its parent, so it is destroyed first and the parent never
    // tries to delete it.
    ZRRoundImage byParent(&parent);
    ZRRoundImage byDefault;
    // A refusal could arrive late, so the event loop runs for a while before the count.
    QTest::qWait(50);
    QCOMPARE(errors.count(), 0);
    byParent.resize(10, 10);
    byParent.setImagePath(fx.server.url(QStringLiteral("/e.png")));
    QTRY_COMPARE(fx.server.requestCount(QStringLiteral("/e.png")), 1);
    // The server counts a request before the picture has reached the widget, so the result is
    // polled by rendering again and again.
    QTRY_VERIFY(TarnTest::fuzzyColor(TarnTest::render(&byParent).pixelColor(5, 5), QColor(Qt::red), 0));
    QCOMPARE(errors.count(), 0);
}

void TestZRRoundImage::lateAnswerAfterDeletionIsHarmless()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/late.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::red)), "image/png", 150);
    QSignalSpy ready(fx.manager.get(), &ZRImageCacheManager::imageReady);
    // The answer takes 150 ms, so the widget is deleted while its request is open.
    auto* w = new ZRRoundImage(fx.server.url(QStringLiteral("/late.png")));
    w->resize(10, 10);
    w->show();
    delete w;
    // Runs the event loop until the manager has announced the picture, with its receiver already
    // gone.
    QTRY_COMPARE(ready.count(), 1);
}

void TestZRRoundImage::outcomeSignalsAndStandIns_data()
{
    // "path": "hit" (fetched before), "miss" (slow), "fail" (404), "local" (a file, no cache).
    QTest::addColumn<QString>("path");
    // True if the outcome signal must be sent before setImagePath() returns.
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<int>("statusCode"); // 0: imageReadyFinished expected
    QTest::addColumn<QColor>("shown");
    QTest::newRow("cache hit") << "hit" << true << 0 << QColor(Qt::red);
    QTest::newRow("fetched") << "miss" << false << 0 << QColor(Qt::red);
    QTest::newRow("failed") << "fail" << false << 404 << QColor(Qt::green);
    QTest::newRow("local file, no cache") << "local" << true << 0 << QColor(Qt::red);
}

void TestZRRoundImage::outcomeSignalsAndStandIns()
{
    // One outcome signal per load; the placeholder (blue) while waiting, the error picture
    // (green) after a failure.
    QFETCH(QString, path);
    QFETCH(bool, atOnce);
    QFETCH(int, statusCode);
    QFETCH(QColor, shown);
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/hit.png"), ImagesTest::encode(ImagesTest::solid(20, 20, Qt::red)), "image/png");
    fx.server.setFile(QStringLiteral("/miss.png"), ImagesTest::encode(ImagesTest::solid(20, 20, Qt::red)), "image/png", 300);
    // The row's name is also the file name: hit.png and miss.png are registered above, fail.png is
    // not and gets a 404.
    QString target = fx.server.url(QStringLiteral("/%1.png").arg(path));
    if (path == QLatin1String("hit")) {
        QSignalSpy ready(fx.manager.get(), &ZRImageCacheManager::imageReady);
        // Fetched ahead of the widget, so the load below finds the picture in the cache.
        fx.manager->requestImage(target, false, true);
        QTRY_COMPARE(ready.count(), 1);
    } else if (path == QLatin1String("local")) {
        // Removes the manager that the fixture provides, so the path is read as a plain file.
        ZR::app()->imageCacheManager = nullptr;
        target = fx.dir.path() + QStringLiteral("/l.png");
        QVERIFY(ImagesTest::solid(20, 20, Qt::red).save(target));
    }
    ZRRoundImage w;
    w.resize(20, 20);
    w.setPlaceholderImage(ImagesTest::solid(4, 4, Qt::blue));
    w.setErrorImage(ImagesTest::solid(4, 4, Qt::green));
    // Both spies must exist before setImagePath(), because the rows with atOnce send their signal
    // from within that call.
    QSignalSpy finished(&w, &ZRRoundImage::imageReadyFinished);
    QSignalSpy errors(&w, &ZRRoundImage::imageReadyError);
    w.setImagePath(target);
    // No event loop has run yet: a count of 1 means the signal came synchronously, 0 that the load
    // is pending.
    QCOMPARE(finished.count() + errors.count(), atOnce ? 1 : 0);
    if (!atOnce)
        TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(10, 10), QColor(Qt::blue), 0);
    // Adding both counts proves one outcome of either kind; the next line says which kind it was.
    QTRY_COMPARE(finished.count() + errors.count(), 1);
    QCOMPARE(errors.count(), statusCode ? 1 : 0);
    if (statusCode) {
        // The first argument is the HTTP status, the second the network error.
        QCOMPARE(errors.at(0).at(0).toInt(), statusCode);
        QCOMPARE(errors.at(0).at(1).toInt(), int(QNetworkReply::ContentNotFoundError));
    }
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(10, 10), shown, 0);

    // Someone else asking for the same path later does not make a second outcome.
    if (path != QLatin1String("local")) {
        // New spies that start at zero, so the wait below is for the answer to this second request
        // and not for an earlier one.
        QSignalSpy ready(fx.manager.get(), &ZRImageCacheManager::imageReady);
        QSignalSpy failed(fx.manager.get(), &ZRImageCacheManager::imageReadyError);
        fx.manager->requestImage(target, true, true);
        QTRY_COMPARE(ready.count() + failed.count(), 1);
    }
    // The manager has just announced the same path again, but the widget has its result and must
    // stay silent.
    QCOMPARE(finished.count() + errors.count(), 1);
}

TARN_TEST_MAIN(TestZRRoundImage)
#include "tst_zrroundimage.moc"
