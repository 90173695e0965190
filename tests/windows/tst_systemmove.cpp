// SPDX-License-Identifier: MIT
// Drags handed to the window system: the frameless window's title bar and edges, the
// movable widget as a window, and what shows on the platform the test runs on (this program
// also runs under a headless Wayland compositor).
#include "tarntest.h"
#include "windows_helpers.h"

#include <zrframelesswidget.h>
#include <zrpopup.h>
#include <zrresizeitem.h>
#include <zrresizewidget.h>
#include <zrsystemmove_p.h>
#include <zrtoast.h>

#include <QApplication>
#include <QSignalSpy>
#include <QWindow>

namespace {

// Plays pointer input to real widgets and checks which drags are offered to the window system and
// what the widgets do with its answer. init() installs observe() as the observer of ZRSystemMove;
// each offer then lands in g_requests, and the answer set in g_answer goes back to the widget. A
// test sets g_answer first, shows a window, presses, moves and releases through
// WindowsTest::Pointer, then compares the requests with the signals and calls the window logged.
// Both globals are shared by the tests, so init() resets them and cleanup() removes the observer.
struct Request
{
    QWindow* window;
    Qt::Edges edges;
    // What the platform itself answered, kept even when g_answer overrides it; titleBarDrag()
    // needs it to know which outcome to expect in its "this platform" row.
    bool platformAnswer;
};

// Filled by observe() in the order of the requests. Check the size with QCOMPARE before calling
// first(): a failed check leaves the test, whereas first() on an empty list is undefined.
QList<Request> g_requests;
// What the window system is made to answer: 1 takes the drag, 0 refuses, -1 the platform's
// own answer.
int g_answer = -1;

// The return value is what the widget acts on. With g_answer 1 and platformAnswer false it returns
// true, so the widget must behave as if the drag was taken although no system drag is running.
bool observe(QWindow* window, Qt::Edges edges, bool platformAnswer)
{
    g_requests.append({window, edges, platformAnswer});
    return g_answer < 0 ? platformAnswer : g_answer == 1;
}

using WindowsTest::ProbeWindow;

// A 400 x 300 window with system moves on, shown at (200, 150) where windows place themselves.
struct Shown
{
    // With a parent the window is an ordinary child widget. It is a member, not a heap object, so
    // the parent has to outlive the Shown: declare the parent first.
    explicit Shown(QWidget* parent = nullptr)
        : window(1.0, parent)
    {
        window.setUseSystemMove(true);
        window.setEnableResize(true);
        item = window.findChild<ZRResizeItem*>();
        QObject::connect(item, &ZRResizeItem::resizedBegin, [this]() { itemCalls << "begin"; });
        QObject::connect(item, &ZRResizeItem::resizedFinished, [this]() { itemCalls << "finished"; });
    }

    // The branch for a child window returns early: startPos stays (0, 0) and the calls logged
    // while showing are kept. A test that passes a parent has to read the position itself, as
    // notHandedOver() does.
    bool show()
    {
        window.resize(400, 300);
        if (!window.isWindow()) {
            window.move(50, 50);
            window.show();
            return QTest::qWaitForWindowExposed(window.window());
        }
        if (!WindowsTest::showWindow(&window, QPoint(200, 150)))
            return false;
        // Read back rather than assumed, since the window system may choose another place.
        // Clearing the calls afterwards leaves only what the test's own input causes.
        startPos = window.pos();
        window.calls.clear();
        return true;
    }
    QPoint global(const QPoint& local) const { return window.mapToGlobal(local); }

    ProbeWindow window;
    ZRResizeItem* item = nullptr;
    QStringList itemCalls;
    QPoint startPos;
    // The spies take the address of window in their initializers, and members are initialized in
    // order of declaration, so they have to stay below it.
    QSignalSpy pressed{&window, &ZRFramelessWidget::mousePressed};
    QSignalSpy released{&window, &ZRFramelessWidget::mouseReleased};
    QSignalSpy moved{&window, &ZRFramelessWidget::positionChanged};
};

// Derived from whether windows can position themselves, not from the platform's name; the tests
// use the same condition to decide whether a position can be compared.
bool isWayland()
{
    return !WindowsTest::windowsPlaceThemselves();
}

} // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data supplies the
// rows for the slot of the same name.
class TestSystemMove : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaultsFollowThePlatform();
    void titleBarDrag_data();
    void titleBarDrag();
    void clicksStayClicks();
    void releaseKeptByTheWindowSystem_data();
    void releaseKeptByTheWindowSystem();
    void notHandedOver_data();
    void notHandedOver();
    void handleDrag_data();
    void handleDrag();
    void refusedResizeFollowsThePointer();
    void movableWindow_data();
    void movableWindow();
    void windowsToastsAndPopupsShow();
};

