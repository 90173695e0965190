// SPDX-License-Identifier: MIT
#ifndef ZRMOUSEAREA_P_H
#define ZRMOUSEAREA_P_H

#include "tarnwidgets_export.h"

#include <QtGlobal>

// The clock the mouse area's click counter reads: milliseconds of a steady clock. Tests
// replace it to drive click series with exact gaps; nullptr restores the steady clock.
namespace ZRMouseAreaClock {

using Source = qint64 (*)();

TARNWIDGETS_EXPORT void setSource(Source source);
qint64 nowMs();

} // namespace ZRMouseAreaClock

#endif // ZRMOUSEAREA_P_H
