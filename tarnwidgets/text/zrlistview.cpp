// SPDX-License-Identifier: MIT
#include "zrlistview.h"

#include "zraccessible_p.h"
#include "zrqtcompat.h"
#include "zrtheme_p.h"
#include "zrtooltip.h"

#include <QCursor>
#include <QFontMetrics>
#include <QHoverEvent>
#include <QPainter>

// Turns hover movement over the list into item repaints and a tool tip with the item's display
// text, and draws a focus ring around the current item. event() maps each hover position into the
// viewport and hands it to updateView(), which looks up the item there and hides the tip over
// empty space. m_hoverIndex remembers the item the tip was last filled for, and hideToolTip()
// clears it. The constructor makes the tip before styling it, because initToolTipStyle() works on
// that pointer.
ZRListView::ZRListView(double ratio, QWidget* parent)
    : QListView(parent)
    , m_ratio(ratio)
{
    // Makes Qt send the HoverMove events that event() reacts to.
    setAttribute(Qt::WA_Hover);
    m_tip = new ZRToolTip(ratio, this);
    initToolTipStyle();
    ZRFocusRing::track(this);
}

void ZRListView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (!ZRFocusRing::wanted(this) || !currentIndex().isValid())
        return;
    // visualRect() is in viewport coordinates, so the painter is opened on the viewport; painting
    // after the list puts the ring over the items.
    QPainter painter(viewport());
    ZRFocusRing::paint(&painter, QRectF(visualRect(currentIndex())), 4.0 * m_ratio, m_ratio);
}

void ZRListView::setAutoUpdate(bool autoUpdate)
{
    m_autoUpdate = autoUpdate;
}

void ZRListView::setEnableToolTips(bool enable)
{
    m_enableToolTips = enable;
    if (enable)
        setAttribute(Qt::WA_MouseTracking);
}

ZRToolTip* ZRListView::toolTip() const
{
    return m_tip;
}

double ZRListView::ratio() const
{
    return m_ratio;
}

void ZRListView::handleTipsVisibleChanged(bool visible)
{
    if (!visible)
        m_hoverIndex = QModelIndex();
}

void ZRListView::updateViewIndex(QModelIndex index)
{
    update(index);
}

void ZRListView::hideToolTip()
{
    if (!m_tip)
        return;
    m_tip->hideTips(0);
    // Forgetting the item lets its tip show again when the mouse returns to it.
    m_hoverIndex = QModelIndex();
}

void ZRListView::initConnect()
{
    connect(m_tip, &ZRWidget::visibleChanged, this, &ZRListView::handleTipsVisibleChanged);
}

void ZRListView::initToolTipStyle()
{
    ZRToolTip* tip = m_tip;
    ZRThemePrivate::follow(
        m_tip, ZRTheme::ListTip, [tip] { return tip->bkColor(); }, [tip](const QColor& c) { tip->setBKColor(c); });
    ZRThemePrivate::follow(
        m_tip, ZRTheme::ListTipText, [tip] { return tip->borderColor(); },
        [tip](const QColor& c) { tip->setBorderColor(c); });
    m_tip->setBorderWidth(1);
    m_tip->setBorderRadius(2);
    ZRThemePrivate::follow(
        m_tip, ZRTheme::ListTipText, [tip] { return tip->textColor(); }, [tip](const QColor& c) { tip->setTextColor(c); });
    m_tip->setMaximumWidth(600);
}

void ZRListView::updateView(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) {
        hideToolTip();
        return;
    }
    if (m_autoUpdate)
        updateViewIndex(index);
    // The tip is filled and placed once per item; further moves within the same item leave it
    // where it is and do not call showTips() again.
    if (m_enableToolTips && index != m_hoverIndex) {
        m_hoverIndex = index;
        m_tip->setToolTipText(index.data(Qt::DisplayRole).toString());
        // The tip never sizes its height itself: one line of its font plus a margin.
        m_tip->setFixedHeight(QFontMetrics(m_tip->textFont()).height() + 8);
        m_tip->move(QCursor::pos() + QPoint(10, 10));
        m_tip->showTips(3000);
    }
}

bool ZRListView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverMove:
        // Hover positions are the view's own; items live in the viewport, inside the frame.
        updateView(viewport()->mapFrom(this, ZRQtCompat::pos(static_cast<QHoverEvent*>(event))));
        break;
    case QEvent::Leave:
        hideToolTip();
        break;
    case QEvent::Show:
        Q_EMIT visibleChanged(true);
        break;
    case QEvent::Hide:
        Q_EMIT visibleChanged(false);
        break;
    default:
        break;
    }
    return QListView::event(event);
}
