// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrvolumebar.h>

#include <QApplication>

// The expected cell layout is computed by hand in the rows and compared with rendered pixels,
// because the tests read no geometry back from the bar.
class TestZRVolumeBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cells_data();
    void cells();
    void refusedValues();
};

void TestZRVolumeBar::cells_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count"); // 0: keep the default of 18
    QTest::addColumn<int>("spacing"); // -1: keep the default of 8
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("cellWidth");
    // step = int((spacing x ratio + width) / count), cell = int(step - spacing x ratio)
    QTest::newRow("defaults, 5 lit") << 1.0 << 298 << 0 << -1 << 5 << 17 << 9;
    // With 18 cells, step = (8 + 298) / 18 = 17 and cell = 17 - 8 = 9.
    QTest::newRow("defaults, none lit") << 1.0 << 298 << 0 << -1 << 0 << 17 << 9;
    // 17 is the highest value 18 cells accept, so the last cell stays unlit.
    QTest::newRow("defaults, 17 lit") << 1.0 << 298 << 0 << -1 << 17 << 17 << 9;
    QTest::newRow("6 cells at 1.5") << 1.5 << 300 << 6 << -1 << 2 << 52 << 40;
    // The scaled spacing is 3.75: 203.75 / 10 truncates to 20, and 20 - 3.75 = 16.25 to 16.
    QTest::newRow("10 cells, spacing 3 at 1.25") << 1.25 << 200 << 10 << 3 << 9 << 20 << 16;
}

void TestZRVolumeBar::cells()
{
    QFETCH(double, ratio);
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(int, spacing);
    QFETCH(int, value);
    QFETCH(int, step);
    QFETCH(int, cellWidth);
    const QColor groove(QStringLiteral("#4D4D4D"));
    const QColor progress(QStringLiteral("#FF9500"));
    ZRVolumeBar bar(ratio, nullptr);
    if (count > 0)
        bar.setGridCount(unsigned(count));
    else
        count = 18;
    if (spacing >= 0)
        bar.setGridSpacing(spacing);
    // The value is checked against the cell count, so the count is set first.
    bar.setCurrentValue(unsigned(value));
    bar.resize(width, 12);
    const QImage img = TarnTest::render(&bar);
    for (int i = 0; i < count; ++i) {
        const QColor expected = i < value ? progress : groove;
        const int left = i * step;
        // Opposite corners of each cell prove its full width, its full height and square corners.
        for (const QPoint& p : {QPoint(left, 0), QPoint(left + cellWidth - 1, 11)}) {
            QVERIFY2(TarnTest::fuzzyColor(img.pixelColor(p), expected, 0),
                     qPrintable(QStringLiteral("cell %1 at (%2, %3): %4")
                                    .arg(i).arg(p.x()).arg(p.y()).arg(TarnTest::describe(img.pixelColor(p)))));
        }
        // The last default cell ends at 17 * 17 + 9 = 298, the full width, so no gap follows it.
        if (left + cellWidth < width)
            QCOMPARE(img.pixelColor(left + cellWidth, 6).alpha(), 0); // the gap
    }
    // Truncation can leave columns over: ten cells end at 9 * 20 + 16 = 196, so 196 to 199 must
    // stay transparent.
    const int end = (count - 1) * step + cellWidth;
    for (int x = end; x < width; ++x)
        QCOMPARE(img.pixelColor(x, 6).alpha(), 0);
}

void TestZRVolumeBar::refusedValues()
{
    const QColor progress(QStringLiteral("#FF9500"));
    ZRVolumeBar bar(1.0, nullptr);
    bar.resize(298, 10);
    bar.setCurrentValue(5);
    bar.setCurrentValue(18); // not below the 18 cells: ignored
    bar.setGridCount(0);     // ignored
    QImage img = TarnTest::render(&bar);
    // Cell 4 lit and cell 5 unlit show that the value is still 5.
    TARN_COMPARE_COLOR(img.pixelColor(4 * 17, 5), progress, 0);
    QVERIFY(img.pixelColor(5 * 17, 5) != progress);
    QCOMPARE(img.pixelColor(17 * 17 + 8, 5).alpha(), 255); // still 18 cells of step 17

    // The kept value 5 exceeds the four cells, so all of them light up.
    bar.setGridCount(4); // the stored value stays; 4 cells of step int(306 / 4) = 76
    img = TarnTest::render(&bar);
    for (int i = 0; i < 4; ++i)
        TARN_COMPARE_COLOR(img.pixelColor(i * 76, 5), progress, 0);
    // The refused 4 has no visible effect of its own; the following 1 shows that valid values
    // still work after the count shrank.
    bar.setCurrentValue(4); // 4 is not below 4
    bar.setCurrentValue(1);
    img = TarnTest::render(&bar);
    TARN_COMPARE_COLOR(img.pixelColor(0, 5), progress, 0);
    QVERIFY(img.pixelColor(76, 5) != progress);
}

TARN_TEST_MAIN(TestZRVolumeBar)
#include "tst_zrvolumebar.moc"
