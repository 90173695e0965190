// SPDX-License-Identifier: MIT
// The calendar's value is its selected date. Its grid of days (the table view inside
// QCalendarWidget) gets an interface of the library's own: the view's model knows only day
// numbers and column numbers, so cells are named here with their full date and columns with
// the names of the days.
#include "zraccessible_p.h"
#include "zraccessibletable_p.h"
#include "zrcalendarcontrol.h"
#include "zrcalendarwidget.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLocale>
#include <QTableView>


namespace {

QString calendarName(const QWidget*)
{
    return QCoreApplication::translate("ZRCalendarWidget", "Calendar");
}

QString dateText(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::LongFormat) : QString();
}

QAccessible::Role calendarRole(const QWidget*)
{
    return QAccessible::Client;
}

// Read by Widget as the value and the description (which AT-SPI carries) of a calendar.
class CalendarInterface : public ZRAccessible::Widget
{
public:
    CalendarInterface(QWidget* w, TextFn selected)
        : Widget(w, calendarRole, calendarName, selected)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        QString str = Widget::text(t);
        if (str.isEmpty() && t == QAccessible::Description)
            str = Widget::text(QAccessible::Value);
        return str;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = Widget::state();
        // The keys go to the grid of days; the calendar itself is no stop of its own.
        if (widget()->focusProxy() || !(widget()->focusPolicy() & Qt::TabFocus))
            s.focusable = false;
        return s;
    }
};

QAccessibleInterface* createCalendarWidget(QWidget* w)
{
    return new CalendarInterface(w, [](const QWidget* w) {
        return dateText(const_cast<ZRCalendarWidget*>(static_cast<const ZRCalendarWidget*>(w))->selectedDate());
    });
}

QAccessibleInterface* createCalendarControl(QWidget* w)
{
    return new CalendarInterface(w, [](const QWidget* w) {
        return dateText(static_cast<const ZRCalendarControl*>(w)->selectedDate());
    });
}

const QCalendarWidget* calendarOf(const QTableView* view)
{
    for (QObject* o = view->parent(); o; o = o->parent()) {
        if (auto* calendar = qobject_cast<const QCalendarWidget*>(o))
            return calendar;
    }
    return nullptr;
}

// The model leads with a column of week numbers when the calendar shows them.
int firstDayColumn(const QCalendarWidget* calendar)
{
    return calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
}

// The date of a cell of the calendar's model, invalid for one that holds no day.
QDate dateOf(const QCalendarWidget* calendar, const QAbstractItemModel* model, int row, int column)
{
    if (!model)
        return QDate();
    // The model also leads with a row of day names when shown.
    const int firstRow = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int firstColumn = firstDayColumn(calendar);
    if (row < firstRow || column < firstColumn)
        return QDate();
    bool ok = false;
    const int day = model->index(row, column).data(Qt::DisplayRole).toInt(&ok);
    if (!ok || day < 1)
        return QDate();
    // Six weeks are shown: the first two rows can only hold late days of the month before,
    // the last two only early days of the month after.
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    QDate month = first;
    const int week = row - firstRow;
    if (week <= 1 && day > 14)
        month = first.addMonths(-1);
    else if (week >= 4 && day < 15)
        month = first.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

// The grid of days: cells named with their full date, column headers with the names of the
// days, whatever the calendar paints in its own header row.
class DayGrid : public ZRAccessible::Table
{
public:
    using Table::Table;

    QString placeText(const ZRAccessible::TablePlace& place, QAccessible::Text t) const override
    {
        using Place = ZRAccessible::TablePlace;
        const QCalendarWidget* calendar = calendarOf(view());
        if (t != QAccessible::Name || !calendar)
            return QString();
        switch (place.kind()) {
        case Place::Corner:
        case Place::RowHeader:
            return QString();
        case Place::ColumnHeader: {
            const int firstColumn = firstDayColumn(calendar);
            if (place.columnIndex() < firstColumn)
                return QCoreApplication::translate("ZRCalendarWidget", "Week");
            const int day = (int(calendar->firstDayOfWeek()) - 1 + place.columnIndex() - firstColumn) % 7 + 1;
            return QLocale().dayName(day, QLocale::LongFormat);
        }
        case Place::Cell:
            break;
        }
        const QDate date = dateOf(calendar, view()->model(), place.rowIndex(), place.columnIndex());
        return date.isValid() ? dateText(date) : place.index().data(Qt::DisplayRole).toString();
    }

    // A day is picked with the keys or the pointer, not through selection actions.
    bool placeActs(const ZRAccessible::TablePlace&) const override { return false; }
    // The calendar paints the day names itself; the grid's own column headers stay hidden
    // but still name each column.
    bool hasHeader(Qt::Orientation orientation) const override { return orientation == Qt::Horizontal; }
};

QAccessibleInterface* createDayGrid(QWidget* w)
{
    // Only the grid of a calendar: the class is QCalendarWidget's own.
    if (!qobject_cast<QTableView*>(w) || !calendarOf(static_cast<QTableView*>(w)))
        return nullptr;
    return new DayGrid(w);
}

const bool registered = [] {
    ZRAccessible::registerInterface("ZRCalendarWidget", createCalendarWidget);
    ZRAccessible::registerInterface("ZRCalendarControl", createCalendarControl);
    ZRAccessible::registerInterface("QCalendarView", createDayGrid);
    return true;
}();

} // namespace
