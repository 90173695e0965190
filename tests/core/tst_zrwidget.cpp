// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrwidget.h>

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>

#include <cmath>
#include <limits>

namespace {

// Records signal names in emission order.
class SignalLog : public QObject
{
public:
    // The log is the context object of each connection, so they end with it. Declared after the
    // widget, it is destroyed first and records nothing of the widget's destruction. ratioChanged
    // and posChanged are not recorded.
    explicit SignalLog(ZRWidget* w)
    {
        connect(w, &ZRWidget::aboutToClose, this, [this] { names << QStringLiteral("aboutToClose"); });
        connect(w, &ZRWidget::closed, this, [this] { names << QStringLiteral("closed"); });
        // arg() takes the bool as a number, so the entries read visibleChanged(1) and
        // visibleChanged(0), not true and false.
        connect(w, &ZRWidget::visibleChanged, this,
                [this](bool v) { names << QStringLiteral("visibleChanged(%1)").arg(v); });
        connect(w, &ZRWidget::widthChanged, this, [this] { names << QStringLiteral("widthChanged"); });
        connect(w, &ZRWidget::heightChanged, this, [this] { names << QStringLiteral("heightChanged"); });
        connect(w, &ZRWidget::sizeChanged, this, [this](QSize s) {
            names << QStringLiteral("sizeChanged(%1x%2)").arg(s.width()).arg(s.height());
        });
    }
    QStringList names;
};

// Refuses to close, but only after the base class has handled the event, so the base's signals are
// sent although the window stays.
class IgnoringClose : public ZRWidget
{
public:
    using ZRWidget::ZRWidget;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ZRWidget::closeEvent(e);
        // Comes after the base call so that this has the last word on the event; close() then
        // returns false.
        e->ignore();
    }
};

// Counts the calls that reach it and hands each on to the base class, which carries it down to the
// children.
class CountingWidget : public ZRWidget
{
public:
    using ZRWidget::ZRWidget;
    int updates = 0;
    void updateSize() override
    {
        ++updates;
        // Without this call the walk would end here and the widgets below would never be counted.
        ZRWidget::updateSize();
    }
};

} // namespace

class TestZRWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metaObjectShape();
    void constructorRatio_data();
    void constructorRatio();
    void setRatio();
    void resizeSignals_data();
    void resizeSignals();
    void moveGivesNewThenOld();
    void showHideClose();
    void closeIgnoredBySubclass();
    void updateSizeStopsAtPlainWidgets();
    void paintsStyleSheetBackground();
};

// Pins the signals, their signatures and their order, as seen through the meta-object.
void TestZRWidget::metaObjectShape()
{
    const QMetaObject& mo = ZRWidget::staticMetaObject;
    const QStringList expected = {QStringLiteral("aboutToClose()"),       QStringLiteral("closed()"),
                                  QStringLiteral("visibleChanged(bool)"), QStringLiteral("ratioChanged(double)"),
                                  QStringLiteral("widthChanged()"),       QStringLiteral("heightChanged()"),
                                  QStringLiteral("sizeChanged(QSize)"),   QStringLiteral("posChanged(QPoint,QPoint)")};
    QStringList signalsSeen;
    // Starting at methodOffset() leaves out what QWidget and QObject declare. Signals appear in
    // the order of their declaration, so moving one in the header fails the comparison.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        if (mo.method(i).methodType() == QMetaMethod::Signal)
            signalsSeen << QString::fromLatin1(mo.method(i).methodSignature());
    }
    QCOMPARE(signalsSeen, expected);
    const QMetaProperty ratio = mo.property(mo.indexOfProperty("ratio"));
    QVERIFY(ratio.isValid());
    QCOMPARE(ratio.notifySignal().methodSignature(), QByteArray("ratioChanged(double)"));
    // Counted from the class's own first method, 3 is the fourth signal in the list above.
    QCOMPARE(ratio.notifySignalIndex() - mo.methodOffset(), 3);
    // indexOfSlot() gives -1 for a missing slot and an index below the offset for an inherited
    // one, so this holds only if ZRWidget itself declares updateSize().
    QVERIFY(mo.indexOfSlot("updateSize()") >= mo.methodOffset());
}

