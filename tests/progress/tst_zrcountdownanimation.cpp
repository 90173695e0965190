// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrcountdownanimation.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <limits>

namespace {

// Reaches the time-line handlers, to put the countdown at a chosen frame or value.
class CountdownProbe : public ZRCountdownAnimation
{
public:
    using ZRCountdownAnimation::ZRCountdownAnimation;
    void setFrame(int frame) { handleAnimationFrameChanged(frame); }
    void setValue(double value) { handleAnimationValueChanged(value); }
};

// The countdown's text alone, as it would look showing `text`.
QImage expectedText(ZRCountdownAnimation* w, const QString& text)
{
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font = w->font();
    font.setPixelSize(int(20 * w->ratio()));
    p.setFont(font);
    p.setPen(w->textColor());
    p.drawText(QRect(QPoint(0, 0), w->size()), Qt::AlignHCenter | Qt::AlignVCenter, text);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The number the countdown shows, read by comparing its painting with every candidate.
// Needs a countdown whose ring is transparent.
QString shownNumber(ZRCountdownAnimation* w, qint64 from = 0, qint64 to = 12)
{
    const QImage shown = TarnTest::render(w);
    for (qint64 n = from; n <= to; ++n) {
        if (shown == expectedText(w, QString::number(n)))
            return QString::number(n);
    }
    return QStringLiteral("none");
}

// The lowest number a countdown of `duration` ms can show `elapsed` ms after its start
// (whole seconds, rounded up).
qint64 lowestShown(qint64 duration, qint64 elapsed)
{
    return (qMax<qint64>(0, duration - elapsed) + 999) / 1000;
}

void hideRing(ZRCountdownAnimation* w)
{
    w->setAnimationForegroundColor(Qt::transparent);
    w->setAnimationBackgroundColor(Qt::transparent);
}

// Signals of a countdown, in order.
struct Transitions
{
    explicit Transitions(ZRCountdownAnimation* w)
    {
        QObject::connect(w, &ZRCountdownAnimation::animationStarted, w, [this]() { seen << QStringLiteral("started"); });
        QObject::connect(w, &ZRCountdownAnimation::animationStopped, w, [this]() { seen << QStringLiteral("stopped"); });
    }
    QStringList seen;
};

// The pixel on the middle of the ring of a 45 × 45 countdown at `degrees` (0 right, 90 top).
QPoint onRing(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return QPoint(int(std::floor(22.5 + 17.5 * std::cos(a))), int(std::floor(22.5 - 17.5 * std::sin(a))));
}

} // namespace

class TestZRCountdownAnimation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void ringGeometry_data();
    void ringGeometry();
    void ringEmptiesCounterClockwise_data();
    void ringEmptiesCounterClockwise();
    void shownNumberRoundsUp_data();
    void shownNumberRoundsUp();
    void durationChangeShowsAtNextStartOrStop();
    void startStopSignalOrder();
    void countsDownAndResets();
    void runsOutAndResets();
    void durationBeyondIntIsClamped_data();
    void durationBeyondIntIsClamped();
    void destroyedWhileRunningEmitsNothing();
    void deletedFromItsStopSignal();
};

void TestZRCountdownAnimation::cleanup()
{
    // Time lines of destroyed countdowns are deleted later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestZRCountdownAnimation::ringGeometry_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("ringWidth");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("firstFull"); // first and last fully covered pixel of the ring
    QTest::addColumn<int>("lastFull");  // across its top edge, from the widget's border
    // Ratio 1: the square (5, 5, 35, 35) stroked 5 wide covers 2.5 .. 7.5.
    QTest::newRow("ratio 1") << 1.0 << 5 << 45 << 3 << 6;
    // Ratio 2: the square (10, 10, 70, 70) stroked 10 wide covers 5 .. 15.
    QTest::newRow("ratio 2") << 2.0 << 5 << 90 << 5 << 14;
    // Ring width 2: the square (2, 2, 41, 41) stroked 2 wide covers 1 .. 3.
    QTest::newRow("ring width 2") << 1.0 << 2 << 45 << 1 << 2;
}

