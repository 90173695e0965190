// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrlocalimage.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using Probe = QPair<QPoint, QColor>;
using Probes = QList<Probe>;

// The colours sit at the corners of the RGB cube, so any two opaque ones differ by 255 in at least
// one channel and the tolerance of 8 in checkProbes() cannot mistake one for another.
const QColor R(255, 0, 0);
const QColor G(0, 255, 0);
const QColor B(0, 0, 255);
const QColor Y(255, 255, 0);
const QColor C(0, 255, 255);
const QColor M(255, 0, 255);
// Alpha 0 is what switches checkProbes() to its alpha-only test, so the black in the other
// channels is never compared.
const QColor T(0, 0, 0, 0); // nothing painted

// 300 x 200 pixels in six 100 x 100 cells: R G B on top, Y C M below.
QImage gridImage()
{
    // A new QImage holds undefined pixels. The six fills cover the whole 300 x 200 area, which is
    // why no fill() comes first.
    QImage img(300, 200, QImage::Format_ARGB32);
    QPainter p(&img);
    // Indexed [row][col] while the fill takes x from col and y from row: M is cells[1][2] and
    // covers x 200 to 299, y 100 to 199.
    const QColor cells[2][3] = {{R, G, B}, {Y, C, M}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(col * 100, row * 100, 100, 100, cells[row][col]);
    return img;
}

QImage solidImage(const QColor& colour)
{
    // Same size as the grid, so a reload changes the colour and nothing else.
    QImage img(300, 200, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// Exposes the protected loaded path.
class LocalImage : public ZRLocalImage
{
public:
    using ZRLocalImage::loadedImagePath;
};

// Renders the widget once and compares each probe with that one picture. The QVERIFY2 and QFAIL
// macros return from this helper only: the first mismatch ends the loop and marks the test as
// failed, but the calling test function carries on with its next statement.
void checkProbes(ZRLocalImage* w, const Probes& probes)
{
    const QImage img = TarnTest::render(w);
    for (const Probe& probe : probes) {
        // Probe points are widget coordinates and must lie inside the widget's current size, so
        // the rows have to match the size that was set before the call.
        const QColor actual = img.pixelColor(probe.first);
        // The colour channels of a fully transparent pixel mean nothing, so here only the alpha is
        // tested, and it must be exactly 0.
        if (probe.second.alpha() == 0) {
            QVERIFY2(actual.alpha() == 0, qPrintable(QStringLiteral("(%1, %2): %3, expected nothing")
                                                         .arg(probe.first.x())
                                                         .arg(probe.first.y())
                                                         .arg(TarnTest::describe(actual))));
        } else if (!TarnTest::fuzzyColor(actual, probe.second, 8)) {
            QFAIL(qPrintable(QStringLiteral("(%1, %2): %3, expected %4")
                                 .arg(probe.first.x())
                                 .arg(probe.first.y())
                                 .arg(TarnTest::describe(actual), TarnTest::describe(probe.second))));
        }
    }
}

} // namespace

// Lets addColumn<Probes>() and QFETCH carry the list as a meta type. The macro specialises a
// template of the global namespace, so it has to stand after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Probes)

class TestZRLocalImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaults();
    void bitmapFillModes_data();
    void bitmapFillModes();
    void svgFillModes_data();
    void svgFillModes();
    void svgSuffix_data();
    void svgSuffix();
    void pathRules();
    void setImageKeepsModeAndPaths();
    void exifRotation_data();
    void exifRotation();
    void scaleTo();
    void hover();

private:
    // Lives as long as the test object, so the files in it outlast each single test function; the
    // directory is removed when the object is destroyed.
    QTemporaryDir m_dir;
    // Written once by initTestCase() and only read afterwards; tests that need a changing file
    // make their own.
    QString m_gridPath;
    // Points at the test data itself, not at a copy. svgSuffix() therefore copies it before giving
    // it other names.
    QString m_svgPath;
};

// Qt Test runs this once before the other slots, and a failure here keeps them from running, so
// they may rely on both paths being set.
void TestZRLocalImage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_gridPath = m_dir.filePath(QStringLiteral("grid.png"));
    // PNG is lossless, so the cell colours survive the round trip and the file and gridImage() can
    // share one set of probes.
    QVERIFY(gridImage().save(m_gridPath));
    // QFINDTESTDATA gives an empty string when it finds nothing, which the next check turns into a
    // clear failure.
    m_svgPath = QFINDTESTDATA("../resources/text/two-halves.svg");
    QVERIFY(!m_svgPath.isEmpty());
}

