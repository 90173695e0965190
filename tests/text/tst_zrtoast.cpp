// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrtext.h>
#include <zrtoast.h>
#include <zrwidget.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// Checks a short-lived message widget: its size, its place over a parent or the screen, when it
// closes, the keyboard focus it leaves alone, and its rounded background. Tests either build a
// toast themselves, with setText(), adjustUI() and showAuto() in that order, or call the static
// showToast() and then look the toast up. Expected sizes come from one formula: the advance of the
// text at int(14 * ratio) pixels plus 24 * ratio across, and 16 * ratio added to the label's
// height. QPointer is used where a toast may delete itself, so its end can be seen as a null
// pointer.
const QColor kToastColour(23, 23, 26);

// showToast() is used without a return value, so the toast is found through the application's
// list. A toast over a parent is listed too, since it is a window of its own. The first match is
// returned, which is unambiguous only while one toast exists.
ZRToast* topLevelToast()
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (auto* toast = qobject_cast<ZRToast*>(w))
            return toast;
    }
    return nullptr;
}

// Measures with the font of a fresh ZRText, the class of the toast's own label, and changes the
// pixel size alone, so family and weight agree with what the toast uses.
int advance(const QString& text, int pixelSize)
{
    ZRText probe(nullptr);
    QFont font = probe.font();
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

// Has no fields, but the tests share the application's list of top-level widgets, which
// topLevelToast() searches.
class TestZRToast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void construction();
    void sizing_data();
    void sizing();
    void showToastOnScreen();
    void showToastOverParent_data();
    void showToastOverParent();
    void showAutoRestarts();
    void showAutoReusesTimer();
    void showAutoZeroAndNegative_data();
    void showAutoZeroAndNegative();
    void childToastInsideWindow();
    void showingLeavesKeyboardFocus_data();
    void showingLeavesKeyboardFocus();
    void painting_data();
    void painting();
};

// QtTest calls this after every test function and data row, failed ones included, so a toast left
// behind by an early return is removed as well.
void TestZRToast::cleanup()
{
    // No toast of one test may outlive it.
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (qobject_cast<ZRToast*>(w))
            delete w;
    }
}

