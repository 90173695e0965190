// SPDX-License-Identifier: MIT
#include "tarntest.h"
#include "windows_helpers.h"

#include <zrresizeitem.h>
#include <zrresizemask.h>
#include <zrwidget.h>

#include <QApplication>
#include <QFrame>
#include <QRandomGenerator>

namespace {

using State = ZRResizeItem::WindowStretchRectState;

// Exposes the protected helpers for the checks that need no mouse.
class ProbeItem : public ZRResizeItem
{
public:
    using ZRResizeItem::ZRResizeItem;
    using ZRResizeItem::correctResizeGeometry;
    using ZRResizeItem::getWindowRectBeforeStretch;
};

// One row of the handle table. The layout test reads it for expected rectangles and cursors, and
// the drag tests read it to find where to press.
struct Handle
{
    QString name;
    State state;
    Qt::CursorShape cursor;
    // In the widget's own coordinates, so it must be mapped to the screen before the mouse can use
    // it.
    QRect geometry;
};

// The eight handles of a 400 x 300 widget at ratio 1, with a point inside each.
const QVector<Handle>& handles400x300()
{
    // Edges are 5 thick and corners 15 square, so the left edge is 300 - 2 * 15 = 270 high and the
    // right one starts at 400 - 5 = 395. The order matters: handleLayout() matches rows to child
    // frames by index and expects the four edges before the four corners.
    static const QVector<Handle> h{
        {"left", ZRResizeItem::StretchLeft, Qt::SizeHorCursor, QRect(0, 15, 5, 270)},
        {"top", ZRResizeItem::StretchTop, Qt::SizeVerCursor, QRect(15, 0, 370, 5)},
        {"right", ZRResizeItem::StretchRight, Qt::SizeHorCursor, QRect(395, 15, 5, 270)},
        {"bottom", ZRResizeItem::StretchBottom, Qt::SizeVerCursor, QRect(15, 295, 370, 5)},
        {"topLeft", ZRResizeItem::StretchTopLeft, Qt::SizeFDiagCursor, QRect(0, 0, 15, 15)},
        {"bottomLeft", ZRResizeItem::StretchBottomLeft, Qt::SizeBDiagCursor, QRect(0, 285, 15, 15)},
        {"topRight", ZRResizeItem::StretchTopRight, Qt::SizeBDiagCursor, QRect(385, 0, 15, 15)},
        {"bottomRight", ZRResizeItem::StretchBottomRight, Qt::SizeFDiagCursor, QRect(385, 285, 15, 15)},
    };
    return h;
}

// For StretchLeft the rectangle (0, 15, 5, 270) gives (2, 149), because QRect::center() rounds
// down in integers.
QPoint handleCentre(State state)
{
    for (const Handle& h : handles400x300()) {
        if (h.state == state)
            return h.geometry.center();
    }
    // Reached only for a state that has no row. The result (0, 0) would lie inside the top-left
    // handle.
    return QPoint();
}

// Looks at direct children only and keeps their order in the child list, which the index-based
// checks rely on. Any QFrame child counts, so a test window must not hold frames of its own.
QList<QFrame*> handlesOf(QWidget* w)
{
    QList<QFrame*> result;
    for (QObject* child : w->children()) {
        if (auto* f = qobject_cast<QFrame*>(child))
            result.append(f);
    }
    return result;
}

// A shown 400 x 300 window at (200, 150) with an enabled item whose signals are logged in order.
struct Fixture
{
    // Owns the item below, which is created as its child, so nothing here deletes the item by
    // hand.
    ZRWidget window{1.0, nullptr};
    ZRResizeItem* item = nullptr;
    QStringList log;
    QList<QRect> rects;

    // The lambdas capture this, so the fixture has to stay where it was built. Using the window as
    // the context object drops the connections when the window goes.
    Fixture()
    {
        window.resize(400, 300);
        item = new ZRResizeItem(1.0, &window);
        item->setEnableResize(true);
        QObject::connect(item, &ZRResizeItem::resizedBegin, &window, [this]() { log << "begin"; });
        QObject::connect(item, &ZRResizeItem::resizedFinished, &window, [this]() { log << "finished"; });
        QObject::connect(item, &ZRResizeItem::geometryResized, &window, [this](QRect r) {
            log << "geometry";
            rects << r;
        });
    }

