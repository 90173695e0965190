// SPDX-License-Identifier: MIT
#include "images_helpers.h"
#include "tarntest.h"

#include <zrimage.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QRandomGenerator>

using ImagesTest::CacheFixture;

namespace {

// One expected pixel. The data functions list several per row, and checkProbes compares them all
// against a single rendering of the widget.
struct Probe
{
    // Indexes the rendered image directly, so it has to lie inside the widget: QImage::pixelColor
    // gives an invalid colour outside its bounds.
    QPoint at;
    QColor color; // Qt::transparent: nothing painted there
};

// Writes `image` as a PNG file in `dir` and returns its path.
QString writePng(const QTemporaryDir& dir, const QString& name, const QImage& image)
{
    const QString path = dir.path() + QLatin1Char('/') + name;
    // An empty string stands for a failed save, so a test sees the failure as a missing path.
    return image.save(path, "PNG") ? path : QString();
}

// Copies a fixture under a name chosen by the caller, which lets svgBySuffix give the same content
// different suffixes. QFile::copy never overwrites, so `name` must not exist in `dir` yet; a
// failed copy gives an empty path.
QString copyFixture(const QTemporaryDir& dir, const QString& fixture, const QString& name)
{
    const QString path = dir.path() + QLatin1Char('/') + name;
    return QFile::copy(QStringLiteral(TARN_IMAGES_FIXTURES "/") + fixture, path) ? path : QString();
}

// Renders `w` once and stops at the first probe that differs by more than `tolerance`. QFAIL
// returns from this helper only: the test is marked as failed, but the calling function carries on
// with its next statement.
void checkProbes(QWidget* w, const QList<Probe>& probes, int tolerance)
{
    const QImage img = TarnTest::render(w);
    for (const Probe& p : probes) {
        const QColor actual = img.pixelColor(p.at);
        if (!TarnTest::fuzzyColor(actual, p.color, tolerance))
            QFAIL(qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")
                                 .arg(p.at.x())
                                 .arg(p.at.y())
                                 .arg(TarnTest::describe(actual), TarnTest::describe(p.color))));
    }
}

} // namespace

// Lets a probe list travel through QVariant, which is how addColumn and QFETCH hand the rows over.
// The macro has to stand at global scope, hence after the anonymous namespace.
Q_DECLARE_METATYPE(QList<Probe>)

class TestZRImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. With no manager installed
    // a path is loaded directly; a test that wants the cache creates a CacheFixture in its own
    // body.
    void init() { ZR::app()->imageCacheManager = nullptr; }
    void bitmapFillModes_data();
    void bitmapFillModes();
    void padLogsItsSizes();
    void svgAspectModes_data();
    void svgAspectModes();
    void svgBySuffix();
    void borderRadiusClips();
    void setPathRules();
    void setImageKeepsPaths();
    void undecodableFileStillFinishes();
    void hover();

    // From here on each test works with a CacheFixture; the ones above run without a cache
    // manager.
    void remoteMissThenHit();
    void forceReloadBypassesTheCache();
    void answerForAnotherUrlIsIgnored();
    void errorsArePassedOn_data();
    void errorsArePassedOn();
    void tenWidgetsOneDownload();
    void lateAnswerAfterDeletionIsHarmless();
    void localPathThroughTheCache();
    void emptyAnswerKeepsThePicture();
    void standInPictures_data();
    void standInPictures();
    void oneDecodeForTenWidgets();
    void workerScalesForTheFirstPaint_data();
    void workerScalesForTheFirstPaint();
};

// Probes are worked out by hand from the scaled size and offset of the picture. Where a mode
// leaves part of the widget empty, some probes lie there and expect transparency.
void TestZRImage::bitmapFillModes_data()
{
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    const QColor none(Qt::transparent);
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QList<Probe>>("probes");
    // The picture is 40 x 20, red on its left half and blue on its right.
    QTest::newRow("stretch covers") << int(ZRImage::Stretch) << QSize(100, 100)
                                    << QList<Probe>{{{5, 2}, red}, {{5, 97}, red}, {{95, 50}, blue}, {{95, 97}, blue}};
    // The smaller of 100 / 40 and 100 / 20 is 2.5, giving 100 x 50 at y 25 to 74. Rows 10 and 90
    // therefore fall into the empty bands.
    QTest::newRow("keep aspect, centred") << int(ZRImage::KeepAspect) << QSize(100, 100)
                                          << QList<Probe>{{{50, 10}, none}, {{50, 90}, none}, {{10, 30}, red},
                                                          {{90, 70}, blue}};
    // Here the height limits the scale: 50 / 20 = 2.5 gives 100 x 50 at x 50 to 149, with the
    // colours meeting at x 100.
    QTest::newRow("keep aspect, wide widget") << int(ZRImage::KeepAspect) << QSize(200, 50)
                                              << QList<Probe>{{{20, 25}, none}, {{180, 25}, none}, {{60, 25}, red},
                                                              {{140, 25}, blue}};
    QTest::newRow("expand stretches") << int(ZRImage::KeepAspectExpand) << QSize(100, 100)
                                      << QList<Probe>{{{5, 2}, red}, {{5, 97}, red}, {{95, 2}, blue}, {{95, 97}, blue}};
    // Tiles start at (0, 0), so a colour follows from x modulo 40: 45 becomes 5 (red), 65 becomes
    // 25 (blue), 85 becomes 5 (red).
    QTest::newRow("tile from origin") << int(ZRImage::Tile) << QSize(100, 100)
                                      << QList<Probe>{{{5, 5}, red}, {{25, 5}, blue}, {{45, 25}, red}, {{65, 45}, blue},
                                                      {{85, 95}, red}};
    // Offsets are (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40, so the picture covers x 30 to 69
    // and y 40 to 59. The probes sit in pairs on both sides of its edges, so a shift by one pixel
    // fails.
    QTest::newRow("pad, smaller picture centred") << int(ZRImage::Pad) << QSize(100, 100)
                                                  << QList<Probe>{{{29, 50}, none}, {{30, 40}, red}, {{49, 59}, red},
                                                                  {{50, 40}, blue}, {{69, 59}, blue}, {{70, 50}, none},
                                                                  {{50, 39}, none}, {{50, 60}, none}};
    // A value cast to the enum without a matching mode affects painting only: this row still has
    // to pass the checks for the finished signal and the 40 x 20 original.
    QTest::newRow("out of range draws nothing") << 7 << QSize(100, 100) << QList<Probe>{{{50, 50}, none}, {{5, 5}, none}};
}

