// SPDX-License-Identifier: MIT
#include "tarntest.h"
#include "windows_helpers.h"

#include <zrabstractfooterbar.h>
#include <zrabstracttitlebar.h>
#include <zrbasestyletitlebar.h>
#include <zrframelesswidget.h>
#include <zrimagebutton.h>
#include <zrresizeitem.h>
#include <zrresizewidget.h>
#include <zrstyledmaskframe.h>
#include <zrtoast.h>

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using WindowsTest::ProbeWindow;

// A title bar that remembers what the window told it.
class RecordingTitleBar : public ZRAbstractTitleBar
{
public:
    using ZRAbstractTitleBar::ZRAbstractTitleBar;
    QList<bool> maxStatus;
    // Only records and does not pass the call on, so the list holds each notification in order,
    // repeated ones included.
    void updateMaxBtnStatus(bool maximized) override { maxStatus << maximized; }
};

// Lists the frame's layout from top to bottom: title bar, split line, central frame and, once
// there is one, the footer. The tests address these by index, so a new item in between shifts them
// all.
QList<QWidget*> frameLayoutItems(ZRFramelessWidget* w)
{
    QList<QWidget*> items;
    QLayout* layout = w->frameWidget()->layout();
    for (int i = 0; i < layout->count(); ++i)
        items << layout->itemAt(i)->widget();
    return items;
}

ZRStyledMaskFrame* splitLineOf(ZRFramelessWidget* w)
{
    // Index 1 is the place right below the title bar. The cast yields null if something else is
    // there.
    return qobject_cast<ZRStyledMaskFrame*>(w->frameWidget()->layout()->itemAt(1)->widget());
}

// A 400 x 300 probe window shown at (200, 150).
struct Shown
{
    // The spies are initialised from the window, so it must stay the first member; members are
    // built in declaration order and destroyed in reverse, which also lets the spies go before the
    // window does.
    ProbeWindow window{1.0, nullptr};
    QSignalSpy pressed{&window, &ZRFramelessWidget::mousePressed};
    QSignalSpy released{&window, &ZRFramelessWidget::mouseReleased};
    QSignalSpy moved{&window, &ZRFramelessWidget::positionChanged};

    bool show()
    {
        window.resize(400, 300);
        if (!WindowsTest::showAt(&window, QPoint(200, 150)))
            return false;
        // Showing the window may already record calls. Clearing them here lets each test compare
        // the complete list of what it caused itself.
        window.calls.clear();
        return true;
    }
    // Uses the window's current position. After a drag or a resize the point has to be computed
    // again.
    QPoint global(const QPoint& local) const { return window.mapToGlobal(local); }
};

} // namespace

// Lets the test table store and fetch the pointer as a column value.
Q_DECLARE_METATYPE(const QMetaObject*)

class TestZRFramelessWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metaObjectOrder_data();
    void metaObjectOrder();
    void builtTree();
    void titleBarVisibility();
    void customTitleBar();
    void footerBar();
    void footerSignalsReachSubclassHooks();
    void contentWidget();
    void centerWidget();
    void dropShadow();
    void twoToastsInARow();
    void maximizedShowEmitsOnce();
    void titleBarButtonsReachTheWindow();
    void titleBarDrag();
    void dragWithoutMovingTheWindow();
    void dragRegions_data();
    void dragRegions();
    void deactivationEndsTheDrag();
    void edgeResizing_data();
    void edgeResizing();
    void regionLimitLeavesGeometryToSubclass();
    void resizeItemReplacement();
};

void TestZRFramelessWidget::metaObjectOrder_data()
{
    // Subclasses and string connections rely on these, in this order.
    QTest::addColumn<const QMetaObject*>("meta");
    QTest::addColumn<QStringList>("signalList");
    QTest::addColumn<QStringList>("slotList");
    // The strings are normalized signatures, where a const reference such as const QPoint &
    // appears as plain QPoint.
    QTest::newRow("window") << &ZRFramelessWidget::staticMetaObject
                            << QStringList{"positionChanged(QPoint)", "mouseReleased(int)", "mousePressed(int)",
                                           "hasMaximizedShowChanged()"}
                            << QStringList{"handleMaxBtnClicked()",        "handleMinBtnClicked()",
                                           "handleCloseBtnClicked()",      "handlePrevBtnClicked()",
                                           "handleNextBtnClicked()",       "handleReturnPressed(int)",
                                           "handlePageEditFocusChanged(bool)", "handleMaximizedShowChanged()",
                                           "handleVisibleChanged(bool)",   "handleGeometryResized(QRect)"};
    QTest::newRow("title bar") << &ZRAbstractTitleBar::staticMetaObject
                               << QStringList{"minBtnClicked()", "maxBtnClicked()", "closeBtnClicked()"}
                               << QStringList{"updateMaxBtnStatus(bool)", "setTitleTextColor(QColor)",
                                              "setTitleTextFont(QFont)",  "setTitleText(QString)",
                                              "setMinBtnVisible(bool)",   "setMinBtnEnable(bool)",
                                              "setMaxBtnVisible(bool)",   "setMaxBtnEnable(bool)",
                                              "setCloseBtnVisible(bool)", "setCloseBtnEnable(bool)",
                                              "setTitleTipsEnable(bool)", "hideToolTip()"};
    QTest::newRow("footer bar") << &ZRAbstractFooterbar::staticMetaObject
                                << QStringList{"prevBtnClicked()", "nextBtnClicked()", "inputReturnPressed(int)",
                                               "pageEditFocusChanged(bool)"}
                                << QStringList{"setTotalPage(int)",       "setCurPage(int)",
                                               "setPrevBtnVisible(bool)", "setPrevBtnEnable(bool)",
                                               "setNextBtnVisible(bool)", "setNextBtnEnable(bool)",
                                               "setInputPageEnable(bool)"};
    QTest::newRow("standard title bar")
        << &ZRBaseStyleTitleBar::staticMetaObject
        << QStringList{"refreshBtnClicked()", "clearCacheBtnClicked()", "exportBtnClicked()"}
        << QStringList{"handleBtnsClicked(QAbstractButton*)"};
    QTest::newRow("resize item") << &ZRResizeItem::staticMetaObject
                                 << QStringList{"geometryResized(QRect)", "resizedFinished()", "resizedBegin()"}
                                 << QStringList{"handleFrameSizeChanged(QSize)"};
    QTest::newRow("movable widget") << &ZRResizeWidget::staticMetaObject
                                    << QStringList{"positionWillChanged(QRect,QPoint)"}
                                    << QStringList{"doResizeFunc(int,QPoint)", "doMoveFunc(QPoint)"};
}

