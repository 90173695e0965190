// SPDX-License-Identifier: MIT
#include "images_helpers.h"
#include "tarntest.h"

#include <zrroundedimagebutton.h>

#include <QApplication>
#include <QFile>

using ImagesTest::CacheFixture;

namespace {

// Cells whose column and row add up to an even number are red, the others blue. With cellSize 1,
// pixel (0, 0) is red, (1, 0) blue and (1, 1) red again.
QImage checkerboard(int cells, int cellSize)
{
    // The loops set every pixel, so the undefined contents of a new QImage never show.
    QImage image(cells * cellSize, cells * cellSize, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, ((x / cellSize + y / cellSize) % 2) ? QColor(Qt::blue) : QColor(Qt::red));
    return image;
}

} // namespace

class TestZRRoundedImageButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. It drops the
    // application-wide cache pointer, so a test starts without a cache unless it sets one up.
    void init() { ZR::app()->imageCacheManager = nullptr; }
    void ringAroundCircularPicture();
    void localOrRemote_data();
    void localOrRemote();
    void remoteFetchedThenCached();
    void errorsArePassedOn();
    void svgKeepsItsAspect();
    void resizeRescalesTheDisplayImage();
    void lateAnswerAfterDeletionIsHarmless();
    void standInPictures();
};

void TestZRRoundedImageButton::ringAroundCircularPicture()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/r.png");
    // Only 10 x 10, so the picture has to be scaled up to reach the probes near the edge of the 36
    // x 36 area.
    QVERIFY(ImagesTest::solid(10, 10, Qt::red).save(file));
    QWidget window;
    window.resize(100, 100);
    auto* b = new ZRRoundedImageButton(file, &window);
    b->setGeometry(10, 10, 40, 40);
    b->setBkColor(Qt::white);
    // Takes 2 pixels off each side of the 40 x 40 button, so the picture covers 2 to 37 in both
    // directions.
    b->setBkMargins(QMargins(2, 2, 2, 2));
    // Half the button's side, which turns the rounded rectangle into a full circle.
    b->setBorderRadius(20, 20);
    window.show();
    // The simulated click further down needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);

    const QImage img = TarnTest::render(b);
    TARN_COMPARE_COLOR(img.pixelColor(20, 20), QColor(Qt::red), 0);
    // A 2-pixel white ring on all four sides, then the 36 x 36 circle.
    for (const QPoint& ring : {QPoint(20, 1), QPoint(1, 20), QPoint(38, 20), QPoint(20, 38)})
        TARN_COMPARE_COLOR(img.pixelColor(ring), QColor(Qt::white), 0);
    // One pixel inside the picture's edge, where the colour must already be pure; the ring probes
    // lie one pixel outside it.
    for (const QPoint& inside : {QPoint(20, 3), QPoint(3, 20), QPoint(36, 20), QPoint(20, 36)})
        TARN_COMPARE_COLOR(img.pixelColor(inside), QColor(Qt::red), 0);
    // Round corners: nothing outside the circle, and the picture's circle is inset.
    QCOMPARE(img.pixelColor(2, 2).alpha(), 0);
    // The pixel's centre is 13.5 pixels from the middle in both directions, which is about 19.1
    // along the diagonal.
    const QColor diagonal = img.pixelColor(6, 6); // between the circles of radius 18 and 20
    // The ring is just 2 pixels wide here and both of its edges are smoothed, so the white may be
    // mixed; hence the wide tolerance.
    TARN_COMPARE_COLOR(diagonal, QColor(Qt::white), 60);

    QSignalSpy clicked(b, &QPushButton::clicked);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
}

