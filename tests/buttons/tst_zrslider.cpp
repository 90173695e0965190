// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrslider.h>

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Renders ZRSlider to images and reads its geometry back from pixel colours, then checks how
// clicks change the value. The slider is a wedge under a diagonal that rises from the bottom left
// to the top right, filled in one colour up to the value and in another beyond it, with scale
// lines and a handle on top. The four colours here are pure and distinct, so a pixel tells which
// part was painted. The helpers below search the images, and makeSlider() gives most tests a
// slider with these colours and a plain handle image.
const QColor kGroove(0, 0, 255);
const QColor kSubpage(255, 0, 0);
const QColor kScale(0, 255, 0);
const QColor kHandle(255, 0, 255);

// Exposes the painters so that a zero-width slider can be painted onto an image.
class PaintableSlider : public ZRSlider
{
public:
    using ZRSlider::ZRSlider;
    void paintGroove(QPainter* p) { drawGroove(p); }
};

// Collects Qt warnings while it lives (painting with invalid coordinates warns).
class WarningCollector
{
public:
    // Just one collector may live at a time, as there is a single slot for the previous handler.
    // The destructor puts that handler back even when a failed QCOMPARE leaves the scope early.
    WarningCollector() { s_previous = qInstallMessageHandler(&WarningCollector::handler); }
    ~WarningCollector() { qInstallMessageHandler(s_previous); }
    QStringList messages() const { return s_messages; }

private:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& msg)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_messages.append(msg);
    }
    // Static because Qt takes a plain function pointer as message handler, which carries no
    // object.
    static QtMessageHandler s_previous;
    static QStringList s_messages;
};
QtMessageHandler WarningCollector::s_previous = nullptr;
QStringList WarningCollector::s_messages;

// The tolerance of 40 also catches slightly blended pixels, which makes a "colour is absent" check
// stricter.
bool hasColor(const QImage& img, const QColor& c)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (TarnTest::fuzzyColor(img.pixelColor(x, y), c, 40))
                return true;
    return false;
}

// Left and right columns of the handle on the middle row, or (-1, -1).
QPair<int, int> handleSpan(const QImage& img)
{
    // The handle image is centred vertically, so the middle row is sure to cross it.
    const int y = img.height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (TarnTest::fuzzyColor(img.pixelColor(x, y), kHandle, 0)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    // Both columns are inclusive: a handle 14 pixels wide at the left edge gives (0, 13).
    return {first, last};
}

} // namespace

class TestZRSlider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaults();
    void wedge_data();
    void wedge();
    void scaleLines();
    void handlePosition_data();
    void handlePosition();
    void clickJumps_data();
    void clickJumps();
    void noMaximum_data();
    void noMaximum();
    void zeroWidth();

private:
    ZRSlider* makeSlider(double ratio, int width, QWidget* parent = nullptr);

    // Removes the directory and the handle image when the test object is destroyed, so the file is
    // there for every test.
    QTemporaryDir m_dir;
    QString m_handlePath;
};

// Qt Test runs this once before the other functions; makeSlider() and zeroWidth() depend on the
// file it writes.
void TestZRSlider::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Square and large: the icon shrinks it to the handle width, centred in the handle.
    QImage handle(100, 100, QImage::Format_ARGB32);
    handle.fill(kHandle);
    m_handlePath = m_dir.filePath(QStringLiteral("handle.png"));
    QVERIFY(handle.save(m_handlePath));
}

// Without a parent the caller owns the slider, so the tests wrap it in a QScopedPointer. The
// height is always 40, which the pixel positions in the tests rely on.
ZRSlider* TestZRSlider::makeSlider(double ratio, int width, QWidget* parent)
{
    auto* s = new ZRSlider(ratio, parent);
    s->setGrooveColor(kGroove);
    s->setSubpageColor(kSubpage);
    s->setScaleColor(kScale);
    s->setHandleIcon(m_handlePath);
    s->resize(width, 40);
    return s;
}

void TestZRSlider::defaults()
{
    ZRSlider slider(1.0, nullptr);
    QCOMPARE(slider.orientation(), Qt::Horizontal);
    QCOMPARE(slider.minimum(), 0);
    QCOMPARE(slider.maximum(), 100);
    QCOMPARE(slider.pageStep(), 0);
    QCOMPARE(slider.singleStep(), 0);
    QCOMPARE(slider.tickPosition(), QSlider::NoTicks);

    slider.resize(200, 40);
    slider.setValue(40);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    // The default colours and the default handle image from the icon resources.
    const QImage img = TarnTest::render(&slider);
    // With value 40 of 100 the value edge lies at x = 80. At y = 38 both samples are under the
    // diagonal: x = 150 is groove, x = 30 is the filled part.
    TARN_COMPARE_COLOR(img.pixelColor(150, 38), QColor(QStringLiteral("#4D4D4D")), 0);
    TARN_COMPARE_COLOR(img.pixelColor(30, 38), QColor(QStringLiteral("#244EB0")), 0);
    QVERIFY(img.pixelColor(80, 20) != img.pixelColor(80, 1)); // something is drawn at the handle

    slider.setFocus();
    QSignalSpy spy(&slider, &QSlider::valueChanged);
    // Both steps are 0, so none of these keys may move the value.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(&slider, key);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(slider.value(), 40);
}