void TestZRFramelessWidget::metaObjectOrder()
{
    QFETCH(const QMetaObject*, meta);
    QFETCH(QStringList, signalList);
    QFETCH(QStringList, slotList);
    QStringList signalsFound, slotsFound;
    // Starting at methodOffset() leaves out inherited methods; the standard title bar's row
    // therefore lists its own three signals and none of the abstract bar's. Lists and not sets are
    // compared, so swapping two declarations fails as well.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        const QString sig = QString::fromLatin1(m.methodSignature());
        if (m.methodType() == QMetaMethod::Signal)
            signalsFound << sig;
        else if (m.methodType() == QMetaMethod::Slot)
            slotsFound << sig;
    }
    QCOMPARE(signalsFound, signalList);
    QCOMPARE(slotsFound, slotList);
}

void TestZRFramelessWidget::builtTree()
{
    ZRFramelessWidget w(1.0, nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("zrFramelessWidget"));
    QCOMPARE(w.windowFlags(), Qt::WindowFlags(Qt::FramelessWindowHint | Qt::Window));
    QVERIFY(w.testAttribute(Qt::WA_MouseTracking) && w.testAttribute(Qt::WA_Hover)
            && w.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(w.size(), QSize(800, 600));
    QCOMPARE(w.frameWidget()->objectName(), QStringLiteral("zrFramelessContent"));
    QCOMPARE(w.frameWidget()->contentsMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(w.frameWidget()->borderColor(), QColor(QStringLiteral("#4D4D4D")));
    QCOMPARE(w.frameWidget()->borderRadius(), 4);

    QVERIFY(qobject_cast<ZRBaseStyleTitleBar*>(w.titleBar()));
    const QList<QWidget*> items = frameLayoutItems(&w);
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0), w.titleBar());
    QCOMPARE(items.at(2), w.centralFrameWidget());
    QCOMPARE(w.titleBar()->parentWidget(), w.frameWidget());
    ZRStyledMaskFrame* split = splitLineOf(&w);
    QVERIFY(split);
    QCOMPARE(split->bkColor(), QColor(QStringLiteral("#4D4D4D")));
    QCOMPARE(split->maximumHeight(), 1);
    QVERIFY(!w.footerBar());
    QVERIFY(!w.contentWidget());

    // The layout assigns the final geometry only when the window is shown, which is why the
    // rectangles are checked after this point.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.titleBarHeight(), 40);
    // The frame's 1-pixel margin leaves 800 - 2 = 798 across. Downwards the bar takes rows 1 to
    // 40, the line row 41, and the central frame starts at 42 and is 600 - 1 - 42 = 557 high.
    QCOMPARE(w.titleBar()->geometry(), QRect(1, 1, 798, 40));
    QCOMPARE(split->geometry(), QRect(1, 41, 798, 1));
    QCOMPARE(w.centralFrameWidget()->geometry(), QRect(1, 42, 798, 557));
    // The eight resize handles exist but stay hidden until resizing is switched on.
    const QList<QFrame*> handles = w.findChildren<QFrame*>(QRegularExpression("^resizeItem"));
    QCOMPARE(handles.size(), 8);
    for (QFrame* h : handles)
        QVERIFY(!h->isVisible());

    // With a parent the window stays a child widget.
    QWidget anchor;
    ZRFramelessWidget child(1.0, &anchor);
    QVERIFY(!child.isWindow());
    // The frameless hint is kept even though the widget is no longer a window.
    QCOMPARE(child.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
}

void TestZRFramelessWidget::titleBarVisibility()
{
    ZRFramelessWidget w(1.0, nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The split line follows the title bar, and the reported height drops to 0 although the bar
    // object still exists. Code that places things by titleBarHeight() depends on that.
    w.setTitleBarVisible(false);
    QVERIFY(!w.titleBarVisible());
    QVERIFY(!w.titleBar()->isVisible());
    QVERIFY(!splitLineOf(&w)->isVisible());
    QCOMPARE(w.titleBarHeight(), 0);
    w.setTitleBarVisible(true);
    QVERIFY(w.titleBar()->isVisible() && splitLineOf(&w)->isVisible());
    // The new height is seen only after the next layout pass, hence the waiting comparison.
    w.setTitleBarHeight(56);
    QTRY_COMPARE(w.titleBarHeight(), 56);
    // The line can also be hidden by itself while the title bar stays.
    w.setSplitLineVisible(false);
    QVERIFY(!splitLineOf(&w)->isVisible());
    w.setSplitLineColor(QColor(Qt::red));
    QCOMPARE(splitLineOf(&w)->bkColor(), QColor(Qt::red));
}

void TestZRFramelessWidget::customTitleBar()
{
    // The probe window records the calls of the overridable handlers, which shows whether a bar is
    // connected to it.
    ProbeWindow w(1.0, nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ZRAbstractTitleBar* original = w.titleBar();
    auto* bar = new RecordingTitleBar(1.0, nullptr);
    bar->setFixedHeight(30);

    // The exchange returns the former bar, and the caller decides its fate. Its parent is still
    // the frame, so it would otherwise live until the window is destroyed.
    ZRAbstractTitleBar* previous = w.setCustomTitleBar(bar);
    QCOMPARE(previous, original);
    QCOMPARE(w.titleBar(), bar);
    QCOMPARE(frameLayoutItems(&w).at(0), bar);
    QCOMPARE(frameLayoutItems(&w).size(), 3);
    QCOMPARE(bar->parentWidget(), w.frameWidget());
    QVERIFY(bar->isVisible());
    // The old bar is handed back whole: still alive, not hidden, and no longer wired to us.
    QCOMPARE(previous->parentWidget(), w.frameWidget());
    QVERIFY(!previous->isHidden());
    // Emitting straight from the bars tests the connections alone. The old bar's close signal must
    // reach nothing, or a discarded bar could still close the window.
    w.calls.clear();
    Q_EMIT previous->closeBtnClicked();
    QVERIFY(w.calls.isEmpty());
    Q_EMIT bar->minBtnClicked();
    Q_EMIT bar->maxBtnClicked();
    QCOMPARE(w.calls, (QStringList{"min", "max"}));
    // The reported height comes from the installed bar: 30 here, where the default bar gave 40.
    QTRY_COMPARE(w.titleBarHeight(), 30);
    delete previous;

    {
        TarnTest::LogCapture log;
        // Installing the current bar again or a null one is refused: null comes back, one message
        // is logged for each, and the bar in place stays. A null return can thus mean refusal, so
        // it must not be taken as proof of a successful first installation.
        QCOMPARE(w.setCustomTitleBar(bar), nullptr);
        QCOMPARE(w.setCustomTitleBar(nullptr), nullptr);
        QCOMPARE(log.text().count(QStringLiteral("<ZRFramelessWidget> set custome title bar failure!")), 2);
    }
    QCOMPARE(w.titleBar(), bar);

    // A bar installed while the title is hidden comes in hidden.
    w.setTitleBarVisible(false);
    auto* hiddenBar = new RecordingTitleBar(1.0, nullptr);
    // The return value is the bar that was in place until now, so deleting it right away is the
    // caller's part of the exchange.
    delete w.setCustomTitleBar(hiddenBar);
    QVERIFY(hiddenBar->isHidden());
}

void TestZRFramelessWidget::footerBar()
{
    ZRFramelessWidget w(1.0, nullptr);
    w.resize(400, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy anySignal(&w, &ZRFramelessWidget::mouseReleased);

    // The footer is created on this first request; a new window has none. It goes to the end of
    // the layout, which keeps the indexes of the other items.
    w.setFooterBarVisible(true);
    ZRAbstractFooterbar* footer = w.footerBar();
    QVERIFY(footer);
    QCOMPARE(frameLayoutItems(&w).size(), 4);
    QCOMPARE(frameLayoutItems(&w).at(3), footer);
    QVERIFY(footer->isVisible());
    QVERIFY(footer->children().isEmpty());
    footer->resize(100, 20); // a plain bar has no height of its own; give it one to look at
    // A square-cornered, borderless strip in the frame's default colour.
    const QImage img = TarnTest::render(footer);
    // The two corners would show another colour if the strip had rounded corners or a border; the
    // centre alone would not tell.
    TARN_COMPARE_COLOR(img.pixelColor(0, 0), QColor(0x3e, 0x3e, 0x3e), 0);
    TARN_COMPARE_COLOR(img.pixelColor(50, 10), QColor(0x3e, 0x3e, 0x3e), 0);
    TARN_COMPARE_COLOR(img.pixelColor(99, 19), QColor(0x3e, 0x3e, 0x3e), 0);

    // Hiding keeps the object, so a pointer taken earlier remains valid.
    w.setFooterBarVisible(false);
    QCOMPARE(w.footerBar(), footer);
    QVERIFY(!footer->isVisible());

    // A replaced footer goes back hidden; the new one follows the stored visibility.
    auto* next = new ZRAbstractFooterbar(1.0, nullptr);
    // Visibility is stored in the window and not in the footer, which is why it is switched on
    // before the exchange and the new footer appears by itself.
    w.setFooterBarVisible(true);
    // Unlike a replaced title bar, which is handed back unhidden, the old footer must come back
    // hidden.
    QCOMPARE(w.setCustomFooterBar(next), footer);
    QVERIFY(footer->isHidden());
    QVERIFY(next->isVisible());
    QCOMPARE(frameLayoutItems(&w).at(3), next);
    QCOMPARE(frameLayoutItems(&w).size(), 4);
    delete footer;

    // Created only now, so that just the two refused calls are counted.
    TarnTest::LogCapture log;
    QCOMPARE(w.setCustomFooterBar(next), nullptr);
    QCOMPARE(w.setCustomFooterBar(nullptr), nullptr);
    QCOMPARE(log.text().count(QStringLiteral("<ZRFramelessWidget> set custome footer bar failure!")), 2);
    QCOMPARE(anySignal.count(), 0);
}

void TestZRFramelessWidget::footerSignalsReachSubclassHooks()
{
    ProbeWindow w(1.0, nullptr);
    auto* footer = new ZRAbstractFooterbar(1.0, nullptr);
    // There was no footer before, so null here goes with a successful installation and not with a
    // refusal.
    QCOMPARE(w.setCustomFooterBar(footer), nullptr);
    // Installing a footer keeps the stored visibility (off).
    QVERIFY(footer->isHidden());
    w.calls.clear();
    // Each of the four footer signals has its own hook in the window, and the arguments must
    // arrive unchanged: the page 3 and the focus flag, recorded as 1.
    Q_EMIT footer->prevBtnClicked();
    Q_EMIT footer->nextBtnClicked();
    Q_EMIT footer->inputReturnPressed(3);
    Q_EMIT footer->pageEditFocusChanged(true);
    QCOMPARE(w.calls, (QStringList{"prev", "next", "return 3", "focus 1"}));

    auto* other = new ZRAbstractFooterbar(1.0, nullptr);
    ZRAbstractFooterbar* old = w.setCustomFooterBar(other);
    QCOMPARE(old, footer);
    w.calls.clear();
    // A replaced footer must be disconnected; the page 4 may not appear among the calls even
    // though the object is still alive.
    Q_EMIT old->inputReturnPressed(4);
    QVERIFY(w.calls.isEmpty());
    delete old;
}

void TestZRFramelessWidget::contentWidget()
{
    ZRFramelessWidget w(1.0, nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Null is accepted while there is no content, and changes nothing.
    w.setContentWidget(nullptr);
    QVERIFY(!w.contentWidget());

    auto* first = new QLabel(QStringLiteral("first"));
    // The window takes the widget over by making it a child of the central frame, so the caller
    // does not delete it.
    w.setContentWidget(first);
    QCOMPARE(w.contentWidget(), first);
    QCOMPARE(first->parentWidget(), w.centralFrameWidget());
    QTRY_VERIFY(first->isVisible());
    QCOMPARE(first->geometry(), w.centralFrameWidget()->rect());

    // Setting the same widget again must not treat it as the old content. Were it scheduled for
    // deletion, the flush on the next line would destroy it and the window would be left with a
    // dangling pointer.
    w.setContentWidget(first);
    // Deferred deletions normally wait for the event loop; sending them explicitly carries them
    // out here and now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.contentWidget(), first);

    QPointer<QLabel> old(first);
    auto* second = new QLabel(QStringLiteral("second"));
    w.setContentWidget(second);
    QCOMPARE(w.contentWidget(), second);
    QVERIFY(old); // deleted later, not at once
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    // The old content's layout item has to go too, or the two would share the space.
    QCOMPARE(w.centralFrameWidget()->layout()->count(), 1);
    QTRY_COMPARE(second->geometry(), w.centralFrameWidget()->rect());
}

void TestZRFramelessWidget::centerWidget()
{
    QWidget anchor;
    anchor.setGeometry(100, 50, 1000, 700);
    auto* w = new ZRFramelessWidget(1.0, &anchor);
    w->resize(400, 300);
    w->hide();
    // Without the flags the position is relative to the anchor: (1000 - 400) / 2 = 300 and (700 -
    // 300) / 2 = 200, and the widget stays hidden.
    w->centerWidget(false, false);
    QCOMPARE(w->pos(), QPoint(300, 200));
    QVERIFY(w->isHidden());
    // With both flags set, the anchor's own position (100, 50) is added, giving (400, 250), and
    // the widget is shown.
    w->centerWidget(true, true);
    QCOMPARE(w->pos(), QPoint(400, 250));
    QVERIFY(!w->isHidden());
    // Odd differences are halved toward zero, also when the window is the larger one.
    w->resize(401, 1001);
    // 599 / 2 gives 299, and -301 / 2 gives -150, not -151: integer division truncates toward
    // zero.
    w->centerWidget(false, false);
    QCOMPARE(w->pos(), QPoint(299, -150));

    // Without an anchor it only shows.
    ZRFramelessWidget lone(1.0, nullptr);
    lone.move(10, 20);
    lone.centerWidget(true, true);
    QCOMPARE(lone.pos(), QPoint(10, 20));
    QVERIFY(lone.isVisible());
}

void TestZRFramelessWidget::dropShadow()
{
    ZRFramelessWidget w(1.0, nullptr);
    // The radius also becomes the margin on all four sides, since the shadow is painted outside
    // the frame and would be cut off at the window's edge without that room.
    w.setQtDropShadowEffect(12, QColor(0, 0, 0, 120));
    QCOMPARE(w.contentsMargins(), QMargins(12, 12, 12, 12));
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(w.frameWidget()->graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->blurRadius(), 12.0);
    QCOMPARE(effect->offset(), QPointF(0, 0));
    QCOMPARE(effect->color(), QColor(0, 0, 0, 120));
    // A second call reuses the same effect.
    w.setQtDropShadowEffect(6, QColor(Qt::blue));
    QCOMPARE(w.frameWidget()->graphicsEffect(), effect);
    QCOMPARE(effect->blurRadius(), 6.0);
    // The margins are replaced and not added to the earlier 12.
    QCOMPARE(w.contentsMargins(), QMargins(6, 6, 6, 6));
    // The frame owns it: replacing it there does not leave the window with a dangling one.
    w.frameWidget()->setGraphicsEffect(nullptr);
    // Setting a null effect made the frame delete the old one, so the local pointer is stale from
    // here on and the effect is fetched anew.
    w.setQtDropShadowEffect(4, QColor(Qt::red));
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect*>(w.frameWidget()->graphicsEffect()));
}

void TestZRFramelessWidget::twoToastsInARow()
{
    ZRFramelessWidget w(1.0, nullptr);
    w.resize(400, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TarnTest::LogCapture log;
    w.showToast(QStringLiteral("first"));
    QPointer<ZRToast> first = w.findChild<ZRToast*>();
    QVERIFY(first);
    w.showToast(QStringLiteral("second"));
    // The second toast replaces the first at once: it may be waiting for its deferred deletion,
    // but it must not be seen any more.
    QVERIFY(!first || !first->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    const QList<ZRToast*> toasts = w.findChildren<ZRToast*>();
    QCOMPARE(toasts.size(), 1);
    QPointer<ZRToast> second = toasts.first();
    QCOMPARE(second->text(), QStringLiteral("second"));
    QVERIFY(second->isVisible());
    QVERIFY(!second->isWindow());
    // The toast is a child widget, so its position is in window coordinates: half of what is left
    // of 400 x 300 on each side.
    QCOMPARE(second->pos(), QPoint((400 - second->width()) / 2, (300 - second->height()) / 2));
    QVERIFY(log.text().contains(QStringLiteral("<framelessWidget> ")));
    QVERIFY(log.text().contains(QStringLiteral("  toast:second")));
    // It closes itself after three seconds and is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!second, 5000);
}

void TestZRFramelessWidget::maximizedShowEmitsOnce()
{
    ProbeWindow w(1.0, nullptr);
    auto* bar = new RecordingTitleBar(1.0, nullptr);
    // The default bar is dropped immediately; the recording bar is then the only one to hear about
    // the state.
    delete w.setCustomTitleBar(bar);
    QSignalSpy changed(&w, &ZRFramelessWidget::hasMaximizedShowChanged);
    w.calls.clear();
    w.setHasMaximizedShow(true);
    // Repeating the value must have no effect at all: one signal, one notification to the bar and
    // one call of the hook in total.
    w.setHasMaximizedShow(true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(w.hasMaximizedShow());
    QCOMPARE(bar->maxStatus, QList<bool>{true});
    QCOMPARE(w.calls, QStringList{"maximized"});
    // The way back is reported to the bar as well, or its button would keep the restore picture.
    w.setHasMaximizedShow(false);
    QCOMPARE(bar->maxStatus, (QList<bool>{true, false}));
}

void TestZRFramelessWidget::titleBarButtonsReachTheWindow()
{
    Shown s;
    QVERIFY(s.show());
    auto* bar = qobject_cast<ZRBaseStyleTitleBar*>(s.window.titleBar());
    bar->setMaxBtnVisible(true);
    // Both signals write to the same list as the window's hooks, so that one comparison covers the
    // order across signals and hooks.
    connect(&s.window, &ZRWidget::aboutToClose, &s.window, [&s]() { s.window.calls << "aboutToClose"; });
    connect(&s.window, &ZRWidget::closed, &s.window, [&s]() { s.window.calls << "closed"; });
    WindowsTest::Pointer mouse(&s.window);
    auto click = [&](const char* name) {
        auto* b = bar->findChild<ZRImageButton*>(QLatin1String(name));
        QTRY_VERIFY(b->isVisible() && b->width() > 0);
        const QPoint at = b->mapToGlobal(b->rect().center());
        mouse.press(at);
        mouse.release(at);
    };
    click("titlebar_maxBtn");
    click("titlebar_minBtn");
    QCOMPARE(s.window.calls, (QStringList{"max", "min"}));
    s.window.calls.clear();
    click("titlebar_closeBtn");
    // The close handler runs first, then the two signals, and the window is hidden last. Listeners
    // of closed() are thus called before the window reports itself invisible.
    QCOMPARE(s.window.calls, (QStringList{"close", "aboutToClose", "closed", "visible 0"}));
    QVERIFY(!s.window.isVisible());
    // A click on a button is the button's own: the window saw no press of its own.
    QCOMPARE(s.pressed.count(), 0);

    // The base window minimizes itself.
    ZRFramelessWidget plain(1.0, nullptr);
    plain.resize(400, 300);
    QVERIFY(WindowsTest::showAt(&plain, QPoint(100, 100)));
    auto* minBtn = plain.titleBar()->findChild<ZRImageButton*>(QStringLiteral("titlebar_minBtn"));
    // Waits until the layout has sized the button, because the click point is derived from its
    // rectangle.
    QTRY_VERIFY(minBtn->width() > 0);
    WindowsTest::Pointer mouse2(&plain);
    const QPoint at = minBtn->mapToGlobal(minBtn->rect().center());
    mouse2.press(at);
    mouse2.release(at);
    QTRY_VERIFY(plain.isMinimized());
}

void TestZRFramelessWidget::titleBarDrag()
{
    Shown s;
    QVERIFY(s.show());
    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(QPoint(100, 20));
    mouse.press(from);
    // The cursor changes on the press itself, before any movement.
    QCOMPARE(s.window.cursor().shape(), Qt::ClosedHandCursor);
    mouse.moveTo(from + QPoint(10, 5));
    mouse.moveTo(from + QPoint(30, 20));
    // The offset is measured from the press, not summed over the moves: (200, 150) + (30, 20) =
    // (230, 170), while adding both steps would give (240, 175).
    QTRY_COMPARE(s.window.pos(), QPoint(230, 170));
    QCOMPARE(s.moved.count(), 2);
    // The signal carries the window's new top-left corner, not the pointer position.
    QCOMPARE(s.moved.at(0).at(0).toPoint(), QPoint(210, 155));
    QCOMPARE(s.moved.at(1).at(0).toPoint(), QPoint(230, 170));
    mouse.release(from + QPoint(30, 20));
    QCOMPARE(s.pressed.count(), 1);
    QCOMPARE(s.pressed.at(0).at(0).toInt(), int(ZRFramelessWidget::OperateMove));
    QCOMPARE(s.released.count(), 1);
    QCOMPARE(s.released.at(0).at(0).toInt(), int(ZRFramelessWidget::OperateMove));
    // The number is the operation: 1 for a move, the value both signals carried above. Hooks and
    // signals must agree on it.
    QCOMPARE(s.window.calls, (QStringList{"pressed 1", "released 1"}));
    QCOMPARE(s.window.cursor().shape(), Qt::ArrowCursor);

    // Moves after the release leave the window alone.
    mouse.moveTo(from + QPoint(80, 80));
    QCOMPARE(s.moved.count(), 2);
    QCOMPARE(s.window.pos(), QPoint(230, 170));
}

void TestZRFramelessWidget::dragWithoutMovingTheWindow()
{
    Shown s;
    // The first flag allows dragging, the second lets the window move itself. With the second off,
    // a subclass can place the window from the reported positions.
    s.window.setEnableDrag(true, false);
    QVERIFY(s.show());
    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(QPoint(100, 20));
    // Two equal steps, (15, 10) and (30, 20) from the press. The window stays at (200, 150), so
    // both positions are computed from that start.
    mouse.drag(from, from + QPoint(30, 20), 2);
    QCOMPARE(s.window.pos(), QPoint(200, 150));
    QCOMPARE(s.window.positions, (QList<QPoint>{QPoint(215, 160), QPoint(230, 170)}));
    QCOMPARE(s.moved.count(), 2);
    QCOMPARE(s.moved.at(1).at(0).toPoint(), QPoint(230, 170));
    QCOMPARE(s.released.at(0).at(0).toInt(), int(ZRFramelessWidget::OperateMove));
}

void TestZRFramelessWidget::dragRegions_data()
{
    // What a left press at `press` (window coordinates) starts, and where a drag of
    // (+30, +20) from there leaves the window shown at (200, 150).
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QPoint>("windowPos");
    // The second point is the first plus the drag of (30, 20); each row expects one of the two.
    const QPoint stays(200, 150), follows(230, 170);
    QTest::newRow("title bar") << "" << QPoint(100, 20) << int(Qt::LeftButton) << 1 << follows;
    // The rectangle is as high as the title bar but starts at the window's top, above the
    // frame's 1-pixel margin: the bar's last row (y 40) lies just outside it.
    QTest::newRow("last row of the rectangle") << "" << QPoint(100, 39) << int(Qt::LeftButton) << 1 << follows;
    QTest::newRow("below the rectangle") << "" << QPoint(100, 40) << int(Qt::LeftButton) << 0 << stays;
    QTest::newRow("content") << "" << QPoint(100, 150) << int(Qt::LeftButton) << 0 << stays;
    QTest::newRow("right button") << "" << QPoint(100, 20) << int(Qt::RightButton) << 0 << stays;
    QTest::newRow("drag off") << "nodrag" << QPoint(100, 20) << int(Qt::LeftButton) << 0 << stays;
    QTest::newRow("title hidden") << "notitle" << QPoint(100, 20) << int(Qt::LeftButton) << 0 << stays;
    QTest::newRow("custom region") << "region" << QPoint(150, 150) << int(Qt::LeftButton) << 1 << follows;
    QTest::newRow("title outside custom region") << "region" << QPoint(20, 20) << int(Qt::LeftButton) << 0 << stays;
    // Switching the region off brings back the title bar rule, and (150, 150) is far below the
    // bar.
    QTest::newRow("custom region switched off") << "region off" << QPoint(150, 150) << int(Qt::LeftButton) << 0 << stays;
    // A rectangle of zero width is not valid, so the request is ignored and the title bar remains
    // the place to drag.
    QTest::newRow("invalid region: title bar") << "empty region" << QPoint(100, 20) << int(Qt::LeftButton) << 1 << follows;
    // A custom region works without a title bar, in contrast to the "title hidden" row, where
    // nothing is left to drag by.
    QTest::newRow("region with title hidden") << "region notitle" << QPoint(150, 150) << int(Qt::LeftButton) << 1
                                              << follows;
}

void TestZRFramelessWidget::dragRegions()
{
    QFETCH(QString, setup);
    QFETCH(QPoint, press);
    QFETCH(int, button);
    QFETCH(int, reason);
    QFETCH(QPoint, windowPos);
    Shown s;
    // The setup text is a set of keywords tested one by one, so "region notitle" applies two of
    // them. "empty region" also matches "region": the valid rectangle is set first and then
    // overwritten by the empty one.
    if (setup.contains("nodrag"))
        s.window.setEnableDrag(false, true);
    if (setup.contains("notitle"))
        s.window.setTitleBarVisible(false);
    if (setup.contains("region"))
        s.window.enableCustomDragRegion(!setup.contains("off"), QRect(100, 100, 100, 100));
    if (setup.contains("empty region"))
        s.window.enableCustomDragRegion(true, QRect(100, 100, 0, 100));
    QVERIFY(s.show());
    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(press);
    mouse.drag(from, from + QPoint(30, 20), 2, Qt::MouseButton(button));
    QTRY_COMPARE(s.window.pos(), windowPos);
    // A press and its release are reported even if they start nothing; the reason is then 0.
    // Listeners must look at the reason and not just at the signal.
    QCOMPARE(s.pressed.count(), 1);
    QCOMPARE(s.pressed.at(0).at(0).toInt(), reason);
    QCOMPARE(s.released.count(), 1);
    QCOMPARE(s.released.at(0).at(0).toInt(), reason);
    // One position signal for each of the two steps when dragging, and none otherwise.
    QCOMPARE(s.moved.count(), reason == 1 ? 2 : 0);
    QCOMPARE(s.window.cursor().shape(), Qt::ArrowCursor);
}

void TestZRFramelessWidget::deactivationEndsTheDrag()
{
    Shown s;
    QVERIFY(s.show());
    QWidget other;
    other.resize(100, 100);
    // Placed beyond the first window, which covers 200 to 599 across and 150 to 449 down, so it
    // does not lie under the drag.
    QVERIFY(WindowsTest::showAt(&other, QPoint(700, 600)));
    s.window.activateWindow();
    if (!QTest::qWaitForWindowActive(&s.window))
        QSKIP("the platform does not activate windows");

    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(QPoint(100, 20));
    mouse.press(from);
    mouse.moveTo(from + QPoint(10, 10));
    QTRY_COMPARE(s.window.pos(), QPoint(210, 160));

    // The button is still down when the other window is activated. The drag must end here, or the
    // window would go on following the pointer.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!s.window.isActiveWindow());
    QCOMPARE(s.window.cursor().shape(), Qt::ArrowCursor);
    // Neither the move nor the late release touches the window. The release is still reported, but
    // as no operation, because the drag was already over.
    mouse.moveTo(from + QPoint(50, 50));
    mouse.release(from + QPoint(50, 50));
    QCOMPARE(s.window.pos(), QPoint(210, 160));
    QCOMPARE(s.moved.count(), 1);
    QCOMPARE(s.released.at(0).at(0).toInt(), int(ZRFramelessWidget::OperateNone));

    // After reactivation, moves alone do nothing until a new left press in the title bar.
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    mouse.moveTo(s.global(QPoint(120, 30)) + QPoint(40, 0));
    QCOMPARE(s.window.pos(), QPoint(210, 160));
    // Mapped again because the window now stands at (210, 160); the earlier point would no longer
    // be (100, 20) inside it.
    const QPoint again = s.global(QPoint(100, 20));
    mouse.drag(again, again + QPoint(-10, 0));
    QTRY_COMPARE(s.window.pos(), QPoint(200, 160));

    // With the check off, a drag survives the deactivation.
    s.window.enableCheckWindowState(false);
    const QPoint third = s.global(QPoint(100, 20));
    mouse.press(third);
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The window starts at (200, 160) and follows to (205, 165) although it is inactive.
    mouse.moveTo(third + QPoint(5, 5));
    mouse.release(third + QPoint(5, 5));
    QTRY_COMPARE(s.window.pos(), QPoint(205, 165));
}

void TestZRFramelessWidget::edgeResizing_data()
{
    // The window is 400 x 300 at (200, 150), at least 300 x 200 and at most 500 x 400.
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("right edge out") << QPoint(397, 150) << QPoint(50, 0) << QRect(200, 150, 450, 300);
    // Dragging the left edge changes x and width together, 200 - 40 and 400 + 40, so the right
    // edge stays. The vertical 9 is ignored by a side edge.
    QTest::newRow("left edge out") << QPoint(2, 150) << QPoint(-40, 9) << QRect(160, 150, 440, 300);
    // Taking 200 off would leave a width of 200. The minimum of 300 stops the left edge at 300,
    // and the right edge stays where it was; limiting the width alone would push the window to the
    // right.
    QTest::newRow("left edge past minimum") << QPoint(2, 150) << QPoint(200, 0) << QRect(300, 150, 300, 300);
    // 300 + 300 = 600 is cut to the maximum of 400, with the top edge unmoved.
    QTest::newRow("bottom edge past maximum") << QPoint(200, 297) << QPoint(0, 300) << QRect(200, 150, 400, 400);
    QTest::newRow("top-left corner") << QPoint(5, 5) << QPoint(-20, -30) << QRect(180, 120, 420, 330);
    // The wanted 200 x 100 is raised to 300 x 200, and the opposite corner at (200, 150) stays.
    QTest::newRow("bottom-right below minimum") << QPoint(395, 295) << QPoint(-200, -200)
                                                << QRect(200, 150, 300, 200);
    // The top goes down by 30, so y becomes 180 and the height 270, while the right edge adds 20
    // to the width.
    QTest::newRow("top-right corner") << QPoint(395, 5) << QPoint(20, 30) << QRect(200, 180, 420, 270);
}

void TestZRFramelessWidget::edgeResizing()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, offset);
    QFETCH(QRect, expected);
    Shown s;
    s.window.setMinimumSize(300, 200);
    s.window.setMaximumSize(500, 400);
    // Resizing is off by default, and the edge handles are then hidden.
    s.window.setEnableResize(true);
    QVERIFY(s.window.enableResize());
    QVERIFY(s.show());
    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(press);
    mouse.press(from);
    QCOMPARE(s.pressed.count(), 1);
    QCOMPARE(s.pressed.at(0).at(0).toInt(), int(ZRFramelessWidget::OperateResize));
    // The intermediate step must not influence the result: offsets count from the press, so only
    // the last move decides the final rectangle.
    mouse.moveTo(from + offset / 2);
    mouse.moveTo(from + offset);
    QTRY_COMPARE(s.window.geometry(), expected);
    mouse.release(from + offset);
    QCOMPARE(s.released.at(0).at(0).toInt(), int(ZRFramelessWidget::OperateResize));
    // Some rows change the window's origin, yet a resize must not be reported as a move.
    QCOMPARE(s.moved.count(), 0);
    // Geometry calls may come between the press and the release, and their number varies, so only
    // the first entry and the presence of the release are checked.
    QCOMPARE(s.window.calls.first(), QStringLiteral("pressed 2"));
    QVERIFY(s.window.calls.contains("released 2"));

    // Switched off again, the same press is an ordinary one.
    s.window.setEnableResize(false);
    s.pressed.clear();
    // Taken from the current size because the rows leave windows of different widths. Two pixels
    // inside the right border is where a handle would catch the press.
    const QPoint edge = s.window.mapToGlobal(QPoint(s.window.width() - 2, s.window.height() / 2));
    mouse.press(edge);
    mouse.release(edge);
    QCOMPARE(s.pressed.at(0).at(0).toInt(), int(ZRFramelessWidget::OperateNone));
}

void TestZRFramelessWidget::regionLimitLeavesGeometryToSubclass()
{
    Shown s;
    s.window.setEnableResize(true);
    // With this limit on, the window computes the new geometry but does not apply it; it hands it
    // to the subclass hook, which may restrict it first.
    s.window.enableAvaliableRegionLimit(true);
    QVERIFY(s.window.avaliableRegionLimit());
    QVERIFY(s.show());
    WindowsTest::Pointer mouse(&s.window);
    const QPoint from = s.global(QPoint(397, 150));
    mouse.drag(from, from + QPoint(50, 0), 2);
    QCOMPARE(s.window.geometry(), QRect(200, 150, 400, 300));
    // One proposal for each drag step. The last is the full width of 400 + 50 while the window
    // itself still has 400.
    QCOMPARE(s.window.geometries.size(), 2);
    QCOMPARE(s.window.geometries.last(), QRect(200, 150, 450, 300));
}

void TestZRFramelessWidget::resizeItemReplacement()
{
    Shown s;
    QVERIFY(s.show());
    // Handing over a null item leaves the window without one; asking for resizing makes a new one.
    QPointer<ZRResizeItem> first = s.window.findChild<ZRResizeItem*>();
    QVERIFY(first);
    // The window gives up its item without deleting it, so the test removes the old one itself.
    s.window.reSetResizeItem(nullptr);
    delete first;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowsTest::Pointer mouse(&s.window);
    const QPoint edge = s.global(QPoint(100, 150));
    // The press handling has to work with no resize item at all, and reports an ordinary press.
    mouse.press(edge);
    mouse.release(edge);
    QCOMPARE(s.pressed.at(0).at(0).toInt(), int(ZRFramelessWidget::OperateNone));

    s.window.setEnableResize(true);
    auto* second = s.window.findChild<ZRResizeItem*>();
    QVERIFY(second);
    s.window.resize(420, 300); // lays the new handles out
    QTRY_COMPARE(s.window.width(), 420);
    // 3 pixels inside the right border of the 420-pixel window, so the press lands on the new
    // handle; dragging it by 30 gives 450 and shows that the second item is connected to the
    // window.
    const QPoint right = s.global(QPoint(417, 150));
    mouse.drag(right, right + QPoint(30, 0));
    QTRY_COMPARE(s.window.width(), 450);
}

TARN_TEST_MAIN(TestZRFramelessWidget)
#include "tst_zrframelesswidget.moc"
