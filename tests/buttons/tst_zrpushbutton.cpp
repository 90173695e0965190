// SPDX-License-Identifier: MIT
#include "buttons_helpers.h"
#include "tarntest.h"

#include <zrpushbutton.h>

#include <QApplication>

namespace {

// The click guard driven by a clock the test sets.
class ClockedButton : public ZRPushButton
{
public:
    using ZRPushButton::ZRPushButton;
    // Milliseconds, returned as they are by clickTimeMSecs(). Set it before sending the release
    // that is to be judged.
    qint64 now = 0;

protected:
    qint64 clickTimeMSecs() const override { return now; }
};

// A plausible wall-clock time, far from the guard's initial last click time of 0.
constexpr qint64 kT0 = 1700000000000;

} // namespace

// Checks the hover state and the click guard of ZRPushButton. The guard tests share one rule: with
// the guard on, a release passes only if more than the interval has gone by since the last
// accepted release. ClockedButton makes those times exact; the last test uses the button's own
// clock.
class TestZRPushButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void setHoveredEmitsOnChange();
    void hoverFollowsTheMouse();
    void clickGuard_data();
    void clickGuard();
    void swallowedReleaseLeavesButtonDown();
    void guardOffDoesNotMoveLastClickTime();
    void guardWithRealClock();
};

void TestZRPushButton::construction()
{
    ZRPushButton b;
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(b.testAttribute(Qt::WA_LayoutUsesWidgetRect));
    QVERIFY(!b.hovered());
    QVERIFY(!b.twiceClickCheck());
    // The guard starts switched off and needs this call; the interval is in milliseconds.
    b.enableTwiceClickCheck(true, 100);
    QVERIFY(b.twiceClickCheck());
}