// Qt Test calls this before every test function and again before every data row, so no request or
// answer carries over between rows.
void TestSystemMove::init()
{
    g_requests.clear();
    g_answer = -1;
    ZRSystemMove::setObserver(&observe);
    // The bounds come from the drags used below, adding the two offsets: (1, 1) makes 2 and must
    // not start a drag, while (-40, 9) makes 49 and must. Change a drag in a test and these limits
    // have to be checked again.
    QVERIFY2(QApplication::startDragDistance() > 2 && QApplication::startDragDistance() < 50,
             "the drags below assume a drag distance between 3 and 49 pixels");
}

// Also runs after a failed test, so the observer is removed in that case too.
void TestSystemMove::cleanup()
{
    ZRSystemMove::setObserver(nullptr);
}

void TestSystemMove::defaultsFollowThePlatform()
{
    const bool wayland = isWayland();
    ZRFramelessWidget window(1.0, nullptr);
    QCOMPARE(window.useSystemMove(), wayland);
    ZRResizeWidget movable(1.0, nullptr);
    QCOMPARE(movable.useSystemMove(), wayland);
    // Also a child of window, so findChild() below could return this one; the check against
    // &standalone makes sure the window's own item is tested.
    ZRResizeItem standalone(1.0, &window);
    QCOMPARE(standalone.useSystemResize(), wayland);

    // The window's own resize item follows the window, except while a subclass vets the
    // geometry.
    auto* item = window.findChild<ZRResizeItem*>();
    QVERIFY(item && item != &standalone);
    QCOMPARE(item->useSystemResize(), wayland);
    // Set to the opposite of the default, so an item that merely kept its initial value would fail
    // on either platform.
    window.setUseSystemMove(!wayland);
    QCOMPARE(item->useSystemResize(), !wayland);
    // Switched on first so that the region limit is the only thing that can turn the item's switch
    // off. Lifting the limit has to bring it back without another call to setUseSystemMove().
    window.setUseSystemMove(true);
    window.enableAvaliableRegionLimit(true);
    QVERIFY(!item->useSystemResize());
    window.enableAvaliableRegionLimit(false);
    QVERIFY(item->useSystemResize());
}

void TestSystemMove::titleBarDrag_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("taken") << 1;
    QTest::newRow("refused") << 0;
    // The outcome is not known beforehand; the test takes it from the recorded request.
    QTest::newRow("this platform") << -1;
}

