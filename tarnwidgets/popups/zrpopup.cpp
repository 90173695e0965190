// SPDX-License-Identifier: MIT
#include "zrpopup.h"

#include "zrpopupfilter_p.h"

#include <QCoreApplication>
#include <QKeyEvent>

// Connects a frameless tool window to the close decision in ZRPopupFilter and to the shared
// application filter in ZRPopupWatcher. Show and hide events go through event() to the watcher,
// which hands application events to eventFilter() while the popup is visible; key presses come in
// by the widget's own handler. Both paths ask m_filter and call close() on a yes. The mouse
// entering and leaving turns automatic closing off and on.
ZRPopup::ZRPopup(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
    , m_filter(new ZRPopupFilter(this))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    ZRPopupWatcher::registerPopup(this);
}

ZRPopup::~ZRPopup()
{
    // The watcher keeps plain pointers, so the popup has to leave its lists before the memory
    // goes.
    ZRPopupWatcher::unregisterPopup(this);
}

void ZRPopup::setClosePolicy(ClosePolicy policy)
{
    m_filter->setClosePolicy(policy);
}

void ZRPopup::setNoMouseReplay(bool noReplay)
{
    m_filter->setNoMouseReplay(noReplay);
}

bool ZRPopup::allowAutoClose() const
{
    return m_filter->allowAutoClose();
}

void ZRPopup::setAllowAutoClose(bool allow)
{
    if (m_filter->setAllowAutoClose(allow))
        Q_EMIT allowAutoCloseChanged();
}

bool ZRPopup::childNoHandleClose() const
{
    return m_filter->childNoHandleClose();
}

void ZRPopup::setChildNoHandleClose(bool noHandle)
{
    if (m_filter->setChildNoHandleClose(noHandle))
        Q_EMIT childNoHandleCloseChanged();
}

bool ZRPopup::event(QEvent* event)
{
    // Here rather than in showEvent()/hideEvent(), which a subclass may override without
    // calling the base: the application filter must follow the popup's visibility.
    ZRPopupWatcher::popupEvent(this, event);
    return ZRWidget::event(event);
}

bool ZRPopup::eventFilter(QObject* watched, QEvent* event)
{
    // Closing never consumes the event: the press still reaches its target.
    if (m_filter->closesOn(watched, event))
        close();
    // QObject's version returns false, which lets the watcher go on to the older popups.
    return QObject::eventFilter(watched, event);
}

void ZRPopup::keyPressEvent(QKeyEvent* event)
{
    if (m_filter->closesOnKey(event))
        close();
    QWidget::keyPressEvent(event);
}

void ZRPopup::enterEvent(ZREnterEvent* event)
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
