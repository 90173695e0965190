// SPDX-License-Identifier: MIT
#include "zrsystemmove_p.h"

#include "zrstretchgeometry_p.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace ZRSystemMove {

namespace {
Observer g_observer = nullptr;
} // namespace

bool platformNeedsIt()
{
    // "wayland", and the variants such as "wayland-egl" that Qt 5 names by the client buffer.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool start(QWidget* window, Qt::Edges edges)
{
    // Child widgets and hidden windows are turned down before the platform or the observer hears
    // of them.
    if (!window || !window->isWindow() || !window->isVisible())
        return false;
    QWindow* handle = window->windowHandle();
    if (!handle)
        return false;
    const bool answer = edges ? handle->startSystemResize(edges) : handle->startSystemMove();
    // The platform has already been asked by now; the observer can only replace the answer, not
    // prevent the request.
    return g_observer ? g_observer(handle, edges, answer) : answer;
}

Qt::Edges qtEdges(int stretchEdges)
{
    // Translated flag by flag because the values differ: Qt has top as 1 and left as 2, here it is
    // the reverse, so a plain cast would swap them.
    Qt::Edges edges;
    if (stretchEdges & ZRStretchGeometry::LeftEdge)
        edges |= Qt::LeftEdge;
    if (stretchEdges & ZRStretchGeometry::TopEdge)
        edges |= Qt::TopEdge;
    if (stretchEdges & ZRStretchGeometry::RightEdge)
        edges |= Qt::RightEdge;
    if (stretchEdges & ZRStretchGeometry::BottomEdge)
        edges |= Qt::BottomEdge;
    return edges;
}

void setObserver(Observer observer)
{
    g_observer = observer;
}

Drag::Drag(QObject* owner, std::function<void()> onEnd)
    : QObject(owner)
    , m_onEnd(std::move(onEnd))
{
}

void Drag::press(const QPoint& global)
{
    // Comes first, as it sets Idle and also drops a filter left over from an earlier drag.
    reset();
    m_state = Waiting;
    m_pressGlobal = global;
}

State Drag::move(QWidget* window, Qt::Edges edges, const QPoint& global)
{
    // Outside Waiting the state is returned unchanged, so after a refusal the window system is not
    // asked again until the next press.
    if (m_state != Waiting || (global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
        return m_state;
    m_state = start(window, edges) ? HandedOver : Refused;
    if (m_state == HandedOver)
        watchForEnd();
    return m_state;
}

void Drag::watchForEnd()
{
    if (m_watching)
        return;
    m_watching = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void Drag::reset()
{
    m_state = Idle;
    if (m_watching) {
        m_watching = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool Drag::eventFilter(QObject* watched, QEvent* event)
{
    bool ended = false;
    if (event->type() == QEvent::MouseMove) {
        ended = !(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        // A new left press means the earlier release went unseen; another button counts only if
        // the left one is no longer held.
        ended = e->button() == Qt::LeftButton || !(e->buttons() & Qt::LeftButton);
    }
    if (ended) {
        // Before the callback, so that it finds the drag idle and the filter gone.
        reset();
        m_onEnd();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ZRSystemMove