void TestZRRoundedImageButton::localOrRemote_data()
{
    // The port and the directory exist only once the test runs its fixture, so the rows hold marks
    // that localOrRemote() replaces.
    QTest::addColumn<QString>("path"); // {port}: the server's port, {dir}: a temporary directory
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QColor>("shown"); // transparent: nothing shown
    QTest::newRow("http") << "http://127.0.0.1:{port}/p.png" << true << QColor(Qt::green);
    // URL schemes are case-insensitive, so this must go to the server like the row above.
    QTest::newRow("HTTP in capitals") << "HTTP://127.0.0.1:{port}/p.png" << true << QColor(Qt::green);
    QTest::newRow("local file") << "{dir}/local.png" << false << QColor(Qt::blue);
    // An invalid QColor, unlike the transparent one in the next row, means that something must be
    // drawn but its colour is not checked.
    QTest::newRow("resource path") << ":/Icons/ClassSchedule/icon_class_today.svg" << false << QColor();
    // The text before the colon looks like a URL scheme but is a drive letter, so the cache must
    // not be asked.
    QTest::newRow("drive path") << "C:/pictures/none.png" << false << QColor(Qt::transparent);
}

void TestZRRoundedImageButton::localOrRemote()
{
    QFETCH(QString, path);
    QFETCH(bool, remote);
    QFETCH(QColor, shown);
    CacheFixture fx;
    QVERIFY(fx.started);
    // The served picture is green and the local one blue, so the colour shown also proves where it
    // came from.
    fx.server.setFile(QStringLiteral("/p.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::green)), "image/png");
    QVERIFY(ImagesTest::solid(10, 10, Qt::blue).save(fx.dir.path() + QStringLiteral("/local.png")));
    path.replace(QLatin1String("{port}"), QString::number(fx.server.port()));
    path.replace(QLatin1String("{dir}"), fx.dir.path());
    // Attached before the button exists, because its constructor already starts the load.
    QSignalSpy answers(fx.manager.get(), &ZRImageCacheManager::imageDataReady);
    QSignalSpy errors(fx.manager.get(), &ZRImageCacheManager::imageReadyError);

    ZRRoundedImageButton b(path);
    b.resize(20, 20);
    QSignalSpy finished(&b, &ZRRoundedImageButton::imageReadyFinished);
    if (remote) {
        // No event loop has run since the request, so the answer cannot have arrived and nothing
        // may be painted yet.
        QCOMPARE(TarnTest::render(&b).pixelColor(10, 10).alpha(), 0);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(fx.server.requestCount(QStringLiteral("/p.png")), 1);
    } else {
        // Gives a request sent by mistake the time to show up in the counters below.
        QTest::qWait(50);
        QCOMPARE(answers.count() + errors.count(), 0); // the cache was never asked
        QCOMPARE(fx.server.totalRequests(), 0);
        QCOMPARE(finished.count(), 0);
    }
    const QColor centre = TarnTest::render(&b).pixelColor(10, 10);
    // False only for the resource row, whose expected colour is the invalid QColor().
    if (shown.isValid())
        TARN_COMPARE_COLOR(centre, shown, 0);
    else
        QVERIFY2(centre.alpha() > 0, qPrintable(TarnTest::describe(centre))); // the SVG icon is drawn
}

void TestZRRoundedImageButton::remoteFetchedThenCached()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    // Held back so that the answer for b.png surely comes first, even on a busy machine.
    fx.server.setFile(QStringLiteral("/a.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::red)), "image/png", 3000);
    fx.server.setFile(QStringLiteral("/b.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::blue)), "image/png");
    const QString url = fx.server.url(QStringLiteral("/a.png"));
    ZRRoundedImageButton b;
    b.resize(20, 20);
    QSignalSpy finished(&b, &ZRRoundedImageButton::imageReadyFinished);
    b.setImagePath(url);
    // An answer for another URL is not taken.
    fx.manager->requestImage(fx.server.url(QStringLiteral("/b.png")), false, true);
    // Attaching it after the request loses nothing: the answer comes over the network and is
    // delivered once the event loop runs, in the next line.
    QSignalSpy answers(fx.manager.get(), &ZRImageCacheManager::imageDataReady);
    QTRY_COMPARE(answers.count(), 1);
    // The manager has announced b.png by now, so the zero shows that the button compares the URL
    // with its own.
    QCOMPARE(finished.count(), 0);
    // The default limit of QTRY_COMPARE is 5 seconds, which leaves little room after the 3-second
    // delay on a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
    TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(10, 10), QColor(Qt::red), 0);

    // Held by the cache now: shown at once and without imageReadyFinished().
    ZRRoundedImageButton again;
    again.resize(20, 20);
    QSignalSpy againFinished(&again, &ZRRoundedImageButton::imageReadyFinished);
    again.setImagePath(url);
    // Rendered without a turn of the event loop, so the picture must have been taken from the
    // cache inside setImagePath().
    TARN_COMPARE_COLOR(TarnTest::render(&again).pixelColor(10, 10), QColor(Qt::red), 0);
    QTest::qWait(50);
    QCOMPARE(againFinished.count(), 0);
    // Counts the whole test: two buttons with the same URL cost a single download.
    QCOMPARE(fx.server.requestCount(QStringLiteral("/a.png")), 1);
}

void TestZRRoundedImageButton::errorsArePassedOn()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    // Nothing is registered under this name, and the server answers such requests with 404.
    ZRRoundedImageButton b(fx.server.url(QStringLiteral("/missing.png")));
    QSignalSpy errors(&b, &ZRRoundedImageButton::imageReadyError);
    // A request by someone else for another URL. Whatever error it brings must not be passed on by
    // the button.
    fx.manager->requestImage(QStringLiteral("ftp://elsewhere/x.png"), false, true);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 404);
    // 203 is QNetworkReply::ContentNotFoundError, the network error that goes with status 404.
    QCOMPARE(errors.at(0).at(1).toInt(), 203);
    // Leaves time for an error of the other request to arrive, so that the count below would
    // reveal it.
    QTest::qWait(50);
    QCOMPARE(errors.count(), 1);
}

void TestZRRoundedImageButton::svgKeepsItsAspect()
{
    // The 200 x 100 SVG in a 100 x 100 picture area keeps its aspect: bands above and
    // below show the background.
    ZRRoundedImageButton b(QStringLiteral(TARN_IMAGES_FIXTURES "/two_halves.svg"));
    // 110 less the margins of 5 on both sides gives the 100 x 100 area. The drawing fills 100 x 50
    // of it, from x = 5 to 104 and y = 30 to 79.
    b.resize(110, 110);
    b.setBkColor(Qt::white);
    b.setBkMargins(QMargins(5, 5, 5, 5));
    const QImage img = TarnTest::render(&b);
    // Inside the picture area but 10 pixels above the drawing, so the background shows.
    TARN_COMPARE_COLOR(img.pixelColor(55, 20), QColor(Qt::white), 0);
    TARN_COMPARE_COLOR(img.pixelColor(30, 55), QColor(Qt::red), 8);
    TARN_COMPARE_COLOR(img.pixelColor(80, 55), QColor(Qt::blue), 8);
    // Two pixels inside the left margin, which is about 5 units into the 200-unit drawing. Green
    // there shows that the drawing starts right at the margin and is not cropped.
    TARN_COMPARE_COLOR(img.pixelColor(7, 55), QColor(Qt::green), 8);
}

void TestZRRoundedImageButton::resizeRescalesTheDisplayImage()
{
    // An 8 x 8 checkerboard of 1-pixel cells, fast-scaled to the picture area: every pixel
    // is pure red or blue. A display image kept from another size would be stretched
    // smoothly by the painter and blend the cells.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/c.png");
    QVERIFY(checkerboard(8, 1).save(file));
    ZRRoundedImageButton b(file);
    // The same button grows, shrinks and grows again. Going back to 56 after 24 checks that an
    // image made for the smaller size is not reused. 36 is not a multiple of 8, so there the cells
    // are 4 or 5 pixels wide.
    for (int side : {36, 56, 24, 56}) {
        b.resize(side, side);
        const QImage img = TarnTest::render(&b);
        QCOMPARE(img.size(), QSize(side, side));
        // Every pixel up to the corners is checked, which relies on the button having no margins
        // and no rounding by default.
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QColor c = img.pixelColor(x, y);
                QVERIFY2(c == QColor(Qt::red) || c == QColor(Qt::blue),
                         qPrintable(QStringLiteral("side %1 at (%2, %3): %4").arg(side).arg(x).arg(y).arg(TarnTest::describe(c))));
            }
        }
        // Cell (0, 0) is red and cell (1, 0) blue, each side / 8 pixels wide.
        QCOMPARE(img.pixelColor(0, 0), QColor(Qt::red));
        // Aims at the middle of the second cell. For side 36 it is 4 + 2 = 6, within 4.5 to 9; for
        // side 24 it is 3 + 1 = 4, within 3 to 6.
        QCOMPARE(img.pixelColor(side / 8 + side / 16, 0), QColor(Qt::blue));
    }
}