    // Valid only while the window is 400 x 300, since the table is fixed to that size. With the
    // window at (200, 150) the right handle's centre (397, 149) becomes (597, 299).
    QPoint global(State state) const { return window.mapToGlobal(handleCentre(state)); }
};

} // namespace

// Lets the state travel through QVariant, which addColumn<State>() and QFETCH need. It must stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ZRResizeItem::WindowStretchRectState)

class TestZRResizeItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handleLayout_data();
    void handleLayout();
    void smallWidgetKeepsHandles();
    void handlesHiddenUntilEnabled();
    void dragHandle_data();
    void dragHandle();
    void rightButtonStartsNothingButFinishes();
    void resettingEndsTheDrag();
    void randomDragsStayWithinLimits();
    void survivesAnyDestructionOrder();
    void resizeMaskPaintsTranslucentBlue();
};

// At ratio 1.5 a corner of 22.5 becomes 22 and an edge of 7.5 becomes 7, while the bottom corners
// start at 301 - 22.5 = 278.5, cut to 278. Working from the already truncated 22 would give an
// edge length of 301 - 44 = 257 instead of 256, and the row would fail.
void TestZRResizeItem::handleLayout_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("size");
    // In the order left, top, right, bottom, top-left, bottom-left, top-right, bottom-right.
    QTest::addColumn<QVector<QRect>>("expected");
    QVector<QRect> one;
    for (const Handle& h : handles400x300())
        one << h.geometry;
    QTest::newRow("ratio 1") << 1.0 << QSize(400, 300) << one;
    // Everything doubles except the widget: edges are 10 thick, corners 30, and the top edge is
    // 400 - 2 * 30 = 340 long.
    QTest::newRow("ratio 2") << 2.0 << QSize(400, 300)
                             << QVector<QRect>{QRect(0, 30, 10, 240),   QRect(30, 0, 340, 10),
                                               QRect(390, 30, 10, 240), QRect(30, 290, 340, 10),
                                               QRect(0, 0, 30, 30),     QRect(0, 270, 30, 30),
                                               QRect(370, 0, 30, 30),   QRect(370, 270, 30, 30)};
    // 401 - 5 * 1.5 = 393.5 and 301 - 30 * 1.5 = 256: each value truncated once, at the end.
    QTest::newRow("ratio 1.5") << 1.5 << QSize(401, 301)
                               << QVector<QRect>{QRect(0, 22, 7, 256),   QRect(22, 0, 356, 7),
                                                 QRect(393, 22, 7, 256), QRect(22, 293, 356, 7),
                                                 QRect(0, 0, 22, 22),    QRect(0, 278, 22, 22),
                                                 QRect(378, 0, 22, 22),  QRect(378, 278, 22, 22)};
}

// The item is created and enabled before the window gets its size, so the expected rectangles are
// met only if the layout follows the later resize.
void TestZRResizeItem::handleLayout()
{
    QFETCH(double, ratio);
    QFETCH(QSize, size);
    QFETCH(QVector<QRect>, expected);
    ZRWidget window(ratio, nullptr);
    auto* item = new ZRResizeItem(ratio, &window);
    item->setEnableResize(true);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QList<QFrame*> frames = handlesOf(&window);
    // Must come before the loop, which indexes eight frames without checking again.
    QCOMPARE(frames.size(), 8);
    const QVector<Handle>& kinds = handles400x300();
    for (int i = 0; i < 8; ++i) {
        const QFrame* f = frames.at(i);
        QCOMPARE(f->geometry(), expected.at(i));
        QCOMPARE(f->objectName(), i < 4 ? QStringLiteral("resizeItemEdge") : QStringLiteral("resizeItemCorner"));
        // The cursors come from the ratio 1 table for every row, because they depend on the handle
        // and not on the scale.
        QCOMPARE(f->cursor().shape(), kinds.at(i).cursor);
        QVERIFY(f->isVisible());
        // With tracking off, Qt delivers moves to a handle only while a button is held, so plain
        // hovering sends it none.
        QVERIFY(!f->hasMouseTracking());
    }
}