void TestSystemMove::titleBarDrag()
{
    QFETCH(int, answer);
    g_answer = answer;
    Shown s;
    QVERIFY(s.show());
    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(QPoint(100, 20));
    const int distance = QApplication::startDragDistance();

    // The press alone must not ask for anything, or a plain click would be swallowed as a drag.
    mouse.press(from);
    QVERIFY(g_requests.isEmpty());
    QCOMPARE(s.window.cursor().shape(), Qt::ClosedHandCursor);
    // One short of the drag distance: with a distance of 10 the offset is (8, 1), which adds up to
    // 9.
    mouse.moveTo(from + QPoint(distance - 2, 1));
    QVERIFY(g_requests.isEmpty());
    QCOMPARE(s.moved.count(), 0);

    mouse.moveTo(from + QPoint(30, 20));
    QCOMPARE(g_requests.size(), 1);
    QCOMPARE(g_requests.first().window, s.window.windowHandle());
    QCOMPARE(g_requests.first().edges, Qt::Edges());
    const bool taken = answer == 1 || (answer < 0 && g_requests.first().platformAnswer);
    if (answer < 0)
        qInfo("%s: the window system %s the move", qPrintable(QGuiApplication::platformName()),
              g_requests.first().platformAnswer ? "took" : "refused");
    // Already past the drag distance. One press may lead to one request at most, whether it was
    // taken or refused.
    mouse.moveTo(from + QPoint(40, 25));
    QCOMPARE(g_requests.size(), 1);

    // Once the window system has the drag, the window must neither announce positions nor move
    // itself, or the two would compete.
    if (taken) {
        QCOMPARE(s.moved.count(), 0);
        if (WindowsTest::windowsPlaceThemselves())
            QCOMPARE(s.window.pos(), s.startPos);
    } else {
        // Refused: the window follows the pointer from the move that reached the distance on.
        QCOMPARE(s.moved.count(), 2);
        // Offsets count from the press, not from the point where the drag distance was reached, so
        // nothing is lost: from (200, 150) the window goes to (230, 170), then (240, 175).
        QCOMPARE(s.moved.at(0).at(0).toPoint(), s.startPos + QPoint(30, 20));
        QCOMPARE(s.moved.at(1).at(0).toPoint(), s.startPos + QPoint(40, 25));
        // Retried because the window system may apply a move some time after it was asked for.
        if (WindowsTest::windowsPlaceThemselves())
            QTRY_COMPARE(s.window.pos(), s.startPos + QPoint(40, 25));
    }

    // The window sees exactly one press and one release whichever side carried out the drag, and
    // the cursor goes back from the closed hand to the arrow.
    mouse.release(from + QPoint(40, 25));
    QCOMPARE(s.window.calls, (QStringList{"pressed 1", "released 1"}));
    QCOMPARE(s.released.count(), 1);
    QCOMPARE(s.released.at(0).at(0).toInt(), int(ZRFramelessWidget::OperateMove));
    QCOMPARE(s.window.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(g_requests.size(), 1);
}

void TestSystemMove::clicksStayClicks()
{
    // Any request would be granted here, so a click mistaken for a drag cannot hide behind a
    // refusal.
    g_answer = 1;
    Shown s;
    QVERIFY(s.show());
    WindowsTest::Pointer mouse(&s.window);
    const QPoint at = s.global(QPoint(100, 20));
    // A click with a little jitter, then a double click.
    mouse.press(at);
    // The offsets add up to 2, below the smallest drag distance init() accepts.
    mouse.moveTo(at + QPoint(1, 1));
    mouse.release(at + QPoint(1, 1));
    mouse.doubleClick(at);
    QVERIFY(g_requests.isEmpty());
    QCOMPARE(s.moved.count(), 0);
    // One release from the single click and two from the double click.
    QCOMPARE(s.released.count(), 3);
    for (const QList<QVariant>& args : qAsConst(s.released))
        QCOMPARE(args.at(0).toInt(), int(ZRFramelessWidget::OperateMove));
    QCOMPARE(s.window.calls.last(), QStringLiteral("released 1"));
}

void TestSystemMove::releaseKeptByTheWindowSystem_data()
{
    // The window system took the drag and kept the release; the window learns of it from the
    // next mouse event, a move or a new press.
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("endedByPress");
    QTest::addColumn<QStringList>("windowCalls");
    QTest::addColumn<QStringList>("itemCalls");
    QTest::newRow("title bar, then a move")
        << QPoint(100, 20) << false << QStringList{"pressed 1", "released 1"} << QStringList{};
    // The overdue "released 1" has to come before the second "pressed 1"; otherwise the new press
    // would fall into a drag that still counts as running. The item's list is empty because a
    // title bar drag is no resize.
    QTest::newRow("title bar, then a press")
        << QPoint(100, 20) << true << QStringList{"pressed 1", "released 1", "pressed 1"} << QStringList{};
    QTest::newRow("edge, then a move") << QPoint(2, 150) << false << QStringList{"pressed 2", "released 2"}
                                       << QStringList{"begin", "finished"};
    // The new press lands on the edge again, so the item finishes the old resize and begins
    // another, which is still open when the test compares.
    QTest::newRow("edge, then a press") << QPoint(2, 150) << true
                                        << QStringList{"pressed 2", "released 2", "pressed 2"}
                                        << QStringList{"begin", "finished", "begin"};
}

void TestSystemMove::releaseKeptByTheWindowSystem()
{
    QFETCH(QPoint, press);
    QFETCH(bool, endedByPress);
    QFETCH(QStringList, windowCalls);
    QFETCH(QStringList, itemCalls);
    g_answer = 1;
    Shown s;
    QVERIFY(s.show());
    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(press);
    mouse.press(from);
    mouse.moveTo(from + QPoint(30, 20));
    QCOMPARE(g_requests.size(), 1);
    QVERIFY(s.released.isEmpty());

    // The drag is over, but the window has not been told yet; the event sent below is its first
    // chance to notice.
    mouse.lose();
    // In the title bar and away from the edges, so the cursor expected here is the plain arrow,
    // not a resize shape.
    const QPoint inside = s.global(QPoint(150, 25));
    if (endedByPress)
        mouse.press(from);
    else
        mouse.moveTo(inside);
    QCOMPARE(s.window.calls, windowCalls);
    QCOMPARE(s.itemCalls, itemCalls);
    // Still one after a new press, because that press has not been released.
    QCOMPARE(s.released.count(), 1);
    // After a new press the button is held and a new drag may start, so these checks apply only to
    // the rows ended by a move.
    if (!endedByPress) {
        QCOMPARE(s.window.cursor().shape(), Qt::ArrowCursor);
        // Nothing more comes from further moves.
        mouse.moveTo(inside + QPoint(5, 5));
        QCOMPARE(s.released.count(), 1);
        QVERIFY(!s.item->isResizingState());
    }
}

void TestSystemMove::notHandedOver_data()
{
    // Drags the window system never sees: each goes on as designed.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QPoint>("press");
    QTest::newRow("switched off, title bar") << "off" << QPoint(100, 20);
    QTest::newRow("switched off, edge") << "off" << QPoint(2, 150);
    QTest::newRow("positions left to a subclass") << "positions" << QPoint(100, 20);
    QTest::newRow("geometry vetted by a subclass") << "limit" << QPoint(2, 150);
    QTest::newRow("window inside another window") << "child" << QPoint(100, 20);
}

// g_answer is 1, so a request made by mistake would be granted and the window would stop following
// the pointer; the signals counted below would then be missing too.
void TestSystemMove::notHandedOver()
{
    QFETCH(QString, setup);
    QFETCH(QPoint, press);
    g_answer = 1;
    // Declared before the Shown, which may become its child and so has to be destroyed first.
    QWidget host;
    host.resize(600, 500);
    if (setup == "child")
        QVERIFY(WindowsTest::showWindow(&host, QPoint(100, 100)));
    Shown s(setup == "child" ? &host : nullptr);
    // Undoes what the constructor of Shown switched on; the other rows keep system moves on and
    // must be held back by their own condition.
    if (setup == "off")
        s.window.setUseSystemMove(false);
    if (setup == "positions")
        s.window.setEnableDrag(true, false);
    if (setup == "limit")
        s.window.enableAvaliableRegionLimit(true);
    QVERIFY(s.show());
    QSignalSpy resized(s.item, &ZRResizeItem::geometryResized);
    const QPoint startPos = s.window.pos();

    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(press);
    mouse.drag(from, from + QPoint(30, 20), 2);
    QVERIFY(g_requests.isEmpty());
    // The rows press either at y 20, in the title bar, or at y 150, on the left edge.
    if (press.y() == 20) {
        QCOMPARE(s.moved.count(), 2);
        QCOMPARE(s.moved.last().at(0).toPoint(), startPos + QPoint(30, 20));
        // The window only reports here: both steps reach the subclass as positions, and the
        // window's own position is not compared.
        if (setup == "positions")
            QCOMPARE(s.window.positions.size(), 2);
        else if (setup == "child" || WindowsTest::windowsPlaceThemselves())
            QTRY_COMPARE(s.window.pos(), startPos + QPoint(30, 20));
    } else {
        QCOMPARE(resized.count(), 2);
        // Only the left edge moves: 30 to the right takes 30 off the width, 400 - 30 = 370, and
        // the 20 downwards is ignored. From (200, 150) this gives (230, 150) at 370 x 300.
        const QRect expected(startPos + QPoint(30, 0), QSize(370, 300));
        QCOMPARE(resized.last().at(0).toRect(), expected);
        if (setup == "limit")
            QCOMPARE(s.window.geometries.last(), expected);
    }
}

void TestSystemMove::handleDrag_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("edges");
    QTest::newRow("left") << QPoint(2, 150) << int(Qt::LeftEdge);
    QTest::newRow("top") << QPoint(200, 2) << int(Qt::TopEdge);
    QTest::newRow("right") << QPoint(397, 150) << int(Qt::RightEdge);
    QTest::newRow("bottom") << QPoint(200, 297) << int(Qt::BottomEdge);
    // Corners are pressed 5 pixels in from both sides and must report both edges; the four rows
    // above press 2 or 3 pixels in, far from any corner.
    QTest::newRow("top-left") << QPoint(5, 5) << int(Qt::TopEdge | Qt::LeftEdge);
    QTest::newRow("top-right") << QPoint(395, 5) << int(Qt::TopEdge | Qt::RightEdge);
    QTest::newRow("bottom-left") << QPoint(5, 295) << int(Qt::BottomEdge | Qt::LeftEdge);
    QTest::newRow("bottom-right") << QPoint(395, 295) << int(Qt::BottomEdge | Qt::RightEdge);
}