void TestZRLocalImage::defaults()
{
    LocalImage w;
    QCOMPARE(w.imagePath(), QString());
    QCOMPARE(w.loadedImagePath(), QString());
    QVERIFY(w.getOriginImage().isNull());
    QVERIFY(!w.hovered());
    QCOMPARE(w.toolTipText(), QString());
    w.setToolTipText(QStringLiteral("Logo"));
    QCOMPARE(w.toolTipText(), QStringLiteral("Logo"));

    // The default fill mode is KeepAspect.
    w.resize(100, 100);
    // The one-argument form leaves the fill mode alone, so the probes below see the default one.
    w.setImagePath(m_gridPath);
    QCOMPARE(w.loadedImagePath(), m_gridPath);
    // Both getters report the picture's natural size although the widget is only 100 x 100:
    // scaling for display does not touch the stored original.
    QCOMPARE(w.getOriginImage().size(), QSize(300, 200));
    QCOMPARE(w.getOrgPixmap().size(), QSize(300, 200));
    // 300 x 200 fitted into 100 x 100 becomes about 100 x 67, leaving bands of some 16 pixels
    // above and below. (16, 30) is then in the R cell and (83, 70) in M, while y = 8 and y = 92
    // fall into the bands.
    checkProbes(&w, {{QPoint(16, 30), R}, {QPoint(83, 70), M}, {QPoint(50, 8), T}, {QPoint(50, 92), T}});
}

void TestZRLocalImage::bitmapFillModes_data()
{
    QTest::addColumn<QSize>("size");
    // An int instead of the enum, so that rows can also hand over values such as 7 and -3;
    // bitmapFillModes() casts it back.
    QTest::addColumn<int>("mode");
    QTest::addColumn<Probes>("probes");

    const QSize small(100, 100);
    // The cells shrink to about 33 x 50 pixels, and each probe sits near the centre of one of
    // them.
    QTest::newRow("larger image, Stretch squeezes it")
        << small << int(ZRLocalImage::Stretch)
        << Probes{{{16, 25}, R}, {{50, 25}, G}, {{83, 25}, B}, {{16, 75}, Y}, {{50, 75}, C}, {{83, 75}, M}};
    QTest::newRow("larger image, KeepAspect fits it")
        << small << int(ZRLocalImage::KeepAspect)
        << Probes{{{16, 30}, R}, {{83, 70}, M}, {{50, 8}, T}, {{50, 92}, T}};
    // Scaling by expansion would give 150 x 100 and put C at (97, 97). R there shows that the
    // picture stays at its natural size with its top-left corner in the widget's.
    QTest::newRow("larger image, KeepAspectExpand shows its top-left part")
        << small << int(ZRLocalImage::KeepAspectExpand)
        << Probes{{{2, 2}, R}, {{97, 97}, R}, {{50, 50}, R}};
    QTest::newRow("larger image, Tile from the top-left")
        << small << int(ZRLocalImage::Tile) << Probes{{{2, 2}, R}, {{97, 97}, R}};
    // The part shown starts at ((300 - 100) / 2, (200 - 100) / 2) = (100, 50). Widget pixel (2,
    // 25) is picture pixel (102, 75) in G, and (97, 75) is (197, 125) in C.
    QTest::newRow("larger image, Pad shows its central part")
        << small << int(ZRLocalImage::Pad) << Probes{{{2, 25}, G}, {{97, 25}, G}, {{2, 75}, C}, {{97, 75}, C}};
    QTest::newRow("larger image, other mode paints nothing")
        << small << 7 << Probes{{{50, 50}, T}, {{2, 2}, T}};

    // Larger than the picture in both directions, so the unscaled modes leave free space or have
    // to repeat it.
    const QSize big(400, 400);
    QTest::newRow("smaller image, Stretch")
        << big << int(ZRLocalImage::Stretch) << Probes{{{66, 100}, R}, {{200, 100}, G}, {{333, 300}, M}};
    // Fitted to about 400 x 267 with bands of some 66 pixels: y = 100 and y = 300 are inside the
    // picture, y = 30 and y = 380 are not.
    QTest::newRow("smaller image, KeepAspect")
        << big << int(ZRLocalImage::KeepAspect)
        << Probes{{{66, 100}, R}, {{333, 300}, M}, {{200, 30}, T}, {{200, 380}, T}};
    // The picture covers x 0 to 299 and y 0 to 199, so (350, 50) is to the right of it and (50,
    // 300) below.
    QTest::newRow("smaller image, KeepAspectExpand at natural size")
        << big << int(ZRLocalImage::KeepAspectExpand)
        << Probes{{{50, 50}, R}, {{250, 150}, M}, {{350, 50}, T}, {{50, 300}, T}};
    // Positions wrap at 300 and 200: (350, 50) shows picture pixel (50, 50), (150, 250) shows
    // (150, 50) and (250, 350) shows (250, 150).
    QTest::newRow("smaller image, Tile")
        << big << int(ZRLocalImage::Tile)
        << Probes{{{50, 50}, R}, {{350, 50}, R}, {{50, 250}, R}, {{150, 250}, G}, {{250, 350}, M}};
    // The picture starts at ((400 - 300) / 2, (400 - 200) / 2) = (50, 100) and ends before (350,
    // 300). The first two probes are 5 pixels or less inside opposite corners, the last three just
    // outside the left, top and bottom edges.
    QTest::newRow("smaller image, Pad centred unscaled")
        << big << int(ZRLocalImage::Pad)
        << Probes{{{55, 105}, R}, {{345, 295}, M}, {{200, 250}, C}, {{45, 200}, T}, {{200, 95}, T}, {{200, 305}, T}};
    QTest::newRow("smaller image, negative mode paints nothing") << big << -3 << Probes{{{50, 50}, T}};
}