// Calls handleFrameSizeChanged() directly instead of resizing the window, so the window stays at
// 400 x 300 and only the reported size varies.
void TestZRResizeItem::smallWidgetKeepsHandles()
{
    ZRWidget window(1.0, nullptr);
    auto* item = new ZRResizeItem(1.0, &window);
    item->setEnableResize(true);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVector<QRect> before;
    for (QFrame* f : handlesOf(&window))
        before << f->geometry();

    // 29 is one less than the 30 that two corners of 15 take up. The first two sizes are too small
    // in one direction only, yet no handle may move in either direction.
    for (const QSize& small : {QSize(29, 200), QSize(200, 29), QSize(0, 0)}) {
        item->handleFrameSizeChanged(small);
        QVector<QRect> after;
        for (QFrame* f : handlesOf(&window))
            after << f->geometry();
        QCOMPARE(after, before);
    }
}

// Showing a window also shows its children unless they were hidden explicitly, so the check after
// show() proves that the item hides its handles itself. Enabling must then reveal them at once,
// with no new show().
void TestZRResizeItem::handlesHiddenUntilEnabled()
{
    ZRWidget window(1.0, nullptr);
    auto* item = new ZRResizeItem(1.0, &window);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QFrame* f : handlesOf(&window))
        QVERIFY(!f->isVisible());
    item->setEnableResize(true);
    for (QFrame* f : handlesOf(&window))
        QVERIFY(f->isVisible());

    // Without a widget there is nothing to lay out or show, and nothing breaks.
    ZRResizeItem orphan(1.0, nullptr);
    orphan.setEnableResize(true);
    orphan.raiseItem();
    orphan.handleFrameSizeChanged(QSize(400, 300));
    QVERIFY(!orphan.isResizingState());
}

