// SPDX-License-Identifier: MIT
#include "tarntest.h"
#include "windows_helpers.h"

#include <zrresizewidget.h>

#include <QApplication>
#include <QMouseEvent>
#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {

// Counts the hooks, so a test can tell "not called" from "called and refused".
class ProbeWidget : public ZRResizeWidget
{
public:
    using ZRResizeWidget::ZRResizeWidget;
    // Incremented before the base class call, so a call that the base refuses still counts. The
    // base result is passed back unchanged, which keeps the widget's behaviour the same as without
    // the probe.
    int moveCalls = 0;
    int resizeCalls = 0;

protected:
    bool doMoveFunc(QPoint globalPos) override
    {
        ++moveCalls;
        return ZRResizeWidget::doMoveFunc(globalPos);
    }
    bool doResizeFunc(int dragType, QPoint pos) override
    {
        ++resizeCalls;
        return ZRResizeWidget::doResizeFunc(dragType, pos);
    }
};

// A 400 x 300 window at (100, 100) holding a widget at `geometry`.
struct Fixture
{
    QWidget window;
    // Owned by `window` through the Qt parent link, so it is not deleted here and stays valid as
    // long as the Fixture does.
    ProbeWidget* box = nullptr;

    explicit Fixture(const QRect& geometry = QRect(50, 50, 100, 80))
    {
        window.resize(400, 300);
        // The child is created before the window is shown, so showing the window shows it too. A
        // child added to a visible window would need its own show().
        box = new ProbeWidget(1.0, &window);
        box->setGeometry(geometry);
    }
    bool show() { return WindowsTest::showAt(&window, QPoint(100, 100)); }
    // Computed from the current position of the box, so a stored result goes stale once the box
    // has moved. Call it again for a press that follows a move.
    QPoint global(const QPoint& local) const { return box->mapToGlobal(local); }
};

} // namespace

// Qt Test runs a slot once for each row of the slot that has the same name plus `_data`. Slots
// without such a partner run once.
class TestZRResizeWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dragType_data();
    void dragType();
    void zeroSizeGivesFiniteRatios();
    void movesOnlyWhenEnabled();
    void moveStaysInsideParent_data();
    void moveStaysInsideParent();
    void topLevelMoveStaysInsideAvailableGeometry();
    void moveNearTheEndsOfTheIntRange_data();
    void moveNearTheEndsOfTheIntRange();
    void resizeDrag_data();
    void resizeDrag();
    void shrinkKeepsPressedPointUnderCursor();
    void randomDragsKeepMinimumAndBounds();
};

// Zones are numbered row by row from 1 at the top-left to 9 at the bottom-right, with 5 as the
// middle. The near border covers offsets 0 to 8 and the far border the last 7 pixels: for width
// 200, 192 is still middle and 193 is border.
void TestZRResizeWidget::dragType_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("type");
    QTest::newRow("left") << QSize(200, 100) << QPoint(5, 50) << 4;
    QTest::newRow("middle") << QSize(200, 100) << QPoint(100, 50) << 5;
    QTest::newRow("bottom-right") << QSize(200, 100) << QPoint(195, 95) << 9;
    QTest::newRow("8 is still the border") << QSize(200, 100) << QPoint(8, 8) << 1;
    QTest::newRow("9 is inside") << QSize(200, 100) << QPoint(9, 9) << 5;
    QTest::newRow("top-right") << QSize(200, 100) << QPoint(193, 2) << 3;
    QTest::newRow("192 is not the right border") << QSize(200, 100) << QPoint(192, 50) << 5;
    QTest::newRow("bottom") << QSize(200, 100) << QPoint(100, 93) << 8;
    // Both borders overlap here: 6 is within 0 to 8 and also within the last 7 pixels of 12 (5 to
    // 11). The far side takes precedence on both axes, giving 9 instead of 1.
    QTest::newRow("far side wins on a small widget") << QSize(12, 12) << QPoint(6, 6) << 9;
}

void TestZRResizeWidget::dragType()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, press);
    QFETCH(int, type);
    Fixture fx(QRect(QPoint(50, 50), size));
    QVERIFY(fx.show());
    WindowsTest::Pointer mouse(fx.box);
    mouse.press(fx.global(press));
    QCOMPARE(fx.box->getDragType(), type);
    const QPointF fraction = fx.box->getRealPressedPos();
    // The pressed position is kept as a fraction of the widget size, not in pixels: (5, 50) in 200
    // x 100 gives (0.025, 0.5).
    QCOMPARE(fraction, QPointF(double(press.x()) / size.width(), double(press.y()) / size.height()));
    mouse.release(fx.global(press));
    // Releasing the button resets the type to 0, which is none of the nine zones.
    QCOMPARE(fx.box->getDragType(), 0);
}

