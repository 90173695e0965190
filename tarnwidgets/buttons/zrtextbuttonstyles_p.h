// SPDX-License-Identifier: MIT
#ifndef ZRTEXTBUTTONSTYLES_P_H
#define ZRTEXTBUTTONSTYLES_P_H

#include "tarnwidgets_export.h"

#include <QColor>

/**
 * The fourteen predefined colour styles of ZRTextButton, built once at first use and
 * shared by every button (a button copies a style's colours into its own slots, so the
 * table can be rebuilt at any time: call invalidate() when the colours change, e.g. on a
 * theme switch, and the next lookup builds it again). GUI thread only.
 */
namespace ZRTextButtonStyles {

constexpr int kCount = 14;

/// Background, border and text colours, each in the order primary, hovered, pressed, disabled.
struct Colors
{
    QColor bg[4];
    QColor bd[4];
    QColor txt[4];
};

/// The colours of predefined style \a style (1 to 14), or null for any other value.
TARNWIDGETS_EXPORT const Colors* of(int style);

/// Drops the table; the next of() builds it again.
TARNWIDGETS_EXPORT void invalidate();

} // namespace ZRTextButtonStyles

#endif // ZRTEXTBUTTONSTYLES_P_H
