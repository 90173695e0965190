// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrloading.h>
#include <zrrendercache_p.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A 20 × 20 bitmap, red above its middle and blue below, to see where it has turned.
QImage halvesImage()
{
    // Rows 0 to 9 end up red and rows 10 to 19 blue, so each of the four quarter turns puts red on
    // a different side.
    QImage img(20, 20, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    QPainter p(&img);
    p.fillRect(0, 0, 20, 10, Qt::red);
    return img;
}

// Format_ARGB32 keeps an alpha channel, which lets the same helper produce a fully transparent
// bitmap when given Qt::transparent.
QImage solidImage(int w, int h, const QColor& colour)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// Opening comes first, so a failed open never reaches the write. The byte count is compared with
// the text's size, so a short write counts as a failure too. The file is closed when f goes out of
// scope.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A window's content under the indicator: it paints one of a few backgrounds, and the
// indicator is painted over it as a window repaints a child.
class Backdrop : public QWidget
{
public:
    // 0 paints a flat light grey and 1 a diagonal gradient; any other value paints the tile
    // pattern. Assigning it does not schedule a repaint, so a new value shows the next time the
    // window is rendered.
    int kind = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (kind == 0) {
            p.fillRect(rect(), QColor(250, 250, 250));
        } else if (kind == 1) {
            QLinearGradient g(0, 0, width(), height());
            g.setColorAt(0, QColor(20, 40, 200));
            g.setColorAt(1, QColor(240, 180, 30));
            p.fillRect(rect(), g);
        } else {
            // Tiles of 3 × 3 pixels whose colour depends on both coordinates: the tile at (6, 3)
            // gets (255, 243, 9), while its left neighbour at (3, 3) gets (144, 228, 6). Pixels
            // carried over from another place or another background would therefore differ from a
            // fresh drawing.
            for (int y = 0; y < height(); y += 3) {
                for (int x = 0; x < width(); x += 3)
                    p.fillRect(x, y, 3, 3, QColor((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x + y) % 256));
            }
        }
    }
};

// Renders the window and its children into an image of the scaled size, so an 80 × 80 window at
// 1.5 gives 120 × 120 pixels. Setting the device pixel ratio keeps the painting in the window's
// own coordinates. The fill is needed because a new QImage holds undefined pixels.
QImage renderWindow(QWidget* window, qreal scale)
{
    QImage img((QSizeF(window->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::transparent);
    window->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return img;
}

// Returns the number of pixels that are not identical, or -1 when the sizes differ, so a caller
// that compares the result with 0 also fails on a size mismatch. Rows are read as QRgb, so both
// images must have 32 bits per pixel and share one format; the images from renderWindow do.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += la[x] != lb[x];
    }
    return n;
}

// The rectangle covers the whole viewBox, so wherever this SVG is drawn its area is red right up
// to the edges.
const QByteArray redSquareSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
                                "viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() once before
// the others. A slot with a _data() partner runs once for each row that partner adds. The tests
// share the image files in m_dir, while each builds its own indicator, so no widget state passes
// from one to the next.
class TestZRLoading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void turnsExactlyWhileVisible();
    void rotationRunsThroughOneTurn();
    void setRotationEmitsOnChangeOnly();
    void rotationTurnsTheImage_data();
    void rotationTurnsTheImage();
    void bitmapScaledIntoImageSize();
    void svgChosenByExtension_data();
    void svgChosenByExtension();
    void missingImageIsLogged();
    void backgroundUsesScaledRadius();
    void timeLimitHidesOncePerShow();
    void everyStepRepaintedAsDrawn_data();
    void everyStepRepaintedAsDrawn();