void TestZRResizeWidget::zeroSizeGivesFiniteRatios()
{
    // No pointer can hit an empty widget; a synthesized press still must not divide by zero.
    Fixture fx(QRect(50, 50, 0, 0));
    QVERIFY(fx.show());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), fx.global(QPoint(0, 0)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers directly to the widget and returns after handling, so the state can be
    // read on the next line.
    QApplication::sendEvent(fx.box, &press);
    const QPointF fraction = fx.box->getRealPressedPos();
    QVERIFY(std::isfinite(fraction.x()) && std::isfinite(fraction.y()));
    QCOMPARE(fraction, QPointF(0, 0));
    fx.box->shrinkWidget(0.5);
    QCOMPARE(fx.box->geometry(), QRect(50, 50, 0, 0));
}

void TestZRResizeWidget::movesOnlyWhenEnabled()
{
    Fixture fx;
    QVERIFY(fx.show());
    // Created before the first drag, so the final count of 0 covers all the drags in this test,
    // including the one that moves the widget.
    QSignalSpy willChange(fx.box, &ZRResizeWidget::positionWillChanged);
    WindowsTest::Pointer mouse(fx.box);
    const QPoint middle = fx.global(QPoint(50, 40));
    // Offset 97 lies in the last 7 pixels of the width 100, so this is the right border, while
    // (50, 40) is the middle.
    const QPoint border = fx.global(QPoint(97, 40));

    // Everything off: neither hook runs.
    mouse.drag(middle, middle + QPoint(30, 20), 2);
    mouse.drag(border, border + QPoint(30, 0), 2);
    QCOMPARE(fx.box->moveCalls, 0);
    QCOMPARE(fx.box->resizeCalls, 0);
    QCOMPARE(fx.box->geometry(), QRect(50, 50, 100, 80));

    // Moving on but not automatic: the hook runs and the widget stays.
    fx.box->setEnableMove(true);
    mouse.drag(middle, middle + QPoint(30, 20), 2);
    // One call for each of the drag's two steps. The previous drags added none, so the count
    // starts from 0.
    QCOMPARE(fx.box->moveCalls, 2);
    QCOMPARE(fx.box->geometry(), QRect(50, 50, 100, 80));

    fx.box->setUseAutoMove(true);
    mouse.drag(middle, middle + QPoint(30, 20), 2);
    QCOMPARE(fx.box->geometry(), QRect(80, 70, 100, 80));
    // Moving the middle never resizes, and a border drag never moves while resizing is off.
    QCOMPARE(fx.box->resizeCalls, 0);
    // The points are computed afresh because the widget has moved. The old `border` point would
    // now be at local (67, 20), which is the middle, and the drag would move the widget.
    mouse.drag(fx.global(QPoint(97, 40)), fx.global(QPoint(127, 40)), 2);
    QCOMPARE(fx.box->geometry(), QRect(80, 70, 100, 80));
    QCOMPARE(willChange.count(), 0);
}

void TestZRResizeWidget::moveStaysInsideParent_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPoint>("expected");
    // The widget is 50 x 40 at (100, 100) in a 400 x 300 parent (right 399, bottom 299).
    QTest::newRow("free") << QPoint(20, -30) << QPoint(120, 70);
    // QRect::right() is the last column inside, so the limit is 399 - 50 = 349. The bottom works
    // the same way: 299 - 40 = 259.
    QTest::newRow("past the right") << QPoint(500, 0) << QPoint(349, 100);
    QTest::newRow("past the left") << QPoint(-500, 0) << QPoint(0, 100);
    QTest::newRow("past the bottom") << QPoint(0, 500) << QPoint(100, 259);
    QTest::newRow("past the top-left") << QPoint(-500, -500) << QPoint(0, 0);
    // 100 + 249 lands exactly on the limit of 349, so the unclamped and the clamped result agree
    // here.
    QTest::newRow("just short of the right") << QPoint(249, 0) << QPoint(349, 100);
}

void TestZRResizeWidget::moveStaysInsideParent()
{
    QFETCH(QPoint, offset);
    QFETCH(QPoint, expected);
    Fixture fx(QRect(100, 100, 50, 40));
    fx.box->setEnableMove(true);
    fx.box->setUseAutoMove(true);
    QVERIFY(fx.show());
    WindowsTest::Pointer mouse(fx.box);
    const QPoint from = fx.global(QPoint(25, 20));
    mouse.drag(from, from + offset, 3);
    QCOMPARE(fx.box->pos(), expected);
}