void TestZRImage::bitmapFillModes()
{
    QFETCH(int, mode);
    QFETCH(QSize, widget);
    QFETCH(QList<Probe>, probes);
    QTemporaryDir dir;
    const QString file = writePng(dir, QStringLiteral("halves.png"), ImagesTest::halves(40, 20, Qt::red, Qt::blue));
    ZRImage w;
    w.resize(widget);
    // The spy has to exist before setImagePath, because without a cache the file is loaded and the
    // signal emitted inside that call.
    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
    w.setImagePath(file, static_cast<ZRImage::FillMode>(mode));
    QCOMPARE(finished.count(), 1);
    // The original keeps its own size in every mode; fitting it to the widget is a matter of
    // painting.
    QCOMPARE(w.getOriginImage().size(), QSize(40, 20));
    checkProbes(&w, probes, 8);
}

void TestZRImage::padLogsItsSizes()
{
    // Every pixel of the picture tells its own coordinates, so the part shown is exact.
    ZRImage w;
    w.setImage(ImagesTest::coordinates(300, 200), ZRImage::Pad);
    w.resize(100, 100);
    // The message is written while painting, so the capture has to be in place before the first
    // render.
    TarnTest::LogCapture log;
    QImage img = TarnTest::render(&w);
    // The central 100 x 100 part: source offsets ((300 - 100) / 2, (200 - 100) / 2).
    QCOMPARE(img.pixelColor(0, 0), ImagesTest::coordinateColor(100, 50));
    QCOMPARE(img.pixelColor(99, 99), ImagesTest::coordinateColor(199, 149));
    // Column and row differ here, and so do the offsets: 37 + 100 = 137 and 61 + 50 = 111. Swapped
    // axes would give another colour.
    QCOMPARE(img.pixelColor(37, 61), ImagesTest::coordinateColor(137, 111));
    // The last two numbers in the message are the size of the part shown, in each direction the
    // smaller of widget and picture: 100 of 300 and 100 of 200 here, 300 and 200 in the 400 x 400
    // widget below.
    QVERIFY2(log.text().contains(QLatin1String(
                 "DEBUG [zrimage.cpp:") ) && log.text().contains(QLatin1String(
                 "test image pad mode, w:100, h:100, imgw:300, imgh:200, cw:100, ch:100")),
             qPrintable(log.text()));

    // Unscaled at ((400 - 300) / 2, (400 - 200) / 2).
    w.resize(400, 400);
    img = TarnTest::render(&w);
    // The picture now covers x 50 to 349 and y 100 to 299. The three transparent pixels lie just
    // left of, above and right of it, next to painted corners.
    QCOMPARE(img.pixelColor(49, 100).alpha(), 0);
    QCOMPARE(img.pixelColor(50, 99).alpha(), 0);
    QCOMPARE(img.pixelColor(50, 100), ImagesTest::coordinateColor(0, 0));
    QCOMPARE(img.pixelColor(349, 299), ImagesTest::coordinateColor(299, 199));
    QCOMPARE(img.pixelColor(350, 299).alpha(), 0);
    QVERIFY(log.text().contains(QLatin1String("w:400, h:400, imgw:300, imgh:200, cw:300, ch:200")));

    // Cut on one side only: 300 x 200 in 400 x 100 shows rows 50 to 149 at x = 50.
    w.resize(400, 100);
    img = TarnTest::render(&w);
    QCOMPARE(img.pixelColor(50, 0), ImagesTest::coordinateColor(0, 50));
    QCOMPARE(img.pixelColor(349, 99), ImagesTest::coordinateColor(299, 149));
    // This pair of values occurs in neither of the earlier messages, so only the third size can
    // satisfy the check.
    QVERIFY(log.text().contains(QLatin1String("cw:300, ch:100")));
}