void TestZRSlider::wedge_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("50 of 100, 200 wide") << 200 << 100 << 50;
    QTest::newRow("0 of 100") << 200 << 100 << 0;
    QTest::newRow("100 of 100") << 200 << 100 << 100;
    QTest::newRow("25 of 100, 300 wide") << 300 << 100 << 25;
    // The maximum is 200, so the value edge is at 200 * 50 / 200 = 50, a quarter of the width.
    QTest::newRow("50 of 200") << 200 << 200 << 50;
}

void TestZRSlider::wedge()
{
    QFETCH(int, width);
    QFETCH(int, maximum);
    QFETCH(int, value);
    ZRSlider* slider = makeSlider(1.0, width);
    QScopedPointer<ZRSlider> owner(slider);
    slider->setHandleIcon(QString()); // no handle over the wedge
    slider->setMaximum(maximum);
    slider->setValue(value);
    const QImage img = TarnTest::render(slider);
    const double h = 40;
    // The conversion to double keeps the division from truncating.
    const double xv = width * double(value) / maximum;
    // Sample away from the edges: the diagonal, the value edge and the three scale lines.
    for (int y = 2; y < 40; y += 3) {
        for (int x = 3; x < width - 3; x += 5) {
            // The diagonal runs from (0, h) to (width, 0). For 200 wide and value 50, xv is 100.
            // At x = 53 the diagonal is at 29.4, so y = 20 is transparent and y = 35 is the filled
            // part; at x = 153 it is at 9.4, so y = 20 is groove.
            const double diagonalY = h - x * h / width;
            // Pixels close to an edge may be blended, and exact colours would fail there.
            if (std::abs(y - diagonalY) < 2.5 || std::abs(x - xv) < 2 || std::abs(x - width / 2.0) < 2)
                continue;
            const QColor px = img.pixelColor(x, y);
            const QString where = QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(TarnTest::describe(px));
            if (y < diagonalY)
                QVERIFY2(px.alpha() == 0, qPrintable(where));
            else if (x < xv)
                QVERIFY2(TarnTest::fuzzyColor(px, kSubpage, 0), qPrintable(where));
            else
                QVERIFY2(TarnTest::fuzzyColor(px, kGroove, 0), qPrintable(where));
        }
    }
}

void TestZRSlider::scaleLines()
{
    QScopedPointer<ZRSlider> slider(makeSlider(1.0, 200));
    slider->setHandleIcon(QString());
    slider->setValue(25);
    const QImage img = TarnTest::render(slider.data());
    // Above the wedge the 1-pixel lines at x = 0 and x = 100 stand on their own, half
    // covering the pixels on either side of them; x = 200 lies outside the widget.
    for (int x : {0, 99, 100}) {
        const QColor px = img.pixelColor(x, 5);
        // Green is the one channel that groove, filled part and handle all leave at 0, so it
        // identifies a scale line.
        QVERIFY2(px.green() > 100 && px.red() == 0 && px.blue() == 0, qPrintable(TarnTest::describe(px)));
    }
    // Between the lines and above the diagonal, which is at y = 30 for x = 50, nothing is painted.
    QCOMPARE(img.pixelColor(50, 5).alpha(), 0);
    QCOMPARE(img.pixelColor(199, 5).alpha(), 255); // the background's vertical edge
    // Over the groove (x = 100 lies beyond the value wedge) the line mixes into the groove.
    const QColor onGroove = img.pixelColor(100, 38);
    // Half coverage of green over blue leaves each near 127; the limits allow for differences in
    // blending.
    QVERIFY2(onGroove.green() > 100 && onGroove.blue() > 60, qPrintable(TarnTest::describe(onGroove)));
}

void TestZRSlider::handlePosition_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("handleWidth");
    QTest::newRow("value 0 at the left edge") << 1.0 << 200 << 0 << 0 << 14;
    // The handle is centred on the value and kept inside the widget. Value 3 lies at x = 6, and 6
    // - 7 = -1 becomes 0.
    QTest::newRow("value 3 pushed to the left") << 1.0 << 200 << 3 << 0 << 14;
    QTest::newRow("value 50 centred") << 1.0 << 200 << 50 << 93 << 14;
    // Value 97 lies at x = 194. 194 - 7 = 187 would run past the edge, so the handle stops at 200
    // - 14 = 186.
    QTest::newRow("value 97 flush right") << 1.0 << 200 << 97 << 186 << 14;
    QTest::newRow("value 100 flush right") << 1.0 << 200 << 100 << 186 << 14;
    QTest::newRow("ratio 2") << 2.0 << 200 << 50 << 86 << 28;
    // The width is 14 * 1.5 = 21 and the value lies at 90. Half the width is 10.5, so the left
    // edge is 79.5, cut to 79; a half cut to 10 beforehand would give 80.
    QTest::newRow("ratio 1.5 truncates") << 1.5 << 300 << 30 << 79 << 21;
}

