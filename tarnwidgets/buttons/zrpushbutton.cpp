// SPDX-License-Identifier: MIT
#include "zrpushbutton.h"

#include <QDateTime>
#include <QEvent>

ZRPushButton::ZRPushButton(QWidget* parent)
    : QPushButton(parent)
{
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    setCursor(Qt::PointingHandCursor);
}

bool ZRPushButton::hovered() const
{
    return m_hovered;
}

void ZRPushButton::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
}

void ZRPushButton::enableTwiceClickCheck(bool enable, int interval)
{
    m_twiceClickCheck = enable;
    m_clickInterval = interval;
}

bool ZRPushButton::twiceClickCheck() const
{
    return m_twiceClickCheck;
}

bool ZRPushButton::isValidClickAction()
{
    const qint64 now = clickTimeMSecs();
    // A swallowed release keeps the old time, so a burst of fast clicks cannot keep the
    // button blocked for longer than one interval after the click that got through.
    if (now - m_lastClickTime <= m_clickInterval)
        return false;
    m_lastClickTime = now;
    return true;
}

qint64 ZRPushButton::clickTimeMSecs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool ZRPushButton::event(QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && m_twiceClickCheck && !isValidClickAction()) {
        e->ignore();
        return false;
    }
    return QPushButton::event(e);
}

void ZRPushButton::enterEvent(ZREnterEvent* e)
{
    QPushButton::enterEvent(e);
    setHovered(true);
}

void ZRPushButton::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    setHovered(false);
}
