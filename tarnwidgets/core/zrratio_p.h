// SPDX-License-Identifier: MIT
#ifndef ZRRATIO_P_H
#define ZRRATIO_P_H

#include <QtGlobal>

#include <cmath>
#include <limits>

// Ratio scaling used by every control: a design length times the control's ratio.
// Non-finite products (a NaN or infinite ratio) give 0, and results are clamped to the
// int range, so a bad ratio can never turn into undefined behaviour.

namespace ZRRatio {

inline int clampToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(qBound(lo, v, hi));
}

/// design × ratio, truncated toward zero.
inline int scaled(double design, double ratio)
{
    return clampToInt(std::trunc(design * ratio));
}

/// design × ratio, rounded up.
inline int scaledCeil(double design, double ratio)
{
    return clampToInt(std::ceil(design * ratio));
}

} // namespace ZRRatio

#endif // ZRRATIO_P_H
