// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrcalendarcontrol.h>
#include <zrcalendarfooterbar.h>
#include <zrcalendarnavibar.h>
#include <zrcalendarwidget.h>
#include <zrimagebutton.h>
#include <zrstyledmaskframe.h>
#include <zrtextbutton.h>

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QTableView>
#include <QTextCharFormat>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

// The calendar's signals in emission order, as "dateSelected 2024-04-15" and the like.
class SignalLog : public QObject
{
public:
    // Only signals emitted after construction are logged, so a test does its setup first and makes
    // the log just before the step it checks. The log is the context object of each connection, so
    // the connections end with it.
    explicit SignalLog(ZRCalendarWidget* w)
    {
        connect(w, &ZRCalendarWidget::dateSelected, this,
                [this](QDate d) { entries << QStringLiteral("dateSelected ") + d.toString(Qt::ISODate); });
        connect(w, &ZRCalendarWidget::dateClicked, this,
                [this](QDate d) { entries << QStringLiteral("dateClicked ") + d.toString(Qt::ISODate); });
        // QString::arg turns the bool into a number, so the entry reads "todayBtnClicked 1" or
        // "todayBtnClicked 0". The tests compare against exactly that text.
        connect(w, &ZRCalendarWidget::todayBtnClicked, this,
                [this](bool today) { entries << QStringLiteral("todayBtnClicked %1").arg(today); });
    }
    QStringList entries;
};

// Builds the same text SignalLog writes, so an expected list can be compared with its entries
// directly.
QString selected(const QDate& d)
{
    return QStringLiteral("dateSelected ") + d.toString(Qt::ISODate);
}

QString clicked(const QDate& d)
{
    return QStringLiteral("dateClicked ") + d.toString(Qt::ISODate);
}

// The label's format before setLanguageType(true): 15 March 2024 gives "2024/03". With that switch
// on, the label reads like "Apr 2024" and this helper does not fit.
QString monthLabel(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy/MM"));
}

// A shown calendar and handles on its parts.
struct Calendar
{
    // The calendar is built but not shown, so that a test can set callbacks or margins before the
    // first layout and paint. It has no parent and belongs to the unique_ptr below.
    explicit Calendar(double ratio = 1.0)
        : widget(new ZRCalendarWidget(ratio, nullptr))
    {
    }

    // Returns false when the window is not exposed within the wait, and the tests stop there. Cell
    // rectangles, button positions and grabbed pixels mean something only once the window has been
    // laid out.
    bool show()
    {
        widget->move(20, 20);
        widget->show();
        return QTest::qWaitForWindowExposed(widget.get());
    }

    ZRCalendarControl* grid() const { return widget->findChild<ZRCalendarControl*>(); }
    // Qt itself gives this object name to the table view inside QCalendarWidget, so the lookup
    // rests on a Qt internal and not on public API.
    QTableView* view() const { return grid()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")); }
    QLabel* label() const { return widget->naviBar()->findChild<QLabel*>(); }
    ZRStyledMaskFrame* frame() const { return widget->findChild<ZRStyledMaskFrame*>(QStringLiteral("zrCalendarWidget")); }
    ZRStyledMaskFrame* footerSplitLine() const
    {
        // The frame's own split line, not the navigation bar's.
        for (ZRStyledMaskFrame* f : widget->findChildren<ZRStyledMaskFrame*>())
            if (f != frame() && f->parentWidget() == frame())
                return f;
        return nullptr;
    }
    ZRStyledMaskFrame* naviSplitLine() const { return widget->naviBar()->findChild<ZRStyledMaskFrame*>(); }

    // Left to right: previous year, previous month, next month, next year.
    ZRImageButton* naviButton(int i) const
    {
        QList<ZRImageButton*> list = widget->naviBar()->findChildren<ZRImageButton*>();
        // findChildren returns the buttons in child order, which need not be screen order, so they
        // are sorted by x. Their positions come from the layout, so show() has to run first.
        std::sort(list.begin(), list.end(), [](ZRImageButton* a, ZRImageButton* b) { return a->x() < b->x(); });
        return list.at(i);
    }

    // The centre of the grid cell showing `day` of the shown month, or with `trailing` of
    // the next month in the last two rows.
    QPoint cellCentre(int day, bool trailing = false) const
    {
        // With both of the grid's headers off, row 0 is the first week and column 0 the first
        // weekday, so the search needs no offset.
        QAbstractItemModel* model = view()->model();
        // Rows 0 to 2 hold no day below 15 of another month, rows 2 to 5 none above 14.
        const int firstRow = trailing ? 4 : (day < 15 ? 0 : 2);
        // Row 2 belongs to both ranges because one week can hold days on both sides of 15. In
        // March 2024 row 2 runs from 10 to 16: the 14th is found searching rows 0 to 2 and the
        // 15th searching rows 2 to 5. With `trailing`, 5 April 2024 turns up in row 5, after 31
        // March.
        const int lastRow = trailing ? 5 : (day < 15 ? 2 : 5);
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex index = model->index(row, col);
                // A cell without a number converts to 0, which never equals a real day.
                if (model->data(index).toInt() == day)
                    return view()->visualRect(index).center();
            }
        // Marks a day that was not found. Callers can test for x >= 0 before clicking.
        return QPoint(-1, -1);
    }

