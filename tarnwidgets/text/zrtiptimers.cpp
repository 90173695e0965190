// SPDX-License-Identifier: MIT
#include "zrtiptimers_p.h"

#include <QString>
#include <QTimer>
#include <QWidget>

namespace ZRTipTimers {

// Runs a tip's visibility on timers that its caller owns and connects; expire() is the common end
// of both countdowns.
void showTips(QWidget* tip, QTimer* showTimer, int msecs)
{
    if (showTimer->isActive())
        showTimer->stop();
    if (msecs <= 0)
        return;
    showTimer->setInterval(msecs);
    showTimer->start();
    tip->show();
}

void hideTips(QWidget* tip, QTimer* showTimer, QTimer* hideTimer, int msecs)
{
    if (hideTimer->isActive())
        hideTimer->stop();
    // Left running, a show countdown would later empty the text that an immediate hide keeps.
    if (showTimer->isActive())
        showTimer->stop();
    if (msecs <= 0) {
        tip->hide();
        return;
    }
    hideTimer->setInterval(msecs);
    hideTimer->start();
}

void expire(QWidget* tip, QString& text)
{
    text.clear();
    tip->hide();
}

} // namespace ZRTipTimers
