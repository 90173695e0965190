// SPDX-License-Identifier: MIT
#include "zrpopupex.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>

// Adds closing on an outside press or on Escape to a ZRFramelessWidget shown as a tool window. Its
// filter sits on the application object and sees events for all widgets in the GUI thread; those
// that the policy, the auto-close flag or the cursor position rule out go straight to the base
// class's filter. The enter and leave handlers drive the auto-close flag, so code that sets it by
// hand loses its setting at the next crossing of the border. The Escape key is handled on its own
// in keyPressEvent().
ZRPopupEx::ZRPopupEx(double ratio, QWidget* parent)
    : ZRFramelessWidget(ratio, parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    QCoreApplication::instance()->installEventFilter(this);
}

void ZRPopupEx::setClosePolicy(ClosePolicy policy)
{
    m_closePolicy = policy;
}

void ZRPopupEx::setNoMouseReplay(bool noReplay)
{
    m_noMouseReplay = noReplay;
}

bool ZRPopupEx::allowAutoClose() const
{
    return m_allowAutoClose;
}

void ZRPopupEx::setAllowAutoClose(bool allow)
{
    // Stops repeated enter or leave events from emitting the signal when nothing changed.
    if (allow == m_allowAutoClose)
        return;
    m_allowAutoClose = allow;
    Q_EMIT allowAutoCloseChanged();
}

bool ZRPopupEx::childNoHandleClose() const
{
    return m_childNoHandleClose;
}

void ZRPopupEx::setChildNoHandleClose(bool noHandle)
{
    if (noHandle == m_childNoHandleClose)
        return;
    m_childNoHandleClose = noHandle;
    Q_EMIT childNoHandleCloseChanged();
}

bool ZRPopupEx::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: the cheap tests come first and the
    // cursor test only when they have not decided.
    if (!isVisible())
        return ZRFramelessWidget::eventFilter(watched, event);
    if (!m_allowAutoClose || watched == this || m_closePolicy == NoAutoClose)
        return ZRFramelessWidget::eventFilter(watched, event);
    // Comes before the policy is looked at, so it also shields the parent under
    // CloseOnPressOutside, unless m_noMouseReplay is set.
    if (!m_noMouseReplay && parentWidgetIsActiveWindow())
        return ZRFramelessWidget::eventFilter(watched, event);

    const bool isPress = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TabletPress;
    switch (m_closePolicy) {
    case CloseOnPressOutside:
    case CloseOnPressOutsideAlias:
    case CloseOnPressOutsideOrEscape:
        if (!isPress)
            return ZRFramelessWidget::eventFilter(watched, event);
        break;
    case CloseOnPressOutsideParent:
    case CloseOnPressOutsideParentAlias:
    case CloseOnPressOutsideParentOrEscape:
        if (!isPress || parentWidgetIsActiveWindow())
            return ZRFramelessWidget::eventFilter(watched, event);
        break;
    default:
        return ZRFramelessWidget::eventFilter(watched, event);
    }

    if (m_childNoHandleClose && childNoHandle(watched))
        return ZRFramelessWidget::eventFilter(watched, event);

    close();
    // Closing does not swallow the press: the base class's filter still decides whether it goes on
    // to its target.
    return ZRFramelessWidget::eventFilter(watched, event);
}

void ZRPopupEx::keyPressEvent(QKeyEvent* event)
{
    // Needs the key event to reach this widget, so the popup or a child that passes the key on
    // must have the focus.
    if (isVisible() && m_closePolicy != NoAutoClose && event->key() == Qt::Key_Escape
        && (m_closePolicy == CloseOnEscape || m_closePolicy == CloseOnPressOutsideOrEscape
            || m_closePolicy == CloseOnPressOutsideParentOrEscape))
        close();
    QWidget::keyPressEvent(event);
}

void ZRPopupEx::enterEvent(QEvent* event)
{
    setAllowAutoClose(false);
    QWidget::enterEvent(event);
}

void ZRPopupEx::leaveEvent(QEvent* event)
{
    setAllowAutoClose(true);
    QWidget::leaveEvent(event);
}

void ZRPopupEx::showEvent(QShowEvent* event)
{
    ZRFramelessWidget::showEvent(event);
}

bool ZRPopupEx::parentWidgetIsActiveWindow()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return false;
    const QRect globalRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    return globalRect.contains(QCursor::pos(), false);
}

// A widget counts when the popup is found on its parent chain, itself included, so a dialog
// parented to the popup counts too. Objects that are not widgets count only when they are windows.
bool ZRPopupEx::childNoHandle(QObject* obj)
{
    if (!obj)
        return false;
    if (obj->isWidgetType()) {
        for (QObject* o = obj; o; o = o->parent()) {
            if (o == this)
                return true;
        }
        return false;
    }
    return obj->isWindowType();
}