void TestZRRoundedImageButton::lateAnswerAfterDeletionIsHarmless()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/late.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::red)), "image/png", 150);
    fx.server.setRoute(QStringLiteral("/late-error.png"), {500, "no", "text/plain", 150, {}, true, -1});
    // The spies watch the manager, since the buttons are gone by the time the answers arrive.
    QSignalSpy answers(fx.manager.get(), &ZRImageCacheManager::imageDataReady);
    QSignalSpy errors(fx.manager.get(), &ZRImageCacheManager::imageReadyError);
    auto* shown = new ZRRoundedImageButton(fx.server.url(QStringLiteral("/late.png")));
    shown->show();
    auto* failing = new ZRRoundedImageButton(fx.server.url(QStringLiteral("/late-error.png")));
    // Both buttons go before the event loop runs again, so their requests are still open.
    delete shown;
    delete failing;
    // Waiting for both outcomes makes sure the manager really delivered them with no button left;
    // a call into a deleted one would happen here.
    QTRY_COMPARE(answers.count(), 1);
    QTRY_COMPARE(errors.count(), 1);
}

void TestZRRoundedImageButton::standInPictures()
{
    // In the picture area inside the white margins: the placeholder (blue) while the picture
    // is fetched, the picture (red) once it came, the error picture (green) after a failure.
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/b.png"), ImagesTest::encode(ImagesTest::solid(10, 10, Qt::red)), "image/png", 300);
    ZRRoundedImageButton b;
    b.resize(40, 40);
    b.setBkColor(Qt::white);
    b.setBkMargins(QMargins(4, 4, 4, 4));
    // Without a placeholder set, the getter gives a null image.
    QCOMPARE(b.placeholderImage(), QImage());
    // 8 x 8 pictures for a 32 x 32 area: unscaled and centred they would cover only 16 to 23.
    b.setPlaceholderImage(ImagesTest::solid(8, 8, Qt::blue));
    b.setErrorImage(ImagesTest::solid(8, 8, Qt::green));
    QSignalSpy finished(&b, &ZRRoundedImageButton::imageReadyFinished);
    QSignalSpy errors(&b, &ZRRoundedImageButton::imageReadyError);
    b.setImagePath(fx.server.url(QStringLiteral("/b.png")));
    // Taken before the event loop runs, so the fetch is surely still pending.
    QImage shot = TarnTest::render(&b);
    TARN_COMPARE_COLOR(shot.pixelColor(20, 20), QColor(Qt::blue), 0);
    // Lies in the left margin, which the placeholder must leave free.
    TARN_COMPARE_COLOR(shot.pixelColor(2, 20), QColor(Qt::white), 0);
    QTRY_COMPARE(finished.count(), 1);
    TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(20, 20), QColor(Qt::red), 0);
    // Not registered with the server, so this load fails while the red picture is on display.
    b.setImagePath(fx.server.url(QStringLiteral("/gone.png")));
    QTRY_COMPARE(errors.count(), 1);
    shot = TarnTest::render(&b);
    TARN_COMPARE_COLOR(shot.pixelColor(20, 20), QColor(Qt::green), 0);
    // One pixel inside the margins' corner, which the error picture reaches only if it is scaled
    // to the whole area.
    TARN_COMPARE_COLOR(shot.pixelColor(5, 5), QColor(Qt::green), 0);
    TARN_COMPARE_COLOR(shot.pixelColor(2, 20), QColor(Qt::white), 0);
}

TARN_TEST_MAIN(TestZRRoundedImageButton)
#include "tst_zrroundedimagebutton.moc"
