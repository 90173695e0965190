// SPDX-License-Identifier: MIT
#ifndef ZRABSTRACTTITLEBAR_H
#define ZRABSTRACTTITLEBAR_H

#include "zrstyledmaskframe.h"

class QColor;
class QFont;
class QString;

/**
 * What every title bar offers a ZRFramelessWidget: signals for its minimize, maximize and
 * close buttons and a set of virtual setters, all empty here. ZRBaseStyleTitleBar is the
 * standard implementation; install another with ZRFramelessWidget::setCustomTitleBar().
 */
class TARNWIDGETS_EXPORT ZRAbstractTitleBar : public ZRStyledMaskFrame
{
    Q_OBJECT

public:
    explicit ZRAbstractTitleBar(double ratio = 1.0, QWidget* parent = nullptr);

public Q_SLOTS:
    /// Told by the window whenever it is shown maximized or no longer so.
    virtual void updateMaxBtnStatus(bool maximized);
    virtual void setTitleTextColor(const QColor& color);
    virtual void setTitleTextFont(const QFont& font);
    virtual void setTitleText(const QString& text);
    virtual void setMinBtnVisible(bool visible);
    virtual void setMinBtnEnable(bool enable);
    virtual void setMaxBtnVisible(bool visible);
    virtual void setMaxBtnEnable(bool enable);
    virtual void setCloseBtnVisible(bool visible);
    virtual void setCloseBtnEnable(bool enable);
    virtual void setTitleTipsEnable(bool enable);
    /// Called by the window whenever it moves.
    virtual void hideToolTip();

Q_SIGNALS:
    void minBtnClicked();
    void maxBtnClicked();
    void closeBtnClicked();
};

#endif // ZRABSTRACTTITLEBAR_H