private:
    // Only builds the path and does not check that the file exists, so it also serves for the
    // names that are meant to be missing.
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // The directory and the images written into it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestZRLoading::initTestCase()
{
    // A failure in initTestCase() keeps the other tests from running, so they can rely on every
    // file written here.
    QVERIFY(m_dir.isValid());
    QVERIFY(halvesImage().save(file(QStringLiteral("halves.png"))));
    QVERIFY(solidImage(20, 20, Qt::blue).save(file(QStringLiteral("blue.png"))));
    QVERIFY(solidImage(40, 20, Qt::green).save(file(QStringLiteral("wide.png"))));
    QVERIFY(solidImage(8, 8, Qt::transparent).save(file(QStringLiteral("clear.png"))));
    // The three spellings get the same content, so it does not matter if a file system that
    // ignores case stores them as one file.
    for (const char* name : {"ring.svg", "ring.SVG", "ring.Svg"})
        QVERIFY(writeText(file(QString::fromLatin1(name)), redSquareSvg));
}

// Follows isRunning() through the ways an indicator appears and disappears: with its parent, by
// its own hide() and show(), and by close(). The signal count shows that the steps really stop,
// not only that the flag changes.
void TestZRLoading::turnsExactlyWhileVisible()
{
    QWidget holder;
    holder.resize(100, 100);
    // The parent owns the indicator and deletes it when holder goes out of scope.
    auto* loading = new ZRLoading(1.0, &holder);
    loading->setGeometry(10, 10, 80, 80);
    QSignalSpy steps(loading, &ZRLoading::rotationChanged);

    QVERIFY(!loading->isRunning()); // never shown
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QVERIFY(loading->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(steps.count() >= 2, 2000);

    // Hiding the parent hides the indicator too.
    holder.hide();
    // hide() delivers the hide events to visible children before it returns, so the state can be
    // checked at once without running the event loop.
    QVERIFY(!loading->isRunning());
    const int stepsWhileShown = steps.count();
    QTest::qWait(200); // several animation steps' worth of time
    QCOMPARE(steps.count(), stepsWhileShown);

    holder.show();
    QVERIFY(loading->isRunning());
    loading->hide();
    QVERIFY(!loading->isRunning());
    loading->show();
    QVERIFY(loading->isRunning());
    QVERIFY(loading->close());
    QVERIFY(!loading->isRunning());
}

// Records every rotation the running animation reports, until a value smaller than the one before
// it marks the start of the next turn. The checks on duration, range and distinct values then work
// on that recording.
void TestZRLoading::rotationRunsThroughOneTurn()
{
    ZRLoading loading;
    loading.resize(80, 80);
    QCOMPARE(loading.timeout(), -1);
    QList<int> seen;
    connect(&loading, &ZRLoading::rotationChanged, &loading, [&seen, &loading]() { seen.append(loading.rotation()); });
    QSignalSpy finished(&loading, &ZRLoading::loadingFinished);

    QElapsedTimer clock;
    clock.start();
    loading.show();
    // Wait for the first step that goes back: the start of the second turn.
    auto wrapped = [&seen]() {
        // Starts at 1 because each value is compared with the one before it; an empty list or a
        // single value counts as not yet wrapped.
        for (int i = 1; i < seen.size(); ++i) {
            if (seen.at(i) < seen.at(i - 1))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(wrapped(), 6000);
    // Only a lower bound: a busy machine may make the turn slower, but it must not come round in
    // less than 2100 ms.
    QVERIFY2(clock.elapsed() >= 2100, qPrintable(QString::number(clock.elapsed())));

    for (int i = 0; i < seen.size(); ++i) {
        // Both ends are allowed, because 40 is a valid step that looks the same as 0.
        QVERIFY2(seen.at(i) >= 0 && seen.at(i) <= 40, qPrintable(QString::number(seen.at(i))));
        if (i > 0)
            QVERIFY(seen.at(i) != seen.at(i - 1)); // emitted on changes only
    }
    // Finds the index of the first value that went back. The wait above has already seen such a
    // value, so the result is at least 1 and wrapAt - 1 is a valid index.
    const int wrapAt = [&seen]() {
        for (int i = 1; i < seen.size(); ++i) {
            if (seen.at(i) < seen.at(i - 1))
                return i;
        }
        return -1;
    }();
    // The last value before the wrap need not be 40, since steps may be skipped: a recording that
    // ends 36, 39, 0 has wrapAt at the 0 and passes with 39.
    QVERIFY2(seen.at(wrapAt - 1) >= 35, "the first turn should reach close to 40 steps");
    // No time limit by default: still turning and visible after a whole turn.
    QVERIFY(loading.isVisible());
    QVERIFY(loading.isRunning());
    QCOMPARE(finished.count(), 0);
}

// The first call passes the value a new indicator already has, so it must stay silent. The later
// calls check that the setter and the property system change the same value and emit the same
// signal.
void TestZRLoading::setRotationEmitsOnChangeOnly()
{
    ZRLoading loading;
    QSignalSpy spy(&loading, &ZRLoading::rotationChanged);
    loading.setRotation(0);
    QCOMPARE(spy.count(), 0);
    loading.setRotation(5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(loading.rotation(), 5);
    // setProperty() returns true only for a property declared with Q_PROPERTY, so a misspelt or
    // undeclared name would fail here instead of quietly creating a dynamic property.
    QVERIFY(loading.setProperty("rotation", 7));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(loading.property("rotation").toInt(), 7);
    loading.setRotation(7);
    QCOMPARE(spy.count(), 2);
    QVERIFY(!loading.isRunning()); // setting a step does not start the animation
}

void TestZRLoading::rotationTurnsTheImage_data()
{
    // A turn has 40 steps, so one step is 9 degrees and step 10 is 90 degrees clockwise, which
    // brings the red top half to the right. The probes at 13 and 26 lie three pixels inside the
    // edges at 10 and 29, clear of any blending at the borders.
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QPoint>("redAt"); // where the red half lies once turned
    QTest::addColumn<QPoint>("blueAt");
    // The widget is 40 × 40, so the 20 × 20 bitmap covers 10..29 when upright.
    QTest::newRow("0 degrees") << 0 << QPoint(20, 13) << QPoint(20, 26);
    QTest::newRow("90 degrees") << 10 << QPoint(26, 20) << QPoint(13, 20);
    QTest::newRow("180 degrees") << 20 << QPoint(20, 26) << QPoint(20, 13);
    QTest::newRow("270 degrees") << 30 << QPoint(13, 20) << QPoint(26, 20);
    QTest::newRow("full turn") << 40 << QPoint(20, 13) << QPoint(20, 26);
}

void TestZRLoading::rotationTurnsTheImage()
{
    QFETCH(int, rotation);
    QFETCH(QPoint, redAt);
    QFETCH(QPoint, blueAt);
    ZRLoading loading;
    loading.resize(40, 40);
    loading.setLoadingImage(file(QStringLiteral("halves.png")));
    loading.setLoadingImageSize(20, 20);
    loading.setRotation(rotation);
    const QImage img = TarnTest::render(&loading);
    TARN_COMPARE_COLOR(img.pixelColor(redAt), QColor(Qt::red), 2);
    TARN_COMPARE_COLOR(img.pixelColor(blueAt), QColor(Qt::blue), 2);
    // (5, 5) is outside the bitmap's 10..29 square in all five rows, so it must stay transparent.
    QCOMPARE(img.pixelColor(5, 5).alpha(), 0);
}

void TestZRLoading::bitmapScaledIntoImageSize()
{
    // With a ratio of 2 applied to the size, the bitmap would be fitted into 40 × 40 and reach x 0
    // to 39, so the transparent pixels checked at x 9 and x 30 would be green.
    ZRLoading loading(2.0, nullptr); // the image size is not scaled by the ratio
    loading.resize(40, 40);
    loading.setLoadingImage(file(QStringLiteral("wide.png")));
    loading.setLoadingImageSize(20, 20);
    // 40 × 20 kept in proportion inside 20 × 20 is 20 × 10, centred: x 10..29, y 15..24.
    const QImage img = TarnTest::render(&loading);
    // Two opposite corners of the expected area are checked for colour, then one pixel beyond each
    // of its four sides for transparency, which pins down both size and position.
    TARN_COMPARE_COLOR(img.pixelColor(10, 15), QColor(Qt::green), 0);
    TARN_COMPARE_COLOR(img.pixelColor(29, 24), QColor(Qt::green), 0);
    QCOMPARE(img.pixelColor(9, 20).alpha(), 0);
    QCOMPARE(img.pixelColor(30, 20).alpha(), 0);
    QCOMPARE(img.pixelColor(20, 14).alpha(), 0);
    QCOMPARE(img.pixelColor(20, 25).alpha(), 0);

    // A fresh indicator draws its default bitmap into 78 × 78.
    ZRLoading fresh;
    fresh.resize(100, 100);
    const QImage def = TarnTest::render(&fresh);
    int opaque = 0;
    for (int y = 0; y < def.height(); ++y) {
        for (int x = 0; x < def.width(); ++x) {
            if (def.pixelColor(x, y).alpha() > 0) {
                // 78 centred in 100 leaves 11 on each side, so painted pixels may lie from 11 to
                // 88 in both directions.
                QVERIFY2(x >= 11 && x < 89 && y >= 11 && y < 89, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                ++opaque;
            }
        }
    }
    // Without this check an indicator that painted nothing would pass the loop above.
    QVERIFY(opaque > 0);
}

void TestZRLoading::svgChosenByExtension_data()
{
    // The three spellings of the extension check that case is ignored; the PNG row shows the
    // bitmap path for comparison.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("svg");
    QTest::newRow("svg") << QStringLiteral("ring.svg") << true;
    QTest::newRow("SVG") << QStringLiteral("ring.SVG") << true;
    QTest::newRow("Svg") << QStringLiteral("ring.Svg") << true;
    QTest::newRow("png") << QStringLiteral("blue.png") << false;
}

void TestZRLoading::svgChosenByExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, svg);
    ZRLoading loading;
    loading.resize(40, 40);
    loading.setLoadingImageSize(20, 20);
    // A bitmap is loaded first so that the SVG rows start with one already set. If it were still
    // drawn after the switch, the centre would not come out red.
    loading.setLoadingImage(file(QStringLiteral("blue.png")));
    loading.setLoadingImage(file(name));
    const QImage img = TarnTest::render(&loading);
    if (svg) {
        // The SVG fills the whole widget, and the blue bitmap is not drawn.
        TARN_COMPARE_COLOR(img.pixelColor(20, 20), QColor(Qt::red), 2);
        // The image size of 20 × 20 would cover only 10..29, so red at (1, 1) and (38, 38) shows
        // that it does not limit an SVG.
        TARN_COMPARE_COLOR(img.pixelColor(1, 1), QColor(Qt::red), 2);
        TARN_COMPARE_COLOR(img.pixelColor(38, 38), QColor(Qt::red), 2);
    } else {
        TARN_COMPARE_COLOR(img.pixelColor(20, 20), QColor(Qt::blue), 0);
        QCOMPARE(img.pixelColor(1, 1).alpha(), 0);
    }
}

// Tries a missing file by both routes, bitmap and SVG, which log different messages. After each
// one the centre must be transparent, so a failed load leaves nothing painted there.
void TestZRLoading::missingImageIsLogged()
{
    ZRLoading loading;
    loading.resize(40, 40);
    {
        // Each capture has its own block, so it is gone before the rendering below and before the
        // next capture is created.
        TarnTest::LogCapture log;
        loading.setLoadingImage(file(QStringLiteral("absent.png")));
        QVERIFY2(log.text().contains(QStringLiteral("<ZRLoading> cannot load image")), qPrintable(log.text()));
        QVERIFY(log.text().contains(QStringLiteral("absent.png")));
    }
    const QImage img = TarnTest::render(&loading);
    QCOMPARE(img.pixelColor(20, 20).alpha(), 0);
    {
        TarnTest::LogCapture log;
        loading.setLoadingImage(file(QStringLiteral("absent.svg")));
        QVERIFY2(log.text().contains(QStringLiteral("<ZRLoading> svg image does not exist")), qPrintable(log.text()));
    }
    QCOMPARE(TarnTest::render(&loading).pixelColor(20, 20).alpha(), 0);
}

void TestZRLoading::backgroundUsesScaledRadius()
{
    ZRLoading loading(1.5, nullptr);
    loading.resize(60, 60);
    // A fully transparent bitmap replaces the default one, so every visible pixel in these
    // renderings comes from the background.
    loading.setLoadingImage(file(QStringLiteral("clear.png")));
    loading.setBorderRadius(6);
    QCOMPARE(TarnTest::render(&loading).pixelColor(30, 30).alpha(), 0); // no background by default

    loading.showBackgroundColor(true);
    const QImage img = TarnTest::render(&loading);
    // The default background is a half-transparent grey. (4, 4) is about 6.4 from the corner's
    // centre at (9, 9), inside the radius of 6 × 1.5 = 9, and (30, 0) shows that the fill reaches
    // the straight edge.
    TARN_COMPARE_COLOR(img.pixelColor(30, 30), QColor(0x99, 0x99, 0x99, 85), 2);
    TARN_COMPARE_COLOR(img.pixelColor(4, 4), QColor(0x99, 0x99, 0x99, 85), 2);
    TARN_COMPARE_COLOR(img.pixelColor(30, 0), QColor(0x99, 0x99, 0x99, 85), 2);
    // (2, 2) lies outside a corner of radius 9 but inside one of radius 6.
    QVERIFY2(img.pixelColor(2, 2).alpha() < 30, qPrintable(TarnTest::describe(img.pixelColor(2, 2))));
    QCOMPARE(img.pixelColor(0, 0).alpha(), 0);

    loading.setBackgroundColor(QColor(0, 128, 0));
    TARN_COMPARE_COLOR(TarnTest::render(&loading).pixelColor(30, 30), QColor(0, 128, 0), 0);
    loading.showBackgroundColor(false);
    QCOMPARE(TarnTest::render(&loading).pixelColor(30, 30).alpha(), 0);
}

// Runs the indicator to its time limit twice. The clock checks that it does not end early, and the
// list filled by loadingFinished checks that each show is reported once.
void TestZRLoading::timeLimitHidesOncePerShow()
{
    // Long enough that the first steps of a show surely come before it, even on a busy machine.
    const int limit = 3000;
    ZRLoading loading;
    loading.resize(40, 40);
    loading.setTimeout(limit);
    QCOMPARE(loading.timeout(), limit);
    QSignalSpy steps(&loading, &ZRLoading::rotationChanged);
    // The visibility is stored at the moment of the signal, because looking at the widget
    // afterwards could not tell whether it was hidden before or after the report.
    QList<bool> visibleWhenFinished;
    connect(&loading, &ZRLoading::loadingFinished, &loading,
            [&visibleWhenFinished, &loading]() { visibleWhenFinished.append(loading.isVisible()); });

    QElapsedTimer clock;
    clock.start();
    loading.show();
    // The extra ten seconds only give a slow machine room; the wait ends as soon as the signal
    // arrives.
    QTRY_COMPARE_WITH_TIMEOUT(visibleWhenFinished.size(), 1, limit + 10000);
    QVERIFY2(clock.elapsed() >= limit, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(visibleWhenFinished.at(0), false); // hidden first, then reported
    QVERIFY(!loading.isVisible());
    QVERIFY(!loading.isRunning());
    // Leaves time for a second report, which must not come while the indicator is hidden.
    QTest::qWait(200);
    QCOMPARE(visibleWhenFinished.size(), 1);

    // Showing again starts a new period: more than the limit has passed since the first
    // show, yet the first steps of the second one do not hide it.
    steps.clear();
    clock.restart();
    loading.show();
    QTRY_VERIFY_WITH_TIMEOUT(steps.count() >= 2, limit);
    QVERIFY(loading.isVisible());
    QCOMPARE(visibleWhenFinished.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(visibleWhenFinished.size(), 2, limit + 10000);
    QVERIFY2(clock.elapsed() >= limit, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!loading.isVisible());
}

TARN_TEST_MAIN(TestZRLoading)
void TestZRLoading::everyStepRepaintedAsDrawn_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("background");
    // Each scale gives one row without and one with the background, and addRow() formats the scale
    // into the name, as in "svg at 1.5". Paths that begin with a colon are Qt resources.
    for (qreal scale : {1.0, 1.5, 2.0, 3.0}) {
        QTest::addRow("svg at %g", scale) << QStringLiteral(":/images/Icons/loading_circle.svg") << scale << false;
        QTest::addRow("svg with background at %g", scale)
            << QStringLiteral(":/images/Icons/loading_circle.svg") << scale << true;
    }
    QTest::addRow("bitmap at 1") << QStringLiteral("halves.png") << 1.0 << false;
    QTest::addRow("bitmap with background at 2") << QStringLiteral("halves.png") << 2.0 << true;
}

void TestZRLoading::everyStepRepaintedAsDrawn()
{
    // Repainting a step over the same pixels may reuse what drawing it made there; every
    // step, over every background, must come out exactly as drawn afresh.
    QFETCH(QString, image);
    QFETCH(qreal, scale);
    QFETCH(bool, background);
    // The window is never shown, so the animation does not start and the rotation changes only
    // when the test sets it.
    Backdrop window;
    window.resize(80, 80);
    auto* loading = new ZRLoading(1.0, &window);
    loading->setGeometry(8, 6, 64, 64);
    // A leading colon marks a resource path, used as it is; other names refer to the files written
    // by initTestCase().
    loading->setLoadingImage(image.startsWith(QLatin1Char(':')) ? image : file(image));
    loading->setLoadingImageSize(40, 40);
    loading->showBackgroundColor(background);
    loading->setBorderRadius(6);

    // Each step drawn with nothing kept, over each background.
    QVector<QVector<QImage>> drawn(3);
    for (int kind = 0; kind < 3; ++kind) {
        window.kind = kind;
        for (int step = 0; step < 40; ++step) {
            // Clearing before every single drawing keeps the references independent of the cache,
            // so they cannot share a mistake with the repaints they are compared with.
            ZRRenderCache::clear();
            loading->setRotation(step);
            drawn[kind] << renderWindow(&window, scale);
        }
    }
    ZRRenderCache::clear();
    // Every step seen once over the first background, then all repainted in another order,
    // then over the other backgrounds with what was kept for the first still there.
    window.kind = 0;
    for (int step = 0; step < 40; ++step) {
        loading->setRotation(step);
        QCOMPARE(differingPixels(renderWindow(&window, scale), drawn[0][step]), 0);
    }
    // Background 0 comes first and last, so it is also repainted after the cache has been used
    // over the two others.
    for (int kind : {0, 1, 2, 0}) {
        window.kind = kind;
        for (int i = 0; i < 40; ++i) {
            // 7 and 40 have no common factor, so the sequence 0, 7, 14, 21, 28, 35, 2 and so on
            // meets each of the 40 steps once.
            const int step = (i * 7) % 40; // every step once, not in turn
            loading->setRotation(step == loading->rotation() ? step + 40 : step);
            const int differing = differingPixels(renderWindow(&window, scale), drawn[kind][step]);
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("background %1, step %2: %3 pixels differ")
                                                     .arg(kind)
                                                     .arg(step)
                                                     .arg(differing)));
        }
    }
}

#include "tst_zrloading.moc"
