// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrbasestyleitemdelegate.h>
#include <zrheaderview.h>

#include <QApplication>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>

namespace {

// Returns a parentless widget, so ownership rests with the caller until something adopts it. A
// plain fill makes a single rendered pixel enough to prove that this widget was painted.
QWidget* colouredWidget(const QColor& c)
{
    auto* w = new QWidget;
    // Without this a child widget leaves its background to its parent, and the colour set in the
    // palette would not show.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    return w;
}

// A table with three columns whose horizontal header is a ZRHeaderView.
struct HeaderScene
{
    // The model goes in before the sections are resized, because sections exist only once the
    // model has columns. Three sections of 100 take 300 of the 400 pixels, so none is scrolled out
    // of sight.
    HeaderScene()
        : model(2, 3)
    {
        header = new ZRHeaderView(Qt::Horizontal, &table);
        table.setHorizontalHeader(header);
        table.setModel(&model);
        model.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        table.resize(400, 200);
        for (int c = 0; c < 3; ++c)
            header->resizeSection(c, 100);
    }

    // Gives the place in viewport coordinates, as currently laid out. With the initial widths
    // section 1 is at x = 100 and 100 wide. Call it again after a resize, since the result is a
    // snapshot.
    QRect sectionRect(int section) const
    {
        return QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
    }

    // Declared before the table, so it is destroyed after it and the view never outlives its
    // model.
    QStandardItemModel model;
    QTableView table;
    ZRHeaderView* header = nullptr;
};

} // namespace

class TestZRItemViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void delegateRowHeight_data();
    void delegateRowHeight();
    void headerWidgetTakesSectionPlace();
    void headerWidgetReplacedAndDeletedAtOnce();
    void headerWidgetDeletedElsewhere();
    void headerWidgetNullOrSameWidget();
};

// The products are cut, not rounded: 32 * 1.33 = 42.56 must give 42, where rounding would give 43.
// 25 * 1.25 = 31.25 gives 31 either way.
void TestZRItemViews::delegateRowHeight_data()
{
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("expected");
    QTest::newRow("32 at 1") << 32 << 1.0 << 32;
    QTest::newRow("32 at 1.5") << 32 << 1.5 << 48;
    QTest::newRow("32 at 1.33, truncated") << 32 << 1.33 << 42;
    QTest::newRow("25 at 1.25, truncated") << 25 << 1.25 << 31;
}

void TestZRItemViews::delegateRowHeight()
{
    QFETCH(int, rowHeight);
    QFETCH(double, ratio);
    QFETCH(int, expected);

    QStringListModel model({QStringLiteral("first"), QStringLiteral("a much longer second row")});
    QListView view;
    auto* delegate = new ZRBaseStyleItemDelegate(&view, 1.0);
    delegate->setRowHeight(rowHeight);
    // The delegate was built with ratio 1.0, so the expected heights can only come from the ratio
    // set afterwards.
    delegate->serRatio(ratio);
    QCOMPARE(delegate->ratio(), ratio);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    for (int row = 0; row < 2; ++row)
        QCOMPARE(view.visualRect(model.index(row, 0)).height(), expected);
    // The second row starts right where the first ends, at 48 for 32 at 1.5, so no spacing slips
    // in between.
    QCOMPARE(view.visualRect(model.index(1, 0)).top(), expected);
    // The width still comes from the styled hint, so longer text is wider.
    QStyleOptionViewItem opt;
    opt.initFrom(&view);
    QVERIFY(delegate->sizeHint(opt, model.index(1, 0)).width()
            > delegate->sizeHint(opt, model.index(0, 0)).width());
}

void TestZRItemViews::headerWidgetTakesSectionPlace()
{
    HeaderScene s;
    QPointer<QWidget> w = colouredWidget(QColor(255, 0, 0));
    s.header->setHeaderItemWidget(1, w);
    // The header itself becomes the parent, so the widget's geometry can be compared directly with
    // sectionRect().
    QCOMPARE(w->parentWidget(), s.header);
    s.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.table));

    // Placement happens during a paint, which needs the event loop, hence the retrying comparison.
    QTRY_COMPARE(w->geometry(), s.sectionRect(1));
    QVERIFY(w->isVisible());
    const QImage img = TarnTest::render(s.header);
    const QRect r = s.sectionRect(1);
    TARN_COMPARE_COLOR(img.pixelColor(r.center()), QColor(255, 0, 0), 0);

    // Moving the section moves the widget with it at the next paint.
    s.header->resizeSection(0, 150);
    // Section 0 grows from 100 to 150, so section 1 and its widget must shift from x = 100 to x =
    // 150.
    QTRY_COMPARE(w->geometry(), s.sectionRect(1));
    QCOMPARE(w->x(), 150);
}

void TestZRItemViews::headerWidgetReplacedAndDeletedAtOnce()
{
    HeaderScene s;
    QPointer<QWidget> first = colouredWidget(QColor(255, 0, 0));
    QPointer<QWidget> second = colouredWidget(QColor(0, 0, 255));
    s.header->setHeaderItemWidget(2, first);
    s.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.table));
    QTRY_COMPARE(first->geometry(), s.sectionRect(2));

    s.header->setHeaderItemWidget(2, second);
    QVERIFY(first.isNull()); // deleted at once, not deferred
    // Qt does not show a child added to an already visible parent by itself, so the replacement is
    // shown explicitly.
    second->show();
    // Requests the paint in which the header gives the new widget its geometry.
    s.header->viewport()->update();
    QTRY_COMPARE(second->geometry(), s.sectionRect(2));
    const QImage img = TarnTest::render(s.header);
    TARN_COMPARE_COLOR(img.pixelColor(s.sectionRect(2).center()), QColor(0, 0, 255), 0);
}

void TestZRItemViews::headerWidgetDeletedElsewhere()
{
    // Serves as the reference image: same model, sizes and labels, but never a header widget.
    HeaderScene plain;
    HeaderScene s;
    QWidget* w = colouredWidget(QColor(255, 0, 0));
    s.header->setHeaderItemWidget(0, w);
    plain.table.show();
    s.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain.table));
    QVERIFY(QTest::qWaitForWindowExposed(&s.table));
    QTRY_COMPARE(w->geometry(), s.sectionRect(0));

    // The header is not told through its own interface, so it has to cope with the widget
    // vanishing before the next paint.
    delete w;
    s.header->viewport()->update();
    // The section paints its label again, exactly like a header that never had a widget.
    QTRY_COMPARE(TarnTest::render(s.header), TarnTest::render(plain.header));
}

void TestZRItemViews::headerWidgetNullOrSameWidget()
{
    HeaderScene s;
    QPointer<QWidget> w = colouredWidget(QColor(255, 0, 0));
    s.header->setHeaderItemWidget(1, w);

    s.header->setHeaderItemWidget(1, w); // the widget already set is kept, not deleted
    QVERIFY(!w.isNull());
    {
        TarnTest::LogCapture log;
        s.header->setHeaderItemWidget(1, nullptr); // refused: the current widget stays
        QVERIFY(log.text().contains(QStringLiteral("<ZRHeaderView>")));
    }
    QVERIFY(!w.isNull());

    // After both calls the widget must still be bound to section 1, not merely alive, so its
    // placement is checked too.
    s.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.table));
    QTRY_COMPARE(w->geometry(), s.sectionRect(1));
}

TARN_TEST_MAIN(TestZRItemViews)
#include "tst_zritemviews.moc"
