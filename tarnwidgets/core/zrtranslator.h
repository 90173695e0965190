// SPDX-License-Identifier: MIT
#ifndef ZRTRANSLATOR_H
#define ZRTRANSLATOR_H

#include "tarnwidgets_export.h"

#include <QLocale>
#include <QString>

/**
 * The translations of the library's own texts ("Today", the day names, the names read out
 * by screen readers). They are built into the library; one call after the application
 * object exists switches them, and every control follows at the next turn of the event
 * loop (texts the application set itself stay as they are).
 *
 *     TarnWidgets::installTranslator(QLocale::system());
 */
namespace TarnWidgets {

/// Replaces the library's translator with the one for `locale`. Returns whether one was
/// found; without one (English, or a language not shipped) the texts are English.
TARNWIDGETS_EXPORT bool installTranslator(const QLocale& locale = QLocale());

/// The languages shipped, as locale names ("de_DE"), English not included.
TARNWIDGETS_EXPORT QStringList availableTranslations();

} // namespace TarnWidgets

#endif // ZRTRANSLATOR_H
