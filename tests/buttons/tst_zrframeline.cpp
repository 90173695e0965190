// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrframe.h>
#include <zrline.h>

#include <QApplication>

namespace {

// Counts calls to updateSize() and still does the base class's work. A call made by the ZRFrame
// constructor would not arrive here, since virtual calls do not reach a derived class during
// construction, so the count starts at 0.
class CountingFrame : public ZRFrame
{
public:
    explicit CountingFrame(QWidget* parent)
        : ZRFrame(1.0, parent)
    {
    }
    void updateSize() override
    {
        ++calls;
        // Forwarding keeps the chain going: the base class passes the call on to child frames, and
        // without it a grandchild would never be counted.
        ZRFrame::updateSize();
    }
    int calls = 0;
};

const QColor kInk(20, 120, 220);

} // namespace

class TestZRFrameLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framePaintsOverStyleSheet();
    void frameRatio();
    void frameUpdateSizeReachesChildFrames();
    void lineThickness_data();
    void lineThickness();
    void lineDashes_data();
    void lineDashes();
    void lineDefaults();
};

void TestZRFrameLine::framePaintsOverStyleSheet()
{
    ZRFrame frame(1.0, nullptr);
    frame.resize(40, 30);
    frame.setStyleSheet(QStringLiteral("ZRFrame { background: #0000ff; }"));
    frame.setFrameStyle(QFrame::Box | QFrame::Plain); // the QFrame outline is never drawn
    frame.setLineWidth(3);
    QImage img = TarnTest::render(&frame);
    // The first two points lie inside the 3-pixel border that a drawn box frame would cover, so
    // they would show an outline if there were one.
    for (const QPoint& p : {QPoint(0, 0), QPoint(1, 1), QPoint(20, 15), QPoint(39, 29)})
        TARN_COMPARE_COLOR(img.pixelColor(p), QColor(0, 0, 255), 0);

    frame.setBgColor(QColor(255, 0, 0));
    img = TarnTest::render(&frame);
    for (const QPoint& p : {QPoint(0, 0), QPoint(20, 15), QPoint(39, 29)})
        TARN_COMPARE_COLOR(img.pixelColor(p), QColor(255, 0, 0), 0);

    frame.setBgColor(QColor(255, 0, 0, 128)); // blended over the style-sheet background
    img = TarnTest::render(&frame);
    // Red is 255 x 128 / 255 = 128, and the blue below keeps 255 x 127 / 255 = 127. The tolerance
    // of 2 allows for rounding in the blend.
    TARN_COMPARE_COLOR(img.pixelColor(20, 15), QColor(128, 0, 127), 2);
}

void TestZRFrameLine::frameRatio()
{
    QList<TarnTest::Emission> fromConstructor;
    {
        TarnTest::EmissionRecorder recorder;
        ZRFrame probe(1.5, nullptr);
        QCOMPARE(probe.ratio(), 1.5);
        fromConstructor = recorder.emissionsOf(&probe);
    }
    QCOMPARE(fromConstructor.size(), 1);
    QCOMPARE(fromConstructor.first().signature, QByteArray("ratioChanged(double)"));
    QCOMPARE(fromConstructor.first().firstArg.toDouble(), 1.5);

    CountingFrame frame(nullptr);
    QSignalSpy spy(&frame, &ZRFrame::ratioChanged);
    // The frame was built with ratio 1.0, so this call changes nothing and must cause neither a
    // signal nor an updateSize().
    frame.setRatio(1.0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(frame.calls, 0);
    frame.setRatio(2.0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toDouble(), 2.0);
    QCOMPARE(frame.calls, 1);
    QCOMPARE(frame.ratio(), 2.0);
}

void TestZRFrameLine::frameUpdateSizeReachesChildFrames()
{
    ZRFrame root(1.0, nullptr);
    auto* child = new CountingFrame(&root);
    auto* grandChild = new CountingFrame(child);
    auto* plain = new QWidget(&root);
    // The plain widget breaks the chain: updateSize() goes to direct children that are frames and
    // does not search through other widgets for more.
    auto* underPlain = new CountingFrame(plain);
    root.updateSize();
    QCOMPARE(child->calls, 1);
    QCOMPARE(grandChild->calls, 1);
    QCOMPARE(underPlain->calls, 0);
    QCOMPARE(child->ratio(), 1.0); // nothing but the call is passed down
}

void TestZRFrameLine::lineThickness_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("visibleRows"); // half of min(width, height)
    // The lesser side decides: 200 x 6 gives 6 / 2 = 3 rows, and 4 x 40 gives 4 / 2 = 2, even
    // though that line is taller than wide.
    QTest::newRow("200 x 2") << QSize(200, 2) << 1;
    QTest::newRow("200 x 6") << QSize(200, 6) << 3;
    QTest::newRow("150 x 40") << QSize(150, 40) << 20;
    QTest::newRow("taller than wide") << QSize(4, 40) << 2;
}