void TestZRPushButton::setHoveredEmitsOnChange()
{
    ZRPushButton b;
    QSignalSpy spy(&b, &ZRPushButton::hoveredChanged);
    b.setHovered(false);
    QCOMPARE(spy.count(), 0);
    b.setHovered(true);
    b.setHovered(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(b.hovered());
    b.setHovered(false);
    QCOMPARE(spy.count(), 2);
    QVERIFY(!b.hovered());
}

void TestZRPushButton::hoverFollowsTheMouse()
{
    QWidget holder;
    // The holder owns the button and deletes it when the stack object goes out of scope.
    auto* b = new ZRPushButton(&holder);
    b->setGeometry(50, 30, 60, 40);
    QVERIFY(ButtonsTest::showHolder(holder));
    QSignalSpy spy(b, &ZRPushButton::hoveredChanged);
    ButtonsTest::hoverCenter(b);
    // Enter and leave events may arrive only after the event loop has run, so the state is polled
    // before the signal count is checked.
    QTRY_VERIFY(b->hovered());
    QCOMPARE(spy.count(), 1);
    ButtonsTest::hoverAway(b);
    QTRY_VERIFY(!b->hovered());
    QCOMPARE(spy.count(), 2);
}

void TestZRPushButton::clickGuard_data()
{
    // Release times in ms after kT0 (every click is a press and a release), the interval,
    // and which releases get through.
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QList<bool>>("accepted");
    QTest::newRow("first release always accepted") << QList<int>{0} << 250 << QList<bool>{true};
    // The comparison is strict: 250 ms elapsed is not more than 250, while 251 in the next row is.
    QTest::newRow("exactly the interval is swallowed") << QList<int>{0, 250} << 250 << QList<bool>{true, false};
    QTest::newRow("one past the interval is accepted") << QList<int>{0, 251} << 250 << QList<bool>{true, true};
    // The release at 300 is measured from 0, not from the swallowed one at 200. Had 200 been
    // stored, only 100 ms would have passed and 300 would be swallowed too.
    QTest::newRow("swallowed release keeps the last time")
        << QList<int>{0, 200, 300} << 250 << QList<bool>{true, false, true};
    // 100, 200 and 250 are all measured from 0 and swallowed. 251 passes and becomes the new
    // reference, so 400 is just 149 ms later and is swallowed.
    QTest::newRow("burst blocks only one interval")
        << QList<int>{0, 100, 200, 250, 251, 400} << 250 << QList<bool>{true, false, false, false, true, false};
    // No time has passed at the second release, and 0 is not more than 0; one millisecond later is
    // enough.
    QTest::newRow("interval zero swallows the same millisecond")
        << QList<int>{0, 0, 1} << 0 << QList<bool>{true, false, true};
}

void TestZRPushButton::clickGuard()
{
    QFETCH(QList<int>, times);
    QFETCH(int, interval);
    QFETCH(QList<bool>, accepted);
    QWidget holder;
    auto* b = new ClockedButton(&holder);
    b->setGeometry(10, 10, 80, 30);
    QVERIFY(ButtonsTest::showHolder(holder));
    b->enableTwiceClickCheck(true, interval);
    QSignalSpy clicked(b, &QAbstractButton::clicked);
    for (int i = 0; i < times.size(); ++i) {
        b->now = kT0 + times.at(i);
        const int before = clicked.count();
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
        // Compares the count with the one taken before this click, so the message names the exact
        // release that went wrong instead of a wrong total.
        QVERIFY2((clicked.count() == before + 1) == accepted.at(i), qPrintable(QStringLiteral("release %1").arg(i)));
    }
}

void TestZRPushButton::swallowedReleaseLeavesButtonDown()
{
    QWidget holder;
    auto* b = new ClockedButton(&holder);
    b->setGeometry(10, 10, 80, 30);
    QVERIFY(ButtonsTest::showHolder(holder));
    b->enableTwiceClickCheck(true, 250);
    QStringList order;
    connect(b, &QAbstractButton::pressed, b, [&order] { order << QStringLiteral("pressed"); });
    connect(b, &QAbstractButton::released, b, [&order] { order << QStringLiteral("released"); });
    connect(b, &QAbstractButton::clicked, b, [&order] { order << QStringLiteral("clicked"); });

    b->now = kT0;
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    b->now = kT0 + 100;
    // Press and release are sent separately here. The press is let through, but its release comes
    // 100 ms after the accepted one, within the 250 ms, so neither released nor clicked follows.
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QVERIFY(b->isDown());
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(order, (QStringList{"pressed", "released", "clicked", "pressed"}));

    // A second release with no new press: 300 ms after kT0 it passes the guard and completes the
    // press still pending, which is why "pressed" is not logged a third time.
    b->now = kT0 + 300;
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QVERIFY(!b->isDown());
    QCOMPARE(order, (QStringList{"pressed", "released", "clicked", "pressed", "released", "clicked"}));
}

void TestZRPushButton::guardOffDoesNotMoveLastClickTime()
{
    QWidget holder;
    auto* b = new ClockedButton(&holder);
    b->setGeometry(10, 10, 80, 30);
    QVERIFY(ButtonsTest::showHolder(holder));
    QSignalSpy clicked(b, &QAbstractButton::clicked);
    b->now = kT0;
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    b->now = kT0 + 10;
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QCOMPARE(clicked.count(), 2);
    // Clicks made with the guard off were not remembered, so this one is the first.
    b->enableTwiceClickCheck(true, 250);
    // Just 10 ms after the previous click and 20 ms after the first. It would be swallowed if
    // either had been stored.
    b->now = kT0 + 20;
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QCOMPARE(clicked.count(), 3);
    // This one is swallowed, because the click at kT0 + 20 was made with the guard on and did set
    // the reference time.
    b->now = kT0 + 30;
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QCOMPARE(clicked.count(), 3);
}

void TestZRPushButton::guardWithRealClock()
{
    QWidget holder;
    auto* b = new ZRPushButton(&holder);
    b->setGeometry(10, 10, 80, 30);
    QVERIFY(ButtonsTest::showHolder(holder));
    // A full minute, so that even a very slow run keeps the second click inside the interval.
    b->enableTwiceClickCheck(true, 60000);
    QSignalSpy clicked(b, &QAbstractButton::clicked);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QCOMPARE(clicked.count(), 1);
    // Even 0 ms elapsed is more than -1, so the guard lets this click through although it is still
    // switched on.
    b->enableTwiceClickCheck(true, -1);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QCOMPARE(clicked.count(), 2);
}

TARN_TEST_MAIN(TestZRPushButton)
#include "tst_zrpushbutton.moc"
