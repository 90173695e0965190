// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrscrollbar.h>

#include <QApplication>
#include <QListWidget>

// Checks that ZRScrollBar's size hint has a thickness of 10 pixels times the ratio, cut to a whole
// number, across the bar's direction. The length is compared with that of a plain QScrollBar. The
// ratio comes from the constructor or from updateRatio(), and a list view shows that the hint
// reaches a real layout.
class TestZRScrollBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thicknessFollowsRatio_data();
    void thicknessFollowsRatio();
    void updateRatio();
    void scrollAreaUsesHint();
};

void TestZRScrollBar::thicknessFollowsRatio_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("thickness");
    QTest::newRow("vertical 1") << int(Qt::Vertical) << 1.0 << 10;
    QTest::newRow("vertical 1.5") << int(Qt::Vertical) << 1.5 << 15;
    // 10 * 1.25 is 12.5, which becomes 12; rounding would give 13.
    QTest::newRow("vertical 1.25 truncates") << int(Qt::Vertical) << 1.25 << 12;
    QTest::newRow("horizontal 1.5") << int(Qt::Horizontal) << 1.5 << 15;
    // 10 * 0.55 is 5.5 and becomes 5, so ratios below 1 shrink the bar and are cut the same way.
    QTest::newRow("horizontal 0.55 truncates") << int(Qt::Horizontal) << 0.55 << 5;
}

void TestZRScrollBar::thicknessFollowsRatio()
{
    QFETCH(int, orientation);
    QFETCH(double, ratio);
    QFETCH(int, thickness);
    ZRScrollBar bar(nullptr, ratio);
    bar.setOrientation(static_cast<Qt::Orientation>(orientation));
    QScrollBar plain(static_cast<Qt::Orientation>(orientation));
    const QSize hint = bar.sizeHint();
    if (orientation == Qt::Vertical) {
        QCOMPARE(hint.width(), thickness);
        QCOMPARE(hint.height(), plain.sizeHint().height()); // the length is the style's
    } else {
        QCOMPARE(hint.height(), thickness);
        QCOMPARE(hint.width(), plain.sizeHint().width());
    }
}

void TestZRScrollBar::updateRatio()
{
    ZRScrollBar vertical(nullptr, 1.5);
    ZRScrollBar horizontal(nullptr, 1.5);
    // The orientation is changed after construction, so the new ratio must apply to the height
    // here and to the width in the other bar.
    horizontal.setOrientation(Qt::Horizontal);
    vertical.updateRatio(2.0);
    horizontal.updateRatio(2.0);
    QCOMPARE(vertical.sizeHint().width(), 20);
    QCOMPARE(horizontal.sizeHint().height(), 20);
}

// The reason the bar exists: a scroll area lays its bar out by the bar's hint.
void TestZRScrollBar::scrollAreaUsesHint()
{
    QListWidget view;
    for (int i = 0; i < 50; ++i)
        view.addItem(QStringLiteral("row %1").arg(i));
    // The view takes ownership of the bar.
    view.setVerticalScrollBar(new ZRScrollBar(&view, 1.5));
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.resize(200, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Layout may finish after the window is exposed, so the width is polled: 10 * 1.5 is 15.
    QTRY_COMPARE(view.verticalScrollBar()->width(), 15);
}

TARN_TEST_MAIN(TestZRScrollBar)
#include "tst_zrscrollbar.moc"
