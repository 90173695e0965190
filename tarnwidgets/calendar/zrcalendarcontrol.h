// SPDX-License-Identifier: MIT
#ifndef ZRCALENDARCONTROL_H
#define ZRCALENDARCONTROL_H

#include "tarnwidgets_export.h"
#include "zrtheme.h"
#include "zrqtcompat.h"

#include <QCalendarWidget>
#include <QColor>

#include <functional>

/**
 * The month grid of ZRCalendarWidget: a QCalendarWidget that paints each day as a filled
 * circle with its number, rings today, and puts a small past/today/future icon under the
 * days of the shown month that a callback marks. Navigation, selection and cell sizes are
 * driven by the owner. The state icons are drawn from the library's render cache (parsed
 * once, rendered once per cell size and device pixel ratio), and today's date is read from
 * the clock at most once per repaint, unless setToday() fixed it.
 *
 *     auto* grid = new ZRCalendarControl(ratio, parent);
 *     grid->setShowIconConditionCallback([](const QDate& d) { return hasLesson(d); });
 */
class TARNWIDGETS_EXPORT ZRCalendarControl : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit ZRCalendarControl(double ratio = 1.0, QWidget* parent = nullptr);

    /// Circle colour of the selected day; shows at the next repaint.
    void setSelectedBgColor(const QColor& color);
    /// Decides which days of the shown month carry a state icon. Called for every painted
    /// cell of the shown month, so it must be cheap. Shows at the next repaint.
    void setShowIconConditionCallback(std::function<bool(const QDate&)> callback);
    /// Treats `date` as today instead of the clock's date (for screenshots and tests that
    /// must not depend on the day they run); an invalid date goes back to the clock.
    /// Shows at the next repaint.
    void setToday(const QDate& date);
    /// The date set with setToday(), else the local date, read from the clock again after
    /// local midnight or a minute at most.
    QDate today() const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, ZRCellDate date) const override;

    QColor backgroundColor(const QDate& date) const;
    QColor dayTextColor(const QDate& date) const;
    QColor borderColor() const;

    bool isToday(const QDate& date) const;
    bool isFuture(const QDate& date) const;
    bool isSelectedDate(const QDate& date) const;

    /// The state icon of `date`, or an empty string when it carries none.
    QString iconRes(const QDate& date) const;

private:
    void drawFocusRing(QPainter* painter, const QRect& circle) const;

    bool isInShownMonth(const QDate& date) const;

    double m_ratio = 1.0;
    ZRThemeColor m_selectedBgColor{ZRTheme::Accent};
    std::function<bool(const QDate&)> m_showIconConditionCallback;
    // today() reads the local date only when the last reading may have gone stale.
    mutable QDate m_today;
    mutable qint64 m_todayFrom = 0;
    mutable qint64 m_todayUntil = 0;
    QDate m_fixedToday;
};

#endif // ZRCALENDARCONTROL_H
