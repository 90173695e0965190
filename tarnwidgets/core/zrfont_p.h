// SPDX-License-Identifier: MIT
#ifndef ZRFONT_P_H
#define ZRFONT_P_H

#include <QFont>

// Font pixel sizes below 1 are never applied: QFont refuses them with a warning, and a ratio
// of 0 or a tiny one produces them. Callers keep the font they had instead.
namespace ZRFont {

inline bool isApplicable(int pixelSize)
{
    return pixelSize >= 1;
}

/// Sets `pixelSize` on `font` when it is applicable; returns whether it was.
inline bool setPixelSize(QFont& font, int pixelSize)
{
    if (!isApplicable(pixelSize))
        return false;
    font.setPixelSize(pixelSize);
    return true;
}

} // namespace ZRFont

#endif // ZRFONT_P_H