void TestZRLocalImage::bitmapFillModes()
{
    QFETCH(QSize, size);
    QFETCH(int, mode);
    QFETCH(Probes, probes);
    ZRLocalImage w;
    w.resize(size);
    w.setImagePath(m_gridPath, static_cast<ZRLocalImage::FillMode>(mode), false);
    checkProbes(&w, probes);

    // The same picture given as an image paints the same.
    ZRLocalImage direct;
    // A fresh widget, so nothing left from the path load can help the second check pass.
    direct.resize(size);
    direct.setImage(gridImage(), static_cast<ZRLocalImage::FillMode>(mode));
    checkProbes(&direct, probes);
}

void TestZRLocalImage::svgFillModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Probes>("probes");
    // The probes at y = 2 and y = 97 would be empty if the drawing kept its wide shape, as the
    // next row shows with y = 10 and y = 90.
    QTest::newRow("Stretch ignores the aspect ratio")
        << int(ZRLocalImage::Stretch) << Probes{{{25, 50}, R}, {{75, 50}, B}, {{25, 2}, R}, {{75, 97}, B}};
    QTest::newRow("KeepAspect fits and centres")
        << int(ZRLocalImage::KeepAspect) << Probes{{{25, 50}, R}, {{75, 50}, B}, {{50, 10}, T}, {{50, 90}, T}};
}

void TestZRLocalImage::svgFillModes()
{
    QFETCH(int, mode);
    QFETCH(Probes, probes);
    LocalImage w;
    w.resize(100, 100);
    w.setImagePath(m_svgPath, static_cast<ZRLocalImage::FillMode>(mode), false);
    QVERIFY(w.getOriginImage().isNull()); // vectors are never decoded into the image
    checkProbes(&w, probes);
    // Rendered at the widget's size, not scaled from a bitmap: sharp at any size.
    w.resize(1000, 1000);
    const QImage img = TarnTest::render(&w);
    // The halves meet at x = 500. With tolerance 0 at 498 and 501, an edge blended over several
    // pixels, as smooth enlarging would give, fails. Row 500 is inside the drawing in both modes.
    TARN_COMPARE_COLOR(img.pixelColor(498, 500), R, 0);
    TARN_COMPARE_COLOR(img.pixelColor(501, 500), B, 0);
}