void TestZRResizeWidget::topLevelMoveStaysInsideAvailableGeometry()
{
    ZRResizeWidget box(1.0, nullptr);
    box.resize(100, 80);
    box.setEnableMove(true);
    box.setUseAutoMove(true);
    box.setAvailableGeometry(QRect(100, 100, 600, 400)); // right 699, bottom 499
    QVERIFY(WindowsTest::showAt(&box, QPoint(200, 200)));
    WindowsTest::Pointer mouse(&box);
    // With the window at (200, 200) this is local (50, 40), the middle of 100 x 80, so the drag
    // moves the window.
    const QPoint from(250, 240);
    mouse.press(from);
    mouse.moveTo(from + QPoint(30, 20));
    // A shown top-level window may get its new position from the window system only later, so the
    // comparison is retried instead of made once.
    QTRY_COMPARE(box.pos(), QPoint(230, 220));
    mouse.moveTo(from + QPoint(1000, 1000));
    // The far limits are 699 - 100 = 599 and 499 - 80 = 419. The same button press then continues
    // to the opposite corner, where the limit is the top-left of the bounds.
    QTRY_COMPARE(box.pos(), QPoint(599, 419));
    mouse.moveTo(from - QPoint(1000, 1000));
    QTRY_COMPARE(box.pos(), QPoint(100, 100));
    mouse.release(from - QPoint(1000, 1000));
}

void TestZRResizeWidget::moveNearTheEndsOfTheIntRange_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPoint>("expected");
    constexpr int hi = std::numeric_limits<int>::max();
    constexpr int lo = std::numeric_limits<int>::min();
    // A 100 x 80 window pressed in its middle at global (250, 240), then dragged `by`.
    QTest::newRow("ordinary bounds") << QPoint(200, 200) << QRect(100, 100, 600, 400) << QPoint(30, 20)
                                     << QPoint(230, 220);
    // Its far side would pass the int range before the bounds pull it back.
    QTest::newRow("bounds at the top of the range") << QPoint(200, 200) << QRect(hi - 50, hi - 50, 40, 40)
                                                    << QPoint(1, 1) << QPoint(hi - 111, hi - 91);
    // Bounds narrower than the window put it before the range's start, which is as far as it goes.
    QTest::newRow("bounds at the bottom of the range") << QPoint(200, 200) << QRect(lo, lo, 10, 10) << QPoint(1, 1)
                                                       << QPoint(lo, lo);
    // An empty rectangle means no bounds. The sum hi - 200 + 1000 exceeds the int range and has to
    // stop at hi instead of wrapping round to a negative position.
    QTest::newRow("unbounded, dragged past the top") << QPoint(hi - 200, 0) << QRect() << QPoint(1000, 0)
                                                     << QPoint(hi, 0);
    QTest::newRow("unbounded, dragged past the bottom") << QPoint(lo + 100, 0) << QRect() << QPoint(-1000, 0)
                                                        << QPoint(lo, 0);
}

void TestZRResizeWidget::moveNearTheEndsOfTheIntRange()
{
    QFETCH(QPoint, start);
    QFETCH(QRect, bounds);
    QFETCH(QPoint, by);
    QFETCH(QPoint, expected);
    // Not shown: no window system takes such positions, the widget's own arithmetic is tested.
    ZRResizeWidget box(1.0, nullptr);
    box.resize(100, 80);
    box.move(start);
    box.setEnableMove(true);
    box.setUseAutoMove(true);
    box.setAvailableGeometry(bounds);
    // The same press point serves rows with very different start positions, so the expected values
    // depend on how far the cursor travels, not on where it is. A position taken from the cursor
    // alone would be 1250 - 50 = 1200 in the unbounded top row, not hi.
    const QPoint from(250, 240);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 40), QPointF(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    QCOMPARE(box.getDragType(), 5);
    // A move event has no button that caused it, so the held left button appears only in the
    // second argument, the set of pressed buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 40) + QPointF(by), QPointF(from + by), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QCOMPARE(box.pos(), expected);
}