void TestZRFrameLine::lineThickness()
{
    QFETCH(QSize, size);
    QFETCH(int, visibleRows);
    ZRLine line(ZRLine::SolidLineStyle, kInk, 1.0, nullptr);
    line.resize(size);
    const QImage img = TarnTest::render(&line);
    // Both ends and the middle are sampled, so a line that stops short of an edge is noticed.
    for (int x : {0, size.width() / 2, size.width() - 1}) {
        for (int y = 0; y < visibleRows; ++y)
            TARN_COMPARE_COLOR(img.pixelColor(x, y), kInk, 0);
        // The first row under the ink must be transparent. The condition keeps the lookup inside
        // the image should the ink fill the whole height.
        if (visibleRows < size.height())
            QCOMPARE(img.pixelColor(x, visibleRows).alpha(), 0);
    }
}

void TestZRFrameLine::lineDashes_data()
{
    // A 200 x 4 line: the pen is 4 pixels wide, so pattern units are 4 pixels. Points are
    // taken at the centres of dashes and gaps, where the pen's caps do not reach.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<double>>("dashes");
    QTest::addColumn<QList<int>>("inked");
    QTest::addColumn<QList<int>>("clear");
    // Dashes are 4 x 4 = 16 pixels and gaps 2 x 4 = 8, a period of 24. The first dash is centred
    // at 8 and the first gap at 20; 176 and 188 are the same points seven periods on.
    QTest::newRow("dash 4, gap 2") << int(ZRLine::DashLineStyle) << QVector<double>{4, 2}
                                   << QList<int>{8, 32, 56, 176} << QList<int>{20, 44, 68, 188};
    // Qt's dash-dot pattern is 4, 2, 1, 2 units, here 16, 8, 4 and 8 pixels. The centres are 8
    // (dash), 20 (gap), 26 (dot) and 32 (gap), then again 36 pixels later.
    QTest::newRow("empty pattern: dash-dot") << int(ZRLine::DashLineStyle) << QVector<double>{}
                                             << QList<int>{8, 26, 44, 62} << QList<int>{20, 32, 56, 68};
    // The pattern is 8, 8, 16 and 8 pixels long, a period of 40: dashes centred at 4 and 24, gaps
    // at 12 and 36, and the next period begins with 44 and 52.
    QTest::newRow("four-value pattern") << int(ZRLine::DashLineStyle) << QVector<double>{2, 2, 4, 2}
                                        << QList<int>{4, 24, 44} << QList<int>{12, 36, 52};
    // 20, 44 and 188 are gap centres in the "dash 4, gap 2" row, so ink there shows that the
    // pattern has no effect.
    QTest::newRow("solid ignores the pattern") << int(ZRLine::SolidLineStyle) << QVector<double>{4, 2}
                                               << QList<int>{8, 20, 44, 188} << QList<int>{};
    QTest::newRow("other type is solid") << 7 << QVector<double>{4, 2} << QList<int>{8, 20, 44, 188}
                                         << QList<int>{};
}

void TestZRFrameLine::lineDashes()
{
    QFETCH(int, type);
    QFETCH(QVector<double>, dashes);
    QFETCH(QList<int>, inked);
    QFETCH(QList<int>, clear);
    ZRLine line(static_cast<ZRLine::ZRLineStyleType>(type), kInk, 1.0, nullptr);
    // Two-value patterns go through setLineDash() and the others, the empty one included, through
    // setLineDashes(), so both setters are covered.
    if (dashes.size() == 2)
        line.setLineDash(dashes.at(0), dashes.at(1));
    else
        line.setLineDashes(dashes);
    line.resize(200, 4);
    const QImage img = TarnTest::render(&line);
    for (int x : inked) {
        // Row 1 is inked and row 2 is clear: of the 4-pixel pen, only the half below the widget's
        // top edge is visible. The message gives the x that failed.
        QVERIFY2(TarnTest::fuzzyColor(img.pixelColor(x, 1), kInk, 0), qPrintable(QString::number(x)));
        QCOMPARE(img.pixelColor(x, 2).alpha(), 0);
    }
    for (int x : clear)
        QVERIFY2(img.pixelColor(x, 1).alpha() == 0, qPrintable(QString::number(x)));
}

void TestZRFrameLine::lineDefaults()
{
    ZRWidget holder(1.0, nullptr);
    auto* line = new ZRLine(2.0, &holder);
    QCOMPARE(line->parentWidget(), &holder);
    QCOMPARE(line->ratio(), 2.0);
    // A height of 2 leaves one visible row, so the pixels below are read from row 0.
    line->resize(100, 2);
    QImage img = TarnTest::render(line);
    TARN_COMPARE_COLOR(img.pixelColor(50, 0), QColor(211, 211, 211), 0);

    // Setters store only; the new colour shows at the next paint.
    line->setLineColor(kInk);
    line->setLineType(ZRLine::DashLineStyle);
    img = TarnTest::render(line);
    TARN_COMPARE_COLOR(img.pixelColor(4, 0), kInk, 0);
    // No pattern was set, so the dash-dot default applies with a 2-pixel pen: the dash covers 0 to
    // 8 and the gap 8 to 12, with its centre at 10.
    QCOMPARE(img.pixelColor(10, 0).alpha(), 0); // the dash-dot gap after the first 8-pixel dash
}

TARN_TEST_MAIN(TestZRFrameLine)
#include "tst_zrframeline.moc"
