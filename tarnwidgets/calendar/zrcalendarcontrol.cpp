// SPDX-License-Identifier: MIT
#include "zrcalendarcontrol.h"

#include "zraccessible_p.h"
#include "zrfont_p.h"
#include "zrratio_p.h"
#include "zrrendercache_p.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

// Paints the day cells of a month grid and derives their colours, ring and icon from three
// comparisons: with the selected date, with today and with the month shown. paintCell() is the
// entry point that Qt calls for a cell; it asks the small const helpers for colours and icon and
// draws from back to front. The helpers share today(), which returns a fixed date if one is set
// and otherwise a cached clock reading. The setters only store their value, so whoever calls them
// has to request the repaint.
ZRCalendarControl::ZRCalendarControl(double ratio, QWidget* parent)
    : QCalendarWidget(parent)
    , m_ratio(ratio)
{
    setCursor(Qt::PointingHandCursor);
    // The table view inside QCalendarWidget is reached by the object name Qt gives it.
    // drawFocusRing() relies on the same structure: it accepts the focused widget only if its
    // parent is this grid.
    ZRFocusRing::track(findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")));
    // The grid's own parts, named in words: the table of days and the month arrows of the
    // navigation bar (shown when the grid is used on its own).
    ZRAccessible::followLanguage(this, [this] {
        ZRAccessible::setFallbackName(findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")),
                                      tr("Days of the month"));
        ZRAccessible::setFallbackName(findChild<QWidget*>(QStringLiteral("qt_calendar_prevmonth")),
                                      tr("Previous month"));
        ZRAccessible::setFallbackName(findChild<QWidget*>(QStringLiteral("qt_calendar_nextmonth")),
                                      tr("Next month"));
        ZRAccessible::setFallbackName(findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit")), tr("Year"));
    });
    // The selected date is read as the calendar's description.
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { ZRAccessible::notifyDescriptionChanged(this); });
}

void ZRCalendarControl::setSelectedBgColor(const QColor& color)
{
    m_selectedBgColor.set(color);
}

void ZRCalendarControl::setShowIconConditionCallback(std::function<bool(const QDate&)> callback)
{
    m_showIconConditionCallback = std::move(callback);
}

void ZRCalendarControl::paintCell(QPainter* painter, const QRect& rect, ZRCellDate date) const
{
    painter->setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    // Doubling a scaled radius keeps the side even. In a 44 by 44 cell at ratio 1 the circle is 30
    // across and starts (44 - 30) / 2 = 7 pixels in from the left and the top.
    const int radius = ZRRatio::scaled(15, m_ratio);
    const int side = 2 * radius;
    const QRect circle(ZRRatio::clampToInt(std::trunc(rect.x() + (rect.width() - side) * 0.5)),
                       ZRRatio::clampToInt(std::trunc(rect.y() + (rect.height() - side) * 0.5)), side, side);
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(circle));
    painter->fillPath(ellipse, QBrush(backgroundColor(date)));

    // The selected day is told apart by its fill, so today gets its ring only while another day is
    // selected.
    if (isToday(date) && !isSelectedDate(date)) {
        painter->save();
        painter->strokePath(ellipse, QPen(borderColor(), 1));
        painter->restore();
    }
    if (isSelectedDate(date))
        drawFocusRing(painter, circle);

    // The pen and font set for the number are undone again by restore(), so they do not leak into
    // whatever the caller draws next with this painter.
    painter->save();
    painter->setPen(dayTextColor(date));
    // Starting from the widget's own font keeps its family and style; only the pixel size is
    // replaced.
    QFont dayFont = font();
    ZRFont::setPixelSize(dayFont, ZRRatio::scaled(16, m_ratio));
    painter->setFont(dayFont);
    const QString dayText = QFontMetrics(dayFont).elidedText(QString::number(date.day()), Qt::ElideRight, side);
    painter->drawText(circle, Qt::AlignHCenter | Qt::AlignVCenter, dayText);
    painter->restore();

    const int iconSide = ZRRatio::scaled(6, m_ratio);
    // The icon is centred on the cell but hangs from the circle: its top lies two scaled pixels
    // below the circle's lower edge. With the circle 7 pixels down and 30 high, that is 7 + 30 + 2
    // = 39 at ratio 1.
    const QRect iconRect(ZRRatio::clampToInt(std::trunc(rect.x() + (rect.width() - iconSide) * 0.5)),
                         ZRRatio::clampToInt(std::trunc(circle.y() + circle.height() + 2 * m_ratio)), iconSide,
                         iconSide);
    const QString icon = iconRes(date);
    if (!icon.isEmpty())
        ZRRenderCache::drawSvg(painter, icon, QRectF(iconRect), Qt::IgnoreAspectRatio);
}

