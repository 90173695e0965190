// SPDX-License-Identifier: MIT
#ifndef ZRABSTRACTFOOTERBAR_H
#define ZRABSTRACTFOOTERBAR_H

#include "zrstyledmaskframe.h"

/**
 * The page-navigation bar at the bottom of a ZRFramelessWidget. On its own it is an empty,
 * square-cornered strip that never emits anything; a footer with real controls derives
 * from it, implements the setters and emits the four signals, which the window forwards
 * to its handle...() hooks.
 */
class TARNWIDGETS_EXPORT ZRAbstractFooterbar : public ZRStyledMaskFrame
{
    Q_OBJECT

public:
    explicit ZRAbstractFooterbar(double ratio = 1.0, QWidget* parent = nullptr);

public Q_SLOTS:
    virtual void setTotalPage(int total);
    virtual void setCurPage(int page);
    virtual void setPrevBtnVisible(bool visible);
    virtual void setPrevBtnEnable(bool enable);
    virtual void setNextBtnVisible(bool visible);
    virtual void setNextBtnEnable(bool enable);
    virtual void setInputPageEnable(bool enable);

Q_SIGNALS:
    void prevBtnClicked();
    void nextBtnClicked();
    void inputReturnPressed(int pageNum);
    void pageEditFocusChanged(bool focus);
};

#endif // ZRABSTRACTFOOTERBAR_H