    std::unique_ptr<ZRCalendarWidget> widget;
};

// The events are handled before this returns, so a test can read the log on the next line.
void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

} // namespace

// Tests that need a calendar build their own, so none depends on what another left selected. A
// slot ending in _data supplies the rows for the slot of the same name.
class TestZRCalendarWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructionEmitsNothing();
    void initlize();
    void paging_data();
    void paging();
    void pagingStaysAboveMinimumDate();
    void clickingADay();
    void clickingANeighbouringMonthDay();
    void todayButton_data();
    void todayButton();
    void fixedToday();
    void setSelectedDate();
    void wheelDoesNothing();
    void selectedCellHasOnlyItsCircle();
    void sizes_data();
    void sizes();
    void dropShadowOffFirst();
    void dayNames();
    void languageTypeAtNextRefresh();
    void forwardsToTheParts();
};

void TestZRCalendarWidget::constructionEmitsNothing()
{
    std::unique_ptr<ZRCalendarWidget> w;
    {
        // The recorder has to exist before the widget does: a connection can only be made to a
        // finished object and would miss anything emitted by the constructor.
        TarnTest::EmissionRecorder recorder;
        w.reset(new ZRCalendarWidget(1.0, nullptr));
        // The prefixes cover dateSelected, dateClicked and todayBtnClicked. Other signals during
        // construction are allowed.
        for (const TarnTest::Emission& e : recorder.emissionsOf(w.get()))
            QVERIFY2(!e.signature.startsWith("date") && !e.signature.startsWith("today"), e.signature.constData());
    }
    QCOMPARE(w->selectedDate(), QDate::currentDate());
    // The label stays empty until initlize(), a new selection or a page change fills it.
    QCOMPARE(w->naviBar()->findChild<QLabel*>()->text(), QString());
    QVERIFY(w->findChild<ZRStyledMaskFrame*>(QStringLiteral("zrCalendarWidget")));
    // The grid's own navigation bar and header row give way to the calendar's.
    ZRCalendarControl* grid = w->findChild<ZRCalendarControl*>();
    QVERIFY(!grid->isNavigationBarVisible());
    QCOMPARE(grid->horizontalHeaderFormat(), QCalendarWidget::NoHorizontalHeader);
    QCOMPARE(grid->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    QCOMPARE(grid->firstDayOfWeek(), Qt::Sunday);
    QCOMPARE(grid->selectionMode(), QCalendarWidget::SingleSelection);
    QVERIFY(!grid->isGridVisible());
    // QCalendarWidget paints weekend days red by default, so both weekend days are checked for the
    // calendar's own colour.
    QCOMPARE(grid->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(0, 0, 0, 166));
    QCOMPARE(grid->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(0, 0, 0, 166));
}

// Today is already the grid's selection, so initlize() causes no selection change and reports the
// day exactly once. fixedToday() covers the case where the page has to move.
void TestZRCalendarWidget::initlize()
{
    Calendar c;
    QVERIFY(c.show());
    SignalLog log(c.widget.get());
    c.widget->initlize();
    const QDate today = QDate::currentDate();
    QCOMPARE(log.entries, QStringList{selected(today)});
    QCOMPARE(c.widget->selectedDate(), today);
    QCOMPARE(c.label()->text(), monthLabel(today));
}

void TestZRCalendarWidget::paging_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("button"); // left to right: previous year, previous month, next month, next year
    QTest::addColumn<QDate>("expected");
    // The second value is the index given to naviButton(), so 2 presses the third button from the
    // left.
    QTest::newRow("next month") << QDate(2024, 3, 15) << 2 << QDate(2024, 4, 15);
    QTest::newRow("previous month") << QDate(2024, 3, 15) << 1 << QDate(2024, 2, 15);
    QTest::newRow("next year") << QDate(2024, 3, 15) << 3 << QDate(2025, 3, 15);
    QTest::newRow("previous year") << QDate(2024, 3, 15) << 0 << QDate(2023, 3, 15);
    QTest::newRow("into the next year") << QDate(2024, 12, 15) << 2 << QDate(2025, 1, 15);
    QTest::newRow("into the previous year") << QDate(2024, 1, 9) << 1 << QDate(2023, 12, 9);
    // Days the target month lacks are clamped to its last day.
    QTest::newRow("31 Jan to leap Feb") << QDate(2024, 1, 31) << 2 << QDate(2024, 2, 29);
    // 2023 is not a leap year, so the clamp ends at 28 where the row above ends at 29.
    QTest::newRow("31 Jan to Feb") << QDate(2023, 1, 31) << 2 << QDate(2023, 2, 28);
    QTest::newRow("31 Mar back to Feb") << QDate(2024, 3, 31) << 1 << QDate(2024, 2, 29);
    QTest::newRow("31 May to Jun") << QDate(2024, 5, 31) << 2 << QDate(2024, 6, 30);
    // Paging by a year clamps too: 2025 has no 29 February, so the 28th is selected.
    QTest::newRow("29 Feb to next year") << QDate(2024, 2, 29) << 3 << QDate(2025, 2, 28);
}