void TestZRImage::svgAspectModes_data()
{
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    const QColor none(Qt::transparent);
    // The narrow band at the left edge tells squeezing from cropping. Stretched to half width it
    // covers x 0 to 10, so the probe at x 5 is green. When cropped, the offset is (100 - 200) / 2
    // = -50, and the same probe shows picture column 55, which is red.
    const QColor green(Qt::green);
    // The SVG is 200 x 100: a green band (x 0 to 20), red up to x 100, then blue; the widget
    // is 100 x 100.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Probe>>("probes");
    QTest::newRow("stretch ignores the aspect")
        << int(ZRImage::Stretch)
        << QList<Probe>{{{5, 3}, green}, {{25, 96}, red}, {{75, 3}, blue}, {{75, 96}, blue}};
    // Scaled by 100 / 200 = 0.5 to 100 x 50, at y 25 to 74.
    QTest::newRow("keep aspect letterboxes")
        << int(ZRImage::KeepAspect)
        << QList<Probe>{{{50, 10}, none}, {{50, 90}, none}, {{5, 50}, green}, {{25, 50}, red}, {{75, 50}, blue}};
    // Scaled by 1 and centred: the green band lies outside, left of the widget.
    QTest::newRow("expand crops")
        << int(ZRImage::KeepAspectExpand)
        << QList<Probe>{{{5, 3}, red}, {{25, 96}, red}, {{75, 3}, blue}, {{75, 96}, blue}};
    // Unlike the bitmap rows, an SVG is neither repeated nor centred unscaled: green at (5, 3)
    // shows that the whole width is squeezed in and that the top is filled.
    QTest::newRow("tile: like stretch")
        << int(ZRImage::Tile) << QList<Probe>{{{5, 3}, green}, {{25, 96}, red}, {{75, 3}, blue}};
    QTest::newRow("pad: like stretch")
        << int(ZRImage::Pad) << QList<Probe>{{{5, 3}, green}, {{25, 96}, red}, {{75, 3}, blue}};
}

// Runs without a cache, so the SVG is ready to paint once setImagePath returns. The modes share
// one file, and only the placement differs between rows.
void TestZRImage::svgAspectModes()
{
    QFETCH(int, mode);
    QFETCH(QList<Probe>, probes);
    QTemporaryDir dir;
    const QString file = copyFixture(dir, QStringLiteral("two_halves.svg"), QStringLiteral("two_halves.svg"));
    ZRImage w;
    w.resize(100, 100);
    w.setImagePath(file, static_cast<ZRImage::FillMode>(mode));
    QVERIFY(w.getOriginImage().isNull()); // rendered on every paint, never decoded
    checkProbes(&w, probes, 8);
}

void TestZRImage::svgBySuffix()
{
    QTemporaryDir dir;
    // The suffix is matched without regard to case, so this copy is painted as an SVG and leaves
    // the original image null.
    const QString mixed = copyFixture(dir, QStringLiteral("two_halves.svg"), QStringLiteral("shape.Svg"));
    const QString svgz = copyFixture(dir, QStringLiteral("two_halves.svg"), QStringLiteral("shape.svgz"));
    ZRImage w;
    w.resize(100, 100);
    w.setImagePath(mixed, ZRImage::Stretch);
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(25, 50), QColor(Qt::red), 8);
    QVERIFY(w.getOriginImage().isNull());
    // Created after the first load, so it counts the second one alone.
    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
    w.setImagePath(svgz, ZRImage::Stretch);
    QCOMPARE(finished.count(), 1);
    // Not taken for an SVG: decoded once as a bitmap, with whatever Qt's image readers make of it.
    QCOMPARE(w.getOriginImage(), QImage(svgz));
}

void TestZRImage::borderRadiusClips()
{
    ZRImage w;
    w.resize(60, 60);
    w.setImage(ImagesTest::solid(60, 60, Qt::green), ZRImage::Stretch);
    // Shows that the corner is painted without a radius, so the transparent corners below come
    // from the clipping.
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(0, 0), QColor(Qt::green), 0);
    w.setBorderRadius(20);
    const QImage img = TarnTest::render(&w);
    // The corner arc has its centre at (20, 20) and radius 20. The middle of pixel (1, 1) is about
    // 26 away from it and is cut off; (58, 58) is its mirror image. Pixel (30, 0) lies on the
    // straight part of the top edge, between x 20 and 40, and stays.
    QCOMPARE(img.pixelColor(1, 1).alpha(), 0);
    QCOMPARE(img.pixelColor(58, 58).alpha(), 0);
    TARN_COMPARE_COLOR(img.pixelColor(30, 0), QColor(Qt::green), 0);
    TARN_COMPARE_COLOR(img.pixelColor(30, 30), QColor(Qt::green), 0);
}

