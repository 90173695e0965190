// SPDX-License-Identifier: MIT
#ifndef ZRRATIO_P_H
#define ZRRATIO_P_H

#include <QtGlobal>

#include <cmath>
#include <limits>

// Ratio scaling used by every control: a design length times the control's ratio.
// Non-finite products (a NaN or infinite ratio) give 0, and results are clamped to the
// int range, so a bad ratio can never turn into undefined behaviour.
//
// Every ratio setter decides "nothing changed" with same() and then follows the house form:
//     if (ZRRatio::same(m_ratio, ratio)) return; m_ratio = ratio; ...; Q_EMIT ratioChanged();
// Any value is stored as given, 0 and negative ones included.

namespace ZRRatio {

/// Exact equality, except that NaN equals NaN: storing NaN again is not a change, so a
/// binding that writes the ratio back cannot loop. 0 and -0 are the same (they scale alike).
inline bool same(double stored, double value)
{
    return stored == value || (std::isnan(stored) && std::isnan(value));
}

/// same(), widened by Qt's fuzzy tolerance (|a - b| x 10^12 <= min(|a|, |b|)) for the one
/// control that compares that way. Unlike qFuzzyCompare, two NaNs or two equal infinities
/// are the same, and 0 only matches 0.
inline bool nearlySame(double stored, double value)
{
    if (same(stored, value))
        return true;
    if (!std::isfinite(stored) || !std::isfinite(value))
        return false;
    return std::abs(stored - value) * 1e12 <= qMin(std::abs(stored), std::abs(value));
}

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
