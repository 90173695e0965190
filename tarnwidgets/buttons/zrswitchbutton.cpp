// SPDX-License-Identifier: MIT
#include "zrswitchbutton.h"

#include "zrratio_p.h"

#include <QVariant>

// Turns the ratio into pixel sizes for the indicator, written as a rule in the widget's own style
// sheet. A changed ratio reaches that rule from setRatio() through updateSize() to resizeUI().
ZRSwitchButton::ZRSwitchButton(double ratio, QWidget* parent)
    : QCheckBox(parent)
{
    setRatio(ratio);
    setProperty("class", QStringLiteral("zrSwitchButton"));
    setCursor(Qt::PointingHandCursor);
    // Needed even after setRatio(): a ratio equal to the initial 1.0 returns early there, which
    // would leave the indicator unsized.
    resizeUI();
}

ZRSwitchButton::ZRSwitchButton(QWidget* parent)
    : ZRSwitchButton(1.0, parent)
{
}

double ZRSwitchButton::ratio() const
{
    return m_ratio;
}

void ZRSwitchButton::setRatio(double ratio)
{
    if (ZRRatio::same(m_ratio, ratio))
        return;
    m_ratio = ratio;
    Q_EMIT ratioChanged();
    updateSize();
}

void ZRSwitchButton::updateSize()
{
    resizeUI();
}

void ZRSwitchButton::initUI() {}

void ZRSwitchButton::initData() {}

void ZRSwitchButton::initConnect() {}

void ZRSwitchButton::resizeUI()
{
    setStyleSheet(QStringLiteral("ZRSwitchButton.zrSwitchButton::indicator{width:%1px;height: %2px;}")
                      .arg(ZRRatio::scaled(34, m_ratio))
                      .arg(ZRRatio::scaled(18, m_ratio)));
}
