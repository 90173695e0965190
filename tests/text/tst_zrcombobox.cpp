// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrbasestyleitemdelegate.h>
#include <zrcombobox.h>
#include <zrlineeditabstractstyleddelegate.h>
#include <zrlistview.h>

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

using TarnTest::placeCursor;

// Exposes the style option the combo box paints with.
class ProbeCombo : public ZRComboBox
{
public:
    using ZRComboBox::ZRComboBox;
    // Fills the option through the protected initStyleOption() and asks the widget's own style for
    // the arrow, so the size returned already includes whatever the style sheets in force do to
    // it.
    QRect arrowRect()
    {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    }
};

// Paints a 6x6 red square in the top left corner and records that it ran and for which widget.
// Pixel (2,2) lies inside the square and the centre of the combo box well outside, which is what
// the pixel checks in lineEditDelegatePaintsOver() rely on.
class CornerMark : public ZRLineEditAbstractStyledDelegate
{
public:
    using ZRLineEditAbstractStyledDelegate::ZRLineEditAbstractStyledDelegate;
    int calls = 0;
    QWidget* lastWidget = nullptr;
    void paint(QPainter* painter, QWidget* widget) override
    {
        ++calls;
        lastWidget = widget;
        painter->fillRect(QRect(0, 0, 6, 6), QColor(255, 0, 0));
    }
};

// Sends one wheel event to the centre of the widget. The angle is in eighths of a degree, so 120
// is one notch of a common mouse wheel; a negative angle scrolls down, which in a combo box means
// towards the next item.
void sendWheel(QWidget* w, int angle)
{
    const QPoint local = w->rect().center();
    QWheelEvent ev(QPointF(local), QPointF(w->mapToGlobal(local)), QPoint(), QPoint(0, angle), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    // Only spontaneous wheel events travel on to the parents, as real ones do.
    // (sendEvent would clear the flag again, so the event goes to notify() directly).
    QSpontaneKeyEvent::setSpontaneous(&ev);
    qApp->notify(w, &ev);
}

} // namespace

class TestZRComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void dropDownArea_data();
    void dropDownArea();
    void rowHeightInList_data();
    void rowHeightInList();
    void wheelInScrollArea();
    void lineEditDelegatePaintsOver();
    void hoverAndFocus();
};

void TestZRComboBox::construction()
{
    ZRComboBox plain;
    QCOMPARE(plain.parent(), nullptr);
    QVERIFY(plain.objectName().isEmpty());
    QVERIFY(!plain.isHovered());
    auto* list = qobject_cast<ZRListView*>(plain.view());
    QVERIFY(list);
    QCOMPARE(list->ratio(), 1.0);
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);
    QCOMPARE(list->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(list->textElideMode(), Qt::ElideRight);
    auto* container = qobject_cast<QWidget*>(list->parent());
    // The view's parent is the popup window that holds it, so the shadow hint has to be looked for
    // there and not on the list.
    QVERIFY(container);
    QVERIFY(container->windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    auto* delegate = qobject_cast<ZRBaseStyleItemDelegate*>(plain.itemDelegate());
    QVERIFY(delegate);
    // As a child of the combo box the delegate is destroyed together with it.
    QCOMPARE(delegate->parent(), &plain);

    QWidget holder;
    ZRComboBox named(&holder, 1.5, QStringLiteral("countryBox"));
    QCOMPARE(named.parent(), &holder);
    QCOMPARE(named.objectName(), QStringLiteral("countryBox"));
    QCOMPARE(qobject_cast<ZRListView*>(named.view())->ratio(), 1.5);
}

// The side is 20 times the ratio and goes into the style sheet as unrounded text; only the arrow
// measured on screen is a whole number. At 1.33 the sheet says 26.6px and the arrow is 27 wide.
void TestZRComboBox::dropDownArea_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("side");
    QTest::addColumn<int>("arrowWidth");
    QTest::newRow("1") << 1.0 << QStringLiteral("20") << 20;
    QTest::newRow("1.25") << 1.25 << QStringLiteral("25") << 25;
    QTest::newRow("1.33, Qt rounds 26.6px") << 1.33 << QStringLiteral("26.6") << 27;
}