void TestZRResizeItem::dragHandle_data()
{
    // The window is 400 x 300 at (200, 150), at least 200 x 150 and at most 600 x 450.
    QTest::addColumn<State>("state");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("left out") << ZRResizeItem::StretchLeft << QPoint(-100, 0) << QRect(100, 150, 500, 300);
    QTest::newRow("left in") << ZRResizeItem::StretchLeft << QPoint(50, 0) << QRect(250, 150, 350, 300);
    // The wanted width is 400 - 250 = 150, raised to the minimum of 200. The right side stays at
    // 600, so x becomes 600 - 200 = 400.
    QTest::newRow("left below minimum") << ZRResizeItem::StretchLeft << QPoint(250, 0) << QRect(400, 150, 200, 300);
    // The wanted width would be -100, and the result is the same as for any other width below the
    // minimum: the rectangle never flips over.
    QTest::newRow("left past the right side") << ZRResizeItem::StretchLeft << QPoint(500, 0)
                                              << QRect(400, 150, 200, 300);
    // 400 + 300 = 700 is cut to 600, which puts x at 600 - 600 = 0.
    QTest::newRow("left above maximum") << ZRResizeItem::StretchLeft << QPoint(-300, 0) << QRect(0, 150, 600, 300);
    QTest::newRow("left ignores dy") << ZRResizeItem::StretchLeft << QPoint(-20, 70) << QRect(180, 150, 420, 300);
    QTest::newRow("right out") << ZRResizeItem::StretchRight << QPoint(30, 0) << QRect(200, 150, 430, 300);
    QTest::newRow("right below minimum") << ZRResizeItem::StretchRight << QPoint(-250, 0)
                                         << QRect(200, 150, 200, 300);
    QTest::newRow("right above maximum") << ZRResizeItem::StretchRight << QPoint(400, 0) << QRect(200, 150, 600, 300);
    QTest::newRow("top below minimum") << ZRResizeItem::StretchTop << QPoint(0, 200) << QRect(200, 300, 400, 150);
    QTest::newRow("top ignores dx") << ZRResizeItem::StretchTop << QPoint(50, -20) << QRect(200, 130, 400, 320);
    QTest::newRow("bottom above maximum") << ZRResizeItem::StretchBottom << QPoint(0, 200)
                                          << QRect(200, 150, 400, 450);
    QTest::newRow("bottom in") << ZRResizeItem::StretchBottom << QPoint(0, -100) << QRect(200, 150, 400, 200);
    QTest::newRow("top-left out") << ZRResizeItem::StretchTopLeft << QPoint(-20, -10) << QRect(180, 140, 420, 310);
    QTest::newRow("top-left below minimum") << ZRResizeItem::StretchTopLeft << QPoint(300, 200)
                                            << QRect(400, 300, 200, 150);
    QTest::newRow("top-right out") << ZRResizeItem::StretchTopRight << QPoint(40, -30) << QRect(200, 120, 440, 330);
    // Each direction is limited separately: the width 100 is raised to 200 while the height 700 is
    // cut to 450. The bottom stays at 450, so y is 0, and x keeps its 200.
    QTest::newRow("top-right both limits") << ZRResizeItem::StretchTopRight << QPoint(-300, -400)
                                           << QRect(200, 0, 200, 450);
    QTest::newRow("bottom-right mixed limits") << ZRResizeItem::StretchBottomRight << QPoint(-300, 300)
                                               << QRect(200, 150, 200, 450);
    QTest::newRow("bottom-left in") << ZRResizeItem::StretchBottomLeft << QPoint(10, 10) << QRect(210, 150, 390, 310);
    QTest::newRow("bottom-left above maximum") << ZRResizeItem::StretchBottomLeft << QPoint(-400, 10)
                                               << QRect(0, 150, 600, 310);
}

void TestZRResizeItem::dragHandle()
{
    QFETCH(State, state);
    QFETCH(QPoint, offset);
    QFETCH(QRect, expected);
    Fixture fx;
    fx.window.setMinimumSize(200, 150);
    fx.window.setMaximumSize(600, 450);
    QVERIFY(WindowsTest::showAt(&fx.window, QPoint(200, 150)));
    // The expected rectangles are absolute screen positions, so the window must really be at this
    // place before the drag starts.
    QCOMPARE(fx.window.geometry(), QRect(200, 150, 400, 300));

    WindowsTest::Pointer mouse(&fx.window);
    const QPoint from = fx.global(state);
    mouse.press(from);
    QVERIFY(fx.item->isResizingState());
    // Several moves: each one is computed from the press, so the last one decides.
    for (int i = 1; i <= 3; ++i)
        mouse.moveTo(from + offset * i / 3);
    // Releases at the point of the last move, which is the full offset. The log below therefore
    // holds three geometry entries, one per move, and none for the release.
    mouse.release(from + offset);

    QCOMPARE(fx.log, (QStringList{"begin", "geometry", "geometry", "geometry", "finished"}));
    QCOMPARE(fx.rects.last(), expected);
    QVERIFY(!fx.item->isResizingState());
    // The item only reports; applying the geometry is the owner's business.
    QCOMPARE(fx.window.geometry(), QRect(200, 150, 400, 300));
}

void TestZRResizeItem::rightButtonStartsNothingButFinishes()
{
    Fixture fx;
    QVERIFY(WindowsTest::showAt(&fx.window, QPoint(200, 150)));
    WindowsTest::Pointer mouse(&fx.window);
    const QPoint from = fx.global(ZRResizeItem::StretchRight);
    mouse.press(from, Qt::RightButton);
    QVERIFY(!fx.item->isResizingState());
    mouse.moveTo(from + QPoint(40, 0));
    mouse.release(from + QPoint(40, 0), Qt::RightButton);
    // The right button gives no "begin" but its release still gives "finished", so whoever listens
    // must cope with a finish that had no start.
    QCOMPARE(fx.log, QStringList{"finished"});

    // A left drag with resizing switched off between press and move reports nothing either.
    fx.log.clear();
    mouse.press(from);
    fx.item->setEnableResize(false);
    QVERIFY(!fx.item->isResizingState());
    mouse.moveTo(from + QPoint(40, 0));
    mouse.release(from + QPoint(40, 0));
    // Only the geometry count is checked here; whether "begin" and "finished" appear is left open.
    QCOMPARE(fx.log.count("geometry"), 0);
}

