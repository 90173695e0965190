// SPDX-License-Identifier: MIT
// The drawing cache seen through the controls that use it: what they show follows every
// change of path, file, size and device pixel ratio, and SVG files that are broken or
// unsafe paint nothing and are logged once rather than at every paint.
#include "tarntest.h"

#include <zrbutton.h>
#include <zrimage.h>
#include <zrimagebutton.h>
#include <zrloading.h>
#include <zrlocalimage.h>
#include <zrroundedimagebutton.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

const QByteArray kRed = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
                        "<rect width=\"24\" height=\"24\" fill=\"#ff0000\"/></svg>";
// x="0" and y="0" are the SVG defaults and leave the picture alone; they make the file longer than
// kRed, which the tests that rewrite a file rely on.
const QByteArray kBlue = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
                         "<rect x=\"0\" y=\"0\" width=\"24\" height=\"24\" fill=\"#0000ff\"/></svg>";
// Left half red, right half blue, with a one-unit black bar at x = 11: a sharp edge that a
// picture rendered at the wrong scale blurs.
const QByteArray kEdges = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
                          "<rect width=\"12\" height=\"24\" fill=\"#ff0000\"/>"
                          "<rect x=\"12\" width=\"12\" height=\"24\" fill=\"#0000ff\"/>"
                          "<rect x=\"11\" width=\"1\" height=\"24\" fill=\"#000000\"/></svg>";

// Replaces the whole file and reports failure if it cannot be opened or takes fewer bytes than
// given. The file is closed on return, so a control that reads the path next finds the full
// contents.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Counts every pixel with an alpha above 0, not just the fully opaque ones, so even a faint trace
// of a rejected picture shows up.
int opaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}

// Paints the widget into an image of `dpr` device pixels per logical pixel: 24 x 24 at 1.5 gives
// 36 x 36. Passing DrawChildren alone leaves out the window background, so pixels the control does
// not paint stay transparent.
QImage renderAt(QWidget* w, qreal dpr)
{
    QImage image(w->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Every control that draws an SVG from a path, made to show `path` at 40 x 40.
using Maker = std::function<QWidget*(const QString& path)>;

// Each maker returns a new widget without a parent, which the caller has to own and resize. The
// keys serve as row names and come out sorted, and the tests look the maker up by them again; an
// unknown key would give an empty function that throws when called.
QMap<QString, Maker> svgControls()
{
    QMap<QString, Maker> makers;
    makers.insert(QStringLiteral("ZRImageButton"),
                  [](const QString& path) { return new ZRImageButton(path); });
    makers.insert(QStringLiteral("ZRImage"), [](const QString& path) {
        auto* w = new ZRImage;
        w->setImagePath(path, ZRImage::KeepAspect, false, true);
        return w;
    });
    makers.insert(QStringLiteral("ZRLocalImage"), [](const QString& path) {
        auto* w = new ZRLocalImage;
        w->setImagePath(path);
        return w;
    });
    makers.insert(QStringLiteral("ZRRoundedImageButton"),
                  [](const QString& path) { return new ZRRoundedImageButton(path, nullptr); });
    makers.insert(QStringLiteral("ZRLoading"), [](const QString& path) {
        auto* w = new ZRLoading(1.0);
        w->setLoadingImage(path);
        return w;
    });
    return makers;
}

} // namespace

class TestZRRenderCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void unsafeSvgPaintsNothingAndLogsOnce_data();
    void unsafeSvgPaintsNothingAndLogsOnce();
    void newPathAndChangedFileShowTheNewPicture_data();
    void newPathAndChangedFileShowTheNewPicture();
    void resizeRendersAtTheNewSize();
    void devicePixelRatioGivesCrispOutput_data();
    void devicePixelRatioGivesCrispOutput();
    void setImageAndModeChangesShowAnew();
    void composedButtonIconUsesTheParsedDocument();

private:
    // Shared by all tests and removed with the test object. Files are not deleted between rows, so
    // every test puts its own name, and where needed the control's, into the file name; a picture
    // kept for one path then cannot answer for another row.
    QTemporaryDir m_dir;
    QString m_fixtures;
};

