// SPDX-License-Identifier: MIT
#include "zrabstracttitlebar.h"

// Sets up a borderless title bar frame with corners rounded by 4 and gives its slots empty bodies.
// A derived bar can thus override just the slots it has controls for, while the window may call
// the others to no effect.
ZRAbstractTitleBar::ZRAbstractTitleBar(double ratio, QWidget* parent)
    : ZRStyledMaskFrame(ratio, parent)
{
    setBorderRadius(4);
    setBorderWidth(0);
}

void ZRAbstractTitleBar::updateMaxBtnStatus(bool) {}

void ZRAbstractTitleBar::setTitleTextColor(const QColor&) {}

void ZRAbstractTitleBar::setTitleTextFont(const QFont&) {}

void ZRAbstractTitleBar::setTitleText(const QString&) {}

void ZRAbstractTitleBar::setMinBtnVisible(bool) {}

void ZRAbstractTitleBar::setMinBtnEnable(bool) {}

void ZRAbstractTitleBar::setMaxBtnVisible(bool) {}

void ZRAbstractTitleBar::setMaxBtnEnable(bool) {}

void ZRAbstractTitleBar::setCloseBtnVisible(bool) {}

void ZRAbstractTitleBar::setCloseBtnEnable(bool) {}

void ZRAbstractTitleBar::setTitleTipsEnable(bool) {}

void ZRAbstractTitleBar::hideToolTip() {}
