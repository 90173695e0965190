// SPDX-License-Identifier: MIT
#include "zrpopupex.h"

#include "zrpopup.h"
#include "zrpopupfilter_p.h"

#include <QCoreApplication>
#include <QKeyEvent>

// The close policy is shared with ZRPopup by value.
static_assert(int(ZRPopupEx::NoAutoClose) == int(ZRPopup::NoAutoClose)
                  && int(ZRPopupEx::CloseOnPressOutside) == int(ZRPopup::CloseOnPressOutside)
                  && int(ZRPopupEx::CloseOnPressOutsideParent) == int(ZRPopup::CloseOnPressOutsideParent)
                  && int(ZRPopupEx::CloseOnPressOutsideAlias) == int(ZRPopup::CloseOnPressOutsideAlias)
                  && int(ZRPopupEx::CloseOnPressOutsideParentAlias) == int(ZRPopup::CloseOnPressOutsideParentAlias)
                  && int(ZRPopupEx::CloseOnEscape) == int(ZRPopup::CloseOnEscape)
                  && int(ZRPopupEx::CloseOnPressOutsideOrEscape) == int(ZRPopup::CloseOnPressOutsideOrEscape)
                  && int(ZRPopupEx::CloseOnPressOutsideParentOrEscape)
                         == int(ZRPopup::CloseOnPressOutsideParentOrEscape),
              "ZRPopupEx and ZRPopup close policies must agree");

// Registering at construction, not on show, fixes the popup's place in the watcher's newest-first
// order by creation.
ZRPopupEx::ZRPopupEx(double ratio, QWidget* parent)
    : ZRFramelessWidget(ratio, parent)
    , m_filter(new ZRPopupFilter(this))
{
    // Qt::Tool makes this a window of its own even with a parent, so the parent can serve as the
    // anchor for the outside-parent policies without clipping the popup.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // macOS hides tool windows while the application is inactive; this attribute keeps the popup
    // on screen.
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    ZRPopupWatcher::registerPopup(this);
}

ZRPopupEx::~ZRPopupEx()
{
    ZRPopupWatcher::unregisterPopup(this);
}

void ZRPopupEx::setClosePolicy(ClosePolicy policy)
{
    m_filter->setClosePolicy(policy);
}

void ZRPopupEx::setNoMouseReplay(bool noReplay)
{
    m_filter->setNoMouseReplay(noReplay);
}

bool ZRPopupEx::allowAutoClose() const
{
    return m_filter->allowAutoClose();
}

void ZRPopupEx::setAllowAutoClose(bool allow)
{
    // The signal follows the stored change, so a receiver already reads the new value, and setting
    // the same value again emits nothing.
    if (m_filter->setAllowAutoClose(allow))
        Q_EMIT allowAutoCloseChanged();
}

bool ZRPopupEx::childNoHandleClose() const
{
    return m_filter->childNoHandleClose();
}

void ZRPopupEx::setChildNoHandleClose(bool noHandle)
{
    if (m_filter->setChildNoHandleClose(noHandle))
        Q_EMIT childNoHandleCloseChanged();
}

bool ZRPopupEx::event(QEvent* event)
{
    // Here rather than in showEvent()/hideEvent(), which a subclass may override without
    // calling the base: the application filter must follow the popup's visibility.
    ZRPopupWatcher::popupEvent(this, event);
    return ZRFramelessWidget::event(event);
}

bool ZRPopupEx::eventFilter(QObject* watched, QEvent* event)
{
    // Closing never consumes the event: the press still reaches its target.
    if (m_filter->closesOn(watched, event))
        close();
    // A true result from the base would end the watcher's round, leaving older popups unasked, and
    // would keep the event from its target.
    return ZRFramelessWidget::eventFilter(watched, event);
}

void ZRPopupEx::keyPressEvent(QKeyEvent* event)
{
    // The key test does not look at allowAutoClose, so Escape can close the popup even with the
    // cursor over it.
    if (m_filter->closesOnKey(event))
        close();
    QWidget::keyPressEvent(event);
}

void ZRPopupEx::enterEvent(ZREnterEvent* event)
{
    // This replaces a value set by the application, which therefore lasts only until the mouse
    // next enters or leaves.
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
