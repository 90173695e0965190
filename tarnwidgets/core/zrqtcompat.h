// SPDX-License-Identifier: MIT
#ifndef ZRQTCOMPAT_H
#define ZRQTCOMPAT_H

#include <QtGlobal>
#include <QDate>
#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPoint>
#include <QGuiApplication>
#include <QStyleHints>

/**
 * The few places where Qt 5.15 and Qt 6 differ in a type the library's API shows. Every
 * version test of the library lives here, so that the controls are written once.
 *
 * A subclass that overrides an enter handler or the calendar's cell painter uses the same
 * names, and so builds against either Qt:
 *
 *     struct Button : ZRPushButton {
 *         void enterEvent(ZREnterEvent* e) override { ZRPushButton::enterEvent(e); }
 *     };
 *     struct Grid : ZRCalendarControl {
 *         void paintCell(QPainter* p, const QRect& r, ZRCellDate d) const override { ZRCalendarControl::paintCell(p, r, d); }
 *     };
 */
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QEnterEvent>
/// The argument of QWidget::enterEvent(): QEnterEvent on Qt 6, QEvent on Qt 5.
using ZREnterEvent = QEnterEvent;
/// The date argument of QCalendarWidget::paintCell(): a QDate on Qt 6, a const reference on Qt 5.
using ZRCellDate = QDate;
#else
using ZREnterEvent = QEvent;
using ZRCellDate = const QDate&;
#endif

namespace ZRQtCompat {

/**
 * A font weight on Qt 5's scale (0 to 99: 0 thin, 25 light, 50 normal, 63 demi-bold,
 * 75 bold, 87 black; out-of-range values are clamped) as the QFont::Weight of the Qt in
 * use. On Qt 5 that is the value itself; Qt 6 counts from 1 to 1000 (400 normal, 700 bold),
 * and the named weights map onto their Qt 6 counterparts, values between them in
 * proportion.
 */
inline QFont::Weight fontWeight(int qt5Weight)
{
    const int w = qBound(0, qt5Weight, 99);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 5's named weights and 99, with the Qt 6 weight each one stands for.
    static constexpr int from[] = {0, 12, 25, 50, 57, 63, 75, 81, 87, 99};
    static constexpr int to[] = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    int i = 1;
    while (w > from[i])
        ++i;
    const int span = from[i] - from[i - 1];
    const int scaled = to[i - 1] + ((w - from[i - 1]) * (to[i] - to[i - 1]) + span / 2) / span;
    return static_cast<QFont::Weight>(scaled);
#else
    return static_cast<QFont::Weight>(w);
#endif
}

/// The event's position on the screen, in whole pixels.
inline QPoint globalPos(const QMouseEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->globalPosition().toPoint();
#else
    return event->globalPos();
#endif
}

/// The hover position in the receiving widget, in whole pixels.
inline QPoint pos(const QHoverEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

/// The desktop's colour scheme as Qt reports it: 1 dark, 2 light, 0 when Qt does not know
/// or is older than 6.5 (the values of the desktop portal's "color-scheme").
inline int colorScheme()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
        return 1;
    case Qt::ColorScheme::Light:
        return 2;
    default:
        return 0;
    }
#else
    return 0;
#endif
}

/// Calls \a f whenever colorScheme() changes, for as long as \a context lives.
template <typename F>
inline void onColorSchemeChanged(QObject* context, F f)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, context, f);
#else
    Q_UNUSED(context)
    Q_UNUSED(f)
#endif
}

} // namespace ZRQtCompat

#endif // ZRQTCOMPAT_H
