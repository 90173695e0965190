// SPDX-License-Identifier: MIT
#include "zrabstractfooterbar.h"

// Sets up a frame with no border and a corner radius of 0. The page and button setters here ignore
// their argument, so calling these versions changes nothing.
ZRAbstractFooterbar::ZRAbstractFooterbar(double ratio, QWidget* parent)
    : ZRStyledMaskFrame(ratio, parent)
{
    setBorderWidth(0);
    setBorderRadius(0);
    setStyledMaskType(RoundedRectMask, true);
}

void ZRAbstractFooterbar::setTotalPage(int) {}

void ZRAbstractFooterbar::setCurPage(int) {}

void ZRAbstractFooterbar::setPrevBtnVisible(bool) {}

void ZRAbstractFooterbar::setPrevBtnEnable(bool) {}

void ZRAbstractFooterbar::setNextBtnVisible(bool) {}

void ZRAbstractFooterbar::setNextBtnEnable(bool) {}

void ZRAbstractFooterbar::setInputPageEnable(bool) {}