void TestZRLocalImage::svgSuffix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("vector");
    QTest::newRow("svg") << QStringLiteral("pic.svg") << true;
    QTest::newRow("SvG in mixed case") << QStringLiteral("pic.SvG") << true;
    QTest::newRow("svgz is not an SVG") << QStringLiteral("pic.svgz") << false;
    QTest::newRow("no suffix") << QStringLiteral("pic") << false;
}

// The copies have identical contents and differ in name only, so the result shows that the suffix
// alone picks between vector and bitmap.
void TestZRLocalImage::svgSuffix()
{
    QFETCH(QString, fileName);
    QFETCH(bool, vector);
    const QString path = m_dir.filePath(fileName);
    // QFile::copy() refuses to overwrite, so a leftover of that name has to go first. Normally
    // there is none, hence the ignored result.
    QFile::remove(path);
    QVERIFY(QFile::copy(m_svgPath, path));
    ZRLocalImage w;
    w.resize(100, 100);
    w.setImagePath(path, ZRLocalImage::Stretch, false);
    if (vector) {
        // A null origin image is the sign of the vector path, as in svgFillModes(); the probes
        // then show that the drawing really appears.
        QVERIFY(w.getOriginImage().isNull());
        checkProbes(&w, {{QPoint(25, 50), R}, {QPoint(75, 50), B}});
    } else {
        // Decoded as a bitmap, whatever the image plugins make of it.
        QCOMPARE(w.getOriginImage(), QImage(path));
    }
}