void TestZRResizeItem::resettingEndsTheDrag()
{
    Fixture fx;
    QVERIFY(WindowsTest::showAt(&fx.window, QPoint(200, 150)));
    WindowsTest::Pointer mouse(&fx.window);
    const QPoint from = fx.global(ZRResizeItem::StretchBottomRight);
    mouse.press(from);
    QVERIFY(fx.item->isResizingState());
    mouse.moveTo(from + QPoint(10, 10));
    fx.item->resetMouseOperateState();
    QVERIFY(!fx.item->isResizingState());
    mouse.moveTo(from + QPoint(20, 20));
    mouse.release(from + QPoint(20, 20));
    // One geometry from the move before the reset, none from the move after it although the button
    // is still down, and a single "finished" in all.
    QCOMPARE(fx.log, (QStringList{"begin", "geometry", "finished"}));
    QCOMPARE(fx.rects.last(), QRect(200, 150, 410, 310));
}

void TestZRResizeItem::randomDragsStayWithinLimits()
{
    Fixture fx;
    QVERIFY(WindowsTest::showAt(&fx.window, QPoint(200, 150)));
    WindowsTest::Pointer mouse(&fx.window);
    const QRect start(200, 150, 400, 300);
    // A fresh seed each run gives new cases. It is part of the failure message, so a failing run
    // can be repeated by fixing the seed to that value.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    const QVector<Handle>& kinds = handles400x300();

    for (int round = 0; round < 200; ++round) {
        // The upper bound of bounded() is exclusive: the minimum lies in 0..400 and the maximum in
        // 400..1000. So minimum <= 400 <= maximum holds in every round, which qBound() below
        // needs. The heights do the same around 300.
        const int minW = rng.bounded(0, 401), maxW = rng.bounded(400, 1001);
        const int minH = rng.bounded(0, 301), maxH = rng.bounded(300, 1001);
        // Limits around the current size leave the window itself where it is.
        fx.window.setMinimumSize(minW, minH);
        fx.window.setMaximumSize(maxW, maxH);
        QCOMPARE(fx.window.geometry(), start);
        const Handle& h = kinds.at(rng.bounded(kinds.size()));
        const QPoint offset(rng.bounded(-600, 601), rng.bounded(-600, 601));
        const QPoint from = fx.global(h.state);
        // Emptied each round, so that last() below cannot return a rectangle from an earlier drag.
        fx.rects.clear();
        mouse.drag(from, from + offset, 1 + rng.bounded(3));

        const QString what = QStringLiteral("seed %1 round %2: %3 by (%4, %5) within %6..%7 x %8..%9")
                                 .arg(seed).arg(round).arg(h.name).arg(offset.x()).arg(offset.y())
                                 .arg(minW).arg(maxW).arg(minH).arg(maxH);
        // Has to precede last(), which must not be called on an empty list.
        QVERIFY2(!fx.rects.isEmpty(), qPrintable(what));
        const QRect r = fx.rects.last();
        const bool leftMoves = h.state == ZRResizeItem::StretchLeft || h.state == ZRResizeItem::StretchTopLeft
                               || h.state == ZRResizeItem::StretchBottomLeft;
        const bool rightMoves = h.state == ZRResizeItem::StretchRight || h.state == ZRResizeItem::StretchTopRight
                                || h.state == ZRResizeItem::StretchBottomRight;
        const bool topMoves = h.state == ZRResizeItem::StretchTop || h.state == ZRResizeItem::StretchTopLeft
                              || h.state == ZRResizeItem::StretchTopRight;
        const bool bottomMoves = h.state == ZRResizeItem::StretchBottom
                                 || h.state == ZRResizeItem::StretchBottomLeft
                                 || h.state == ZRResizeItem::StretchBottomRight;
        // Moving a left or top side outwards is a negative offset, hence the sign change:
        // StretchLeft by -50 wants 450. A handle that moves neither side of a direction wants the
        // starting size there.
        const int wantW = start.width() + (leftMoves ? -offset.x() : rightMoves ? offset.x() : 0);
        const int wantH = start.height() + (topMoves ? -offset.y() : bottomMoves ? offset.y() : 0);

        QVERIFY2(r.width() == qBound(minW, wantW, maxW), qPrintable(what));
        QVERIFY2(r.height() == qBound(minH, wantH, maxH), qPrintable(what));
        // A side that the handle doesn't move must stay exactly where it was. With the width and
        // height checked above, this fixes the whole rectangle, because at least one side in each
        // direction stands still.
        QVERIFY2(leftMoves || r.left() == start.left(), qPrintable(what));
        QVERIFY2(rightMoves || r.right() == start.right(), qPrintable(what));
        QVERIFY2(topMoves || r.top() == start.top(), qPrintable(what));
        QVERIFY2(bottomMoves || r.bottom() == start.bottom(), qPrintable(what));
    }
}

