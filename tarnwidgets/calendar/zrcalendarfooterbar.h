// SPDX-License-Identifier: MIT
#ifndef ZRCALENDARFOOTERBAR_H
#define ZRCALENDARFOOTERBAR_H

#include "zrwidget.h"

#include <QString>

class QHBoxLayout;
class ZRTextButton;

/**
 * The calendar's bottom bar: one centred "Today" text button whose clicks it reports.
 *
 *     connect(footer, &ZRCalendarFooterBar::controlButtonClicked, this, &Owner::goToToday);
 */
class TARNWIDGETS_EXPORT ZRCalendarFooterBar : public ZRWidget
{
    Q_OBJECT

public:
    explicit ZRCalendarFooterBar(double ratio = 1.0, QWidget* parent = nullptr);

    ZRTextButton* controlButton() const;
    void setControlBtnText(const QString& text);
    /// A disabled button's clicks emit nothing.
    void setEnableContrlButton(bool enable);

Q_SIGNALS:
    void controlButtonClicked();

protected:
    void drawUI();
    void initConnect();
    void initData();
    void resizeUI();

private:
    QHBoxLayout* m_layout = nullptr;
    ZRTextButton* m_controlButton = nullptr;
};

#endif // ZRCALENDARFOOTERBAR_H