void TestZRComboBox::dropDownArea()
{
    QFETCH(double, ratio);
    QFETCH(QString, side);
    QFETCH(int, arrowWidth);

    // The arrow rule takes effect once the combo box itself has a styled box, as in an
    // application's style sheet.
    QWidget holder;
    holder.setStyleSheet(QStringLiteral("QComboBox{border:1px solid #888888;}"));
    auto* comboPtr = new ProbeCombo(&holder, ratio);
    ProbeCombo& combo = *comboPtr;
    // This compares the literal text, so even a changed space or rule order in the widget's sheet
    // fails here. A single arg() call fills all four %1 places.
    QCOMPARE(combo.styleSheet(), QStringLiteral("QComboBox::drop-down{width:%1px; height:%1px;}"
                                                "QComboBox::down-arrow{width:%1px; height:%1px;}")
                                     .arg(side));
    combo.addItems({QStringLiteral("one"), QStringLiteral("two")});
    combo.resize(200, 40);
    holder.resize(220, 60);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QCOMPARE(combo.arrowRect().size(), QSize(arrowWidth, arrowWidth));
}

// The expected height is 32 times the ratio with the fraction cut off: 32 * 1.33 = 42.56 gives 42,
// whereas the arrow size above is rounded up from 26.6 to 27.
void TestZRComboBox::rowHeightInList_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("rowHeight");
    QTest::newRow("1") << 1.0 << 32;
    QTest::newRow("1.5") << 1.5 << 48;
    QTest::newRow("1.33") << 1.33 << 42;
}

void TestZRComboBox::rowHeightInList()
{
    QFETCH(double, ratio);
    QFETCH(int, rowHeight);

    ZRComboBox combo(nullptr, ratio);
    combo.addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    combo.resize(200, 40);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // Row heights are read from the open popup, because the list is laid out for display only once
    // it is shown.
    combo.showPopup();
    QTRY_VERIFY(combo.view()->isVisible());
    for (int row = 0; row < 3; ++row)
        QCOMPARE(combo.view()->visualRect(combo.model()->index(row, 0)).height(), rowHeight);
    combo.hidePopup();
}