void TestSystemMove::handleDrag()
{
    QFETCH(QPoint, press);
    QFETCH(int, edges);
    g_answer = 1;
    Shown s;
    QVERIFY(s.show());
    QSignalSpy resized(s.item, &ZRResizeItem::geometryResized);
    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(press);

    mouse.press(from);
    mouse.moveTo(from + QPoint(1, 1));
    QVERIFY(g_requests.isEmpty());
    // The same movement serves all eight handles, since only the edges in the request matter; 30 +
    // 20 is beyond any drag distance init() allows.
    mouse.moveTo(from + QPoint(-30, 20));
    mouse.moveTo(from + QPoint(-40, 30));
    QCOMPARE(g_requests.size(), 1);
    QCOMPARE(g_requests.first().window, s.window.windowHandle());
    QCOMPARE(int(g_requests.first().edges), edges);
    // The drag counts as taken, so the item must not resize the window alongside the window
    // system. It still reports begin and finished around the drag.
    QCOMPARE(resized.count(), 0);
    QCOMPARE(s.window.size(), QSize(400, 300));
    mouse.release(from + QPoint(-40, 30));
    QCOMPARE(s.window.calls, (QStringList{"pressed 2", "released 2"}));
    QCOMPARE(s.itemCalls, (QStringList{"begin", "finished"}));
    QVERIFY(!s.item->isResizingState());
}

