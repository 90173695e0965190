// SPDX-License-Identifier: MIT
#ifndef BENCH_STATS_H
#define BENCH_STATS_H

#include <QString>

#include <algorithm>
#include <vector>

// The middle of a set of timings (the mean of the two middle ones for an even count), and a
// duration in nanoseconds written with the unit that keeps it readable.
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

inline QString formatNs(double ns)
{
    if (ns >= 1e6)
        return QString::number(ns / 1e6, 'f', 2) + QStringLiteral(" ms");
    if (ns >= 1e3)
        return QString::number(ns / 1e3, 'f', 1) + QStringLiteral(" us");
    return QString::number(ns, 'f', 0) + QStringLiteral(" ns");
}

#endif // BENCH_STATS_H