// Runs before the other tests; if it fails, Qt Test skips them all, so they can use m_dir without
// checking it.
void TestZRRenderCache::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fixtures = QStringLiteral(TARN_SVG_FIXTURES);
}

// Crosses every control with every fixture. `reason` is a piece of text the log message has to
// contain; an empty one marks the file that must be drawn, which shows that the bad files fail for
// their content and not because nothing is ever painted.
void TestZRRenderCache::unsafeSvgPaintsNothingAndLogsOnce_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");
    const QStringList controls = svgControls().keys();
    const QList<QPair<QString, QString>> fixtures = {
        {QStringLiteral("broken.svg"), QStringLiteral("Premature end of document")},
        {QStringLiteral("entitybomb.svg"), QStringLiteral("entity")},
        {QStringLiteral("hugeviewbox.svg"), QStringLiteral("too large")},
        {QStringLiteral("hugesize.svg"), QStringLiteral("too large")},
        {QStringLiteral("externalref.svg"), QStringLiteral("external reference")},
        {QStringLiteral("hugeembedded.svg"), QStringLiteral("embedded picture")},
        {QStringLiteral("missing.svg"), QStringLiteral("cannot be read")},
        {QStringLiteral("good.svg"), QString()},
    };
    for (const QString& control : controls)
        for (const auto& f : fixtures)
            QTest::newRow(qPrintable(control + QLatin1Char('/') + f.first)) << control << f.first << f.second;
}

void TestZRRenderCache::unsafeSvgPaintsNothingAndLogsOnce()
{
    QFETCH(QString, control);
    QFETCH(QString, fixture);
    QFETCH(QString, reason);
    // A path of its own per row: every control meets the file for the first time.
    const QString path = m_dir.filePath(control + QLatin1Char('_') + fixture);
    // missing.svg is never copied, so its path names no file. QFile::copy does not overwrite,
    // which is one more reason for a separate path per row.
    if (fixture != QLatin1String("missing.svg"))
        QVERIFY(QFile::copy(m_fixtures + QLatin1Char('/') + fixture, path));

    // Has to exist before the control is made, since the file may already be read, and the message
    // logged, while the maker runs.
    TarnTest::LogCapture log;
    std::unique_ptr<QWidget> w(svgControls().value(control)(path));
    w->resize(40, 40);
    int painted = 0;
    for (int i = 0; i < 3; ++i)
        painted = opaquePixels(TarnTest::render(w.get()));
    w->resize(48, 48); // a new size renders anew, and still logs nothing more
    TarnTest::render(w.get());

    // Holds the full path, so messages about other files do not count.
    const QString needle = QStringLiteral("<ZRRenderCache> SVG ") + path + QStringLiteral(" not drawn");
    if (reason.isEmpty()) {
        QVERIFY2(painted > 0, "the sound file of the table is drawn");
        QVERIFY2(!log.text().contains(needle), qPrintable(log.text()));
        return;
    }
    QCOMPARE(painted, 0);
    // Exactly one message for four paints, three at 40 x 40 and one at 48 x 48: zero would mean a
    // silent failure, more would mean that the file is judged again at a repaint or a new size.
    QCOMPARE(log.text().count(needle), 1);
    QVERIFY2(log.text().contains(reason), qPrintable(log.text()));
}

void TestZRRenderCache::newPathAndChangedFileShowTheNewPicture_data()
{
    QTest::addColumn<QString>("control");
    for (const QString& c : svgControls().keys())
        QTest::newRow(qPrintable(c)) << c;
}