void TestZRResizeWidget::resizeDrag_data()
{
    // The widget is 100 x 80 at (50, 50), minimum drag size 20 x 20.
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("expected");
    // An empty rectangle switches the bounds off, which is why a left side may go to a negative x
    // in "left unbounded".
    const QRect none(0, 0, 0, 0);
    // The moved side follows the cursor, not the side's old position plus the offset.
    QTest::newRow("right out") << QPoint(96, 40) << QPoint(30, 0) << none << QRect(50, 50, 127, 80);
    QTest::newRow("right below minimum") << QPoint(96, 40) << QPoint(-90, 0) << none << QRect(50, 50, 20, 80);
    // The cursor at 148 would leave a width of 2. The right side stays at 149, so the minimum of
    // 20 puts the left side at 149 - 19 = 130.
    QTest::newRow("left below minimum") << QPoint(3, 40) << QPoint(95, 0) << none << QRect(130, 50, 20, 80);
    QTest::newRow("left clamped to bounds") << QPoint(3, 40) << QPoint(-100, 0) << QRect(0, 0, 400, 300)
                                            << QRect(0, 50, 150, 80);
    QTest::newRow("left unbounded") << QPoint(3, 40) << QPoint(-100, 0) << none << QRect(-47, 50, 197, 80);
    // A side zone changes one axis only, so the horizontal offset of 10 is ignored. The top goes
    // to 50 + 2 - 20 = 32 and the bottom stays at 129, which makes the height 98.
    QTest::newRow("top") << QPoint(50, 2) << QPoint(10, -20) << none << QRect(50, 32, 100, 98);
    QTest::newRow("bottom below minimum") << QPoint(50, 77) << QPoint(0, -100) << none << QRect(50, 50, 100, 20);
    // The bounds end at column 199 and row 149, and the dragged sides stop one pixel earlier, at
    // 198 and 148. That gives 198 - 50 + 1 = 149 and 148 - 50 + 1 = 99.
    QTest::newRow("bottom-right clamped") << QPoint(96, 76) << QPoint(500, 500) << QRect(0, 0, 200, 150)
                                          << QRect(50, 50, 149, 99);
    QTest::newRow("top-left below minimum") << QPoint(2, 2) << QPoint(140, 120) << none
                                            << QRect(130, 110, 20, 20);
    QTest::newRow("top-right") << QPoint(97, 3) << QPoint(10, -10) << none << QRect(50, 43, 108, 87);
    QTest::newRow("bottom-left") << QPoint(2, 77) << QPoint(-10, 10) << none << QRect(42, 50, 108, 88);
    QTest::newRow("middle does not resize") << QPoint(50, 40) << QPoint(30, 30) << none << QRect(50, 50, 100, 80);
}

void TestZRResizeWidget::resizeDrag()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, offset);
    QFETCH(QRect, bounds);
    QFETCH(QRect, expected);
    Fixture fx;
    // Moving stays off, so the row that drags the middle leaves the geometry unchanged.
    fx.box->setEnableResize(true);
    fx.box->setAvailableGeometry(bounds);
    QVERIFY(fx.show());
    WindowsTest::Pointer mouse(fx.box);
    const QPoint from = fx.global(press);
    mouse.drag(from, from + offset, 3);
    QCOMPARE(fx.box->geometry(), expected);
}

void TestZRResizeWidget::shrinkKeepsPressedPointUnderCursor()
{
    Fixture fx(QRect(50, 50, 200, 100));
    fx.box->setEnableMove(true);
    fx.box->setUseAutoMove(true);
    QVERIFY(fx.show());
    WindowsTest::Pointer mouse(fx.box);
    const QPoint from = fx.global(QPoint(100, 50));
    mouse.press(from);
    fx.box->shrinkWidget(0.5);
    // The press is at (150, 100) in the parent, at fraction (0.5, 0.5). The new size is 100 x 50,
    // so the origin becomes 150 - 50 = 100 and 100 - 25 = 75.
    QCOMPARE(fx.box->geometry(), QRect(100, 75, 100, 50));
    fx.box->shrinkWidget(0.5); // once per press
    QCOMPARE(fx.box->geometry(), QRect(100, 75, 100, 50));
    mouse.moveTo(from + QPoint(10, 5));
    QCOMPARE(fx.box->geometry(), QRect(110, 80, 100, 50));
    // Local (50, 25) is the same fraction of the smaller widget, so the pressed point still
    // follows the cursor after shrinking and moving.
    QCOMPARE(fx.box->mapToGlobal(QPoint(50, 25)), from + QPoint(10, 5));
    mouse.release(from + QPoint(10, 5));

    // A new press allows a new shrink; halves round away from zero.
    fx.box->setGeometry(0, 0, 201, 101);
    mouse.press(fx.global(QPoint(0, 0)));
    fx.box->shrinkWidget(0.5);
    // 100.5 and 50.5 round up to 101 and 51. A press at the top-left corner has fraction (0, 0),
    // so the origin does not shift.
    QCOMPARE(fx.box->geometry(), QRect(0, 0, 101, 51));
    mouse.release(fx.global(QPoint(0, 0)));
}

