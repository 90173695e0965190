// SPDX-License-Identifier: MIT
#ifndef ZRTIPTIMERS_P_H
#define ZRTIPTIMERS_P_H

class QString;
class QTimer;
class QWidget;

// The show and hide timing shared by ZRToolTip and ZRArrowToolTip. Each tip owns its two
// repeating timers and connects their timeouts to its own handlers; these functions start,
// stop, show and hide, and say what either timeout does.
namespace ZRTipTimers {

/// Shows `tip` now and starts `showTimer` with `msecs`; 0 or less only stops the timer.
void showTips(QWidget* tip, QTimer* showTimer, int msecs);
/// Stops both timers, then hides `tip` now (0 or less) or starts `hideTimer` with `msecs`.
void hideTips(QWidget* tip, QTimer* showTimer, QTimer* hideTimer, int msecs);
/// What both timeouts do, at every tick of the still repeating timer: empties `text` and
/// hides `tip`.
void expire(QWidget* tip, QString& text);

} // namespace ZRTipTimers

#endif // ZRTIPTIMERS_P_H
