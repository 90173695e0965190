// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrmousearea.h>
#include <zrmousearea_p.h>

#include <QApplication>

namespace {

// Sends synthetic mouse events to ZRMouseArea widgets and checks the signals, hover state and
// pixels that result. For the click series, the test writes a time into g_now and installs fakeNow
// as the clock source, so the gaps between clicks are exact and nothing has to wait. One function
// runs on the real clock instead, so the source is reset after each test.
qint64 g_now = 0;
qint64 fakeNow()
{
    return g_now;
}

} // namespace

class TestZRMouseArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void fiveClickSeries_data();
    void fiveClickSeries();
    void quickRealClicks();
    void containsMouse();
    void paintsNothing();
};

// Qt Test calls this after each test function and data row, even when a failed check returned
// early. Otherwise fakeNow would stay installed for quickRealClicks, which sets no source itself.
void TestZRMouseArea::cleanup()
{
    ZRMouseAreaClock::setSource(nullptr);
}

void TestZRMouseArea::fiveClickSeries_data()
{
    QTest::addColumn<QList<qint64>>("times");    // clock reading at each click, ms
    QTest::addColumn<QList<int>>("emittingClicks"); // indices of the clicks that emit
    QTest::newRow("five 900 ms apart") << QList<qint64>{0, 900, 1800, 2700, 3600} << QList<int>{4};
    QTest::newRow("five 999 ms apart") << QList<qint64>{5000, 5999, 6998, 7997, 8996} << QList<int>{4};
    // The click at 1300 comes 1000 ms after the one at 300 and ends that series without counting
    // in the next one. The five are 1400 to 1800, hence index 9 and not 8.
    QTest::newRow("four, pause of 1000, five")
        << QList<qint64>{0, 100, 200, 300, 1300, 1400, 1500, 1600, 1700, 1800} << QList<int>{9};
    // Counting starts afresh after an emission, so clicks 5 to 9 make a second full series.
    QTest::newRow("ten quick") << QList<qint64>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900}
                               << QList<int>{4, 9};
    // The step back from 10100 to 9000 does not break the series: all five clicks count.
    QTest::newRow("clock went back") << QList<qint64>{10000, 10100, 9000, 9100, 9200} << QList<int>{4};
    QTest::newRow("four only") << QList<qint64>{0, 100, 200, 300} << QList<int>{};
}

void TestZRMouseArea::fiveClickSeries()
{
    QFETCH(QList<qint64>, times);
    QFETCH(QList<int>, emittingClicks);
    ZRMouseAreaClock::setSource(&fakeNow);
    ZRMouseArea area;
    area.resize(80, 40);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QSignalSpy fives(&area, &ZRMouseArea::fiveTimesClicked);
    QSignalSpy clicks(&area, &QAbstractButton::clicked);
    QList<int> emitted;
    for (int i = 0; i < times.size(); ++i) {
        g_now = times.at(i);
        QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
        // Records the click that made the count grow. A double emission would add one index here,
        // and the total compared below would then differ.
        if (fives.count() > emitted.size())
            emitted.append(i);
    }
    QCOMPARE(emitted, emittingClicks);
    QCOMPARE(fives.count(), emittingClicks.size());
    QCOMPARE(clicks.count(), times.size()); // every click is still an ordinary click
}

// The real steady clock: clicks sent back to back are well inside the window.
void TestZRMouseArea::quickRealClicks()
{
    ZRMouseArea area;
    area.resize(80, 40);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QSignalSpy fives(&area, &ZRMouseArea::fiveTimesClicked);
    for (int i = 0; i < 10; ++i) {
        QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(fives.count(), i < 4 ? 0 : (i < 9 ? 1 : 2));
    }
}

void TestZRMouseArea::containsMouse()
{
    QWidget window;
    window.resize(200, 100);
    auto* area = new ZRMouseArea(&window);
    area->setGeometry(100, 0, 100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(&window, QPoint(20, 50));
    QVERIFY(!area->containsMouse());

    QSignalSpy spy(area, &ZRMouseArea::containsMouseChanged);
    QTest::mouseMove(&window, QPoint(150, 50));
    QTRY_VERIFY(area->containsMouse());
    QCOMPARE(spy.count(), 1);

    // The mouse is already inside, so a further enter event must not emit again.
    TarnTest::sendEnter(area);
    QCOMPARE(spy.count(), 1);

    QTest::mouseMove(&window, QPoint(20, 50));
    QTRY_VERIFY(!area->containsMouse());
    QCOMPARE(spy.count(), 2);

    area->setContainsMouse(false);
    QCOMPARE(spy.count(), 2);
    area->setContainsMouse(true);
    QCOMPARE(spy.count(), 3);
}

void TestZRMouseArea::paintsNothing()
{
    QWidget window;
    window.resize(100, 60);
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(200, 30, 30));
    window.setPalette(pal);
    auto* area = new ZRMouseArea(&window);
    area->setGeometry(10, 10, 60, 40);
    // Given a text so that any label drawing would disturb the uniform background sampled below.
    area->setText(QStringLiteral("not shown"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(area->testAttribute(Qt::WA_TranslucentBackground));
    const QImage all = TarnTest::render(&window);
    for (int y = 10; y < 50; y += 3)
        for (int x = 10; x < 70; x += 3)
            TARN_COMPARE_COLOR(all.pixelColor(x, y), QColor(200, 30, 30), 0);
    const QImage alone = TarnTest::render(area);
    QCOMPARE(alone.pixelColor(30, 20).alpha(), 0);
}

TARN_TEST_MAIN(TestZRMouseArea)
#include "tst_zrmousearea.moc"