// Steps one widget through red, blue and a file whose contents change on disk, and reads the
// centre pixel after each step. The first half shows that a new path replaces the picture, the
// second when a changed file is noticed.
void TestZRRenderCache::newPathAndChangedFileShowTheNewPicture()
{
    QFETCH(QString, control);
    const QString red = m_dir.filePath(control + QStringLiteral("_red.svg"));
    const QString blue = m_dir.filePath(control + QStringLiteral("_blue.svg"));
    const QString changing = m_dir.filePath(control + QStringLiteral("_changing.svg"));
    QVERIFY(write(red, kRed));
    QVERIFY(write(blue, kBlue));
    QVERIFY(write(changing, kRed));

    std::unique_ptr<QWidget> w(svgControls().value(control)(red));
    w->resize(24, 24);
    const QPoint centre(12, 12);
    QCOMPARE(TarnTest::render(w.get()).pixelColor(centre), QColor(Qt::red));

    // Loading each path the way the control is given one.
    auto load = [&control](QWidget* widget, const QString& path) {
        // The casts are unchecked and rely on `control` naming the type its maker built. A control
        // added to svgControls() needs a branch here as well, or it ends up in the last one and is
        // treated as a ZRLoading.
        if (control == QLatin1String("ZRImageButton"))
            static_cast<ZRImageButton*>(widget)->setIcons(
                QMap<int, QString>{{ZRControlsEnums::Normal, path}});
        else if (control == QLatin1String("ZRImage"))
            static_cast<ZRImage*>(widget)->setImagePath(path, ZRImage::KeepAspect, false, true);
        else if (control == QLatin1String("ZRLocalImage"))
            static_cast<ZRLocalImage*>(widget)->setImagePath(path, ZRLocalImage::KeepAspect, true);
        else if (control == QLatin1String("ZRRoundedImageButton"))
            static_cast<ZRRoundedImageButton*>(widget)->setImagePath(path);
        else
            static_cast<ZRLoading*>(widget)->setLoadingImage(path);
    };
    load(w.get(), blue);
    QCOMPARE(TarnTest::render(w.get()).pixelColor(centre), QColor(Qt::blue));

    load(w.get(), changing);
    QCOMPARE(TarnTest::render(w.get()).pixelColor(centre), QColor(Qt::red));
    // Rewritten under the same path (a different length, so a coarse clock cannot hide it):
    // a repaint keeps what was read, loading the path again reads the new file.
    QVERIFY(write(changing, kBlue));
    QCOMPARE(TarnTest::render(w.get()).pixelColor(centre), QColor(Qt::red));
    // Goes by way of the red file so that the next call is a real change of path for the control,
    // not a repeat of the one it already shows.
    load(w.get(), red);
    load(w.get(), changing);
    QCOMPARE(TarnTest::render(w.get()).pixelColor(centre), QColor(Qt::blue));
}

void TestZRRenderCache::resizeRendersAtTheNewSize()
{
    const QString edges = m_dir.filePath(QStringLiteral("resize_edges.svg"));
    QVERIFY(write(edges, kEdges));
    ZRImageButton b(edges);
    // 24 comes back after 48, so a return to an earlier size is covered too. At 96 the samples lie
    // at x = 24 (red), x = 72 (blue) and in the corner (95, 95); a picture left at a smaller size
    // would not reach that corner.
    for (int side : {24, 48, 24, 96}) {
        b.resize(side, side);
        const QImage image = TarnTest::render(&b);
        QCOMPARE(image.pixelColor(side / 4, side / 2), QColor(Qt::red));
        QCOMPARE(image.pixelColor(side * 3 / 4, side / 2), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(side - 1, side - 1), QColor(Qt::blue));
    }
}

void TestZRRenderCache::devicePixelRatioGivesCrispOutput_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<qreal>("dpr");
    for (const QString& c : svgControls().keys()) {
        if (c == QLatin1String("ZRLoading"))
            continue; // turned about its centre: drawn directly, never from a kept picture
        for (qreal dpr : {2.0, 1.5, 1.0})
            QTest::newRow(qPrintable(c + QStringLiteral(" x") + QString::number(dpr))) << c << dpr;
    }
}