void TestZRSlider::handlePosition()
{
    QFETCH(double, ratio);
    QFETCH(int, width);
    QFETCH(int, value);
    QFETCH(int, left);
    QFETCH(int, handleWidth);
    QScopedPointer<ZRSlider> slider(makeSlider(ratio, width));
    slider->setValue(value);
    const auto span = handleSpan(TarnTest::render(slider.data()));
    QCOMPARE(span.first, left);
    QCOMPARE(span.second, left + handleWidth - 1);
}

void TestZRSlider::clickJumps_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("150 of 200") << 0 << 100 << 150 << 75;
    QTest::newRow("near the left") << 0 << 100 << 1 << 0;
    // The value is x * maximum / width, cut to a whole number: 199 * 100 / 200 = 99.5 gives 99, so
    // not even the last pixel reaches the maximum.
    QTest::newRow("last pixel") << 0 << 100 << 199 << 99;
    QTest::newRow("maximum 50 truncates") << 0 << 50 << 150 << 37;
    // The minimum has no part in the formula: 10 * 100 / 200 = 5, which the range then raises to
    // 20.
    QTest::newRow("minimum ignored, then clamped") << 20 << 100 << 10 << 20;
}

void TestZRSlider::clickJumps()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, x);
    QFETCH(int, expected);
    QScopedPointer<ZRSlider> slider(makeSlider(1.0, 200));
    slider->setRange(minimum, maximum);
    // No row expects the maximum, so starting there makes each click a real change and the signal
    // count of 1 meaningful.
    slider->setValue(maximum);
    slider->show();
    QVERIFY(QTest::qWaitForWindowExposed(slider.data()));
    QSignalSpy spy(slider.data(), &QSlider::valueChanged);
    QTest::mouseClick(slider.data(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 20));
    QCOMPARE(slider->value(), expected);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), expected);
}

// With a maximum of 0 the share value / maximum has no meaning. The second row has a valid value
// below zero, so the range itself is not empty.
void TestZRSlider::noMaximum_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("value");
    QTest::newRow("range 0 to 0") << 0 << 0;
    QTest::newRow("range -100 to 0") << -100 << -50;
}

void TestZRSlider::noMaximum()
{
    QFETCH(int, minimum);
    QFETCH(int, value);
    QScopedPointer<ZRSlider> slider(makeSlider(1.0, 200));
    slider->setRange(minimum, 0);
    slider->setValue(value);
    slider->show();
    QVERIFY(QTest::qWaitForWindowExposed(slider.data()));

    QImage img;
    {
        // The inner scope limits the collector to the rendering, while the image outlives it for
        // the checks below.
        WarningCollector warnings;
        img = TarnTest::render(slider.data());
        QCOMPARE(warnings.messages(), QStringList());
    }
    QVERIFY(!hasColor(img, kSubpage)); // an empty wedge
    QCOMPARE(handleSpan(img), qMakePair(0, 13));

    QSignalSpy spy(slider.data(), &QSlider::valueChanged);
    QTest::mouseClick(slider.data(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    // A position cannot be turned into a value here, so the click must leave the value alone and
    // stay silent.
    QCOMPARE(slider->value(), value);
    QCOMPARE(spy.count(), 0);
}

void TestZRSlider::zeroWidth()
{
    PaintableSlider slider(1.0, nullptr);
    slider.setSubpageColor(kSubpage);
    slider.setHandleIcon(m_handlePath);
    slider.setValue(30);
    slider.resize(0, 40);
    QCOMPARE(slider.width(), 0);

    QSignalSpy spy(&slider, &QSlider::valueChanged);
    // Built and sent by hand, because a widget of width 0 has no point inside it to click on.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &press);
    QCOMPARE(slider.value(), 30);
    QCOMPARE(spy.count(), 0);

    // Painted onto an image of its own, the wedge stays empty and the handle at the left.
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and leftover pixels could pass for the colours searched
    // for.
    img.fill(Qt::transparent);
    {
        WarningCollector warnings;
        QPainter painter(&img);
        slider.paintGroove(&painter);
        // Ended before the check, so warnings raised while painting finishes are counted as well.
        painter.end();
        QCOMPARE(warnings.messages(), QStringList());
    }
    img = img.convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!hasColor(img, kSubpage));
    QCOMPARE(handleSpan(img), qMakePair(0, 13));
}

TARN_TEST_MAIN(TestZRSlider)
#include "tst_zrslider.moc"