void TestZRWidget::constructorRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("emits");
    // 1.0 is the ratio a widget has anyway, so nothing changes and nothing is sent. 0 and NaN are
    // taken as they are, without clamping.
    QTest::newRow("1.0") << 1.0 << false;
    QTest::newRow("1.5") << 1.5 << true;
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << true;
}

void TestZRWidget::constructorRatio()
{
    QFETCH(double, ratio);
    QFETCH(bool, emits);
    // The signal is sent before anyone could connect, so watch every emission instead.
    TarnTest::EmissionRecorder recorder;
    // The recorder must already exist here, as the emission happens inside this constructor.
    ZRWidget w(ratio, nullptr);
    const QList<TarnTest::Emission> seen = recorder.emissionsOf(&w);
    // NaN is not equal even to itself, so it needs a check of its own.
    if (std::isnan(ratio))
        QVERIFY(std::isnan(w.ratio()));
    else
        QCOMPARE(w.ratio(), ratio);
    // Also guards first() below: a failed comparison leaves the function before an empty list is
    // touched.
    QCOMPARE(seen.size(), emits ? 1 : 0);
    if (emits) {
        QCOMPARE(seen.first().signature, QByteArray("ratioChanged(double)"));
        QCOMPARE(std::isnan(seen.first().firstArg.toDouble()), std::isnan(ratio));
    }
    // The constructor without a ratio must give 1.0 and send nothing.
    ZRWidget plain(nullptr);
    QCOMPARE(plain.ratio(), 1.0);
    QVERIFY(recorder.emissionsOf(&plain).isEmpty());
}

void TestZRWidget::setRatio()
{
    ZRWidget w(nullptr);
    QSignalSpy spy(&w, &ZRWidget::ratioChanged);
    w.setRatio(1.0);
    QCOMPARE(spy.count(), 0);
    double seenInSlot = 0;
    // Reads the ratio back from within the slot: the new value has to be stored before the signal
    // goes out, or this would see 1.0 instead of 2.5.
    connect(&w, &ZRWidget::ratioChanged, &w, [&w, &seenInSlot](double) { seenInSlot = w.ratio(); });
    w.setRatio(2.5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 2.5);
    QCOMPARE(seenInSlot, 2.5);
    w.setRatio(2.5);
    QCOMPARE(spy.count(), 1);
    // Writing through the property system must take the same path as setRatio(), signal included.
    QVERIFY(w.setProperty("ratio", 3.0));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(w.ratio(), 3.0);
}

void TestZRWidget::resizeSignals_data()
{
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("height only") << QSize(100, 50) << QSize(100, 70)
                                 << QStringList{QStringLiteral("heightChanged"), QStringLiteral("sizeChanged(100x70)")};
    QTest::newRow("width only") << QSize(100, 50) << QSize(120, 50)
                                << QStringList{QStringLiteral("widthChanged"), QStringLiteral("sizeChanged(120x50)")};
    QTest::newRow("both") << QSize(100, 50) << QSize(10, 5)
                          << QStringList{QStringLiteral("widthChanged"), QStringLiteral("heightChanged"),
                                         QStringLiteral("sizeChanged(10x5)")};
    // sizeChanged comes for every resize event, even one without a change; widthChanged and
    // heightChanged only if their side differs.
    QTest::newRow("same size") << QSize(100, 50) << QSize(100, 50)
                               << QStringList{QStringLiteral("sizeChanged(100x50)")};
}

void TestZRWidget::resizeSignals()
{
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(QStringList, expected);
    ZRWidget w(nullptr);
    w.resize(from);
    SignalLog log(&w);
    // Sent by hand, the event doesn't resize the widget, which stays at 100x50. In the row "both"
    // the expected 10x5 can therefore come only from the event, as can the old size.
    QResizeEvent event(to, from);
    QApplication::sendEvent(&w, &event);
    QCOMPARE(log.names, expected);
}

