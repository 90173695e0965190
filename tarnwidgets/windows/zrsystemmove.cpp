// SPDX-License-Identifier: MIT
#include "zrsystemmove_p.h"

#include <QApplication>
#include <QGuiApplication>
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
    if (!window || !window->isWindow() || !window->isVisible())
        return false;
    QWindow* handle = window->windowHandle();
    if (!handle)
        return false;
    const bool answer = edges ? handle->startSystemResize(edges) : handle->startSystemMove();
    return g_observer ? g_observer(handle, edges, answer) : answer;
}

void setObserver(Observer observer)
{
    g_observer = observer;
}

int advance(int state, QWidget* window, Qt::Edges edges, const QPoint& pressGlobal, const QPoint& global)
{
    if (state != Waiting || (global - pressGlobal).manhattanLength() < QApplication::startDragDistance())
        return state;
    return start(window, edges) ? HandedOver : Refused;
}

} // namespace ZRSystemMove
