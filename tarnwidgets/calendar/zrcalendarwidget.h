// SPDX-License-Identifier: MIT
#ifndef ZRCALENDARWIDGET_H
#define ZRCALENDARWIDGET_H

#include "zrwidget.h"

#include <QDate>
#include <QPointer>
#include <QStringList>

#include <functional>

class QGraphicsDropShadowEffect;
class QHeaderView;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;
class ZRCalendarControl;
class ZRCalendarFooterBar;
class ZRCalendarNaviBar;
class ZRStyledMaskFrame;

/**
 * A month calendar on a white rounded frame: the navigation bar, a row of day names, the
 * painted day grid and a "Today" button, optionally with a soft drop shadow. Paging keeps
 * the day of the month (clamped to the last day of a shorter month); selections and clicks
 * are reported through dateSelected(), dateClicked() and todayBtnClicked().
 *
 *     auto* calendar = new ZRCalendarWidget(ratio, parent);
 *     connect(calendar, &ZRCalendarWidget::dateSelected, this, &Owner::showDay);
 *     calendar->initlize(); // selects and announces today
 */
class TARNWIDGETS_EXPORT ZRCalendarWidget : public ZRWidget
{
    Q_OBJECT

public:
    explicit ZRCalendarWidget(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRCalendarWidget(QWidget* parent);

    /// Selects today, shows its month in the navigation bar and emits dateSelected(). Done on
    /// the first show unless initlize() or setSelectedDate() was called before (a calendar
    /// made from a form shows a month without code).
    void initlize();
    QDate selectedDate();
    /// Selecting the date that is already selected refreshes the navigation label only.
    void setSelectedDate(const QDate& date);
    void setMinimumDate(const QDate& date);
    /// Relabels the day-names row, Sunday first; a list of other than seven names is refused.
    void setDayNames(const QStringList& names);
    /// English month names in the navigation label from its next refresh on.
    void setLanguageType(bool english);
    /// Which days of the shown month carry a state icon; shows at the next repaint.
    void setShowIconConditionCallback(std::function<bool(const QDate&)> callback);
    /// Margins inside the frame, in pixels (not scaled).
    void setCalendarMargins(int left, int top, int right, int bottom);
    void showNaviBarSplitLine(bool show);
    void showFooterBarSplitLine(bool show);
    /// A soft shadow around the frame, drawn in outer margins of 4 x ratio.
    void enableDropShadow(bool enable);
    /// The day that initlize(), the "Today" button and the grid treat as today, instead of
    /// the clock's date; an invalid date goes back to the clock (see ZRCalendarControl::setToday()).
    void setToday(const QDate& date);

    ZRCalendarNaviBar* naviBar() const;
    ZRCalendarFooterBar* footerBar() const;
    QPointer<QHeaderView> dayNamesView();

Q_SIGNALS:
    void dateSelected(QDate date);
    void dateClicked(QDate date);
    /// After "Today" was pressed; `today` tells whether today was already selected.
    void todayBtnClicked(bool today);

protected Q_SLOTS:
    void handleNextYearClicked();
    void handleNextMonthClicked();
    void handlePrevYearClicked();
    void handlePrevMonthClicked();
    void handleControlBtnClicked();
    void handleCurrentpageChanged(int year, int month);
    void handleDateSelectionChanged();
    void handleDateClicked(QDate clickedDate);

protected:
    void drawUI();
    void initCalendarItemSize();
    void initConnect();
    void customCalendarStyle();
    void initData();
    void resizeUI();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyThemeColors();
    QVBoxLayout* m_mainLayout = nullptr;
    ZRStyledMaskFrame* m_calendarFrame = nullptr;
    QVBoxLayout* m_frameLayout = nullptr;
    ZRCalendarNaviBar* m_naviBar = nullptr;
    QVBoxLayout* m_controlLayout = nullptr;
    ZRCalendarControl* m_calendarControl = nullptr;
    QPointer<QTableView> m_calendarView;
    QPointer<QHeaderView> m_dayNamesView;
    QPointer<QStandardItemModel> m_dayNamesModel;
    ZRStyledMaskFrame* m_splitLine = nullptr;
    ZRCalendarFooterBar* m_footerBar = nullptr;
    QGraphicsDropShadowEffect* m_shadowEffect = nullptr;
    bool m_dateGiven = false;
};

#endif // ZRCALENDARWIDGET_H