// Compares the control with the same file drawn directly by QSvgRenderer at the same scale. A 1x
// picture stretched to 2x would smear the black bar, which belongs on device columns 22 and 23
// there, into its neighbours.
void TestZRRenderCache::devicePixelRatioGivesCrispOutput()
{
    QFETCH(QString, control);
    QFETCH(qreal, dpr);
    const QString edges = m_dir.filePath(control + QStringLiteral("_edges.svg"));
    QVERIFY(write(edges, kEdges));
    std::unique_ptr<QWidget> w(svgControls().value(control)(edges));
    w->resize(24, 24);
    // First at 1x, so that a picture kept for 1x is there to be wrongly reused.
    TarnTest::render(w.get());
    const QImage painted = renderAt(w.get(), dpr);

    // Takes its size from the painted image, so both have the same number of columns. With the
    // ratio set, the painter works in logical units and the 24 x 24 target below fills the image
    // at every scale.
    QImage expected(painted.size(), QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(dpr);
    expected.fill(Qt::transparent);
    QPainter p(&expected);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QSvgRenderer(edges).render(&p, QRectF(0, 0, 24, 24));
    p.end();
    // The black bar is one unit wide: at the new scale it covers whole device pixels.
    for (int x = 0; x < painted.width(); ++x) {
        // One row is enough, as the picture is the same from top to bottom; each column of it is
        // compared, with a tolerance of 1 for rounding.
        const int y = painted.height() / 2;
        QVERIFY2(TarnTest::fuzzyColor(painted.pixelColor(x, y), expected.pixelColor(x, y), 1),
                 qPrintable(QStringLiteral("x %1: %2, expected %3")
                                .arg(x)
                                .arg(TarnTest::describe(painted.pixelColor(x, y)),
                                     TarnTest::describe(expected.pixelColor(x, y)))));
    }
}

void TestZRRenderCache::setImageAndModeChangesShowAnew()
{
    // Scaled bitmaps are kept per picture, size and mode: each change shows at once.
    QImage left(40, 20, QImage::Format_RGB32);
    left.fill(Qt::red);
    // The copy shares its pixels with `left` until the fill below detaches it, so `left` stays
    // red.
    QImage right = left;
    right.fill(Qt::blue);
    ZRImage w;
    w.resize(40, 40);
    w.setImage(left, ZRImage::KeepAspect);
    QCOMPARE(TarnTest::render(&w).pixelColor(20, 20), QColor(Qt::red));
    // 40 x 20 fits a 40 x 40 widget at its own size and leaves 10 empty rows above and below. Row
    // 5 is therefore transparent here and filled once the mode is Stretch, while row 20 lies in
    // the picture in both modes.
    QCOMPARE(TarnTest::render(&w).pixelColor(20, 5).alpha(), 0); // letterboxed
    w.setImage(right, ZRImage::KeepAspect);
    QCOMPARE(TarnTest::render(&w).pixelColor(20, 20), QColor(Qt::blue));
    w.setImage(right, ZRImage::Stretch);
    QCOMPARE(TarnTest::render(&w).pixelColor(20, 5), QColor(Qt::blue));
    // The same QImage changed in place is a new picture.
    right.fill(Qt::green);
    w.setImage(right, ZRImage::Stretch);
    QCOMPARE(TarnTest::render(&w).pixelColor(20, 5), QColor(Qt::green));
}

// Gives the button the same path twice with the file rewritten in between: setting the icon again
// has to read the new contents, although the path has not changed. It looks at the label's pixmap,
// not at a rendered button, so the button's layout and background play no part.
void TestZRRenderCache::composedButtonIconUsesTheParsedDocument()
{
    const QString changing = m_dir.filePath(QStringLiteral("button_icon.svg"));
    QVERIFY(write(changing, kRed));
    ZRButton b;
    b.setButtonSvgIcon(changing);
    auto* icon = b.findChild<QLabel*>(QStringLiteral("iconLab"));
    // The label is found by its object name; if that changes, the test stops here instead of
    // following a null pointer.
    QVERIFY(icon);
    // Qt::ReturnByValue selects the overload that returns a QPixmap and not a pointer to one.
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage().pixelColor(16, 16), QColor(Qt::red));
    QVERIFY(write(changing, kBlue));
    b.setButtonSvgIcon(changing);
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage().pixelColor(16, 16), QColor(Qt::blue));
}

TARN_TEST_MAIN(TestZRRenderCache)
#include "tst_zrrendercache.moc"