void TestZRComboBox::wheelInScrollArea()
{
    QScrollArea area;
    area.resize(300, 200);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    // The 300 pixel spacers above and below the combo box exceed the 200 pixel area, so the combo
    // box starts out of view and there is room to scroll both ways once it is visible.
    auto* before = new QWidget;
    before->setFixedHeight(300);
    layout->addWidget(before);
    auto* combo = new ZRComboBox(content, 1.0);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    // The middle item leaves a neighbour on either side, so a wheel step in either direction could
    // change the index.
    combo->setCurrentIndex(1);
    layout->addWidget(combo);
    auto* after = new QWidget;
    after->setFixedHeight(300);
    layout->addWidget(after);
    area.setWidget(content);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.ensureWidgetVisible(combo);
    QScrollBar* bar = area.verticalScrollBar();
    const int scrolled = bar->value();
    // Strictly between both ends, since at an end a wheel step could leave the bar unmoved and the
    // later comparisons would prove nothing.
    QVERIFY(scrolled > 0 && scrolled < bar->maximum());

    // The same wheel over a plain child scrolls the area, so the check below can fail.
    sendWheel(before, -120);
    QVERIFY(bar->value() != scrolled);
    bar->setValue(scrolled);

    // Created after setCurrentIndex(1), so that change is not counted. QOverload picks the int
    // signal where the class also has a QString one.
    QSignalSpy changed(combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    // One step down and two up do not cancel out: a combo box that reacted would go 1, 2, 1, 0,
    // and an area that scrolled would end one step higher than it began.
    sendWheel(combo, -120);
    sendWheel(combo, 120);
    sendWheel(combo, 120);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(combo->currentIndex(), 1);
    // The wheel is swallowed as well as ignored for selection: had the combo box passed the event
    // on, the area would have scrolled as it did for the plain child.
    QCOMPARE(bar->value(), scrolled);

    // With the block lifted, one step down selects the next item, 1 to 2, and the area still stays
    // where it is because the combo box uses the event.
    combo->disableWheelScrolling(false);
    sendWheel(combo, -120);
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(bar->value(), scrolled);
}

void TestZRComboBox::lineEditDelegatePaintsOver()
{
    // Both boxes get this same sheet, replacing the one ZRComboBox sets for itself, so any
    // difference between their images comes from the painting code and not from styling.
    const QString sheet = QStringLiteral("QComboBox{background:#ffffff;border:1px solid #888888;}"
                                         "QComboBox::drop-down{width:20px; height:20px;}"
                                         "QComboBox::down-arrow{width:20px; height:20px;}");
    QWidget window;
    auto* combo = new ZRComboBox(&window, 1.0);
    auto* reference = new QComboBox(&window);
    for (QComboBox* c : {static_cast<QComboBox*>(combo), reference}) {
        c->addItems({QStringLiteral("alpha"), QStringLiteral("beta")});
        c->setStyleSheet(sheet);
        c->resize(180, 36);
    }
    reference->move(0, 50);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Without a delegate the box must look exactly like a plain QComboBox; this baseline gives the
    // later comparisons their meaning.
    QCOMPARE(TarnTest::render(combo), TarnTest::render(reference));

    CornerMark mark;
    mark.setRatio(1.5);
    QCOMPARE(mark.ratio(), 1.5);
    combo->setLineEditDelegate(&mark);
    const QImage marked = TarnTest::render(combo);
    // Only a lower bound, as the number of paints depends on the platform and on how the widget is
    // rendered.
    QVERIFY(mark.calls > 0);
    QCOMPARE(mark.lastWidget, combo);
    TARN_COMPARE_COLOR(marked.pixelColor(2, 2), QColor(255, 0, 0), 0);
    // (90,18) is the middle of the 180x36 box, outside the red square. Matching the reference
    // there shows that the delegate draws on top of the usual content and does not replace it.
    TARN_COMPARE_COLOR(marked.pixelColor(90, 18), TarnTest::render(reference).pixelColor(90, 18), 0);

    // Detaching also matters for lifetime: mark is a local declared after window, so it is
    // destroyed first, while the combo box still exists.
    combo->setLineEditDelegate(nullptr);
    QCOMPARE(TarnTest::render(combo), TarnTest::render(reference));

    // The combo box does not own its delegate: one deleted elsewhere is simply dropped.
    auto* shortLived = new CornerMark;
    combo->setLineEditDelegate(shortLived);
    TARN_COMPARE_COLOR(TarnTest::render(combo).pixelColor(2, 2), QColor(255, 0, 0), 0);
    delete shortLived;
    QCOMPARE(TarnTest::render(combo), TarnTest::render(reference));
}

void TestZRComboBox::hoverAndFocus()
{
    QWidget window;
    window.setGeometry(100, 100, 300, 120);
    auto* combo = new ZRComboBox(&window, 1.0);
    combo->setGeometry(10, 10, 200, 36);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
    auto* other = new QComboBox(&window);
    other->setGeometry(10, 70, 200, 36);
    // Parks the cursor outside the window, which starts at (100,100), so that moving onto the
    // combo box later produces a real enter event.
    QVERIFY(placeCursor(QPoint(20, 20)));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QVERIFY(placeCursor(combo->mapToGlobal(combo->rect().center())));
    QTRY_VERIFY(combo->isHovered());
    QVERIFY(placeCursor(other->mapToGlobal(other->rect().center())));
    QTRY_VERIFY(!combo->isHovered());

    other->setFocus(Qt::TabFocusReason); // activation gave the first child the focus
    QTRY_VERIFY(other->hasFocus());
    // The spy starts only once the other box holds the focus, so focus changes caused by
    // activation are not counted.
    QSignalSpy focus(combo, &ZRComboBox::focusChanged);
    combo->setFocus(Qt::TabFocusReason);
    // Waiting for each signal before the next focus change keeps the order fixed: gained first,
    // then lost.
    QTRY_COMPARE(focus.count(), 1);
    other->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focus.count(), 2);
    QCOMPARE(focus.at(0).at(0).toBool(), true);
    QCOMPARE(focus.at(1).at(0).toBool(), false);
}

TARN_TEST_MAIN(TestZRComboBox)
#include "tst_zrcombobox.moc"