void TestZRCountdownAnimation::ringGeometry()
{
    QFETCH(double, ratio);
    QFETCH(int, ringWidth);
    QFETCH(int, side);
    QFETCH(int, firstFull);
    QFETCH(int, lastFull);
    ZRCountdownAnimation w(ratio, nullptr, 10000);
    QCOMPARE(w.size(), QSize(side, side));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    w.setRingWidth(ringWidth);
    QCOMPARE(w.ringWidth(), ringWidth);
    w.setAnimationForegroundColor(Qt::red);
    w.setTextColor(Qt::transparent);
    const QImage img = TarnTest::render(&w);
    const int mid = side / 2;
    // The four sides of the ring, mirrored: top, bottom, left, right.
    const auto at = [&img, side, mid](int side_, int d) {
        switch (side_) {
        case 0:
            return img.pixelColor(mid, d);
        case 1:
            return img.pixelColor(mid, side - 1 - d);
        case 2:
            return img.pixelColor(d, mid);
        default:
            return img.pixelColor(side - 1 - d, mid);
        }
    };
    for (int s = 0; s < 4; ++s) {
        for (int d = firstFull; d <= lastFull; ++d)
            TARN_COMPARE_COLOR(at(s, d), QColor(Qt::red), 8); // the curve takes a little
        if (firstFull >= 2)
            QCOMPARE(at(s, firstFull - 2).alpha(), 0);
        QCOMPARE(at(s, lastFull + 2).alpha(), 0);
    }
    QCOMPARE(img.pixelColor(1, 1).alpha(), 0);
}

void TestZRCountdownAnimation::ringEmptiesCounterClockwise_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("run"); // already run: background colour
    QTest::newRow("start, upper left") << 0.0 << 135.0 << false;
    QTest::newRow("quarter, upper left") << 0.25 << 135.0 << true;
    QTest::newRow("quarter, upper right") << 0.25 << 45.0 << false;
    QTest::newRow("quarter, bottom") << 0.25 << 270.0 << false;
    QTest::newRow("three quarters, lower right") << 0.75 << 315.0 << true;
    QTest::newRow("three quarters, upper right") << 0.75 << 45.0 << false;
    QTest::newRow("end, upper right") << 1.0 << 45.0 << true;
}

void TestZRCountdownAnimation::ringEmptiesCounterClockwise()
{
    QFETCH(double, progress);
    QFETCH(double, degrees);
    QFETCH(bool, run);
    CountdownProbe w(1.0, nullptr, 10000);
    QCOMPARE(w.animationForegroundColor(), QColor(QStringLiteral("#FF902D")));
    QCOMPARE(w.animationBackgroundColor(), QColor(QStringLiteral("#636363")));
    w.setAnimationForegroundColor(Qt::red);
    w.setAnimationBackgroundColor(Qt::blue);
    w.setTextColor(Qt::transparent);
    w.setValue(progress);
    const QColor px = TarnTest::render(&w).pixelColor(onRing(degrees));
    TARN_COMPARE_COLOR(px, run ? QColor(Qt::blue) : QColor(Qt::red), 2);
}

void TestZRCountdownAnimation::shownNumberRoundsUp_data()
{
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0") << 0 << QStringLiteral("0");
    QTest::newRow("1") << 1 << QStringLiteral("1");
    QTest::newRow("999") << 999 << QStringLiteral("1");
    QTest::newRow("1000") << 1000 << QStringLiteral("1");
    QTest::newRow("1001") << 1001 << QStringLiteral("2");
    QTest::newRow("9000") << 9000 << QStringLiteral("9");
    QTest::newRow("9001") << 9001 << QStringLiteral("10");
}

