// SPDX-License-Identifier: MIT
#include "zrmousearea.h"

#include "zrmousearea_p.h"

#include "zraccessible_p.h"

#include <chrono>

namespace ZRMouseAreaClock {

namespace {
Source g_source = nullptr;
} // namespace

void setSource(Source source)
{
    g_source = source;
}

qint64 nowMs()
{
    if (g_source)
        return g_source();
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

} // namespace ZRMouseAreaClock

ZRMouseArea::ZRMouseArea(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // An invisible catcher of mouse gestures: Tab must not vanish into it.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &ZRMouseArea::onClickedPrivate);
}

bool ZRMouseArea::containsMouse() const
{
    return m_containsMouse;
}

void ZRMouseArea::setContainsMouse(bool contains)
{
    if (contains == m_containsMouse)
        return;
    m_containsMouse = contains;
    Q_EMIT containsMouseChanged();
}

void ZRMouseArea::enterEvent(ZREnterEvent* event)
{
    QWidget::enterEvent(event);
    setContainsMouse(true);
}

void ZRMouseArea::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setContainsMouse(false);
}

void ZRMouseArea::paintEvent(QPaintEvent*) {}

void ZRMouseArea::onClickedPrivate()
{
    const qint64 now = ZRMouseAreaClock::nowMs();
    if (m_clickCount == 0) {
        m_lastClickTime = now;
        m_clickCount = 1;
        return;
    }
    // The window runs from one click to the next, not over the whole series; a clock
    // that went back counts as a quick click.
    if (now - m_lastClickTime >= 1000) {
        m_clickCount = 0;
        m_lastClickTime = 0;
        return;
    }
    ++m_clickCount;
    m_lastClickTime = now;
    if (m_clickCount >= 5) {
        m_clickCount = 0;
        m_lastClickTime = 0;
        Q_EMIT fiveTimesClicked();
    }
}

namespace {

// Nothing of it can be seen; assistive tools pass over it to what it covers.
QAccessibleInterface* createMouseArea(QWidget* w)
{
    return new ZRAccessible::Widget(
        w, [](const QWidget*) { return QAccessible::Client; }, nullptr, nullptr,
        [](const QWidget*, QAccessible::State& s) { s.invisible = true; });
}

const bool registered = (ZRAccessible::registerInterface("ZRMouseArea", createMouseArea), true);

} // namespace