// One widget goes through all steps in order, and each step builds on the state left by the one
// before. The colour on disk goes from red to green to blue, so the colour held tells which load
// it came from.
void TestZRLocalImage::pathRules()
{
    const QString path = m_dir.filePath(QStringLiteral("changing.png"));
    QVERIFY(solidImage(R).save(path));
    LocalImage w;
    w.resize(100, 100);
    w.setImagePath(path);
    QCOMPARE(w.getOriginImage().pixelColor(0, 0), R);

    // The file changes on disk: only a forced or changed setting reloads it.
    QVERIFY(solidImage(G).save(path));
    w.setImagePath(path);
    QCOMPARE(w.getOriginImage().pixelColor(0, 0), R);
    // Path and mode equal the current ones and nothing is forced, so the red picture stays
    // although the file is green by now.
    w.setImagePath(path, ZRLocalImage::KeepAspect, false);
    QCOMPARE(w.getOriginImage().pixelColor(0, 0), R);
    w.setImagePath(path, ZRLocalImage::KeepAspect, true);
    QCOMPARE(w.getOriginImage().pixelColor(0, 0), G);
    QVERIFY(solidImage(B).save(path));
    w.setImagePath(path, ZRLocalImage::Stretch, false); // a new mode reloads
    QCOMPARE(w.getOriginImage().pixelColor(0, 0), B);

    // The one-argument form refuses an empty path.
    w.setImagePath(QString());
    // Refused means unchanged: the path, the decoded image and the painted result are all still
    // those of the blue file.
    QCOMPARE(w.imagePath(), path);
    QCOMPARE(w.getOriginImage().pixelColor(0, 0), B);
    checkProbes(&w, {{QPoint(50, 50), B}});

    // The three-argument form takes it and then shows nothing.
    w.setImagePath(QString(), ZRLocalImage::Stretch, false);
    QCOMPARE(w.imagePath(), QString());
    QCOMPARE(w.loadedImagePath(), QString());
    QVERIFY(w.getOriginImage().isNull());
    checkProbes(&w, {{QPoint(50, 50), T}});

    // A file that does not decode leaves a null image.
    w.setImagePath(m_dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(w.getOriginImage().isNull());
    // The loaded path records what was last tried, not what was decoded, so it names the missing
    // file.
    QCOMPARE(w.loadedImagePath(), m_dir.filePath(QStringLiteral("missing.png")));
}

void TestZRLocalImage::setImageKeepsModeAndPaths()
{
    LocalImage w;
    w.resize(100, 100);
    // Loads a vector with a mode that is not the default, so that the next call has both something
    // to replace and a mode to keep.
    w.setImagePath(m_svgPath, ZRLocalImage::Pad, false);
    w.setImage(gridImage(), static_cast<ZRLocalImage::FillMode>(-1)); // keeps Pad, replaces the SVG
    // setImage() swaps the picture only; both paths still name the SVG that is no longer shown.
    QCOMPARE(w.imagePath(), m_svgPath);
    QCOMPARE(w.loadedImagePath(), m_svgPath);
    // Pad shows the grid from (100, 50) on, so (2, 25) is G and (97, 75) is C. KeepAspect, the
    // default, would show R and M there.
    checkProbes(&w, {{QPoint(2, 25), G}, {QPoint(97, 75), C}});
    w.setImage(gridImage(), ZRLocalImage::Stretch);
    checkProbes(&w, {{QPoint(16, 25), R}, {QPoint(83, 75), M}});
    // A null image clears the display, whether or not a new mode comes with it.
    w.setImage(QImage(), static_cast<ZRLocalImage::FillMode>(-1));
    checkProbes(&w, {{QPoint(50, 50), T}});
}

void TestZRLocalImage::exifRotation_data()
{
    QTest::addColumn<bool>("useReader");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<Probes>("probes");
    // Stored 40 x 20 with red on the left; upright it is 20 x 40 with red on top.
    QTest::newRow("image reader: upright") << true << QSize(20, 40)
                                          << Probes{{{20, 8}, R}, {{20, 32}, B}, {{4, 20}, T}, {{36, 20}, T}};
    // In the 40 x 40 widget either picture fits at scale 1 and leaves two bands of 10 pixels: left
    // and right of the upright 20 x 40, above and below the stored 40 x 20. The transparent probes
    // lie in those bands.
    QTest::newRow("plain load: as stored") << false << QSize(40, 20)
                                          << Probes{{{8, 20}, R}, {{32, 20}, B}, {{20, 4}, T}, {{20, 36}, T}};
}

void TestZRLocalImage::exifRotation()
{
    QFETCH(bool, useReader);
    QFETCH(QSize, imageSize);
    QFETCH(Probes, probes);
    const QString path = QFINDTESTDATA("../resources/text/rotated-exif6.jpg");
    QVERIFY(!path.isEmpty());
    ZRLocalImage w;
    w.resize(40, 40);
    // Has to come before setImagePath(), which decodes the file at once, as the size check right
    // after it relies on.
    w.setImageReader(useReader);
    w.setImagePath(path);
    QCOMPARE(w.getOriginImage().size(), imageSize);
    checkProbes(&w, probes);
}

void TestZRLocalImage::scaleTo()
{
    ZRLocalImage w;
    w.resize(100, 100);
    w.setImagePath(m_gridPath, ZRLocalImage::KeepAspect, false);
    w.scaleTo(150, 100, ZRLocalImage::KeepAspect);
    QCOMPARE(w.size(), QSize(150, 100));
    // 150 x 100 has the picture's own 3:2 shape, so at half size there are no bands and each cell
    // is 50 x 50: (30, 2) is R and (125, 25) is B.
    checkProbes(&w, {{QPoint(30, 2), R}, {QPoint(125, 25), B}}); // fills it exactly
    w.scaleTo(150, 100, ZRLocalImage::Pad); // same size, new mode: shown at the next paint
    QCOMPARE(w.size(), QSize(150, 100));
    // Unscaled, the part shown starts at (75, 50): (30, 2) is picture pixel (105, 52) in G, and
    // (147, 97) is (222, 147) in M.
    checkProbes(&w, {{QPoint(30, 2), G}, {QPoint(147, 97), M}});
}

void TestZRLocalImage::hover()
{
    QWidget window;
    // Owned by the window on the stack, which deletes it at the end of the test.
    auto* w = new ZRLocalImage(&window);
    w->setGeometry(0, 0, 50, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy spy(w, &ZRLocalImage::hoveredChanged);
    TarnTest::sendEnter(w);
    QVERIFY(w->hovered());
    // Reads the value through the meta-object as well, which needs the property to be declared
    // under this name.
    QCOMPARE(w->property("hovered").toBool(), true);
    TarnTest::sendEnter(w);
    TarnTest::sendLeave(w);
    QVERIFY(!w->hovered());
    // Three events but two signals: the second enter finds the state already true and must not
    // announce it again.
    QCOMPARE(spy.count(), 2);
}

TARN_TEST_MAIN(TestZRLocalImage)
#include "tst_zrlocalimage.moc"