void TestZRWidget::moveGivesNewThenOld()
{
    ZRWidget w(nullptr);
    w.move(10, 20);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Attached after the window is exposed, so moves made while showing it are not counted.
    QSignalSpy spy(&w, &ZRWidget::posChanged);
    // QMoveEvent takes the new position first and then the old one; posChanged must keep that
    // order.
    QMoveEvent event(QPoint(40, 60), QPoint(10, 20));
    QApplication::sendEvent(&w, &event);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toPoint(), QPoint(40, 60));
    QCOMPARE(spy.at(0).at(1).toPoint(), QPoint(10, 20));
}

void TestZRWidget::showHideClose()
{
    ZRWidget w(nullptr);
    w.resize(80, 40);
    SignalLog log(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Only asks whether the entry is there, since showing a window can bring resize signals too;
    // the log is then cleared so that closing can be compared exactly.
    QVERIFY(log.names.contains(QStringLiteral("visibleChanged(1)")));
    log.names.clear();
    QVERIFY(w.close());
    // The window is hidden after the close event has been handled.
    QCOMPARE(log.names, (QStringList{QStringLiteral("aboutToClose"), QStringLiteral("closed"),
                                     QStringLiteral("visibleChanged(0)")}));
}

void TestZRWidget::closeIgnoredBySubclass()
{
    IgnoringClose w(nullptr);
    w.resize(80, 40);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SignalLog log(&w);
    QVERIFY(!w.close());
    // closed says that the close event was handled, not that the window is gone. There is no
    // visibleChanged(0) because nothing was hidden.
    QCOMPARE(log.names, (QStringList{QStringLiteral("aboutToClose"), QStringLiteral("closed")}));
    QVERIFY(w.isVisible());
}

// Calls go from a ZRWidget to its direct ZRWidget children and on from there. The plain QWidget
// breaks the chain, so the widget below it is left out. A count of 1 for the nested one shows it
// is reached through its parent alone and not by the root as well.
void TestZRWidget::updateSizeStopsAtPlainWidgets()
{
    CountingWidget root(nullptr);
    // The children belong to their parents and are deleted with the root, which lives on the
    // stack.
    auto* direct = new CountingWidget(&root);
    auto* nested = new CountingWidget(direct);
    auto* plain = new QWidget(&root);
    auto* hidden = new CountingWidget(plain);
    new QObject(&root); // non-widget children are skipped too
    root.updateSize();
    QCOMPARE(root.updates, 1);
    QCOMPARE(direct->updates, 1);
    QCOMPARE(nested->updates, 1);
    QCOMPARE(hidden->updates, 0);
}

void TestZRWidget::paintsStyleSheetBackground()
{
    QWidget holder;
    holder.resize(60, 60);
    auto* w = new ZRWidget(&holder);
    w->setGeometry(10, 10, 40, 40);
    // Qt doesn't paint a style sheet background for a QWidget subclass by itself; its paintEvent()
    // has to draw it through the style. The selector matches by the class name in the meta-object.
    w->setStyleSheet(QStringLiteral("ZRWidget { background-color: #12ab34; }"));
    auto* plain = new QWidget(&holder);
    plain->setGeometry(0, 0, 8, 8);
    plain->setStyleSheet(QStringLiteral("background-color: #12ab34;"));
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    const QImage img = TarnTest::render(w);
    // The centre and the outermost corner together show that the background fills the widget up to
    // its edge.
    TARN_COMPARE_COLOR(img.pixelColor(20, 20), QColor(0x12, 0xab, 0x34), 0);
    TARN_COMPARE_COLOR(img.pixelColor(0, 0), QColor(0x12, 0xab, 0x34), 0);
}

TARN_TEST_MAIN(TestZRWidget)
#include "tst_zrwidget.moc"