void TestSystemMove::refusedResizeFollowsThePointer()
{
    g_answer = 0;
    Shown s;
    QVERIFY(s.show());
    QSignalSpy resized(s.item, &ZRResizeItem::geometryResized);
    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(QPoint(2, 150));
    mouse.press(from);
    mouse.moveTo(from + QPoint(-2, 0));
    QCOMPARE(resized.count(), 0);
    // The offsets add up to 49, the smallest movement in these tests that must start a drag; it
    // sets the upper limit in init().
    mouse.moveTo(from + QPoint(-40, 9));
    QCOMPARE(g_requests.size(), 1);
    QCOMPARE(g_requests.first().edges, Qt::Edges(Qt::LeftEdge));
    QCOMPARE(resized.count(), 1);
    // The left edge goes 40 outwards while the right one stays: x 200 - 40 = 160 and width 400 +
    // 40 = 440. The 9 downwards has no effect on a side edge.
    const QRect expected(s.startPos + QPoint(-40, 0), QSize(440, 300));
    QCOMPARE(resized.last().at(0).toRect(), expected);
    // Where windows cannot place themselves, only the size can be compared.
    if (WindowsTest::windowsPlaceThemselves())
        QTRY_COMPARE(s.window.geometry(), expected);
    else
        QTRY_COMPARE(s.window.size(), expected.size());
    mouse.release(from + QPoint(-40, 9));
    QCOMPARE(s.itemCalls, (QStringList{"begin", "finished"}));
    // A refusal holds for the whole drag; the window system is not asked again.
    QCOMPARE(g_requests.size(), 1);
}