void TestZRResizeWidget::randomDragsKeepMinimumAndBounds()
{
    // The start geometry already fits the bounds and the minimum, so the checks hold from the
    // first round. Later rounds start from whatever shape the previous drag left.
    Fixture fx(QRect(100, 100, 150, 100));
    const QRect bounds(0, 0, 400, 300);
    const QSize minimum(40, 30);
    fx.box->setEnableResize(true);
    fx.box->setAvailableGeometry(bounds);
    fx.box->setDragMinSize(minimum);
    QVERIFY(fx.show());
    WindowsTest::Pointer mouse(fx.box);
    // The seed is random on each run and is part of the failure message, so a failing sequence can
    // be traced back to it.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);

    for (int round = 0; round < 300; ++round) {
        const QRect old = fx.box->geometry();
        // A press point in one of the eight border zones (the widget is at least 40 x 30).
        int column = 0, row = 0;
        do {
            column = rng.bounded(3);
            row = rng.bounded(3);
        } while (column == 1 && row == 1);
        // Picks an offset in the near border (0 to 8), the middle (9 to length - 9) or the far
        // border (the last 7 pixels). The minimum of 30 keeps all three ranges non-empty. The
        // generator is captured by reference so that draws advance the shared sequence.
        auto zonePoint = [&rng](int zone, int length) {
            return zone == 0 ? rng.bounded(0, 9) : zone == 1 ? rng.bounded(9, length - 8) : rng.bounded(length - 7, length);
        };
        const QPoint press(zonePoint(column, old.width()), zonePoint(row, old.height()));
        // Targets reach 200 pixels beyond the 400 x 300 parent on each side, so rounds can hit the
        // bounds and the minimum as well as free space.
        const QPoint target(rng.bounded(-200, 601), rng.bounded(-200, 501)); // in parent coordinates
        mouse.drag(fx.global(press), fx.window.mapToGlobal(target), 1 + rng.bounded(3));

        const QRect r = fx.box->geometry();
        const QString what = QStringLiteral("seed %1 round %2: zone %3,%4 of (%5,%6 %7x%8) to (%9,%10) gave (%11,%12 %13x%14)")
                                 .arg(seed).arg(round).arg(column).arg(row)
                                 .arg(old.x()).arg(old.y()).arg(old.width()).arg(old.height())
                                 .arg(target.x()).arg(target.y())
                                 .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        QVERIFY2(r.width() >= minimum.width() && r.height() >= minimum.height(), qPrintable(what));
        QVERIFY2(bounds.contains(r), qPrintable(what));
        // Dragging one side must leave the opposite side in place, even when the minimum or the
        // bounds stop the drag. In a middle column or row both sides of that axis stay put.
        QVERIFY2(column != 0 || r.right() == old.right(), qPrintable(what));
        QVERIFY2(column != 2 || r.left() == old.left(), qPrintable(what));
        QVERIFY2(column != 1 || (r.left() == old.left() && r.right() == old.right()), qPrintable(what));
        QVERIFY2(row != 0 || r.bottom() == old.bottom(), qPrintable(what));
        QVERIFY2(row != 2 || r.top() == old.top(), qPrintable(what));
        QVERIFY2(row != 1 || (r.top() == old.top() && r.bottom() == old.bottom()), qPrintable(what));
        // Inside the bounds and with room to spare, the moved side lands under the cursor.
        const QRect inner = bounds.adjusted(1, 1, -1, -1);
        // The far sides stop at 398 and 298, one pixel inside the bounds, so a target at 399 could
        // not be matched exactly. The inset rectangle leaves such targets out.
        if (inner.contains(target)) {
            // A side stopped by the minimum size cannot reach the cursor, so a width or height
            // equal to the minimum is accepted as well.
            QVERIFY2(column != 0 || r.width() == minimum.width() || r.left() == target.x(), qPrintable(what));
            QVERIFY2(column != 2 || r.width() == minimum.width() || r.right() == target.x(), qPrintable(what));
            QVERIFY2(row != 0 || r.height() == minimum.height() || r.top() == target.y(), qPrintable(what));
            QVERIFY2(row != 2 || r.height() == minimum.height() || r.bottom() == target.y(), qPrintable(what));
        }
    }
}

// A Q_OBJECT class defined in a .cpp file needs its generated .moc included after the class
// definition, so the include below has to stay at the end.
TARN_TEST_MAIN(TestZRResizeWidget)
#include "tst_zrresizewidget.moc"
