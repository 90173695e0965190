// SPDX-License-Identifier: MIT
#ifndef ZRCALENDARNAVIBAR_H
#define ZRCALENDARNAVIBAR_H

#include "zrwidget.h"
#include "zrtheme.h"

#include <QColor>
#include <QDate>
#include <QString>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ZRImageButton;
class ZRStyledMaskFrame;

/**
 * The calendar's top bar: previous-year and previous-month buttons, a label with the shown
 * month, next-month and next-year buttons, and a thin split line below. It only reports
 * its button clicks and shows the date it is given; the owner changes the month.
 *
 *     bar->setDateFormat(ZRCalendarNaviBar::YearMonthSuffixed, "Y", "M");
 *     bar->setCurrentDate(QDate(2024, 3, 5)); // "2024Y 03M"
 */
class TARNWIDGETS_EXPORT ZRCalendarNaviBar : public ZRWidget
{
    Q_OBJECT

public:
    /// How the label is built from a date; any other value gives an empty label.
    enum EDateFormat : int {
        YearMonthSuffixed = 0,  ///< year, first text, a space, two-digit month, second text
        YearMonthSeparated = 1, ///< year, first text, two-digit month
    };

    explicit ZRCalendarNaviBar(double ratio = 1.0, QWidget* parent = nullptr);

    /// Shows the month of `date` in the label. An invalid date is refused and logged.
    void setCurrentDate(const QDate& date);
    /// Takes effect at the next setCurrentDate().
    void setDateFormat(EDateFormat format, const QString& firstText, const QString& secondText);
    /// Colours the label; the colour's alpha is not carried.
    void setDateTextColor(const QColor& color);
    void showSplitline(bool show);

Q_SIGNALS:
    void prevYearBtnClicked();
    void prevMonthBtnClicked();
    void nextMonthBtnClicked();
    void nextYearBtnClicked();

protected:
    /// English short month names ("Mar 2024") instead of the date format; takes effect at
    /// the next setCurrentDate().
    void setLanguageType(bool english);

    void drawUI();
    void initConnect();
    void initData();
    void resizeUI();

private:
    void applyDateTextColor();

    ZRThemeColor m_dateTextColor{ZRTheme::Text};
    friend class ZRCalendarWidget;

    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_buttonLayout = nullptr;
    ZRImageButton* m_nextYearBtn = nullptr;
    ZRImageButton* m_prevYearBtn = nullptr;
    QLabel* m_dateLabel = nullptr;
    ZRImageButton* m_nextMonthBtn = nullptr;
    ZRImageButton* m_prevMonthBtn = nullptr;
    EDateFormat m_dateFormat = YearMonthSeparated;
    QString m_firstText = QStringLiteral("/");
    QString m_secondText = QStringLiteral("/");
    ZRStyledMaskFrame* m_splitLine = nullptr;
    bool m_languageType = false;
};

#endif // ZRCALENDARNAVIBAR_H
