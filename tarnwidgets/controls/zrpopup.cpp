// SPDX-License-Identifier: MIT
#include "zrpopup.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>

// A frameless tool window that closes itself on a press elsewhere or on Escape, as its close
// policy says. The constructor hooks it into the application object, so presses on other widgets
// reach eventFilter(), which weighs them against the policy, the auto-close flag and the cursor
// position. Entering the popup clears that flag and leaving sets it, so a press under a hovering
// cursor does not close it. Escape goes through keyPressEvent() instead, which ignores the flag.
ZRPopup::ZRPopup(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    QCoreApplication::instance()->installEventFilter(this);
}

void ZRPopup::setClosePolicy(ClosePolicy policy)
{
    m_closePolicy = policy;
}

void ZRPopup::setNoMouseReplay(bool noReplay)
{
    m_noMouseReplay = noReplay;
}

bool ZRPopup::allowAutoClose() const
{
    return m_allowAutoClose;
}

void ZRPopup::setAllowAutoClose(bool allow)
{
    if (allow == m_allowAutoClose)
        return;
    m_allowAutoClose = allow;
    Q_EMIT allowAutoCloseChanged();
}

bool ZRPopup::childNoHandleClose() const
{
    return m_childNoHandleClose;
}

void ZRPopup::setChildNoHandleClose(bool noHandle)
{
    if (noHandle == m_childNoHandleClose)
        return;
    m_childNoHandleClose = noHandle;
    Q_EMIT childNoHandleCloseChanged();
}

bool ZRPopup::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: the cheap tests come first and the
    // cursor test only when they have not decided.
    if (!isVisible())
        return QObject::eventFilter(watched, event);
    if (!m_allowAutoClose || watched == this || m_closePolicy == NoAutoClose)
        return QObject::eventFilter(watched, event);
    // Unless m_noMouseReplay is set, a cursor over the parent keeps the popup open under every
    // policy.
    if (!m_noMouseReplay && parentWidgetIsActiveWindow())
        return QObject::eventFilter(watched, event);

    const bool isPress = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TabletPress;
    switch (m_closePolicy) {
    case CloseOnPressOutside:
    case CloseOnPressOutsideAlias:
    case CloseOnPressOutsideOrEscape:
        if (!isPress)
            return QObject::eventFilter(watched, event);
        break;
    case CloseOnPressOutsideParent:
    case CloseOnPressOutsideParentAlias:
    case CloseOnPressOutsideParentOrEscape:
        // Asked again because the test above is skipped when m_noMouseReplay is set.
        if (!isPress || parentWidgetIsActiveWindow())
            return QObject::eventFilter(watched, event);
        break;
    default:
        // CloseOnEscape ends here: presses mean nothing to it.
        return QObject::eventFilter(watched, event);
    }

    // Qt delivers a press to the native window object before the widget under the cursor;
    // childNoHandle() passes over both window objects and the popup's own widgets, leaving the
    // decision to the widget's event.
    if (m_childNoHandleClose && childNoHandle(watched))
        return QObject::eventFilter(watched, event);

    close();
    return QObject::eventFilter(watched, event);
}

void ZRPopup::keyPressEvent(QKeyEvent* event)
{
    if (isVisible() && m_closePolicy != NoAutoClose && event->key() == Qt::Key_Escape
        && (m_closePolicy == CloseOnEscape || m_closePolicy == CloseOnPressOutsideOrEscape
            || m_closePolicy == CloseOnPressOutsideParentOrEscape))
        close();
    QWidget::keyPressEvent(event);
}

void ZRPopup::enterEvent(QEvent* event)
{
    setAllowAutoClose(false);
    QWidget::enterEvent(event);
}

void ZRPopup::leaveEvent(QEvent* event)
{
    setAllowAutoClose(true);
    QWidget::leaveEvent(event);
}

void ZRPopup::showEvent(QShowEvent* event)
{
    ZRWidget::showEvent(event);
}

// True while the cursor is inside the parent's rectangle in screen coordinates; activation plays
// no part, and without a parent it is false.
bool ZRPopup::parentWidgetIsActiveWindow()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return false;
    const QRect globalRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    return globalRect.contains(QCursor::pos(), false);
}

bool ZRPopup::childNoHandle(QObject* obj)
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