void TestZRToast::construction()
{
    ZRToast toast(1.5, nullptr);
    QVERIFY(toast.isWindow());
    const Qt::WindowFlags flags = toast.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(toast.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(toast.focusPolicy(), Qt::NoFocus);
    QVERIFY(!toast.isVisible());
    QCOMPARE(toast.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    auto* label = toast.findChild<ZRText*>();
    QVERIFY(label);
    // 14 * 1.5 = 21: the ratio scales the font size.
    QCOMPARE(label->font().pixelSize(), 21);
    QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(label->styleSheet(), QString()); // the label's own colours
}

// These ratios give whole numbers throughout: 1.5 means a 21-pixel font, 36 and 24 pixels of
// padding, and a height of 69 from resizeUI().
void TestZRToast::sizing_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void TestZRToast::sizing()
{
    QFETCH(double, ratio);
    ZRToast toast(ratio, nullptr);
    auto* label = toast.findChild<ZRText*>();
    // An arbitrary size that matches neither adjustUI() nor resizeUI(), so a resize done by
    // setText() would show.
    toast.resize(300, 70);
    const QString text = QStringLiteral("Saved to the course folder");
    toast.setText(text);
    QCOMPARE(toast.text(), text);
    QCOMPARE(toast.size(), QSize(300, 70)); // setText alone never resizes

    const int pixelSize = int(14 * ratio);
    QCOMPARE(label->implicitWidth(), advance(text, pixelSize));
    toast.adjustUI();
    // adjustUI() builds on the label's present height, which is the unscaled 30 that Qt gives a
    // child widget before its first layout. At ratio 2 that makes 30 + 32 = 62, whereas resizeUI()
    // below arrives at 92.
    QCOMPARE(toast.size(), QSize(int(advance(text, pixelSize) + 24 * ratio), int(label->height() + 16 * ratio)));
    QCOMPARE(label->height(), 30); // not laid out yet

    toast.resizeUI();
    QCOMPARE(toast.size(), QSize(int(advance(text, pixelSize) + 24 * ratio), int(46 * ratio)));
    // A much shorter text changes the width and leaves the height alone.
    toast.setText(QStringLiteral("Hi"));
    toast.resizeUI();
    QCOMPARE(toast.height(), int(46 * ratio)); // whatever the text
    QCOMPARE(toast.width(), int(advance(QStringLiteral("Hi"), pixelSize) + 24 * ratio));
}

void TestZRToast::showToastOnScreen()
{
    const QString text = QStringLiteral("Short");
    ZRToast::showToast(text, nullptr, 300);
    // The toast deletes itself when its time is up; a plain pointer would then dangle, while this
    // one turns null.
    QPointer<ZRToast> toast = topLevelToast();
    QVERIFY(toast);
    QVERIFY(toast->isVisible());
    QVERIFY(toast->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(toast->ratio(), 1.0);
    QCOMPARE(toast->text(), text);
    QCOMPARE(toast->findChild<ZRText*>()->font().pixelSize(), 14);
    QCOMPARE(toast->size(), QSize(advance(text, 14) + 24, 46));
    // Without a parent the toast is centred on the primary screen.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(toast->pos(), QPoint((screen.width() - toast->width()) / 2, (screen.height() - toast->height()) / 2));
    QTRY_VERIFY_WITH_TIMEOUT(toast.isNull(), 3000); // closed and deleted
}

// "zr" rows pass the ratio to the ZRWidget constructor, "plain" rows set it as a dynamic property
// on a QWidget. A ratio that is zero, negative, not a number or absent falls back to 1.
void TestZRToast::showToastOverParent_data()
{
    QTest::addColumn<QString>("parentKind");
    QTest::addColumn<QVariant>("ratioProperty"); // for a plain QWidget parent
    QTest::addColumn<double>("expectedRatio");
    QTest::newRow("ZRWidget ratio 2") << QStringLiteral("zr") << QVariant(2.0) << 2.0;
    QTest::newRow("ZRWidget ratio 1.5") << QStringLiteral("zr") << QVariant(1.5) << 1.5;
    QTest::newRow("ZRWidget ratio 0") << QStringLiteral("zr") << QVariant(0.0) << 1.0;
    QTest::newRow("QWidget without ratio") << QStringLiteral("plain") << QVariant() << 1.0;
    QTest::newRow("QWidget ratio 1.25") << QStringLiteral("plain") << QVariant(1.25) << 1.25;
    QTest::newRow("QWidget ratio -2") << QStringLiteral("plain") << QVariant(-2.0) << 1.0;
    QTest::newRow("QWidget ratio 'big'") << QStringLiteral("plain") << QVariant(QStringLiteral("big")) << 1.0;
    // NaN needs a row of its own because every ordered comparison with it is false, so a check for
    // ratio <= 0 alone would let it through.
    QTest::newRow("QWidget ratio NaN") << QStringLiteral("plain") << QVariant(qQNaN()) << 1.0;
}

void TestZRToast::showToastOverParent()
{
    QFETCH(QString, parentKind);
    QFETCH(QVariant, ratioProperty);
    QFETCH(double, expectedRatio);

    QScopedPointer<QWidget> parent(parentKind == QLatin1String("zr") ? new ZRWidget(ratioProperty.toDouble())
                                                                     : new QWidget);
    // An invalid QVariant stands for a parent that has no such property at all.
    if (parentKind == QLatin1String("plain") && ratioProperty.isValid())
        parent->setProperty("ratio", ratioProperty);
    parent->setGeometry(200, 150, 500, 300);
    parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent.data()));

    const QString text = QStringLiteral("Lesson saved");
    // A minute keeps the toast from closing by itself during the checks; the test closes it by
    // hand at the end.
    ZRToast::showToast(text, parent.data(), 60000);
    QPointer<ZRToast> toast = parent->findChild<ZRToast*>();
    QVERIFY(toast);
    QVERIFY(toast->isWindow());
    QCOMPARE(toast->ratio(), expectedRatio);
    const int pixelSize = int(14 * expectedRatio);
    QCOMPARE(toast->findChild<ZRText*>()->font().pixelSize(), pixelSize);
    // Sized before the first show, from the label's initial height of 30.
    const QSize expected(int(advance(text, pixelSize) + 24 * expectedRatio), int(30 + 16 * expectedRatio));
    QCOMPARE(toast->size(), expected);
    // The toast is a window even though it has a parent, so its position is in global coordinates,
    // centred over the parent's own area.
    QCOMPARE(toast->pos(), parent->mapToGlobal(QPoint((500 - expected.width()) / 2, (300 - expected.height()) / 2)));
    QVERIFY(toast->isVisible());
    toast->close();
    // Closing with WA_DeleteOnClose deletes the widget later, from the event loop, so the pointer
    // has to be polled.
    QTRY_VERIFY(toast.isNull());
}

void TestZRToast::showAutoRestarts()
{
    ZRToast toast(1.0, nullptr);
    toast.setText(QStringLiteral("Hello"));
    toast.adjustUI();
    toast.showAuto(150);
    auto* timer = toast.findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    toast.showAuto(60000); // a second call restarts the countdown with the new time
    // The running timer is reused. A second one would leave the first countdown of 150
    // milliseconds alive and close the toast early.
    QCOMPARE(toast.findChildren<QTimer*>().size(), 1);
    QCOMPARE(timer->interval(), 60000);
    // More than 1000 milliseconds left can only come from the new time, not from the first 150.
    QVERIFY(timer->remainingTime() > 1000);
    QSignalSpy closed(&toast, &ZRWidget::closed);
    toast.showAuto(40);
    QTRY_VERIFY_WITH_TIMEOUT(!toast.isVisible(), 2000);
    // Three calls to showAuto() still end in a single close.
    QCOMPARE(closed.count(), 1);
}

void TestZRToast::showAutoReusesTimer()
{
    // Without WA_DeleteOnClose the toast is only hidden and can be shown again.
    QPointer<ZRToast> toast = new ZRToast(1.0, nullptr);
    toast->showAuto(20);
    QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 2000);
    QVERIFY(toast);
    QPointer<QTimer> timer = toast->findChild<QTimer*>();
    toast->showAuto(20);
    QVERIFY(toast->isVisible());
    // The second showing uses the same timer object again.
    QCOMPARE(toast->findChild<QTimer*>(), timer.data());
    QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 2000);

    // A timer destroyed meanwhile is made again.
    delete timer.data();
    toast->showAuto(20);
    QVERIFY(toast->findChild<QTimer*>());
    QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 2000);
    // Nothing deletes this toast on close, so the test has to.
    delete toast.data();
}