// Walks one widget through a chain of calls, using the running count of finished signals to tell
// whether a call loaded anything. Each count builds on the one before, so the steps can't be
// reordered on their own.
void TestZRImage::setPathRules()
{
    QTemporaryDir dir;
    const QString a = writePng(dir, QStringLiteral("a.png"), ImagesTest::solid(10, 10, Qt::red));
    const QString b = writePng(dir, QStringLiteral("b.png"), ImagesTest::solid(10, 10, Qt::blue));
    ZRImage w;
    w.resize(10, 10);
    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);

    w.setImagePath(a);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(w.imagePath(), a);
    // This overload takes the reload flag directly after the path. The flag doesn't override the
    // check for an unchanged path; only the last argument of the longer form does.
    w.setImagePath(a, true); // the same path: nothing, even when forcing a reload
    QCOMPARE(finished.count(), 1);
    w.setImagePath(a, ZRImage::KeepAspect); // same path and mode
    QCOMPARE(finished.count(), 1);
    w.setImagePath(a, ZRImage::KeepAspect, false, true); // forceSet reloads
    QCOMPARE(finished.count(), 2);
    w.setImagePath(a, ZRImage::Stretch); // same path, new mode
    QCOMPARE(finished.count(), 3);

    {
        TarnTest::LogCapture log;
        // The short form refuses an empty path: it logs, emits nothing, and keeps both the old
        // path and the old picture, as the red pixel after this block confirms.
        w.setImagePath(QString());
        QCOMPARE(finished.count(), 3);
        QCOMPARE(w.imagePath(), a);
        QVERIFY2(log.text().contains(QLatin1String("INFO [zrimage.cpp:"))
                     && log.text().contains(QLatin1String("<ZRImage> image resource does not exist")),
                 qPrintable(log.text()));
    }
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(5, 5), QColor(Qt::red), 0);

    w.setImagePath(b);
    QCOMPARE(finished.count(), 4);
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(5, 5), QColor(Qt::blue), 0);

    // The four-argument form takes an empty path.
    w.setImagePath(QString(), ZRImage::Stretch, false, true);
    // Here the empty path is accepted as a way to clear the widget: it counts as a finished load,
    // and both path and picture are gone.
    QCOMPARE(finished.count(), 5);
    QCOMPARE(w.imagePath(), QString());
    QVERIFY(w.getOriginImage().isNull());
}

void TestZRImage::setImageKeepsPaths()
{
    QTemporaryDir dir;
    const QString a = writePng(dir, QStringLiteral("a.png"), ImagesTest::solid(10, 10, Qt::red));
    ZRImage w;
    w.resize(100, 100);
    w.setImagePath(a, ZRImage::Tile);
    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
    // A mode of -1 means keep the current one, which is Tile from the call above. A picture set
    // directly emits no finished signal and leaves the stored path alone, so imagePath() may name
    // a file other than the picture shown.
    w.setImage(ImagesTest::solid(20, 10, Qt::blue), static_cast<ZRImage::FillMode>(-1));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(w.imagePath(), a);
    QCOMPARE(w.getOriginImage().size(), QSize(20, 10));
    QCOMPARE(w.getOrgPixmap().size(), QSize(20, 10));
    // Still tiled: a 20 x 10 tile repeats down the whole widget.
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(95, 95), QColor(Qt::blue), 0);
    w.setImage(ImagesTest::solid(20, 10, Qt::blue), ZRImage::Pad);
    // Padded, the 20 x 10 picture sits at x 40 to 59 and y 45 to 54, so the corner that was tiled
    // a moment ago is empty.
    QCOMPARE(TarnTest::render(&w).pixelColor(95, 95).alpha(), 0);

    // scaleTo: a new mode alone, and a new size.
    w.scaleTo(100, 100, ZRImage::Tile);
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(95, 95), QColor(Qt::blue), 0);
    // scaleTo resizes the widget itself. Pixel (39, 29) is the last one of the new size, so the
    // picture must fill it completely.
    w.scaleTo(40, 30, ZRImage::Stretch);
    QCOMPARE(w.size(), QSize(40, 30));
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(39, 29), QColor(Qt::blue), 0);
}

void TestZRImage::undecodableFileStillFinishes()
{
    QTemporaryDir dir;
    const QString bad = dir.path() + QStringLiteral("/bad.png");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    // Closing flushes the text to disk before the widget reads the file.
    f.close();
    ZRImage w;
    w.resize(20, 20);
    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
    w.setImagePath(bad);
    QCOMPARE(finished.count(), 1);
    QVERIFY(w.getOriginImage().isNull());
    // Only an empty path is refused. A path to a file that doesn't exist still counts as a
    // finished load, with no picture to paint.
    w.setImagePath(dir.path() + QStringLiteral("/missing.png"));
    QCOMPARE(finished.count(), 2);
    QCOMPARE(TarnTest::render(&w).pixelColor(10, 10).alpha(), 0);
}