void TestZRCountdownAnimation::shownNumberRoundsUp()
{
    QFETCH(int, remaining);
    QFETCH(QString, shown);
    CountdownProbe w(1.0, nullptr, 10000);
    QCOMPARE(w.textColor(), QColor(QStringLiteral("#FF902D")));
    hideRing(&w);
    QCOMPARE(shownNumber(&w), QStringLiteral("10"));
    w.setFrame(remaining);
    QCOMPARE(shownNumber(&w), shown);

    // The same rounding for the full duration of an idle countdown.
    CountdownProbe idle(1.0, nullptr, remaining);
    hideRing(&idle);
    QCOMPARE(shownNumber(&idle), shown);
}

void TestZRCountdownAnimation::durationChangeShowsAtNextStartOrStop()
{
    ZRCountdownAnimation w(1.0, nullptr, 1001);
    hideRing(&w);
    w.setMaxDuration(5000);
    QCOMPARE(w.maxDuration(), qint64(5000));
    QCOMPARE(shownNumber(&w), QStringLiteral("2"));
    w.startAnimation();
    QCOMPARE(shownNumber(&w), QStringLiteral("5"));
    w.setMaxDuration(8000);
    w.stopAnimation();
    QCOMPARE(shownNumber(&w), QStringLiteral("8"));
}

void TestZRCountdownAnimation::startStopSignalOrder()
{
    ZRCountdownAnimation w(1.0, nullptr, 10000);
    Transitions t(&w);
    w.stopAnimation(); // idle: nothing
    QCOMPARE(t.seen, QStringList());
    QVERIFY(!w.isRunning());

    w.startAnimation();
    QCOMPARE(t.seen, QStringList({"started"}));
    QVERIFY(w.isRunning());

    w.startAnimation();
    QCOMPARE(t.seen, QStringList({"started", "stopped", "started"}));
    QVERIFY(w.isRunning());

    w.stopAnimation();
    QCOMPARE(t.seen, QStringList({"started", "stopped", "started", "stopped"}));
    QVERIFY(!w.isRunning());
    w.stopAnimation();
    QCOMPARE(t.seen.size(), 4);
}

void TestZRCountdownAnimation::countsDownAndResets()
{
    ZRCountdownAnimation w(1.0, nullptr, 10000);
    hideRing(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Transitions t(&w);
    QElapsedTimer clock;
    clock.start();
    w.startAnimation();
    QCOMPARE(shownNumber(&w), QStringLiteral("10"));
    QTRY_VERIFY_WITH_TIMEOUT(shownNumber(&w) != QLatin1String("10"), 4000);
    const QString first = shownNumber(&w);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 1000, qPrintable(QString::number(elapsed)));
    // The first change is to 9, unless this look came late: then it may be a lower
    // number, but never one below what the time passed allows.
    QVERIFY2(first != QLatin1String("none") && first.toInt() <= 9 && first.toInt() >= lowestShown(10000, elapsed),
             qPrintable(QStringLiteral("shown %1 after %2 ms").arg(first).arg(elapsed)));
    QVERIFY(w.isRunning());

    w.stopAnimation();
    QCOMPARE(t.seen, QStringList({"started", "stopped"}));
    QCOMPARE(shownNumber(&w), QStringLiteral("10"));
}

void TestZRCountdownAnimation::runsOutAndResets()
{
    ZRCountdownAnimation w(1.0, nullptr, 1500);
    hideRing(&w);
    Transitions t(&w);
    QElapsedTimer clock;
    clock.start();
    w.startAnimation();
    QCOMPARE(shownNumber(&w), QStringLiteral("2"));
    QTRY_COMPARE_WITH_TIMEOUT(t.seen, QStringList({"started", "stopped"}), 5000);
    QVERIFY2(clock.elapsed() >= 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!w.isRunning());
    QCOMPARE(shownNumber(&w), QStringLiteral("2")); // full number again
}