void TestZRToast::showAutoZeroAndNegative_data()
{
    QTest::addColumn<int>("msecs");
    QTest::newRow("0") << 0;
    QTest::newRow("-100") << -100;
}

void TestZRToast::showAutoZeroAndNegative()
{
    QFETCH(int, msecs);
    QPointer<ZRToast> toast = new ZRToast(1.0, nullptr);
    // With this attribute the close can be observed as the pointer turning null.
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->showAuto(msecs);
    QVERIFY(toast->isVisible()); // closes at the next turn of the event loop, not before
    QTRY_VERIFY_WITH_TIMEOUT(toast.isNull(), 2000);
}

void TestZRToast::childToastInsideWindow()
{
    // The way a window shows its own messages: the toast as a plain child widget.
    ZRWidget window(1.0);
    window.setGeometry(100, 100, 400, 240);
    window.setStyleSheet(QStringLiteral("ZRWidget { background: #ffffff; }"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QPointer<ZRToast> toast = new ZRToast(window.ratio(), &window);
    // Clears the window flags set at construction, which makes the toast an embedded child.
    // Changing the flags hides a widget, so this has to come before showAuto().
    toast->setWindowFlags(Qt::WindowFlags());
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setText(QStringLiteral("Copied"));
    toast->adjustUI();
    // As a plain child the toast is positioned in the window's coordinates, not in global ones.
    toast->move((window.width() - toast->width()) / 2, (window.height() - toast->height()) / 2);
    toast->showAuto(300);
    QVERIFY(!toast->isWindow());
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->size(), QSize(advance(QStringLiteral("Copied"), 14) + 24, 46));
    QCOMPARE(toast->parentWidget(), &window);

    const QImage img = window.grab().toImage();
    const QRect g = toast->geometry();
    // Taken at half height, well away from the rounded corners: 4 pixels inside the left edge is
    // toast, 2 pixels outside is window.
    TARN_COMPARE_COLOR(img.pixelColor(g.left() + 4, g.center().y()), kToastColour, 0);
    TARN_COMPARE_COLOR(img.pixelColor(g.left() - 2, g.center().y()), QColor(Qt::white), 0);
    TARN_COMPARE_COLOR(img.pixelColor(g.topLeft()), QColor(Qt::white), 40); // rounded corner
    QTRY_VERIFY_WITH_TIMEOUT(toast.isNull(), 3000);
    // The toast's close must not take the window with it.
    QVERIFY(window.isVisible());
}

void TestZRToast::showingLeavesKeyboardFocus_data()
{
    QTest::addColumn<bool>("overParent");
    QTest::newRow("over the window") << true;
    QTest::newRow("on the screen") << false;
}

void TestZRToast::showingLeavesKeyboardFocus()
{
    // A toast is a message, not a window to type into: the window and the line edit that
    // had the keyboard keep it, and typing goes on reaching the line edit.
    QFETCH(bool, overParent);
    QWidget window;
    window.setGeometry(100, 100, 400, 240);
    auto* edit = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // A headless compositor gives no keyboard focus to any client window.
    if (!QTest::qWaitFor([&window]() { return window.isActiveWindow(); }, 2000))
        QSKIP("the window system does not make the window active, so there is no focus to keep");
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    // Three seconds outlast the wait and the typing below, so the toast is still up while the
    // focus is checked.
    ZRToast::showToast(QStringLiteral("Saved"), overParent ? &window : nullptr, 3000);
    QPointer<ZRToast> toast = topLevelToast();
    QVERIFY(toast);
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    // Activation, where it happens, arrives from the window system shortly after the show.
    QTest::qWait(150);
    QCOMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(QApplication::focusWidget(), edit);
    // No widget named: the keys go where the application's keyboard focus is.
    QTest::keyClicks(nullptr, QStringLiteral("ok"));
    QCOMPARE(edit->text(), QStringLiteral("ok"));
    // Removes the toast ahead of its countdown and while its possible parent, the window, still
    // exists.
    delete toast;
}

// The radius is 5 * ratio. The centre of pixel (2, 2) is at (2.5, 2.5): about 3.5 pixels from the
// arc's centre at radius 5, so inside, but about 10.6 at radius 10, so outside.
void TestZRToast::painting_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("1: radius 5") << 1.0;
    QTest::newRow("2: radius 10") << 2.0;
}

void TestZRToast::painting()
{
    QFETCH(double, ratio);
    ZRToast toast(ratio, nullptr);
    toast.setFixedSize(120, 60);
    const QImage img = TarnTest::render(&toast);
    TARN_COMPARE_COLOR(img.pixelColor(60, 5), kToastColour, 0);
    // The last column at half height: the background reaches right to the edge where no corner is
    // rounded.
    TARN_COMPARE_COLOR(img.pixelColor(119, 30), kToastColour, 0);
    QCOMPARE(img.pixelColor(0, 0).alpha(), 0);
    // (2, 2) lies inside a 5-pixel corner and outside a 10-pixel one.
    if (ratio == 1.0)
        TARN_COMPARE_COLOR(img.pixelColor(2, 2), kToastColour, 0);
    else
        QVERIFY2(img.pixelColor(2, 2).alpha() < 40, qPrintable(TarnTest::describe(img.pixelColor(2, 2))));
}

TARN_TEST_MAIN(TestZRToast)
#include "tst_zrtoast.moc"
