// SPDX-License-Identifier: MIT
#ifndef ZRSYSTEMMOVE_P_H
#define ZRSYSTEMMOVE_P_H

#include "tarnwidgets_export.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;
class QWindow;

// Handing a drag of a top-level window to the window system (QWindow::startSystemMove() and
// startSystemResize()). A Wayland client cannot place its own window, so there a window that
// moves itself with QWidget::move() stays frozen; the compositor has to do it.
namespace ZRSystemMove {

/// True on platforms where a window cannot position itself (Wayland).
bool platformNeedsIt();

/// Asks the window system to move (empty `edges`) or resize by `edges` the window of
/// `window`. False when the window system refuses or `window` is not a shown window.
bool start(QWidget* window, Qt::Edges edges);

/// The window edges of a ZRStretchGeometry edge set.
Qt::Edges qtEdges(int stretchEdges);

// Test seam: sees every request that reaches a shown window, with the platform's answer,
// and returns the answer the caller acts on. nullptr restores the plain platform call.
using Observer = bool (*)(QWindow* window, Qt::Edges edges, bool platformAnswer);
TARNWIDGETS_EXPORT void setObserver(Observer observer);

enum State : int { Idle = 0, Waiting, HandedOver, Refused };

// One press of a drag that may go to the window system. Nothing is handed over before the
// pointer has moved the application's drag distance, so that clicks and double clicks stay
// what they are; then the window system is asked once. A window system that took the drag
// may keep the release to itself, so from then on the application is watched (an event
// filter that lives only that long) for the first mouse event showing the left button up:
// a move without it, or a new press. That event ends the drag through `onEnd`, before it is
// delivered. A release that does arrive is left to the owner's own handler.
class Drag : public QObject
{
public:
    Drag(QObject* owner, std::function<void()> onEnd);

    /// A left press that may start a drag: waits for the drag distance from `global`.
    void press(const QPoint& global);
    /// For a move with the button held. While waiting and once the pointer is far enough,
    /// asks the window system to move `window` (empty `edges`) or resize it by `edges`.
    State move(QWidget* window, Qt::Edges edges, const QPoint& global);
    /// Watches for the end of a drag that someone else may hand over.
    void watchForEnd();
    /// Back to idle, silently.
    void reset();
    State state() const { return m_state; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onEnd;
    State m_state = Idle;
    QPoint m_pressGlobal;
    bool m_watching = false;
};

} // namespace ZRSystemMove

#endif // ZRSYSTEMMOVE_P_H
