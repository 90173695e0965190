// SPDX-License-Identifier: MIT
#include "zrpopupfilter_p.h"

#include "zrpopup.h"

#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

ZRPopupFilter::ZRPopupFilter(QWidget* popup)
    : m_popup(popup)
{
}

void ZRPopupFilter::setClosePolicy(int policy)
{
    m_closePolicy = policy;
}

void ZRPopupFilter::setNoMouseReplay(bool noReplay)
{
    m_noMouseReplay = noReplay;
}

bool ZRPopupFilter::allowAutoClose() const
{
    return m_allowAutoClose;
}

bool ZRPopupFilter::setAllowAutoClose(bool allow)
{
    if (allow == m_allowAutoClose)
        return false;
    m_allowAutoClose = allow;
    return true;
}

bool ZRPopupFilter::childNoHandleClose() const
{
    return m_childNoHandleClose;
}

bool ZRPopupFilter::setChildNoHandleClose(bool noHandle)
{
    if (noHandle == m_childNoHandleClose)
        return false;
    m_childNoHandleClose = noHandle;
    return true;
}

bool ZRPopupFilter::closesOn(QObject* watched, QEvent* event) const
{
    // Every event of the application passes here: the cheap tests come first and the
    // cursor test only when they have not decided.
    if (!m_popup->isVisible())
        return false;
    if (!m_allowAutoClose || watched == m_popup || m_closePolicy == ZRPopup::NoAutoClose)
        return false;
    if (!m_noMouseReplay && cursorOverParent())
        return false;

    const bool isPress = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TabletPress;
    switch (m_closePolicy) {
    case ZRPopup::CloseOnPressOutside:
    case ZRPopup::CloseOnPressOutsideAlias:
    case ZRPopup::CloseOnPressOutsideOrEscape:
        if (!isPress)
            return false;
        break;
    case ZRPopup::CloseOnPressOutsideParent:
    case ZRPopup::CloseOnPressOutsideParentAlias:
    case ZRPopup::CloseOnPressOutsideParentOrEscape:
        if (!isPress || cursorOverParent())
            return false;
        break;
    default:
        return false;
    }

    return !(m_childNoHandleClose && isOwnOrNative(watched));
}

bool ZRPopupFilter::closesOnKey(const QKeyEvent* event) const
{
    return m_popup->isVisible() && m_closePolicy != ZRPopup::NoAutoClose && event->key() == Qt::Key_Escape
           && (m_closePolicy == ZRPopup::CloseOnEscape || m_closePolicy == ZRPopup::CloseOnPressOutsideOrEscape
               || m_closePolicy == ZRPopup::CloseOnPressOutsideParentOrEscape);
}

bool ZRPopupFilter::cursorOverParent() const
{
    QWidget* parent = m_popup->parentWidget();
    if (!parent)
        return false;
    const QRect globalRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    return globalRect.contains(QCursor::pos(), false);
}

bool ZRPopupFilter::isOwnOrNative(QObject* obj) const
{
    if (!obj)
        return false;
    if (obj->isWidgetType()) {
        for (QObject* o = obj; o; o = o->parent()) {
            if (o == m_popup)
                return true;
        }
        return false;
    }
    return obj->isWindowType();
}
