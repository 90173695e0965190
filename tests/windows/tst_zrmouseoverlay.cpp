// SPDX-License-Identifier: MIT
#include "tarntest.h"
#include "windows_helpers.h"

#include <zrmouseoverlay.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

namespace {

// Records which event types reach it from below the overlay.
class Recorder : public QWidget
{
public:
    QList<QEvent::Type> seen;

protected:
    bool event(QEvent* e) override
    {
        seen << e->type();
        return QWidget::event(e);
    }
};

} // namespace

class TestZRMouseOverlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void swallowsClicksOnAButton();
    void forbiddenCursor_data();
    void forbiddenCursor();
    void passesOnlyTheOtherEvents_data();
    void passesOnlyTheOtherEvents();
};

void TestZRMouseOverlay::swallowsClicksOnAButton()
{
    QWidget window;
    window.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("Press"), &window);
    button->setGeometry(20, 20, 120, 40);
    auto* overlay = new ZRMouseOverlay(1.0, &window);
    overlay->setGeometry(button->geometry());
    QVERIFY(WindowsTest::showAt(&window, QPoint(100, 100)));
    QSignalSpy pressed(button, &QPushButton::pressed);
    QSignalSpy clicked(button, &QPushButton::clicked);
    WindowsTest::Pointer mouse(&window);
    const QPoint centre = button->mapToGlobal(button->rect().center());

    mouse.press(centre);
    mouse.moveTo(centre + QPoint(2, 2));
    mouse.release(centre + QPoint(2, 2));
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(clicked.count(), 0);
    // Over the overlay the pointer shows the forbidden image.
    QCOMPARE(overlay->cursor().shape(), Qt::BitmapCursor);

    overlay->hide();
    mouse.press(centre);
    mouse.release(centre);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

void TestZRMouseOverlay::forbiddenCursor_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("side");
    QTest::newRow("ratio 1") << 1.0 << 28;
    QTest::newRow("ratio 1.5") << 1.5 << 42;
    QTest::newRow("ratio 0.3") << 0.3 << 8;
}

void TestZRMouseOverlay::forbiddenCursor()
{
    QFETCH(double, ratio);
    QFETCH(int, side);
    ZRMouseOverlay overlay(ratio, nullptr);
    QCOMPARE(overlay.metaObject(), &ZRStyledMaskFrame::staticMetaObject); // no meta-object of its own
    const QCursor c = overlay.cursor();
    QCOMPARE(c.shape(), Qt::BitmapCursor);
    QCOMPARE(c.pixmap().size(), QSize(side, side));
    QCOMPARE(c.hotSpot(), QPoint(side / 2, side / 2));
    // The red image itself, not a blank square.
    const QImage img = c.pixmap().toImage();
    bool red = false;
    for (int y = 0; y < img.height() && !red; ++y) {
        for (int x = 0; x < img.width() && !red; ++x) {
            const QColor px = img.pixelColor(x, y);
            red = px.alpha() > 200 && px.red() > 150 && px.green() < 100;
        }
    }
    QVERIFY(red);
    // Nothing of its own is painted.
    overlay.resize(40, 40);
    const QImage painted = TarnTest::render(&overlay);
    QCOMPARE(painted.pixelColor(20, 20).alpha(), 0);
    QCOMPARE(painted.pixelColor(0, 0).alpha(), 0);
}

void TestZRMouseOverlay::passesOnlyTheOtherEvents_data()
{
    // An event the overlay lets through is ignored by QWidget's handlers; mouse and key
    // events then travel on to the parent.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("swallowed");
    QTest::addColumn<bool>("travelsOn");
    QTest::newRow("press") << int(QEvent::MouseButtonPress) << true << false;
    QTest::newRow("release") << int(QEvent::MouseButtonRelease) << true << false;
    QTest::newRow("move") << int(QEvent::MouseMove) << true << false;
    QTest::newRow("touch begin") << int(QEvent::TouchBegin) << true << false;
    QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << false << true;
    QTest::newRow("key") << int(QEvent::KeyPress) << false << true;
    QTest::newRow("wheel") << int(QEvent::Wheel) << false << false;
}

void TestZRMouseOverlay::passesOnlyTheOtherEvents()
{
    QFETCH(int, type);
    QFETCH(bool, swallowed);
    QFETCH(bool, travelsOn);
    Recorder parent;
    parent.resize(100, 100);
    auto* overlay = new ZRMouseOverlay(1.0, &parent);
    overlay->setGeometry(0, 0, 100, 100);
    // Without it Qt turns touches into mouse events before they reach the overlay.
    overlay->setAttribute(Qt::WA_AcceptTouchEvents);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    parent.seen.clear();

    const auto t = static_cast<QEvent::Type>(type);
    const QPointF at(10, 10);
    QScopedPointer<QEvent> e;
    // A touch screen registered with Qt, made once for the whole program.
    static auto* const touchScreen = QTest::createTouchDevice();
    switch (t) {
    case QEvent::Wheel:
        e.reset(new QWheelEvent(at, overlay->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false));
        break;
    case QEvent::KeyPress:
        e.reset(new QKeyEvent(t, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        break;
    case QEvent::TouchBegin:
        e.reset(new QTouchEvent(t, touchScreen));
        break;
    default:
        e.reset(new QMouseEvent(t, at, overlay->mapToGlobal(at.toPoint()), Qt::LeftButton,
                                t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier));
        break;
    }
    // As if from the window system, so that an ignored event travels on to the parent.
    QSpontaneKeyEvent::setSpontaneous(e.data());
    e->ignore();
    QApplication::sendEvent(overlay, e.data());
    QCOMPARE(e->isAccepted(), swallowed);
    QCOMPARE(parent.seen.contains(t), travelsOn);
}

TARN_TEST_MAIN(TestZRMouseOverlay)
#include "tst_zrmouseoverlay.moc"
