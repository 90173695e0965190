// SPDX-License-Identifier: MIT
#include "zrpopupfilter_p.h"

#include "zrpopup.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>
#include <QKeyEvent>
#include <QWidget>

// Decides when a popup closes and routes application events to the popups on screen. ZRPopupFilter
// holds one popup's settings and only answers questions; the popup does the closing.
// ZRPopupWatcher is the single filter on the application and passes an event to the visible
// popups' eventFilter(), which asks closesOn(). Its m_visible list decides whether it is
// installed, while m_popups gives the order of the calls.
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
    // A press on the popup itself is not outside. Its children pass this test and are held back by
    // m_allowAutoClose or, further down, by m_childNoHandleClose.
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
    // CloseOnEscape ends here, since presses do not matter to it and closesOnKey() handles the
    // key.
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
    // A parent at global (100, 50) of size 80 by 20 covers x 100 to 179 and y 50 to 69; passing
    // false counts those edge pixels as inside.
    const QRect globalRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    return globalRect.contains(QCursor::pos(), false);
}

bool ZRPopupFilter::isOwnOrNative(QObject* obj) const
{
    if (!obj)
        return false;
    if (obj->isWidgetType()) {
        // Follows object parents, not geometry, so a separate window parented to a child of the
        // popup counts as its own.
        for (QObject* o = obj; o; o = o->parent()) {
            if (o == m_popup)
                return true;
        }
        return false;
    }
    // Qt hands a press to the native window object before the widget under it. If that first pass
    // counted as outside, a press on the popup's own child would close it before the child was
    // looked at.
    return obj->isWindowType();
}

ZRPopupWatcher::ZRPopupWatcher(QObject* parent)
    : QObject(parent)
{
}

ZRPopupWatcher* ZRPopupWatcher::instance(bool create)
{
    // Owned by the application object, so it goes with it; a new application gets a new one.
    static QPointer<ZRPopupWatcher> watcher;
    // The QPointer turns null when the application object deletes the watcher. Without an
    // application the result stays null, so callers test it.
    if (!watcher && create && QCoreApplication::instance())
        watcher = new ZRPopupWatcher(QCoreApplication::instance());
    return watcher;
}

void ZRPopupWatcher::registerPopup(QWidget* popup)
{
    if (ZRPopupWatcher* w = instance(true))
        w->m_popups.append(popup);
}

void ZRPopupWatcher::unregisterPopup(QWidget* popup)
{
    ZRPopupWatcher* w = instance(false);
    if (!w)
        return;
    const int index = w->m_popups.indexOf(popup);
    if (index >= 0) {
        // A dispatch in progress walks the list by index: leave a hole instead of shifting.
        if (w->m_dispatchDepth > 0)
            w->m_popups[index] = nullptr;
        else
            w->m_popups.remove(index);
    }
    // A popup destroyed while shown no longer gets its Hide through its own event() override, so
    // its visible entry has to go here.
    w->m_visible.removeAll(popup);
    w->updateInstalled();
}

void ZRPopupWatcher::popupEvent(QWidget* popup, const QEvent* event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return;
    ZRPopupWatcher* w = instance(true);
    if (!w)
        return;
    // Removing before appending keeps at most one entry per popup, even if Show arrives twice.
    w->m_visible.removeAll(popup);
    if (event->type() == QEvent::Show)
        w->m_visible.append(popup);
    w->updateInstalled();
}

void ZRPopupWatcher::updateInstalled()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const bool wanted = !m_visible.isEmpty();
    if (wanted && !m_installed) {
        app->installEventFilter(this);
        m_installed = true;
    } else if (!wanted && m_installed && m_dispatchDepth == 0) {
        app->removeEventFilter(this);
        m_installed = false;
    }
}

bool ZRPopupWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A counter and not a flag, because a handler may send events or run a nested event loop and
    // so enter here again.
    ++m_dispatchDepth;
    bool consumed = false;
    // Newest first; popups made during this dispatch are appended and so not visited.
    for (int i = m_popups.size() - 1; i >= 0 && !consumed; --i) {
        QWidget* popup = m_popups.at(i);
        // Visibility is read afresh, so a popup closed by an earlier handler in this round is
        // skipped. The cast is needed because the popups declare eventFilter() protected while
        // QObject has it public; the virtual call still reaches their override.
        if (popup && popup->isVisible())
            consumed = static_cast<QObject*>(popup)->eventFilter(watched, event);
    }
    // With one nested dispatch the depth runs 1, 2, 1, 0; holes are dropped only at 0, when no
    // loop still holds an index into the list.
    if (--m_dispatchDepth == 0) {
        m_popups.removeAll(nullptr);
        updateInstalled();
    }
    return consumed;
}
