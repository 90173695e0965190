// SPDX-License-Identifier: MIT
// The calendar's value is its selected date; its day cells are those of the grid's table view.
#include "zraccessible_p.h"
#include "zrcalendarcontrol.h"
#include "zrcalendarwidget.h"

#include <QCoreApplication>
#include <QLocale>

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

QAccessibleInterface* createCalendarWidget(QWidget* w)
{
    return new ZRAccessible::Widget(w, calendarRole, calendarName, [](const QWidget* w) {
        return dateText(const_cast<ZRCalendarWidget*>(static_cast<const ZRCalendarWidget*>(w))->selectedDate());
    });
}

QAccessibleInterface* createCalendarControl(QWidget* w)
{
    return new ZRAccessible::Widget(w, calendarRole, calendarName, [](const QWidget* w) {
        return dateText(static_cast<const ZRCalendarControl*>(w)->selectedDate());
    });
}

const bool registered = [] {
    ZRAccessible::registerInterface("ZRCalendarWidget", createCalendarWidget);
    ZRAccessible::registerInterface("ZRCalendarControl", createCalendarControl);
    return true;
}();

} // namespace