QColor ZRCalendarControl::backgroundColor(const QDate& date) const
{
    // Days that are not selected are filled too, with the surface colour, so the circle is painted
    // in both cases.
    return isSelectedDate(date) ? m_selectedBgColor.value() : ZRTheme::instance()->color(ZRTheme::Surface);
}

QColor ZRCalendarControl::dayTextColor(const QDate& date) const
{
    // Selection is tested before the month, so a selected day outside the shown month still gets
    // the text colour that suits the selection fill.
    if (isSelectedDate(date))
        return ZRTheme::instance()->color(ZRTheme::TextOnAccent);
    return ZRTheme::instance()->color(isInShownMonth(date) ? ZRTheme::DayText : ZRTheme::OtherMonthText);
}

QColor ZRCalendarControl::borderColor() const
{
    return ZRTheme::instance()->color(ZRTheme::Link);
}

void ZRCalendarControl::setToday(const QDate& date)
{
    // An invalid date is stored as a null one, which today() takes as the sign to use the clock.
    // The cached clock reading is left alone and is checked for age as usual.
    m_fixedToday = date.isValid() ? date : QDate();
}

QDate ZRCalendarControl::today() const
{
    if (m_fixedToday.isValid())
        return m_fixedToday;
    // QDate::currentDate() converts to local time at every call, and a repaint asks for it
    // several times per cell. The date can only change at the next local midnight; reading
    // it again at least every minute also follows a change of the time zone.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The clock is read again when there is no reading yet, when time was set back to before the
    // last reading, or when the reading has expired.
    if (!m_today.isValid() || now < m_todayFrom || now >= m_todayUntil) {
        const QDateTime local = QDateTime::currentDateTime();
        // Date and start time come from the same QDateTime, so they cannot fall on different sides
        // of midnight.
        m_today = local.date();
        m_todayFrom = local.toMSecsSinceEpoch();
        const qint64 midnight = QDateTime(m_today.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
        // The earlier limit wins: a reading at 23:59:30 expires after 30 seconds, at midnight,
        // while one at noon expires after 60.
        m_todayUntil = std::min(midnight, m_todayFrom + 60 * 1000);
    }
    return m_today;
}

bool ZRCalendarControl::isToday(const QDate& date) const
{
    return date == today();
}

bool ZRCalendarControl::isFuture(const QDate& date) const
{
    return date > today();
}

bool ZRCalendarControl::isSelectedDate(const QDate& date) const
{
    return date == selectedDate();
}

QString ZRCalendarControl::iconRes(const QDate& date) const
{
    // The order matters: the month test keeps the callback from being asked about neighbouring
    // months, and the empty test must come before the call because calling an empty std::function
    // throws.
    if (!isInShownMonth(date) || !m_showIconConditionCallback || !m_showIconConditionCallback(date))
        return QString();
    if (isFuture(date))
        return QStringLiteral(":/Icons/ClassSchedule/icon_class_future.svg");
    if (isToday(date))
        return QStringLiteral(":/Icons/ClassSchedule/icon_class_today.svg");
    // Neither future nor today leaves only the past.
    return QStringLiteral(":/Icons/ClassSchedule/icon_class_past.svg");
}

bool ZRCalendarControl::isInShownMonth(const QDate& date) const
{
    return date.year() == yearShown() && date.month() == monthShown();
}

// The keyboard moves the selection; while the grid has the keyboard focus the selected day
// carries the library's focus ring around its circle.
void ZRCalendarControl::drawFocusRing(QPainter* painter, const QRect& circle) const
{
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->parentWidget() != this || !ZRFocusRing::wanted(focused))
        return;
    const int gap = ZRRatio::scaledCeil(3, m_ratio);
    // Growing all four sides by the gap keeps the ring concentric with the circle. At ratio 1 a
    // circle of 30 gives a ring 36 wide, and half its width, 18, as corner radius makes it round.
    const QRectF ring = QRectF(circle).adjusted(-gap, -gap, gap, gap);
    ZRFocusRing::paint(painter, ring, ring.width() / 2, m_ratio);
}