void TestZRImage::hover()
{
    QWidget window;
    window.resize(200, 200);
    auto* w = new ZRImage(&window);
    w->setGeometry(50, 50, 60, 60);
    w->setToolTipText(QStringLiteral("tip"));
    QCOMPARE(w->toolTipText(), QStringLiteral("tip"));
    QCOMPARE(w->toolTip(), QString()); // stored, not shown
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy spy(w, &ZRImage::hoveredChanged);
    // The local point (5, 5) is (55, 55) in the window, because the widget sits at (50, 50).
    QEnterEvent enter(QPointF(5, 5), QPointF(55, 55), QPointF(55, 55));
    QApplication::sendEvent(w, &enter);
    QVERIFY(w->hovered());
    QCOMPARE(w->property("hovered").toBool(), true);
    // A second enter without a leave in between changes nothing, so no signal follows:
    // hoveredChanged reports changes, not events.
    QApplication::sendEvent(w, &enter);
    QCOMPARE(spy.count(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    QVERIFY(!w->hovered());
    QCOMPARE(spy.count(), 2);
}

void TestZRImage::remoteMissThenHit()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/r.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::red)), "image/png", 50);
    const QString url = fx.server.url(QStringLiteral("/r.png"));

    ZRImage first;
    first.resize(10, 10);
    QSignalSpy finished(&first, &ZRImage::imageReadyFinished);
    first.setImagePath(url);
    // The answer needs the event loop, which doesn't run until QTRY_COMPARE below spins it. A
    // count of 0 here thus shows that the call itself didn't finish the load.
    QCOMPARE(finished.count(), 0); // waits for the answer
    QVERIFY(first.getOriginImage().isNull());
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(first.getOriginImage().size(), QSize(10, 10));
    TARN_COMPARE_COLOR(TarnTest::render(&first).pixelColor(5, 5), QColor(Qt::red), 0);
    QCOMPARE(first.imagePath(), url);

    // The answer dropped the connections: a later answer for the same URL is not taken.
    fx.manager->requestImage(url, false, true);
    // Creating the spy after the request is early enough only because the answer is delivered
    // later, through the event loop.
    QSignalSpy managerReady(fx.manager.get(), &ZRImageCacheManager::imageDataReady);
    QTRY_COMPARE(managerReady.count(), 1);
    QCOMPARE(finished.count(), 1);

    // Cached now: shown before setImagePath returns.
    ZRImage second;
    second.resize(10, 10);
    QSignalSpy secondFinished(&second, &ZRImage::imageReadyFinished);
    second.setImagePath(url);
    QCOMPARE(secondFinished.count(), 1);
    TARN_COMPARE_COLOR(TarnTest::render(&second).pixelColor(5, 5), QColor(Qt::red), 0);
    // One download serves all three uses: the first widget, the direct request to the manager, and
    // the second widget.
    QCOMPARE(fx.server.requestCount(QStringLiteral("/r.png")), 1);
}

void TestZRImage::forceReloadBypassesTheCache()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/f.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::red)), "image/png");
    const QString url = fx.server.url(QStringLiteral("/f.png"));
    {
        // Fills the cache and is gone before the server's file changes, so only the cached copy of
        // the red picture remains.
        ZRImage warm;
        QSignalSpy done(&warm, &ZRImage::imageReadyFinished);
        warm.setImagePath(url);
        QTRY_COMPARE(done.count(), 1);
    }
    fx.server.setFile(QStringLiteral("/f.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::blue)), "image/png");
    ZRImage w;
    w.resize(10, 10);
    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
    w.setImagePath(url, true);
    // The cached red picture isn't reported in the meantime: a forced reload finishes once, with
    // the fresh download.
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    // One request from the warming widget and one from the forced reload. The blue pixel then
    // shows which of the two answers was painted.
    QCOMPARE(fx.server.requestCount(QStringLiteral("/f.png")), 2);
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(5, 5), QColor(Qt::blue), 0);
}

