// SPDX-License-Identifier: MIT
#ifndef ZRTHEME_P_H
#define ZRTHEME_P_H

#include "zrtheme.h"

#include <QByteArray>
#include <QObject>

#include <memory>

namespace ZRThemePrivate {

/// \a svg with the designed icon colours replaced by their roles in the current theme; the
/// document itself in Light.
QByteArray themedSvg(const QByteArray& svg);

/**
 * Gives a child (or an inherited property) the colour of \a role now and at every switch of
 * the theme, for as long as \a context lives, as long as it still shows the colour put there
 * last: a colour the application set on it in between is left alone.
 *
 *     ZRThemePrivate::follow(this, ZRTheme::Divider, [this] { return m_line->bkColor(); },
 *                            [this](const QColor& c) { m_line->setBKColor(c); });
 */
template <class Get, class Set>
void follow(QObject* context, ZRTheme::Role role, Get get, Set set)
{
    auto last = std::make_shared<QColor>(ZRTheme::instance()->color(role));
    set(*last);
    QObject::connect(ZRTheme::instance(), &ZRTheme::changed, context, [last, role, get, set] {
        if (get() != *last)
            return;
        *last = ZRTheme::instance()->color(role);
        set(*last);
    });
}

/// Calls \a apply at every switch of the theme, for as long as \a context lives.
template <class Apply>
void onChanged(QObject* context, Apply apply)
{
    QObject::connect(ZRTheme::instance(), &ZRTheme::changed, context, apply);
}

} // namespace ZRThemePrivate

#endif // ZRTHEME_P_H