void TestZRCountdownAnimation::durationBeyondIntIsClamped_data()
{
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<qint64>("stored");
    const qint64 intMax = std::numeric_limits<int>::max();
    // As an int, the first would wrap to a negative duration, the second to 5000 ms.
    QTest::newRow("3 000 000 000") << qint64(3000000000LL) << intMax;
    QTest::newRow("2^32 + 5000") << (qint64(1) << 32) + 5000 << intMax;
    QTest::newRow("int max + 1") << intMax + 1 << intMax;
    QTest::newRow("int64 max") << std::numeric_limits<qint64>::max() << intMax;
    QTest::newRow("negative") << qint64(-5000) << qint64(0);
}

void TestZRCountdownAnimation::durationBeyondIntIsClamped()
{
    QFETCH(qint64, duration);
    QFETCH(qint64, stored);
    const qint64 seconds = (stored + 999) / 1000;
    for (bool bySetter : {false, true}) {
        TarnTest::LogCapture log;
        ZRCountdownAnimation w(1.0, nullptr, bySetter ? 10000 : duration);
        if (bySetter)
            w.setMaxDuration(duration);
        QCOMPARE(w.maxDuration(), stored);
        QVERIFY2(log.text().contains(QStringLiteral("<ZRCountdownAnimation>")), qPrintable(log.text()));
        hideRing(&w);

        Transitions t(&w);
        QElapsedTimer clock;
        clock.start();
        w.startAnimation();
        QCOMPARE(t.seen, QStringList({"started"}));
        if (stored == 0) {
            QTRY_COMPARE_WITH_TIMEOUT(t.seen, QStringList({"started", "stopped"}), 2000);
            QCOMPARE(shownNumber(&w), QStringLiteral("0"));
            continue;
        }
        // A few frames in, it still counts down from the clamped duration, not from a
        // wrapped one. (The seven digits are wider than the ring: only their middle shows.)
        QTest::qWait(150);
        QVERIFY(w.isRunning());
        QCOMPARE(shownNumber(&w, -10, 12), QStringLiteral("none"));
        const QImage shown = TarnTest::render(&w);
        const qint64 elapsed = clock.elapsed();
        // The full count, or on a slow run a count lowered by the seconds that passed.
        bool counted = false;
        for (qint64 n = seconds; n >= lowestShown(stored, elapsed) && !counted; --n)
            counted = shown == expectedText(&w, QString::number(n));
        QVERIFY2(counted, qPrintable(QStringLiteral("%1 ms after the start").arg(elapsed)));
        w.stopAnimation();
        QCOMPARE(t.seen, QStringList({"started", "stopped"}));
    }
}

void TestZRCountdownAnimation::destroyedWhileRunningEmitsNothing()
{
    auto* w = new ZRCountdownAnimation(1.0, nullptr, 10000);
    w->show();
    QSignalSpy stopped(w, &ZRCountdownAnimation::animationStopped);
    w->startAnimation();
    QTest::qWait(100);
    QVERIFY(w->isRunning());
    delete w;
    QCOMPARE(stopped.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(100); // the orphaned time line must not tick into the dead widget
    QCOMPARE(stopped.count(), 0);
}

void TestZRCountdownAnimation::deletedFromItsStopSignal()
{
    // Deleting the countdown from a receiver of animationStopped() must not crash, whether
    // it stops on request, on a restart or by running out.
    for (int how = 0; how < 3; ++how) {
        QPointer<ZRCountdownAnimation> w = new ZRCountdownAnimation(1.0, nullptr, how == 2 ? 200 : 10000);
        connect(w.data(), &ZRCountdownAnimation::animationStopped, w.data(), [&w]() { delete w.data(); });
        w->startAnimation();
        if (how == 0)
            w->stopAnimation();
        else if (how == 1)
            w->startAnimation();
        QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 3000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TARN_TEST_MAIN(TestZRCountdownAnimation)
#include "tst_zrcountdownanimation.moc"