void TestZRImage::answerForAnotherUrlIsIgnored()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    // Slow enough that the other two answers surely come first, even on a loaded machine.
    fx.server.setFile(QStringLiteral("/slow.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::red)), "image/png", 3000);
    fx.server.setFile(QStringLiteral("/other.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::green)), "image/png");
    fx.server.setFile(QStringLiteral("/next.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::blue)), "image/png", 100);
    ZRImage w;
    w.resize(10, 10);
    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
    QSignalSpy answers(fx.manager.get(), &ZRImageCacheManager::imageDataReady);
    w.setImagePath(fx.server.url(QStringLiteral("/slow.png")));
    // While waiting, the widget hears every answer the manager gives, so it has to compare the
    // URL. This request produces an answer that isn't meant for it.
    fx.manager->requestImage(fx.server.url(QStringLiteral("/other.png")), false, true);
    QTRY_COMPARE(answers.count(), 1);
    QCOMPARE(finished.count(), 0);
    QVERIFY(w.getOriginImage().isNull());

    // Switched to another picture before the first one arrived: the late one is ignored.
    w.setImagePath(fx.server.url(QStringLiteral("/next.png")));
    // The third answer is the slow one, hence a limit well above its delay. The spy then holds
    // other, next and slow in that order, and of these only next may have finished the widget.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 3, 15000);
    QCOMPARE(answers.at(1).at(0).toString(), fx.server.url(QStringLiteral("/next.png")));
    QCOMPARE(answers.at(2).at(0).toString(), fx.server.url(QStringLiteral("/slow.png")));
    QCOMPARE(finished.count(), 1);
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(5, 5), QColor(Qt::blue), 0);
}

// A refused connection never gets an HTTP reply, so its status is 0 and only the library code
// tells what happened.
void TestZRImage::errorsArePassedOn_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("statusCode");
    QTest::addColumn<int>("libCode");
    QTest::newRow("404") << false << 404 << 203;
    QTest::newRow("connection refused") << true << 0 << 1;
}

void TestZRImage::errorsArePassedOn()
{
    QFETCH(bool, refused);
    QFETCH(int, statusCode);
    QFETCH(int, libCode);
    CacheFixture fx;
    QVERIFY(fx.started);
    // A port on which nothing listens produces the refusal; the other row asks the running server
    // for a path it was never given.
    const QString url = refused ? QStringLiteral("http://127.0.0.1:%1/x.png").arg(ImagesHttpServer::closedPort())
                                : fx.server.url(QStringLiteral("/missing.png"));
    ZRImage w;
    QSignalSpy errors(&w, &ZRImage::imageReadyError);
    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
    w.setImagePath(url);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), url);
    QCOMPARE(errors.at(0).at(1).toInt(), statusCode);
    QCOMPARE(errors.at(0).at(2).toInt(), libCode);
    // A failed download ends with imageReadyError alone, unlike a broken local file, which still
    // emits imageReadyFinished.
    QCOMPARE(finished.count(), 0);

    // An error for another URL is not passed on.
    fx.manager->requestImage(QStringLiteral("ftp://elsewhere/x.png"), false, true);
    QSignalSpy managerErrors(fx.manager.get(), &ZRImageCacheManager::imageReadyError);
    QTRY_COMPARE(managerErrors.count(), 1);
    QCOMPARE(errors.count(), 1);
}

void TestZRImage::tenWidgetsOneDownload()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/shared.png"), ImagesTest::encode(ImagesTest::solid(12, 12, Qt::red)), "image/png", 100);
    const QString url = fx.server.url(QStringLiteral("/shared.png"));
    QWidget window;
    QList<ZRImage*> images;
    QList<QSignalSpy*> spies;
    for (int i = 0; i < 10; ++i) {
        auto* w = new ZRImage(&window);
        // Widgets of width 12 stand side by side, so widget i has its centre at x = i * 12 + 6,
        // where the final screenshot is probed.
        w->setGeometry(i * 12, 0, 12, 12);
        spies << new QSignalSpy(w, &ZRImage::imageReadyFinished);
        w->setImagePath(url);
        images << w;
    }
    window.show();
    for (QSignalSpy* spy : qAsConst(spies))
        QTRY_COMPARE(spy->count(), 1);
    // All ten asked before the event loop ran, so nothing was cached yet: the manager has to join
    // the pending requests for one URL rather than rely on a finished file.
    QCOMPARE(fx.server.requestCount(QStringLiteral("/shared.png")), 1);
    const QImage shot = TarnTest::render(&window);
    for (int i = 0; i < 10; ++i)
        TARN_COMPARE_COLOR(shot.pixelColor(i * 12 + 6, 6), QColor(Qt::red), 0);
    // The spies have no parent and are freed here; the images belong to the window.
    qDeleteAll(spies);
}

void TestZRImage::lateAnswerAfterDeletionIsHarmless()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/late.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::red)), "image/png", 150);
    fx.server.setRoute(QStringLiteral("/late-error.png"), {404, "no", "text/plain", 150, {}, true, -1});
    // Spies on the manager outlive the widgets and prove that both answers really came in after
    // their receivers were gone.
    QSignalSpy answers(fx.manager.get(), &ZRImageCacheManager::imageDataReady);
    QSignalSpy errors(fx.manager.get(), &ZRImageCacheManager::imageReadyError);
    {
        auto* shown = new ZRImage;
        shown->resize(10, 10);
        shown->show();
        shown->setImagePath(fx.server.url(QStringLiteral("/late.png")));
        auto* failing = new ZRImage;
        failing->setImagePath(fx.server.url(QStringLiteral("/late-error.png")));
        // Two ways to go while a request is pending: one widget is destroyed at once, the other
        // when the event loop next handles deferred deletions.
        delete shown;
        failing->deleteLater();
    }
    QTRY_COMPARE(answers.count(), 1);
    QTRY_COMPARE(errors.count(), 1);

    // The manager may also go first: the widget's guarded pointer lets it go.
    auto* w = new ZRImage;
    // Leaves a request open, so that the manager is destroyed while the widget still waits for it.
    w->setImagePath(fx.server.url(QStringLiteral("/late-error.png")), true);
    fx.manager.reset();
    QCOMPARE(ZR::app()->imageCacheManager, nullptr);
    QTemporaryDir dir;
    const QString local = writePng(dir, QStringLiteral("l.png"), ImagesTest::solid(4, 4, Qt::blue));
    QSignalSpy finished(w, &ZRImage::imageReadyFinished);
    w->setImagePath(local); // loaded as a local file now
    QCOMPARE(finished.count(), 1);
    QCOMPARE(w->getOriginImage().size(), QSize(4, 4));
    delete w;
}

void TestZRImage::localPathThroughTheCache()
{
    // With a cache installed a local file is still shown at once (the cache names it).
    CacheFixture fx;
    QTemporaryDir dir;
    const QString local = writePng(dir, QStringLiteral("l.png"), ImagesTest::solid(4, 4, Qt::blue));
    ZRImage w;
    w.resize(4, 4);
    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
    w.setImagePath(local);
    QCOMPARE(finished.count(), 1);
    TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(2, 2), QColor(Qt::blue), 0);
    // Forcing a reload of a local file goes through the cache and still arrives.
    w.setImagePath(local, ZRImage::Stretch, true, true);
    QCOMPARE(finished.count(), 1);
    QTRY_COMPARE(finished.count(), 2);
}

