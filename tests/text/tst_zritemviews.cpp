// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrbasestyleitemdelegate.h>
#include <zrheaderview.h>
#include <zrlistview.h>
#include <zrtooltip.h>

#include <QApplication>
#include <QCursor>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>

namespace {

using TarnTest::placeCursor;

QWidget* colouredWidget(const QColor& c)
{
    auto* w = new QWidget;
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    return w;
}

// A table with three columns whose horizontal header is a ZRHeaderView.
struct HeaderScene
{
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

    QRect sectionRect(int section) const
    {
        return QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
    }

    QStandardItemModel model;
    QTableView table;
    ZRHeaderView* header = nullptr;
};

// A list of five rows in a window of its own, placed where the cursor can reach it.
struct ListScene
{
    ListScene()
        : model({QStringLiteral("first row"), QStringLiteral("second"), QStringLiteral("third row, longer"),
                 QStringLiteral("fourth"), QStringLiteral("fifth")})
        , view(1.0, nullptr)
    {
        view.setModel(&model);
        view.setGeometry(100, 100, 240, 300);
    }

    QPoint rowPoint(int row, const QPoint& offset = QPoint()) const
    {
        return view.viewport()->mapToGlobal(view.visualRect(model.index(row, 0)).center() + offset);
    }

    QStringListModel model;
    ZRListView view;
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
    void listTipPerRow();
    void listTipsOffByDefault();
    void listReportsVisibility();
};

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
    delegate->serRatio(ratio);
    QCOMPARE(delegate->ratio(), ratio);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    for (int row = 0; row < 2; ++row)
        QCOMPARE(view.visualRect(model.index(row, 0)).height(), expected);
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
    QCOMPARE(w->parentWidget(), s.header);
    s.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.table));

    QTRY_COMPARE(w->geometry(), s.sectionRect(1));
    QVERIFY(w->isVisible());
    const QImage img = TarnTest::render(s.header);
    const QRect r = s.sectionRect(1);
    TARN_COMPARE_COLOR(img.pixelColor(r.center()), QColor(255, 0, 0), 0);

    // Moving the section moves the widget with it at the next paint.
    s.header->resizeSection(0, 150);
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
    second->show();
    s.header->viewport()->update();
    QTRY_COMPARE(second->geometry(), s.sectionRect(2));
    const QImage img = TarnTest::render(s.header);
    TARN_COMPARE_COLOR(img.pixelColor(s.sectionRect(2).center()), QColor(0, 0, 255), 0);
}

void TestZRItemViews::headerWidgetDeletedElsewhere()
{
    HeaderScene plain;
    HeaderScene s;
    QWidget* w = colouredWidget(QColor(255, 0, 0));
    s.header->setHeaderItemWidget(0, w);
    plain.table.show();
    s.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain.table));
    QVERIFY(QTest::qWaitForWindowExposed(&s.table));
    QTRY_COMPARE(w->geometry(), s.sectionRect(0));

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

    s.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.table));
    QTRY_COMPARE(w->geometry(), s.sectionRect(1));
}

void TestZRItemViews::listTipPerRow()
{
    ListScene s;
    s.view.setEnableToolTips(true);
    QVERIFY(s.view.hasMouseTracking());
    QVERIFY(placeCursor(QPoint(20, 20)));
    s.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.view));
    ZRToolTip* tip = s.view.toolTip();
    QVERIFY(tip);
    QCOMPARE(tip->parent(), &s.view);
    QVERIFY(!tip->isVisible());
    const int lineHeight = QFontMetrics(tip->textFont()).height() + 8;
    // Enter the view over empty space first, so that every later step is a motion inside it.
    QVERIFY(placeCursor(s.view.mapToGlobal(QPoint(120, 280))));
    QVERIFY(placeCursor(s.view.mapToGlobal(QPoint(121, 280))));

    for (int row : {0, 2, 1}) {
        const QPoint at = s.rowPoint(row);
        QVERIFY(placeCursor(at));
        QTRY_COMPARE(tip->toolTipText(), s.model.index(row, 0).data().toString());
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->pos(), at + QPoint(10, 10));
        QCOMPARE(tip->height(), lineHeight); // one line, not the default window height
        QVERIFY(tip->width() < 600);

        // Moving within the same row leaves the tip where it is.
        QVERIFY(placeCursor(at + QPoint(15, 2)));
        QTest::qWait(50);
        QCOMPARE(tip->pos(), at + QPoint(10, 10));
    }

    // Hit-testing uses item coordinates: the last pixel row of a row belongs to that row,
    // although hover positions arrive relative to the view's frame.
    QVERIFY(s.view.frameWidth() > 0);
    const QRect row4 = s.view.visualRect(s.model.index(4, 0));
    QVERIFY(placeCursor(s.view.viewport()->mapToGlobal(QPoint(row4.center().x(), row4.bottom()))));
    QTRY_COMPARE(tip->toolTipText(), QStringLiteral("fifth"));

    // Empty space below the rows hides the tip at once; so does leaving the view.
    QVERIFY(placeCursor(s.view.mapToGlobal(QPoint(120, 290))));
    QTRY_VERIFY(!tip->isVisible());
    QVERIFY(placeCursor(s.rowPoint(3)));
    QTRY_VERIFY(tip->isVisible());
    QCOMPARE(tip->toolTipText(), QStringLiteral("fourth"));
    QVERIFY(placeCursor(s.view.mapToGlobal(QPoint(-40, 40))));
    QTRY_VERIFY(!tip->isVisible());
    // Back onto the row left last: its tip shows again. On xcb a pointer warp into a
    // window brings an enter but no motion, so a second step inside the row moves it.
    QVERIFY(placeCursor(s.rowPoint(3)));
    QVERIFY(placeCursor(s.rowPoint(3, QPoint(2, 0))));
    QTRY_VERIFY(tip->isVisible());
}

void TestZRItemViews::listTipsOffByDefault()
{
    ListScene s;
    QVERIFY(placeCursor(QPoint(20, 20)));
    s.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.view));
    QVERIFY(placeCursor(s.view.mapToGlobal(QPoint(120, 280))));
    QVERIFY(placeCursor(s.rowPoint(0)));
    QVERIFY(placeCursor(s.rowPoint(1)));
    QTest::qWait(100);
    QVERIFY(!s.view.toolTip()->isVisible());
    QVERIFY(s.view.toolTip()->toolTipText().isEmpty());
}

void TestZRItemViews::listReportsVisibility()
{
    ListScene s;
    QSignalSpy visible(&s.view, &ZRListView::visibleChanged);
    s.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.view));
    s.view.hide();
    QCOMPARE(visible.count(), 2);
    QCOMPARE(visible.at(0).at(0).toBool(), true);
    QCOMPARE(visible.at(1).at(0).toBool(), false);
}

TARN_TEST_MAIN(TestZRItemViews)
#include "tst_zritemviews.moc"