void TestSystemMove::movableWindow_data()
{
    // A 200 x 100 movable widget shown as a window; drags of (+30, +20).
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("autoMove");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<int>("edges");
    // Edges of 0 with a request mean a move; any other value means a resize from those edges.
    QTest::newRow("middle") << QPoint(100, 50) << true << true << 0;
    // With automatic moving off, the subclass decides the position, so the window system must not
    // be asked even though system moves are on.
    QTest::newRow("middle, positioned by a subclass") << QPoint(100, 50) << false << false << 0;
    QTest::newRow("left") << QPoint(4, 50) << true << true << int(Qt::LeftEdge);
    QTest::newRow("top") << QPoint(100, 4) << true << true << int(Qt::TopEdge);
    QTest::newRow("top-right") << QPoint(195, 4) << true << true << int(Qt::TopEdge | Qt::RightEdge);
    QTest::newRow("bottom-right") << QPoint(195, 95) << true << true << int(Qt::BottomEdge | Qt::RightEdge);
    QTest::newRow("bottom-left") << QPoint(4, 95) << true << true << int(Qt::BottomEdge | Qt::LeftEdge);
}

void TestSystemMove::movableWindow()
{
    QFETCH(QPoint, press);
    QFETCH(bool, autoMove);
    QFETCH(bool, requested);
    QFETCH(int, edges);
    g_answer = 1;
    ZRResizeWidget w(1.0, nullptr);
    w.setUseSystemMove(true);
    w.setEnableMove(true);
    w.setUseAutoMove(autoMove);
    w.setEnableResize(true);
    w.resize(200, 100);
    QVERIFY(WindowsTest::showWindow(&w, QPoint(300, 200)));
    const QRect before = w.geometry();
    WindowsTest::Pointer mouse(&w);
    const QPoint from = w.mapToGlobal(press);
    mouse.press(from);
    mouse.moveTo(from + QPoint(1, 1));
    QVERIFY(g_requests.isEmpty());
    mouse.moveTo(from + QPoint(30, 20));
    // A further move in the same drag, which must not add a second request.
    mouse.moveTo(from + QPoint(35, 25));
    QCOMPARE(g_requests.size(), requested ? 1 : 0);
    if (requested) {
        QCOMPARE(g_requests.first().window, w.windowHandle());
        QCOMPARE(int(g_requests.first().edges), edges);
        QCOMPARE(w.size(), before.size());
        if (WindowsTest::windowsPlaceThemselves())
            QCOMPARE(w.pos(), before.topLeft());
    }
    mouse.release(from + QPoint(35, 25));
    // The drag state has to be back to 0 after the release in every row, including those the
    // window system took over.
    QCOMPARE(w.getDragType(), 0);
}

void TestSystemMove::windowsToastsAndPopupsShow()
{
    ZRFramelessWidget window(1.0, nullptr);
    window.resize(400, 300);
    QVERIFY(WindowsTest::showWindow(&window, QPoint(100, 100)));
    QVERIFY(window.windowHandle()->isExposed());

    window.showToast(QStringLiteral("Saved"));
    // Looked up before the second toast exists, so this is the one shown inside the window. Its
    // geometry is in the window's coordinates, which is why it can be compared with rect().
    auto* toast = window.findChild<ZRToast*>();
    QVERIFY(toast);
    QTRY_VERIFY(toast->isVisible());
    QVERIFY(window.rect().contains(toast->geometry()));
    QVERIFY(toast->width() > 0 && toast->height() > 0);

    ZRToast::showToast(QStringLiteral("Sent"), &window, 3000);
    ZRToast* own = nullptr;
    for (ZRToast* t : window.findChildren<ZRToast*>()) {
        // The first toast may still be among the children; being a window of its own tells the
        // second one apart.
        if (t->isWindow())
            own = t;
    }
    QVERIFY(own);
    // Waiting for exposure proves that the window system really put it on screen; isVisible()
    // alone would only show that show() was called.
    QVERIFY(QTest::qWaitForWindowExposed(own));

    ZRPopup popup(1.0, &window);
    popup.resize(160, 90);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QVERIFY(popup.isVisible());
}

TARN_TEST_MAIN(TestSystemMove)
#include "tst_systemmove.moc"