void TestZRResizeItem::survivesAnyDestructionOrder()
{
    // The item dies with its widget (it is a child of it).
    {
        auto* window = new ZRWidget(1.0, nullptr);
        // QPointer turns null when the object is destroyed, which makes the deletion through the
        // parent visible without touching freed memory.
        QPointer<ZRResizeItem> item = new ZRResizeItem(1.0, window);
        delete window;
        QVERIFY(item.isNull());
        // Runs the pending deleteLater() calls now, so that a leftover one for an already
        // destroyed handle would show up here and not in a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The item dies first: its handles go once control returns to the event loop.
    {
        ZRWidget window(1.0, nullptr);
        auto* item = new ZRResizeItem(1.0, &window);
        delete item;
        // The handles are children of the window, not of the item, and their deletion is only
        // queued at this point, so all eight are still there.
        QCOMPARE(handlesOf(&window).size(), 8);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(handlesOf(&window).size(), 0);
    }
    // The item outlives its widget and with it the handles.
    {
        auto* window = new ZRWidget(1.0, nullptr);
        window->resize(400, 300);
        auto* item = new ProbeItem(1.0, window);
        // Takes the item out of the window's ownership; otherwise deleting the window would delete
        // it too.
        item->setParent(nullptr);
        delete window;
        QCOMPARE(item->getWindowRectBeforeStretch(), QRect());
        const QRect tiny(10, 10, 5, 5);
        // With no widget left to take limits from, even a 5 x 5 rectangle comes back unchanged.
        QCOMPARE(item->correctResizeGeometry(tiny, ZRResizeItem::StretchLeft), tiny);
        item->setEnableResize(true);
        item->raiseItem();
        // Without a parent the item has to be deleted by hand.
        delete item;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TestZRResizeItem::resizeMaskPaintsTranslucentBlue()
{
    ZRResizeMask mask(1.0, nullptr);
    mask.resize(30, 20);
    const QImage img = TarnTest::render(&mask);
    // Two opposite corners and the middle of the 30 x 20 mask, so the fill has to reach the first
    // and the last pixel. The alpha 0x33 is 51 of 255, one fifth opaque.
    for (const QPoint& p : {QPoint(0, 0), QPoint(15, 10), QPoint(29, 19)})
        TARN_COMPARE_COLOR(img.pixelColor(p), QColor(0x36, 0x64, 0xEC, 0x33), 2);
}

// The .moc include after it supplies the meta-object code of the Q_OBJECT class defined in this
// .cpp; without it the program would not link.
TARN_TEST_MAIN(TestZRResizeItem)
#include "tst_zrresizeitem.moc"