void TestZRImage::emptyAnswerKeepsThePicture()
{
    // An answer without a decoded bitmap (a null pointer or an empty image) leaves the
    // picture shown before, with and without the image reader, and still finishes.
    CacheFixture fx;
    QTemporaryDir dir;
    const QString shown = writePng(dir, QStringLiteral("shown.png"), ImagesTest::solid(10, 10, Qt::green));
    const QString other = writePng(dir, QStringLiteral("other.png"), ImagesTest::solid(10, 10, Qt::red));
    // The answer for this URL is emitted by hand below, before the event loop has a chance to
    // deliver a real one.
    const QString url = QStringLiteral("http://127.0.0.1:1/pending.png");
    for (bool reader : {false, true}) {
        for (const std::shared_ptr<QImage>& empty : {std::shared_ptr<QImage>(), std::make_shared<QImage>()}) {
            ZRImage w;
            w.resize(10, 10);
            w.setImageReader(reader);
            w.setImagePath(shown);
            w.setImagePath(url, ZRImage::KeepAspect, true, true); // waits for an answer
            QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
            // The signal reaches the widget as a direct call, so the count can be checked at once.
            // The file path it carries names a red picture: a widget that fell back to reading
            // that file would turn red instead of staying green.
            Q_EMIT fx.manager->imageDataReady(url, other, empty);
            QCOMPARE(finished.count(), 1);
            TARN_COMPARE_COLOR(TarnTest::render(&w).pixelColor(5, 5), QColor(Qt::green), 0);
            QCOMPARE(w.getOriginImage().pixelColor(5, 5), QColor(Qt::green));
        }
    }
}

void TestZRImage::standInPictures_data()
{
    QTest::addColumn<bool>("standIns");
    QTest::newRow("placeholder and error picture") << true;
    QTest::newRow("none: the picture shown stays") << false;
}

void TestZRImage::standInPictures()
{
    // A 40 x 40 widget shows a yellow local picture, then asks for a slow red one, then for
    // one that fails. The placeholder (blue, 20 x 10) and the error picture (green, 10 x 10)
    // are fitted and centred.
    QFETCH(bool, standIns);
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/slow.png"), ImagesTest::encode(ImagesTest::solid(40, 40, Qt::red)), "image/png", 400);
    QTemporaryDir dir;
    const QString local = writePng(dir, QStringLiteral("y.png"), ImagesTest::solid(40, 40, Qt::yellow));
    ZRImage w;
    w.resize(40, 40);
    QCOMPARE(w.placeholderImage(), QImage());
    QCOMPARE(w.errorImage(), QImage());
    if (standIns) {
        // Fitted into 40 x 40, the 20 x 10 placeholder becomes 40 x 20 at y 10 to 29. The probe at
        // (20, 3) is therefore transparent, which also shows that the yellow picture isn't painted
        // beneath it.
        w.setPlaceholderImage(ImagesTest::solid(20, 10, Qt::blue));
        // A square picture fills the whole widget, so the probe near the corner is green as well.
        w.setErrorImage(ImagesTest::solid(10, 10, Qt::green));
    }
    w.setImagePath(local);
    checkProbes(&w, {{QPoint(20, 20), Qt::yellow}, {QPoint(20, 3), Qt::yellow}}, 0);

    QSignalSpy finished(&w, &ZRImage::imageReadyFinished);
    // The checks that follow run before the event loop does, while the download is still open.
    w.setImagePath(fx.server.url(QStringLiteral("/slow.png")));
    if (standIns)
        checkProbes(&w, {{QPoint(20, 20), Qt::blue}, {QPoint(20, 3), Qt::transparent}}, 0);
    else
        checkProbes(&w, {{QPoint(20, 20), Qt::yellow}, {QPoint(20, 3), Qt::yellow}}, 0);
    QTRY_COMPARE(finished.count(), 1);
    checkProbes(&w, {{QPoint(20, 20), Qt::red}, {QPoint(20, 3), Qt::red}}, 0);

    QSignalSpy errors(&w, &ZRImage::imageReadyError);
    w.setImagePath(fx.server.url(QStringLiteral("/missing.png")));
    QTRY_COMPARE(errors.count(), 1);
    if (standIns)
        checkProbes(&w, {{QPoint(20, 20), Qt::green}, {QPoint(3, 3), Qt::green}}, 0);
    else
        checkProbes(&w, {{QPoint(20, 20), Qt::red}}, 0);
    // Holds in both rows: after a failure the last picture that loaded remains the original.
    QCOMPARE(w.getOriginImage().pixelColor(1, 1), QColor(Qt::red)); // the stand-ins are only painted
}