void TestZRCalendarWidget::paging()
{
    QFETCH(QDate, start);
    QFETCH(int, button);
    QFETCH(QDate, expected);
    Calendar c;
    QVERIFY(c.show());
    // The start date is set before the log exists, so its own signals are not counted among those
    // of the click.
    c.widget->setSelectedDate(start);
    QCOMPARE(c.label()->text(), monthLabel(start));
    SignalLog log(c.widget.get());
    click(c.naviButton(button));
    // The page change selects the day, and the grid's selection change reports it again.
    QCOMPARE(log.entries, (QStringList{selected(expected), selected(expected)}));
    QCOMPARE(c.widget->selectedDate(), expected);
    // QCalendarWidget keeps the page shown and the selected date apart, so a correct selection
    // alone would not prove that the page turned.
    QCOMPARE(c.grid()->monthShown(), expected.month());
    QCOMPARE(c.grid()->yearShown(), expected.year());
    QCOMPARE(c.label()->text(), monthLabel(expected));
}

void TestZRCalendarWidget::pagingStaysAboveMinimumDate()
{
    Calendar c;
    QVERIFY(c.show());
    c.widget->setMinimumDate(QDate(2024, 3, 10));
    // 5 April lies after the minimum, but the same day one month earlier does not. That makes the
    // next click cross the limit.
    c.widget->setSelectedDate(QDate(2024, 4, 5));
    SignalLog log(c.widget.get());
    // 5 March lies below the minimum: the grid selects 10 March, and that is what is reported.
    click(c.naviButton(1));
    QCOMPARE(c.widget->selectedDate(), QDate(2024, 3, 10));
    QVERIFY(!log.entries.isEmpty());
    // How often the date is reported is left open. What matters is that 5 March, which was never
    // selected, does not appear in any entry.
    for (const QString& e : qAsConst(log.entries))
        QCOMPARE(e, selected(QDate(2024, 3, 10)));
    QCOMPARE(c.label()->text(), QStringLiteral("2024/03"));

    log.entries.clear();
    // The whole page lies before 10 March, so the selection cannot follow, and the label must go
    // on naming the month of the selected day. The log may be empty here, in which case the loop
    // below checks nothing.
    click(c.naviButton(1)); // February holds no allowed day
    QCOMPARE(c.widget->selectedDate(), QDate(2024, 3, 10));
    for (const QString& e : qAsConst(log.entries))
        QCOMPARE(e, selected(QDate(2024, 3, 10)));
    QCOMPARE(c.label()->text(), QStringLiteral("2024/03"));
}

