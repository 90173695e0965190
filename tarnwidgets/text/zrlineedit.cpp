// SPDX-License-Identifier: MIT
#include "zrlineedit.h"

#include "zraccessible_p.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>

// Clears the edit's focus on an outside press by filtering the whole application's events, since
// such a press is delivered to another object and not to the edit.
ZRLineEdit::ZRLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    ZRAccessible::nameAfterPlaceholder(this);
}

void ZRLineEdit::setClickOutsideClearFocusEnable(bool enable)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Removing first keeps a repeated "on" from installing the filter twice.
    app->removeEventFilter(this);
    if (enable)
        app->installEventFilter(this);
}

bool ZRLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TabletPress)
        && hasFocus()) {
        // The cursor is compared in screen coordinates; passing false counts the edge pixels as
        // inside.
        const QRect globalRect(mapToGlobal(QPoint(0, 0)), size());
        if (!globalRect.contains(QCursor::pos(), false))
            clearFocus();
    }
    return QObject::eventFilter(watched, event);
}