void TestZRImage::oneDecodeForTenWidgets()
{
    // Ten widgets over one cached picture share one decoded bitmap; a re-downloaded file is
    // decoded anew for the widgets that come after it.
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/one.png"), ImagesTest::encode(ImagesTest::solid(16, 16, Qt::red)), "image/png");
    const QString url = fx.server.url(QStringLiteral("/one.png"));
    {
        // Downloads the file once and goes out of scope, so the loops below start from a filled
        // cache with no widget holding the bitmap.
        ZRImage first;
        QSignalSpy done(&first, &ZRImage::imageReadyFinished);
        first.setImagePath(url);
        QTRY_COMPARE(done.count(), 1);
    }
    for (bool reader : {false, true}) {
        // Collected anew for each reader setting: sharing is required among widgets with the same
        // setting, not between the two.
        QList<qint64> keys;
        for (int i = 0; i < 10; ++i) {
            // Each widget is destroyed before the next is created, so equal keys mean that the
            // bitmap is held somewhere outside the widgets.
            ZRImage w;
            w.setImageReader(reader);
            w.setImagePath(url);
            QCOMPARE(w.getOriginImage().pixelColor(2, 2), QColor(Qt::red));
            keys << w.getOriginImage().cacheKey();
        }
        // Copies of a QImage keep the same cache key as long as they share their data, so a second
        // decode would show up as another key.
        QCOMPARE(keys.count(keys.first()), 10);
    }
    // The key of the old bitmap, taken before the server's file changes, for the comparison at the
    // end.
    const qint64 before = fx.manager->loadImage(fx.manager->queryImage(url)).cacheKey();

    QTest::qWait(20); // a new modification time for the new file
    fx.server.setFile(QStringLiteral("/one.png"), ImagesTest::encode(ImagesTest::solid(16, 16, Qt::blue)), "image/png");
    ZRImage reloaded;
    QSignalSpy done(&reloaded, &ZRImage::imageReadyFinished);
    reloaded.setImagePath(url, true);
    QTRY_COMPARE(done.count(), 1);
    ZRImage after;
    after.setImagePath(url);
    QCOMPARE(after.getOriginImage().pixelColor(2, 2), QColor(Qt::blue));
    QVERIFY(after.getOriginImage().cacheKey() != before);
    // The bitmap decoded for the forced reload is the one handed to the next widget, so the new
    // file is decoded only once as well.
    QCOMPARE(after.getOriginImage().cacheKey(), reloaded.getOriginImage().cacheKey());
}

void TestZRImage::workerScalesForTheFirstPaint_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("aspect");
    // The second column is the aspect rule under which the scaled copy is asked for. At a device
    // pixel ratio of 1, 150 x 90 becomes 40 x 24 with the ratio kept and 40 x 30 with it ignored.
    QTest::newRow("KeepAspect") << int(ZRImage::KeepAspect) << int(Qt::KeepAspectRatio);
    QTest::newRow("Stretch") << int(ZRImage::Stretch) << int(Qt::IgnoreAspectRatio);
}

void TestZRImage::workerScalesForTheFirstPaint()
{
    // A widget waiting for a download has the decoding thread scale the picture to its device
    // size; the answer carries that copy, and the widget paints exactly what scaling the
    // picture itself would have given.
    QFETCH(int, mode);
    QFETCH(int, aspect);
    QImage noise(150, 90, QImage::Format_RGB32);
    // A fixed seed gives the same noise in every run. With unrelated neighbouring pixels, a
    // different scaling method or size is bound to change the result, which a plain colour would
    // hide.
    QRandomGenerator rng(5);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, rng.generate() | 0xff000000u);
    }
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/noise.png"), ImagesTest::encode(noise), "image/png");
    const QString url = fx.server.url(QStringLiteral("/noise.png"));

    ZRImage w;
    w.resize(40, 30);
    // The copy is made in device pixels, so the widget's size has to be multiplied by its ratio to
    // find it.
    const QSize pixels = w.size() * w.devicePixelRatioF();
    QImage handed;
    // The scaled copy has to be fetched while the signal is being delivered; the check further
    // down shows that it is gone afterwards. The connection is therefore made before the path is
    // set.
    connect(fx.manager.get(), &ZRImageCacheManager::imageDataReady, this,
            [&](const QString& u, const QString&, const std::shared_ptr<QImage>&) {
                handed = fx.manager->scaledImage(u, pixels, Qt::AspectRatioMode(aspect));
            });
    QSignalSpy done(&w, &ZRImage::imageReadyFinished);
    w.setImagePath(url, ZRImage::FillMode(mode));
    QTRY_COMPARE(done.count(), 1);
    const QImage decoded = w.getOriginImage();
    QCOMPARE(decoded.size(), noise.size());
    QVERIFY(!handed.isNull());
    // Compared exactly, without tolerance: the worker has to use the same size, aspect rule and
    // smooth transformation as scaling the original would.
    QCOMPARE(handed, decoded.scaled(pixels, Qt::AspectRatioMode(aspect), Qt::SmoothTransformation));
    QVERIFY(fx.manager->scaledImage(url, pixels, Qt::AspectRatioMode(aspect)).isNull()); // only while answering

    ZRImage reference;
    reference.resize(40, 30);
    // copy() makes new data with a new cache key, so this widget can't pick up the prepared copy
    // and has to scale for itself. Equal renderings then show that the shortcut changes nothing
    // visible.
    reference.setImage(decoded.copy(), ZRImage::FillMode(mode)); // a new bitmap: nothing kept for it
    QCOMPARE(TarnTest::render(&w), TarnTest::render(&reference));
}

TARN_TEST_MAIN(TestZRImage)
#include "tst_zrimage.moc"