void TestZRCalendarWidget::clickingADay()
{
    Calendar c;
    QVERIFY(c.show());
    c.widget->setSelectedDate(QDate(2024, 3, 15));
    SignalLog log(c.widget.get());
    // The cell is looked up after the selection, because the month shown decides where day 20
    // sits.
    const QPoint cell = c.cellCentre(20);
    QVERIFY(cell.x() >= 0);
    // visualRect() gives viewport coordinates, and the viewport is also where a table view
    // receives its mouse events.
    QTest::mouseClick(c.view()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    const QDate day(2024, 3, 20);
    // The selection change reports the day first, then the click reports it twice.
    QCOMPARE(log.entries, (QStringList{selected(day), clicked(day), selected(day)}));
    QCOMPARE(c.label()->text(), QStringLiteral("2024/03"));

    log.entries.clear();
    // The day is already selected, so the entry for the selection change drops out and two of the
    // three remain.
    QTest::mouseClick(c.view()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QCOMPARE(log.entries, (QStringList{clicked(day), selected(day)}));
}

void TestZRCalendarWidget::clickingANeighbouringMonthDay()
{
    Calendar c;
    QVERIFY(c.show());
    c.widget->setSelectedDate(QDate(2024, 3, 15)); // March 2024 ends on a Sunday: 1 to 6 April follow
    SignalLog log(c.widget.get());
    // March has a 5th of its own in an upper row. The flag restricts the search to the last two
    // rows, where the 5 belongs to April.
    const QPoint cell = c.cellCentre(5, true);
    QVERIFY(cell.x() >= 0);
    QTest::mouseClick(c.view()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    const QDate day(2024, 4, 5);
    QCOMPARE(c.widget->selectedDate(), day);
    QCOMPARE(c.grid()->monthShown(), 4);
    QCOMPARE(c.label()->text(), QStringLiteral("2024/04"));
    // The last two entries come from the click itself and have a fixed order. The page change may
    // add reports before them, so their number is open, but each must name 5 April. Checking the
    // size first keeps the subtraction below from going negative.
    QVERIFY(log.entries.size() >= 2);
    QCOMPARE(log.entries.mid(log.entries.size() - 2), (QStringList{clicked(day), selected(day)}));
    for (const QString& e : log.entries.mid(0, log.entries.size() - 2))
        QCOMPARE(e, selected(day));
}

void TestZRCalendarWidget::todayButton_data()
{
    QTest::addColumn<int>("offset"); // selected day, in days from today
    QTest::newRow("today already selected") << 0;
    // The neighbouring day has to stay in this month. On the 1st, yesterday would belong to the
    // month before, so tomorrow is taken; on the 15th the row uses the 14th.
    QTest::newRow("another day of this month") << (QDate::currentDate().day() == 1 ? 1 : -1);
    // A hundred days back is always another month, and too near to be the same month of an earlier
    // year.
    QTest::newRow("a day months ago") << -100;
}

void TestZRCalendarWidget::todayButton()
{
    QFETCH(int, offset);
    const QDate today = QDate::currentDate();
    const QDate start = today.addDays(offset);
    Calendar c;
    QVERIFY(c.show());
    c.widget->setSelectedDate(start);
    QCOMPARE(c.label()->text(), monthLabel(start));
    SignalLog log(c.widget.get());
    click(c.widget->footerBar()->controlButton());
    QCOMPARE(c.widget->selectedDate(), today);
    QCOMPARE(c.label()->text(), monthLabel(today));
    // The offset picks the expected log. Comparing month numbers without the year is enough, since
    // no row goes back further than 100 days.
    if (offset == 0) {
        // The flag tells whether today was already selected before the press, so it is 1 here and
        // 0 in the other two branches. No selection changes, so dateSelected is not emitted.
        QCOMPARE(log.entries, (QStringList{clicked(today), QStringLiteral("todayBtnClicked 1")}));
    } else if (start.month() == today.month()) {
        QCOMPARE(log.entries, (QStringList{selected(today), clicked(today), QStringLiteral("todayBtnClicked 0")}));
    } else {
        // The page change and the grid's selection changes each report today first.
        QVERIFY2(log.entries.size() >= 3, qPrintable(log.entries.join(QLatin1String(", "))));
        QCOMPARE(log.entries.mid(log.entries.size() - 2),
                 (QStringList{clicked(today), QStringLiteral("todayBtnClicked 0")}));
        for (const QString& e : log.entries.mid(0, log.entries.size() - 2))
            QCOMPARE(e, selected(today));
    }
}

void TestZRCalendarWidget::fixedToday()
{
    const QDate fixed(2024, 2, 29);
    Calendar c;
    QVERIFY(c.show());
    // The fixed day replaces the system clock for the grid, and both initlize() and the Today
    // button then go by it.
    c.widget->setToday(fixed);
    QCOMPARE(c.grid()->today(), fixed);
    SignalLog log(c.widget.get());
    c.widget->initlize();
    // Moving to that month reports the fixed day at each step, as the Today button does.
    QVERIFY(!log.entries.isEmpty());
    for (const QString& e : qAsConst(log.entries))
        QCOMPARE(e, selected(fixed));
    QCOMPARE(c.widget->selectedDate(), fixed);
    QCOMPARE(c.label()->text(), monthLabel(fixed));

    // 27 February is on the same page, so the button only changes the selection and the exact
    // three entries can be compared.
    c.widget->setSelectedDate(fixed.addDays(-2));
    log.entries.clear();
    click(c.widget->footerBar()->controlButton());
    QCOMPARE(c.widget->selectedDate(), fixed);
    QCOMPARE(log.entries, (QStringList{selected(fixed), clicked(fixed), QStringLiteral("todayBtnClicked 0")}));

    // An invalid date drops the fixed day and goes back to the system clock.
    c.widget->setToday(QDate());
    QCOMPARE(c.grid()->today(), QDate::currentDate());
}

void TestZRCalendarWidget::setSelectedDate()
{
    Calendar c;
    QVERIFY(c.show());
    SignalLog log(c.widget.get());
    const QDate today = QDate::currentDate();
    // Today is the grid's selection from the start: only the label moves.
    c.widget->setSelectedDate(today);
    QCOMPARE(c.label()->text(), monthLabel(today));
    QVERIFY(log.entries.isEmpty());

    c.widget->setSelectedDate(QDate(2020, 6, 1));
    QCOMPARE(c.label()->text(), QStringLiteral("2020/06"));
    // Moving to another page can report the date more than once, so only the last entry is
    // compared.
    QCOMPARE(log.entries.last(), selected(QDate(2020, 6, 1)));
    log.entries.clear();
    // Selecting the date that is already selected must stay silent.
    c.widget->setSelectedDate(QDate(2020, 6, 1));
    QVERIFY(log.entries.isEmpty());
}

void TestZRCalendarWidget::wheelDoesNothing()
{
    // A bare grid pages on the wheel, which is what the calendar must prevent.
    auto wheel = [](QWidget* target) {
        const QPointF pos(target->width() / 2.0, target->height() / 2.0);
        // An angle delta of -120 is one notch of an ordinary mouse wheel towards the user. The
        // pixel delta is left empty, as for a wheel without fine scrolling.
        QWheelEvent event(pos, target->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    // The bare grid is the control experiment. It proves that this made-up event does page a grid,
    // without which the silent calendar below would prove nothing.
    ZRCalendarControl bare(1.0, nullptr);
    bare.setSelectedDate(QDate(2024, 3, 15));
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    wheel(bare.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))->viewport());
    // Either a new page or a new selected date counts as a reaction to the wheel.
    QVERIFY(bare.monthShown() != 3 || bare.selectedDate() != QDate(2024, 3, 15));

    Calendar c;
    QVERIFY(c.show());
    c.widget->setSelectedDate(QDate(2024, 3, 15));
    SignalLog log(c.widget.get());
    wheel(c.view()->viewport());
    QCOMPARE(c.grid()->monthShown(), 3);
    QCOMPARE(c.widget->selectedDate(), QDate(2024, 3, 15));
    QVERIFY(log.entries.isEmpty());
}

void TestZRCalendarWidget::selectedCellHasOnlyItsCircle()
{
    Calendar c;
    QVERIFY(c.show());
    c.widget->setSelectedDate(QDate(2024, 3, 15));
    const QModelIndex index = c.view()->indexAt(c.cellCentre(15));
    const QRect cell = c.view()->visualRect(index);
    // Only the viewport is grabbed, so the cell's rectangle can be used as image coordinates
    // without an offset.
    const QImage img = c.view()->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    TARN_COMPARE_COLOR(img.pixelColor(cell.center()), QColor("#3664EC"), 0);
    // Outside the circle the cell stays as white as its neighbours: no selection square.
    TARN_COMPARE_COLOR(img.pixelColor(cell.topLeft() + QPoint(2, 2)), QColor(Qt::white), 0);
    // At ratio 1 a cell is 44 pixels wide, so a circle inside it has a radius of at most 22. A
    // point 2 pixels in from both edges is about 28 pixels from the centre and therefore outside
    // any such circle.
    TARN_COMPARE_COLOR(img.pixelColor(cell.bottomRight() - QPoint(2, 2)), QColor(Qt::white), 0);
}

void TestZRCalendarWidget::sizes_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("navi");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("line");
    QTest::newRow("1") << 1.0 << 44 << 50 << 8 << 4 << 1;
    // The sizes are 44, 50, 8, 4 and 1 times the ratio, cut to whole pixels. At 1.5 the split line
    // would be 1.5 pixels and stays at 1, while at 2 it becomes 2.
    QTest::newRow("1.5") << 1.5 << 66 << 75 << 12 << 6 << 1;
    QTest::newRow("2") << 2.0 << 88 << 100 << 16 << 8 << 2;
}

void TestZRCalendarWidget::sizes()
{
    QFETCH(double, ratio);
    QFETCH(int, cell);
    QFETCH(int, navi);
    QFETCH(int, radius);
    QFETCH(int, margin);
    QFETCH(int, line);
    Calendar c(ratio);
    QVERIFY(c.show());
    QTableView* view = c.view();
    // Seven columns and six rows are all there is, as the grid has neither a week number column
    // nor a header row of its own.
    for (int col = 0; col < 7; ++col)
        QCOMPARE(view->columnWidth(col), cell);
    for (int row = 0; row < 6; ++row)
        QCOMPARE(view->rowHeight(row), cell);
    QCOMPARE(c.widget->naviBar()->height(), navi);
    QCOMPARE(c.frame()->borderRadius(), radius);
    QCOMPARE(c.frame()->bkColor(), QColor(Qt::white));
    QCOMPARE(c.frame()->borderWidth(), 0);
    // Only a lower bound, since the layout may give the grid more height. At 1.5 it is 525.
    QVERIFY(c.grid()->height() >= int(350 * ratio));
    QCOMPARE(c.footerSplitLine()->height(), line);
    QCOMPARE(c.widget->dayNamesView()->font().pixelSize(), int(14 * ratio));

    QCOMPARE(c.frame()->geometry().topLeft(), QPoint(0, 0));
    c.widget->enableDropShadow(true);
    // The margin makes room around the frame for the shadow to be painted inside the window.
    QCOMPARE(c.widget->layout()->contentsMargins(), QMargins(margin, margin, margin, margin));
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(c.frame()->graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->blurRadius(), 8 * ratio);
    QCOMPARE(effect->color(), QColor(0, 0, 0, 0x33));
    QCOMPARE(effect->offset(), QPointF(0, 0));
    QVERIFY(c.widget->testAttribute(Qt::WA_TranslucentBackground));
    // The new margins move the frame only when the layout runs again from the event loop, so the
    // position is polled.
    QTRY_COMPARE(c.frame()->geometry().topLeft(), QPoint(margin, margin));

    c.widget->enableDropShadow(false);
    QCOMPARE(c.widget->layout()->contentsMargins(), QMargins());
    QCOMPARE(c.frame()->graphicsEffect(), effect); // the effect stays set
}

void TestZRCalendarWidget::dropShadowOffFirst()
{
    // Turning the shadow off before it was ever on must not lose the effect made for it
    // (the sanitizer run reports a leak otherwise), and turning it on later still works.
    Calendar c;
    c.widget->enableDropShadow(false);
    QVERIFY(!c.frame()->graphicsEffect());
    QCOMPARE(c.widget->layout()->contentsMargins(), QMargins());
    c.widget->enableDropShadow(true);
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect*>(c.frame()->graphicsEffect()));

    // This calendar is destroyed without its shadow ever having been on.
    Calendar never;
    never.widget->enableDropShadow(false);
}

void TestZRCalendarWidget::dayNames()
{
    Calendar c;
    QVERIFY(c.show());
    // A QPointer turns null if the header is destroyed, so a replaced header would not leave a
    // dangling pointer.
    QPointer<QHeaderView> header = c.widget->dayNamesView();
    QVERIFY(header);
    QCOMPARE(header.data(), c.view()->horizontalHeader());
    QVERIFY(header->isVisible());
    QStringList shown;
    for (int i = 0; i < 7; ++i)
        shown << header->model()->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(shown, (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));

    const QStringList names{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    c.widget->setDayNames(names);
    shown.clear();
    // This walks the positions on screen and maps each to its model section, so the names must be
    // in the right visual order and not just in the model's.
    for (int i = 0; i < 7; ++i)
        shown << header->model()->headerData(header->logicalIndex(i), Qt::Horizontal).toString();
    QCOMPARE(shown, names);
    QCOMPARE(header->sectionPosition(0), 0);
    // The header starts at 0 and its first section is as wide as a cell at ratio 1, so the name
    // stands exactly over its column.
    QCOMPARE(header->sectionSize(0), 44);

    // Any other count would misplace names over the seven columns: refused and logged.
    for (const QStringList& wrong : {QStringList{"A", "B"}, QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}}) {
        // A fresh capture for each list makes every refused call log its own message.
        TarnTest::LogCapture capture;
        c.widget->setDayNames(wrong);
        QCOMPARE(header->count(), 7);
        // A refused list changes nothing: the names from the last accepted call stay.
        QCOMPARE(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("So"));
        QVERIFY2(capture.text().contains(QStringLiteral("<ZRCalendarWidget> setDayNames needs 7 names")),
                 qPrintable(capture.text()));
    }

    // The first column under "So" holds Sundays.
    c.widget->setSelectedDate(QDate(2024, 3, 15));
    const QModelIndex index = c.view()->indexAt(c.cellCentre(17)); // 17 March 2024 is a Sunday
    QCOMPARE(index.column(), 0);
}

void TestZRCalendarWidget::languageTypeAtNextRefresh()
{
    Calendar c;
    QVERIFY(c.show());
    c.widget->setSelectedDate(QDate(2024, 3, 15));
    // The switch alone does not rewrite the label. The page change below is the refresh that
    // brings the new format.
    c.widget->setLanguageType(true);
    QCOMPARE(c.label()->text(), QStringLiteral("2024/03"));
    click(c.naviButton(2));
    QCOMPARE(c.label()->text(), QStringLiteral("Apr 2024"));
}

void TestZRCalendarWidget::forwardsToTheParts()
{
    Calendar c;
    QList<QDate> asked;
    // The callback is set before the window is shown so that the first paint already asks it.
    c.widget->setShowIconConditionCallback([&asked](const QDate& d) {
        asked << d;
        return true;
    });
    c.widget->setCalendarMargins(3, 4, 5, 6);
    QVERIFY(c.show());
    // Painting happens in the event loop, so the first question is waited for.
    QTRY_VERIFY(!asked.isEmpty());
    // These margins go to the layout inside the frame. The widget's own layout holds the shadow
    // margins, so the two do not overwrite each other.
    QCOMPARE(c.frame()->layout()->contentsMargins(), QMargins(3, 4, 5, 6));
    QCOMPARE(c.widget->naviBar()->geometry().topLeft(), QPoint(3, 4));

    // isVisible() is true only when all parents are shown as well, so this has to follow show().
    QVERIFY(c.naviSplitLine()->isVisible());
    QVERIFY(c.footerSplitLine()->isVisible());
    c.widget->showNaviBarSplitLine(false);
    c.widget->showFooterBarSplitLine(false);
    QVERIFY(!c.naviSplitLine()->isVisible());
    QVERIFY(!c.footerSplitLine()->isVisible());

    ZRTextButton* today = c.widget->footerBar()->controlButton();
    QCOMPARE(today->text(), QStringLiteral("Today"));
}

TARN_TEST_MAIN(TestZRCalendarWidget)
#include "tst_zrcalendarwidget.moc"
